// The voucher categories as the voucher windows' category combos offer them
// (the inquiry's and the print's conditions).
#pragma once

#include "MxExport.h"

class CComboBox;

namespace mx::certific {

// Adds one item "sign name" per category of the Sign table in lId order,
// with its lId as the item's data; false when the categories cannot be read.
MX_API bool AddCategoryItems(CComboBox& combo);

}  // namespace mx::certific

// The voucher categories of the category combos, read once through the query reader.
#include "CertificSigns.h"

#include <cstdlib>

#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxbaseGlobals.h"
#include "Controls.h"

namespace mx::certific {

bool AddCategoryItems(CComboBox& combo)
{
    CMqCwRows rows;
    if (!MqCwQueryRows(g_pDB, "SELECT lId, sSign, sSignName FROM Sign ORDER BY lId", rows))
        return false;
    for (const auto& r : rows) {
        if (r.size() < 3)
            break;
        CString item;
        item.Format("%s %s", r[1].c_str(), r[2].c_str());
        const int at = combo.AddString(item);
        combo.SetItemData(at, static_cast<DWORD_PTR>(std::atol(r[0].c_str())));
    }
    return true;
}

}  // namespace mx::certific

// The three pattern bitmaps of the page-line rules (styles 2-4), drawn from
// pixel rows of letters, and the band they fill.
#pragma once

namespace mx::qp {

enum {
    kBandBitmap130 = 130,
    kBandBitmap131 = 131,
    kBandBitmap134 = 134,
};

}  // namespace mx::qp

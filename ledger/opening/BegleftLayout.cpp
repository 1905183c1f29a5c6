// The January and mid-year layouts of the entry window's sheet.
#include "BegleftLayout.h"

namespace mx::opening {

namespace {

// Titles and widths are indexed from 0, sheet columns from 1, so column n takes entry n - 1: the
// leaf flag in column 8 is titled by kJanTitles[7].
const char* const kJanTitles[] = {"科目编码", "科目名称", "借/贷", "币别/计量", "期初余额", "编号", "类型",
                                  "末级", "级次", "类别", "外币", "数量", "辅助"};
const int kJanWidths[] = {20, 30, 8, 18, 30, 10, 10, 10, 10, 10, 10, 10, 10};
const char* const kMidTitles[] = {"科目编码", "科目名称", "借/贷", "币别/计量", "年初余额", "累计借方",
                                  "累计贷方", "期初余额", "编号", "类型", "末级", "级次",
                                  "类别", "外币", "数量", "辅助"};
const int kMidWidths[] = {20, 30, 8, 18, 25, 25, 25, 25, 10, 10, 10, 10, 10, 10, 10, 10};

// One amount column serves as first, last, opening and first typed, all 5; the row model then
// fills columns 6 to 13.
const CBegleftLayout kJanuary{false, 13, 5, 5, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13, 6, 5, 1, kJanTitles, kJanWidths};
// Amounts span columns 5 to 8, but typing starts at 6, so the year's opening in column 5 is not a
// typed figure.
const CBegleftLayout kMidYear{true, 16, 5, 8, 8, 6, 9, 10, 11, 12, 13, 14, 15, 16, 9, 8, 2, kMidTitles, kMidWidths};

}  // namespace

const CBegleftLayout& BegleftLayout(bool bMidYear) { return bMidYear ? kMidYear : kJanuary; }

}  // namespace mx::opening

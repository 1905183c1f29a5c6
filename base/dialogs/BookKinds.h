// What every book shares by kind: the four book formats (the finance
// layer's table, named here for the books) and the kinds of a book's rows.
// Books list their formats and row kinds by these, never by their own
// copies of the names.
#pragma once

#include "MqCwBookFormats.h"

namespace mx::books {

// The book formats live with the chart's texts in the finance layer; the
// books name them here.
using mqcw::BookFormat;
using mqcw::BookFormatAt;
using mqcw::BookFormatIndex;
using mqcw::BookFormatName;
using mqcw::BookFormatOf;
using mqcw::CBookFormatKind;
using mqcw::EBookFormat;
using mqcw::FindBookFormat;
using mqcw::kBookFormatCount;
using mqcw::kBookFormats;

// The formats the analyses offer in their combo (部门收支分析表, 项目统计表),
// in its order, foreign before quantity: a format's place here is its number
// there (the combo's selection, the query's nFormat).
inline constexpr EBookFormat kAnalyseFormats[] = {EBookFormat::Money, EBookFormat::ForeignMoney,
                                                  EBookFormat::QuantityMoney, EBookFormat::QuantityForeign};
inline constexpr int kAnalyseFormatCount = static_cast<int>(sizeof kAnalyseFormats / sizeof kAnalyseFormats[0]);
// The format at that place of the analyses' combo; 金额式 outside it.
constexpr const CBookFormatKind& AnalyseFormatAt(int nIndex)
{
    return BookFormat(nIndex >= 0 && nIndex < kAnalyseFormatCount ? kAnalyseFormats[nIndex] : EBookFormat::Money);
}

// The kinds of a book's rows.
enum class EBookRow {
    Opening,     // 上年结转, 期初余额, 月初余额, 昨日余额
    Line,        // one voucher line
    DayTotal,    // 本日合计
    MonthTotal,  // 本月合计
    YearToDate,  // 本年累计 (the multi-column ledger's 本月累计)
};

}  // namespace mx::books

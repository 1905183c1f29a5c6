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

// The kinds of a book's rows.
enum class EBookRow {
    Opening,     // 上年结转, 期初余额, 月初余额, 昨日余额
    Line,        // one voucher line
    DayTotal,    // 本日合计
    MonthTotal,  // 本月合计
    YearToDate,  // 本年累计 (the multi-column ledger's 本月累计)
};

}  // namespace mx::books

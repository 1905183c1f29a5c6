// The grid every reader test exports: a two-level header (借方 and 贷方 over
// 金额 and 数量), Chinese titles, a column of every type, an empty title, and
// texts with a quote, "<" and "&".
#pragma once

#include "GridExportSupport.h"

inline const std::vector<TitleCellDef> kRealTitles = {
    {"T0", "科目", 0, 0, 80, 40},
    {"T1", "借方", 80, 0, 240, 20},
    {"T2", "金额", 80, 20, 160, 40},
    {"T3", "数量", 160, 20, 240, 40},
    {"T4", "贷方", 240, 0, 400, 20},
    {"T5", "金额", 240, 20, 320, 40},
    {"T6", "数量", 320, 20, 400, 40},
    {"T7", "", 400, 0, 460, 40},
    {"T8", "日期", 460, 0, 520, 40},
    {"T9", "备注", 520, 0, 580, 40},
    {"T10", "类别", 580, 0, 640, 40},
    {"T11", "字体", 640, 0, 700, 40},
    {"T12", "颜色", 700, 0, 760, 40},
    {"T13", "图片", 760, 0, 820, 40},
    {"T14", "附件", 820, 0, 880, 40},
};

inline const std::vector<ColumnDef> kRealColumns = {
    {DATATYPE_STR, {"他说\"好\"", "<现金&银行>"}},
    {DATATYPE_CURRENCY, {"1234.50", "-100"}},
    {DATATYPE_FLOAT, {"1234567.89", "-0.5"}},
    {DATATYPE_CURRENCY, {"", "99.99"}},
    {DATATYPE_INT, {"3", "-7"}},
    {DATATYPE_BOOL, {"1", "0"}},
    {DATATYPE_DATE, {"2003年12月31日", "2003-01-05"}},
    {DATATYPE_MEMO, {"<a&b>", "第二行备注"}},
    {DATATYPE_ENUM, {"甲", "乙"}},
    {DATATYPE_FONT, {"宋体", "黑体"}},
    {DATATYPE_COLOR, {"255", "65280"}},
    {DATATYPE_PIC, {"", ""}},
    {DATATYPE_BLOB, {"", ""}},
};

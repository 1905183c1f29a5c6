// The block reports of the plans and the department analysis, one engine:
// a block of k rows per entity (实际数/计划数/差额/完成率, or
// 期初/借方/贷方/期末), key columns and a label column, column groups per
// department or subject with sub-columns by amount format, blocks shaded
// white and green in turn, total blocks. The figures are a table of cells
// (CBlockTable) made by each report's builder; one writer lays the grid out
// and fills it. Title cells get unique names, so captions may repeat.
#pragma once

#include <vector>

#include "BookBalance.h"
#include "BookKinds.h"
#include "CString.h"
#include "MxExport.h"
#include "MxGrid.h"

namespace mx::assistant {

// One cell of a block row in one group.
struct CBlockValue
{
    enum EKind {
        Empty,
        Amount,  // the amounts (zero kinds stay empty)
        Rate,    // a number (a completion rate)
        Text     // a text ("--")
    };
    EKind kind = Empty;
    mx::books::CBookAmounts a;
    double dRate = 0;
    CString strText;
    // In a net group: 借, 贷 or 平 of the amount shown as magnitude.
    CString strDirection;

    static CBlockValue Money(const CURRENCY& m);
    static CBlockValue Amounts(const mx::books::CBookAmounts& a);
    static CBlockValue Number(double d);
    static CBlockValue Words(const char* psz);
    // A signed money shown as its magnitude with 借 (positive), 贷 or 平.
    static CBlockValue Net(const CURRENCY& m);
};

// A column group: a caption over its sub-columns.
struct CBlockGroup
{
    // The amount kinds are numbered as the book formats that show them.
    enum EKind {
        MoneyOnly = mx::books::BookFormatIndex(mx::books::EBookFormat::Money),             // one money column
        QtyMoney = mx::books::BookFormatIndex(mx::books::EBookFormat::QuantityMoney),      // 数量, 金额
        ForeignMoney = mx::books::BookFormatIndex(mx::books::EBookFormat::ForeignMoney),   // 外币, 金额
        QtyForeign = mx::books::BookFormatIndex(mx::books::EBookFormat::QuantityForeign),  // 数量, 外币, 金额
        NetMoney = 8                                                                       // 方向, 金额
    };
    // The kind of the columns a book format shows.
    static constexpr EKind Of(mx::books::EBookFormat f) { return static_cast<EKind>(mx::books::BookFormatIndex(f)); }
    CString strCaption;
    EKind kind = MoneyOnly;
};

struct CBlock
{
    CString strKey0, strKey1;       // the key columns' texts, in the block's first row
    std::vector<CString> moreKeys;  // the texts of the key columns from the third on
    bool bDebit = true;             // the direction column (when the layout has one)
    std::vector<int> rowLabels;     // the label of each row (indices into the layout's labels)
    // cells[row][group]
    std::vector<std::vector<CBlockValue>> cells;
};

struct CBlockTable
{
    std::vector<CBlockGroup> groups;
    std::vector<CBlock> blocks;
};

// The fixed columns of a report and its row labels.
struct CBlockKeyColumn
{
    const char* pszCaption;
    LONG nWidth;
};
struct CBlockLayout
{
    const CBlockKeyColumn* pKeys;
    int nKeys;
    LONG nLabelWidth;                 // 统计方式
    LONG nDirectionWidth;             // 方向; 0: no direction column
    bool bDirectionInLastRow;         // the direction repeated in the block's last row
    const char* const* pszRowLabels;  // the labels rows name
    int nRowLabels;
    LONG nGroupWidth;  // per sub-column
};

// The block shades, white first.
constexpr COLORREF kBlockWhite = 0xFFFFFF;
constexpr COLORREF kBlockGreen = 0xB3EE82;

// Sub-columns of a group.
MX_API int BlockGroupWidth(CBlockGroup::EKind kind);
// The first grid column of group g.
MX_API LONG BlockGroupColumn(const CBlockLayout& layout, const CBlockTable& table, size_t g);
// The block holding grid row r (-1: none) and its first row.
MX_API int BlockOfRow(const CBlockTable& table, LONG r, LONG* pFirst = nullptr);

// Lays the grid out (header 30 high: single title cells, groups over their
// sub-columns) and writes every block; zero amounts stay empty.
MX_API void WriteBlockTable(CMxGrid& grid, const CBlockLayout& layout, const CBlockTable& table);

// 完成率: actual ÷ plan × 100, or "--" when the plan is 0.
MX_API CBlockValue CompletionRate(const CURRENCY& actual, const CURRENCY& plan, bool bAbsolute = false);

}  // namespace mx::assistant

// The block reports' one writer: columns through the ledgers' AddCol (title
// cells named by column, so equal captions stay apart) and the net group's
// own pair, then each block's rows, shade, labels and cells.
#include "BlockReport.h"

#include <cmath>
#include <cstring>

#include "AuxLedgerFrame.h"
#include "MxGridControl.h"

namespace mx::assistant {

namespace {

// Rebuilds a grid from a layout and a table: WriteBlockTable drops the old columns and rows, adds
// the new columns, then writes block after block. Cell positions come from BlockGroupColumn, which
// adds up BlockGroupWidth, so the columns added for a group must agree with its width there. The
// factories of CBlockValue tag each value with a kind, and WriteValue chooses the cells by that
// kind and the group's. BlockOfRow finds the block of a grid row from the same row counts.
constexpr LONG kHead = 30;
constexpr LONG kTextType = 0, kMoneyType = 8;
constexpr COLORREF kTitleColour = RGB(128, 0, 128);

LOGFONT HeadFont()
{
    LOGFONT lf{};
    // A positive height asks for the cell height, a negative one would mean the character height.
    lf.lfHeight = 12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, "宋体");
    return lf;
}

void Title(CMxGrid& grid, const CString& name, const CString& caption, LONG l, LONG t, LONG r, LONG b)
{
    const LOGFONT font = HeadFont();
    grid.AddGridTitleCell(name, l, t, r, b);
    grid.SetGridTitleCellCaption(name, caption);
    grid.SetGridTitleCellSomeColor(name, 8, static_cast<LONG>(kTitleColour));
    grid.SetGridTitleCellFont(name, &font);
}

// The 方向 and 金额 pair under a caption.
void AddNetGroup(CMxGrid& grid, const CString& caption, LONG& col, LONG& x, LONG w)
{
    // Keeps the left edge, because x moves on while the pair is added and the caption above must
    // span both columns. With x 400 and w 80 the pair covers 400-480 and 480-560, and the caption
    // 400-560 in the upper half of the head.
    const LONG first = x;
    CString name;
    for (int k = 0; k < 2; ++k) {
        // col holds the last column used, so it is raised before use, and the caller finds it on
        // the group's last column afterwards.
        ++col;
        grid.SetFieldCMStr(col, " ");
        grid.SetColumnWidth(col, w);
        grid.SetFieldType(col, k == 0 ? kTextType : kMoneyType);
        name.Format("Net%ld", static_cast<long>(col));
        Title(grid, name, k == 0 ? "方向" : "金额", x, kHead / 2, x + w, kHead);
        x += w;
    }
    name.Format("NetGroup%ld", static_cast<long>(col));
    Title(grid, name, caption, first, 0, x, kHead / 2);
}

void WriteValue(CMxGrid& grid, LONG r, LONG c, CBlockGroup::EKind kind, const CBlockValue& v)
{
    const int width = BlockGroupWidth(kind);
    // Money takes the last column of a group: for QtyForeign at column 5 the width is 3, so
    // quantity goes to 5, foreign to 6 and money to 7. Texts and rates use this last column too.
    const LONG money = c + width - 1;
    switch (v.kind) {
    case CBlockValue::Empty:
        // Nothing is written, so an empty value differs from an amount of zero.
        return;
    case CBlockValue::Text:
        grid.SetCellText(r, money, v.strText);
        return;
    case CBlockValue::Rate:
        grid.SetCellNumber(r, money, v.dRate);
        return;
    case CBlockValue::Amount:
        break;
    }
    if (kind == CBlockGroup::NetMoney) {
        grid.SetCellText(r, c, v.strDirection);
        SetMoneyCell(grid, r, money, v.a.mMoney);
        return;
    }
    LONG k = c;
    // k advances only past columns the group really has, so foreign money lands on the first
    // column in ForeignMoney and on the second in QtyForeign.
    if (kind == CBlockGroup::QtyMoney || kind == CBlockGroup::QtyForeign)
        SetQuantityCell(grid, r, k++, v.a.dAmt);
    if (kind == CBlockGroup::ForeignMoney || kind == CBlockGroup::QtyForeign)
        SetMoneyCell(grid, r, k++, v.a.mFgn);
    SetMoneyCell(grid, r, money, v.a.mMoney);
}

}  // namespace

CBlockValue CBlockValue::Money(const CURRENCY& m)
{
    CBlockValue v;
    v.kind = Amount;
    v.a.mMoney = m;
    return v;
}

CBlockValue CBlockValue::Amounts(const mx::books::CBookAmounts& a)
{
    CBlockValue v;
    v.kind = Amount;
    v.a = a;
    return v;
}

CBlockValue CBlockValue::Number(double d)
{
    CBlockValue v;
    v.kind = Rate;
    v.dRate = d;
    return v;
}

CBlockValue CBlockValue::Words(const char* psz)
{
    CBlockValue v;
    v.kind = Text;
    v.strText = psz;
    return v;
}

CBlockValue CBlockValue::Net(const CURRENCY& m)
{
    CBlockValue v;
    v.kind = Amount;
    // The sign moves into the direction word and the amount stays positive. CURRENCY counts
    // ten-thousandths, so -1250000 becomes 125 with 贷, and zero gets 平.
    v.a.mMoney.int64 = m.int64 < 0 ? -m.int64 : m.int64;
    v.strDirection = m.int64 > 0 ? "借" : m.int64 < 0 ? "贷"
                                                      : "平";
    return v;
}

CBlockValue CompletionRate(const CURRENCY& actual, const CURRENCY& plan, bool bAbsolute)
{
    // A plan of zero has no rate; the dashes also keep the division below from a zero divisor.
    if (plan.int64 == 0)
        return CBlockValue::Words("--");
    // Both amounts carry the same scale, which cancels out: 75 of 100 gives 75.0. With bAbsolute,
    // -30 against 60 gives 50 instead of -50.
    const double rate = static_cast<double>(actual.int64) / static_cast<double>(plan.int64) * 100.0;
    return CBlockValue::Number(bAbsolute ? std::fabs(rate) : rate);
}

int BlockGroupWidth(CBlockGroup::EKind kind)
{
    switch (kind) {
    case CBlockGroup::MoneyOnly:
        return 1;
    case CBlockGroup::QtyMoney:
    case CBlockGroup::ForeignMoney:
    case CBlockGroup::NetMoney:
        return 2;
    case CBlockGroup::QtyForeign:
        return 3;
    }
    // Reached only by a value outside the enumerators above.
    return 1;
}

LONG BlockGroupColumn(const CBlockLayout& layout, const CBlockTable& table, size_t g)
{
    // Keys, the label column and the optional direction column come first: two keys with a
    // direction put group 0 at column 4. Passing the number of groups gives the total column
    // count, which is how WriteBlockTable uses it.
    LONG c = layout.nKeys + 1 + (layout.nDirectionWidth > 0 ? 1 : 0);
    for (size_t i = 0; i < g && i < table.groups.size(); ++i)
        c += BlockGroupWidth(table.groups[i].kind);
    return c;
}

int BlockOfRow(const CBlockTable& table, LONG r, LONG* pFirst)
{
    LONG first = 0;
    for (size_t b = 0; b < table.blocks.size(); ++b) {
        const LONG n = static_cast<LONG>(table.blocks[b].rowLabels.size());
        // With blocks of 3 and 2 rows, row 3 belongs to block 1 and pFirst gets 3. Row 5 or a
        // negative row gives -1 and leaves pFirst unwritten.
        if (r >= first && r < first + n) {
            if (pFirst)
                *pFirst = first;
            return static_cast<int>(b);
        }
        first += n;
    }
    return -1;
}

void WriteBlockTable(CMxGrid& grid, const CBlockLayout& layout, const CBlockTable& table)
{
    const LONG nCols = BlockGroupColumn(layout, table, table.groups.size());
    grid.Operate(1);
    grid.SetColCount(0);
    grid.SetRowCount(0);
    grid.SetReadOnly(TRUE);
    grid.SetOpFocus(TRUE);
    grid.SetColCount(nCols);
    // Starts before the first column, since a column is counted when it is added.
    LONG col = -1, x = 0;
    for (int k = 0; k < layout.nKeys; ++k)
        ::AddCol(&grid, layout.pKeys[k].pszCaption, col, x, layout.pKeys[k].nWidth, -1);
    ::AddCol(&grid, "统计方式", col, x, layout.nLabelWidth, -1);
    if (layout.nDirectionWidth > 0)
        ::AddCol(&grid, "方向", col, x, layout.nDirectionWidth, -1);
    for (const CBlockGroup& g : table.groups) {
        // The net group draws its own pair of columns; for the others the kind's numeric value is
        // handed to AddCol, so the enumerators' values matter there.
        if (g.kind == CBlockGroup::NetMoney)
            AddNetGroup(grid, g.strCaption, col, x, layout.nGroupWidth);
        else
            ::AddCol(&grid, g.strCaption, col, x, layout.nGroupWidth, static_cast<int>(g.kind));
    }
    grid.SetOpFocus(FALSE);

    LONG row = 0;
    bool green = false;
    const LONG labelCol = layout.nKeys, dirCol = layout.nKeys + 1;
    for (const CBlock& b : table.blocks) {
        const LONG n = static_cast<LONG>(b.rowLabels.size());
        // The grid grows by one block at a time. A block needs at least one row label, as its keys
        // and direction are written to its first row.
        grid.SetRowCount(row + n);
        for (LONG i = 0; i < n; ++i) {
            const LONG r = row + i;
            grid.SetRowData(r, 0);
            grid.SetRowBackColor(r, static_cast<LONG>(green ? kBlockGreen : kBlockWhite));
            // An index outside the layout's labels leaves the label cell blank.
            const int label = b.rowLabels[static_cast<size_t>(i)];
            if (label >= 0 && label < layout.nRowLabels)
                grid.SetCellText(r, labelCol, layout.pszRowLabels[label]);
            // A block may hold fewer cell rows than labels, and a row fewer cells than groups;
            // what is absent stays unwritten.
            for (size_t g = 0; g < table.groups.size() && static_cast<size_t>(i) < b.cells.size(); ++g)
                if (g < b.cells[static_cast<size_t>(i)].size())
                    WriteValue(grid, r, BlockGroupColumn(layout, table, g), table.groups[g].kind,
                               b.cells[static_cast<size_t>(i)][g]);
        }
        if (layout.nKeys > 0)
            grid.SetCellText(row, 0, b.strKey0);
        if (layout.nKeys > 1)
            grid.SetCellText(row, 1, b.strKey1);
        // The first two keys have members of their own, so moreKeys[0] belongs in column 2, and
        // entries beyond the layout's keys are dropped.
        for (size_t k = 0; k < b.moreKeys.size() && static_cast<int>(k) + 2 < layout.nKeys; ++k)
            grid.SetCellText(row, static_cast<LONG>(k) + 2, b.moreKeys[k]);
        if (layout.nDirectionWidth > 0) {
            grid.SetCellText(row, dirCol, mx::books::DirectionWord(b.bDebit));
            // In a block of one row the last row is the first, already written above.
            if (layout.bDirectionInLastRow && n > 1)
                grid.SetCellText(row + n - 1, dirCol, mx::books::DirectionWord(b.bDebit));
        }
        // The shade changes per block, not per row, so the rows of a block read as one band; the
        // first is white.
        green = !green;
        row += n;
    }
}

}  // namespace mx::assistant

// Column titles of the ledger grids: header items walked into title cells
// (leaves and one level of groups), the eight predefined ledger layouts and
// the single-column and group builder AddCol.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "MxGridControl.h"

// Builds the title area of a grid together with the data columns under it. A header is a flat
// array of HEADITEM in which a positive width marks a leaf, and any other width marks a group
// spanning the next lData items. The SetGridHeader functions reset the grid, size it with
// LeafCount and let DrawGridHeadItem place the cells, passing a running column and x position
// along. AddCol instead adds one column or one group to a grid that is already set up, and its
// column counter works differently.
int CMxGridControl::m_bFlag = 0;
CRect CMxGridControl::m_rectLeft;
CRect CMxGridControl::m_rectRight;

CMxGridControl::~CMxGridControl() = default;

namespace {

constexpr LONG kTitleText = 8;  // EnumRPTOPTION Text
constexpr COLORREF kTitleColor = RGB(128, 0, 128);
constexpr LONG kClearReportHead = 1;  // EnumOPERATE OP_CLEAR_RPTHEAD
constexpr LONG kAddColHeight = 30;

// Field types of EnumDATATYPE.
enum : LONG { kText = 0,
              kInteger = 1,
              kFloat = 3,
              kCurrency = 8 };

LOGFONT HeaderFont()
{
    LOGFONT lf{};
    lf.lfHeight = 12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, "宋体");
    return lf;
}

// A title cell with its caption, the title colour and the header font.
void TitleCell(CMxGrid* pGrid, LPCSTR name, LPCSTR caption, LONG l, LONG t, LONG r, LONG b, const LOGFONT* font)
{
    // The cell has to exist before the caption, colour and font calls, which find it by name;
    // names must therefore be unique within one grid.
    pGrid->AddGridTitleCell(name, l, t, r, b);
    pGrid->SetGridTitleCellCaption(name, caption);
    pGrid->SetGridTitleCellSomeColor(name, kTitleText, static_cast<LONG>(kTitleColor));
    pGrid->SetGridTitleCellFont(name, font);
}

void DataColumn(CMxGrid* pGrid, LONG col, LONG width) { pGrid->SetFieldCMStr(col, " "), pGrid->SetColumnWidth(col, width); }

// The span of a group item at k, kept inside the array.
int GroupSpan(const HEADITEM* items, int count, int k) { return std::clamp<int>(items[k].lData, 0, count - k - 1); }

// Walks the items exactly as DrawGridHeadItem does, so that the grid gets as many columns as will
// be drawn. A leaf, a group of span 2 and its two leaves count 1 + 2 = 3. A span that runs past
// the end is cut: 5 at index 1 of 4 items becomes 2. The two walks must be changed together.
int LeafCount(const HEADITEM* items, int count)
{
    int n = 0;
    for (int k = 0; k < count; ++k) {
        if (items[k].lWidth > 0) {
            ++n;
        } else {
            const int span = GroupSpan(items, count, k);
            n += span;
            k += span;
        }
    }
    return n;
}

// The predefined ledger layouts (balance and detail, by amount, quantity,
// foreign currency or both): width and type of leaves, 0 and span of groups.
struct LayoutItem
{
    const char* caption;
    LONG width, data;
};
constexpr LayoutItem kDir80{"方向", 80, kText}, kDir40{"方向", 40, kText}, kSummary{"摘    要", 200, kText};
constexpr LayoutItem kQty{"数量", 60, kInteger}, kAmt{"金额", 100, kCurrency}, kFx{"外币", 80, kCurrency};
constexpr LayoutItem kAmt80{"金额", 80, kCurrency}, kPrice{"单价", 60, kCurrency}, kRate{"汇率", 60, kFloat};
constexpr LayoutItem G(const char* caption, LONG span) { return {caption, 0, span}; }
constexpr LayoutItem L(const char* caption, LONG width, LONG data) { return {caption, width, data}; }

// The position in the array is the nType callers pass. Each group's span must equal the number of
// leaves written after it, or the leaves left over are drawn as full-height columns. Layout 1, for
// instance, has 14 items but 10 columns, 800 wide in all: 80, three times 60 + 100, 80, and once
// more 60 + 100.
const std::array<std::vector<LayoutItem>, 8>& Layouts()
{
    static const std::array<std::vector<LayoutItem>, 8> layouts = {{
        {kDir80, L("期初余额", 100, kCurrency), L("借方金额", 100, kCurrency), L("贷方金额", 100, kCurrency), kDir80,
         L("期末余额", 100, kCurrency)},
        {kDir80, G("期初余额", 2), kQty, kAmt, G("借方金额", 2), kQty, kAmt, G("贷方金额", 2), kQty, kAmt, kDir80,
         G("期末余额", 2), kQty, kAmt},
        {kDir40, G("期初余额", 2), kFx, kAmt80, G("借方金额", 2), kFx, kAmt80, G("贷方金额", 2), kFx, kAmt80, kDir40,
         G("期末余额", 2), kFx, kAmt80},
        {kDir80, G("期初余额", 3), kQty, kFx, kAmt, G("借方金额", 3), kQty, kFx, kAmt, G("贷方金额", 3), kQty, kFx, kAmt,
         kDir80, G("期末余额", 3), kQty, kFx, kAmt},
        {kSummary, L("借方金额", 100, kCurrency), L("贷方金额", 100, kCurrency), kDir80, L("期末余额", 100, kCurrency)},
        {kSummary, kPrice, G("借方金额", 2), kQty, kAmt, G("贷方金额", 2), kQty, kAmt, kDir80, G("期末余额", 3), kQty,
         kPrice, kAmt},
        {kSummary, kRate, G("借方金额", 2), kFx, kAmt80, G("贷方金额", 2), kFx, kAmt80, kDir40, G("期末余额", 3), kFx, kRate,
         kAmt80},
        {kSummary, kPrice, kRate, G("借方金额", 3), kQty, kFx, kAmt, G("贷方金额", 3), kQty, kFx, kAmt, kDir80,
         G("期末余额", 5), kQty, kPrice, kFx, kRate, kAmt},
    }};
    return layouts;
}

std::vector<HEADITEM> LayoutItems(int nType)
{
    std::vector<HEADITEM> items;
    // An unknown type gives no items, so SetGridHeaderAppend then draws the caller's own columns
    // alone.
    if (nType < 0 || nType >= static_cast<int>(Layouts().size()))
        return items;
    for (const LayoutItem& i : Layouts()[static_cast<std::size_t>(nType)])
        items.push_back({i.caption, i.width, i.data});
    return items;
}

// Step 1 of every header build: an empty, read-only grid whose following
// calls work on the title.
void StartHeader(CMxGrid* pGrid)
{
    // Old title cells go first, because the new ones reuse names such as Item0. The title focus
    // set last stays on until the caller ends with SetOpFocus(FALSE).
    pGrid->Operate(kClearReportHead);
    pGrid->SetColCount(0);
    pGrid->SetRowCount(0);
    pGrid->SetReadOnly(TRUE);
    pGrid->SetOpFocus(TRUE);
}

}  // namespace

// Expects the columns to exist already. lCol is the next free column and lLeft the next free x;
// both are advanced, so a second call carries on where the first stopped. With height 30 and the
// items leaf 80, group of 2, leaf 60, leaf 100, Item0 covers x 0 to 80 at full height, Item2 80 to
// 140 and Item3 140 to 240 in the lower half, and Item1 80 to 240 in the upper half.
void CMxGridControl::DrawGridHeadItem(CMxGrid* pGrid, HEADITEM* pItems, int nCount, CString strPrefix, LONG& lCol,
                                      LONG& lLeft, LONG& lRight, LONG lHeight, LOGFONT* pFont)
{
    if (!pGrid || !pItems || nCount <= 0)
        return;
    const LOGFONT font = pFont ? *pFont : HeaderFont();
    const LONG half = lHeight / 2;
    auto leaf = [&](int k, LONG top) {
        const HEADITEM& item = pItems[k];
        CString name;
        name.Format("%s%d", static_cast<LPCSTR>(strPrefix), k);
        // An item inside a group is drawn as a leaf whatever its width, so groups do not nest; one
        // without a positive width still takes a column, of width 0.
        const LONG width = std::max<LONG>(0, item.lWidth);
        // The width first: the grid moves title cells right of a column
        // whose width changes.
        DataColumn(pGrid, lCol, width);
        pGrid->SetFieldType(lCol, item.lData);
        TitleCell(pGrid, name, item.strCaption, lLeft, top, lLeft + width, lHeight, &font);
        lRight = lLeft + width;
        lLeft += width;
        ++lCol;
    };
    for (int k = 0; k < nCount; ++k) {
        if (pItems[k].lWidth > 0) {
            leaf(k, 0);
            continue;
        }
        const int span = GroupSpan(pItems, nCount, k);
        const LONG first = lLeft;
        for (int j = 1; j <= span; ++j)
            leaf(k + j, half);
        CString name;
        name.Format("%s%d", static_cast<LPCSTR>(strPrefix), k);
        // The group's cell comes after its leaves because its right edge is known only once they
        // have advanced lLeft.
        TitleCell(pGrid, name, pItems[k].strCaption, first, 0, lLeft, half, &font);
        k += span;
    }
}

void CMxGridControl::SetGridHeader(CMxGrid* pGrid, HEADITEM* pItems, int nCount, LONG lHeight, LOGFONT* pFont)
{
    if (!pGrid)
        return;
    StartHeader(pGrid);
    pGrid->SetColCount(pItems && nCount > 0 ? LeafCount(pItems, nCount) : 0);
    LONG col = 0, left = 0, right = 0;
    DrawGridHeadItem(pGrid, pItems, nCount, "Item", col, left, right, lHeight, pFont);
    pGrid->SetOpFocus(FALSE);
}

void CMxGridControl::SetGridHeader(CMxGrid* pGrid, CString* pCaptions, int* pWidths, int* pData, int nCount, LONG lHeight,
                                   LOGFONT* pFont)
{
    if (!pGrid)
        return;
    std::vector<HEADITEM> items;
    // If one of the three arrays is null no items are built, and the grid keeps just the extra
    // column added below.
    for (int k = 0; pCaptions && pWidths && pData && k < nCount; ++k)
        items.push_back({pCaptions[k], pWidths[k], pData[k]});
    const int n = static_cast<int>(items.size());
    StartHeader(pGrid);
    // One column more than there are leaves: three leaves give four columns, and the last gets no
    // title, width or type here.
    pGrid->SetColCount((n ? LeafCount(items.data(), n) : 0) + 1);
    LONG col = 0, left = 0, right = 0;
    DrawGridHeadItem(pGrid, items.data(), n, "Item", col, left, right, lHeight, pFont);
    pGrid->SetOpFocus(FALSE);
}

void CMxGridControl::SetGridHeaderAppend(CMxGrid* pGrid, HEADITEM* pItems, int nCount, int nType, LONG lHeight,
                                         LOGFONT* pFont)
{
    if (!pGrid)
        return;
    std::vector<HEADITEM> layout = LayoutItems(nType);
    const int own = pItems && nCount > 0 ? nCount : 0, more = static_cast<int>(layout.size());
    StartHeader(pGrid);
    pGrid->SetColCount((own ? LeafCount(pItems, own) : 0) + (more ? LeafCount(layout.data(), more) : 0));
    LONG col = 0, left = 0, right = 0;
    DrawGridHeadItem(pGrid, pItems, own, "Item", col, left, right, lHeight, pFont);
    // The second prefix keeps the names apart, since both runs number their items from 0. The
    // shared col and left put the layout directly to the right of the caller's columns.
    DrawGridHeadItem(pGrid, layout.data(), more, "Append", col, left, right, lHeight, pFont);
    pGrid->SetOpFocus(FALSE);
}

namespace {

// What AddCol builds for one kind: a single column of a type, or a group
// with the sub-columns the kind's flags name, amount always last.
struct AddColKind
{
    int kind;
    bool single;
    LONG type;  // of the single column
    bool qty, price, fx, rate;
};
constexpr AddColKind kAddColKinds[] = {
    {0, true, kCurrency, false, false, false, false},
    {4, true, kCurrency, false, false, false, false},
    {-1, true, kText, false, false, false, false},
    {-2, true, kFloat, false, false, false, false},
    {1, false, 0, true, false, false, false},
    {2, false, 0, false, false, true, false},
    {3, false, 0, true, false, true, false},
    {5, false, 0, true, true, false, false},
    {6, false, 0, false, false, true, true},
    {7, false, 0, true, true, true, true},
};
// Stands in for a kind the table does not list: a group whose one sub-column is the amount.
const AddColKind kAmountOnly{0, false, 0, false, false, false, false};

// One AddCol; qtyType is the quantity sub-column's field type, the one
// difference between the class member and the free function.
void AddColumnOrGroup(CMxGrid* pGrid, const CString& caption, LONG& lCol, LONG& lX, LONG lWidth, int nKind, LONG qtyType)
{
    if (!pGrid)
        return;
    const AddColKind* k = &kAmountOnly;
    for (const AddColKind& row : kAddColKinds)
        if (row.kind == nKind)
            k = &row;
    const LOGFONT font = HeaderFont();
    // The title focus is still on when this returns, for single columns and groups alike.
    pGrid->SetOpFocus(TRUE);
    auto column = [&](LPCSTR title, LONG type, LONG top) {
        // Here lCol is the last column used, not the next free one as in DrawGridHeadItem: passing
        // 3 fills column 4 and returns 4. The column count is not touched.
        ++lCol;
        CString name;
        name.Format("Item%ld", static_cast<long>(lCol));
        DataColumn(pGrid, lCol, lWidth);
        pGrid->SetFieldType(lCol, type);
        TitleCell(pGrid, name, title, lX, top, lX + lWidth, kAddColHeight, &font);
        lX += lWidth;
    };
    if (k->single) {
        column(caption, k->type, 0);
        return;
    }
    // Kind 5 with lCol 3, lX 100 and lWidth 50 puts quantity, price and amount in columns 4 to 6,
    // each 50 wide in the lower half from 15 to 30. The group's cell then spans x 100 to 250 from
    // 0 to 15, and lX ends at 250.
    const LONG first = lX, half = kAddColHeight / 2;
    if (k->qty)
        column("数量", qtyType, half);
    if (k->price)
        column("单价", kFloat, half);
    if (k->fx)
        column("外币", kCurrency, half);
    if (k->rate)
        column("汇率", kFloat, half);
    column("金额", kCurrency, half);
    CString name;
    // The last column's number is part of the name, so two groups with the same caption get
    // different cells.
    name.Format("%s%ld", static_cast<LPCSTR>(caption), static_cast<long>(lCol));
    TitleCell(pGrid, name, caption, first, 0, lX, half, &font);
}

}  // namespace

void CMxGridControl::AddCol(CMxGrid* pGrid, CString strCaption, LONG& lCol, LONG& lX, LONG lWidth, int nKind)
{
    // The member gives the quantity column the float type, the free function below the text type;
    // the choice matters only for kinds that have a quantity.
    AddColumnOrGroup(pGrid, strCaption, lCol, lX, lWidth, nKind, kFloat);
}

void AddCol(CMxGrid* pGrid, CString strCaption, LONG& lCol, LONG& lX, LONG lWidth, int nKind)
{
    AddColumnOrGroup(pGrid, strCaption, lCol, lX, lWidth, nKind, kText);
}

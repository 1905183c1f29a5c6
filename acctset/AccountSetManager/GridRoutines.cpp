// The list windows' shared routines: grid title, printing with the page
// cells, the Users column widths and the limited edit box.
#include "GridRoutines.h"

#include "DC.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "GridEdgeCells.h"
#include "ManagerDb.h"
#include "MqCwSchema.h"
#include "MxCodePage.h"
#include "MxFormat.h"
#include "MxLibrary.h"
#include "OleVariant.h"

namespace {

// Options of the grid's page cells and print run.
enum : LONG { kOptionPrintCells = 15,
              kOptionPrintTitle = 12,
              kColourFace = 7 };

// One page cell of every printed page.
struct PageCell
{
    const char* name;
    bool head;
    RECT rc;
    LONG align;
    bool titleFont;
    const char* text;  // nullptr: the caller's title
};

const PageCell kPageCells[] = {
    {"titile", true, {0, 38, 240, 18}, 1, true, nullptr},
    {"titile4", false, {0, 0, 250, 30}, 0x2200000A, false, "第%p页  共%t页"},
    {"titile5", false, {0, 13, 250, 30}, 0x2100000A, false, "打印日期：%Y年%m月%d日"},
};

// The width of one Users column from the field information of a query.
int UsersWidth(const char* column)
{
    if (!g_pCwDB)
        return -1;
    tag_DB_FIELD_INFO* fields = nullptr;
    int count = 0;
    const std::string sql = std::string("SELECT ") + column + " FROM Users";
    if (g_pCwDB->QRYGetFieldInfo(sql.c_str(), fields, count) != 0 || !fields || count < 1) {
        if (fields)
            g_pCwDB->QRYReleaseFieldInfo(fields, count);
        return -1;
    }
    const int width = static_cast<int>(fields[0].lWidth);
    g_pCwDB->QRYReleaseFieldInfo(fields, count);
    return width;
}

}  // namespace

namespace asmgr {

void LoadGridControl()
{
    static const HMODULE grid = ::LoadLibrary("MxGrid.ocx");
    (void)grid;
}

void MakeGridTitle(CMxGrid* pGrid)
{
    if (!pGrid)
        return;
    pGrid->SetOpFocus(TRUE);
    LONG left = 0;
    const LONG cols = pGrid->GetColCount();
    for (LONG i = 0; i < cols; ++i) {
        const LONG width = pGrid->GetColumnWidth(i);
        const CString name = mx::Format("HeadCell%d", static_cast<int>(i));
        pGrid->AddGridTitleCell(name, left, 0, left + width, 20);
        pGrid->SetGridTitleCellCaption(name, pGrid->GetCellText(0, i));
        pGrid->SetGridTitleCellSomeColor(name, kColourFace, static_cast<LONG>(::GetSysColor(COLOR_BTNFACE)));
        left += width;
    }
    pGrid->SetOpFocus(FALSE);
    pGrid->DeleteRow(0, 1);
}

void PrintGridPages(CMxGrid* pGrid, const char* lpszTitle, const char*, BOOL bPreview)
{
    if (!pGrid)
        return;
    pGrid->SetOption(kOptionPrintCells, COleVariant(static_cast<LONG>(1)));
    pGrid->SetPMarginTop(300);
    pGrid->SetPMarginBottom(180);
    HDC screen = ::GetDC(nullptr);
    const int dpi = CDC::FromHandle(screen)->GetDeviceCaps(LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const LOGFONT title = mxgrid::PrintFont("楷体_GB2312", 20, 650);
    const LOGFONT foot = mxgrid::PrintFont("宋体", -(16 * dpi / 72), FW_NORMAL);
    for (const PageCell& c : kPageCells) {
        const char* text = c.text ? c.text : (lpszTitle ? lpszTitle : "");
        const LOGFONT& font = c.titleFont ? title : foot;
        mxgrid::AddEdgeCell(pGrid, c.head ? mxgrid::kPageHead : mxgrid::kPageFoot, c.name, text, c.rc, c.align, &font);
    }
    pGrid->SetOption(kOptionPrintTitle, COleVariant(static_cast<short>(FALSE), VT_BOOL));
    pGrid->PrintGrid(bPreview ? 1 : 0, TRUE);
}

}  // namespace asmgr

// The password column is out of the client's reach: its width is the
// settings catalogue's.
int GetPasswordWidth()
{
    for (int t = 0; t < mqcw::SetTableCount(); ++t) {
        const mqcw::TableDesc& d = mqcw::SetTable(t);
        if (std::strcmp(d.name, "Users") != 0)
            continue;
        for (int f = 0; f < d.count; ++f)
            if (std::strcmp(d.fields[f].column, "sPassWord") == 0)
                return d.fields[f].size - 1;
    }
    return -1;
}
int GetUserNameWidth() { return UsersWidth("sUserName"); }
int GetUserIdWidth() { return UsersWidth("sUserId"); }

BEGIN_MESSAGE_MAP(CLimitEdit, CEdit)
ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
END_MESSAGE_MAP()

void CLimitEdit::SetKind(int nKind)
{
    m_nKind = nKind;
    switch (nKind) {
    case 1: m_dMax = 100.0; break;
    case 2: m_dMax = 2147483647.0; break;
    case 3: m_dMax = 3.4028234663852886e38; break;
    default: break;
    }
}

bool CLimitEdit::Breaks(int nKind, double dMax, const char* lpszText)
{
    const char* t = lpszText ? lpszText : "";
    switch (nKind) {
    case 1: return static_cast<double>(std::strlen(t)) > static_cast<double>(static_cast<long long>(dMax));
    case 2: return std::strtoll(t, nullptr, 10) > static_cast<long long>(dMax);
    case 3: return !(std::strtod(t, nullptr) <= dMax);
    default: return false;
    }
}

void CLimitEdit::OnUpdate()
{
    CString text;
    GetWindowText(text);
    if (!Breaks(m_nKind, m_dMax, text) || text.IsEmpty())
        return;
    const std::string_view s(text.GetString(), static_cast<size_t>(text.GetLength()));
    const std::string cut(s.substr(0, mx::CutLength(s, s.size() - 1)));
    int start = 0, end = 0;
    GetSel(start, end);
    SetRedraw(FALSE);
    SetWindowText(cut.c_str());
    SetRedraw(TRUE);
    const int len = static_cast<int>(cut.size());
    SetSel(std::min(start, len), std::min(end, len));
}

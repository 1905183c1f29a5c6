// The chart-of-accounts window: its template, tool bar and class tabs, the
// sheet filled from Code, and the commands. Every change goes through the
// account rules under the chart locks.
#include "BursarDlg.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "AccountReport.h"
#include "AccountRules.h"
#include "AppointCodeDlg.h"
#include "BaseCommands.h"
#include "BitmapTabCtrl.h"
#include "BursarAddDlg.h"
#include "BursarFindDlg.h"
#include "BursarPrintDlg.h"
#include "BursarModifyDlg.h"
#include "DC.h"
#include "GeneralDialog.h"
#include "Help.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "ListSupport.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCodePage.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "PickEditors.h"
#include "UiResource.h"

namespace {

constexpr UINT kTabAll = 50014;
constexpr UINT kAppoint = 50005, kCopy = 50006;
constexpr UINT kRefurbish = 50011, kSearch = 50012, kAbout = 50013;

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = CMqCwBursarDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 420;
    d.cy = 300;
    d.lpszCaption = "会计科目";
    d.items.push_back(DlgGroupBox("", CMqCwBursarDlg::IDC_HOLDER, 8, 86, 404, 206));
    d.items.push_back(DlgControl("", CMqCwBursarDlg::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 10, 90,
                                 400, 200));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

CString Trimmed(CString s)
{
    s.TrimLeft();
    s.TrimRight();
    return s;
}

// The tab pictures, our own drawings: a pad behind each tab and a small
// mark in front, one colour per class.
void RegisterTabPictures()
{
    if (!mx::FirstCall([] {}))
        return;
    HINSTANCE h = MX_THIS_MODULE();
    mx::ui::AddBitmapPainter(h, 398, 76, 22, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, RGB(236, 233, 216));
        CPen pen(PS_SOLID, 1, RGB(128, 128, 128));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(0, cy - 1);
        dc.LineTo(0, 2);
        dc.LineTo(2, 0);
        dc.LineTo(cx - 3, 0);
        dc.LineTo(cx - 1, 2);
        dc.LineTo(cx - 1, cy - 1);
        dc.SelectObject(old);
    });
    static const COLORREF kColours[6] = {RGB(64, 96, 160), RGB(40, 140, 80), RGB(200, 120, 30),
                                         RGB(150, 60, 150), RGB(170, 50, 50), RGB(60, 140, 150)};
    static const UINT kIds[6] = {391, 393, 392, 394, 395, 396};
    for (int i = 0; i < 6; ++i) {
        const COLORREF c = kColours[i];
        mx::ui::AddBitmapPainter(h, kIds[i], 12, 12, [c](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, RGB(236, 233, 216));
            CBrush brush(c);
            CBrush* old = dc.SelectObject(&brush);
            dc.Ellipse(1, 1, cx - 1, cy - 1);
            dc.SelectObject(old);
        });
    }
}

// Borders on every cell, and the alignments of the columns: codes and names
// left, currency and auxiliary kind centred.
void FormatSheet(CVCF1& vcf)
{
    static const BYTE kBorder[] = VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4;
    vcf.SetSelection(-1, -1, -1, -1);
    vcf.InvokeHelper(kSheetDispSetBorder, DISPATCH_METHOD, VT_EMPTY, nullptr, kBorder, SHORT(7), SHORT(7), SHORT(7), SHORT(7),
                     SHORT(7), SHORT(0), LONG(0), LONG(0), LONG(0), LONG(0), LONG(0));
    vcf.SetSelection(-1, 1, -1, 3);
    vcf.SetAlignment(2, FALSE, 2, 0);
    vcf.SetSelection(-1, 4, -1, 5);
    vcf.SetAlignment(3, FALSE, 2, 0);
}

// Leading blanks removed, ASCII letters lowered (other bytes untouched).
CString FindKey(CString s)
{
    s.TrimLeft(' ');
    std::string text(s.GetString());
    mx::MakeLowerAscii(text);
    return CString(text.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CMqCwBursarDlg, CMxMiddleDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_ADD, OnMenuInsert)
ON_COMMAND(ID_MXCMD_DELETE, OnMenuDelete)
ON_COMMAND(ID_MXCMD_MODIFY, OnMenuModify)
ON_COMMAND(kAppoint, OnMenuAppoint)
ON_COMMAND(kCopy, OnMenuCopy)
ON_COMMAND(ID_MXCMD_FIND, OnMenuFind)
ON_COMMAND(ID_MXCMD_HELP, OnMenuHelp)
ON_COMMAND(ID_MXCMD_EXIT, OnMenuExit)
ON_COMMAND(kRefurbish, OnMenuRefurbish)
ON_COMMAND(kSearch, OnMenuSearch)
ON_COMMAND(kAbout, OnMenuAbout)
ON_COMMAND(kTabAll, OnButtonAllBuc)
ON_COMMAND_RANGE(50015, 50019, OnClassTab)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CMqCwBursarDlg, CMxMiddleDialog)
ON_EVENT(CMqCwBursarDlg, CMqCwBursarDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CMqCwBursarDlg, CMqCwBursarDlg::IDC_SHEET, kSheetEvClick, OnClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CMqCwBursarDlg, CMqCwBursarDlg::IDC_SHEET, kSheetEvKeyUp, OnKeyUpVcf1ctrlInfoitem, VTS_PI2 VTS_I2)
ON_EVENT(CMqCwBursarDlg, CMqCwBursarDlg::IDC_SHEET, kSheetEvKeyDown, OnKeyDownVcf1ctrlInfoitem, VTS_PI2 VTS_I2)
ON_EVENT(CMqCwBursarDlg, CMqCwBursarDlg::IDC_SHEET, kSheetEvMouseDown, OnMouseDownVcf1ctrlInfoitem, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
ON_EVENT(CMqCwBursarDlg, CMqCwBursarDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveVcf1ctrlInfoitem, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CMqCwBursarDlg::CMqCwBursarDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    RegisterTemplate();
    SetCloseBoxResult(IDOK);
}

CMqCwBursarDlg::~CMqCwBursarDlg()
{
    delete m_pTabCtrl;
    // Every change made here reaches the cache of all modules.
    if (g_lpszMqZwDBName)
        CGetData::LoadCODEINFOMemoryMapTable(g_lpszMqZwDBName);
}

void CMqCwBursarDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_vcf);
}

BOOL CMqCwBursarDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    // The classes first: a set with fewer than five has no tabs to show.
    m_classes.clear();
    std::vector<std::string> classes;
    MqCwQueryColumn(g_pDB, "SELECT sClsName FROM zCodeClass ORDER BY lId", classes);
    for (size_t r = 0; r < classes.size() && m_classes.size() < 5; ++r)
        m_classes.emplace_back(classes[r].c_str());
    if (m_classes.size() < 5) {
        MessageBox("分类数据为空!", nullptr, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ProcessInitDialog();
    DrawCommandBar({0u, UINT(ID_MXCMD_PRINT), UINT(ID_MXCMD_PREVIEW), 0u, UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE),
                    UINT(ID_MXCMD_MODIFY), UINT(kAppoint), 0u, UINT(kCopy), UINT(ID_MXCMD_FIND), 0u, UINT(ID_MXCMD_HELP),
                    UINT(ID_MXCMD_EXIT), 0u});

    m_pTabCtrl = new CBitmapTabCtrl(this);
    m_pTabCtrl->Create(1, 10);
    RegisterTabPictures();
    static const UINT kFront[6] = {391, 393, 392, 394, 395, 396};
    for (int i = 0; i < 6; ++i) {
        CBmpTabItem it{3, kTabAll + static_cast<UINT>(i), 40 + 80 * i, 52, 398, kFront[i], {}};
        std::strncpy(it.szText, i == 0 ? "全部" : m_classes[static_cast<std::size_t>(i - 1)].GetString(),
                     sizeof it.szText - 1);
        m_pTabCtrl->InsertItem(&it);
    }

    int widths[5] = {4, 18, 34, 18, 11};
    char t0[] = "级\n次", t1[] = "科目编码", t2[] = "科目名称 ", t3[] = "外币币种", t4[] = "辅助核算";
    char* titles[5] = {t0, t1, t2, t3, t4};
    _HeadInfo head{};
    head.byRowHeight = 18;
    std::strcpy(head.szFontName, "宋体");
    head.byFontSize = 9;
    head.nColCount = 5;
    head.pnColWidth = widths;
    head.ppszColTitle = titles;
    head.nHolderId = IDC_HOLDER;
    head.pHolderDlg = this;
    SetVCF1Hdr(&m_vcf, &head);
    // White headings.
    m_vcf.SetHeadingMode(FALSE, FALSE, TRUE);
    m_vcf.SetPattern(1, 0xFFFFFF, 0xFFFFFF);
    m_vcf.SetHeadingMode(FALSE, FALSE, FALSE);
    m_vcf.SetDisplaySetting(kSheetDispSetting16, 1);

    if (CGetData::m_pzAccountMInfo)
        m_strGrade = CGetData::m_pzAccountMInfo->sGrade;
    ShowClass("全部");
    return TRUE;
}

LRESULT CMqCwBursarDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

void CMqCwBursarDlg::OnOK() { UpdateData(TRUE); }
void CMqCwBursarDlg::OnCancel() { UpdateData(FALSE); }
void CMqCwBursarDlg::OnDestroy() {}

void CMqCwBursarDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    CFont font;
    font.CreatePointFont(90, "宋体");
    CFont* old = dc.SelectObject(&font);
    dc.TextOut(58, 120, "科目级长:");
    dc.TextOut(120, 120, m_strGrade);
    dc.TextOut(394, 120, "科目个数:");
    dc.TextOut(450, 120, m_strCount);
    dc.SelectObject(old);
}

void CMqCwBursarDlg::OnInitMessage(CString strClass)
{
    // Every row shown before is emptied: a class with fewer accounts than
    // the tab before it would show that tab's rows below its own.
    m_vcf.SetSelection(1, 1, std::max<LONG>(m_vcf.GetMaxRow(), 1), 5);
    m_vcf.EditClear(3);
    m_vcf.SetMaxRow(1);
    CString where;
    if (strClass == "全部")
        where = "lId > 0 ORDER BY sCode";
    else
        where.Format("sType = %s ORDER BY sCode", CMqCwDB::SQLQuote(strClass).GetString());
    _CodeInfo** recs = nullptr;
    LONG n = 0;
    if (!g_pDB || g_pDB->Code_GetInfo(recs, n, where) != 0)
        n = 0;
    static const char* const kIndent[] = {"", "", "  ", "    ", "      ", "        ", "          "};
    std::map<int, CString> exchNames;
    for (LONG i = 0; i < n; ++i) {
        const _CodeInfo& c = *recs[i];
        const LONG row = i + 1;
        m_vcf.SetMaxRow(row);
        m_vcf.SetRowHidden(row, FALSE);
        m_vcf.SetNumberRC(row, 1, c.byGrade);
        m_vcf.SetTextRC(row, 2, c.sCode);
        m_vcf.SetTextRC(row, 3, CString(kIndent[c.byGrade <= 6 ? c.byGrade : 0]) + c.sCodeName);
        CString exch;
        if (c.byExchId) {
            // Each currency's name is read once for the chart, not once an account.
            const auto named = exchNames.find(c.byExchId);
            if (named != exchNames.end()) {
                exch = named->second;
            } else {
                CGetData::GetExchName(g_lpszMqZwDBName, c.byExchId, exch);
                exchNames.emplace(c.byExchId, exch);
            }
        }
        m_vcf.SetTextRC(row, 4, exch);
        m_vcf.SetTextRC(row, 5, mx::setting::AuxKindLabel(c.sAssBook));
    }
    if (n > 0)
        g_pDB->Code_ReleaseAllBuffer();
    m_vcf.SetRowHidden(1, n == 0);
    m_strCount.Format("%d", static_cast<int>(n));
    EnableCommands(n > 0);
    FormatSheet(m_vcf);
    m_vcf.SetSelection(1, 1, 1, 5);
    m_vcf.SetActiveCell(1, 1);
    Invalidate();
}

void CMqCwBursarDlg::EnableCommands(BOOL bEnable)
{
    if (!m_pToolBar || !m_pToolBar->GetSafeHwnd())
        return;
    for (UINT cmd : {UINT(ID_MXCMD_PRINT), UINT(ID_MXCMD_PREVIEW), UINT(ID_MXCMD_DELETE), UINT(ID_MXCMD_MODIFY), kCopy,
                     UINT(ID_MXCMD_FIND)})
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, cmd, MAKELPARAM(bEnable, 0));
}

void CMqCwBursarDlg::ShowClass(const CString& strClass, const CString& strCode)
{
    UINT id = kTabAll + static_cast<UINT>(m_classes.size());  // the last tab when none has the title
    if (strClass == "全部")
        id = kTabAll;
    for (std::size_t i = 0; i < m_classes.size(); ++i)
        if (m_classes[i] == strClass)
            id = kTabAll + 1 + static_cast<UINT>(i);
    m_strActiveClass = id == kTabAll ? CString("全部") : m_classes[id - kTabAll - 1];
    if (m_pTabCtrl)
        m_pTabCtrl->SetActiveItem(id);
    OnInitMessage(m_strActiveClass);
    if (!strCode.IsEmpty())
        SelectCode(strCode);
}

LONG CMqCwBursarDlg::SelectCode(const CString& strCode)
{
    const LONG last = m_vcf.GetMaxRow();
    for (LONG r = 1; r <= last; ++r)
        if (!m_vcf.GetRowHidden(r) && m_vcf.GetTextRC(r, 2) == strCode) {
            m_vcf.SetActiveCell(r, 1);
            m_vcf.SetSelection(r, 1, r, 5);
            m_strCode = strCode;
            return r;
        }
    return 0;
}

void CMqCwBursarDlg::OnClassTab(UINT nID)
{
    if (nID > kTabAll && nID - kTabAll <= m_classes.size()) {
        m_strActiveClass = m_classes[nID - kTabAll - 1];
        OnInitMessage(m_strActiveClass);
    }
}

void CMqCwBursarDlg::OnButtonAllBuc()
{
    m_strActiveClass = "全部";
    OnInitMessage(m_strActiveClass);
}
void CMqCwBursarDlg::OnButtonAsset() { OnClassTab(50015); }
void CMqCwBursarDlg::OnButtonOwned() { OnClassTab(50016); }
void CMqCwBursarDlg::OnButtonRights() { OnClassTab(50017); }
void CMqCwBursarDlg::OnButtonCosting() { OnClassTab(50018); }
void CMqCwBursarDlg::OnButtonIdcrease() { OnClassTab(50019); }

void CMqCwBursarDlg::OnMenuInsert()
{
    const LONG row = m_vcf.GetRow();
    const CString code = row >= 1 && !m_vcf.GetRowHidden(row) ? m_vcf.GetTextRC(row, 2) : CString();
    CBursarAddDlg dlg(code, &m_vcf, m_strGrade, ActiveClass(), 0, nullptr);
    dlg.m_pChart = this;
    dlg.DoModal();
}

void CMqCwBursarDlg::OnMenuCopy()
{
    const LONG row = m_vcf.GetRow();
    if (row < 1 || m_vcf.GetCol() < 1 || m_vcf.GetRowHidden(row))
        return;
    const CString code = m_vcf.GetTextRC(row, 2);
    if (CodeIsExist(code))
        return;
    CBursarAddDlg dlg(code, &m_vcf, m_strGrade, ActiveClass(), 1, nullptr);
    dlg.m_pChart = this;
    dlg.DoModal();
}

void CMqCwBursarDlg::OnMenuModify()
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    if (row < 1 || col < 1 || m_vcf.GetRowHidden(row))
        return;
    const CString code = m_vcf.GetTextRC(row, 2);
    if (CodeIsExist(code))
        return;
    CBursarModifyDlg dlg(code, &m_vcf, row, m_strGrade, ActiveClass(), nullptr);
    dlg.m_pChart = this;
    dlg.DoModal();
    if (row <= m_vcf.GetMaxRow())
        m_vcf.SetActiveCell(row, col);
}

void CMqCwBursarDlg::OnMenuDelete()
{
    const LONG row = m_vcf.GetRow();
    if (row < 1 || m_vcf.GetRowHidden(row))
        return;
    const CString code = m_vcf.GetTextRC(row, 2);
    m_strCode = code;
    CString ask;
    ask.Format("真的要删除科目:%s(%s)吗?", Trimmed(m_vcf.GetTextRC(row, 3)).GetString(), code.GetString());
    if (MessageBox(ask, nullptr, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    {
        if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
            return;
        mx::setting::CChartLock lock;
        if (!lock.Held()) {
            MessageBox("数据表正被其他用户使用,请稍后再试!", nullptr, MB_OK | MB_ICONINFORMATION);
            return;
        }
        if (CodeIsExist(code))
            return;
        UINT icon = MB_ICONINFORMATION;
        CString error;
        const CString said = mx::setting::DeleteAccount(mx::setting::CCodeScheme(m_strGrade), code, icon, error);
        if (!said.IsEmpty()) {
            MessageBox(said, nullptr, MB_OK | icon);
            return;
        }
    }
    OnInitMessage(ActiveClass());
    LONG next = row;
    if (next > m_vcf.GetMaxRow())
        next = m_vcf.GetMaxRow();
    m_vcf.SetSelection(next, 1, next, 5);
    m_vcf.SetActiveCell(next, 1);
}

void CMqCwBursarDlg::OnMenuFind()
{
    CBursarFindDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    m_nFindFlag = 1;
    ShowClass("全部");
    const CString key = FindKey(dlg.m_strFind);
    const LONG last = m_vcf.GetMaxRow();
    for (LONG r = 1; r <= last; ++r) {
        if (m_vcf.GetRowHidden(r))
            continue;
        if (FindKey(m_vcf.GetTextRC(r, 2)) == key || FindKey(m_vcf.GetTextRC(r, 3)) == key) {
            m_vcf.SetActiveCell(r, 1);
            m_vcf.SetSelection(r, 1, r, 5);
            return;
        }
    }
    MessageBox("非法的科目!", nullptr, MB_OK | MB_ICONWARNING);
}

void CMqCwBursarDlg::OnMenuRefurbish()
{
    CGeneralDialog progress;
    CWnd* over = CWnd::GetFocus();
    progress.Begin(over ? over : this, 0);
    progress.SetTextGeneral("正在刷新期初数据,请稍侯.....", 0);
    OnInitMessage(ActiveClass());
    m_vcf.SetActiveCell(1, 1);
    progress.End();
}

void CMqCwBursarDlg::OnMenuPrint()
{
    CBursarPrintDlg dlg(nullptr);
    dlg.DoModal();
}
void CMqCwBursarDlg::OnMenuPreview() { mx::setting::PrintAccountReport(nullptr, 1); }
void CMqCwBursarDlg::OnMenuAppoint()
{
    CAppointCodeDlg dlg(nullptr);
    dlg.DoModal();
}
void CMqCwBursarDlg::OnMenuHelp() { SendMessage(WM_COMMAND, ID_HELP); }
void CMqCwBursarDlg::OnMenuExit() { EndDialog(IDOK); }
void CMqCwBursarDlg::OnMenuSearch() { mx::setting::OpenHelpFinder(); }
void CMqCwBursarDlg::OnMenuAbout() {}

void CMqCwBursarDlg::OnDblClickVcf1ctrlInfoitem(LONG, LONG) { OnMenuModify(); }

void CMqCwBursarDlg::OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    if (nRow < 1 || nCol < 1)
        return;
    m_vcf.SetActiveCell(nRow, nCol);
    m_strCode = m_vcf.GetTextRC(nRow, 2);
    m_vcf.SetSelection(nRow, 1, nRow, 5);
    m_vcf.SetAllowSelections(TRUE);
}

void CMqCwBursarDlg::OnKeyUpVcf1ctrlInfoitem(SHORT* pKey, SHORT)
{
    if (m_nFindFlag) {
        m_nFindFlag = 0;
        return;
    }
    if (pKey && *pKey == 13 && m_vcf.GetRow() >= 1 && m_vcf.GetCol() >= 1)
        OnMenuModify();
}

void CMqCwBursarDlg::OnKeyDownVcf1ctrlInfoitem(SHORT*, SHORT)
{
    const LONG row = m_vcf.GetRow();
    if (row >= 1)
        m_vcf.SetSelection(row, 1, row, 5);
}

void CMqCwBursarDlg::OnMouseDownVcf1ctrlInfoitem(SHORT, SHORT, LONG, LONG) { OnKeyDownVcf1ctrlInfoitem(nullptr, 0); }

// No selection is shown while the pointer is over the heading bands (the top
// 30 pixels and the left 38).
void CMqCwBursarDlg::OnMouseMoveVcf1ctrlInfoitem(SHORT, SHORT, LONG x, LONG y)
{
    m_vcf.SetAllowSelections(y <= 30 || x < 38 ? FALSE : TRUE);
}

namespace mx::setting {

INT_PTR RunChartOfAccounts()
{
    CMqCwBursarDlg dlg(nullptr);
    return dlg.DoModal();
}

}  // namespace mx::setting

namespace {
// The account picker's "编辑" opens this window once the library is loaded.
INT_PTR OpenFromPicker(const CPickEditContext&) { return mx::setting::RunChartOfAccounts(); }
const bool kInstalled = (SetChartOfAccountsWindow(&OpenFromPicker), true);
}  // namespace

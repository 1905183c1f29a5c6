// The voucher print dialog: its template, the operator and category lists,
// the print condition (typed numbers parsed as integers, names and codes as
// quoted literals, dates through the date-literal helper), the loading of
// the vouchers onto the hidden forms and the print or preview of all of them.
#include "CertificPrintDlg.h"

#include <cstdlib>

#include "CertificMakeoddHandle.h"
#include "CertificSigns.h"
#include "CertificWindows.h"
#include "GetData.h"
#include "GetDataText.h"
#include "MakeCertific.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "DatePick.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "MqCwQuery.h"

namespace {

// Lets an operator choose vouchers and sends them to print or preview. The constructor registers
// the template and sets the default month, and OnInitDialog fills the lists. PrintChosen then
// drives the work: BuildCondition turns the controls into m_strCondition, LoadCertific builds a
// voucher model from it on the two hidden forms, the model prints, and ReleaseModel drops it. The
// code shares one database connection, g_pDB, so a method that selects the settings database for
// operator names selects the account database again before it returns.
constexpr const char* kAll = "全部";
// The calendar buttons' pictures, up and pressed, drawn by this module.
constexpr UINT kCalendarPictures = 23201;
constexpr int kPictureCx = 33, kPictureCy = 18;

// A small calendar page, raised or sunken.
void PaintCalendar(CDC& dc, int cx, int cy, bool bDown)
{
    dc.FillSolidRect(0, 0, cx, cy, RGB(236, 233, 216));
    CRect edge(0, 0, cx, cy);
    dc.DrawEdge(&edge, bDown ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // The pressed picture is the same drawing moved one pixel right and down, so the page seems to
    // sink with the edge.
    const int o = bDown ? 1 : 0;
    const COLORREF ink = RGB(0, 0, 128);
    // At 33 by 18 the raised page spans x 8 to 24 and y 3 to 15; the sunken one spans 9 to 25 and
    // 4 to 16.
    const int left = cx / 2 - 8 + o, right = cx / 2 + 8 + o, top = 3 + o, bottom = cy - 3 + o;
    CPen pen(PS_SOLID, 1, ink);
    CPen* old = dc.SelectObject(&pen);
    // With no brush the rectangle is only an outline, and the background filled above stays
    // visible inside it.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(left, top, right, bottom);
    dc.FillSolidRect(left, top, right - left, 3, ink);
    // The dots for the days start below the header band and stop short of the frame: on the raised
    // page five columns (x 10 to 22) and two rows (y 8 and 11).
    for (int x = left + 2; x < right - 1; x += 3)
        for (int y = top + 5; y < bottom - 1; y += 3)
            dc.SetPixel(x, y, ink);
    // The old pen goes back before pen is destroyed, because GDI does not delete a pen that is
    // still selected in a device context.
    dc.SelectObject(old);
}

void RegisterTemplate()
{
    // Each dialog constructor comes through here, but only the first call adds the template and
    // the pictures to the module.
    if (!mx::FirstCall([] {}))
        return;
    using D = CCertificPrintDlg;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    // The style is added to the one DLGTEMPLATEDATA starts with, so its defaults are kept.
    d.dwStyle |= DS_CENTER;
    d.cx = 236;
    d.cy = 160;
    d.lpszCaption = "凭证打印";
    // The date fields are read-only, so a date changes only through its calendar button. WS_GROUP
    // on the first radio button starts the group that makes posted and unposted exclude each
    // other.
    d.items = {
        DlgLText("制单日期", IDC_STATIC, 12, 14, 40, 10),
        DlgEditText(D::IDC_FIRST_DATE, 56, 12, 54, 12, edit | ES_READONLY),
        DlgPushButton("DATE", D::IDC_FIRST_CAL, 111, 12, 22, 12, BS_OWNERDRAW | WS_TABSTOP),
        DlgCText("--", IDC_STATIC, 134, 14, 10, 10),
        DlgEditText(D::IDC_LAST_DATE, 145, 12, 54, 12, edit | ES_READONLY),
        DlgPushButton("DATE", D::IDC_LAST_CAL, 200, 12, 22, 12, BS_OWNERDRAW | WS_TABSTOP),
        DlgLText("制 单 人", IDC_STATIC, 12, 32, 40, 10),
        DlgComboBox(D::IDC_MAKER, 56, 30, 80, 120, list),
        DlgLText("审 核 人", IDC_STATIC, 12, 50, 40, 10),
        DlgComboBox(D::IDC_AUDITOR, 56, 48, 80, 120, list),
        DlgLText("凭证类别", IDC_STATIC, 12, 68, 40, 10),
        DlgComboBox(D::IDC_SIGN, 56, 66, 80, 120, list),
        DlgLText("凭证范围", IDC_STATIC, 12, 86, 40, 10),
        DlgEditText(D::IDC_FIRST_NO, 56, 84, 54, 12, edit),
        DlgCText("--", IDC_STATIC, 111, 86, 22, 10),
        DlgEditText(D::IDC_LAST_NO, 134, 84, 54, 12, edit),
        DlgAutoRadio("已记帐凭证", D::IDC_POSTED, 56, 104, 60, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("未记帐凭证", D::IDC_UNPOSTED, 126, 104, 60, 10),
        DlgPushButton("预  览", D::IDC_PREVIEW, 22, 130, 50, 14, WS_TABSTOP),
        DlgDefPushButton("打  印", IDOK, 92, 130, 50, 14, WS_TABSTOP),
        DlgPushButton("取  消", IDCANCEL, 162, 130, 50, 14, WS_TABSTOP),
        DlgGroupBox("", D::IDC_GROUP, 150, 30, 80, 50),
        DlgControl("", D::IDC_FORM, MXFORM_CONTROL_CLSID, 0, 150, 30, 80, 50),
        DlgControl("", D::IDC_FORM_FR, MXFORM_CONTROL_CLSID, 0, 150, 30, 80, 50),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    // Picture 23201 is the raised button and 23202 the pressed one. OnInitDialog loads them by the
    // same sum, and OnDrawItem uses the same 0 and 1 as index.
    for (int down = 0; down < 2; ++down)
        mx::ui::AddBitmapPainter(MX_THIS_MODULE(), kCalendarPictures + down, kPictureCx, kPictureCy,
                                 [down](CDC& dc, int cx, int cy) { PaintCalendar(dc, cx, cy, down != 0); });
}

// The digits of a voucher number field as an integer: FALSE for a text
// with any other character (an empty text is no bound).
BOOL ParseNumber(const CString& text, long long& value)
{
    // The length is checked before the conversion: eleven digits, at most 99999999999, fit a long
    // long, though not a 32-bit integer.
    if (text.GetLength() > 11)
        return FALSE;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return FALSE;
    // An empty text reaches this point and gives 0, so a caller that must tell "no bound" from a
    // typed 0 has to test the text itself.
    value = std::atoll(text.GetString());
    return TRUE;
}

CString Selected(CComboBox& combo)
{
    CString s;
    const int i = combo.GetCurSel();
    // Without a selection GetCurSel gives a negative index and the result stays empty, which
    // BuildCondition treats like 全部: no filter.
    if (i >= 0)
        combo.GetLBText(i, s);
    return s;
}

// The voucher column value of an operator chosen by name: the row id that
// vouchers store (lUBill, lUCheck), 0 when the name is not an operator of
// the account set. Read in the settings database.
LONG OperatorId(const CString& name)
{
    CString sql;
    sql.Format("SELECT DISTINCT Users.sUserName, Users.lUserId FROM Users, AccountUserAuth Where "
               "AccountUserAuth.lUserId = Users.lUserId AND bUse=1 AND AccountUserAuth.lAccountId = %d  AND "
               "Users.sUserName = %s",
               static_cast<int>(g_lAccountId), CMqCwDB::SQLQuote(name).GetString());
    LONG id = 0;
    // The user tables are read in the settings database, so it has to be selected before the query
    // runs.
    g_pDB->DBSelect(g_lpszMqZwSetName);
    std::vector<std::string> row;
    // Column 0 is the name and column 1 the numeric id; with no row, id keeps its 0.
    if (MqCwQueryRow(g_pDB, sql, row) && row.size() > 1)
        id = static_cast<LONG>(std::atol(row[1].c_str()));
    // The account database is selected again whether or not the name was found, because the
    // voucher queries that follow expect it.
    g_pDB->DBSelect(g_lpszMqZwDBName);
    return id;
}

CString TemplatePath(const char* lpszFile) { return CString(g_lpszAppRootPath) + "\\TablF\\" + lpszFile; }

int RunPrintDialog(const CCertificWindowCall&)
{
    CCertificPrintDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// Constructing this static object enters RunPrintDialog as the handler of the Print window, so
// callers need not know the dialog class.
const CCertificWindowRegistrar g_printRegistrar(CertificWindow::Print, &RunPrintDialog);

}  // namespace

namespace mx::certific {

COleDateTime LastDayOfMonth(int nYear, int nMonth)
{
    int days = 31;
    CGetDataText::GetYMonthDay(nYear, nMonth, days);
    return COleDateTime(nYear, nMonth, days, 0, 0, 0);
}

}  // namespace mx::certific

// The print button needs no entry here: it has the id IDOK, which the dialog base class routes to
// the virtual OnOK.
BEGIN_MESSAGE_MAP(CCertificPrintDlg, CMxQueryDialog)
ON_WM_DRAWITEM()
ON_BN_CLICKED(CCertificPrintDlg::IDC_PREVIEW, OnPreview)
ON_BN_CLICKED(CCertificPrintDlg::IDC_FIRST_CAL, OnFirstCalendar)
ON_BN_CLICKED(CCertificPrintDlg::IDC_LAST_CAL, OnLastCalendar)
ON_EN_KILLFOCUS(CCertificPrintDlg::IDC_FIRST_NO, OnKillFocusFirstNo)
ON_EN_KILLFOCUS(CCertificPrintDlg::IDC_LAST_NO, OnKillFocusLastNo)
END_MESSAGE_MAP()

CCertificPrintDlg::CCertificPrintDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent), CProcess(this)
{
    // The base class has only been given the template's number so far; the template itself must be
    // registered before DoModal looks it up.
    RegisterTemplate();
    // The business month, to its last day: the first day of the next month
    // would take in that day's vouchers.
    m_dtFirst = COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, 1, 0, 0, 0);
    m_dtLast = mx::certific::LastDayOfMonth(g_tmLogonTime.wYear, g_tmLogonTime.wMonth);
}

CCertificPrintDlg::~CCertificPrintDlg()
{
    // ReleaseModel works through the handle, so it has to run before the handle is deleted.
    ReleaseModel();
    delete m_pMakeoddHandle;
    m_pMakeoddHandle = nullptr;
}

void CCertificPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MAKER, m_comboMaker);
    DDX_Control(pDX, IDC_AUDITOR, m_comboAuditor);
    DDX_Control(pDX, IDC_SIGN, m_comboSign);
    DDX_Control(pDX, IDC_FORM, m_formNormal);
    DDX_Control(pDX, IDC_FORM_FR, m_formForeign);
}

BOOL CCertificPrintDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the combo boxes and the forms to their
    // controls. The fill methods below use those members, so they must come after it.
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    // A bitmap object that already holds a handle is skipped, since Attach expects an empty one.
    for (int down = 0; down < 2; ++down)
        if (!m_bmCalendar[down].GetSafeHandle())
            m_bmCalendar[down].Attach(mx::ui::LoadBitmapResource(MX_THIS_MODULE(), kCalendarPictures + down));
    if (CWnd* box = GetDlgItem(IDC_GROUP))
        box->MoveWindow(100, 100, 1, 1);
    FillSigns();
    FillOperators();
    ShowDates();
    CheckRadioButton(IDC_POSTED, IDC_UNPOSTED, IDC_POSTED);
    for (int id : {IDC_FIRST_NO, IDC_LAST_NO}) {
        SetDlgItemText(id, "");
        // The limit equals the longest text ParseNumber accepts, so typing cannot exceed it.
        SendDlgItemMessage(id, EM_LIMITTEXT, 11, 0);
    }
    return TRUE;
}

void CCertificPrintDlg::FillSigns()
{
    // The list style has no CBS_SORT, so items keep the order in which they are added and 全部 stays
    // at index 0, the entry selected at the end.
    m_comboSign.AddString(kAll);
    g_pDB->DBSelect(g_lpszMqZwDBName);
    mx::certific::AddCategoryItems(m_comboSign);
    m_comboSign.SetCurSel(0);
}

void CCertificPrintDlg::FillOperators()
{
    for (CComboBox* combo : {&m_comboMaker, &m_comboAuditor})
        combo->AddString(kAll);
    CString sql;
    // sUserId is selected only for the sort: with DISTINCT, a column in ORDER BY has to be in the
    // select list as well. The list shows just the names.
    sql.Format("SELECT DISTINCT Users.sUserName, Users.sUserId FROM Users, AccountUserAuth Where "
               "AccountUserAuth.lUserId = Users.lUserId AND bUse=1 AND AccountUserAuth.lAccountId = %d ORDER by "
               "Users.sUserId",
               static_cast<int>(g_lAccountId));
    g_pDB->DBSelect(g_lpszMqZwSetName);
    std::vector<std::string> names;
    MqCwQueryColumn(g_pDB, sql, names);
    for (const std::string& name : names)
        for (CComboBox* combo : {&m_comboMaker, &m_comboAuditor})
            combo->AddString(name.c_str());
    g_pDB->DBSelect(g_lpszMqZwDBName);
    m_comboMaker.SetCurSel(0);
    m_comboAuditor.SetCurSel(0);
}

// The calendar buttons show their picture, pressed while held down.
void CCertificPrintDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Any other owner-drawn control, and a null structure, is left to the base class.
    if (lpDrawItemStruct == nullptr || (nIDCtl != IDC_FIRST_CAL && nIDCtl != IDC_LAST_CAL)) {
        CMxQueryDialog::OnDrawItem(nIDCtl, lpDrawItemStruct);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CBitmap& bm = m_bmCalendar[(lpDrawItemStruct->itemState & ODS_SELECTED) ? 1 : 0];
    const CRect r(lpDrawItemStruct->rcItem);
    if (!bm.GetSafeHandle())
        return;
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(&bm);
    const CSize size = bm.GetBitmapDimension();
    pDC->StretchBlt(r.left, r.top, r.Width(), r.Height(), &mem, 0, 0, size.cx, size.cy, SRCCOPY);
    // The old bitmap goes back because a bitmap can be selected into only one device context at a
    // time, and the next draw selects bm again.
    mem.SelectObject(old);
}

void CCertificPrintDlg::ShowDates()
{
    SetDlgItemText(IDC_FIRST_DATE, m_dtFirst.Format("%Y-%m-%d"));
    SetDlgItemText(IDC_LAST_DATE, m_dtLast.Format("%Y-%m-%d"));
}

void CCertificPrintDlg::PickDate(int nButton, COleDateTime& dt)
{
    COleDateTime date;
    // When no date is picked, dt and the shown text stay as they were.
    if (!PickDateUnder(GetDlgItem(nButton), this, date))
        return;
    // Only the calendar day is kept, so a picked date is at midnight like the two default dates.
    dt = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
    ShowDates();
}

void CCertificPrintDlg::CheckNumberField(int nID)
{
    CString text;
    GetDlgItemText(nID, text);
    long long value = 0;
    // An empty field passes. BuildCondition makes the same check again before it uses the number.
    if (!ParseNumber(text, value))
        GetDlgItem(nID)->SetFocus();
}

BOOL CCertificPrintDlg::BuildCondition()
{
    CString first, last;
    GetDlgItemText(IDC_FIRST_NO, first);
    GetDlgItemText(IDC_LAST_NO, last);
    long long nFirst = 0, nLast = 0;
    // Both numbers are checked before any text is built, so a refused entry leaves m_strCondition
    // unchanged.
    if (!ParseNumber(first, nFirst)) {
        GetDlgItem(IDC_FIRST_NO)->SetFocus();
        return FALSE;
    }
    if (!ParseNumber(last, nLast)) {
        GetDlgItem(IDC_LAST_NO)->SetFocus();
        return FALSE;
    }
    CString c = "lTieId <> 0 AND byPeroid <> 0";
    // Between includes both ends, so vouchers dated exactly on the first or last date are taken.
    c += " And dtBill Between '" + mx::DateLiteral(m_dtFirst) + "' And '" + mx::DateLiteral(m_dtLast) + "'";
    struct OperatorColumn
    {
        CComboBox* pCombo;
        const char* pszColumn;
    };
    for (const OperatorColumn& o : {OperatorColumn{&m_comboMaker, "lUBill"}, OperatorColumn{&m_comboAuditor, "lUCheck"}}) {
        const CString name = Selected(*o.pCombo);
        if (name.IsEmpty() || name == kAll)
            continue;
        CString part;
        // The voucher columns hold numeric ids, so the chosen name is first looked up. A name that
        // is not found gives "= 0" rather than dropping the filter.
        part.Format(" And %s = %d", o.pszColumn, static_cast<int>(OperatorId(name)));
        c += part;
    }
    const CString sign = Selected(m_comboSign);
    if (!sign.IsEmpty() && sign != kAll) {
        CString code;
        // The list item is more than the code that sSign stores, so the code is cut out of it
        // before it is quoted.
        CGetDataText::GetCode_Separator(sign, code);
        c += " And sSign = " + CMqCwDB::SQLQuote(code);
    }
    CString part;
    // The text decides, not the number: a typed 0 is a bound and an empty field is none. The
    // entries 5 and 9 give " And lRegId >= 5 And lRegId <= 9 And lRegId <> 0".
    if (!first.IsEmpty()) {
        part.Format(" And lRegId >= %lld", nFirst);
        c += part;
    }
    if (!last.IsEmpty()) {
        // An upper bound alone would also match vouchers whose number is 0, so they are excluded
        // here.
        part.Format(" And lRegId <= %lld And lRegId <> 0", nLast);
        c += part;
    }
    // The sort columns name their table, so this choice must agree with the 0 or -1 that
    // LoadCertific passes from the same radio button.
    if (IsDlgButtonChecked(IDC_POSTED))
        c += " ORDER BY RegMain.dtBill, RegMain.sSign, RegMain.lRegId";
    else
        c += " ORDER BY UnregMain.dtBill, UnregMain.sSign, UnregMain.lRegId";
    m_strCondition = c;
    return TRUE;
}

void CCertificPrintDlg::ReleaseModel()
{
    // Clearing the pointer afterwards makes a repeated call harmless: PrintChosen releases after
    // each run, and LoadCertific and the destructor call this again.
    if (m_pMakeoddHandle != nullptr && m_pMakeCertific != nullptr)
        m_pMakeoddHandle->DeinintMakeCertific();
    m_pMakeCertific = nullptr;
}

int CCertificPrintDlg::LoadCertific()
{
    // The handle is created on first use and kept for later runs of the same dialog; only the
    // model is replaced each time.
    if (m_pMakeoddHandle == nullptr)
        m_pMakeoddHandle = new CCertificMakeoddHandle(&m_formNormal, &m_formForeign);
    ReleaseModel();
    // This call sets m_pMakeCertific, which the lines below use, so it has to come before them.
    m_pMakeoddHandle->InintMakeCertificDisplay(m_pMakeCertific, TemplatePath("MkJzPz.tbl"), TemplatePath("MkJPFR.tbl"),
                                               this);
    // 0 chooses the posted vouchers and -1 the unposted ones.
    m_pMakeoddHandle->InintCertificDisplay(g_pDB, g_lpszMqZwDBName, m_strCondition,
                                           IsDlgButtonChecked(IDC_POSTED) ? 0 : -1);
    m_pMakeCertific->CreateCertific();
    const int n = m_pMakeCertific->GetCertificSize();
    // An empty result has no first voucher to load; the count of 0 then makes PrintChosen report
    // that nothing matched.
    if (n > 0)
        m_pMakeCertific->GetFirstCertific(TRUE);
    for (CMxForm* form : {&m_formNormal, &m_formForeign}) {
        form->SetCellHide("A1B", TRUE);
        // The forms only hold the vouchers: they stay out of sight.
        form->ShowWindow(SW_HIDE);
    }
    return n;
}

BOOL CCertificPrintDlg::PrintChosen(BOOL bPreview)
{
    if (!BuildCondition())
        return FALSE;
    // The dialog stays open after the message, so the operator can change the choice and try
    // again.
    if (LoadCertific() < 1) {
        ReleaseModel();
        MessageBox("没有符合打印条件的凭证", nullptr, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    // The dialog disappears only for a real print run. It stays up behind a preview, which does
    // not end it.
    if (!bPreview)
        ShowWindow(SW_HIDE);
    m_pMakeCertific->OnPrintPreview(this, bPreview, 0, 0);
    for (CMxForm* form : {&m_formNormal, &m_formForeign})
        form->ShowWindow(SW_HIDE);
    // The model feeds the run, so it is released only after OnPrintPreview has returned.
    ReleaseModel();
    return TRUE;
}

void CCertificPrintDlg::OnPreview() { PrintChosen(TRUE); }

void CCertificPrintDlg::OnOK()
{
    // A refused number or an empty result keeps the dialog open; it has not been hidden at that
    // point.
    if (PrintChosen(FALSE))
        EndDialog(IDOK);
}

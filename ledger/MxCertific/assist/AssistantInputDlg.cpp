// The auxiliary-accounting input of a voucher line: one table row per field
// kind (its controls, byte limit and the hooks that fill, check and write
// it), the activation of the rows an account needs, their layout on the
// rounded panel, the pickers, and the painting and dragging of the panel.
#include "AssistantInputDlg.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AuxKinds.h"
#include "CodeOrName.h"
#include "Controls.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "NumberFormat.h"
#include "OleDateTime.h"
#include "ProjectTables.h"
#include "SmallPickers.h"
#include "UiResource.h"
#include "MqCwQuery.h"

// One field kind: its bit, controls and hooks. A hook that checks answers
// the refusal text, or nullptr when the text passes.
struct CAssistField
{
    UINT nBit;
    UINT nLabelId;
    const char* lpszLabel;
    UINT nEditId;
    UINT nPickerId;         // 0: none
    const CAuxKind* pKind;  // whose picker the button runs; nullptr: none, or the calendar
    int nLimit;             // bytes the edit takes, 0: no limit
    CString (*pfnFill)(CAssistantInputDlg& dlg);
    const char* (*pfnCheck)(CAssistantInputDlg& dlg, const CString& text);
    void (*pfnWrite)(CAssistantInputDlg& dlg, const CString& text);
};

namespace {

enum : UINT {
    IDC_TITLE = 8175,
    IDC_MEASURE = 1007,
    IDC_DEPT_EDIT = 8178,
    IDC_FIRST_LABEL = 8044,
    IDC_LAST_LABEL = 8054,
    IDC_FIRST_PICKER = 1021,
    IDC_LAST_PICKER = 1026,
    IDC_DATE_PICKER = 1026,
};
enum : UINT {
    kBitAmount = 1,
    kBitPrice = 2,
    kBitDept = 4,
    kBitPerson = 8,
    kBitSalesman = 16,
    kBitBusiness = 32,
    kBitItem = 64,
    kBitUnit = 128,
    kBitSettle = 256,
    kBitStlNum = 512,
    kBitDate = 1024,
};

constexpr UINT kDragCursor = 161;
constexpr COLORREF kFrameColour = 0x000080, kBackColour = 0xC0FFFF;
constexpr int kCorner = 30;

// Layout in dialog units: the title, one row per active field, the buttons.
constexpr int kRowTop = 22, kRowStep = 17, kButtonGap = 4, kBottomMargin = 8;

// ---- helpers of the hooks ----------------------------------------------------

CString Printed(const char* format, double v)
{
    CString s;
    s.Format(format, v);
    return s;
}

// Copies a text into a record column, cut at the column's width without
// splitting a character.
template <std::size_t N>
void CopyCut(char (&column)[N], const CString& text)
{
    const std::string cut = mx::CutBytes(text.GetString(), N - 1);
    std::memcpy(column, cut.c_str(), cut.size() + 1);
}

// The item table of a project class, used only when the class fits the
// class column (two bytes); "" otherwise.
CString ClassItemTable(const CString& cls)
{
    return cls.GetLength() <= 2 ? CGetData::ItemTableOf(cls) : CString();
}

// The first cell of a query on the open year database; false without a row.
bool FirstCell(const CString& sql, CString& cell)
{
    std::vector<std::string> row;
    bool found = false;
    if (!MqCwQueryRow(g_pDB, sql, row, &found) || !found || row.empty())
        return false;
    cell = row.front().c_str();
    return true;
}

// The id of the item of a class whose code (Field0) or name (Field1) is the
// text, as the project picker offers both; false when the class is unusable
// or no item has that text.
bool FindItem(const CString& cls, const CString& text, LONG& id)
{
    if (ClassItemTable(cls).IsEmpty())
        return false;
    mx::directory::CDirectoryMatch m;
    if (!mx::directory::FindItemByCodeOrName(g_pDB, cls, text, m))
        return false;
    id = m.lId;
    return true;
}

double Number(const CString& text) { return std::strtod(text.GetString(), nullptr); }

// The business date a bank line takes when it has none: the voucher's own
// date (the latest one the check lets pass, so a back-dated voucher's line
// is not refused for a date it never typed), else the logon date.
COleDateTime DefaultLineDate(const CCertificInfo* pCertific)
{
    if (pCertific && std::fabs(pCertific->m_mainInfo.dtBill) >= 1)
        return COleDateTime(std::floor(pCertific->m_mainInfo.dtBill));
    return COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
}

bool ParseDate(const CString& text, COleDateTime& date)
{
    return date.ParseDateTime(text) && date.GetStatus() == COleDateTime::valid;
}

// ---- the hooks -------------------------------------------------------------------

CString FillAmount(CAssistantInputDlg& d) { return Printed("%.5f", d.Line().dAmount); }
void WriteAmount(CAssistantInputDlg& d, const CString& t) { d.Line().dAmount = Number(t); }

CString FillPrice(CAssistantInputDlg& d)
{
    const _UnregSubInfo& l = d.Line();
    if (std::fabs(l.dAmount) <= 0.00001)
        return "";
    double money = mx::CMoney::Of(l.mMoney).ToDouble();
    money = mx::RoundCents(money);
    return Printed("%.4f", money / l.dAmount);
}
// The amount is price × quantity (the quantity is written before, its row
// comes first). An empty price leaves the amount alone, and a line that
// already carries an amount keeps its side; a new line goes to the debit.
void WritePrice(CAssistantInputDlg& d, const CString& t)
{
    if (t.IsEmpty())
        return;
    _UnregSubInfo& l = d.Line();
    double money = Number(t) * l.dAmount;
    money = mx::RoundCents(money);
    std::int64_t scaled = 0;
    if (!mx::MoneyToScaled(money, &scaled))
        return;
    if (l.mMoney.int64 == 0)
        l.bDirect = 1;
    l.mMoney.int64 = scaled;
}

CString FillDept(CAssistantInputDlg& d)
{
    const _DeptInfo* r = CGetData::GetDEPTINFOByDeptId(d.Line().lDeptId);
    return r ? CString(r->sDeptName) : CString();
}
const char* CheckDept(CAssistantInputDlg&, const CString& t)
{
    if (t.IsEmpty())
        return "部门不能为空!";
    return CGetData::GetDEPTINFOByDeptNameORId(t) ? nullptr : "非法的部门!";
}
void WriteDept(CAssistantInputDlg& d, const CString& t)
{
    if (const _DeptInfo* r = CGetData::GetDEPTINFOByDeptNameORId(t))
        d.Line().lDeptId = r->lDeptId;
}

CString FillPerson(CAssistantInputDlg& d)
{
    const _PersonInfo* r = CGetData::GetPERSONINFOByPersonId(d.Line().lPersonId);
    return r ? CString(r->sName) : CString();
}
const char* CheckPerson(CAssistantInputDlg& d, const CString& t)
{
    if (t.IsEmpty())
        return "姓名不能为空!";
    const _PersonInfo* p = CGetData::GetPERSONINFOByPersonNameORId(t);
    if (!p)
        return "非法的姓名!";
    const LONG personDept = p->lDeptId;
    const _DeptInfo* dept = CGetData::GetDEPTINFOByDeptNameORId(d.FieldText(IDC_DEPT_EDIT));
    return dept && dept->lDeptId != personDept ? "该部门没有此人!" : nullptr;
}
void WritePerson(CAssistantInputDlg& d, const CString& t)
{
    if (const _PersonInfo* r = CGetData::GetPERSONINFOByPersonNameORId(t))
        d.Line().lPersonId = r->lPersonId;
}

CString FillSalesman(CAssistantInputDlg& d) { return d.Line().sName; }
void WriteSalesman(CAssistantInputDlg& d, const CString& t) { CopyCut(d.Line().sName, t); }
CString FillBusiness(CAssistantInputDlg& d) { return d.Line().sBill; }
void WriteBusiness(CAssistantInputDlg& d, const CString& t) { CopyCut(d.Line().sBill, t); }
CString FillStlNum(CAssistantInputDlg& d) { return d.Line().sStlNum; }
void WriteStlNum(CAssistantInputDlg& d, const CString& t) { CopyCut(d.Line().sStlNum, t); }

CString FillItem(CAssistantInputDlg& d)
{
    const _UnregSubInfo& l = d.Line();
    CString cell;
    const CString table = ClassItemTable(l.sItemId);
    if (table.IsEmpty())
        return "";
    CString sql;
    sql.Format("SELECT Field1 FROM %s WHERE lId = %d", table.GetString(), static_cast<int>(l.lItemId));
    return FirstCell(sql, cell) ? cell : CString();
}
const char* CheckItem(CAssistantInputDlg& d, const CString& t)
{
    if (t.IsEmpty())
        return "产品名称不能为空!";
    LONG id = 0;
    return FindItem(d.ProjectClass(), t, id) ? nullptr : "非法的产品名称!";
}
void WriteItem(CAssistantInputDlg& d, const CString& t)
{
    LONG id = 0;
    if (!FindItem(d.ProjectClass(), t, id))
        return;
    CopyCut(d.Line().sItemId, d.ProjectClass());
    d.Line().lItemId = id;
}

CString FillUnit(CAssistantInputDlg& d)
{
    const _EnterInfo* r = CGetData::GetENTERINFOByEntrtId(d.Line().lEnterId);
    return r ? CString(r->sEnterName) : CString();
}
const char* CheckUnit(CAssistantInputDlg&, const CString& t)
{
    if (t.IsEmpty())
        return "往来单位不能为空!";
    return CGetData::GetENTERINFOByEntrtIdORName(t) ? nullptr : "非法的往来单位!";
}
void WriteUnit(CAssistantInputDlg& d, const CString& t)
{
    if (const _EnterInfo* r = CGetData::GetENTERINFOByEntrtIdORName(t))
        d.Line().lEnterId = r->lEnterId;
}

CString FillSettle(CAssistantInputDlg& d)
{
    if (!d.Line().sStlId[0])
        return "";
    const _SettleInfo* r = CGetData::GetSETTLEINFOBySettleId(d.Line().sStlId);
    return r ? CString(r->sStlId) : CString();
}
const char* CheckSettle(CAssistantInputDlg&, const CString& t)
{
    if (t.IsEmpty())
        return nullptr;
    return CGetData::GetSETTLEINFOBySettleId(t) ? nullptr : "非法的结算方式!";
}
void WriteSettle(CAssistantInputDlg& d, const CString& t)
{
    if (t.IsEmpty())
        return;
    if (const _SettleInfo* r = CGetData::GetSETTLEINFOBySettleIdORName(t))
        CopyCut(d.Line().sStlId, r->sStlId);
}

CString FillDate(CAssistantInputDlg& d)
{
    const DATE when = d.Line().dtDate;
    return (std::fabs(when) >= 1 ? COleDateTime(when) : DefaultLineDate(d.m_pCertific)).Format("%Y-%m-%d");
}
const char* CheckDate(CAssistantInputDlg& d, const CString& t)
{
    COleDateTime date;
    if (!ParseDate(t, date))
        return "日期不合法!";
    const double bill = d.m_pCertific ? std::floor(d.m_pCertific->m_mainInfo.dtBill) : 0;
    return std::floor(date.m_dt) > bill ? "发生日期不能超过制单日期!" : nullptr;
}
void WriteDate(CAssistantInputDlg& d, const CString& t)
{
    COleDateTime date;
    if (ParseDate(t, date))
        d.Line().dtDate = std::floor(date.m_dt);
}

// The eleven field kinds, in bit order.
const CAssistField kFields[] = {
    {kBitAmount, 8044, "数量", 8176, 0, nullptr, 0, FillAmount, nullptr, WriteAmount},
    {kBitPrice, 8045, "单价", 8177, 0, nullptr, 0, FillPrice, nullptr, WritePrice},
    {kBitDept, 8046, "部门", 8178, 1021, &AuxKind(EAuxKind::Dept), 0, FillDept, CheckDept, WriteDept},
    {kBitPerson, 8047, "姓名", 8179, 1022, &AuxKind(EAuxKind::Person), 0, FillPerson, CheckPerson, WritePerson},
    {kBitSalesman, 8048, "业务员", 8180, 0, nullptr, 0, FillSalesman, nullptr, WriteSalesman},
    {kBitBusiness, 8049, "业务号", 8181, 0, nullptr, 0, FillBusiness, nullptr, WriteBusiness},
    {kBitItem, 8050, "产品名称", 8182, 1024, &AuxKind(EAuxKind::Project), 0, FillItem, CheckItem, WriteItem},
    {kBitUnit, 8051, "往来单位", 8183, 1023, &AuxKind(EAuxKind::Unit), 0, FillUnit, CheckUnit, WriteUnit},
    {kBitSettle, 8052, "结算方式", 8184, 1025, &AuxKind(EAuxKind::Bank), 2, FillSettle, CheckSettle, WriteSettle},
    {kBitStlNum, 8053, "票号", 8185, 0, nullptr, 5, FillStlNum, nullptr, WriteStlNum},
    {kBitDate, 8054, "发生日期", 8186, 1026, nullptr, 0, FillDate, CheckDate, WriteDate},
};

const CAssistField* FieldOfBit(UINT bit)
{
    for (const CAssistField& f : kFields)
        if (f.nBit == bit)
            return &f;
    return nullptr;
}

// What the account's marks activate, in the order of activation: the book
// format first, then the auxiliary kinds (the letters of all of them must
// be present).
struct CActivation
{
    bool bQuantity;  // the quantity book format, not kinds
    CAuxKindSet kinds;
    UINT bits[3];
};
const CActivation kActivations[] = {
    {true, {}, {kBitAmount, kBitPrice, 0}},
    {false, {EAuxKind::Person}, {kBitDept, kBitPerson, kBitBusiness}},
    {false, {EAuxKind::Unit}, {kBitUnit, kBitSalesman, kBitBusiness}},
    {false, {EAuxKind::Dept}, {kBitDept, 0, 0}},
    {false, {EAuxKind::Project}, {kBitItem, 0, 0}},
    {false, {EAuxKind::Journal, EAuxKind::Bank}, {kBitSettle, kBitStlNum, kBitDate}},
};

// ---- resources -------------------------------------------------------------------

// A small magnifier (view) or calendar sheet in the state's colours.
void RegisterResources()
{
    if (!mx::FirstCall([] {}))
        return;
    HINSTANCE module = MX_THIS_MODULE();
    DLGTEMPLATEDATA d;
    d.nID = CAssistantInputDlg::IDD;
    d.dwStyle = WS_POPUP | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    d.cx = 156;
    d.cy = 222;
    d.items.push_back(DlgPushButton("标题", IDC_TITLE, 4, 4, 148, 14, BS_OWNERDRAW));
    int row = 0;
    for (const CAssistField& f : kFields) {
        const short y = static_cast<short>(kRowTop + row++ * kRowStep);
        d.items.push_back(DlgPushButton(f.lpszLabel, static_cast<int>(f.nLabelId), 6, y, 44, 13, BS_OWNERDRAW));
        d.items.push_back(DlgControl("", static_cast<int>(f.nEditId), "EDIT", ES_AUTOHSCROLL | WS_TABSTOP, 52, y,
                                     80, 12));
        if (f.nPickerId)
            d.items.push_back(DlgPushButton("", static_cast<int>(f.nPickerId), 134, y, 16, 13, BS_OWNERDRAW));
        if (f.nBit == kBitAmount)
            d.items.push_back(DlgLText("量纲", IDC_MEASURE, 134, y + 2, 20, 10));
    }
    const short by = static_cast<short>(kRowTop + row * kRowStep + kButtonGap);
    d.items.push_back(DlgDefPushButton("确定", IDOK, 30, by, 40, 14, BS_OWNERDRAW | WS_TABSTOP));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, 86, by, 40, 14, BS_OWNERDRAW | WS_TABSTOP));
    mx::ui::AddDialogTemplate(module, d);

    // The drag cursor: four arrows around a cross.
    static const char* const kCursor[] = {
        "........X........",
        ".......XXX.......",
        "......XXXXX......",
        "........X........",
        "........X........",
        "..X.....X.....X..",
        ".XX.....X.....XX.",
        "XXXXXXXXXXXXXXXXX",
        ".XX.....X.....XX.",
        "..X.....X.....X..",
        "........X........",
        "........X........",
        "......XXXXX......",
        ".......XXX.......",
        "........X........",
    };
    mx::ui::AddCursorPicture(module, kDragCursor, kCursor, static_cast<int>(std::size(kCursor)), POINT{8, 7});
}

}  // namespace

// ---- the dialog --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAssistantInputDlg, CMxQueryDialog)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_CONTROL_RANGE(BN_CLICKED, IDC_FIRST_LABEL, IDC_LAST_LABEL, OnLabel)
ON_CONTROL_RANGE(BN_CLICKED, IDC_FIRST_PICKER, IDC_LAST_PICKER, OnPicker)
END_MESSAGE_MAP()

CAssistantInputDlg::CAssistantInputDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterResources(); }

CAssistantInputDlg::~CAssistantInputDlg() { delete m_pCode; }

_UnregSubInfo& CAssistantInputDlg::Line()
{
    return static_cast<CCertificSubItemInfo*>(m_pSubPage->GetAt(m_nLineIndex))->m_subInfo;
}

CString CAssistantInputDlg::FieldText(UINT nEditId) const
{
    CString s;
    GetDlgItemText(static_cast<int>(nEditId), s);
    return s;
}

// The panel has no caption: the caption strip of the dialog base is left out.
int CAssistantInputDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CDialog::OnCreate(lpCreateStruct); }

void CAssistantInputDlg::EndStart()
{
    m_bStarted = FALSE;
    EndDialog(IDCANCEL);
}

BOOL CAssistantInputDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    if (!m_pCertific || !m_pSubPage || m_nLineIndex < 0 || m_nLineIndex >= kCertificPageLines ||
        m_nLineIndex >= m_pSubPage->GetSize() || !m_pSubPage->GetAt(m_nLineIndex)) {
        EndStart();
        return TRUE;
    }
    HINSTANCE module = MX_THIS_MODULE();
    m_hDragCursor = ::LoadCursor(module, MAKEINTRESOURCE(kDragCursor));
    m_penFrame.CreatePen(PS_SOLID, 2, kFrameColour);
    m_brBack.CreateSolidBrush(kBackColour);
    // The base module's view faces and the login library's date faces.
    static const char kStates[] = {'U', 'D', 'F', 'X'};
    for (int s = 0; s < 4; ++s) {
        m_bmView[s].LoadBitmap((std::string("VIEW") + kStates[s]).c_str());
        m_bmDate[s].LoadBitmap((std::string("DATE") + kStates[s]).c_str());
    }

    const _CodeInfo* rec = CGetData::GetCODEINFOByCode(m_strCode);
    if (!rec) {
        EndStart();
        return TRUE;
    }
    m_pCode = new _CodeInfo(*rec);
    if (!CGetData::GetItemIdByCode(g_lpszMqZwDBName, m_strCode, m_strClass))
        m_strClass.Empty();

    for (const CActivation& a : kActivations) {
        const bool on = a.bQuantity ? mx::FindText(m_pCode->sBookType, "数量") != std::string_view::npos
                                    : AuxHasKinds(m_pCode->sAssBook, a.kinds);
        if (!on)
            continue;
        for (UINT bit : a.bits)
            if (bit)
                Activate(bit);
        if (a.bQuantity)
            SetDlgItemText(IDC_MEASURE, m_pCode->sMeasure);
    }
    CString title;
    title.Format("请您为科目: %s 填写辅助项", m_strCode.GetString());
    SetDlgItemText(IDC_TITLE, title);
    if (m_arrActive.empty()) {
        EndStart();
        return TRUE;
    }
    LayOut();
    GotoDlgCtrl(GetDlgItem(static_cast<int>(m_arrActive.front()->nEditId)));
    FillFields();

    CRect rc;
    GetWindowRect(&rc);
    CRgn rgn;
    rgn.CreateRoundRectRgn(0, 0, rc.Width() + 1, rc.Height() + 1, kCorner, kCorner);
    SetWindowRgn(rgn, TRUE);
    m_bStarted = TRUE;
    return FALSE;  // the focus is in the first field
}

void CAssistantInputDlg::Activate(UINT nBit)
{
    if (m_nActiveBits & nBit)
        return;
    if (const CAssistField* f = FieldOfBit(nBit)) {
        m_nActiveBits |= nBit;
        m_arrActive.push_back(f);
    }
}

// Active rows one below the other in activation order, the others hidden,
// the buttons under the last row and the panel sized to them.
void CAssistantInputDlg::LayOut()
{
    auto place = [this](UINT id, int x, int y, int cx, int cy) {
        CRect r(x, y, x + cx, y + cy);
        MapDialogRect(&r);
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->MoveWindow(&r);
    };
    auto show = [this](UINT id, bool on) {
        if (CWnd* w = id ? GetDlgItem(static_cast<int>(id)) : nullptr)
            w->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    for (const CAssistField& f : kFields) {
        const bool on = (m_nActiveBits & f.nBit) != 0;
        show(f.nLabelId, on);
        show(f.nEditId, on);
        show(f.nPickerId, on);
        if (f.nBit == kBitAmount)
            show(IDC_MEASURE, on);
    }
    // The item's label is its class's title of the name column (核算名称
    // unless the class names it otherwise).
    if (m_nActiveBits & kBitItem) {
        const std::vector<project::CColumnDef> columns =
            ClassItemTable(m_strClass).IsEmpty() ? std::vector<project::CColumnDef>{} : project::ClassColumns(m_strClass);
        const CString title = columns.size() > 1 && !columns[1].sTitle.IsEmpty() ? columns[1].sTitle : CString("产品名称");
        if (const CAssistField* f = FieldOfBit(kBitItem))
            SetDlgItemText(static_cast<int>(f->nLabelId), title);
    }
    int row = 0;
    for (const CAssistField* f : m_arrActive) {
        const int y = kRowTop + row++ * kRowStep;
        place(f->nLabelId, 6, y, 44, 13);
        place(f->nEditId, 52, y, 80, 12);
        if (f->nPickerId)
            place(f->nPickerId, 134, y, 16, 13);
        if (f->nBit == kBitAmount)
            place(IDC_MEASURE, 134, y + 2, 20, 10);
        if (f->nLimit)
            static_cast<CEdit*>(GetDlgItem(static_cast<int>(f->nEditId)))->LimitText(f->nLimit);
    }
    const int by = kRowTop + row * kRowStep + kButtonGap;
    place(IDOK, 30, by, 40, 14);
    place(IDCANCEL, 86, by, 40, 14);
    CRect size(0, 0, 156, by + 14 + kBottomMargin);
    MapDialogRect(&size);
    CRect rc;
    GetWindowRect(&rc);
    SetWindowPos(nullptr, rc.left, rc.top, size.Width(), size.Height(), SWP_NOZORDER | SWP_NOMOVE);
    CenterWindow();
}

void CAssistantInputDlg::FillFields()
{
    for (const CAssistField* f : m_arrActive)
        SetDlgItemText(static_cast<int>(f->nEditId), f->pfnFill(*this));
}

// Every active field is checked in activation order; the first refusal keeps
// the dialog open with the focus on its field. Then all are written.
void CAssistantInputDlg::OnOK()
{
    // A person belongs to a department: left empty, the department is his.
    const CAssistField* dept = FieldOfBit(kBitDept);
    const CAssistField* person = FieldOfBit(kBitPerson);
    if (dept && person && (m_nActiveBits & kBitDept) && (m_nActiveBits & kBitPerson) &&
        FieldText(dept->nEditId).IsEmpty())
        if (const _PersonInfo* p = CGetData::GetPERSONINFOByPersonNameORId(FieldText(person->nEditId)))
            if (const _DeptInfo* r = CGetData::GetDEPTINFOByDeptId(p->lDeptId))
                SetDlgItemText(static_cast<int>(dept->nEditId), r->sDeptName);
    for (const CAssistField* f : m_arrActive) {
        if (!f->pfnCheck)
            continue;
        if (const char* refusal = f->pfnCheck(*this, FieldText(f->nEditId))) {
            CWnd* edit = GetDlgItem(static_cast<int>(f->nEditId));
            GotoDlgCtrl(edit);
            AfxMessageBox(refusal, MB_ICONINFORMATION);
            GotoDlgCtrl(edit);
            return;
        }
    }
    for (const CAssistField* f : m_arrActive)
        f->pfnWrite(*this, FieldText(f->nEditId));
    EndDialog(IDOK);
}

// A bank line left without a business date gets the date it was offered.
void CAssistantInputDlg::OnCancel()
{
    if (m_bStarted && (m_nActiveBits & kBitDate) && std::fabs(Line().dtDate) < 0.00001)
        Line().dtDate = DefaultLineDate(m_pCertific).m_dt;
    EndDialog(IDCANCEL);
}

void CAssistantInputDlg::OnDestroy()
{
    if (m_bDragging)
        ReleaseCapture();
    m_bDragging = FALSE;
    CMxQueryDialog::OnDestroy();
}

void CAssistantInputDlg::OnLabel(UINT nID)
{
    for (const CAssistField& f : kFields)
        if (f.nLabelId == nID) {
            auto* edit = static_cast<CEdit*>(GetDlgItem(static_cast<int>(f.nEditId)));
            edit->SetSel(0, -1);
            edit->SetFocus();
        }
}

CRect CAssistantInputDlg::PickerScreenRect(UINT nID) const
{
    CRect r;
    GetDlgItem(static_cast<int>(nID))->GetWindowRect(&r);
    return r;
}

// A kind's picker button runs the kind's pick dialog of the base module and
// writes the choice into its edit (a person's also the person's department
// into the department's); the business date's button opens the calendar.
void CAssistantInputDlg::OnPicker(UINT nID)
{
    const CAssistField* field = nullptr;
    for (const CAssistField& f : kFields)
        if (f.nPickerId == nID)
            field = &f;
    if (!field)
        return;
    if (!field->pKind) {
        CDlgMscal dlg(PickerScreenRect(nID), this);
        if (dlg.DoModal() == IDOK) {
            SetDlgItemText(static_cast<int>(field->nEditId), dlg.m_dtDate.Format("%Y-%m-%d"));
            Invalidate();
        }
        return;
    }
    CAuxPickRequest request;
    request.pParent = this;
    request.strClass = m_strClass;
    request.rcAnchor = PickerScreenRect(nID);
    CAuxPicked picked;
    if (!field->pKind->pfnPick || !field->pKind->pfnPick(request, picked))
        return;
    if (field->pKind->bWithDept)
        SetDlgItemText(IDC_DEPT_EDIT, picked.strDeptName);
    SetDlgItemText(static_cast<int>(field->nEditId), picked.strText);
}

// ---- painting -------------------------------------------------------------------------

BOOL CAssistantInputDlg::OnEraseBkgnd(CDC*) { return TRUE; }

// The rounded light-yellow panel and a black line under each active edit.
void CAssistantInputDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, kBackColour);
    CPen* oldPen = dc.SelectObject(&m_penFrame);
    CBrush* oldBrush = dc.SelectObject(&m_brBack);
    dc.RoundRect(1, 1, rc.right - 1, rc.bottom - 1, kCorner, kCorner);
    CPen line(PS_SOLID, 1, RGB(0, 0, 0));
    dc.SelectObject(&line);
    for (const CAssistField* f : m_arrActive) {
        CRect e;
        GetDlgItem(static_cast<int>(f->nEditId))->GetWindowRect(&e);
        ScreenToClient(&e);
        dc.MoveTo(e.left, e.bottom);
        dc.LineTo(e.right, e.bottom);
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

HBRUSH CAssistantInputDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (!m_brBack.GetSafeHandle())
        return CMxQueryDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetBkColor(kBackColour);
    pDC->SetTextColor(pWnd && pWnd->GetDlgCtrlID() == static_cast<int>(IDC_MEASURE) ? RGB(128, 128, 128)
                                                                                    : RGB(0, 0, 0));
    return m_brBack;
}

void CAssistantInputDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct)
        return;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const UINT id = static_cast<UINT>(nIDCtl);
    if (id == IDC_TITLE)
        DrawTitle(*pDC, *lpDrawItemStruct);
    else if (id >= IDC_FIRST_LABEL && id <= IDC_LAST_LABEL)
        DrawLabel(*pDC, *lpDrawItemStruct);
    else if (id >= IDC_FIRST_PICKER && id <= IDC_LAST_PICKER)
        DrawPicker(*pDC, *lpDrawItemStruct);
    else if (id == IDOK || id == IDCANCEL)
        DrawPanelButton(*pDC, *lpDrawItemStruct);
}

namespace {
CString ButtonText(const DRAWITEMSTRUCT& dis)
{
    char text[128] = "";
    ::GetWindowText(dis.hwndItem, text, sizeof text);
    return text;
}
}  // namespace

// White title with a red copy one pixel off.
void CAssistantInputDlg::DrawTitle(CDC& dc, const DRAWITEMSTRUCT& dis)
{
    CRect r(dis.rcItem);
    dc.FillSolidRect(&r, kBackColour);
    dc.SetBkMode(TRANSPARENT);
    const CString text = ButtonText(dis);
    CRect shadow = r;
    shadow.OffsetRect(1, 1);
    dc.SetTextColor(RGB(255, 0, 0));
    dc.DrawText(text, -1, &shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.DrawText(text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CAssistantInputDlg::DrawLabel(CDC& dc, const DRAWITEMSTRUCT& dis)
{
    CRect r(dis.rcItem);
    dc.FillSolidRect(&r, kBackColour);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 255));
    dc.DrawText(ButtonText(dis), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CAssistantInputDlg::DrawPicker(CDC& dc, const DRAWITEMSTRUCT& dis)
{
    CBitmap* set = dis.CtlID == IDC_DATE_PICKER ? m_bmDate : m_bmView;
    const int state = (dis.itemState & ODS_DISABLED) ? 3 : (dis.itemState & ODS_SELECTED) ? 1
                                                       : (dis.itemState & ODS_FOCUS)      ? 2
                                                                                          : 0;
    CRect r(dis.rcItem);
    dc.FillSolidRect(&r, kBackColour);
    if (!set[state].GetSafeHandle())
        return;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* old = mem.SelectObject(&set[state]);
    const CSize size = set[state].GetBitmapDimension();
    dc.StretchBlt(r.left, r.top, r.Width(), r.Height(), &mem, 0, 0, size.cx, size.cy, SRCCOPY);
    mem.SelectObject(old);
}

// Raised light-red buttons, sunken when pressed; the text dark blue, blue
// with a focus rectangle when pressed or focused.
void CAssistantInputDlg::DrawPanelButton(CDC& dc, const DRAWITEMSTRUCT& dis)
{
    CRect r(dis.rcItem);
    const bool pressed = (dis.itemState & ODS_SELECTED) != 0;
    const bool focused = (dis.itemState & ODS_FOCUS) != 0;
    dc.FillSolidRect(&r, RGB(255, 200, 200));
    dc.DrawEdge(&r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(pressed || focused ? RGB(0, 0, 255) : RGB(0, 0, 128));
    CRect t = r;
    if (pressed)
        t.OffsetRect(1, 1);
    dc.DrawText(ButtonText(dis), -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (pressed || focused) {
        CRect f = r;
        f.DeflateRect(4, 4);
        dc.DrawFocusRect(&f);
    }
}

// ---- dragging --------------------------------------------------------------------------

void CAssistantInputDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_bDragging = TRUE;
    m_ptDown = point;
    SetCapture();
    if (m_hDragCursor)
        ::SetCursor(m_hDragCursor);
    CMxQueryDialog::OnLButtonDown(nFlags, point);
}

void CAssistantInputDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CRect rc;
        GetWindowRect(&rc);
        rc.OffsetRect(point.x - m_ptDown.x, point.y - m_ptDown.y);
        MoveWindow(&rc);
        if (m_hDragCursor)
            ::SetCursor(m_hDragCursor);
    }
    CMxQueryDialog::OnMouseMove(nFlags, point);
}

void CAssistantInputDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        m_bDragging = FALSE;
        ReleaseCapture();
    }
    CMxQueryDialog::OnLButtonUp(nFlags, point);
}

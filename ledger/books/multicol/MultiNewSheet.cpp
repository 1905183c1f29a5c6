// The new multi-column ledger wizard: templates, the four pages and the
// list source of the column grid's drop-down cells.
#include "MultiNewSheet.h"

#include <map>
#include <string>

#include "BooksShared.h"
#include "DC.h"
#include "MqCwDB.h"
#include "MultiColHead.h"
#include "MultiColStore.h"
#include "MultiColTexts.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "MqCwQuery.h"

// Builds the four wizard pages in code and carries one new ledger through them. Each page's Next
// handler writes its answers into the sheet's m_main, which page 4 reads to propose its column
// rows and hands to CMultiColStore when the wizard finishes. Page 2 decides whether page 3 takes
// part by removing and adding pages, so page 4 has to follow it. The array below is shared state:
// page 4 refills it from its grid, and MultiColumnListProc, a plain function without a page
// pointer, reads it to leave out codes already in the list.
CStringArray g_arrListedCodes;

namespace {

// The step pictures: a step to do (212, 213), the current one (201, 202,
// 203) and one done (206, 207), 32 by 32, drawn by this module.
enum class StepState { Done,
                       Current,
                       ToCome };
constexpr UINT kStepPicture = 8091;  // first of the three picture controls

// Draws a filled disc with the step number, or a tick for a done step. The two active states use
// their fill colour for the outline too, with white text; a step to come is a white disc with grey
// outline and grey digit.
void PaintStep(CDC& dc, int cx, int cy, StepState state, int nStep)
{
    const COLORREF fill = state == StepState::Current ? RGB(0, 102, 204)
                          : state == StepState::Done  ? RGB(0, 153, 76)
                                                      : RGB(255, 255, 255);
    const COLORREF line = state == StepState::ToCome ? RGB(160, 160, 160) : fill;
    CPen pen(PS_SOLID, 2, line);
    CBrush brush(fill);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    // The inset of 2 leaves room for the 2-pixel pen: in a 32 by 32 picture the disc runs from 2
    // to 30 and its outline is not clipped.
    dc.Ellipse(2, 2, cx - 2, cy - 2);
    // The old objects go back before pen and brush are destroyed at the end of the function, since
    // a GDI object must not be deleted while selected in a DC.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    CString text;
    if (state == StepState::Done)
        text = "√";
    else
        text.Format("%d", nStep);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(state == StepState::ToCome ? RGB(128, 128, 128) : RGB(255, 255, 255));
    RECT rc{0, 0, cx, cy};
    dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Registers a painter for each state and number that the ShowSteps calls ask for. Step 1 is never
// still to come and step 3 is never done, so those two pairs have no entry.
void RegisterStepPictures(HINSTANCE module)
{
    struct Picture
    {
        UINT id;
        StepState state;
        int step;
    };
    static const Picture kPictures[] = {
        {201, StepState::Current, 1},
        {202, StepState::Current, 2},
        {203, StepState::Current, 3},
        {206, StepState::Done, 1},
        {207, StepState::Done, 2},
        {212, StepState::ToCome, 2},
        {213, StepState::ToCome, 3},
    };
    // The painter captures its table entry by value, so each one keeps its own state and step
    // however late it is called.
    for (const Picture& p : kPictures)
        mx::ui::AddBitmapPainter(module, p.id, 32, 32,
                                 [p](CDC& dc, int cx, int cy) { PaintStep(dc, cx, cy, p.state, p.step); });
}

// The step group on the left of every page: a picture control beside each
// of the three steps.
void AddSteps(std::vector<DLGITEMDATA>& items)
{
    static const char* const kSteps[] = {"多栏帐名称、科目及类型", "定义方式", "栏目内容"};
    items.push_back(DlgGroupBox("步骤", IDC_STATIC, 4, 4, 84, 139));
    for (int i = 0; i < 3; ++i) {
        // The rows are 40 units apart: y is 18, 58 and 98 for the three steps, and the picture
        // controls get the ids 8091, 8092 and 8093, which ShowSteps counts through in the same
        // way.
        const short y = static_cast<short>(18 + 40 * i);
        DLGITEMDATA picture = DlgLText("", static_cast<int>(kStepPicture) + i, 8, y, 21, 20);
        // The text type in the low style bits gives way to SS_BITMAP; without it the static
        // control would not show the image that ShowSteps sends.
        picture.dwStyle = (picture.dwStyle & ~0xFu) | SS_BITMAP;
        items.push_back(picture);
        items.push_back(DlgLText(kSteps[i], IDC_STATIC, 32, y + 2, 52, 24));
    }
}

// Puts the page's three step pictures into their controls; the bitmaps live
// as long as the module.
void ShowSteps(CWnd* page, UINT p1, UINT p2, UINT p3)
{
    static std::map<UINT, HBITMAP> loaded;
    const UINT ids[] = {p1, p2, p3};
    for (int i = 0; i < 3; ++i) {
        // A reference into the map, so a loaded handle is stored for the other pages as well. A
        // load that gave null is tried again the next time the picture is wanted.
        HBITMAP& h = loaded[ids[i]];
        if (!h)
            h = mx::ui::LoadBitmapResource(MX_THIS_MODULE(), ids[i]);
        if (HWND w = ::GetDlgItem(page->m_hWnd, static_cast<int>(kStepPicture) + i))
            ::SendMessage(w, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(h));
    }
}

// The frame common to the four pages. The step group takes x from 4 to 88 and a page's own
// controls start at 94, so a change of the width here or in AddSteps touches every page.
DLGTEMPLATEDATA PageTemplate(UINT id)
{
    DLGTEMPLATEDATA d;
    d.nID = id;
    d.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    d.cx = 323;
    d.cy = 147;
    d.lpszCaption = "新建多栏帐";
    return d;
}

void RegisterTemplates()
{
    // Lets the templates be added once, however many sheets are constructed.
    if (!mx::FirstCall([] {}))
        return;
    HINSTANCE module = MX_THIS_MODULE();
    RegisterStepPictures(module);
    {
        using P = CMultiNewPage1;
        DLGTEMPLATEDATA d = PageTemplate(P::IDD);
        AddSteps(d.items);
        d.items.push_back(DlgGroupBox("多栏核算科目定义", IDC_STATIC, 94, 4, 224, 139));
        d.items.push_back(DlgLText("核算科目:", IDC_STATIC, 102, 24, 50, 10));
        // The height of 120 includes the dropped-down list, not just the closed box.
        d.items.push_back(DlgComboBox(P::IDC_ACCOUNT, 154, 22, 156, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
        d.items.push_back(DlgLText("多栏帐名称:", IDC_STATIC, 102, 48, 50, 10));
        d.items.push_back(DlgEditText(P::IDC_NAME, 154, 46, 156, 14, ES_AUTOHSCROLL | WS_TABSTOP));
        d.items.push_back(DlgLText("备  注:", IDC_STATIC, 102, 72, 50, 10));
        d.items.push_back(DlgEditText(P::IDC_MEMO, 154, 70, 156, 60, ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP));
        mx::ui::AddDialogTemplate(module, d);
    }
    {
        using P = CMultiNewPage2;
        DLGTEMPLATEDATA d = PageTemplate(P::IDD);
        AddSteps(d.items);
        d.items.push_back(DlgGroupBox("多栏帐类型", IDC_STATIC, 94, 4, 90, 139));
        // WS_GROUP on the first button starts the radio group that DDX_Radio walks on page 2: this
        // button gives m_nKind 0, the next one 1. Keep the two in this order and next to each
        // other.
        d.items.push_back(DlgAutoRadio("普通多栏帐", P::IDC_ORDINARY, 104, 36, 74, 12, WS_GROUP | WS_TABSTOP));
        d.items.push_back(DlgAutoRadio("自定义多栏帐", P::IDC_CUSTOM, 104, 70, 74, 12));
        d.items.push_back(DlgGroupBox("说明", IDC_STATIC, 190, 4, 128, 139));
        d.items.push_back(DlgLText("   普通多栏帐的栏目内容由系统根据其下级科目的性质自动定义；自定义多栏帐的栏目由用户定义，"
                                   "可以对科目的分析方向、分析内容、输出内容进行定义，同时可定义多栏帐格式。",
                                   IDC_STATIC, 198, 20, 112, 116));
        mx::ui::AddDialogTemplate(module, d);
    }
    {
        using P = CMultiNewPage3;
        DLGTEMPLATEDATA d = PageTemplate(P::IDD);
        AddSteps(d.items);
        d.items.push_back(DlgGroupBox("多栏帐内容", IDC_STATIC, 94, 4, 224, 30));
        d.items.push_back(DlgCheckBox("借方", P::IDC_DEBIT, 104, 16, 50, 12, WS_TABSTOP));
        d.items.push_back(DlgCheckBox("贷方", P::IDC_CREDIT, 170, 16, 50, 12, WS_TABSTOP));
        d.items.push_back(DlgCheckBox("余额", P::IDC_BALANCE, 236, 16, 50, 12, WS_TABSTOP));
        d.items.push_back(DlgControl("", P::IDC_SAMPLE, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 94, 40, 224, 103));
        mx::ui::AddDialogTemplate(module, d);
    }
    {
        using P = CMultiNewPage4;
        DLGTEMPLATEDATA d = PageTemplate(P::IDD);
        AddSteps(d.items);
        d.items.push_back(
            DlgControl("", P::IDC_COLUMNS, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 94, 4, 224, 116));
        d.items.push_back(DlgPushButton("增加", P::IDC_ADD, 94, 127, 44, 14, WS_TABSTOP));
        d.items.push_back(DlgPushButton("删除", P::IDC_DELETE, 142, 127, 44, 14, WS_TABSTOP));
        d.items.push_back(DlgPushButton("∨", P::IDC_DOWN, 190, 127, 24, 14, WS_TABSTOP));
        d.items.push_back(DlgPushButton("∧", P::IDC_UP, 218, 127, 24, 14, WS_TABSTOP));
        DLGITEMDATA modify = DlgPushButton("修改", P::IDC_MODIFY, 246, 127, 44, 14);
        modify.dwStyle &= ~WS_VISIBLE;
        d.items.push_back(modify);
        mx::ui::AddDialogTemplate(module, d);
    }
}

void Info(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// Rows of a query on the account-set database (empty when it fails).
std::vector<std::vector<CString>> Query(const CString& sql)
{
    std::vector<std::vector<CString>> out;
    // The account set is selected before every query, and not at all without a database. Callers
    // cannot tell a failed query from one without rows; both come back empty.
    if (g_pDB && mx::books::SelectAccountSet())
        MqCwQueryRows(g_pDB, sql, out);
    return out;
}

// Adds the texts in table order, so the position in the list equals the index in the table.
void AddStrings(HWND h, const CMultiColTextTable& table)
{
    for (int i = 0; i < table.nCount; ++i)
        ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(table.TextOf(i)));
}

}  // namespace

// Refills the list box for the column whose cell is being opened. The old entries are cleared
// first, so a column without a list, such as the title, gets an empty one.
void MultiColumnListProc(LONG hWndList, LONG, LONG lCol)
{
    // The grid passes the window handle as a LONG. Widening it with its sign through INT_PTR
    // restores the handle on 64-bit Windows, where handles carry 32 significant bits.
    HWND h = reinterpret_cast<HWND>(static_cast<INT_PTR>(hWndList));
    ::SendMessage(h, LB_RESETCONTENT, 0, 0);
    switch (lCol) {
    // Index 1 of the table is debit and index 0 credit, as FillDefaultColumns uses them, so debit
    // is offered first.
    case CMultiNewPage4::kColDirect:
        ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_tblMultiDirect.TextOf(1)));
        ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_tblMultiDirect.TextOf(0)));
        break;
    case CMultiNewPage4::kColCode: {
        CString sql = "SELECT sCode FROM Code";
        // The condition is added only when there are codes to leave out, because an empty NOT IN
        // () is not valid SQL. With two listed codes the loop puts a comma before the second one
        // only.
        if (g_arrListedCodes.GetSize() > 0) {
            CString list;
            for (INT_PTR i = 0; i < g_arrListedCodes.GetSize(); ++i)
                list += (i ? ", " : "") + CMqCwDB::SQLQuote(g_arrListedCodes[i]);
            sql += " WHERE sCode NOT IN (" + list + ")";
        }
        for (const auto& row : Query(sql + " ORDER BY sCode"))
            ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row[0].GetString()));
        break;
    }
    case CMultiNewPage4::kColMethod:
        AddStrings(h, g_tblMultiMethod);
        break;
    case CMultiNewPage4::kColOut:
        AddStrings(h, g_tblMultiOutWizard);
        break;
    default:
        break;
    }
}

// ---- the sheet -----------------------------------------------------------------

CMultiNewSheet::CMultiNewSheet(const char* lpszCaption, CWnd* pParent, UINT iSelectPage)
    : CMxPropertySheet(lpszCaption, pParent, iSelectPage), m_page1(this), m_page2(this), m_page3(this), m_page4(this)
{
    // The member pages are already constructed with their template ids at this point; the
    // templates themselves are registered before the pages are added.
    RegisterTemplates();
    AddPage(&m_page1);
    AddPage(&m_page2);
    // Page 3 is added here regardless of the ledger kind; page 2 takes it out again on Next when
    // an ordinary ledger is chosen.
    AddPage(&m_page3);
    AddPage(&m_page4);
    SetWizardMode();
}

// ---- page 1: name, account and remark ---------------------------------------

BEGIN_MESSAGE_MAP(CMultiNewPage1, CMxPropertyPage)
ON_CBN_SELCHANGE(CMultiNewPage1::IDC_ACCOUNT, OnSelChangeAccount)
END_MESSAGE_MAP()

CMultiNewPage1::CMultiNewPage1(CMultiNewSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet) {}

void CMultiNewPage1::DoDataExchange(CDataExchange* pDX)
{
    // Each DDV_MaxChars has to follow the DDX call of its own control, since the check refers to
    // the control exchanged last.
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACCOUNT, m_comboAccount);
    DDX_Text(pDX, IDC_NAME, m_strName);
    DDV_MaxChars(pDX, m_strName, kMultiNameBytes);
    DDX_Text(pDX, IDC_MEMO, m_strMemo);
    DDV_MaxChars(pDX, m_strMemo, kMultiMemoBytes);
}

BOOL CMultiNewPage1::OnInitDialog()
{
    // The base call comes first because its data exchange attaches m_comboAccount to the control;
    // the combo calls below need that.
    CMxPropertyPage::OnInitDialog();
    ShowSteps(this, 201, 212, 213);
    static_cast<CEdit*>(GetDlgItem(IDC_NAME))->SetLimitText(kMultiNameBytes);
    static_cast<CEdit*>(GetDlgItem(IDC_MEMO))->SetLimitText(kMultiMemoBytes);
    m_accountNames.clear();
    // Offers only accounts with bEnd = 0, sorted by code. Each item carries the account's lId as
    // item data, which OnWizardNext reads back.
    for (const auto& row : Query("SELECT lId, sCode, sCodeName FROM Code WHERE bEnd = 0 ORDER BY sCode")) {
        CString item;
        item.Format("%s (%s )", row[1].GetString(), row[2].GetString());
        const int at = m_comboAccount.AddString(item);
        m_comboAccount.SetItemData(at, static_cast<DWORD_PTR>(std::strtol(row[0].GetString(), nullptr, 10)));
        // Keeps m_accountNames in step with the combo: item 0 belongs to name 0 and so on. This
        // holds because the items are added in query order and the template does not ask for
        // CBS_SORT.
        m_accountNames.push_back(row[2]);
    }
    if (m_comboAccount.GetCount() > 0) {
        m_comboAccount.SetCurSel(0);
        // SetCurSel sends no CBN_SELCHANGE, so the handler is called directly to propose a name
        // for the first account.
        OnSelChangeAccount();
    }
    return TRUE;
}

BOOL CMultiNewPage1::OnSetActive()
{
    m_pSheet->SetWizardButtons(PSWIZB_NEXT);
    return CMxPropertyPage::OnSetActive();
}

// The proposed name: the account's name, a blank and "多栏帐", cut to
// what the name holds. The name comes from the account row, so a name
// with brackets of its own proposes whole.
void CMultiNewPage1::OnSelChangeAccount()
{
    const int sel = m_comboAccount.GetCurSel();
    if (sel < 0 || sel >= static_cast<int>(m_accountNames.size()))
        return;
    // Fetches the controls first, so that the UpdateData(FALSE) below does not overwrite a remark
    // already typed with an older m_strMemo. The name field is replaced in any case.
    UpdateData(TRUE);
    m_strName = CMultiColStore::Cut(m_accountNames[static_cast<size_t>(sel)] + " 多栏帐", kMultiNameBytes);
    UpdateData(FALSE);
}

// Checks the input and stores name, remark and account in the sheet. Returning -1 keeps the wizard
// on this page.
LRESULT CMultiNewPage1::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    const int sel = m_comboAccount.GetCurSel();
    if (sel < 0) {
        Info("请选择科目");
        return -1;
    }
    // The name is cut before the duplicate check, so what is looked up is the same text that is
    // stored below.
    const CString name = CMultiColStore::Cut(m_strName, kMultiNameBytes);
    BOOL taken = FALSE;
    if (CMultiColStore::NameTaken(name, 0, taken) == CMultiColStore::kOk && taken) {
        CString text;
        text.Format("名称为“%s”的多栏帐已经存在!", name.GetString());
        Info(text);
        GetDlgItem(IDC_NAME)->SetFocus();
        return -1;
    }
    _MultiMainInfo& main = m_pSheet->m_main;
    CMultiColStore::CopyField(main.sMultiName, kMultiNameBytes, name);
    CMultiColStore::CopyField(main.sMemo, kMultiMemoBytes, m_strMemo);
    // Page 4 builds its proposal from this lCodeId and from sMultiName, so both have to be set
    // before that page is created.
    main.lCodeId = static_cast<LONG>(m_comboAccount.GetItemData(sel));
    CMultiColStore::CodeOf(main.lCodeId, m_pSheet->m_strAccountCode);
    return CMxPropertyPage::OnWizardNext();
}

// ---- page 2: ordinary or custom ---------------------------------------------

CMultiNewPage2::CMultiNewPage2(CMultiNewSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet) {}

void CMultiNewPage2::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_ORDINARY, m_nKind);
}

BOOL CMultiNewPage2::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    ShowSteps(this, 206, 202, 213);
    return TRUE;
}

BOOL CMultiNewPage2::OnSetActive()
{
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMxPropertyPage::OnSetActive();
}

// Pages 3 and 4 are put back behind this page, page 3 for a custom ledger
// only; page 4 is so built anew and proposes again from the account.
LRESULT CMultiNewPage2::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    CMultiNewSheet& s = *m_pSheet;
    // The index is tested because page 3 is absent after an earlier pass with an ordinary ledger.
    if (s.GetPageIndex(&s.m_page3) >= 0)
        s.RemovePage(&s.m_page3);
    if (s.GetPageIndex(&s.m_page4) >= 0)
        s.RemovePage(&s.m_page4);
    // Both pages are appended in order, which gives 1, 2, 3, 4; for m_nKind 0 page 3 is then
    // dropped and 1, 2, 4 remain. The base call comes last, when the page list is settled.
    s.AddPage(&s.m_page3);
    s.AddPage(&s.m_page4);
    if (m_nKind == 0)
        s.RemovePage(&s.m_page3);
    return CMxPropertyPage::OnWizardNext();
}

// ---- page 3: the ledger contents of a custom ledger -----------------------

CMultiNewPage3::CMultiNewPage3(CMultiNewSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet) {}

void CMultiNewPage3::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SAMPLE, m_grid);
    DDX_Check(pDX, IDC_DEBIT, m_bDebit);
    DDX_Check(pDX, IDC_CREDIT, m_bCredit);
    DDX_Check(pDX, IDC_BALANCE, m_bBalance);
}

// The sample of the printed layout: both analysis blocks over their total,
// first account and further accounts, then direction and balance.
BOOL CMultiNewPage3::OnInitDialog()
{
    // Set before the base call, whose data exchange ticks the boxes from these members. Every time
    // the page is built anew all three therefore start ticked.
    m_bDebit = m_bCredit = m_bBalance = 1;
    CMxPropertyPage::OnInitDialog();
    ShowSteps(this, 206, 202, 213);
    int cx = 0, cy = 0;
    // Cell widths are counted in characters of the title font, so the sample follows the font
    // size.
    CMultiColHead::MeasureTitleFont(this, cx, cy);
    const LONG row = cy + 6;
    CMultiColHead head;
    LONG left = 0;
    for (const char* block : {"借方分析", "贷方分析"}) {
        // A block is 17 characters plus 18 pixels wide: its three columns hold 5 + 7 + 5
        // characters with 6 pixels each. With cx = 8 that is 154 pixels, so the second block
        // starts at 154 and the direction column at 308.
        head.AddCell(block, left, 0, left + 17 * cx + 18, row, kMultiHeadOneLine);
        const char* const captions[] = {"合计", "科目一", "..."};
        const int widths[] = {5, 7, 5};
        head.AddRow(captions, widths, nullptr, 3, cx, left, row, 2 * row);
        left += 17 * cx + 18;
    }
    // Direction and balance span both head rows, from 0 to 2 * row, while a block has its title in
    // the upper row and its captions in the lower.
    head.AddCell("方向", left, 0, left + 2 * cx + 6, 2 * row, kMultiHeadLines);
    left += 2 * cx + 6;
    head.AddCell("余额", left, 0, left + 4 * cx + 6, 2 * row, kMultiHeadOneLine);
    head.SetHeight(2 * row);
    m_grid.SetCurrentMinCol(0);
    head.ApplyTo(m_grid);
    m_grid.SetGridTitleEditable(FALSE);
    m_grid.SetColWidthFixed(TRUE);
    // Three columns for each of the two blocks, plus direction and balance, make 8; a change to
    // the head above has to be matched here.
    m_grid.SetColCount(8);
    m_grid.SetRowCount(4);
    m_grid.SetReadOnly(TRUE);
    return TRUE;
}

BOOL CMultiNewPage3::OnSetActive()
{
    m_pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CMxPropertyPage::OnSetActive();
}

LRESULT CMultiNewPage3::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    // Reduces the check states to 0 or 1 for the ledger row. Page 4 does not touch these flags for
    // a custom ledger.
    m_pSheet->m_main.bDebet = m_bDebit ? 1 : 0;
    m_pSheet->m_main.bCredit = m_bCredit ? 1 : 0;
    m_pSheet->m_main.bBalance = m_bBalance ? 1 : 0;
    return CMxPropertyPage::OnWizardNext();
}

// ---- page 4: the column list -------------------------------------------------

BEGIN_MESSAGE_MAP(CMultiNewPage4, CMxPropertyPage)
ON_BN_CLICKED(CMultiNewPage4::IDC_ADD, OnAddColumn)
ON_BN_CLICKED(CMultiNewPage4::IDC_DELETE, OnDeleteColumn)
ON_BN_CLICKED(CMultiNewPage4::IDC_UP, OnMoveUp)
ON_BN_CLICKED(CMultiNewPage4::IDC_DOWN, OnMoveDown)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CMultiNewPage4, CMxPropertyPage)
ON_EVENT(CMultiNewPage4, CMultiNewPage4::IDC_COLUMNS, 1, OnGridEdited, VTS_I4 VTS_I4 VTS_BSTR)
END_EVENTSINK_MAP()

CMultiNewPage4::CMultiNewPage4(CMultiNewSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet) {}

void CMultiNewPage4::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLUMNS, m_grid);
}

BOOL CMultiNewPage4::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    ShowSteps(this, 206, 207, 203);
    m_grid.SetReadOnly(TRUE);
    const char* const captions[] = {"方向", "科目编码", "科目名称", "分析方式", "输出内容"};
    const int widths[] = {5, 15, 16, 8, 12};
    CMultiColHead::SetUpGrid(this, m_grid, captions, widths, nullptr, kColumns);
    // These are the columns that MultiColumnListProc has entries for. The title is left out and
    // remains plain text.
    for (LONG col : {kColDirect, kColCode, kColMethod, kColOut})
        m_grid.SetFieldType(col, 4);
    m_grid.SetAddListProc(&MultiColumnListProc);
    // An ordinary ledger skips page 3, so its three flags are set here. This also overrides
    // choices left from an earlier pass as a custom ledger.
    if (m_pSheet->m_page2.m_nKind == 0)
        m_pSheet->m_main.bDebet = m_pSheet->m_main.bCredit = m_pSheet->m_main.bBalance = 1;
    // Runs after the grid's columns are set up, because it writes cells straight away; editing is
    // opened only once the rows are in.
    FillDefaultColumns();
    m_grid.SetReadOnly(FALSE);
    return TRUE;
}

BOOL CMultiNewPage4::OnSetActive()
{
    const BOOL ok = CMxPropertyPage::OnSetActive();
    ApplyButtons();
    return ok;
}

// Finish is enabled only while the list has a row. Whatever changes the number of rows after the
// page is shown has to call this again.
void CMultiNewPage4::ApplyButtons()
{
    m_pSheet->SetWizardButtons(PSWIZB_BACK | (m_grid.GetRowCount() > 0 ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH));
}

void CMultiNewPage4::AppendRow(const CString& direct, const CString& code, const CString& title,
                               const CString& method, const CString& out)
{
    // The old row count is the index of the new row: with 5 rows the count becomes 6 and row 5 is
    // written.
    const LONG row = m_grid.GetRowCount();
    m_grid.SetRowCount(row + 1);
    m_grid.SetCellText(row, kColDirect, direct);
    m_grid.SetCellText(row, kColCode, code);
    m_grid.SetCellText(row, kColTitle, CMultiColStore::Cut(title, kMultiTitleBytes));
    m_grid.SetCellText(row, kColMethod, method);
    m_grid.SetCellText(row, kColOut, out);
}

// Replaces all rows with the proposal. When the account cannot be read the list stays empty, the
// listed codes are cleared, and the Finish button is disabled when the page becomes active.
void CMultiNewPage4::FillDefaultColumns()
{
    m_grid.SetRowCount(0);
    CString sql;
    sql.Format("SELECT sCode, byGrade, bDirect FROM Code WHERE lId = %d", static_cast<int>(m_pSheet->m_main.lCodeId));
    const auto account = Query(sql);
    if (account.empty()) {
        RebuildListedCodes();
        return;
    }
    const CString code = account[0][0];
    const int grade = static_cast<int>(std::strtol(account[0][1].GetString(), nullptr, 10));
    const bool debit = std::strtol(account[0][2].GetString(), nullptr, 10) != 0;
    // Sub-accounts go on the account's own side and the account itself on the opposite one. For a
    // debit account, own is entry 1 of the table and other is entry 0.
    const CString own = g_tblMultiDirect.TextOf(debit ? 1 : 0);
    const CString other = g_tblMultiDirect.TextOf(debit ? 0 : 1);
    const CString amount = g_tblMultiMethod.TextOf(0);
    const CString style = g_tblMultiOutWizard.TextOf(0);
    // The code prefix alone would also match the account itself and deeper grades; the grade
    // condition keeps the direct level. For an account of grade 1 only codes with byGrade = 2
    // under its prefix are taken.
    sql.Format("SELECT sCode, sCodeName FROM Code WHERE sCode LIKE %s AND byGrade = %d ORDER BY sCode",
               CMqCwDB::SQLLikePrefix(code).GetString(), grade + 1);
    for (const auto& row : Query(sql))
        AppendRow(own, row[0], row[1], amount, style);
    AppendRow(other, code, m_pSheet->m_main.sMultiName, amount, style);
    RebuildListedCodes();
}

// Builds the array from scratch out of the grid, so codes that were deleted or overwritten become
// available in the drop-down again. Rows without a code add nothing.
void CMultiNewPage4::RebuildListedCodes()
{
    g_arrListedCodes.RemoveAll();
    for (LONG r = 0; r < m_grid.GetRowCount(); ++r) {
        const CString code = m_grid.GetCellText(r, kColCode);
        if (!code.IsEmpty())
            g_arrListedCodes.Add(code);
    }
}

void CMultiNewPage4::OnAddColumn()
{
    // The new row has no code, title or output yet, and OnWizardFinish refuses it until they are
    // filled in. An empty code does not count as listed, so the codes need no rebuild here.
    AppendRow(g_tblMultiDirect.TextOf(1), "", "", g_tblMultiMethod.TextOf(0), "");
    const LONG row = m_grid.GetRowCount() - 1;
    m_grid.EnsureVisible(row, 0);
    m_grid.SetCurrentRow(row);
    ApplyButtons();
}

void CMultiNewPage4::OnDeleteColumn()
{
    const LONG row = m_grid.GetCurrentRow();
    // There may be no current row, for instance in an empty list.
    if (row < 0 || row >= m_grid.GetRowCount())
        return;
    m_grid.DeleteRow(row, 1);
    // Gives the deleted row's code back to the drop-down.
    RebuildListedCodes();
    ApplyButtons();
}

// Exchanges two rows cell by cell and moves the selection to b, so that pressing the same button
// again carries the same column further. The set of codes does not change, hence no rebuild.
void CMultiNewPage4::SwapRows(LONG a, LONG b)
{
    for (LONG col = 0; col < kColumns; ++col) {
        const CString ta = m_grid.GetCellText(a, col);
        m_grid.SetCellText(a, col, m_grid.GetCellText(b, col));
        m_grid.SetCellText(b, col, ta);
    }
    m_grid.SetCurrentRow(b);
    m_grid.EnsureVisible(b, 0);
}

void CMultiNewPage4::OnMoveUp()
{
    const LONG row = m_grid.GetCurrentRow();
    if (row > 0 && row < m_grid.GetRowCount())
        SwapRows(row, row - 1);
}

void CMultiNewPage4::OnMoveDown()
{
    const LONG row = m_grid.GetCurrentRow();
    if (row >= 0 && row + 1 < m_grid.GetRowCount())
        SwapRows(row, row + 1);
}

// Reacts to edits of the title and the code. A title is cut to its stored length; a code brings in
// the account's name as the title, replacing what was there.
void CMultiNewPage4::OnGridEdited(LONG lRow, LONG lCol, LPCSTR lpszData)
{
    if (lRow < 0 || lRow >= m_grid.GetRowCount())
        return;
    const CString text = lpszData ? lpszData : "";
    if (lCol == kColTitle) {
        const CString cut = CMultiColStore::Cut(text, kMultiTitleBytes);
        // Writes the cell back only when something was really cut off.
        if (cut != text)
            m_grid.SetCellText(lRow, kColTitle, cut);
        return;
    }
    if (lCol != kColCode)
        return;
    // This reads the cells, not lpszData, so it relies on the grid already holding the new code
    // when the event arrives.
    RebuildListedCodes();
    const auto found =
        Query("SELECT sCodeName FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(text) + " ORDER BY lId");
    // An unknown code leaves the title alone; OnWizardFinish reports it later.
    if (!found.empty())
        m_grid.SetCellText(lRow, kColTitle, CMultiColStore::Cut(found[0][0], kMultiTitleBytes));
}

// Returns FALSE so that OnWizardFinish can show the text and keep the wizard open in one
// statement.
BOOL CMultiNewPage4::Refuse(const CString& text)
{
    Info(text);
    return FALSE;
}

// Works in two passes: first every row is checked for empty cells, then the codes are resolved and
// the definition is built. Each refusal names the first row at fault, and those about a cell also
// put the focus there.
BOOL CMultiNewPage4::OnWizardFinish()
{
    const LONG rows = m_grid.GetRowCount();
    CString text;
    struct Check
    {
        LONG col;
        const char* format;
    };
    static const Check kChecks[] = {
        {kColCode, "第%d行第1列科目编码不能为空!"},
        {kColTitle, "第%d行第2列科目名称不能为空!"},
        {kColOut, "第%d行第4列输出内容不能为空!"},
    };
    for (LONG r = 0; r < rows; ++r)
        for (const Check& c : kChecks)
            if (m_grid.GetCellText(r, c.col).IsEmpty()) {
                // Rows are counted from 1 in the message, so grid row 0 is reported as row 1.
                // Columns keep their grid index, with the direction as column 0.
                text.Format(c.format, static_cast<int>(r + 1));
                m_grid.SetFocusToCell(r, c.col);
                return Refuse(text);
            }
    // Works on a copy, so a refused finish leaves the sheet's m_main as the pages set it.
    CMultiColDef def;
    def.main = m_pSheet->m_main;
    if (!mx::books::SelectAccountSet())
        return Refuse("保存多栏帐出错！");
    for (LONG r = 0; r < rows; ++r) {
        _MultiSubInfo column{};
        if (!CMultiColStore::ResolveCode(m_grid.GetCellText(r, kColCode), column.lCodeId)) {
            text.Format("第%d行第1列科目编码不存在!", static_cast<int>(r + 1));
            m_grid.SetFocusToCell(r, kColCode);
            return Refuse(text);
        }
        column.bDirect = MultiDirectFromText(m_grid.GetCellText(r, kColDirect));
        // The record's sCode takes the column's title; the account itself is held by lCodeId.
        CMultiColStore::CopyField(column.sCode, kMultiTitleBytes, m_grid.GetCellText(r, kColTitle));
        column.bAmount = MultiByAmountFromText(m_grid.GetCellText(r, kColMethod)) ? 1 : 0;
        // The two flags are opposites: a column analyses either amounts or the balance.
        column.bBalance = column.bAmount ? 0 : 1;
        // A negative result for a text without a value becomes 0 before the cast; -1 would
        // otherwise turn into 255 in a BYTE.
        column.byStyle = static_cast<BYTE>(std::max(0, g_tblMultiOutWizard.ValueOf(m_grid.GetCellText(r, kColOut))));
        def.columns.push_back(column);
    }
    if (CMultiColStore::Create(def) != CMultiColStore::kOk)
        return Refuse("保存多栏帐出错！");
    m_pSheet->m_main = def.main;
    return CMxPropertyPage::OnWizardFinish();
}

// The preset wizard: its two page templates and pictures, the buttons each
// choice offers, and the preset schemes as one table of rows written in one
// transaction under "Code" (shared) and "Sign" (exclusive).
#include "CertificSortSheet.h"

#include <cstring>
#include <string>

#include "DC.h"
#include "GetData.h"
#include "ListSupport.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SQLDB.h"
#include "UiResource.h"

namespace {

// The pictures of page one: two for "分类", two for "不分类".
constexpr UINT kPicClassA = 11731, kPicClassB = 11732, kPicSingleA = 11733, kPicSingleB = 11734;

void PaintVoucher(CDC& dc, int cx, int cy, const char* mark, COLORREF colour)
{
    dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    dc.FillSolidRect(4, 4, cx - 8, cy - 8, RGB(250, 246, 232));
    dc.FillSolidRect(4, 4, cx - 8, 14, colour);
    for (int y = 26; y < cy - 8; y += 8)
        dc.FillSolidRect(10, y, cx - 20, 1, RGB(160, 160, 160));
    // Without the transparent mode the text would carry its own background box across the coloured
    // band.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(255, 255, 255));
    // The same area as the band (top 4, height 14, so bottom 18), which centres the white mark on
    // the colour.
    CRect rc(4, 4, cx - 4, 18);
    dc.DrawText(mark, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Called from the body of both page constructors. The pages are members of the sheet, so the
// templates and pictures are registered before the sheet's own constructor adds the pages.
void RegisterTemplates()
{
    // One sheet builds two pages, so this is reached at least twice; the guard keeps the second
    // call from registering everything again.
    if (!mx::FirstCall([] {}))
        return;
    HINSTANCE h = MX_THIS_MODULE();
    mx::ui::AddBitmapPainter(h, kPicClassA, 80, 60, [](CDC& dc, int cx, int cy) { PaintVoucher(dc, cx, cy, "收 付", RGB(46, 128, 112)); });
    mx::ui::AddBitmapPainter(h, kPicClassB, 80, 60, [](CDC& dc, int cx, int cy) { PaintVoucher(dc, cx, cy, "转", RGB(30, 80, 140)); });
    mx::ui::AddBitmapPainter(h, kPicSingleA, 80, 60, [](CDC& dc, int cx, int cy) { PaintVoucher(dc, cx, cy, "记", RGB(200, 50, 40)); });
    mx::ui::AddBitmapPainter(h, kPicSingleB, 80, 60, [](CDC& dc, int cx, int cy) { PaintVoucher(dc, cx, cy, "记帐凭证", RGB(150, 40, 40)); });

    DLGTEMPLATEDATA p1;
    p1.nID = CCertificSortPage1::IDD;
    p1.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    p1.cx = 240;
    p1.cy = 120;
    p1.lpszCaption = "凭证类别预置";
    // WS_GROUP stands on the first radio alone, so the two form one group and checking one clears
    // the other. OnChoice relies on this when it asks for only one of them.
    p1.items = {
        DlgAutoRadio("分类", CCertificSortPage1::IDC_CLASSIFIED, 12, 14, 100, 12, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("不分类 (记帐凭证)", CCertificSortPage1::IDC_SINGLE, 12, 30, 100, 12),
        DlgControl("", CCertificSortPage1::IDC_PICTURE1, "STATIC", SS_BITMAP | WS_VISIBLE, 120, 12, 54, 40),
        DlgControl("", CCertificSortPage1::IDC_PICTURE2, "STATIC", SS_BITMAP | WS_VISIBLE, 180, 12, 54, 40),
    };
    mx::ui::AddDialogTemplate(h, p1);

    DLGTEMPLATEDATA p2;
    p2.nID = CCertificSortPage2::IDD;
    p2.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    p2.cx = 240;
    p2.cy = 120;
    p2.lpszCaption = "凭证类别预置";
    // The third choice wraps over several lines: it starts at 42 with height 30 and ends at 72,
    // just above the fourth at 76. Moving one means moving the other.
    p2.items = {
        DlgAutoRadio(" 收款凭证 付款凭证 转帐凭证", CCertificSortPage2::IDC_SCHEME0, 12, 10, 200, 12, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio(" 现金凭证 银行凭证 转帐凭证", CCertificSortPage2::IDC_SCHEME1, 12, 26, 200, 12),
        DlgAutoRadio(" 现金收款凭证 银行收款凭证   现金付款凭证 银行付款凭证   转帐凭证", CCertificSortPage2::IDC_SCHEME2,
                     12, 42, 220, 30, BS_MULTILINE),
        DlgAutoRadio("自定义", CCertificSortPage2::IDC_SCHEME3, 12, 76, 200, 12),
    };
    mx::ui::AddDialogTemplate(h, p2);
}

// Which marked accounts must exist before a row's restriction is written. If one is missing, the
// category is still written, but without a restriction.
enum class Needs { None,
                   Cash,
                   Bank,
                   Both };

struct PresetRow
{
    int scheme;
    const char* code;
    const char* name;
    // Goes into byLimit unchanged when the restriction applies; 0 stands for no restriction.
    BYTE kind;
    Needs needs;
};

// Rows are written from top to bottom. A code may repeat between schemes, as "转" does in 0 and 1,
// because one run writes one scheme; within a scheme the codes differ. Scheme 3 has no row here,
// so choosing it adds nothing.
const PresetRow kPresets[] = {
    {-1, "记", "记帐凭证", 0, Needs::None},
    {0, "收", "收款凭证", 1, Needs::Both},
    {0, "付", "付款凭证", 2, Needs::Both},
    {0, "转", "转帐凭证", 3, Needs::Both},
    {1, "现", "现金凭证", 0, Needs::None},
    {1, "银", "银行凭证", 0, Needs::None},
    {1, "转", "转帐凭证", 3, Needs::Both},
    {2, "01", "现金收款凭证", 1, Needs::Cash},
    {2, "02", "现金付款凭证", 2, Needs::Cash},
    {2, "03", "银行收款凭证", 1, Needs::Bank},
    {2, "04", "银行付款凭证", 2, Needs::Bank},
    {2, "05", "转帐凭证", 3, Needs::Both},
};

// The code of the first first-level account with the mark, or empty.
std::string MarkedAccount(const char* where)
{
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    std::string code;
    // The code is copied into a string of its own before the release below, after which rows must
    // not be read.
    if (g_pDB->Code_GetInfo(rows, n, where) == 0 && n > 0)
        code = rows[0]->sCode;
    if (n > 0)
        g_pDB->Code_ReleaseAllBuffer();
    return code;
}

// strncpy leaves no terminator when the text fills the field, so the last byte is set by hand. The
// size must be at least 1.
void CopyText(char* to, std::size_t size, const std::string& from)
{
    std::strncpy(to, from.c_str(), size - 1);
    to[size - 1] = '\0';
}

}  // namespace

namespace mx::setting {

bool WriteCategoryPreset(int scheme)
{
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName))
        return true;
    std::string cash, bank;
    // The single category carries no restriction, so scheme -1 needs no account lookup.
    if (scheme >= 0) {
        cash = MarkedAccount("bCash <> 0 AND byGrade = 1");
        bank = MarkedAccount("bBank <> 0 AND byGrade = 1");
    }
    // Declared before the transaction and so destroyed after it: the locks are still held while
    // the transaction ends, on each way out.
    CListLock lock("Code", 1, "Sign", 2);
    if (!lock.Held()) {
        ::MessageBox(nullptr, LockRefusedText(), nullptr, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Tested only once the locks are held, so that no other holder of the "Sign" lock can add
    // categories between this test and the inserts.
    if (CGetData::LoadSignMemoryMapTable(g_lpszMqZwDBName)) {
        ::MessageBox(nullptr, "凭证类别已经被设置!", nullptr, MB_OK);
        return false;
    }
    CMqCwTrans t(g_pDB, "xiugai");
    if (!t.Started())
        return true;
    for (const PresetRow& p : kPresets) {
        // After a failed insert the remaining rows of the scheme are skipped.
        if (p.scheme != scheme || !t.Ok())
            continue;
        // Zeroed, so a row whose restriction is dropped keeps byLimit 0 and two empty account
        // codes.
        _SignInfo row{};
        CopyText(row.sSign, sizeof row.sSign, p.code);
        CopyText(row.sSignName, sizeof row.sSignName, p.name);
        // With a cash account but no bank account, scheme 2 restricts 01 and 02 and writes 03, 04
        // and 05 unrestricted, while scheme 0 writes all three of its rows unrestricted.
        const bool met = p.needs == Needs::None || (p.needs == Needs::Cash && !cash.empty()) ||
                         (p.needs == Needs::Bank && !bank.empty()) ||
                         (p.needs == Needs::Both && !cash.empty() && !bank.empty());
        if (p.needs != Needs::None && met) {
            row.byLimit = p.kind;
            // The first code is the bank account only for Needs::Bank. With cash 1001 and bank
            // 1002, row 03 gets 1002 alone and row 05 gets 1001 and 1002.
            CopyText(row.sLimitCode1, sizeof row.sLimitCode1, p.needs == Needs::Bank ? bank : cash);
            if (p.needs == Needs::Both)
                CopyText(row.sLimitCode2, sizeof row.sLimitCode2, bank);
        }
        LONG id = 0;
        t.Check(g_pDB->Sign_AddNew(&row, id));
    }
    if (t.Commit()) {
        // The load before the inserts found no categories, so the table is loaded again to take in
        // the new rows.
        CGetData::LoadSignMemoryMapTable(g_lpszMqZwDBName);
        return true;
    }
    ::MessageBox(nullptr, t.Error(), nullptr, MB_OK | MB_ICONINFORMATION);
    return false;
}

}  // namespace mx::setting

BEGIN_MESSAGE_MAP(CCertificSortPage1, CMxPropertyPage)
ON_BN_CLICKED(CCertificSortPage1::IDC_CLASSIFIED, OnChoice)
ON_BN_CLICKED(CCertificSortPage1::IDC_SINGLE, OnChoice)
END_MESSAGE_MAP()

CCertificSortPage1::CCertificSortPage1() : CMxPropertyPage(IDD) { RegisterTemplates(); }

BOOL CCertificSortPage1::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    // Checking a button from code sends no click, so OnChoice does not run and the member and
    // pictures are set here.
    CheckDlgButton(IDC_CLASSIFIED, BST_CHECKED);
    m_nChoice = 0;
    ShowChoice();
    return TRUE;
}

void CCertificSortPage1::ShowChoice()
{
    const UINT pics[2][2] = {{kPicClassA, kPicClassB}, {kPicSingleA, kPicSingleB}};
    for (int i = 0; i < 2; ++i)
        if (CWnd* w = GetDlgItem(i == 0 ? IDC_PICTURE1 : IDC_PICTURE2)) {
            // The control returns the bitmap it showed before, null the first time. Swapping first
            // means the old one is no longer on display when it is deleted.
            HBITMAP old = reinterpret_cast<HBITMAP>(w->SendMessage(
                STM_SETIMAGE, IMAGE_BITMAP,
                reinterpret_cast<LPARAM>(mx::ui::LoadBitmapResource(MX_THIS_MODULE(), pics[m_nChoice][i]))));
            if (old)
                ::DeleteObject(old);
        }
    // "分类" needs a scheme from page two, so it offers Next; the single category can be finished
    // right here.
    if (m_pOwner)
        m_pOwner->SetWizardButtons(m_nChoice == 0 ? PSWIZB_NEXT : PSWIZB_FINISH);
}

void CCertificSortPage1::OnChoice()
{
    m_nChoice = IsDlgButtonChecked(IDC_SINGLE) ? 1 : 0;
    ShowChoice();
}

// The buttons belong to the sheet, and page two changes them. Coming back from there, they must be
// set again from the choice kept in m_nChoice.
BOOL CCertificSortPage1::OnSetActive()
{
    if (m_pOwner)
        m_pOwner->SetWizardButtons(m_nChoice == 0 ? PSWIZB_NEXT : PSWIZB_FINISH);
    return CMxPropertyPage::OnSetActive();
}

// Finish is offered on this page only for the single category, hence the fixed -1. FALSE keeps the
// wizard open.
BOOL CCertificSortPage1::OnWizardFinish() { return mx::setting::WriteCategoryPreset(-1) ? TRUE : FALSE; }

BEGIN_MESSAGE_MAP(CCertificSortPage2, CMxPropertyPage)
ON_BN_CLICKED(CCertificSortPage2::IDC_SCHEME0, OnScheme)
ON_BN_CLICKED(CCertificSortPage2::IDC_SCHEME1, OnScheme)
ON_BN_CLICKED(CCertificSortPage2::IDC_SCHEME2, OnScheme)
ON_BN_CLICKED(CCertificSortPage2::IDC_SCHEME3, OnScheme)
END_MESSAGE_MAP()

CCertificSortPage2::CCertificSortPage2() : CMxPropertyPage(IDD) { RegisterTemplates(); }

BOOL CCertificSortPage2::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    CheckDlgButton(IDC_SCHEME0, BST_CHECKED);
    m_nScheme = 0;
    return TRUE;
}

void CCertificSortPage2::OnScheme()
{
    // The position in this array is the scheme number used in kPresets, so the order matters. The
    // control ids are not consecutive and cannot be used to compute it.
    const UINT ids[] = {IDC_SCHEME0, IDC_SCHEME1, IDC_SCHEME2, IDC_SCHEME3};
    for (int i = 0; i < 4; ++i)
        if (IsDlgButtonChecked(static_cast<int>(ids[i])))
            m_nScheme = i;
}

BOOL CCertificSortPage2::OnSetActive()
{
    if (m_pOwner)
        m_pOwner->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    return CMxPropertyPage::OnSetActive();
}

// "自定义" passes 3, which still goes through the locks and the test for existing categories, and so
// can be refused like the others.
BOOL CCertificSortPage2::OnWizardFinish() { return mx::setting::WriteCategoryPreset(m_nScheme) ? TRUE : FALSE; }

IMPLEMENT_DYNAMIC(CCertificSortSheet, CMxPropertySheet)

CCertificSortSheet::CCertificSortSheet(const char* lpszCaption, CWnd* pParent, UINT iSelectPage)
    : CMxPropertySheet(lpszCaption, pParent, iSelectPage)
{
    SetWizardMode();
    // Both pages reach the wizard buttons through this pointer and leave them alone while it is
    // null, so it is set before the pages are added.
    m_page1.m_pOwner = this;
    m_page2.m_pOwner = this;
    // The order of adding is the order of Next and Back. The sheet keeps pointers to the pages,
    // which live as long as it does because they are its members.
    AddPage(&m_page1);
    AddPage(&m_page2);
}

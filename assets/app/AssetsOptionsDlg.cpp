// The options dialog and its four pages.
#include "AssetsOptionsDlg.h"

#include "AssetsApp.h"
#include "AssetsPages.h"
#include "AssetsResource.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "PickFunctions.h"
#include "UiResource.h"

using namespace assets;

namespace {

// Shows the book's parameters on four tab pages and saves them together on OK. The dialog's
// constructor registers the templates and loads m_params; OnInitDialog then creates all the pages,
// and each fills its controls from that one shared set. Page commands go to the handlers of their
// section, while tab changes only show and hide windows. OnOK collects the input into a copy,
// checks it, stores it and only then replaces m_params. Texts, templates and pages share the index
// 0 to 3, so their order has to change together.
const char* const kTabs[4] = {" 与帐务系统接口 ", " 基本信息 ", " 折旧信息 ", " 其它 "};
const UINT kTemplates[4] = {IDD_ASSETS_OPTIONS1, IDD_ASSETS_OPTIONS2, IDD_ASSETS_OPTIONS3, IDD_ASSETS_OPTIONS4};

DLGTEMPLATEDATA Page(UINT id)
{
    DLGTEMPLATEDATA t;
    t.nID = id;
    // WS_CHILD lets the page live inside the tab control, and DS_CONTROL lets the Tab key move
    // between the page's controls and those of the dialog around it.
    t.dwStyle = WS_CHILD | DS_CONTROL | DS_SETFONT;
    t.cx = 254, t.cy = 164;
    return t;
}

CString Text(CWnd& page, UINT id)
{
    CString s;
    page.GetDlgItemText(id, s);
    // Trimmed, so an entry of blanks counts as empty in the later checks.
    s.Trim();
    return s;
}

}  // namespace

void RegisterAssetsOptionsTemplates()
{
    // The initialiser of a function-local static runs once, so opening the dialog again does not
    // register the templates a second time.
    static const bool once = [] {
        HINSTANCE h = MX_THIS_MODULE();
        DLGTEMPLATEDATA d;
        d.nID = IDD_ASSETS_OPTIONS;
        // The style is added to the structure's default, whereas Page replaces that default
        // entirely.
        d.dwStyle |= DS_CENTER;
        d.cx = 268, d.cy = 216;
        d.lpszCaption = "选项";
        d.items = {
            DlgControl("", IDC_OPT_TAB, WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 4, 4, 260, 190),
            DlgDefPushButton("确 定", IDC_OPT_OK, 150, 198, 50, 14, WS_TABSTOP),
            DlgPushButton("取 消", IDCANCEL, 208, 198, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(h, d);

        DLGTEMPLATEDATA p1 = Page(IDD_ASSETS_OPTIONS1);
        AddInterfaceItems(p1, 8, 6);
        p1.items.push_back(DlgCheckBox("月末结帐前一定要完成制单登帐业务", IDC_OPT_WRITEFIRST, 8, 82, 200, 12, WS_TABSTOP));
        p1.items.push_back(DlgCheckBox("业务发生后立即制单", IDC_OPT_SENDAFTER, 8, 96, 200, 12, WS_TABSTOP));
        p1.items.push_back(DlgGroupBox("缺省入账科目", IDC_STATIC, 4, 110, 244, 50));
        p1.items.push_back(DlgLText("固定资产入账科目：", IDC_STATIC, 10, 124, 76, 10));
        p1.items.push_back(DlgEditText(IDC_OPT_DEFASSET, 88, 122, 90, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
        p1.items.push_back(DlgPushButton("...", IDC_OPT_PICKASSET, 180, 122, 16, 13));
        p1.items.push_back(DlgLText("累计折旧入账科目：", IDC_STATIC, 10, 142, 76, 10));
        p1.items.push_back(DlgEditText(IDC_OPT_DEFDEPR, 88, 140, 90, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
        p1.items.push_back(DlgPushButton("...", IDC_OPT_PICKDEPR, 180, 140, 16, 13));
        mx::ui::AddDialogTemplate(h, p1);

        DLGTEMPLATEDATA p2 = Page(IDD_ASSETS_OPTIONS2);
        const char* const labels[7] = {"帐套号：", "帐套名称：", "使用单位：", "本位币：", "主管姓名：",
                                       "本帐套计提折旧：", "帐套启用月份："};
        for (int i = 0; i < 7; ++i) {
            // Rows are 20 units apart: the first starts at 10 and the seventh at 10 + 6 * 20 =
            // 130, ending at 143 within the page height of 164.
            const short y = static_cast<short>(10 + i * 20);
            p2.items.push_back(DlgRText(labels[i], IDC_STATIC, 8, static_cast<short>(y + 2), 70, 10));
            // The seven fields take consecutive ids from IDC_OPT_INFO on, and OnInitDialog fills
            // them by the same sum, so these ids must stay free for them.
            p2.items.push_back(DlgEditText(static_cast<int>(IDC_OPT_INFO + i), 82, y, 150, 13,
                                           ES_AUTOHSCROLL | WS_BORDER | ES_READONLY));
        }
        mx::ui::AddDialogTemplate(h, p2);

        DLGTEMPLATEDATA p3 = Page(IDD_ASSETS_OPTIONS3);
        AddDepreciationItems(p3, 8, 10);
        mx::ui::AddDialogTemplate(h, p3);

        DLGTEMPLATEDATA p4 = Page(IDD_ASSETS_OPTIONS4);
        AddCodingItems(p4, 6, 6);
        mx::ui::AddDialogTemplate(h, p4);
        return true;
    }();
    (void)once;
}

BOOL CAssetsOptionsPage::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    // A reference to the owner's set, so the parameters have to be loaded before a page is
    // created.
    const CAssetsParams& p = m_owner.m_params;
    switch (m_nPage) {
    case 0:
        FillInterface(*this, p);
        CheckDlgButton(IDC_OPT_WRITEFIRST, p.bWriteBeforeEnd ? 1 : 0);
        CheckDlgButton(IDC_OPT_SENDAFTER, p.bSendAfterChange ? 1 : 0);
        SetDlgItemText(IDC_OPT_DEFASSET, p.sDefaultAssetCode);
        SetDlgItemText(IDC_OPT_DEFDEPR, p.sDefaultDeprCode);
        break;
    case 1: {
        // The account record may be null; its four fields are then shown empty while the others
        // are still filled.
        const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
        const CString master = AccountMasterName();
        CString start;
        // Year 2024 and start month 3 give 2024年03月.
        start.Format("%04d年%02d月", p.nYear, p.nStartMonth);
        // The values stand in the order of the labels in the template; moving one means moving the
        // other.
        const CString values[7] = {acc ? acc->sAccId : "", acc ? acc->sAccName : "", acc ? acc->sUnitName : "",
                                   acc ? acc->sMoneyName : "", master, p.bCalcDepr ? "是" : "否", start};
        for (int i = 0; i < 7; ++i)
            SetDlgItemText(static_cast<int>(IDC_OPT_INFO + i), values[i]);
        break;
    }
    case 2: FillDepreciation(*this, p); break;
    default: FillCoding(*this, p, m_owner.m_bLevelsFixed); break;
    }
    return TRUE;
}

BOOL CAssetsOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    bool handled = false;
    switch (m_nPage) {
    case 0:
        // The shared interface section gets the command first, and the two pick buttons are looked
        // at only if it declines.
        handled = InterfaceCommand(*this, id, code);
        if (!handled && code == BN_CLICKED && (id == IDC_OPT_PICKASSET || id == IDC_OPT_PICKDEPR)) {
            const CString picked = ObjectReferenceDlg(g_pDB->GetSpecSQLDB(g_lpszMqZwDBName),
                                                      g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), g_lAccountId);
            CString account;
            // A cancelled pick or one without an account code leaves the field as it was.
            if (!picked.IsEmpty() && CGetData::GetCode_Include(picked, account))
                SetDlgItemText(id == IDC_OPT_PICKASSET ? IDC_OPT_DEFASSET : IDC_OPT_DEFDEPR, account);
            // The click counts as handled even when nothing was picked, so it does not go on to
            // the base class.
            handled = true;
        }
        break;
    // The start month comes from the loaded parameters and not from a control, as it cannot be
    // edited in this dialog.
    case 2: handled = DepreciationCommand(*this, id, code, m_owner.m_params.nStartMonth); break;
    case 3: handled = CodingCommand(*this, id, code); break;
    default: break;
    }
    // Commands that no section claims, and those of the read-only page 1, go on to the base class.
    return handled ? TRUE : CMxPropertyPage::OnCommand(wParam, lParam);
}

CAssetsOptionsDlg::CAssetsOptionsDlg(CWnd* pParent) : CMxMiddleDialog(IDD_ASSETS_OPTIONS, pParent), CProcess(this)
{
    // Registered while the dialog object is being constructed, so the templates exist before any
    // window is created from them.
    RegisterAssetsOptionsTemplates();
    m_params.nYear = g_tmLogonTime.wYear;
    LoadParams(m_params);
    std::vector<std::string> row;
    bool found = false;
    // One asset type whose sNum is not '&' is enough to fix the coding levels, which FillCoding is
    // told on the last page. When the query fails the member keeps its initial value.
    if (MqCwQueryRow(g_pDB, "SELECT sID FROM AS_AssetTypes WHERE sNum!='&'", row, &found))
        m_bLevelsFixed = found;
}

CAssetsOptionsDlg::~CAssetsOptionsDlg()
{
    for (CAssetsOptionsPage*& p : m_pages) {
        // The window is destroyed while the page object is still whole, so its own handlers can
        // serve the last messages; a page that was never created has no window and is just
        // deleted.
        if (p && p->GetSafeHwnd())
            p->DestroyWindow();
        delete p;
        p = nullptr;
    }
}

BOOL CAssetsOptionsDlg::OnInitDialog()
{
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    // The tab control is attached before the loop because it becomes the parent of every page.
    m_tab.SubclassDlgItem(IDC_OPT_TAB, this);
    for (int i = 0; i < 4; ++i) {
        m_pages[i] = new CAssetsOptionsPage(kTemplates[i], i, *this);
        TCITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(kTabs[i]);
        item.lParam = reinterpret_cast<LPARAM>(m_pages[i]);
        m_tab.InsertItem(i, &item);
        // All four pages are created at once, not on first view: OnOK reads pages 0, 2 and 3 even
        // if the user never opened them.
        m_pages[i]->Create(kTemplates[i], &m_tab);
        // The page is moved to 3, 25 inside the tab control, below the tab row; SWP_NOSIZE keeps
        // the template's size, so the zeros are ignored.
        m_pages[i]->SetWindowPos(nullptr, 3, 25, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_pages[i]->EnableWindow(TRUE);
        m_pages[i]->ShowWindow(i == 0 ? SW_SHOW : SW_HIDE);
    }
    m_tab.SetCurSel(0);
    return TRUE;
}

BOOL CAssetsOptionsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_OPT_TAB && (h->code == TCN_SELCHANGING || h->code == TCN_SELCHANGE)) {
        // During TCN_SELCHANGING the old tab is still current, and at TCN_SELCHANGE the new one
        // is. Going from tab 0 to tab 2 therefore hides page 0 on the first notice and shows page
        // 2 on the second. The result 0 permits the change.
        const int sel = m_tab.GetCurSel();
        if (sel >= 0 && sel < 4 && m_pages[sel]) {
            m_pages[sel]->ShowWindow(h->code == TCN_SELCHANGE ? SW_SHOW : SW_HIDE);
            m_pages[sel]->EnableWindow(TRUE);
        }
        *pResult = 0;
        return TRUE;
    }
    return CMxMiddleDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CAssetsOptionsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The button carries its own id instead of IDOK, so its click has to be led to OnOK here.
    if (LOWORD(wParam) == IDC_OPT_OK && HIWORD(wParam) == BN_CLICKED) {
        OnOK();
        return TRUE;
    }
    return CMxMiddleDialog::OnCommand(wParam, lParam);
}

// The checks in order (accounts, default accounts, levels); every refusal
// keeps the dialog open with the input as entered.
void CAssetsOptionsDlg::OnOK()
{
    // All input goes into a copy, so a refusal or a failed save leaves m_params as loaded.
    CAssetsParams p = m_params;
    CAssetsOptionsPage& interfacePage = *m_pages[0];
    // A non-empty text from TakeInterface or TakeCoding means the input was refused, and the
    // method ends before anything is saved.
    if (!TakeInterface(interfacePage, p).IsEmpty())
        return;
    p.bWriteBeforeEnd = interfacePage.IsDlgButtonChecked(IDC_OPT_WRITEFIRST) != 0;
    p.bSendAfterChange = interfacePage.IsDlgButtonChecked(IDC_OPT_SENDAFTER) != 0;
    p.sDefaultAssetCode = Text(interfacePage, IDC_OPT_DEFASSET);
    p.sDefaultDeprCode = Text(interfacePage, IDC_OPT_DEFDEPR);
    // Runs after both default codes are in the copy, since it judges the copy and not the
    // controls.
    const CString accounts = CheckDefaultAccounts(p);
    if (!accounts.IsEmpty()) {
        ::MessageBox(m_hWnd, accounts, kAssetsCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!TakeCoding(*m_pages[3], p).IsEmpty())
        return;
    // Depreciation input has no refusal of its own here, so it is taken after the last check that
    // can end the method.
    TakeDepreciation(*m_pages[2], p);
    CString error;
    // The save comes before the dialog closes; if it fails, the reason is shown and the user can
    // try again with the same input.
    if (!UpdateParams(p, error)) {
        AfxMessageBox("保存固定资产参数失败：" + error, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_params = p;
    EndDialog(IDOK);
}

// The print window: the component's requests answered from the voucher
// model (counting, first/next/previous/last form, template sets, the
// account set's print settings, the company name), and the page preparation
// that each shown page gets before it is drawn.
#include "CertificPrintWnd.h"

#include <string>

#include "CertificCapitals.h"
#include "CertificInfo.h"
#include "ControlHost.h"
#include "GetData.h"
#include "MakeCertific.h"
#include "MxFormCtl.h"
#include "MxbaseGlobals.h"
#include "TableCtrl.h"

namespace {

// Serves a print component that asks for voucher pages by window message. WindowProc passes each
// request to OnHostRequest, which answers settings directly and otherwise counts, moves or changes
// templates on the voucher model. A move first changes the model's current voucher and page; if
// the request's flag asks for it, ShowAndPreparePage then displays that page and formats its
// amounts, and the answer is the form's number. The model given to Create is shared state: its
// current voucher, page and display mode decide which form is answered.
constexpr int kSearchStep = 0, kSearchFirst = -1, kSearchLast = 1;

CString CellName(char cColumn, int nRow)
{
    CString s;
    s.Format("%c%d", cColumn, nRow);
    return s;
}

CString TemplatePath(const char* lpszFile)
{
    return CString(g_lpszAppRootPath) + "\\TablF\\" + lpszFile;
}

// Formats one cell of the form with the prefix; a cell it does not take
// stays as it is.
void FormatCell(CMxForm& form, const CString& cell, const char* lpszPrefix)
{
    CString out;
    if (mx::certific::FormatPrintAmount(form.GetCellContent(cell), lpszPrefix, out))
        form.SetCellContent(cell, out);
}

}  // namespace

namespace mx::certific {

BOOL FormatPrintAmount(const CString& strText, const char* lpszPrefix, CString& strOut)
{
    // An empty cell is refused, so unused lines of a page stay blank instead of showing a lone
    // currency sign.
    if (strText.IsEmpty() || strText.GetLength() > 100)
        return FALSE;
    std::string text(strText.GetString());
    std::string sign;
    // The sign is taken off first so that it ends up before the prefix and is not counted as a
    // digit: "-1234.5" with "￥" becomes "-￥1,234.50".
    if (text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const std::size_t point = text.find('.');
    const std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string decimals = point == std::string::npos ? std::string() : text.substr(point + 1);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the number of digits still to come is a multiple of three: in
        // 1234567 before the 2 and the 5, giving 1,234,567.
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    // Decimals are only filled up to two, never cut, so a rate such as 6.8275 keeps all its digits
    // while 7 becomes 7.00.
    while (decimals.size() < 2)
        decimals += '0';
    strOut = CString((sign + (lpszPrefix ? lpszPrefix : "") + grouped + "." + decimals).c_str());
    return TRUE;
}

}  // namespace mx::certific

CCertificPrintWnd::CCertificPrintWnd(IDispatch* pNormalForm, IDispatch* pForeignForm, int nSingle, int bBTemplate,
                                     int nPrintOrPreview)
    : m_nSingle(nSingle),
      m_pNormalForm(pNormalForm),
      m_pForeignForm(pForeignForm),
      m_bBTemplate(bBTemplate),
      m_nPrintOrPreview(nPrintOrPreview)
{
}

CCertificPrintWnd::~CCertificPrintWnd()
{
    // The window is destroyed here, while the object is still a CCertificPrintWnd and its own
    // WindowProc handles the last messages.
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CCertificPrintWnd::Create(CWnd* pHost, CMakeCertific* pModel)
{
    // A child window needs an existing parent, so without one nothing is created and m_pModel is
    // not set.
    if (pHost == nullptr || pHost->GetSafeHwnd() == nullptr)
        return FALSE;
    m_pModel = pModel;
    return CWnd::Create("Static", "Corvenda Certific Print Window", WS_CHILD | WS_VISIBLE, CRect(-1, -1, 1, 1), pHost,
                        101);
}

LRESULT CCertificPrintWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kPrintHostMessage)
        return OnHostRequest(static_cast<UINT>(wParam), lParam);
    if (message == WM_ERASEBKGND)
        return 0;
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---- answers ----

CMxForm* CCertificPrintWnd::CurrentForm() const
{
    if (m_pModel == nullptr)
        return nullptr;
    // Any mode other than kDisplayNormal means the foreign form. A form without a window counts as
    // none, so callers need only test for null.
    CMxForm* pForm = m_pModel->GetCurrentDisplayMode() == kDisplayNormal ? m_pModel->m_pNormalForm : m_pModel->m_pForeignForm;
    return pForm != nullptr && pForm->GetSafeHwnd() != nullptr ? pForm : nullptr;
}

// The component is handed a form as the number of its dispatch object in
// the table of live objects (never an address).
LRESULT CCertificPrintWnd::CurrentFormNumber() const
{
    // Without a model the normal form is answered, which lets the component ask for the current
    // form early.
    const bool normal = m_pModel == nullptr || m_pModel->GetCurrentDisplayMode() == kDisplayNormal;
    IDispatch* pDisp = normal ? m_pNormalForm : m_pForeignForm;
    // An object that is not a table control gives null here and so the answer 0.
    CTableCtrl* pCtrl = pDisp != nullptr ? dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(pDisp)) : nullptr;
    return pCtrl != nullptr ? pCtrl->GetDispatchNumber() : 0;
}

LRESULT CCertificPrintWnd::AnswerForm(LPARAM lFlag)
{
    // The page is prepared before its number is returned, so the component finds it ready to draw.
    // Without the flag only the model has moved.
    if (lFlag & 1)
        ShowAndPreparePage();
    return CurrentFormNumber();
}

void CCertificPrintWnd::LoadTemplates(const char* lpszNormal, const char* lpszForeign)
{
    m_pModel->CMakeCertificLoad(TemplatePath(lpszNormal), TemplatePath(lpszForeign));
}

LRESULT CCertificPrintWnd::OnHostRequest(UINT nCode, LPARAM lFlag)
{
    const BOOL bFlag = (lFlag & 1) != 0;
    // These requests do not need the model, so they are answered before the null check that
    // protects the counting, moving and template methods below.
    switch (nCode) {
    case kPrintAskOverprint:
        return CGetData::m_pzAccountMInfo != nullptr ? CGetData::m_pzAccountMInfo->bFormPrint : 0;
    case kPrintAskFooterNames:
        return CGetData::m_pzAccountMInfo != nullptr ? CGetData::m_pzAccountMInfo->bPrintName : 0;
    case kPrintAskCurrent: return CurrentFormNumber();
    default: break;
    }
    if (m_pModel == nullptr)
        return 0;
    switch (nCode) {
    case kPrintAskCount: return CountForms();
    case kPrintAskFirst: return MoveFirst() ? AnswerForm(lFlag) : 0;
    case kPrintAskNext: return MoveNext() ? AnswerForm(lFlag) : 0;
    case kPrintAskPrev: return MovePrev() ? AnswerForm(lFlag) : 0;
    case kPrintAskLast: return MoveLast() ? AnswerForm(lFlag) : 0;
    case kPrintPTemplates:
        m_bPTemplate = bFlag;
        // Switching one template set on switches the other off, so both flags are never left set
        // by these requests.
        if (bFlag)
            m_bBTemplate = 0;
        if (bFlag)
            LoadTemplates("PJzPz.tbl", "PJPFR.tbl");
        else
            LoadTemplates("NPJzPz.tbl", "NPJPFR.tbl");
        // New templates need the page displayed and formatted again, or the form would not show
        // the current voucher.
        ShowAndPreparePage();
        return 0;
    case kPrintBTemplates:
        m_bBTemplate = bFlag;
        if (bFlag)
            m_bPTemplate = 0;
        if (bFlag)
            LoadTemplates("BPJzPz.tbl", "BPJPFR.tbl");
        else
            LoadTemplates("BNPJzPz.tbl", "BNPJPFR.tbl");
        ShowAndPreparePage();
        return 0;
    case kPrintCompanyName:
        m_pModel->DisplayCompanyName(bFlag);
        ShowAndPreparePage();
        return 0;
    default: return 0;
    }
}

// ---- counting and moving ----

int CCertificPrintWnd::CountForms()
{
    CCertificInfo* pCur = m_pModel->GetCurrentCertific();
    if (m_nSingle) {
        if (pCur == nullptr)
            return 0;
        int nPages = pCur->GetSize();
        // A last page that holds only the empty line left for typing is not printed.
        const CCertificSubPageInfo* pLast = nPages > 1 ? pCur->GetAt(nPages - 1) : nullptr;
        // Such a page has one line with account id 0: two pages with such a second page count as
        // 1. A voucher's only page is kept, as pLast is set only when there are more.
        if (pLast != nullptr && pLast->GetSize() == 1 && pLast->GetAt(0)->m_subInfo.lCodeId == 0)
            --nPages;
        return nPages;
    }
    // The whole set's pages in one read, not by loading every voucher.
    return m_pModel->GetSetPages();
}

BOOL CCertificPrintWnd::MoveVoucher(int nStep, int nMode, BOOL bLastPage)
{
    // Stepping uses kSearchStep with nStep 1 or -1; the two ends use step 0 with kSearchFirst or
    // kSearchLast. The page is chosen only after a voucher is found, since the page calls work on
    // the model's current one.
    if (m_pModel->GetPrev_OR_NextCertific(m_pModel->GetCurrentCertific(), nStep, nMode) == nullptr)
        return FALSE;
    if (bLastPage)
        m_pModel->GetLastSubPage(FALSE);
    else
        m_pModel->GetFirstSubPage(FALSE);
    return m_pModel->GetCurrentSubPage() != nullptr;
}

BOOL CCertificPrintWnd::MoveFirst()
{
    if (m_nSingle) {
        if (m_pModel->GetFirstSubPage(FALSE) == nullptr)
            return FALSE;
    } else if (!MoveVoucher(0, kSearchFirst, FALSE)) {
        return FALSE;
    }
    m_nCurPage = 1;
    return TRUE;
}

BOOL CCertificPrintWnd::MoveLast()
{
    if (m_nSingle) {
        if (m_pModel->GetLastSubPage(FALSE) == nullptr)
            return FALSE;
    } else if (!MoveVoucher(0, kSearchLast, TRUE)) {
        return FALSE;
    }
    // Pages count from 1 within the voucher, so the last page's number equals the page count.
    m_nCurPage = m_pModel->GetCurrentCertific()->GetSize();
    return TRUE;
}

BOOL CCertificPrintWnd::MoveNext()
{
    CCertificInfo* pCur = m_pModel->GetCurrentCertific();
    if (pCur == nullptr)
        return FALSE;
    // This only looks whether the voucher has a further page; the model itself moves in the call
    // below.
    if (pCur->GetPrev_OR_NextSubPage(m_pModel->GetCurrentSubPage(), 1) != nullptr) {
        m_pModel->GetNextSubPage(FALSE);
        ++m_nCurPage;
        return TRUE;
    }
    // In single mode the end of the voucher is the end of the job; otherwise the next voucher
    // starts at its first page.
    if (m_nSingle || !MoveVoucher(1, kSearchStep, FALSE))
        return FALSE;
    m_nCurPage = 1;
    return TRUE;
}

BOOL CCertificPrintWnd::MovePrev()
{
    CCertificInfo* pCur = m_pModel->GetCurrentCertific();
    if (pCur == nullptr)
        return FALSE;
    if (pCur->GetPrev_OR_NextSubPage(m_pModel->GetCurrentSubPage(), -1) != nullptr) {
        m_pModel->GetPrevSubPage(FALSE);
        --m_nCurPage;
        return TRUE;
    }
    // Going back enters the previous voucher at its last page, the reverse of MoveNext: from page
    // 1 to page 3 of a three-page voucher.
    if (m_nSingle || !MoveVoucher(-1, kSearchStep, TRUE))
        return FALSE;
    m_nCurPage = m_pModel->GetCurrentCertific()->GetSize();
    return TRUE;
}

// ---- the page ----

void CCertificPrintWnd::ShowAndPreparePage()
{
    if (m_pModel == nullptr)
        return;
    // Display has to come before formatting. FormatPrintAmount expects plain amounts and would put
    // a second prefix on its own output.
    m_pModel->DisplayACertific(nullptr, FALSE);
    CCertificInfo* pCur = m_pModel->GetCurrentCertific();
    CMxForm* pForm = CurrentForm();
    if (pCur == nullptr || pForm == nullptr)
        return;
    // The total in capitals is written before the early return below, so every template set gets
    // it.
    pForm->SetCellContent("SUM", mx::certific::SignedMoneyToCapitals(pCur->m_cyDebit));
    // On preprinted paper with money columns the amounts stay as the cells take them.
    if (m_bPTemplate && !m_bBTemplate)
        return;
    const bool bForeign = m_pModel->GetCurrentDisplayMode() != kDisplayNormal;
    const CCertificSubPageInfo* pPage = m_pModel->GetCurrentSubPage();
    const int nLines = pPage != nullptr ? pPage->GetSize() : 0;
    for (int n = 1; n <= kCertificPageLines; ++n) {
        FormatCell(*pForm, CellName('D', n), "￥");
        FormatCell(*pForm, CellName('E', n), "￥");
        // The foreign form prints the currency before the foreign amount and
        // "汇率" before the rate, on the lines that carry a currency.
        if (bForeign && n <= nLines) {
            // The currency is read before its cell is overwritten, because it becomes the prefix
            // of the foreign amount.
            const CString currency = pForm->GetCellContent(CellName('G', n));
            if (currency.IsEmpty())
                continue;
            pForm->SetCellContent(CellName('G', n), "汇率");
            FormatCell(*pForm, CellName('F', n), currency);
            // The rate takes no prefix, only the grouping and the two-decimal minimum.
            FormatCell(*pForm, CellName('H', n), "");
        }
    }
    FormatCell(*pForm, "U1", "￥");
    FormatCell(*pForm, "U2", "￥");
}

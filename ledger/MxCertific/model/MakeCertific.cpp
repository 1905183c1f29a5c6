// CMakeCertific set-up, current state and the voucher's lines and pages:
// creating a voucher, opening pages every five lines, inserting, deleting and
// re-flowing lines so every page but the last stays full.
#include "MakeCertific.h"

#include "GetData.h"
#include "MqCwRecords.h"
#include "MxFormCtl.h"
#include "MxMoney.h"
#include "Wnd.h"

// Starts without a voucher or page, on the normal form. Both forms are borrowed and never deleted
// here, while the current voucher belongs to this object and the current page is a pointer to one
// of that voucher's pages.
CMakeCertific::CMakeCertific(CMxForm* pNormalForm, CMxForm* pForeignForm)
    : m_pNormalForm(pNormalForm), m_pForeignForm(pForeignForm), m_pCurForm(pNormalForm)
{
}

CMakeCertific::~CMakeCertific()
{
    // The window handle has to go before the C++ object that wraps it.
    if (m_pPrintWnd != nullptr) {
        if (m_pPrintWnd->GetSafeHwnd() != nullptr)
            m_pPrintWnd->DestroyWindow();
        delete m_pPrintWnd;
        m_pPrintWnd = nullptr;
    }
    delete m_pCurCertific;
    m_pCurCertific = nullptr;
    // Only cleared, since the page went with the voucher that owns it.
    m_pCurSubPage = nullptr;
    m_arrCashFlow.RemoveAll();
}

void CMakeCertific::CMakeCertificDatabase(CMqCwDB* pDB, const char* lpszDBName)
{
    m_pDB = pDB;
    // A null name is kept as an empty string.
    m_lpszDBName = lpszDBName != nullptr ? lpszDBName : "";
}

void CMakeCertific::SetOldCertific(const CCertificInfo& certific)
{
    m_oldCertific = certific;
}

LONG CMakeCertific::GetCurrentCertificId() const
{
    return m_pCurCertific != nullptr ? m_pCurCertific->m_lCertificId : 0;
}

// Counts the lines of the current page, not of the whole voucher.
int CMakeCertific::GetCurrentLines() const
{
    return m_pCurSubPage != nullptr ? m_pCurSubPage->GetSize() : 0;
}

int CMakeCertific::GetCurrentPages() const
{
    return m_pCurCertific != nullptr ? m_pCurCertific->GetSize() : 0;
}

// ---- lines and pages ----

CCertificInfo* CMakeCertific::CreateCertific()
{
    // Must come first: it replaces the current voucher, whose header the next call fills.
    CreateEmptyCertific();
    GetNewRDJMainData(m_pCurCertific->m_mainInfo);
    return m_pCurCertific;
}

CCertificInfo* CMakeCertific::CreateEmptyCertific()
{
    if (CCertificChartRows::SignsToRead())
        CGetData::LoadSignMemoryMapTable(m_lpszDBName);
    // Pointers a caller still holds to the former voucher, its pages or its lines dangle from here
    // on.
    delete m_pCurCertific;
    m_pCurCertific = new CCertificInfo;
    // A voucher starts with one empty page, so there is a current page to add lines to.
    m_pCurSubPage = new CCertificSubPageInfo;
    m_pCurCertific->Add(m_pCurSubPage);
    m_pCurCertific->m_byState = kCertificNew;
    // The allocations belonged to the voucher just replaced.
    m_arrCashFlow.RemoveAll();
    return m_pCurCertific;
}

CCertificSubPageInfo* CMakeCertific::CreateSubPage()
{
    if (m_pCurCertific == nullptr)
        CreateCertific();
    auto* pPage = new CCertificSubPageInfo;
    // The page goes to the end and becomes the current one, whether or not the page before it is
    // full.
    m_pCurCertific->Add(pPage);
    m_pCurSubPage = pPage;
    return pPage;
}

int CMakeCertific::PrepareNewPageCertific()
{
    if (m_pCurCertific == nullptr)
        CreateCertific();
    return m_pCurCertific != nullptr ? 1 : 0;
}

int CMakeCertific::PrepareNewItemPage()
{
    PrepareNewPageCertific();
    // Read after the call above, which may have replaced the current page. With 3 lines, or none,
    // the page is used further; with 5 a new one is opened.
    const int nLines = GetCurrentLines();
    if (m_pCurSubPage == nullptr || (nLines >= kCertificPageLines && nLines % kCertificPageLines == 0))
        CreateSubPage();
    return m_pCurSubPage != nullptr ? 1 : 0;
}

CCertificSubItemInfo* CMakeCertific::AddItemToPage(const _UnregSubInfo& line)
{
    if (PrepareNewItemPage() == 0)
        return nullptr;
    auto* pLine = new CCertificSubItemInfo;
    // The state stays as the line's constructor set it; AddNewLineItemToSubPage is the one that
    // marks its line kLineNew. The page owns the line returned.
    pLine->m_subInfo = line;
    m_pCurSubPage->Add(pLine);
    return pLine;
}

CCertificSubItemInfo* CMakeCertific::AddNewLineItemToSubPage(CCertificSubPageInfo* pPage)
{
    // A full page is refused rather than overflowed, and the caller gets null.
    if (pPage == nullptr || pPage->GetSize() >= kCertificPageLines)
        return nullptr;
    auto* pLine = new CCertificSubItemInfo;
    pLine->m_byState = kLineNew;
    pPage->Add(pLine);
    return pLine;
}

// Puts a blank line in front of an existing one; an index equal to the line count is refused, so
// this never appends.
int CMakeCertific::InsertLine(int nIndex)
{
    if (m_pCurSubPage == nullptr || nIndex < 0 || nIndex >= m_pCurSubPage->GetSize())
        return 0;
    // The line being pushed down must already be valid, which keeps a second blank line from being
    // stacked on a blank one.
    if (!IsValidSubItem(m_pCurSubPage->GetAt(nIndex)->m_subInfo))
        return 0;
    auto* pLine = new CCertificSubItemInfo;
    pLine->m_byState = kLineNew;
    // A full page holds six lines for a moment, until RearrangeLines moves the surplus on to the
    // next page.
    m_pCurSubPage->InsertAt(nIndex, pLine);
    RearrangeLines();
    return 1;
}

int CMakeCertific::DeleteLine(int nIndex)
{
    if (m_pCurSubPage == nullptr)
        return 0;
    // From here the line belongs to this method, so the re-flow no longer sees it and it is
    // deleted below.
    CCertificSubItemInfo* pLine = m_pCurSubPage->RemoveAt(nIndex);
    if (pLine == nullptr)
        return 0;
    RearrangeLines();
    delete pLine;
    return 1;
}

int CMakeCertific::CanBuildNewPageForCurrentPage()
{
    if (m_pCurCertific == nullptr || m_pCurSubPage == nullptr)
        return 0;
    // Acts only when the current page is the last one and holds exactly five lines.
    if (m_pCurCertific->Find(m_pCurSubPage) != m_pCurCertific->GetSize() - 1 ||
        m_pCurSubPage->GetSize() != kCertificPageLines)
        return 0;
    auto* pPage = new CCertificSubPageInfo;
    m_pCurCertific->Add(pPage);
    // The new page gets one blank line to type into, but the current page stays where it was and
    // is just shown again.
    AddNewLineItemToSubPage(pPage);
    DisplayASubPage(m_pCurCertific, m_pCurSubPage);
    return 1;
}

void CMakeCertific::RearrangeLines()
{
    if (m_pCurCertific == nullptr)
        return;
    CCertificInfo& certific = *m_pCurCertific;
    // Remembered as an index because the page object itself may be destroyed below.
    const int nCurIndex = certific.Find(m_pCurSubPage);

    // Take every line out in order, then pour them back five to a page. The
    // page objects are kept (callers may hold the current page), surplus
    // pages at the end are destroyed.
    CPtrArray lines;
    for (int p = 0; p < certific.GetSize(); ++p) {
        CCertificSubPageInfo* pPage = certific.GetAt(p);
        // Taking from the front keeps the order of the lines, and empties each page so that
        // deleting it later takes no line along.
        while (pPage->GetSize() > 0)
            lines.Add(pPage->RemoveAt(0));
    }
    int nPage = 0;
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (i > 0 && i % kCertificPageLines == 0)
            ++nPage;
        if (nPage >= certific.GetSize())
            certific.Add(new CCertificSubPageInfo);
        certific.GetAt(nPage)->Add(static_cast<CCertificSubItemInfo*>(lines.GetAt(i)));
    }
    // nPage is the index of the last page filled: six lines end with 1 and keep two pages. Without
    // lines one empty page remains.
    const int nKeep = lines.GetSize() == 0 ? 1 : nPage + 1;
    while (certific.GetSize() > nKeep) {
        const int nLast = certific.GetSize() - 1;
        // Removing the array entry does not free the page, so it is deleted first.
        delete certific.GetAt(nLast);
        certific.m_arrPages.RemoveAt(nLast);
    }
    if (certific.GetSize() == 0)
        certific.Add(new CCertificSubPageInfo);

    // The same position stays current if it still exists; otherwise the last page takes over, as
    // when deleting a line empties the page shown.
    if (nCurIndex >= 0 && nCurIndex < certific.GetSize())
        m_pCurSubPage = certific.GetAt(nCurIndex);
    else
        m_pCurSubPage = certific.GetAt(certific.GetSize() - 1);
    DisplayASubPage(m_pCurCertific, m_pCurSubPage);
}

// Valid means that the code exists with bEnd set and the amount is not zero; a negative amount
// passes.
BOOL CMakeCertific::IsValidSubItem(const _UnregSubInfo& line) const
{
    const _CodeInfo* pCode = CGetData::GetCODEINFOByID(line.lCodeId);
    if (pCode == nullptr || pCode->bEnd == 0)
        return FALSE;
    return line.mMoney.int64 != 0 ? TRUE : FALSE;
}

// Not the opposite of IsValidSubItem: a line with only a digest is neither empty nor valid.
BOOL CMakeCertific::IsEmptySubItem(const _UnregSubInfo& line) const
{
    return line.lCodeId == 0 && line.mMoney.int64 == 0 && line.sDigest[0] == '\0' ? TRUE : FALSE;
}

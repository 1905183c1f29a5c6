// The voucher in memory: lines, pages and vouchers, their copies, their
// comparisons and their sums. Records compare field by field, texts up to
// their terminator, so bytes left behind a text never make two vouchers differ.
#include "CertificInfo.h"

#include <cstring>

namespace {

// Two text fields of the same width, compared up to the terminator (or the
// field width when a text fills it).
template <std::size_t N>
bool TextEqual(const char (&a)[N], const char (&b)[N])
{
    return std::strncmp(a, b, N) == 0;
}

bool MoneySame(const CURRENCY& a, const CURRENCY& b)
{
    // CURRENCY holds an amount as an integer count of ten-thousandths (1.23 is 12300), so this
    // comparison is exact.
    return a.int64 == b.int64;
}

CCertificSubItemInfo* LineAt(const CPtrArray& arr, int nIndex)
{
    // Turns an index outside the array into null; a page's GetAt and RemoveAt rely on this check.
    if (nIndex < 0 || nIndex >= arr.GetSize())
        return nullptr;
    return static_cast<CCertificSubItemInfo*>(arr.GetAt(nIndex));
}

CCertificSubPageInfo* PageAt(const CPtrArray& arr, int nIndex)
{
    if (nIndex < 0 || nIndex >= arr.GetSize())
        return nullptr;
    return static_cast<CCertificSubPageInfo*>(arr.GetAt(nIndex));
}

constexpr int kArrayGrowBy = 8;

}  // namespace

bool RecordsEqual(const _UnregSubInfo& a, const _UnregSubInfo& b)
{
    // The id and row number take part, so a line that merely moved to another row counts as
    // different. dAmount and dFrat are compared with ==, without a tolerance.
    return a.lId == b.lId && a.lTieId == b.lTieId && a.nRow == b.nRow && TextEqual(a.sStlNum, b.sStlNum) &&
           a.lCodeId == b.lCodeId && a.bDirect == b.bDirect && MoneySame(a.mMoney, b.mMoney) &&
           TextEqual(a.sDigest, b.sDigest) && TextEqual(a.sStlId, b.sStlId) && a.dtDate == b.dtDate &&
           a.lDeptId == b.lDeptId && a.lPersonId == b.lPersonId && a.lEnterId == b.lEnterId &&
           a.lItemId == b.lItemId && TextEqual(a.sBill, b.sBill) && TextEqual(a.sName, b.sName) &&
           a.dAmount == b.dAmount && MoneySame(a.mForeign, b.mForeign) && a.dFrat == b.dFrat &&
           a.byFlag == b.byFlag && a.bBegin == b.bBegin && TextEqual(a.sCodeEqual, b.sCodeEqual) &&
           TextEqual(a.sItemId, b.sItemId);
}

bool RecordsEqual(const _UnregMainInfo& a, const _UnregMainInfo& b)
{
    return a.lId == b.lId && a.lTieId == b.lTieId && a.lRegId == b.lRegId && a.byPeroid == b.byPeroid &&
           a.dtBill == b.dtBill && a.nDocu == b.nDocu && TextEqual(a.sSign, b.sSign) && a.lUBill == b.lUBill &&
           a.lUCheck == b.lUCheck && a.lUBook == b.lUBook && a.byFlag == b.byFlag && TextEqual(a.sFlag, b.sFlag);
}

// ---- CCertificSubItemInfo ----

CCertificSubItemInfo::CCertificSubItemInfo() : m_byState(kLineFresh), m_subInfo{}, m_regSubInfo{} {}

CCertificSubItemInfo::~CCertificSubItemInfo() = default;

CCertificSubItemInfo& CCertificSubItemInfo::operator=(const CCertificSubItemInfo& other)
{
    if (this != &other) {
        m_byState = other.m_byState;
        m_subInfo = other.m_subInfo;
    }
    return *this;
}

int CCertificSubItemInfo::operator==(const CCertificSubItemInfo& other) const
{
    // The state is left out, so ConfirmCertificState can compare two lines in order to set it.
    return RecordsEqual(m_subInfo, other.m_subInfo) ? 1 : 0;
}

// ---- CCertificSubPageInfo ----

CCertificSubPageInfo::CCertificSubPageInfo()
    : m_cyPageDebit{}, m_cyPageCredit{}, m_cyRunDebit{}, m_cyRunCredit{}
{
    m_arrItems.SetSize(0, kArrayGrowBy);
}

CCertificSubPageInfo::~CCertificSubPageInfo()
{
    // The page owns its lines: one taken in by Add or InsertAt must come from new and must not be
    // deleted elsewhere while it is in the page.
    RemoveAll();
}

CCertificSubPageInfo& CCertificSubPageInfo::operator=(const CCertificSubPageInfo& other)
{
    // Without this check RemoveAll would delete the very lines about to be copied.
    if (this == &other)
        return *this;
    // Pointers to the old lines held elsewhere are dead after this. The sums are not copied;
    // CalculatePageSum fills them from the lines.
    RemoveAll();
    for (int i = 0; i < other.GetSize(); ++i) {
        auto* pCopy = new CCertificSubItemInfo;
        *pCopy = *other.GetAt(i);
        m_arrItems.Add(pCopy);
    }
    return *this;
}

int CCertificSubPageInfo::operator==(const CCertificSubPageInfo& other) const
{
    if (GetSize() != other.GetSize())
        return 0;
    for (int i = 0; i < GetSize(); ++i) {
        if (!(*GetAt(i) == *other.GetAt(i)))
            return 0;
    }
    return 1;
}

int CCertificSubPageInfo::Add(CCertificSubItemInfo* pLine)
{
    if (pLine == nullptr)
        return 0;
    // The same pointer twice in the array would be deleted twice by RemoveAll. A line already
    // present still returns 1.
    if (Find(pLine) < 0)
        m_arrItems.Add(pLine);
    return 1;
}

int CCertificSubPageInfo::InsertAt(int nIndex, CCertificSubItemInfo* pLine)
{
    // A null line would be met by every walk over the page; an index past
    // the end appends instead of leaving holes.
    if (nIndex < 0 || pLine == nullptr)
        return 0;
    if (nIndex > GetSize())
        nIndex = GetSize();
    // Unlike Add, this does not look for the pointer, so a line being moved within the page has to
    // leave its old place through RemoveAt first.
    m_arrItems.InsertAt(nIndex, pLine);
    return 1;
}

CCertificSubItemInfo* CCertificSubPageInfo::RemoveAt(int nIndex)
{
    // The line is handed back undeleted and the caller owns it from here on; the result is null
    // when the index is out of range.
    CCertificSubItemInfo* pLine = LineAt(m_arrItems, nIndex);
    if (pLine != nullptr)
        m_arrItems.RemoveAt(nIndex);
    return pLine;
}

int CCertificSubPageInfo::Find(const CCertificSubItemInfo* pLine) const
{
    // Compares addresses, not contents: an equal copy of a line is not found.
    for (int i = 0; i < GetSize(); ++i) {
        if (m_arrItems.GetAt(i) == pLine)
            return i;
    }
    return -1;
}

int CCertificSubPageInfo::GetSize() const
{
    return m_arrItems.GetSize();
}

CCertificSubItemInfo* CCertificSubPageInfo::GetAt(int nIndex) const
{
    return LineAt(m_arrItems, nIndex);
}

void CCertificSubPageInfo::RemoveAll()
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    m_arrItems.RemoveAll();
}

int CCertificSubPageInfo::CalculatePageSum()
{
    m_cyPageDebit = {};
    m_cyPageCredit = {};
    for (int i = 0; i < GetSize(); ++i) {
        const _UnregSubInfo& line = GetAt(i)->m_subInfo;
        if (line.bDirect != 0)
            m_cyPageDebit.int64 += line.mMoney.int64;
        else
            m_cyPageCredit.int64 += line.mMoney.int64;
    }
    // Tells whether the page has lines, not whether the sums differ from zero: a page whose
    // amounts are all 0 still returns 1, while an empty page returns 0 with both sums cleared.
    return GetSize() > 0 ? 1 : 0;
}

// ---- CCertificInfo ----

CCertificInfo::CCertificInfo() : m_lCertificId(-1), m_byState(0), m_mainInfo{}, m_regMainInfo{}, m_cyDebit{}, m_cyCredit{}
{
    m_arrPages.SetSize(0, kArrayGrowBy);
}

CCertificInfo::~CCertificInfo()
{
    RemoveAll();
}

CCertificInfo& CCertificInfo::operator=(const CCertificInfo& other)
{
    if (this == &other)
        return *this;
    // The copy goes down to the lines, so later edits of one voucher's lines leave the other's
    // unchanged. m_regMainInfo and the totals are not copied; CalculateTotalSum has to run on the
    // copy before its sums are read.
    RemoveAll();
    m_lCertificId = other.m_lCertificId;
    m_byState = other.m_byState;
    m_mainInfo = other.m_mainInfo;
    m_sStoredVersion = other.m_sStoredVersion;
    for (int i = 0; i < other.GetSize(); ++i) {
        auto* pCopy = new CCertificSubPageInfo;
        *pCopy = *other.GetAt(i);
        m_arrPages.Add(pCopy);
    }
    return *this;
}

int CCertificInfo::operator==(const CCertificInfo& other) const
{
    if (m_lCertificId != other.m_lCertificId || !RecordsEqual(m_mainInfo, other.m_mainInfo))
        return 0;
    // A page present on one side only counts as equal when it is empty.
    const int nPages = GetSize() > other.GetSize() ? GetSize() : other.GetSize();
    for (int i = 0; i < nPages; ++i) {
        const CCertificSubPageInfo* pMine = GetAt(i);
        const CCertificSubPageInfo* pTheirs = other.GetAt(i);
        if (pMine != nullptr && pTheirs != nullptr) {
            if (!(*pMine == *pTheirs))
                return 0;
        } else {
            const CCertificSubPageInfo* pPresent = pMine != nullptr ? pMine : pTheirs;
            if (pPresent->GetSize() != 0)
                return 0;
        }
    }
    return 1;
}

int CCertificInfo::Add(CCertificSubPageInfo* pPage)
{
    if (pPage == nullptr)
        return 0;
    if (Find(pPage) < 0)
        m_arrPages.Add(pPage);
    return 1;
}

int CCertificInfo::GetSize() const
{
    return m_arrPages.GetSize();
}

CCertificSubPageInfo* CCertificInfo::GetAt(int nIndex) const
{
    return PageAt(m_arrPages, nIndex);
}

int CCertificInfo::Find(const CCertificSubPageInfo* pPage) const
{
    for (int i = 0; i < GetSize(); ++i) {
        if (m_arrPages.GetAt(i) == pPage)
            return i;
    }
    return -1;
}

CCertificSubItemInfo* CCertificInfo::Find(LONG lLineId) const
{
    // Returns the first line with this lId in page order; its page keeps ownership.
    for (int p = 0; p < GetSize(); ++p) {
        const CCertificSubPageInfo* pPage = GetAt(p);
        for (int i = 0; i < pPage->GetSize(); ++i) {
            if (pPage->GetAt(i)->m_subInfo.lId == lLineId)
                return pPage->GetAt(i);
        }
    }
    return nullptr;
}

CCertificSubPageInfo* CCertificInfo::GetPrev_OR_NextSubPage(const CCertificSubPageInfo* pPage, int nStep) const
{
    const int nIndex = Find(pPage);
    // Needed before the addition: a page that is not found gives -1, and -1 plus a step of 1 would
    // return page 0.
    if (nIndex < 0)
        return nullptr;
    // Stepping past either end gives null through PageAt.
    return GetAt(nIndex + nStep);
}

void CCertificInfo::RemoveAll()
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    m_arrPages.RemoveAll();
}

int CCertificInfo::CalculateTotalSum()
{
    // Two pages with debits 100 and 50 end with running debits 100 and 150 and a voucher debit of
    // 150. The page sums are recalculated on the way, so CalculatePageSum need not run first. The
    // result is 0 when no page has lines.
    m_cyDebit = {};
    m_cyCredit = {};
    int nResult = 0;
    for (int i = 0; i < GetSize(); ++i) {
        CCertificSubPageInfo* pPage = GetAt(i);
        if (pPage->CalculatePageSum() == 0)
            continue;  // an empty page keeps the running totals it had
        m_cyDebit.int64 += pPage->m_cyPageDebit.int64;
        m_cyCredit.int64 += pPage->m_cyPageCredit.int64;
        pPage->m_cyRunDebit = m_cyDebit;
        pPage->m_cyRunCredit = m_cyCredit;
        nResult = 1;
    }
    return nResult;
}

void CCertificInfo::ArrangeSubLine()
{
    // Numbers start at 1 and run on across pages: pages of 5 and 3 lines get 1 to 5 and 6 to 8. As
    // RecordsEqual compares nRow, inserting a line and renumbering makes the lines after it differ
    // from the saved voucher.
    SHORT nRow = 0;
    for (int p = 0; p < GetSize(); ++p) {
        const CCertificSubPageInfo* pPage = GetAt(p);
        for (int i = 0; i < pPage->GetSize(); ++i)
            pPage->GetAt(i)->m_subInfo.nRow = ++nRow;
    }
}

void CCertificInfo::ConfirmCertificState(const CCertificInfo& saved)
{
    // Lines are matched by lId, not by position, and the state each line had is overwritten. Lines
    // found in saved alone get no mark, as the walk covers this voucher's own pages.
    for (int p = 0; p < GetSize(); ++p) {
        const CCertificSubPageInfo* pPage = GetAt(p);
        for (int i = 0; i < pPage->GetSize(); ++i) {
            CCertificSubItemInfo* pLine = pPage->GetAt(i);
            const CCertificSubItemInfo* pSaved = saved.Find(pLine->m_subInfo.lId);
            if (pSaved == nullptr)
                pLine->m_byState = kLineNew;
            else
                pLine->m_byState = (*pLine == *pSaved) ? kLineStored : kLineChanged;
        }
    }
}

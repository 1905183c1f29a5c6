// Stand-ins for the voucher classes and the model members of another share,
// until its branch is merged. Every definition here is a scaffold.
#include <cstring>

#include "CertificInfo.h"
#include "GetData.h"
#include "MxGeometry.h"
#include "MakeCertific.h"
#include "MqCwRecords.h"

namespace {
// The compare is bounded by the field size and stops at the first terminator, so a field filled to
// its last byte is not read past its end, and leftover bytes behind a terminator do not make equal
// texts differ.
bool TextsEqual(const char* a, const char* b, size_t n) { return std::strncmp(a, b, n) == 0; }  // scaffold
}  // namespace

// Field by field rather than by memory, because padding and bytes after a text's terminator may
// differ between equal records. Amounts compare as their int64 integers, while dAmount and dFrat
// must match exactly as floating point. The row number counts too, so a line that only moved to
// another row is unequal.
bool RecordsEqual(const _UnregSubInfo& a, const _UnregSubInfo& b)  // scaffold
{
    return a.lId == b.lId && a.lTieId == b.lTieId && a.nRow == b.nRow && TextsEqual(a.sStlNum, b.sStlNum, sizeof a.sStlNum) &&
           a.lCodeId == b.lCodeId && a.bDirect == b.bDirect && a.mMoney.int64 == b.mMoney.int64 &&
           TextsEqual(a.sDigest, b.sDigest, sizeof a.sDigest) && TextsEqual(a.sStlId, b.sStlId, sizeof a.sStlId) &&
           a.dtDate == b.dtDate && a.lDeptId == b.lDeptId && a.lPersonId == b.lPersonId && a.lEnterId == b.lEnterId &&
           a.lItemId == b.lItemId && TextsEqual(a.sBill, b.sBill, sizeof a.sBill) && TextsEqual(a.sName, b.sName, sizeof a.sName) &&
           a.dAmount == b.dAmount && a.mForeign.int64 == b.mForeign.int64 && a.dFrat == b.dFrat && a.byFlag == b.byFlag &&
           a.bBegin == b.bBegin && TextsEqual(a.sCodeEqual, b.sCodeEqual, sizeof a.sCodeEqual) &&
           TextsEqual(a.sItemId, b.sItemId, sizeof a.sItemId);
}

bool RecordsEqual(const _UnregMainInfo& a, const _UnregMainInfo& b)  // scaffold
{
    return a.lId == b.lId && a.lTieId == b.lTieId && a.lRegId == b.lRegId && a.byPeroid == b.byPeroid &&
           a.dtBill == b.dtBill && a.nDocu == b.nDocu && TextsEqual(a.sSign, b.sSign, sizeof a.sSign) &&
           a.lUBill == b.lUBill && a.lUCheck == b.lUCheck && a.lUBook == b.lUBook && a.byFlag == b.byFlag &&
           TextsEqual(a.sFlag, b.sFlag, sizeof a.sFlag);
}

CCertificSubItemInfo::CCertificSubItemInfo() : m_byState(0), m_subInfo{}, m_regSubInfo{} {}  // scaffold
CCertificSubItemInfo::~CCertificSubItemInfo() = default;                                     // scaffold
// The target's m_regSubInfo keeps its own content. Equality looks at m_subInfo alone, so a copy
// equals its source whatever the two states are.
CCertificSubItemInfo& CCertificSubItemInfo::operator=(const CCertificSubItemInfo& o)         // scaffold
{
    m_byState = o.m_byState;
    m_subInfo = o.m_subInfo;
    return *this;
}
int CCertificSubItemInfo::operator==(const CCertificSubItemInfo& o) const { return RecordsEqual(m_subInfo, o.m_subInfo); }  // scaffold

CCertificSubPageInfo::CCertificSubPageInfo() : m_cyPageDebit{}, m_cyPageCredit{}, m_cyRunDebit{}, m_cyRunCredit{} {}  // scaffold
CCertificSubPageInfo::~CCertificSubPageInfo() { RemoveAll(); }                                                        // scaffold
// A deep copy: every line is allocated anew, so each page deletes only its own lines. The four
// sums are not carried over; CalculatePageSum and CalculateTotalSum derive them again from the
// lines.
CCertificSubPageInfo& CCertificSubPageInfo::operator=(const CCertificSubPageInfo& o)                                  // scaffold
{
    RemoveAll();
    for (int i = 0; i < o.GetSize(); ++i) {
        auto* l = new CCertificSubItemInfo;
        *l = *o.GetAt(i);
        m_arrItems.Add(l);
    }
    return *this;
}
// Lines are compared by position, so the same lines in another order make the pages unequal. State
// and sums have no influence.
int CCertificSubPageInfo::operator==(const CCertificSubPageInfo& o) const  // scaffold
{
    if (GetSize() != o.GetSize())
        return 0;
    for (int i = 0; i < GetSize(); ++i)
        if (!(*GetAt(i) == *o.GetAt(i)))
            return 0;
    return 1;
}
// On success the page owns the line and deletes it in RemoveAll. A pointer already in the page is
// refused, since storing it twice would delete it twice. On 0 the caller still owns the line.
int CCertificSubPageInfo::Add(CCertificSubItemInfo* p)  // scaffold
{
    if (!p || Find(p) >= 0)
        return 0;
    m_arrItems.Add(p);
    return 1;
}
int CCertificSubPageInfo::InsertAt(int n, CCertificSubItemInfo* p)  // scaffold
{
    if (n < 0)
        return 0;
    m_arrItems.InsertAt(n, p);
    return 1;
}
// Takes the line out without deleting it, so ownership passes to the caller; RearrangeLines relies
// on this to carry lines between pages. Later lines move down by one index.
CCertificSubItemInfo* CCertificSubPageInfo::RemoveAt(int n)  // scaffold
{
    if (n < 0 || n >= GetSize())
        return nullptr;
    auto* p = GetAt(n);
    m_arrItems.RemoveAt(n);
    return p;
}
// Searches by address, not by content: two lines with equal records are still different entries.
int CCertificSubPageInfo::Find(const CCertificSubItemInfo* p) const  // scaffold
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == p)
            return i;
    return -1;
}
int CCertificSubPageInfo::GetSize() const { return static_cast<int>(m_arrItems.GetSize()); }  // scaffold
CCertificSubItemInfo* CCertificSubPageInfo::GetAt(int n) const                                // scaffold
{
    return n >= 0 && n < GetSize() ? static_cast<CCertificSubItemInfo*>(m_arrItems.GetAt(n)) : nullptr;
}
// Deletes the lines themselves, so pointers obtained from GetAt or Add's callers are invalid
// afterwards. A line that must survive has to leave through RemoveAt first.
void CCertificSubPageInfo::RemoveAll()  // scaffold
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    m_arrItems.RemoveAll();
}
int CCertificSubPageInfo::CalculatePageSum()  // scaffold
{
    m_cyPageDebit.int64 = m_cyPageCredit.int64 = 0;
    // A line with bDirect set adds to the debit, any other to the credit. Lines of 100 and 50 with
    // it set and one of 150 without give 150 on both sides. The sums are integer, so no rounding
    // creeps in.
    for (int i = 0; i < GetSize(); ++i)
        (GetAt(i)->m_subInfo.bDirect ? m_cyPageDebit : m_cyPageCredit).int64 += GetAt(i)->m_subInfo.mMoney.int64;
    return GetSize() > 0;
}

CCertificInfo::CCertificInfo() : m_lCertificId(-1), m_byState(0), m_mainInfo{}, m_regMainInfo{}, m_cyDebit{}, m_cyCredit{} {}  // scaffold
CCertificInfo::~CCertificInfo() { RemoveAll(); }                                                                               // scaffold
// Rebuilds the pages as deep copies, so the two vouchers share no page or line. m_regMainInfo and
// the totals of the target are left as they were; CalculateTotalSum brings the totals up to date.
CCertificInfo& CCertificInfo::operator=(const CCertificInfo& o)                                                                // scaffold
{
    if (this == &o)
        return *this;
    RemoveAll();
    m_lCertificId = o.m_lCertificId;
    m_byState = o.m_byState;
    m_mainInfo = o.m_mainInfo;
    for (int i = 0; i < o.GetSize(); ++i) {
        auto* p = new CCertificSubPageInfo;
        *p = *o.GetAt(i);
        m_arrPages.Add(p);
    }
    return *this;
}
int CCertificInfo::operator==(const CCertificInfo& o) const  // scaffold
{
    if (m_lCertificId != o.m_lCertificId || !RecordsEqual(m_mainInfo, o.m_mainInfo))
        return 0;
    // Running to the longer page count lets a missing page match an empty one: a voucher with one
    // filled page equals the same voucher with an extra empty page behind it. Within this range at
    // least one of the two pages exists, which the null handling below depends on.
    const int n = GetSize() > o.GetSize() ? GetSize() : o.GetSize();
    for (int i = 0; i < n; ++i) {
        const auto* a = GetAt(i);
        const auto* b = o.GetAt(i);
        if (a && b ? !(*a == *b) : (a ? a->GetSize() : b->GetSize()) != 0)
            return 0;
    }
    return 1;
}
int CCertificInfo::Add(CCertificSubPageInfo* p)  // scaffold
{
    if (!p || Find(p) >= 0)
        return 0;
    m_arrPages.Add(p);
    return 1;
}
int CCertificInfo::GetSize() const { return static_cast<int>(m_arrPages.GetSize()); }  // scaffold
CCertificSubPageInfo* CCertificInfo::GetAt(int n) const                                // scaffold
{
    return n >= 0 && n < GetSize() ? static_cast<CCertificSubPageInfo*>(m_arrPages.GetAt(n)) : nullptr;
}
int CCertificInfo::Find(const CCertificSubPageInfo* p) const  // scaffold
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == p)
            return i;
    return -1;
}
void CCertificInfo::RemoveAll()  // scaffold
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    m_arrPages.RemoveAll();
}
// Refreshes the page sums, then stores the running totals up to and including each page: page
// debits of 100 and 50 give running debits of 100 and 150. A page without lines is passed over and
// keeps its old running totals. The result is 0 when no page has a line.
int CCertificInfo::CalculateTotalSum()  // scaffold
{
    m_cyDebit.int64 = m_cyCredit.int64 = 0;
    int any = 0;
    for (int i = 0; i < GetSize(); ++i) {
        auto* p = GetAt(i);
        if (p->CalculatePageSum()) {
            any = 1;
            m_cyDebit.int64 += p->m_cyPageDebit.int64;
            m_cyCredit.int64 += p->m_cyPageCredit.int64;
            p->m_cyRunDebit = m_cyDebit;
            p->m_cyRunCredit = m_cyCredit;
        }
    }
    return any;
}
// Numbers run through the whole voucher from 1 and do not restart per page: pages of 3 and 2 lines
// get 1 to 3 and 4 to 5.
void CCertificInfo::ArrangeSubLine()  // scaffold
{
    SHORT n = 0;
    for (int i = 0; i < GetSize(); ++i)
        for (int j = 0; j < GetAt(i)->GetSize(); ++j)
            GetAt(i)->GetAt(j)->m_subInfo.nRow = ++n;
}
// Lines are matched by lId across all pages, so moving to another page does not matter by itself.
// No match means new, an equal record stored, a different one changed. As nRow is part of the
// comparison, renumbering with ArrangeSubLine beforehand affects the outcome. Saved lines that no
// longer exist here leave no mark.
void CCertificInfo::ConfirmCertificState(const CCertificInfo& saved)  // scaffold
{
    for (int i = 0; i < GetSize(); ++i)
        for (int j = 0; j < GetAt(i)->GetSize(); ++j) {
            auto* l = GetAt(i)->GetAt(j);
            l->m_byState = kLineNew;
            for (int a = 0; a < saved.GetSize(); ++a)
                for (int b = 0; b < saved.GetAt(a)->GetSize(); ++b)
                    if (saved.GetAt(a)->GetAt(b)->m_subInfo.lId == l->m_subInfo.lId)
                        l->m_byState = *saved.GetAt(a)->GetAt(b) == *l ? kLineStored : kLineChanged;
        }
}

CMakeCertific::CMakeCertific(CMxForm* pNormalForm, CMxForm* pForeignForm)  // scaffold
    : m_pNormalForm(pNormalForm), m_pForeignForm(pForeignForm), m_pCurForm(pNormalForm)
{
}
CMakeCertific::~CMakeCertific() { delete m_pCurCertific; }                       // scaffold
void CMakeCertific::CMakeCertificDatabase(CMqCwDB* pDB, const char* lpszDBName)  // scaffold
{
    m_pDB = pDB;
    m_lpszDBName = lpszDBName;
}
void CMakeCertific::SetOldCertific(const CCertificInfo& c) { m_oldCertific = c; }  // scaffold
// Replaces the current voucher, so pointers to the old one, its pages and its lines become
// invalid. The new one starts with one empty page, which is also the current page, and the cash
// flow list is emptied with it. The model keeps ownership of the returned voucher.
CCertificInfo* CMakeCertific::CreateCertific()                                     // scaffold
{
    delete m_pCurCertific;
    m_pCurCertific = new CCertificInfo;
    m_pCurCertific->m_byState = kCertificNew;
    m_pCurSubPage = new CCertificSubPageInfo;
    m_pCurCertific->Add(m_pCurSubPage);
    GetNewRDJMainData(m_pCurCertific->m_mainInfo);
    m_arrCashFlow.RemoveAll();
    return m_pCurCertific;
}
CCertificSubPageInfo* CMakeCertific::CreateSubPage()  // scaffold
{
    if (!m_pCurCertific)
        CreateCertific();
    m_pCurSubPage = new CCertificSubPageInfo;
    m_pCurCertific->Add(m_pCurSubPage);
    return m_pCurSubPage;
}
// Copies the record into a new line owned by the current page. When that page already holds
// kCertificPageLines lines, a further page is opened and becomes current, so the line is appended
// there.
CCertificSubItemInfo* CMakeCertific::AddItemToPage(const _UnregSubInfo& line)  // scaffold
{
    if (!m_pCurCertific)
        CreateCertific();
    if (!m_pCurSubPage || m_pCurSubPage->GetSize() >= kCertificPageLines)
        CreateSubPage();
    auto* l = new CCertificSubItemInfo;
    l->m_subInfo = line;
    m_pCurSubPage->Add(l);
    return l;
}
void CMakeCertific::RearrangeLines()  // scaffold
{
    if (!m_pCurCertific)
        return;
    // The lines are detached before the pages go, because deleting a page deletes whatever lines
    // it still holds. Taking index 0 each time preserves their order.
    CPtrArray all;
    for (int i = 0; i < m_pCurCertific->GetSize(); ++i) {
        auto* p = m_pCurCertific->GetAt(i);
        while (p->GetSize())
            all.Add(p->RemoveAt(0));
    }
    m_pCurCertific->RemoveAll();
    // The page it pointed to has just been deleted; null makes the loop open a fresh page for the
    // first line.
    m_pCurSubPage = nullptr;
    for (int i = 0; i < all.GetSize(); ++i) {
        if (!m_pCurSubPage || m_pCurSubPage->GetSize() >= kCertificPageLines)
            CreateSubPage();
        m_pCurSubPage->Add(static_cast<CCertificSubItemInfo*>(all.GetAt(i)));
    }
    // With no lines at all the voucher still ends up with one empty, current page.
    if (!m_pCurSubPage)
        CreateSubPage();
}
BOOL CMakeCertific::IsValidSubItem(const _UnregSubInfo& line) const  // scaffold
{
    // The account must exist and have bEnd set. The amount may be negative; only zero is rejected.
    const _CodeInfo* c = CGetData::GetCODEINFOByID(line.lCodeId);
    return c && c->bEnd && line.mMoney.int64 != 0;
}
BOOL CMakeCertific::IsEmptySubItem(const _UnregSubInfo& line) const  // scaffold
{
    return line.lCodeId == 0 && line.mMoney.int64 == 0 && line.sDigest[0] == 0;
}
// The voucher passed in is not used: with bRemember, the model's current voucher is copied into
// m_oldCertific.
int CMakeCertific::DisplayACertific(CCertificInfo*, BOOL bRemember)  // scaffold
{
    if (bRemember && m_pCurCertific)
        m_oldCertific = *m_pCurCertific;
    return 1;
}
CCertificInfo* CMakeCertific::GetPrev_OR_NextCertific(const CCertificInfo*, int, int) { return nullptr; }  // scaffold

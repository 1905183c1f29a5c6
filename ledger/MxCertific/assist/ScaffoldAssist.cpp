// Stand-ins for the voucher model members the auxiliary input and its tests
// use until the model's own code is merged.
#include "CertificInfo.h"

#include <cstring>

// Builds empty voucher records and frees them as a tree: a voucher deletes its pages, and each
// page deletes its lines. Both levels keep pointers in arrays and cast them back to their type
// before use.
CCertificSubItemInfo::CCertificSubItemInfo() : m_byState(0)  // scaffold
{
    // Clearing by bytes is valid only while the record stays plain data, without members that have
    // constructors.
    std::memset(&m_subInfo, 0, sizeof m_subInfo);
    std::memset(&m_regSubInfo, 0, sizeof m_regSubInfo);
}
CCertificSubItemInfo::~CCertificSubItemInfo() = default;  // scaffold

CCertificSubPageInfo::CCertificSubPageInfo() : m_cyPageDebit{0}, m_cyPageCredit{0}, m_cyRunDebit{0}, m_cyRunCredit{0} {}  // scaffold
CCertificSubPageInfo::~CCertificSubPageInfo() { RemoveAll(); }                                                            // scaffold
int CCertificSubPageInfo::Add(CCertificSubItemInfo* pLine)                                                                // scaffold
{
    if (!pLine)
        return 0;
    // The page now owns the line, so it must come from new and be added only once, or RemoveAll
    // deletes it twice.
    m_arrItems.Add(pLine);
    return 1;
}
int CCertificSubPageInfo::GetSize() const { return static_cast<int>(m_arrItems.GetSize()); }  // scaffold
CCertificSubItemInfo* CCertificSubPageInfo::GetAt(int nIndex) const                           // scaffold
{
    // With 3 lines, indexes 0 to 2 give a line; -1 and 3 give null.
    return nIndex >= 0 && nIndex < GetSize() ? static_cast<CCertificSubItemInfo*>(m_arrItems.GetAt(nIndex)) : nullptr;
}
void CCertificSubPageInfo::RemoveAll()  // scaffold
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    // Emptying the array lets the destructor run after an explicit call without deleting again.
    m_arrItems.RemoveAll();
}

CCertificInfo::CCertificInfo() : m_lCertificId(-1), m_byState(0), m_cyDebit{0}, m_cyCredit{0}  // scaffold
{
    std::memset(&m_mainInfo, 0, sizeof m_mainInfo);
    std::memset(&m_regMainInfo, 0, sizeof m_regMainInfo);
}
CCertificInfo::~CCertificInfo()  // scaffold
{
    for (int i = 0; i < m_arrPages.GetSize(); ++i)
        delete static_cast<CCertificSubPageInfo*>(m_arrPages.GetAt(i));
    m_arrPages.RemoveAll();
}

// The voucher in memory: a voucher holds its header and pages, a page up to
// five lines and its sums, a line its record and a state. The classes know
// nothing of forms or of the database; CMakeCertific fills, shows and saves
// them, and other modules build vouchers through them directly.
#pragma once

#include "MqCwRecords.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"
#include "MxArray.h"
#include "UiObject.h"

// Lines per page: one page is one screen and one printed sheet of a voucher.
constexpr int kCertificPageLines = 5;

// Line states after ConfirmCertificState.
enum : BYTE {
    kLineFresh = 0,
    kLineStored = 1,  // loaded and unchanged
    kLineNew = 2,     // not in the saved copy
    kLineChanged = 4,
};

// Voucher state bits.
enum : BYTE {
    kCertificStored = 1,   // loaded or just saved
    kCertificNew = 2,      // made by CreateCertific, not yet stored
    kCertificChanged = 4,  // stored, changed since
};

// Field-by-field equality of the records; texts compare up to their
// terminator, so bytes left after it never make two records differ.
MX_API bool RecordsEqual(const _UnregSubInfo& a, const _UnregSubInfo& b);
MX_API bool RecordsEqual(const _UnregMainInfo& a, const _UnregMainInfo& b);

class MX_API CCertificSubItemInfo : public CObject
{
public:
    CCertificSubItemInfo();
    ~CCertificSubItemInfo() override;
    CCertificSubItemInfo& operator=(const CCertificSubItemInfo& other);
    int operator==(const CCertificSubItemInfo& other) const;
    void Display() const {}

    BYTE m_byState;
    _UnregSubInfo m_subInfo;
    _UnregSubInfo m_regSubInfo;  // buffer when the line is written to RegSub
};

class MX_API CCertificSubPageInfo : public CObject
{
public:
    CCertificSubPageInfo();
    ~CCertificSubPageInfo() override;
    CCertificSubPageInfo& operator=(const CCertificSubPageInfo& other);
    int operator==(const CCertificSubPageInfo& other) const;

    int Add(CCertificSubItemInfo* pLine);
    int InsertAt(int nIndex, CCertificSubItemInfo* pLine);
    CCertificSubItemInfo* RemoveAt(int nIndex);  // the caller owns the line
    int Find(const CCertificSubItemInfo* pLine) const;
    int GetSize() const;
    CCertificSubItemInfo* GetAt(int nIndex) const;
    void RemoveAll();
    int CalculatePageSum();
    void Display() const {}

    CPtrArray m_arrItems;  // owns its lines
    CURRENCY m_cyPageDebit;
    CURRENCY m_cyPageCredit;
    CURRENCY m_cyRunDebit;
    CURRENCY m_cyRunCredit;
};

class MX_API CCertificInfo : public CObject
{
public:
    CCertificInfo();
    ~CCertificInfo() override;
    CCertificInfo& operator=(const CCertificInfo& other);
    int operator==(const CCertificInfo& other) const;
    int operator!=(const CCertificInfo& other) const { return !(*this == other); }

    int Add(CCertificSubPageInfo* pPage);
    int GetSize() const;
    CCertificSubPageInfo* GetAt(int nIndex) const;
    int Find(const CCertificSubPageInfo* pPage) const;
    CCertificSubItemInfo* Find(LONG lLineId) const;
    CCertificSubPageInfo* GetPrev_OR_NextSubPage(const CCertificSubPageInfo* pPage, int nStep) const;
    void RemoveAll();
    int CalculateTotalSum();
    void ArrangeSubLine();
    void ConfirmCertificState(const CCertificInfo& saved);
    void Display() const {}

    LONG m_lCertificId;
    BYTE m_byState;
    _UnregMainInfo m_mainInfo;
    _UnregMainInfo m_regMainInfo;  // buffer when the voucher is written to RegMain
    CPtrArray m_arrPages;          // owns its pages
    CURRENCY m_cyDebit;
    CURRENCY m_cyCredit;
    // The stored version the voucher was loaded as (StoredVoucherVersion;
    // "" for a new or a posted voucher); not part of the comparison.
    CString m_sStoredVersion;
};

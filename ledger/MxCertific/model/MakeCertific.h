// CMakeCertific, the voucher list model: one current voucher with its current
// page, the set of stored vouchers it moves through (a table and a query
// condition, read on each move), its display on the normal or the
// foreign-currency form, the snapshot taken when it was shown, its cash-flow
// allocations and sales rows, and its saving, numbering and deletion.
//
// Files: MakeCertific.cpp (set-up, state, lines and pages), MakeCertificNav.cpp
// (the set search and the moves),
// MakeCertificDisplay.cpp (the forms), MakeCertificSave.cpp (numbering,
// change check, cleaning, save, delete, void), MakeCertificPrint.cpp.
#pragma once

#include <memory>
#include <vector>

#include "CString.h"
#include "CertificInfo.h"
#include "MxArray.h"
#include "MxExport.h"
#include "MxGeometry.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

class CMqCwDB;
class CMxForm;
class CWnd;
struct _CodeInfo;

// One cash-flow allocation of a voucher line (element of m_arrCashFlow).
struct CCashFlowRecord
{
    LONG lPeroid = 0;
    char sSign[3] = {};
    LONG lRegId = 0;
    LONG nRow = 0;  // line number: page index * 5 + row
    char sItemCode[19] = {};
    char sItemName[83] = {};
    CURRENCY mMoney = {};
    LONG lCodeId = 0;  // the lCodeId of the line with that line number
};

// One sales row of a voucher line (element of m_arrSellInfo), as the sales
// information dialog and SellMTable keep it.
struct CSellInfoRow
{
    LONG lPeroid = 0;
    LONG lReserved = 0;
    char sSign[4] = {};
    LONG lRegId = 0;
    LONG nRow = 0;  // page index * 5 + row
    char sPayId[9] = {};
    char sFoundId[12] = {};
    char sClientId[10] = {};
    char sProjId[9] = {};
    LONG lCodeId = 0;
    LONG lLink = 0;  // SellMFound.lId, 0 when not found
};

// Display modes.
enum : int {
    kDisplayNone = 0,
    kDisplayNormal = 1,
    kDisplayForeign = 2,
};

// While one lives, the displays of the voucher model read each chart row
// they look up once: every display holds one, and a batch that shows voucher
// after voucher holds one over them all (the chart, the categories and the
// set's users do not change under it), which also reads the categories and
// the users once, and keeps the directory rows of the lines' objects
// (CDirectoryRows).
class MX_API CCertificChartRows
{
public:
    CCertificChartRows();
    ~CCertificChartRows();
    CCertificChartRows(const CCertificChartRows&) = delete;
    CCertificChartRows& operator=(const CCertificChartRows&) = delete;

    // Whether the voucher categories are to be read now: always where no
    // chart rows live, once while they do.
    static bool SignsToRead();

private:
    struct CRows;
    std::unique_ptr<CRows> m_pRows;
};

class MX_API CMakeCertific
{
public:
    CMakeCertific(CMxForm* pNormalForm, CMxForm* pForeignForm);
    virtual ~CMakeCertific();

    // ---- set-up ----
    void CMakeCertificDatabase(CMqCwDB* pDB, const char* lpszDBName);
    int CMakeCertificLoad(const char* lpszNormalPath, const char* lpszForeignPath);
    void DisplayCompanyName(BOOL bShow);
    void SetOldCertific(const CCertificInfo& certific);

    // ---- current state ----
    CCertificInfo* GetCurrentCertific() const { return m_pCurCertific; }
    CCertificSubPageInfo* GetCurrentSubPage() const { return m_pCurSubPage; }
    LONG GetCurrentCertificId() const;
    int GetCurrentLines() const;
    int GetCurrentPages() const;
    int GetCurrentDisplayMode() const { return m_nDisplayMode; }
    CMxForm* GetCurrentTable() const { return m_pCurForm; }
    int GetCurrentTableRect(RECT& rc) const;  // 0 when no form is shown
    int GetCertificSize();
    // The pages the set's stored vouchers fill (as they load: five lines to
    // a page, one for a voucher without lines), counted in one read; 0 on an
    // error.
    int GetSetPages();

    // ---- navigation (show flag; the current voucher or page after the move) ----
    CCertificInfo* GetPrevCertific(BOOL bShow);
    CCertificInfo* GetNextCertific(BOOL bShow);
    CCertificInfo* GetFirstCertific(BOOL bShow);
    CCertificInfo* GetLastCertific(BOOL bShow);
    CCertificInfo* GetExaminCertific(BOOL bShow);
    CCertificSubPageInfo* GetPrevSubPage(BOOL bShow);
    CCertificSubPageInfo* GetNextSubPage(BOOL bShow);
    CCertificSubPageInfo* GetFirstSubPage(BOOL bShow);
    CCertificSubPageInfo* GetLastSubPage(BOOL bShow);
    CCertificSubPageInfo* GetSubPage(int nIndex);
    CCertificInfo* DisplayAppointCertific(int nPeroid, LONG lRegId, const char* lpszSign);
    CCertificInfo* GetPrev_OR_NextCertific(const CCertificInfo* pCertific, int nStep, int nMode);
    // The tie ids of the set in its order, read once (a batch reads their
    // vouchers together by them); false on an error.
    bool GetSetTies(std::vector<LONG>& ties);
    // Makes the stored voucher of the tie the current one; null when it
    // cannot be read or is gone.
    CCertificInfo* ShowStoredCertific(LONG lTieId, BOOL bShow);

    // ---- lines and pages ----
    CCertificInfo* CreateCertific();
    CCertificSubPageInfo* CreateSubPage();
    int PrepareNewPageCertific();
    int PrepareNewItemPage();
    CCertificSubItemInfo* AddItemToPage(const _UnregSubInfo& line);
    CCertificSubItemInfo* AddNewLineItemToSubPage(CCertificSubPageInfo* pPage);
    int InsertLine(int nIndex);
    int DeleteLine(int nIndex);
    int CanBuildNewPageForCurrentPage();
    void RearrangeLines();
    BOOL IsValidSubItem(const _UnregSubInfo& line) const;
    BOOL IsEmptySubItem(const _UnregSubInfo& line) const;

    // ---- display ----
    int DisplayACertific(CCertificInfo* pCertific, BOOL bRemember);
    int DisplayNewCertific();
    int DisplayNullCertific();
    int DisplayASubPage(CCertificInfo* pCertific, CCertificSubPageInfo* pPage);
    int DisplayRDJMainData(const _UnregMainInfo& header);
    void SetSumValue();
    void SetSumValue(CCertificInfo* pCertific, CCertificSubPageInfo* pPage);
    int DisplayASubPageAuxiliaryInfo(int nRow);
    void ClearASubPageAuxiliaryInfo();
    void ClearACertific();
    void ClearASubPage();
    void ClearASubItem(int nRow);
    void ClearPageFocus() { m_strFocusCell.Empty(); }
    int SwitchTableMode(int nMode);
    void ConvertCode();
    int PrepareSumupCode(const char* lpszCode, CString& strText) const;
    int PrepareDetailCode(const char* lpszCode, CString& strText) const;
    DWORD GetAuxiliaryInfoFlags(LONG lCodeId) const;
    DWORD GetAuxiliaryInfoFlags(const _CodeInfo* pCode) const;
    int FindCertificFRItemNum(const CCertificInfo* pCertific) const;

    // ---- saving, numbering, change check, deletion ----
    int IsCurCertificNeedSave();
    void BuildCurrentCertificPromptString(CString& strText) const;
    void RecoverCurrentCertific();
    int SaveCurrentCertific();
    int SaveACertific(CCertificInfo* pCertific, const CCertificInfo* pSaved);
    int SaveRegCertific(CCertificInfo* pCertific, const CCertificInfo* pSaved);
    // Deletes the voucher with its lines, allocations and sales rows; the
    // caller's statements run in the same transaction before its commit
    // (all of it is stored, or none).
    int DeleteACertific(CCertificInfo* pCertific, const std::vector<CString>& alsoRun = {});
    int EraseCurrentCertific();
    int RemoveInvalidLine();
    void GetNewRDJMainData(_UnregMainInfo& header);
    LONG GetNextID(int nPeroid, const char* lpszSign);
    int IsMonthLastCertific(const CCertificInfo* pCertific);
    int DeleteNewCertific() { return 0; }

    // ---- printing ----
    // Prints (bPreview 0) or previews through the form print component with
    // the print window under pHost: lValue1 nonzero prints only the current
    // voucher's pages, lValue2 starts on the B templates. 0, or -1 when the
    // print window or the component cannot be made.
    int OnPrintPreview(CWnd* pHost, BOOL bPreview, LONG lValue1, LONG lValue2, LONG lIgnored = 0);

public:
    CMqCwDB* m_pDB = nullptr;
    CString m_lpszDBName;
    CWnd* m_pPrintWnd = nullptr;
    BOOL m_bPrinting = FALSE;
    CMxForm* m_pNormalForm = nullptr;
    CMxForm* m_pForeignForm = nullptr;
    CMxForm* m_pCurForm = nullptr;  // callers may set the form they work on
    int m_nDisplayMode = -1;
    CString m_strFocusCell;
    CCertificInfo* m_pCurCertific = nullptr;
    CCertificSubPageInfo* m_pCurSubPage = nullptr;
    CCertificInfo m_oldCertific;
    CWnd* m_pGroupBox = nullptr;
    RECT m_rcNormal = {};
    RECT m_rcForeign = {};
    BOOL m_bClearing = FALSE;
    int m_nSource = -1;  // -1 unposted, 0 posted
    CString m_strCondition;
    CMxArray<CCashFlowRecord> m_arrCashFlow;
    BOOL m_bCashFlowChanged = FALSE;
    BOOL m_bSellChanged = FALSE;
    CMxArray<CSellInfoRow> m_arrSellInfo;
    BYTE m_byCodeStyle = 0;  // 0 path and code, 1 code only, 2 path only
    // The last save, void or delete was refused because the stored voucher
    // is no longer the version loaded; the voucher as stored now (or the
    // nearest one, when it is gone) is shown in its place.
    BOOL m_bChangedElsewhere = FALSE;
    // Shows the stored voucher of shown's tie, or its neighbour when it is no
    // longer stored (a new voucher when none is left).
    void ShowStoredOrNearest(_UnregMainInfo shown);

private:
    // Loading a stored voucher: its cash-flow allocations and sales rows.
    void LoadCashFlow(const _UnregMainInfo& header);
    void LoadSellInfo(const _UnregMainInfo& header);
    // Reads the stored voucher of the tie (header, lines, allocations, sales
    // rows) into a new current voucher; null, the current one left alone,
    // when it cannot be read.
    CCertificInfo* LoadStoredCertific(LONG lTieId);
    bool LoadStoredRows(LONG lTieId);  // the stored header and lines into a new current voucher
    // A new current voucher of one empty page and an empty header (a stored
    // one's header replaces it; CreateCertific numbers a new one).
    CCertificInfo* CreateEmptyCertific();
    // Empties the form's voucher (ClearACertific); the focus goes to the
    // first line only when asked, a display placing it itself.
    void ClearVoucher(bool bFocusFirstLine);
    // The moves: the set search, then the first page and the display.
    CCertificInfo* MoveToCertific(int nStep, int nMode, BOOL bShow);
    // The voucher just loaded on its first page, shown when asked.
    CCertificInfo* ShowLoaded(BOOL bShow);
    CCertificSubPageInfo* MoveToSubPage(CCertificSubPageInfo* pPage, BOOL bShow, BOOL bFocus);
};

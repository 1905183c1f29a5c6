// CCertificMakeoddHandle, the entry logic behind a voucher form: binds the
// two form layouts to a CMakeCertific, turns typed cells into the current
// voucher's records, fills cells from look-ups, locks what may not be edited,
// checks lines, the date and the voucher, saves, and builds vouchers from
// data (generation, reversal, frequent vouchers).
//
// Files: MakeoddHandle.cpp (binding, cell events, commands),
// MakeoddChecks.cpp (the four line checks), MakeoddGenerate.cpp (generation).
#pragma once

#include "CString.h"
#include "MxGeometry.h"
#include "MakeCertific.h"
#include "MxExport.h"
#include "Wnd.h"


class CMqCwDB;
class CMxForm;
#include "MxList.h"

// The window that shows the handler's prompts (the entry window and the
// period-end module's voucher window).
class MX_API CCertificPromptHost
{
public:
    virtual ~CCertificPromptHost() = default;
    // colour 255 refusals, 0xFF0000 prompts, 0 clears.
    virtual void SetPrompt1Text(const char* lpszText, COLORREF crText) = 0;
};

// The column letters a user edits on a line row.
#define CERTIFIC_NORMAL_COLUMNS "ACDE"
#define CERTIFIC_FOREIGN_COLUMNS "ACDEFH"

// The row (1 to 5) of a line cell whose column is one of the letters, else -1.
MX_API int CaseName2LineNumber(const char* lpszCell, const char* lpszColumns);

class MX_API CCertificMakeoddHandle : public CWnd
{
public:
    CCertificMakeoddHandle(CMxForm* pNormalForm, CMxForm* pForeignForm);
    ~CCertificMakeoddHandle() override;

    // ---- binding ----
    int InintMakeCertificDisplay(CMakeCertific*& pModel, const char* lpszNormalPath, const char* lpszForeignPath,
                                 CWnd* pHost);
    int DeinintMakeCertific();
    int InintCertificDisplay(CMqCwDB* pDB, const char* lpszDBName, const char* lpszCondition, int nSource);
    CMakeCertific* GetModel() const { return m_pMakeCertific; }

    // ---- cell events ----
    int FillCaseCode(const char* lpszCell);
    int FillNetCaseCode(const char* lpszCell);
    int FillCaseDigest(const char* lpszCell);
    int FillExchgFix(const char* lpszCell, BOOL bClear);
    int OnButtonCode(const char* lpszCell);
    int OnButtonDigest(const char* lpszCell);
    int OnButtonHuiLu(const char* lpszCell);
    int SpyStatusWhenCaseKillFocus(CWnd* pHost, const char* lpszCell);
    int PromptNotFillCase(const char* lpszCell);
    int PreventUserEditCase(CCertificSubPageInfo* pPage, const char* lpszColumns, const char* lpszCell);
    int ReadEditingLineData(const char* lpszCell, CCertificSubPageInfo* pPage);
    int CalFrResult(const char* lpszCell);
    int CalChartResult(const char* lpszCell);
    int DisplayCertifyAuxiliaryInfo(CMxForm* pForm, const char* lpszCell, const char* lpszColumns);
    int ChangInputDisplayMode();
    int SetExchInfoByCode(int nRowIndex);
    void UpdateStatus();

    // ---- commands ----
    int SaveCurrentCertific();
    int SaveCurrentCertificIfNeed(BOOL bAsk);
    int ReadCertificMainInfo();
    int UpdateRegID();
    int CheckDate(const char* lpszDate);
    int CheckDateSetFocus();
    int SumCurrentCertific();
    int ChangeDirection();
    int EraseCurrentCertific();
    int CanBuildNewPageForCurrentPage();
    int GetCurrentRowIndex();
    int IsEditableLine(CCertificSubPageInfo* pPage, const char* lpszColumns, const char* lpszCell);
    BOOL IsVaildCode(const char* lpszText);
    BOOL IsVaildCodeEnd(const char* lpszText);
    int GetTextInsideParenthesis(const char* lpszText, CString& strOut);
    _CodeInfo* GetCODEINFOByName(const char* lpszName);

    // ---- line checks (column text, row text "1".."5"): 1 go on, 0 stop ----
    int CheckAssistant(const char* lpszColumn, const char* lpszRow);
    int CheckForeign(const char* lpszColumn, const char* lpszRow);
    int CheckRed(const char* lpszColumn, const char* lpszRow);
    int CheckSellMTable(const char* lpszColumn, const char* lpszRow);

    // ---- generation ----
    int InintCertificGenerate(CMqCwDB* pDB, const char* lpszDBName, CPtrList* pMainList, CPtrList* pSubList);
    int CreateExpendCertific(const char* lpszSign, LONG lRegId, int nPeroid, const char* lpszDate);
    int CreateCertificFromFreq(const char* lpszFreqId);
    int CreateFreqCertific(const char* lpszFreqId, const char* lpszDescription);

public:
    CMqCwDB* m_pDB = nullptr;
    CString m_strDBName;
    CMakeCertific* m_pMakeCertific = nullptr;  // owned (DeinintMakeCertific)
    CMxForm* m_pNormalForm = nullptr;
    CMxForm* m_pForeignForm = nullptr;
    CWnd* m_pHost = nullptr;  // the window whose prompt line shows messages

protected:
    // The prompt line of the host (when it is a CCertificPromptHost).
    void Prompt(const char* lpszText, COLORREF crText);
};

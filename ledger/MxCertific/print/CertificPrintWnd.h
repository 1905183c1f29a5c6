// CCertificPrintWnd, the window that hands the form print component the
// voucher forms to print: it answers the component's requests (message
// 0x800), moves the voucher model from page to page and voucher to voucher,
// switches the print template sets and prepares each page for print (the
// total in capitals, amounts with the currency sign and separators).
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "OleAuto.h"
#include "Wnd.h"

class CMakeCertific;
class CMxForm;

// The requests of the print component (wParam of message 0x800).
enum : UINT {
    kPrintHostMessage = 0x800,
    kPrintAskCount = 0xFFFF,
    kPrintAskFirst = 1,
    kPrintAskNext = 2,
    kPrintAskPrev = 3,
    kPrintAskLast = 4,
    kPrintPTemplates = 5,
    kPrintBTemplates = 6,
    kPrintAskOverprint = 7,
    kPrintCompanyName = 8,
    kPrintAskFooterNames = 16,
    kPrintAskCurrent = 0xEEEE,
};

class MX_API CCertificPrintWnd : public CWnd
{
public:
    CCertificPrintWnd(IDispatch* pNormalForm, IDispatch* pForeignForm, int nSingle, int bBTemplate, int nPrintOrPreview);
    ~CCertificPrintWnd() override;

    // A 2 × 2 child of the host at its top-left corner, serving the model.
    BOOL Create(CWnd* pHost, CMakeCertific* pModel);

    // The answer to one request of the component (bit 0 of lFlag: display).
    LRESULT OnHostRequest(UINT nCode, LPARAM lFlag);
    // Shows the model's current page and prepares it for print.
    void ShowAndPreparePage();

    // The number of pages to print (request 0xFFFF).
    int CountForms();

    int m_nCurPage = 0;  // within the current voucher, 1-based while printing
    CMakeCertific* m_pModel = nullptr;
    int m_nSingle = 0;  // nonzero: only the pages of the current voucher
    int m_bPTemplate = 0;
    IDispatch* m_pNormalForm = nullptr;  // the model's forms, not owned
    IDispatch* m_pForeignForm = nullptr;
    int m_bBTemplate = 0;
    int m_nPrintOrPreview = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL MoveFirst();
    BOOL MoveNext();
    BOOL MovePrev();
    BOOL MoveLast();
    // Another voucher of the set (mode: 0 by step, -1 first, 1 last), at its
    // first or last page; FALSE when there is none (the current one stays).
    BOOL MoveVoucher(int nStep, int nMode, BOOL bLastPage);
    LRESULT AnswerForm(LPARAM lFlag);
    LRESULT CurrentFormNumber() const;
    CMxForm* CurrentForm() const;
    void LoadTemplates(const char* lpszNormal, const char* lpszForeign);
};

namespace mx::certific {

// An amount text as printed: a leading "-" before the prefix, then the
// digits in groups of three, at least two decimals ("1234567.5" with "￥"
// gives "￥1,234,567.50"). FALSE (text unchanged) when the text is empty or
// longer than 100 characters.
MX_API BOOL FormatPrintAmount(const CString& strText, const char* lpszPrefix, CString& strOut);

}  // namespace mx::certific

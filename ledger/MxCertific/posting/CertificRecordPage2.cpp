// Page 2 of the posting wizard: the posting report and the hidden auxiliary
// report of the chosen vouchers, shown as CPostingReport computes them each
// time the page is shown. A report that stopped early keeps its rows, gets
// no totals row and leaves only Back, so no run starts from short figures.
#include <cstring>

#include "CertificRecordInt.h"
#include "CertificRecordSheet.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxMoney.h"
#include "MxOnce.h"
#include "SheetControl.h"
#include "UiResource.h"

namespace {

using D = CCertificRecordPage2;
constexpr UINT kCountLabel = 1930;
constexpr LONG kColumns = 18;
constexpr const char* kMoneyFormat = "#,##0.00;[Red]-#,##0.00";

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;
    d.cx = 400;
    d.cy = 204;
    d.lpszCaption = "记帐";
    d.items = mx::record::StepItems();
    d.items.push_back(DlgLText("凭证张数:", kCountLabel, 92, 6, 40, 9));
    d.items.push_back(DlgLText("", D::IDC_COUNT, 134, 6, 60, 9));
    d.items.push_back(DlgGroupBox("", D::IDC_HOLDER, 90, 16, 306, 184));
    d.items.push_back(DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 92, 22, 302, 176));
    d.items.push_back(DlgControl("", D::IDC_AUX, SHEET_CLSID_TABLE, 0, 92, 22, 302, 176));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

void ApplyHead(CVCF1& vcf, CWnd* page)
{
    // Narrower than the report's print widths (15, names 25): code, name and
    // both amounts fit the page's sheet without scrolling.
    static const int kWidths[kColumns] = {10, 19, 12, 12, 16, 16, 16, 16, 16, 16, 15, 15, 15, 15, 15, 15, 15, 15};
    int widths[kColumns];
    static const char* const kTitles[kColumns] = {"科目编码", "科目名称", "外币名称", "数量单位", "借方金额", "贷方金额",
                                                  "借方外币", "贷方外币", "借方数量", "贷方数量", "科目编号", "科目方向",
                                                  "项目号", "部门编号", "个人编号", "单位编号", "项目大类编号", "末级"};
    char titles[kColumns][16];
    char* pTitles[kColumns];
    for (LONG i = 0; i < kColumns; ++i) {
        widths[i] = kWidths[i];
        std::strcpy(titles[i], kTitles[i]);
        pTitles[i] = titles[i];
    }
    SetSheetHead(vcf, page, D::IDC_HOLDER, kColumns, pTitles, widths, 12);
    vcf.SetDisplaySetting(kSheetDispSetting11, 2);
    // Account codes read from the left, like the names beside them.
    vcf.SetSelection(-1, 1, -1, 1);
    vcf.SetAlignment(2, FALSE, 2, 0);
}

double Money(CURRENCY c) { return mx::CMoney::FromUnits(c.int64).ToDouble(); }

CString Number(LONG n)
{
    CString s;
    s.Format("%d", static_cast<int>(n));
    return s;
}

}  // namespace

CCertificRecordPage2::CCertificRecordPage2(CCertificRecordSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet)
{
    RegisterTemplate();
    m_fnBuild = [](CPostingReport& report, const std::vector<DWORD>& ties) {
        return report.Build(g_pDB, ties);
    };
}

void CCertificRecordPage2::DoDataExchange(CDataExchange* pDX)
{
    CMxPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET, m_vcf);
    DDX_Control(pDX, IDC_AUX, m_vcfAux);
}

BOOL CCertificRecordPage2::OnInitDialog()
{
    CMxPropertyPage::OnInitDialog();
    mx::record::ShowStepPictures(m_pSheet, this, 206, 202, 213);
    ApplyHead(m_vcf, this);
    ApplyHead(m_vcfAux, this);
    m_vcfAux.ShowWindow(SW_HIDE);
    m_vcf.SetMaxCol(10);
    m_vcfAux.SetMaxCol(16);
    return TRUE;
}

// Both reports are built again each time the page is shown.
BOOL CCertificRecordPage2::OnSetActive()
{
    BeginWaitCursor();
    for (CVCF1* v : {&m_vcf, &m_vcfAux}) {
        v->SetSelection(-1, -1, -1, -1);
        v->EditClear(1);
        v->SetMaxRow(1);
    }
    m_sAccountList.Empty();
    const std::vector<DWORD> none;
    const std::vector<DWORD>& ties = m_pSheet ? m_pSheet->m_arrTieIds : none;
    SetDlgItemText(IDC_COUNT, Number(static_cast<LONG>(ties.size())));
    if (!mx::record::SelectYear() || !m_fnBuild)
        m_report.Assign(CPostingReport::ReportNoDatabase, {}, {}, {}, {}, {}, {});
    else
        m_fnBuild(m_report, ties);
    const BOOL bComplete = m_report.Complete();
    Show(m_vcf, m_report.Posting(), m_report.PostingDebit(), m_report.PostingCredit(), bComplete);
    Show(m_vcfAux, m_report.Auxiliary(), m_report.AuxiliaryDebit(), m_report.AuxiliaryCredit(), bComplete);
    if (bComplete)
        m_sAccountList = m_report.AccountList();
    EndWaitCursor();
    if (m_pSheet)
        m_pSheet->SetWizardButtons(bComplete ? (PSWIZB_BACK | PSWIZB_NEXT) : PSWIZB_BACK);
    for (CVCF1* v : {&m_vcf, &m_vcfAux}) {
        v->SetSelection(-1, 5, -1, 10);
        v->SetNumberFormat(kMoneyFormat);
        v->SetActiveCell(1, 1);
    }
    if (!bComplete) {
        const CString text = m_report.Message();
        if (m_report.GetStatus() == CPostingReport::ReportNoDatabase)
            MessageBeep(MB_ICONQUESTION);
        if (!text.IsEmpty())
            AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    return CMxPropertyPage::OnSetActive();
}

// Rows in the report's order, then the totals row of a complete report.
void CCertificRecordPage2::Show(CVCF1& vcf, const std::vector<CPostingRow>& rows, CURRENCY mDebit, CURRENCY mCredit,
                                BOOL bTotals)
{
    vcf.SetRepaint(FALSE);
    CProgressCtrl* progress = m_pSheet && m_pSheet->m_progress.m_hWnd ? &m_pSheet->m_progress : nullptr;
    if (progress) {
        progress->SetRange32(0, static_cast<int>(rows.size()));
        progress->SetStep(1);
        progress->SetPos(0);
        progress->ShowWindow(SW_SHOW);
    }
    const LONG n = static_cast<LONG>(rows.size()) + (bTotals ? 1 : 0);
    vcf.SetMaxRow(n > 0 ? n : 1);
    LONG r = 0;
    bool currency = false, unit = false;
    for (const CPostingRow& row : rows) {
        ++r;
        currency = currency || !row.sCurrency.IsEmpty();
        unit = unit || !row.sUnit.IsEmpty();
        vcf.SetTextRC(r, 1, row.sCode);
        vcf.SetTextRC(r, 2, row.sName);
        vcf.SetTextRC(r, 3, row.sCurrency);
        vcf.SetTextRC(r, 4, row.sUnit);
        vcf.SetNumberRC(r, 5, Money(row.mDebit));
        vcf.SetNumberRC(r, 6, Money(row.mCredit));
        vcf.SetNumberRC(r, 7, Money(row.mFDebit));
        vcf.SetNumberRC(r, 8, Money(row.mFCredit));
        vcf.SetNumberRC(r, 9, row.dDebit);
        vcf.SetNumberRC(r, 10, row.dCredit);
        vcf.SetTextRC(r, 11, Number(row.lCodeId));
        vcf.SetTextRC(r, 12, row.bDirect ? "1" : "0");
        vcf.SetTextRC(r, 13, Number(row.lItemId));
        vcf.SetTextRC(r, 14, Number(row.lDeptId));
        vcf.SetTextRC(r, 15, Number(row.lPersonId));
        vcf.SetTextRC(r, 16, Number(row.lEnterId));
        vcf.SetTextRC(r, 17, row.sItemId);
        vcf.SetTextRC(r, 18, row.bLeaf ? "1" : "");
        if (progress)
            progress->StepIt();
    }
    if (bTotals) {
        ++r;
        vcf.SetTextRC(r, 2, "合计");
        vcf.SetNumberRC(r, 5, Money(mDebit));
        vcf.SetNumberRC(r, 6, Money(mCredit));
    }
    // The currency and unit columns stand between the names and the amounts,
    // the foreign amounts and quantities after them: without a currency or
    // unit in the report they are hidden (empty), so the amounts show beside
    // the names and nothing lies beyond the page.
    for (LONG col : {3, 7, 8})
        vcf.SetColHidden(col, !currency);
    for (LONG col : {4, 9, 10})
        vcf.SetColHidden(col, !unit);
    if (progress)
        progress->ShowWindow(SW_HIDE);
    vcf.SetRepaint(TRUE);
}

LRESULT CCertificRecordPage2::OnWizardNext() { return m_report.Complete() ? 0 : -1; }

// TEMPORARY stand-in, removed when the posting report, the run and page 3
// arrive: just enough of CPostingReport and CCertificRecordPage3 to link the
// wizard. Build computes nothing.
#include "CertificRecordSheet.h"
#include "PostingReport.h"

CPostingReport::Status CPostingReport::Build(CMqCwDB*, const std::vector<DWORD>&)
{
    m_status = ReportReadFailed;
    return m_status;
}

CString CPostingReport::Message() const
{
    switch (m_status) {
    case ReportNoDatabase: return "Cann't select database!";
    case ReportNoAccountSet: return "数据库数据有误";
    case ReportNoAccount: return "科目表内没有该科目!";
    default: return "";
    }
}

CString CPostingReport::AccountList() const
{
    CString s = " lCodeId IN (";
    for (size_t i = 0; i < m_posting.size(); ++i) {
        CString id;
        id.Format(i ? ",%d" : "%d", static_cast<int>(m_posting[i].lCodeId));
        s += id;
    }
    return s + ")";
}

CCertificRecordPage3::CCertificRecordPage3(CCertificRecordSheet* pSheet) : CMxPropertyPage(IDD), m_pSheet(pSheet) {}
BOOL CCertificRecordPage3::OnSetActive() { return CMxPropertyPage::OnSetActive(); }
BOOL CCertificRecordPage3::OnWizardFinish() { return TRUE; }

// Stand-ins for the members the entry handler calls before their owners'
// code is merged; each goes when the owner's branch comes in.
#include "AssistantInputDlg.h"
#include "CertificSmallDlgs.h"
#include "GetData.h"
#include "MakeCertific.h"
#include "MakeoddInt.h"
#include "MxFormCtl.h"
#include "SellInfoDlg.h"

using namespace mx::certific;

// scaffold
CMakeCertific::CMakeCertific(CMxForm* pNormalForm, CMxForm* pForeignForm)
    : m_pNormalForm(pNormalForm), m_pForeignForm(pForeignForm), m_pCurForm(pNormalForm)
{
}
// scaffold
CMakeCertific::~CMakeCertific() { delete m_pCurCertific; }
// scaffold
void CMakeCertific::CMakeCertificDatabase(CMqCwDB* pDB, const char* lpszDBName)
{
    m_pDB = pDB;
    m_lpszDBName = lpszDBName ? lpszDBName : "";
}
// scaffold
int CMakeCertific::CMakeCertificLoad(const char* lpszNormalPath, const char* lpszForeignPath)
{
    const BOOL a = m_pNormalForm && m_pNormalForm->OpenFile(lpszNormalPath);
    const BOOL b = m_pForeignForm && m_pForeignForm->OpenFile(lpszForeignPath);
    return a && b;
}
// scaffold
void CMakeCertific::ClearACertific() {}
// scaffold
int CMakeCertific::PrepareSumupCode(const char* lpszCode, CString& strText) const
{
    strText.Empty();
    const _zAccountMInfo* set = CGetData::m_pzAccountMInfo;
    const int len = set && set->sGrade[0] ? set->sGrade[0] - '0' : 4;
    _CodeInfo c{};
    if (!FindAccountByCode(CString(lpszCode).Left(len).GetString(), c))
        return 0;
    strText.Format("%s(%s)", c.sCodeName, c.sCode);
    return 1;
}
// scaffold
int CMakeCertific::PrepareDetailCode(const char* lpszCode, CString& strText) const
{
    strText.Empty();
    _CodeInfo c{};
    if (!FindAccountByCode(lpszCode, c))
        return 0;
    if (m_byCodeStyle == 1)
        strText = c.sCode;
    else if (m_byCodeStyle == 2)
        strText = c.sCodeName;
    else
        strText.Format("%s(%s)", c.sCodeName, c.sCode);
    return 1;
}
// scaffold
CCertificSubItemInfo* CMakeCertific::AddNewLineItemToSubPage(CCertificSubPageInfo* pPage)
{
    if (!pPage || pPage->GetSize() >= kCertificPageLines)
        return nullptr;
    auto* line = new CCertificSubItemInfo;
    line->m_byState = kLineNew;
    pPage->Add(line);
    return line;
}
// scaffold
void CMakeCertific::SetSumValue()
{
    if (!m_pCurCertific || !m_pCurSubPage || !m_pCurForm)
        return;
    m_pCurCertific->CalculateTotalSum();
    m_pCurForm->SetCellContent("U1", MoneyText(m_pCurSubPage->m_cyRunDebit).GetString());
    m_pCurForm->SetCellContent("U2", MoneyText(m_pCurSubPage->m_cyRunCredit).GetString());
}
// scaffold
BOOL CMakeCertific::IsEmptySubItem(const _UnregSubInfo& line) const
{
    return line.lCodeId == 0 && line.mMoney.int64 == 0 && !line.sDigest[0];
}
// scaffold
int CMakeCertific::DisplayASubPageAuxiliaryInfo(int) { return 0; }
// scaffold
void CMakeCertific::ClearASubPageAuxiliaryInfo() {}
// scaffold
int CMakeCertific::FindCertificFRItemNum(const CCertificInfo* pCertific) const
{
    int n = 0;
    for (int p = 0; pCertific && p < pCertific->GetSize(); ++p)
        for (int i = 0; i < pCertific->GetAt(p)->GetSize(); ++i) {
            _CodeInfo* c = CGetData::GetCODEINFOByID(pCertific->GetAt(p)->GetAt(i)->m_subInfo.lCodeId);
            n += c && c->byExchId ? 1 : 0;
        }
    return n;
}
// scaffold
int CMakeCertific::SwitchTableMode(int nMode)
{
    if (nMode == m_nDisplayMode)
        return 0;
    m_nDisplayMode = nMode;
    m_pCurForm = nMode == kDisplayForeign ? m_pForeignForm : m_pNormalForm;
    if (m_pNormalForm && m_pNormalForm->GetSafeHwnd())
        m_pNormalForm->ShowWindow(nMode == kDisplayNormal ? SW_SHOW : SW_HIDE);
    if (m_pForeignForm && m_pForeignForm->GetSafeHwnd())
        m_pForeignForm->ShowWindow(nMode == kDisplayForeign ? SW_SHOW : SW_HIDE);
    return 1;
}
// scaffold
int CMakeCertific::DisplayACertific(CCertificInfo* pCertific, BOOL)
{
    CCertificInfo* v = pCertific ? pCertific : m_pCurCertific;
    if (!v)
        return 1;
    SwitchTableMode(FindCertificFRItemNum(v) ? kDisplayForeign : kDisplayNormal);
    return 1;
}
// scaffold
LONG CMakeCertific::GetNextID(int, const char*) { return 1; }
// scaffold
int CMakeCertific::EraseCurrentCertific() { return 0; }
// scaffold
int CMakeCertific::CanBuildNewPageForCurrentPage() { return 0; }
// scaffold
int CMakeCertific::RemoveInvalidLine() { return 1; }
// scaffold
int CMakeCertific::SaveCurrentCertific() { return 1; }
// scaffold
int CMakeCertific::IsCurCertificNeedSave() { return 1; }
// scaffold
void CMakeCertific::BuildCurrentCertificPromptString(CString& strText) const { strText = "?"; }
// scaffold
void CMakeCertific::RecoverCurrentCertific() {}

// scaffold
CChooseCodeDlg::CChooseCodeDlg(CWnd* pParent) : CMxQueryDialog(1088, pParent) {}
// scaffold
CChooseCodeDlg::~CChooseCodeDlg() = default;
// scaffold
COverdraftPromptDlg::COverdraftPromptDlg(CWnd* pParent) : CMxQueryDialog(1091, pParent) {}
// scaffold
COverdraftPromptDlg::~COverdraftPromptDlg() = default;
// scaffold
CAssistantInputDlg::CAssistantInputDlg(CWnd* pParent) : CMxQueryDialog(1032, pParent) {}
// scaffold
CAssistantInputDlg::~CAssistantInputDlg() = default;
// scaffold
CSellInfoDlg::CSellInfoDlg(CWnd* pParent) : CMxQueryDialog(133, pParent) {}
// scaffold
CSellInfoDlg::~CSellInfoDlg() = default;

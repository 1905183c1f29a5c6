// Stand-ins for members of other parts of the module that are not merged
// yet, so the library links; each does nothing.
#include "MxGeometry.h"

#include "CertificLocks.h"
#include "CertificMakeoddHandle.h"
#include "CertificSmallDlgs.h"
#include "IoCashTableDlg.h"
#include "MakeCertific.h"

CCertificMakeoddHandle::CCertificMakeoddHandle(CMxForm* pN, CMxForm* pF) : m_pNormalForm(pN), m_pForeignForm(pF) {}   // scaffold
int CCertificMakeoddHandle::CalChartResult(const char*) { return 0; }                                                 // scaffold
int CCertificMakeoddHandle::CalFrResult(const char*) { return 0; }                                                    // scaffold
int CCertificMakeoddHandle::CanBuildNewPageForCurrentPage() { return 0; }                                             // scaffold
int CCertificMakeoddHandle::ChangeDirection() { return 0; }                                                           // scaffold
int CCertificMakeoddHandle::CheckAssistant(const char*, const char*) { return 1; }                                    // scaffold
int CCertificMakeoddHandle::CheckDate(const char*) { return 1; }                                                      // scaffold
int CCertificMakeoddHandle::CheckDateSetFocus() { return 0; }                                                         // scaffold
int CCertificMakeoddHandle::CheckForeign(const char*, const char*) { return 1; }                                      // scaffold
int CCertificMakeoddHandle::CheckRed(const char*, const char*) { return 1; }                                          // scaffold
int CCertificMakeoddHandle::DeinintMakeCertific() { return 0; }                                                       // scaffold
int CCertificMakeoddHandle::DisplayCertifyAuxiliaryInfo(CMxForm*, const char*, const char*) { return 0; }             // scaffold
int CCertificMakeoddHandle::FillCaseCode(const char*) { return 0; }                                                   // scaffold
int CCertificMakeoddHandle::FillCaseDigest(const char*) { return 0; }                                                 // scaffold
int CCertificMakeoddHandle::FillExchgFix(const char*, int) { return 0; }                                              // scaffold
int CCertificMakeoddHandle::FillNetCaseCode(const char*) { return 0; }                                                // scaffold
int CCertificMakeoddHandle::GetCurrentRowIndex() { return 0; }                                                        // scaffold
int CCertificMakeoddHandle::InintCertificDisplay(CMqCwDB*, const char*, const char*, int) { return 0; }               // scaffold
int CCertificMakeoddHandle::InintCertificGenerate(CMqCwDB*, const char*, CPtrList*, CPtrList*) { return 0; }          // scaffold
int CCertificMakeoddHandle::InintMakeCertificDisplay(CMakeCertific*&, const char*, const char*, CWnd*) { return 0; }  // scaffold
BOOL CCertificMakeoddHandle::IsVaildCode(const char*) { return 1; }                                                   // scaffold
BOOL CCertificMakeoddHandle::IsVaildCodeEnd(const char*) { return 0; }                                                // scaffold
int CCertificMakeoddHandle::OnButtonCode(const char*) { return 0; }                                                   // scaffold
int CCertificMakeoddHandle::OnButtonDigest(const char*) { return 0; }                                                 // scaffold
int CCertificMakeoddHandle::OnButtonHuiLu(const char*) { return 0; }                                                  // scaffold
int CCertificMakeoddHandle::ReadEditingLineData(const char*, CCertificSubPageInfo*) { return 0; }                     // scaffold
int CCertificMakeoddHandle::SaveCurrentCertific() { return 0; }                                                       // scaffold
int CCertificMakeoddHandle::SaveCurrentCertificIfNeed(int) { return 1; }                                              // scaffold
int CCertificMakeoddHandle::SpyStatusWhenCaseKillFocus(CWnd*, const char*) { return 0; }                              // scaffold
int CCertificMakeoddHandle::SumCurrentCertific() { return 0; }                                                        // scaffold
int CCertificMakeoddHandle::UpdateRegID() { return 0; }                                                               // scaffold
void CCertificMakeoddHandle::UpdateStatus() {}                                                                        // scaffold
CCertificSaveLocks::CCertificSaveLocks(CMqCwDB* pDB) : m_pDB(pDB), m_bOk(true) {}                                     // scaffold
CCertificSaveLocks::~CCertificSaveLocks() {}                                                                          // scaffold
CExpendCertificDlg::CExpendCertificDlg(CWnd* pParent) : CMxQueryDialog(pParent) {}                                    // scaffold
CExpendCertificDlg::~CExpendCertificDlg() {}                                                                          // scaffold
CFindSubPageDlg::CFindSubPageDlg(CWnd* pParent) : CMxQueryDialog(pParent) {}                                          // scaffold
CFindSubPageDlg::~CFindSubPageDlg() {}                                                                                // scaffold
void CMakeCertific::ConvertCode() {}                                                                                  // scaffold
CCertificInfo* CMakeCertific::CreateCertific() { return nullptr; }                                                    // scaffold
int CMakeCertific::DeleteACertific(CCertificInfo*) { return 0; }                                                      // scaffold
int CMakeCertific::DeleteLine(int) { return 0; }                                                                      // scaffold
int CMakeCertific::DisplayACertific(CCertificInfo*, int) { return 0; }                                                // scaffold
int CMakeCertific::EraseCurrentCertific() { return 0; }                                                               // scaffold
int CMakeCertific::GetCurrentPages() const { return 0; }                                                              // scaffold
int CMakeCertific::GetCurrentTableRect(RECT&) const { return 0; }                                                     // scaffold
CCertificInfo* CMakeCertific::GetFirstCertific(int) { return nullptr; }                                               // scaffold
CCertificInfo* CMakeCertific::GetLastCertific(int) { return nullptr; }                                                // scaffold
CCertificInfo* CMakeCertific::GetNextCertific(int) { return nullptr; }                                                // scaffold
CCertificSubPageInfo* CMakeCertific::GetNextSubPage(int) { return nullptr; }                                          // scaffold
CCertificInfo* CMakeCertific::GetPrevCertific(int) { return nullptr; }                                                // scaffold
CCertificSubPageInfo* CMakeCertific::GetPrevSubPage(int) { return nullptr; }                                          // scaffold
CCertificSubPageInfo* CMakeCertific::GetSubPage(int) { return nullptr; }                                              // scaffold
int CMakeCertific::InsertLine(int) { return 0; }                                                                      // scaffold
int CMakeCertific::IsCurCertificNeedSave() { return 0; }                                                              // scaffold
int CMakeCertific::IsMonthLastCertific(const CCertificInfo*) { return 0; }                                            // scaffold
void CMakeCertific::RecoverCurrentCertific() {}                                                                       // scaffold
int RunLineIoCashTable(CWnd*, CCertificMakeoddHandle*, BOOL) { return IDCANCEL; }                                     // scaffold
CCertificMakeoddHandle::~CCertificMakeoddHandle() {}                                                                  // scaffold

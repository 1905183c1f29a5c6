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
LONG CMakeCertific::GetNextID(int, const char*) { return 1; }
// scaffold
int CMakeCertific::EraseCurrentCertific() { return 0; }
// scaffold
int CMakeCertific::RemoveInvalidLine() { return 1; }
// scaffold
int CMakeCertific::SaveCurrentCertific() { return 1; }
// scaffold
int CMakeCertific::IsCurCertificNeedSave() { return 1; }
// scaffold
void CMakeCertific::BuildCurrentCertificPromptString(CString& strText) const { strText.Format("%s", "?"); }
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

// Stand-ins for the members the entry handler calls before their owners'
// code is merged; each goes when the owner's branch comes in.
#include "AssistantInputDlg.h"
#include "MakeCertific.h"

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
void CMakeCertific::BuildCurrentCertificPromptString(CString& strText) const { strText.Empty(); }
// scaffold
void CMakeCertific::RecoverCurrentCertific() {}

// scaffold
CAssistantInputDlg::CAssistantInputDlg(CWnd* pParent) : CMxQueryDialog(1032, pParent) {}
// scaffold
CAssistantInputDlg::~CAssistantInputDlg() = default;

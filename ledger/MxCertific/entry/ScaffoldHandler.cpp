// Stand-ins for the members the entry handler calls before their owners'
// code is merged; each goes when the owner's branch comes in.
#include "AssistantInputDlg.h"
#include "MakeCertific.h"

// scaffold
CAssistantInputDlg::CAssistantInputDlg(CWnd* pParent) : CMxQueryDialog(1032, pParent) {}
// scaffold
CAssistantInputDlg::~CAssistantInputDlg() = default;

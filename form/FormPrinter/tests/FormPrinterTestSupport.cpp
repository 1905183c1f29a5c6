// The test host's message map: message 0x800 goes to its answers.
#include "FormPrinterTestSupport.h"

namespace fptest {

BEGIN_MESSAGE_MAP(CVoucherHost, CWnd)
ON_MESSAGE(0x800, OnPrintHost)
END_MESSAGE_MAP()

}  // namespace fptest

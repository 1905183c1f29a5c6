// The wait helper: runs the wait dialog modally, reading its orders from
// standard input and answering on standard output, at a priority below the
// program that started it.
#include <sys/resource.h>

#include "UiApp.h"
#include "WaitDlg.h"

int main(int argc, char** argv)
{
    mx::ui::InitApplication(&argc, argv);
    setpriority(PRIO_PROCESS, 0, 1);
    CWaitDialog dlg;
    dlg.SetChannel(0, 1);
    dlg.DoModal();
    return 0;
}

// MxSetIp: the server-address tool. With the installers' '-' form among its
// arguments it adds a product to the product list and ends; otherwise it
// shows its dialog and ends when the dialog closes.
#include <string>

#include "MxCodePage.h"
#include "MxSetIpDlg.h"
#include "UiApp.h"

int main(int argc, char** argv)
{
    // Only the arguments count: a '-' in the program's own path is no command.
    std::string args;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            args += ' ';
        args += mx::FromUtf8(argv[i]);
    }
    mx::ui::InitApplication(&argc, argv);
    if (MxSetIpCommandLine(args.c_str()))
        return 0;
    MxSetIpRegisterResources();
    CMxSetIpDlg dlg;
    dlg.DoModal();
    return 0;
}

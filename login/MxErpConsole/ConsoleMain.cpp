// The launcher console program: its application object, and the server questions
// as windows.
#include "ConsoleApp.h"
#include "MxNetServerRegOpUi.h"

int main(int argc, char** argv)
{
    // The reconnect question with "重新设置(&S)" where a user sees windows.
    MxNetServerRegOpUiInit();
    CConsoleApp app;
    return AfxWinMain(app, argc, argv);
}

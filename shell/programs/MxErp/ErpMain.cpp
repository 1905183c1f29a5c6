// The general-ledger program: its application object, and the server questions
// as windows.
#include "MxErpApp.h"
#include "MxNetServerRegOpUi.h"

int main(int argc, char** argv)
{
    // The reconnect question with "重新设置(&S)" where a user sees windows.
    MxNetServerRegOpUiInit();
    CErpApp app;
    return AfxWinMain(app, argc, argv);
}

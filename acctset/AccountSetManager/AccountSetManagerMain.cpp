// The administrator's program: its application object, and the server questions
// as windows.
#include "AccountSetManagerApp.h"
#include "MxNetServerRegOpUi.h"

int main(int argc, char** argv)
{
    // The reconnect question with "重新设置(&S)" where a user sees windows.
    MxNetServerRegOpUiInit();
    CAccountSetManagerApp app;
    return AfxWinMain(app, argc, argv);
}

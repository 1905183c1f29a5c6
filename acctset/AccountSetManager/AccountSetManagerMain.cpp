// The administrator's program: its application object and nothing more.
#include "AccountSetManagerApp.h"

int main(int argc, char** argv)
{
    CAccountSetManagerApp app;
    return AfxWinMain(app, argc, argv);
}

// The general-ledger program: its application object and nothing more.
#include "MxErpApp.h"

int main(int argc, char** argv)
{
    CErpApp app;
    return AfxWinMain(app, argc, argv);
}

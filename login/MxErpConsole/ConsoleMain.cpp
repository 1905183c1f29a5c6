// The launcher console program: its application object and nothing more.
#include "ConsoleApp.h"

int main(int argc, char** argv)
{
    CConsoleApp app;
    return AfxWinMain(app, argc, argv);
}

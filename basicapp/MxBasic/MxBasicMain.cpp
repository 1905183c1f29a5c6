// The basic-data program: its application object and nothing more.
#include "MxBasicApp.h"

int main(int argc, char** argv)
{
    CMxBasicApp app;
    return AfxWinMain(app, argc, argv);
}

// The fixed-assets program: its application object and nothing more.
#include "AssetsApp.h"

int main(int argc, char** argv)
{
    CAssetsApp app;
    return AfxWinMain(app, argc, argv);
}

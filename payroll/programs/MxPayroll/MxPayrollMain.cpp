// The payroll program: its application object and nothing more.
#include "GzApp.h"

int main(int argc, char** argv)
{
    CGzApp app;
    return AfxWinMain(app, argc, argv);
}

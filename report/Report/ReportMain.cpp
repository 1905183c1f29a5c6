// The report program: its application object and nothing more.
#include "ReportApp.h"

int main(int argc, char** argv)
{
    CReportApp app;
    return AfxWinMain(app, argc, argv);
}

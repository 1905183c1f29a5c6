// A stand-in of the report program: appends its arguments and then the
// session tag it was handed ("sMachine_hInstance"), a line each per run, to
// the file named by ERP_STUB_LOG, then ends with status 0.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const char* log = std::getenv("ERP_STUB_LOG");
    if (!log)
        return 1;
    FILE* f = std::fopen(log, "a");
    if (!f)
        return 1;
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "%s%s", i > 1 ? " " : "", argv[i]);
    std::fprintf(f, "\n");
    const char* tag = std::getenv("sMachine_hInstance");
    std::fprintf(f, "%s\n", tag ? tag : "");
    std::fclose(f);
    return 0;
}

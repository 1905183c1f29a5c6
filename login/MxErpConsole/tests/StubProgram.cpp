// A stand-in for the applications the launcher starts: it writes what it was
// handed (its name and arguments, the start-mode variables, the machine tag),
// the take-over of the handed login token and the launcher's session row it
// then finds under that tag into $CONSOLE_STUB_LOG/<program>.txt, one
// "key=value" line each, then ends.
#include <cstdio>
#include <string>

#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxPath.h"
#include "MxProcess.h"

namespace {

// A variable as a system string (the environment holds UTF-8).
std::string Env(const char* name)
{
    char buf[512];
    const DWORD n = ::GetEnvironmentVariable(name, buf, sizeof buf);
    return n > 0 && n < sizeof buf ? std::string(buf, n) : "(unset)";
}

// The launcher's row: lModulId 0 and the handed machine tag, read after the
// login token was taken over ("takeover" gets the result and the operator).
std::string SessionRow(const std::string& machine, std::string& takeover)
{
    CMqCwDB fin;
    MqCwDBInfo* info = nullptr;
    if (!fin.DBNetOpen(info, GetMqzwSetName(), GetProductKey()))
        return "no settings database";
    char* name = info->szName;
    CSQLDB* db = fin.GetSpecSQLDB(name);
    LONG user = 0;
    const int taken = MxLoginTakeOver(db, Env(MX_LOGIN_TOKEN_VARIABLE).c_str(), user);
    takeover = std::to_string(taken) + "," + std::to_string(static_cast<int>(user));
    const CString sql = "SELECT lAccountId, lUserId FROM RegisterModul WHERE lModulId = 0 AND sMachine = " +
                        CMqCwDB::SQLQuote(machine.c_str());
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::string row = "none";
    if (db && db->GetData(sql, cells, cols, rows) == 0 && cells && rows == 1 && cols == 2)
        row = std::string(cells[0] ? cells[0] : "") + "," + (cells[1] ? cells[1] : "");
    else if (rows > 1)
        row = "several";
    if (db)
        db->ReleaseBuffer(cells, cols, rows);
    fin.DBClose(info);
    return row;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string program(mx::FileNameOf(mx::ExecutablePath()));
    const std::string path = mx::OsPath(Env("CONSOLE_STUB_LOG") + "/" + program + ".txt");
    std::string args;
    for (int i = 1; i < argc; ++i)
        args += (i > 1 ? " " : "") + std::string(argv[i]);
    const std::string machine = Env("sMachine_hInstance");
    std::string takeover = "none";
    const std::string row = SessionRow(machine, takeover);
    const std::string text = "args=" + args + "\nERPVER=" + Env("ERPVER") + "\nWAGENVER=" + Env("WAGENVER") +
                             "\nMXBASICVER=" + Env("MXBASICVER") + "\nsMachine_hInstance=" + machine +
                             "\ntakeover=" + takeover + "\nrow=" + row + "\n";
    // Written whole under a temporary name, so that a reader never sees half.
    const std::string tmp = path + ".part";
    if (FILE* f = std::fopen(tmp.c_str(), "w")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);
        std::rename(tmp.c_str(), path.c_str());
    }
    return 0;
}

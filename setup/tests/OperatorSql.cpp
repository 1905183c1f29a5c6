// An operator's own plain SQL through a running gateway, as the office road
// tries it: logs operator USERID in with PASSWORD on DATABASE (a ticket
// admits the database that issued it), then sends SQL there under that
// login. Prints "written" or "refused: <the gateway's text>"; status 0 for
// either, 2 when the open or the login failed.
//   OperatorSql PORT DATABASE USERID PASSWORD SQL
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GatewayLogin.h"
#include "MxCodePage.h"
#include "SQLDB.h"

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: OperatorSql PORT DATABASE USERID PASSWORD SQL\n");
        return 2;
    }
    const std::string url = std::string("http://127.0.0.1:") + argv[1] + "/";
    CSQLDB db;
    db.SetUrl(url.c_str());
    if (db.Open(argv[2], "", "", "") != 0) {
        std::printf("open failed: %s\n", mx::ToUtf8(db.GetErrorInfo()).c_str());
        return 2;
    }
    std::string out;
    const int r = db.Login(0, std::atoi(argv[3]), argv[4], out);
    if (r != LOGIN_OK) {
        std::printf("login failed: %d\n", r);
        return 2;
    }
    CSQLDB::SetLoginTicket(out.substr(0, out.find(';')).c_str());
    if (db.ExecuteSQL(mx::FromUtf8(argv[5]).c_str()) == 0)
        std::printf("written\n");
    else
        std::printf("refused: %s\n", mx::ToUtf8(db.GetErrorInfo()).c_str());
    return 0;
}

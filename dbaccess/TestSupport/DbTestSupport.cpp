// The gateway child of the tests (see DbTestSupport.h).
#include "DbTestSupport.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "GatewayLogin.h"
#include "MxPath.h"
#include "MxRegistry.h"
#include "PackStream.h"
#include "SQLDB.h"

namespace dbtest {

namespace {

std::string Env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// RelayServer beside the running program.
std::string RelayProgram()
{
    const std::string bin = Env("MX_BIN_DIR");
    return (bin.empty() ? mx::OsPath(mx::ProgramFolder().GetString()) : bin) + "/RelayServer";
}

}  // namespace

CTestRelay::CTestRelay(RelayEngine engine, const char* tag) : m_home(TempFolder(tag))
{
    if (engine == RelayEngine::Postgres) {
        m_settings["DBINFO"] = "SQLSERVER";
        m_settings["DBSERVER"] = PgConnInfo() ? PgConnInfo() : "";
        // The test servers' login is their superuser: the gateways of the
        // tests are allowed it (the refusal has its own test).
        m_settings["AllowPrivilegedRole"] = "1";
    } else {
        m_settings["DBINFO"] = "SYBASE";
    }
}

CTestRelay::~CTestRelay()
{
    Stop(SIGTERM);
    // The roles go when nothing of theirs is left on the server.
    if (!m_owner.empty()) {
        localsql::CSQLDB admin;
        if (admin.Open("postgres", "", "", PgServerOption().c_str()) == 0)
            for (const std::string* role : {&m_client, &m_data, &m_owner})
                admin.ExecuteSQL(("DROP ROLE IF EXISTS \"" + *role + "\"").c_str());
    }
}

bool CTestRelay::UseClientLogin()
{
    localsql::CSQLDB admin;
    if (!PgConnInfo() || admin.Open("postgres", "", "", PgServerOption().c_str()) != 0)
        return false;
    m_owner = UniqueName("gw_owner");
    m_data = UniqueName("gw_data");
    m_client = UniqueName("gw_client");
    const std::string sql = "CREATE ROLE \"" + m_owner + "\" LOGIN CREATEDB;CREATE ROLE \"" + m_data +
                            "\" NOLOGIN;GRANT \"" + m_data + "\" TO \"" + m_owner + "\";CREATE ROLE \"" + m_client +
                            "\" LOGIN IN ROLE \"" + m_data + "\"";
    if (admin.ExecuteSQL(sql.c_str()) != 0)
        return false;
    Set("DBUSERNAME", m_owner);
    Set("DBCLIENTUSERNAME", m_client);
    Set("AllowPrivilegedRole", "0");
    return true;
}

bool CTestRelay::GiveToOwner(const std::string& db)
{
    localsql::CSQLDB admin, inside;
    if (m_owner.empty() || admin.Open("postgres", "", "", PgServerOption().c_str()) != 0 ||
        admin.ExecuteSQL(("ALTER DATABASE \"" + db + "\" OWNER TO \"" + m_owner + "\"").c_str()) != 0 ||
        inside.Open(db.c_str(), "", "", PgServerOption().c_str()) != 0)
        return false;
    // The extensions too, as CREATE EXTENSION by the owner leaves them (a
    // restore drops and makes them again); there is no ALTER for that.
    if (inside.ExecuteSQL(("ALTER SCHEMA public OWNER TO \"" + m_owner + "\"").c_str()) != 0 ||
        inside.ExecuteSQL(("UPDATE pg_extension SET extowner = (SELECT oid FROM pg_roles WHERE rolname = '" + m_owner +
                           "') WHERE extname <> 'plpgsql'")
                              .c_str()) != 0)
        return false;
    const std::string sql =
        "DO $$ DECLARE r record; BEGIN FOR r IN SELECT c.relname, c.relkind FROM pg_class c JOIN pg_namespace n ON "
        "n.oid = c.relnamespace WHERE n.nspname = 'public' AND c.relkind IN ('r', 'v', 'S') AND NOT EXISTS (SELECT 1 "
        "FROM pg_depend d WHERE d.objid = c.oid AND d.deptype IN ('a', 'i')) LOOP EXECUTE format('ALTER %s public.%I "
        "OWNER TO %I', CASE r.relkind WHEN 'v' THEN 'VIEW' WHEN 'S' THEN 'SEQUENCE' ELSE 'TABLE' END, r.relname, '" +
        m_owner + "'); END LOOP; END $$";
    return inside.ExecuteSQL(sql.c_str()) == 0;
}

void CTestRelay::Set(const std::string& name, const std::string& value)
{
    m_settings[name] = value;
    m_dirty = true;
}

// Writes the settings into the server's own registry: this process's
// registry points there only while they are written.
bool CTestRelay::WriteSettings()
{
    if (!m_dirty)
        return true;
    const std::string saved = Env("CORVENDA_REGISTRY");
    const bool had = std::getenv("CORVENDA_REGISTRY") != nullptr;
    setenv("CORVENDA_REGISTRY", (m_home + "/registry").c_str(), 1);
    mx::ResetRegistryForTest();
    bool ok = false;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvenda\\RelayServer", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                       &key, nullptr) == ERROR_SUCCESS) {
        ok = true;
        for (const auto& [name, value] : m_settings)
            ok = RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                               static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS &&
                 ok;
        RegCloseKey(key);
    }
    if (had)
        setenv("CORVENDA_REGISTRY", saved.c_str(), 1);
    else
        unsetenv("CORVENDA_REGISTRY");
    mx::ResetRegistryForTest();
    m_dirty = !ok;
    return ok;
}

bool CTestRelay::Start(int port)
{
    Stop(SIGKILL);
    if (!WriteSettings())
        return false;
    // The child's output goes to a file, so that its events stay readable.
    const std::string log = m_home + "/output.log";
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0)
        return false;
    const std::string exe = RelayProgram();
    const std::string registry = m_home + "/registry";
    const std::string portText = std::to_string(port);
    // Started from the main thread, the server ends with the test process
    // however that ends (the signal follows the thread that forks, so a
    // server another thread starts is left to Stop).
    const bool mainThread = gettid() == getpid();
    m_pid = fork();
    if (m_pid == 0) {
        if (mainThread)
            prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Its errors go to its log too: a server left running never holds
        // the test runner's output open.
        dup2(out, 1);
        dup2(out, 2);
        setenv("CORVENDA_HOME", m_home.c_str(), 1);
        setenv("CORVENDA_REGISTRY", registry.c_str(), 1);
        unsetenv("INVOCATION_ID");  // never a service: the events go to the output too
        execl(exe.c_str(), exe.c_str(), "--port", portText.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out);
    if (m_pid < 0)
        return false;
    // "RelayServer listening on ADDRESS:PORT, data in ..." as the first line.
    m_port = 0;
    for (int waited = 0; waited < 30000 && m_port <= 0; waited += 5) {
        const std::string text = Output();
        const size_t eol = text.find('\n');
        if (eol != std::string::npos) {
            const size_t at = text.find("listening on ");
            const size_t colon = at < eol ? text.find(':', at) : std::string::npos;
            m_port = colon < eol ? std::atoi(text.c_str() + colon + 1) : 0;
            if (m_port <= 0)
                break;
        } else if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            m_pid = -1;
            break;
        }
        if (m_port <= 0)
            usleep(5000);
    }
    if (m_port <= 0)
        Stop(SIGKILL);
    return m_port > 0;
}

std::string CTestRelay::Output() const
{
    std::string text;
    if (FILE* f = std::fopen((m_home + "/output.log").c_str(), "r")) {
        char buf[4096];
        for (size_t k; (k = std::fread(buf, 1, sizeof buf, f)) > 0;)
            text.append(buf, k);
        std::fclose(f);
    }
    return text;
}

void CTestRelay::Stop(int sig)
{
    if (m_pid > 0) {
        kill(m_pid, sig);
        waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
}

std::string CTestRelay::Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

std::string PostHead(size_t length)
{
    return "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

RawReply RawPost(int port, const std::string& head, const std::vector<uint8_t>& body, const std::string& from)
{
    RawReply out;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (!from.empty()) {
        sockaddr_in own{};
        own.sin_family = AF_INET;
        if (inet_pton(AF_INET, from.c_str(), &own.sin_addr) != 1 ||
            bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0) {
            close(fd);
            return out;
        }
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return out;
    }
    std::string req = head;
    req.append(reinterpret_cast<const char*>(body.data()), body.size());
    (void)!send(fd, req.data(), req.size(), MSG_NOSIGNAL);
    std::string all;
    char buf[4096];
    for (ssize_t k; (k = recv(fd, buf, sizeof buf, 0)) > 0;) {
        all.append(buf, static_cast<size_t>(k));
        const size_t end = all.find("\r\n\r\n");
        const size_t field = all.find("Content-Length: ");
        if (end != std::string::npos && field < end &&
            all.size() >= end + 4 + std::strtoull(all.c_str() + field + 16, nullptr, 10))
            break;
    }
    close(fd);
    if (all.rfind("HTTP/1.1 ", 0) == 0)
        out.status = std::atoi(all.c_str() + 9);
    const size_t end = all.find("\r\n\r\n");
    if (end != std::string::npos)
        out.body.assign(all.begin() + static_cast<long>(end) + 4, all.end());
    return out;
}

bool CRawSession::Call(const char* name, uint32_t returnKind, const std::vector<const char*>& texts, const uint8_t** item)
{
    return CallWith(
        name, returnKind, static_cast<int>(texts.size()),
        [&](PackStream& s) {
            for (const char* t : texts)
                PackWriteString(s, t);
        },
        item);
}

bool CRawSession::CallWith(const char* name, uint32_t returnKind, int count,
                           const std::function<void(PackStream&)>& args, const uint8_t** item, std::string* outText)
{
    PackStream s;
    s.AppendText(name);
    s.AppendInt(returnKind);
    s.AppendInt(static_cast<DWORD>(count + 1));
    PackWriteValue(s, PIT_OUT | PIT_INTREF, static_cast<DWORD>(m_handle));
    args(s);
    s.AppendByte(0);
    if (!s.Compress(PACK_STORED))
        return false;
    const std::vector<uint8_t> body(s.CompressedData(), s.CompressedData() + s.CompressedLength());
    std::string head = "POST / HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n";
    if (!m_ticket.empty())
        head += "X-Mx-Login: " + m_ticket + "\r\n";
    const RawReply r = RawPost(m_port, head + "\r\n", body, m_from);
    PackReader rd;
    const BYTE* first = nullptr;
    if (r.status != 200 || r.body.empty() || !rd.Fill(r.body.data(), static_cast<int>(r.body.size())) ||
        !rd.ReadItem(first) || !first)
        return false;
    // The result item outlives the reader as a copy.
    m_reply.assign(first, first + std::max<DWORD>(PackItemSize(first), 8));
    *item = m_reply.data();
    const BYTE* handle = nullptr;
    if (rd.ReadItem(handle) && handle && PackItemType(handle) == PIT_INTREF)
        m_handle = static_cast<int>(PackItemValue(handle));
    const BYTE* text = nullptr;
    if (outText && rd.ReadItem(text) && text && PackItemType(text) == PIT_STRING && PackItemSize(text) > 8)
        outText->assign(reinterpret_cast<const char*>(text + 8));
    return true;
}

int CRawSession::Login(int set, int userId, const char* typed)
{
    const BYTE* item = nullptr;
    std::string out;
    if (!CallWith(
            "DBELogin", PRK_INT, 4,
            [&](PackStream& s) {
                PackWriteValue(s, PIT_INT, static_cast<DWORD>(set));
                PackWriteValue(s, PIT_INT, static_cast<DWORD>(userId));
                PackWriteString(s, typed ? typed : "");
                PackWritePlaceholder(s, PIT_OUT | PIT_STRING);
            },
            &item, &out))
        return -8;
    const int r = static_cast<int>(PackItemValue(item));
    if (!out.empty())
        m_ticket = out.substr(0, out.find(';'));
    return r;
}

std::string CRawSession::HandOver()
{
    const BYTE* item = nullptr;
    std::string out;
    if (!CallWith(
            "DBELoginHandOver", PRK_INT, 1, [](PackStream& s) { PackWritePlaceholder(s, PIT_OUT | PIT_STRING); }, &item,
            &out))
        return {};
    return out.substr(0, out.find(';'));
}

int CRawSession::SetPresence(const char* tag, int everyMs)
{
    const BYTE* item = nullptr;
    return CallWith(
               "DBESetPresence", PRK_INT, 2,
               [&](PackStream& s) {
                   PackWriteString(s, tag);
                   PackWriteValue(s, PIT_INT, static_cast<DWORD>(everyMs));
               },
               &item)
               ? static_cast<int>(PackItemValue(item))
               : -8;
}

bool CRawSession::Create()
{
    m_handle = 0;
    const BYTE* item = nullptr;
    if (!Call("DBECreateDB", PRK_INT, {}, &item))
        return false;
    m_handle = static_cast<int>(PackItemValue(item));
    return m_handle != 0;
}

int CRawSession::Open(const char* db, const char* options)
{
    const BYTE* item = nullptr;
    return Call("DBEOpen", PRK_INT, {db, "", "", options}, &item) ? static_cast<int>(PackItemValue(item)) : -8;
}

int CRawSession::Close()
{
    const BYTE* item = nullptr;
    return Call("DBEClose", PRK_INT, {}, &item) ? static_cast<int>(PackItemValue(item)) : -8;
}

int CRawSession::Exec(const char* sql)
{
    const BYTE* item = nullptr;
    return Call("DBEExecuteSQL", PRK_INT, {sql}, &item) ? static_cast<int>(PackItemValue(item)) : -8;
}

static std::string TextOf(const BYTE* item)
{
    if (!item || PackItemType(item) != PIT_STRING || PackItemSize(item) < 9)
        return std::string();
    return std::string(reinterpret_cast<const char*>(item + 8));
}

std::string CRawSession::CallDll(const char* function, const char* param)
{
    const BYTE* item = nullptr;
    return Call("DBECallDllFunc", PRK_TEXT, {"MxOperate", function, param}, &item) ? TextOf(item) : std::string();
}

int CRawSession::Rights(int call, const std::vector<std::string>& fields, int* newId)
{
    PackStream s;
    s.AppendText("DBERightsWrite");
    s.AppendInt(PRK_INT);
    s.AppendInt(4);
    PackWriteValue(s, PIT_OUT | PIT_INTREF, static_cast<DWORD>(m_handle));
    PackWriteValue(s, PIT_INT, static_cast<DWORD>(call));
    std::vector<const char*> texts;
    for (const std::string& f : fields)
        texts.push_back(f.c_str());
    PackWriteStringArray(s, static_cast<int>(texts.size()), texts.data());
    PackWriteValue(s, PIT_OUT | PIT_INTREF, 0);
    s.AppendByte(0);
    if (!s.Compress(PACK_STORED))
        return -8;
    const std::vector<uint8_t> body(s.CompressedData(), s.CompressedData() + s.CompressedLength());
    std::string head = "POST / HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n";
    if (!m_ticket.empty())
        head += "X-Mx-Login: " + m_ticket + "\r\n";
    const RawReply r = RawPost(m_port, head + "\r\n", body);
    PackReader rd;
    const BYTE* first = nullptr;
    if (r.status != 200 || r.body.empty() || !rd.Fill(r.body.data(), static_cast<int>(r.body.size())) ||
        !rd.ReadItem(first) || !first)
        return -8;
    const int result = static_cast<int>(PackItemValue(first));
    const BYTE* item = nullptr;
    for (int i = 0; i < 2 && rd.ReadItem(item) && item; ++i)
        if (i == 1 && newId && PackItemType(item) == PIT_INTREF)
            *newId = static_cast<int>(PackItemValue(item));
    return result;
}

std::string CRawSession::ErrorInfo()
{
    const BYTE* item = nullptr;
    return Call("DBEGetErrorInfo", PRK_TEXT, {}, &item) ? TextOf(item) : std::string();
}

int CTestRelay::LogIn(int set, int userId, const char* typed)
{
    CSQLDB db;
    db.SetUrl(Url().c_str());
    if (db.Open(gatewaylogin::SettingsDbName(), "", "", "") != 0)
        return LOGIN_E_DB;
    std::string out;
    const int r = db.Login(set, userId, typed, out);
    if (r == LOGIN_OK)
        CSQLDB::SetLoginTicket(out.substr(0, out.find(';')).c_str());
    db.Close();
    return r;
}

}  // namespace dbtest

// The installation kit: the checks before an installation, the install plan
// as a table of items (each with its install and its remove), the manifest
// <prefix>/Uninst.lst written as the items go, the uninstaller's walk back
// through it, and one replaceable table of the outside tools every command
// runs through. No windows: the wizard and the uninstaller show what the kit
// reports. Texts for people are in the system code page; files for others
// (desktop entries, icons, the unit) are UTF-8.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace setup {

// ---- outside tools ---------------------------------------------------------

// One run of an outside tool: the full argument vector, its exit status and
// what it wrote (standard output and error together).
struct CToolRun
{
    std::string tool;
    std::vector<std::string> argv;
    int status = 0;
    std::string output;
};

// Status of a tool that could not be started, and of one ended at its limit.
constexpr int kToolNotStarted = -1;
constexpr int kToolTimedOut = -2;

// The outside tools by name with their full paths; every command of the kit
// runs through it with an argument vector, never a shell. Tests point the
// names at recording stand-ins.
class CTools
{
public:
    CTools();  // the table of the system's own tools
    void SetPath(const std::string& tool, const std::string& path);
    std::string PathOf(const std::string& tool) const;
    // The tools of the table, in its order.
    std::vector<std::string> Names() const;

    // Runs the tool with args (and extra environment NAME=value entries),
    // waiting at most timeoutMs (0: until it ends): the exit status, 128 +
    // signal, kToolNotStarted or kToolTimedOut (the tool is then killed).
    // Each line of output goes to the output sink as it comes.
    int Run(const std::string& tool, const std::vector<std::string>& args, int timeoutMs = 0,
            const std::vector<std::string>& env = {});
    // The same for a program of the medium, named by its full path.
    int RunPath(const std::string& path, const std::vector<std::string>& args, int timeoutMs = 0,
                const std::vector<std::string>& env = {});
    const std::vector<CToolRun>& Runs() const { return m_runs; }
    std::function<void(const std::string& line)> output;
    // Called every 250 ms while a tool runs (a window keeps answering).
    std::function<void()> idle;

private:
    std::vector<std::pair<std::string, std::string>> m_paths;
    std::vector<CToolRun> m_runs;
};

// ---- checks ----------------------------------------------------------------

struct CCheck
{
    bool accepted = false;
    std::string messages;  // for the information area, "\r\n" line ends
};

// The system check over the text of /etc/os-release (empty: no file):
// Debian 12 and later, and systems whose ID_LIKE names debian.
CCheck CheckSystem(const std::string& osRelease, bool fileFound);
// The runtime packages of the list that dpkg-query does not report installed.
std::vector<std::string> MissingPackages(CTools& tools, const std::vector<std::string>& packages);
// The packages of a list file: one a line, '#' comments.
std::vector<std::string> ReadPackageList(const std::string& path);
// "安装程序没有在您的系统中找到运行库：..." for the missing packages.
std::string MissingPackagesText(const std::vector<std::string>& missing);
// The medium's runtime step: the packages of the list file that are
// missing, installed with apt-get (the index updated first), each step
// said as it goes. 0 when nothing is missing or all were installed, else
// 1 with the failure said (an unreadable or empty list too).
int InstallRuntime(CTools& tools, const std::string& listPath, const std::function<void(const std::string&)>& say);

// ---- the plan --------------------------------------------------------------

struct COptions
{
    bool server = false;
    bool client = false;
    bool withPostgres = false;
    bool listenAll = false;
    std::string connectionFile;  // a client file (.lok) naming the server
    std::string prefix = "/opt/corvenda";
    std::string root;     // every written path lies under it ("" for /)
    std::string payload;  // the staged program tree of the medium
    std::string admin;    // the installing administrator (joins the group, owns the client file)
    std::string product;  // the programs' product key and its display name
    std::string productName;
    bool applyOwnership = false;  // chown as recorded (root only)
    bool purge = false;           // uninstall: data, settings, user and role too
    bool newKey = false;          // a new access key in place of the one kept from before
};

// The fixed places of an installation.
extern const char* const kDataRoot;        // /var/lib/corvenda
extern const char* const kSettingsFolder;  // /etc/corvenda
extern const char* const kGatewayStore;    // /etc/corvenda/gateway
extern const char* const kClientFile;      // /etc/corvenda/MxErpSvr.lok
extern const char* const kUnitFile;        // /etc/systemd/system/RelayServer.service
extern const char* const kGatewayPort;     // 8480
// The gateway's command, <prefix>/bin/corvenda-gateway (in the tool table as
// "corvenda-gateway"; an empty path there means the installed one).
std::string GatewayCommandPath(const COptions& options);

// One line of the manifest: the item that wrote it, a path or a name, and
// the mode and owner it was given.
struct CEntry
{
    std::string item;
    std::string path;
    unsigned mode = 0;
    std::string owner;  // user:group
};

struct CReport
{
    std::vector<std::string> done;    // what was installed or removed
    std::vector<std::string> kept;    // what an uninstall left in place on purpose
    std::vector<std::string> failed;  // what failed or was refused, with why
    std::string clientFile;           // the client file written, if any
    std::string closing;              // the closing text
    bool Ok() const { return failed.empty(); }
};

class CKit
{
public:
    CKit(COptions options, CTools& tools);

    // Installs the chosen roles; items already in the manifest are not
    // installed again. Each step's messages go to say as they happen. What
    // an earlier uninstall kept (the kept list) joins the new manifest, so
    // that a later purge removes it too: the service user an earlier run
    // made, the cluster it started.
    CReport Install();
    // Stops the gateway (at most 3 s), then removes the manifest's entries
    // in reverse order, the PostgreSQL clusters the kit started last;
    // refuses entries outside the installation's places. What it keeps
    // (without purge) or could not remove stays listed: in the manifest
    // while the installation folder is there, else in the kept list. Without
    // a manifest (the medium's uninstaller, or after a plain uninstall) it
    // works on the kept list.
    CReport Uninstall();

    // The manifest's entries (the file's OS path under the root).
    std::string ManifestPath() const;
    std::vector<CEntry> ReadManifest() const;
    // The kept list <root>/etc/corvenda/Uninst.lst, which stays with the
    // settings after a plain uninstall.
    std::string KeptListPath() const;
    // Where an installation path lies when written (under the root).
    std::string Place(const std::string& path) const;

    std::function<void(const std::string& text)> say;

    // For the item rows.
    const COptions& Options() const { return m_o; }
    CTools& Tools() { return m_tools; }
    CReport& Report() { return m_report; }
    bool Has(const std::string& item) const;
    // Records an entry (appended to the manifest at once) and applies the
    // ownership when that is on.
    bool Record(const CEntry& e);
    void Say(const std::string& text);
    bool Fail(const std::string& what);
    // Makes a folder with its mode and owner and records it for item.
    bool MakeFolder(const std::string& item, const std::string& path, unsigned mode, const std::string& owner);
    // Writes a file whole (its mode set before any byte) and records it.
    bool WriteFile(const std::string& item, const std::string& path, const std::string& bytes, unsigned mode,
                   const std::string& owner);
    // Runs a tool, reports a failure with its status; true on status 0.
    bool RunTool(const std::string& what, const std::string& tool, const std::vector<std::string>& args,
                 int timeoutMs = 0, const std::vector<std::string>& env = {});
    // Whether an entry may be removed: its path lies inside the places its
    // item owns, and nothing on the way is a symbolic link.
    bool SafeEntry(const CEntry& e, std::string& why) const;

private:
    COptions m_o;
    CTools& m_tools;
    CReport m_report;
    std::vector<CEntry> m_manifest;
    std::vector<CEntry> m_kept;  // the kept list as read at the start
};

// The programs that get desktop entries, with their Chinese names and icons;
// only those present in the program folder are given one.
struct CProgramRow
{
    const char* program;
    const char* name;    // system code page
    const char* colour;  // the icon's colour
    bool server;         // the gateway manager: a server role item
};
const std::vector<CProgramRow>& ProgramRows();

// The text of a desktop entry and of an icon (both UTF-8).
std::string DesktopEntryText(const CProgramRow& row, const std::string& exe, const std::vector<std::string>& env);
std::string IconText(const CProgramRow& row);

// The host part and port of a client file's address ("host[:port]"; 8480
// when it names none).
void SplitAddress(const std::string& address, std::string& host, int& port);

}  // namespace setup

// The product list and settings keys in the registry, the encoded form of
// address texts, and the reconnect and lock questions: the dialogs of the
// window library when a program installed them, else the platform's message box.
#include "MxNetServerRegOp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxOs.h"
#include "MxRegistry.h"
#include "ZStream.h"

namespace {

// Bounds a registry value in ReadItem and also a whole key file in ReadKey. Address texts are
// stored as two hex digits per compressed byte, so 1000 bytes hold at most 500 compressed ones.
constexpr DWORD kValueMax = 1000;  // readers read at most this many bytes
// Indexed by the MXNET_ item numbers, so the order here is tied to those constants. ValidItem
// takes MXNET_ACCESSKEY as the highest index, so a name added behind it stays out of reach until
// that bound moves too.
const char* const kItemNames[] = {"DBSERVER", "DBPORT", "PROXYSERVER", "PROXYPORT", "PROXYACCESS", "ACCESSKEY"};

// Takes both letter cases, although SetRegKey writes capitals. Any other character counts as 0 and
// is not reported, so GetRegKey learns of damaged text only when Uncompress refuses the bytes.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    return 0;
}

// Creates the list when it is missing, so on a fresh machine callers get an empty list and not a
// failure. The caller owns the handle and must close it.
HKEY OpenProductList()
{
    HKEY key = nullptr;
    return RegCreateKeyEx(HKEY_LOCAL_MACHINE, MXNET_PRODUCT_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                          nullptr, &key, nullptr) == ERROR_SUCCESS
               ? key
               : nullptr;
}

// "display,n,subkey" into root key and subkey; false without two commas.
bool SplitProduct(const std::string& data, HKEY& root, CString& subkey)
{
    // For "Shop,2,SOFTWARE\Shop" the commas are at a = 4 and b = 6, so n is 2, root is 0x80000002
    // (HKEY_LOCAL_MACHINE) and subkey is "SOFTWARE\Shop". Later commas stay in the subkey. Both
    // outputs are set only after both commas are found, so a failure leaves them as the caller had
    // them.
    const std::size_t a = mx::FindChar(data, ',');
    const std::size_t b = a == std::string::npos ? a : mx::FindChar(data, ',', a + 1);
    if (b == std::string::npos)
        return false;
    const unsigned n = static_cast<unsigned>(std::strtoul(data.substr(a + 1, b - a - 1).c_str(), nullptr, 10));
    root = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u + n));
    subkey = data.substr(b + 1);
    return true;
}

// The product's settings key, created when missing; NULL on failure.
HKEY OpenSettings(HKEY root, const CString& subkey)
{
    HKEY key = nullptr;
    return RegCreateKeyEx(root, subkey.GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                          &key, nullptr) == ERROR_SUCCESS
               ? key
               : nullptr;
}

// Because OpenSettings creates what it opens, even a read leaves the settings key behind. An empty
// result stands for a missing value, a failed query and a stored empty text alike.
CString ReadItem(HKEY root, const CString& subkey, int item)
{
    HKEY key = OpenSettings(root, subkey);
    if (!key)
        return CString();
    // The spare zeroed byte keeps the text terminated even when the value fills all 1000 bytes.
    // Registry data need not carry its own terminator, hence the strnlen over the returned size
    // below.
    char buf[kValueMax + 1] = {};
    DWORD size = kValueMax;
    DWORD type = 0;
    const bool ok = RegQueryValueEx(key, kItemNames[item], nullptr, &type, reinterpret_cast<BYTE*>(buf), &size) ==
                    ERROR_SUCCESS;
    RegCloseKey(key);
    return ok ? CString(buf, static_cast<int>(strnlen(buf, size))) : CString();
}

int WriteItem(HKEY root, const CString& subkey, const char* text, int item)
{
    HKEY key = OpenSettings(root, subkey);
    if (!key)
        return 0;
    // The stored length leaves out the terminating NUL, which ReadItem does not need. A null text
    // is written as an empty value; the value is not deleted.
    const DWORD len = static_cast<DWORD>(text ? std::strlen(text) : 0);
    const bool ok = RegSetValueEx(key, kItemNames[item], 0, REG_SZ, reinterpret_cast<const BYTE*>(text ? text : ""),
                                  len) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok ? 1 : 0;
}

// Must be passed before an item number reaches kItemNames. The four public get and set functions
// check it first, so a bad number touches no registry key.
bool ValidItem(int item) { return item >= 0 && item <= MXNET_ACCESSKEY; }

// The name of the product at a position of the list; empty when none.
CString ProductAt(int pos)
{
    HKEY list = OpenProductList();
    // The list is already open when pos is tested, so the negative case has to close it before
    // returning. Without the test, -1 would turn into a huge unsigned index.
    if (!list || pos < 0)
        return list ? (RegCloseKey(list), CString()) : CString();
    char name[261] = {};
    DWORD nameLen = sizeof name - 1;
    const bool ok = RegEnumValue(list, static_cast<DWORD>(pos), name, &nameLen, nullptr, nullptr, nullptr, nullptr) ==
                    ERROR_SUCCESS;
    RegCloseKey(list);
    return ok ? CString(name) : CString();
}

// "/etc/app/store" gives "/etc/app", "/store" gives "/" and a bare "store" gives ".", so adding
// "/" and a file name yields a usable path in each case.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/")
                                                                      : path.substr(0, slash);
}

// The key files of a product in the order a reader looks at them: the
// user's own beside the overlay (when the machine store is written through
// one), then the machine's. The first is the one a writer writes.
std::vector<std::string> KeyFiles(const char* product)
{
    // A product name that cannot be a file name gives an empty list. ReadKey then goes straight to
    // the registry value, while WriteKey refuses with 0.
    const CString name = AccessKeyFileName(product);
    if (name.IsEmpty())
        return {};
    std::vector<std::string> files;
    const std::string overlay = mx::RegistryOverlayPath();
    if (!overlay.empty())
        files.push_back(FolderOf(overlay) + "/" + name.GetString());
    files.push_back(FolderOf(mx::RegistryStorePath(true)) + "/" + name.GetString());
    return files;
}

CString ReadKey(const char* product, HKEY root, const CString& subkey)
{
    // The first file that can be read decides, even when it is empty or too long; neither the next
    // file nor the registry is asked after it. The registry value counts only when no key file
    // could be read.
    for (const std::string& path : KeyFiles(product)) {
        std::string text;
        if (!mx::ReadWholeFile(path, text))
            continue;
        // The size is taken before the line end is stripped, so the "\n" that WriteKeyFile appends
        // counts too: a key written there can have 999 bytes and still be read back.
        if (text.size() > kValueMax)
            return CString();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return CString(text);
    }
    return ReadItem(root, subkey, MXNET_ACCESSKEY);
}

// Replaces the key file whole. It is never readable by others: a new file
// is 0600, a replaced one keeps its owner, group and mode without the
// others' bits, all set before the first byte.
bool WriteKeyFile(const std::string& path, const char* text)
{
    struct stat old
    {};
    // Looked up before the temporary file exists, because the old owner, group and mode are gone
    // once the rename has replaced the file.
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    // The temporary file lies in the same folder, so the rename stays within one file system and
    // swaps the file in one step: a reader sees the old key or the new one, never half of one.
    // O_EXCL refuses a name that already exists.
    const std::string temp = mx::TempNameBeside(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Where the old owner or group cannot be given, the file stays this
    // user's and 0600.
    const bool owned = replacing && (::fchown(fd, old.st_uid, old.st_gid) == 0 ||
                                     ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0);
    // Widening the mode waits until the group is right, otherwise the key would open to this
    // process's own group. An old mode of 0644 becomes 0644 & 0660 = 0640.
    if (owned)
        ::fchmod(fd, old.st_mode & 0660);
    const std::string data = std::string(text ? text : "") + "\n";
    // The data is forced to disk before the rename, so that after a crash the final name does not
    // point to a file whose contents were never written.
    bool ok = mx::WriteAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    // close stands first in the condition so that it runs even after a failed write; its own error
    // also counts as a failure and keeps the old key file in place.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

int WriteKey(const char* product, HKEY root, const CString& subkey, const char* text)
{
    // Only the first path is written, the one ReadKey looks at first, so a new key takes effect at
    // once. The registry copy is removed only after the file is in place: a failed write returns 0
    // and leaves the earlier key where it was. The result of the delete does not change the return
    // value.
    const std::vector<std::string> files = KeyFiles(product);
    if (files.empty() || !WriteKeyFile(files.front(), text))
        return 0;
    // No copy stays in the registry (a value only the machine file holds
    // cannot be deleted through the overlay; the key file is read first).
    if (HKEY key = OpenSettings(root, subkey)) {
        RegDeleteValue(key, kItemNames[MXNET_ACCESSKEY]);
        RegCloseKey(key);
    }
    return 1;
}

}  // namespace

// Turns a product name into a single path component: "Shop-1" becomes "Shop-1.key". As '/' is not
// among the accepted characters and a leading '.' is refused, the name cannot lead out of the
// folder KeyFiles puts it in. Null, empty, over 64 bytes or any other character gives an empty
// result.
CString AccessKeyFileName(const char* product)
{
    const std::size_t n = product ? std::strlen(product) : 0;
    if (n == 0 || n > 64 || product[0] == '.')
        return CString();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = product[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.'))
            return CString();
    }
    return CString(product) + ".key";
}

// The reverse of SetRegKey: hex pairs to bytes, then decompression. "4A" becomes 4 * 16 + 10 = 74.
// An odd last character is dropped, and text under two characters or bytes that do not decompress
// give an empty string, which callers treat as "not set".
CString GetRegKey(const char* encoded)
{
    const std::size_t len = encoded ? std::strlen(encoded) : 0;
    if (len < 2)
        return CString();
    std::string bytes;
    for (std::size_t i = 0; i + 1 < len; i += 2)
        bytes += static_cast<char>((HexDigit(encoded[i]) * 16 + HexDigit(encoded[i + 1])) & 0xFF);
    CZStream z;
    // Caps the decompressed size at 1 MiB, so a short stored value cannot expand without limit.
    z.SetMaxOutput(1 << 20);
    void* out = nullptr;
    int outLen = 0;
    if (z.Uncompress(bytes.data(), static_cast<int>(bytes.size()), out, outLen) != 0)
        return CString();
    const char* p = static_cast<const char*>(out);
    // The text ends at the first NUL or at outLen, as the output buffer is not assumed to be
    // terminated. It is copied before the buffer is freed.
    CString text(p, static_cast<int>(strnlen(p, static_cast<std::size_t>(outLen))));
    std::free(out);
    return text;
}

// Replaces text by its encoded form in place: compressed, then two capital hex digits per byte, so
// byte 0x4A becomes "4A". When compression fails it returns 0 and text keeps its plain value, so
// the result must be checked before storing it.
int SetRegKey(CString& text)
{
    CZStream z;
    void* out = nullptr;
    int outLen = 0;
    if (z.Compress(text.GetString(), text.GetLength(), out, outLen, 6) != 0)
        return 0;
    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    const unsigned char* p = static_cast<const unsigned char*>(out);
    for (int i = 0; i < outLen; ++i) {
        hex += kHex[p[i] >> 4];
        hex += kHex[p[i] & 15];
    }
    std::free(out);
    text = CString(hex);
    return 1;
}

// Finds a product by its position in the list, where GetKeyInfoSz finds it by name; both leave
// root and subkey untouched when they return 0. A position is only good as long as the list does
// not change, since it is an enumeration index.
int GetKeyInfo(int pos, HKEY& root, CString& subkey)
{
    HKEY list = OpenProductList();
    if (!list || pos < 0)
        return list ? (RegCloseKey(list), 0) : 0;
    // RegEnumValue has to be given a name buffer although only the data is used here; ProductAt
    // fetches the name when it is needed.
    char name[261] = {};
    char data[1009] = {};
    DWORD nameLen = sizeof name - 1;
    DWORD dataLen = sizeof data - 1;
    DWORD type = 0;
    const bool ok = RegEnumValue(list, static_cast<DWORD>(pos), name, &nameLen, nullptr, &type,
                                 reinterpret_cast<BYTE*>(data), &dataLen) == ERROR_SUCCESS;
    RegCloseKey(list);
    return ok && SplitProduct(std::string(data, strnlen(data, dataLen)), root, subkey) ? 1 : 0;
}

int GetKeyInfoSz(const char* product, HKEY& root, CString& subkey)
{
    if (!product)
        return 0;
    HKEY list = OpenProductList();
    if (!list)
        return 0;
    char data[1000] = {};
    DWORD dataLen = sizeof data - 1;
    DWORD type = 0;
    const bool ok =
        RegQueryValueEx(list, product, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataLen) == ERROR_SUCCESS;
    RegCloseKey(list);
    return ok && SplitProduct(std::string(data, strnlen(data, dataLen)), root, subkey) ? 1 : 0;
}

CString GetServerFromReg(int pos, int item)
{
    HKEY root = nullptr;
    CString subkey;
    if (!ValidItem(item) || !GetKeyInfo(pos, root, subkey))
        return CString();
    // Key files are named after the product, so a position must first be turned into its name. The
    // other items need only the root and subkey from the list entry.
    return item == MXNET_ACCESSKEY ? ReadKey(ProductAt(pos).GetString(), root, subkey) : ReadItem(root, subkey, item);
}

CString GetServerFromRegSz(const char* product, int item)
{
    HKEY root = nullptr;
    CString subkey;
    if (!ValidItem(item) || !GetKeyInfoSz(product, root, subkey))
        return CString();
    return item == MXNET_ACCESSKEY ? ReadKey(product, root, subkey) : ReadItem(root, subkey, item);
}

int SetServerToReg(int pos, const char* text, int item)
{
    HKEY root = nullptr;
    CString subkey;
    if (!ValidItem(item) || !GetKeyInfo(pos, root, subkey))
        return 0;
    return item == MXNET_ACCESSKEY ? WriteKey(ProductAt(pos).GetString(), root, subkey, text)
                                   : WriteItem(root, subkey, text, item);
}

// As in SetServerToReg, text is stored as given. ReadServerInfo passes everything but the two
// ports through GetRegKey, so those items must have been encoded with SetRegKey beforehand.
int SetServerToRegSz(const char* product, const char* text, int item)
{
    HKEY root = nullptr;
    CString subkey;
    if (!ValidItem(item) || !GetKeyInfoSz(product, root, subkey))
        return 0;
    return item == MXNET_ACCESSKEY ? WriteKey(product, root, subkey, text) : WriteItem(root, subkey, text, item);
}

// Without a server address there is no gateway to post to: the empty URL
// sends the calls to the relay loaded in this process, the embedded default.
CString MxNetServerInfo::Url() const
{
    CString url;
    if (server.IsEmpty())
        return url;
    url.Format("http://%s:%d/", server.GetString(), port);
    return url;
}

// Without a proxy address the proxy server stays empty (not ":80"), so the
// connection never takes a port alone for a proxy to go through.
CString MxNetServerInfo::ProxyText() const
{
    CString text;
    if (proxyServer.IsEmpty())
        text.Format("PROXYSERVER=;PROXYACCESS=%d", proxyAccess);
    else
        text.Format("PROXYSERVER=%s:%d;PROXYACCESS=%d", proxyServer.GetString(), proxyPort, proxyAccess);
    return text;
}

namespace {

std::mutex g_lastServerMutex;
// Guarded by g_lastServerMutex. ReadServerInfo writes it and ServerLine reads it, possibly on
// different threads.
std::string g_lastServer;  // "host:port" of the last settings read with a server

}  // namespace

MxNetServerInfo ReadServerInfo(const char* product)
{
    MxNetServerInfo info;
    info.server = GetRegKey(GetServerFromRegSz(product, MXNET_DBSERVER).GetString());
    // Ports are stored as plain digits, unlike the encoded items around them. A missing value
    // gives 0; only the proxy port is then replaced by a default, 80, while the server port stays
    // 0 for the caller to handle.
    info.port = std::atoi(GetServerFromRegSz(product, MXNET_DBPORT).GetString());
    info.proxyServer = GetRegKey(GetServerFromRegSz(product, MXNET_PROXYSERVER).GetString());
    info.proxyPort = std::atoi(GetServerFromRegSz(product, MXNET_PROXYPORT).GetString());
    if (info.proxyPort == 0)
        info.proxyPort = 80;
    info.proxyAccess = std::atoi(GetRegKey(GetServerFromRegSz(product, MXNET_PROXYACCESS).GetString()).GetString());
    info.accessKey = GetRegKey(GetServerFromRegSz(product, MXNET_ACCESSKEY).GetString());
    // Settings without a server leave the remembered one alone, so a later question can still name
    // the last gateway that was configured.
    if (!info.server.IsEmpty()) {
        std::lock_guard<std::mutex> lock(g_lastServerMutex);
        g_lastServer = std::string(info.server.GetString()) + ":" + std::to_string(info.port);
    }
    return info;
}

// Names the server for the question dialogs: the product's own address if it has one, otherwise
// the last one ReadServerInfo saw, which may belong to another product. A null or empty product
// asks for the remembered one directly. Empty when neither is known, and callers then leave the
// line out.
CString ServerLine(const char* product)
{
    std::string where;
    if (product && *product) {
        const CString server = GetRegKey(GetServerFromRegSz(product, MXNET_DBSERVER).GetString());
        if (!server.IsEmpty())
            where = std::string(server.GetString()) + ":" + GetServerFromRegSz(product, MXNET_DBPORT).GetString();
    }
    if (where.empty()) {
        std::lock_guard<std::mutex> lock(g_lastServerMutex);
        where = g_lastServer;
    }
    return where.empty() ? CString() : CString(("数据服务器：" + where).c_str());
}

namespace {

std::atomic<MxServerDialogFn> g_connectDlg{nullptr};
std::atomic<MxServerDialogFn> g_lockDlg{nullptr};

}  // namespace

// A null pointer brings the message box back for that question. The two are stored one after the
// other, so a thread asking in between may meet one new and one old setting.
void SetServerDialogs(MxServerDialogFn connect, MxServerDialogFn lock)
{
    g_connectDlg.store(connect);
    g_lockDlg.store(lock);
}

namespace {

std::atomic<MxBusyWaitFn> g_busyWait{nullptr};
std::atomic<MxBusyEndFn> g_busyEnd{nullptr};

}  // namespace

void SetBusyWaitWindow(MxBusyWaitFn wait, MxBusyEndFn end)
{
    g_busyWait.store(wait);
    g_busyEnd.store(end);
}

// Three answers: 1 or 0 is what the installed wait returned, and -1 says that none is installed
// and no time has passed here, so the caller must do its own waiting.
int DoBusyWait(DWORD ms)
{
    MxBusyWaitFn wait = g_busyWait.load();
    return wait ? (wait(ms) ? 1 : 0) : -1;
}

void EndBusyWait()
{
    // The pointer is loaded once and then called from the local copy; testing and calling the
    // global separately could hit a null stored in between.
    if (MxBusyEndFn end = g_busyEnd.load())
        end();
}

namespace {

// Kept per thread, so the cause must be set on the thread that later asks the question. It stays
// until the next SetConnectCause; a null cause clears it.
thread_local std::string t_connectCause;

}  // namespace

void SetConnectCause(const char* cause) { t_connectCause = cause ? cause : ""; }

CString ConnectCause() { return CString(t_connectCause.c_str()); }

// Without installed dialogs (a server, a program without windows, no display)
// the questions are message boxes with the dialogs' texts and captions,
// without the "重新设置(&S)" button.
int DoModelConnectDlg(const char* product)
{
    // Every dialog result other than 1 becomes 2, so callers can rely on two answers: 1 to connect
    // again, 2 to give up. The dialog gets only the product; the cause is available to it through
    // ConnectCause on this thread.
    if (MxServerDialogFn show = g_connectDlg.load())
        return show(product) == 1 ? 1 : 2;
    CString text = "服务器连接失败,重新连接服务器吗?";
    if (!t_connectCause.empty())
        text += CString("\n") + t_connectCause.c_str();
    const CString where = ServerLine(product);
    if (!where.IsEmpty())
        text += "\n" + where;
    return MessageBox(nullptr, text.GetString(), "连接", MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 2;
}

int DoModelLockMsgDlg(const char* tables)
{
    // The table names reach only an installed dialog; the message box below does not show them.
    // The answers are 1 for retry and 2 for everything else.
    if (MxServerDialogFn show = g_lockDlg.load())
        return show(tables) == 1 ? 1 : 2;
    CString text = "数据表正在锁定,请稍后重试!";
    const CString where = ServerLine(nullptr);
    if (!where.IsEmpty())
        text += "\n" + where;
    return MessageBox(nullptr, text.GetString(), "翎澈软件", MB_RETRYCANCEL) == IDRETRY ? 1 : 2;
}

// ---- the client connection file ---------------------------------------------

namespace {

// The three marks frame the plain text as ≮address—user—key≯. They are not ASCII, and
// CarriableField lets only ASCII through, so no field can contain one and no escaping is needed.
const char* const kFileOpen = "≮";
const char* const kFileSeparator = "—";
const char* const kFileClose = "≯";
// Two separate limits: this one on the compressed file, kMaxFileText on the text it expands to.
// The second is needed because a small file can expand to a very large text.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
constexpr int kMaxFileText = 4096;

// A field travels only when it cannot be taken for framing: printable ASCII.
bool CarriableField(const CString& f)
{
    // Accepts 0x20 to 0x7E, so a blank passes while a tab (0x09) or 0x7F fails. An empty field
    // passes; ReadClientFile tests separately that the address is not empty.
    for (int i = 0; i < f.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(f[i]);
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    return true;
}

class CProgressZStream : public CZStream
{
public:
    // Progress reporting is switched on only when there is a function to call. OnProgress drops
    // the stream's own number, since the callback takes no argument.
    explicit CProgressZStream(MxClientFileProgressFn fn) : m_fn(fn) { m_bProgress = fn != nullptr; }
    void OnProgress(int) override
    {
        if (m_fn)
            m_fn();
    }

private:
    MxClientFileProgressFn m_fn;
};

void Scrub(std::string& s)
{
    // Writing through a volatile pointer keeps the compiler from dropping the zeroing as dead
    // stores. It has to come before clear, which sets the length to 0 and would leave nothing for
    // the loop to cover.
    volatile char* p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i)
        p[i] = 0;
    s.clear();
}

}  // namespace

int WriteClientFile(const char* path, const MxClientFile& file, MxClientFileProgressFn progress)
{
    // Refused before anything is written, with -2. Any other result is what CompressToFile
    // returned.
    if (!path || !CarriableField(file.address) || !CarriableField(file.user) || !CarriableField(file.accessKey))
        return -2;
    std::string text = std::string(kFileOpen) + file.address.GetString() + kFileSeparator + file.user.GetString() +
                       kFileSeparator + file.accessKey.GetString() + kFileClose;
    CProgressZStream z(progress);
    // The file holds the access key, so it is created with mode 0600, for its owner alone. The
    // plain text is wiped right afterwards, whether or not the write succeeded.
    const int rc = z.CompressToFile(text.data(), static_cast<int>(text.size()), path, 6, 0600);
    Scrub(text);
    return rc;
}

int ReadClientFile(const char* path, MxClientFile& file)
{
    // Cleared first, so that each failure leaves an empty result and no fields of an earlier file.
    // The codes are -1 for no path or an unreadable file, -2 for too large, -3 for data that does
    // not decompress and -4 for wrong framing or fields.
    file = MxClientFile{};
    std::string raw;
    if (!path || !mx::ReadWholeFile(path, raw))
        return -1;
    if (raw.size() > kMaxFileBytes)
        return -2;
    CZStream z;
    z.SetMaxOutput(kMaxFileText);
    void* out = nullptr;
    int n = 0;
    const int rc = z.Uncompress(raw.data(), static_cast<int>(raw.size()), out, n);
    // This one result of Uncompress is reported like an oversized file, the others as damaged
    // data.
    if (rc == -4)
        return -2;
    if (rc != 0)
        return -3;
    std::string text(static_cast<const char*>(out), static_cast<std::size_t>(n));
    std::free(out);
    const std::string open = kFileOpen, sep = kFileSeparator, close = kFileClose;
    std::vector<std::string> fields;
    // The length test keeps the opening and closing marks from overlapping and the subtraction for
    // body from wrapping below zero, so it must come before the two comparisons.
    bool framed = text.size() >= open.size() + close.size() && text.compare(0, open.size(), open) == 0 &&
                  text.compare(text.size() - close.size(), close.size(), close) == 0;
    if (framed) {
        const std::string body = text.substr(open.size(), text.size() - open.size() - close.size());
        std::size_t from = 0;
        // Also collects the piece after the last separator, so two separators give three fields.
        // Empty pieces are kept: "a——k" has an empty user and still counts three, while "a—k"
        // gives two and fails below.
        for (;;) {
            const std::size_t at = body.find(sep, from);
            fields.push_back(body.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos)
                break;
            from = at + sep.size();
        }
    }
    Scrub(text);
    bool ok = framed && fields.size() == 3;
    MxClientFile f;
    if (ok) {
        f.address = fields[0].c_str();
        f.user = fields[1].c_str();
        f.accessKey = fields[2].c_str();
        // The fields are checked again on reading, because the file may not come from
        // WriteClientFile.
        ok = !f.address.IsEmpty() && CarriableField(f.address) && CarriableField(f.user) &&
             CarriableField(f.accessKey);
    }
    // Wiped on success and failure alike, which is why the return for a bad file comes only after
    // this loop.
    for (std::string& s : fields)
        Scrub(s);
    if (!ok)
        return -4;
    // The caller's structure is filled only here, after all checks, so it never holds part of a
    // rejected file.
    file = f;
    return 0;
}

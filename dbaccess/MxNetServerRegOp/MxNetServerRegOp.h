// Server-connection settings of the networked products: where each product
// finds its gateway (address, port) and proxy, kept in the registry with the
// address texts encoded (zlib-compressed, upper-case hexadecimal); and the
// two questions the database layers ask when a connection fails or a table
// lock is held elsewhere.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

// The registry key listing the products: one text value per product,
// "display name,n,settings key" with the root key 0x80000000 + n.
#define MXNET_PRODUCT_KEY "SOFTWARE\\Corvenda\\MxNetProduct"

// Items of a product's settings.
enum MxNetItem : int {
    MXNET_DBSERVER = 0,     // gateway address, encoded
    MXNET_DBPORT = 1,       // gateway port, decimal text
    MXNET_PROXYSERVER = 2,  // proxy address, encoded
    MXNET_PROXYPORT = 3,    // proxy port, decimal text (80 when 0)
    MXNET_PROXYACCESS = 4,  // proxy use 0, 1 or 3, encoded decimal text
    MXNET_ACCESSKEY = 5,    // the gateway's access key, encoded (kept in its key file)
};

// The access key is not kept in the registry, whose machine store every user
// may read: items MXNET_ACCESSKEY of a product are the key file
// "<product>.key" in the folder of the machine store (an installation makes
// it 0640 for the installation's group), read after the user's own file of
// that name beside the per-user overlay, which a user who cannot write the
// machine folder writes (0600). A key found in neither is read from the
// registry, where stores made before kept it; writing the key deletes that
// value. The file name of a product; empty for a name that cannot be one.
MX_API CString AccessKeyFileName(const char* product);

// The decoded text of an encoded one; empty for empty or invalid input.
MX_API CString GetRegKey(const char* encoded);
// Encodes text in place; 1, or 0 (text unchanged) when compression fails.
MX_API int SetRegKey(CString& text);

// Root key and settings subkey of the product at a position of the list, or
// of the product of that name; 1 found, 0 otherwise.
MX_API int GetKeyInfo(int pos, HKEY& root, CString& subkey);
MX_API int GetKeyInfoSz(const char* product, HKEY& root, CString& subkey);

// The stored text of an item (not decoded); empty when anything is missing.
MX_API CString GetServerFromReg(int pos, int item);
MX_API CString GetServerFromRegSz(const char* product, int item);
// Writes the text of an item unchanged (callers encode items 0, 2 and 4).
MX_API int SetServerToReg(int pos, const char* text, int item);
MX_API int SetServerToRegSz(const char* product, const char* text, int item);

// The six settings of a product read and decoded, as the database layers
// use them: the URL "http://host:port/", the proxy text
// "PROXYSERVER=host:port;PROXYACCESS=n" (proxy port 80 when 0; an empty
// proxy server when no proxy address is set) and the gateway's access key,
// which every gateway open hands to CSQLDB::SetAccessKey. The key is kept
// out of the proxy text, which callers may show or log.
struct MX_API MxNetServerInfo
{
    CString server;
    int port = 0;
    CString proxyServer;
    int proxyPort = 80;
    int proxyAccess = 0;
    CString accessKey;
    CString Url() const;
    CString ProxyText() const;
};
MX_API MxNetServerInfo ReadServerInfo(const char* product);
// "数据服务器：host:port", the server a question of the database layers is
// about: the product's when its settings name one, else the last one read
// with ReadServerInfo in this process; empty when none (the embedded
// gateway). Both questions show it, so that a user who cannot go on sees
// which server he was using.
MX_API CString ServerLine(const char* product);

// The client connection file ".lok" that a server hands to its clients: the
// text "≮address—engine user—access key≯" (GB18030), deflated. The address
// may carry ":port". Fields are printable ASCII without the separators.
struct MX_API MxClientFile
{
    CString address;
    CString user;
    CString accessKey;
};
// Called between the 4096-byte steps of the file (a window keeps answering).
using MxClientFileProgressFn = void (*)();
// Writes the file (mode 0600 from its first byte, replacing an old one only
// whole): 0 on success, -2 for a field that cannot be carried, else the
// CZStream::CompressToFile code.
MX_API int WriteClientFile(const char* path, const MxClientFile& file, MxClientFileProgressFn progress = nullptr);
// Reads a file that WriteClientFile wrote: 0 on success; -1 the file cannot
// be read, -2 too big (more than 64 KB, or more than 4 KB inflated), -3 not a
// zlib stream or truncated, -4 not the framing of three fields. On failure
// file is left empty.
MX_API int ReadClientFile(const char* path, MxClientFile& file);

// "服务器连接失败,重新连接服务器吗?": 1 reconnect, 2 not. The cause set last
// on this thread (SetConnectCause) is shown under the question, then the
// product's ServerLine.
MX_API int DoModelConnectDlg(const char* product);
// Why the connection failed, for the next reconnect question of this thread
// (the transport's text: a refused access key, no gateway at the address, no
// answer); NULL or "" shows none.
MX_API void SetConnectCause(const char* cause);
MX_API CString ConnectCause();
// "数据表正在锁定,请稍后重试!" with ServerLine under it: 1 retry, 2 cancel.
MX_API int DoModelLockMsgDlg(const char* tables);

// Shows one of the two questions as a window and answers as the functions
// above do; the argument is the product, or the locked tables.
using MxServerDialogFn = int (*)(const char* arg);
// Installs the windows of the two questions (NULL: none). Programs with
// windows install them through MxNetServerRegOpUiInit (MxNetServerRegOpUi),
// which does so only when the process has a display; this library never
// loads them itself. Without them both questions are message boxes with the
// dialogs' texts and captions.
MX_API void SetServerDialogs(MxServerDialogFn connect, MxServerDialogFn lock);

// The wait while the server is busy (a server-side call of another station
// holds the database): one window "服务忙, 请稍后!" with the server under it
// and "取消", shown at the wait's first call and kept while the caller tries
// again. DoBusyWait keeps it up for ms milliseconds (showing it first when it
// is not up): 1 waited, 0 the user pressed 取消, -1 no window installed (the
// caller waits its own way). EndBusyWait closes it (nothing when none is up).
MX_API int DoBusyWait(DWORD ms);
MX_API void EndBusyWait();
// Installs the window of the busy wait (NULL: none), as SetServerDialogs the
// questions: wait answers as DoBusyWait, end closes the window.
using MxBusyWaitFn = int (*)(DWORD ms);
using MxBusyEndFn = void (*)();
MX_API void SetBusyWaitWindow(MxBusyWaitFn wait, MxBusyEndFn end);

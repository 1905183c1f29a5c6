// The wait dialog's starter functions (the calling program's side) and the
// dialog the helper program runs. Orders travel as text lines; every line
// is checked before it is used, and a malformed one is ignored.
#include "WaitDlg.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "DialogResourcesInt.h"
#include "MxChildChannel.h"
#include "AnimateCtrl.h"
#include "MxbaseRes.h"

namespace mxbase {

std::string HexOf(std::string_view bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    if (bytes.empty())
        return "-";
    std::string out;
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

bool BytesOfHex(std::string_view hex, std::string& bytes)
{
    bytes.clear();
    if (hex == std::string_view("-"))
        return true;
    if (hex.empty() || hex.size() % 2)
        return false;
    auto nibble = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                            : c >= 'a' && c <= 'f'   ? c - 'a' + 10
                                                                     : -1;
    };
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

std::string WaitTextLine(int nKind, std::string_view text) { return "T " + std::to_string(nKind) + " " + HexOf(text) + "\n"; }

std::string WaitNumberLine(int nKind, LONG lValue)
{
    return "N " + std::to_string(nKind) + " " + std::to_string(lValue) + "\n";
}

}  // namespace mxbase

// ---- the calling program's side ----------------------------------------

namespace {

const int kStartTimeoutMs = 15000;
const int kAnswerTimeoutMs = 5000;
const int kEndGraceMs = 5000;
const size_t kMaxText = 1024;

std::mutex g_waitMutex;
std::unique_ptr<mx::CChildChannel> g_waitHelper;  // null when none runs

// The running helper, or null (one that ended by itself is forgotten).
mx::CChildChannel* Running()
{
    if (g_waitHelper && !g_waitHelper->IsRunning()) {
        g_waitHelper->Stop(0);
        g_waitHelper.reset();
    }
    return g_waitHelper.get();
}

void SendLine(const std::string& line)
{
    std::lock_guard<std::mutex> lock(g_waitMutex);
    if (mx::CChildChannel* h = Running())
        h->Send(line);
}

}  // namespace

void StartWaitDlg(HINSTANCE /*hModule*/, const char* pszCaption)
{
    {
        std::lock_guard<std::mutex> lock(g_waitMutex);
        if (Running())
            return;
        auto helper = std::make_unique<mx::CChildChannel>();
        if (!helper->Start("WaitDlg", {}))
            return;
        // The helper says "R" once its window exists; a helper that ends
        // first (its template failed) or stays silent leaves no dialog.
        std::string line;
        bool bReady = false;
        while (helper->ReadLine(line, kStartTimeoutMs, 64))
            if (line == "R") {
                bReady = true;
                break;
            }
        if (!bReady) {
            helper->Stop(0);
            return;
        }
        g_waitHelper = std::move(helper);
    }
    if (pszCaption)
        SetWaitDlgMsg(0, pszCaption);
}

void SetWaitDlgMsg(int nKind, LONG lValue)
{
    if (nKind == 3 || nKind == 4)
        SendLine(mxbase::WaitNumberLine(nKind, lValue));
}

void SetWaitDlgMsg(int nKind, const char* pszText)
{
    if (nKind >= 0 && nKind <= 2 && pszText)
        SendLine(mxbase::WaitTextLine(nKind, std::string_view(pszText).substr(0, kMaxText)));
}

void EndWaitDlg()
{
    std::lock_guard<std::mutex> lock(g_waitMutex);
    if (!g_waitHelper)
        return;
    g_waitHelper->Send("Q\n");
    g_waitHelper->Stop(kEndGraceMs);
    g_waitHelper.reset();
}

BOOL IsWaitDlgRunning()
{
    std::lock_guard<std::mutex> lock(g_waitMutex);
    return Running() != nullptr;
}

BOOL GetWaitDlgTexts(CString& caption, CString& done, CString& total)
{
    std::lock_guard<std::mutex> lock(g_waitMutex);
    mx::CChildChannel* h = Running();
    if (!h || !h->Send("S\n"))
        return FALSE;
    std::string line;
    while (h->ReadLine(line, kAnswerTimeoutMs, 8192)) {
        if (line.rfind("S ", 0) != 0)
            continue;
        char a[4100], b[4100], c[4100];
        if (std::sscanf(line.c_str(), "S %4099s %4099s %4099s", a, b, c) != 3)
            return FALSE;
        std::string t[3];
        if (!mxbase::BytesOfHex(a, t[0]) || !mxbase::BytesOfHex(b, t[1]) || !mxbase::BytesOfHex(c, t[2]))
            return FALSE;
        caption = t[0];
        done = t[1];
        total = t[2];
        return TRUE;
    }
    return FALSE;
}

// ---- the dialog --------------------------------------------------------

namespace {
const UINT_PTR kChannelTimer = 77;
}

CWaitDialog::CWaitDialog() : CDialog(IDD_WAITDLG, nullptr) { mxbase::EnsureDialogResources(); }

void CWaitDialog::SetChannel(int fdIn, int fdOut)
{
    m_fdIn = fdIn;
    m_fdOut = fdOut;
}

BOOL CWaitDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SendDlgItemMessage(IDC_WAIT_ANIMATE, ACM_OPEN, reinterpret_cast<WPARAM>(mxbase::EnsureDialogResources()),
                       IDR_AVI_WAIT);
    if (m_fdIn >= 0) {
        SetTimer(kChannelTimer, 20, nullptr);
        Answer("R");
    }
    return TRUE;
}

void CWaitDialog::Answer(const std::string& line)
{
    if (m_fdOut < 0)
        return;
    const std::string out = line + "\n";
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::write(m_fdOut, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

void CWaitDialog::ReadChannel()
{
    for (;;) {
        pollfd p{m_fdIn, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0)
            return;
        char buf[4096];
        const ssize_t n = ::read(m_fdIn, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The starting program has gone: nobody is left to wait for.
            m_fdIn = -1;
            EndDialog(IDCANCEL);
            return;
        }
        m_pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = m_pending.find('\n')) != std::string::npos) {
            const std::string line = m_pending.substr(0, nl);
            m_pending.erase(0, nl + 1);
            HandleLine(line);
        }
        if (m_pending.size() > 8192)
            m_pending.clear();  // no order is that long
    }
}

void CWaitDialog::HandleLine(const std::string& line)
{
    if (line == "Q") {
        EndDialog(IDOK);
        return;
    }
    if (line == "S") {
        CString caption, done, total;
        GetWindowText(caption);
        GetDlgItemText(IDC_WAIT_DONE, done);
        GetDlgItemText(IDC_WAIT_TOTAL, total);
        Answer("S " + mxbase::HexOf(caption.str()) + " " + mxbase::HexOf(done.str()) + " " +
               mxbase::HexOf(total.str()));
        return;
    }
    char type = 0;
    int kind = -1;
    char value[2100];
    if (line.size() > 2080 || std::sscanf(line.c_str(), "%c %d %2099s", &type, &kind, value) != 3)
        return;
    if (type == 'T' && kind >= 0 && kind <= 2) {
        std::string text;
        if (mxbase::BytesOfHex(value, text) && text.size() <= kMaxText)
            SendMessage(WM_WAITDLG_MSG, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(text.c_str()));
    } else if (type == 'N' && (kind == 3 || kind == 4)) {
        char* end = nullptr;
        errno = 0;
        const long long v = std::strtoll(value, &end, 10);
        if (end && *end == 0 && errno == 0 && v >= INT32_MIN && v <= INT32_MAX)
            SendMessage(WM_WAITDLG_MSG, static_cast<WPARAM>(kind), static_cast<LPARAM>(v));
    }
}

LRESULT CWaitDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_WAITDLG_MSG) {
        const int kind = static_cast<int>(wParam);
        auto number = [lParam] {
            const LONG v = static_cast<LONG>(lParam);
            return v < 0 ? CString("......") : CString(std::to_string(v));
        };
        switch (kind) {
        case 0: SetWindowText(reinterpret_cast<const char*>(lParam)); break;
        case 1: SetDlgItemText(IDC_WAIT_DONE, reinterpret_cast<const char*>(lParam)); break;
        case 2: SetDlgItemText(IDC_WAIT_TOTAL, reinterpret_cast<const char*>(lParam)); break;
        case 3: SetDlgItemText(IDC_WAIT_DONE, number()); break;
        case 4: SetDlgItemText(IDC_WAIT_TOTAL, number()); break;
        default: break;
        }
        return 0;
    }
    if (message == WM_TIMER && wParam == kChannelTimer) {
        ReadChannel();
        return 0;
    }
    if (message == WM_DESTROY) {
        KillTimer(kChannelTimer);
        SendDlgItemMessage(IDC_WAIT_ANIMATE, ACM_STOP, 0, 0);
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

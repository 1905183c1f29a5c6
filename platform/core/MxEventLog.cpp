// Event sources over syslog or the standard streams, with secret masking.
#include "MxEventLog.h"

#include <syslog.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "MxCodePage.h"
#include "MxError.h"

namespace {

// Carries event texts from a handle or a CEventLog to one output, replacing registered secrets on
// the way. ReportEvent joins its strings and hands them to the log's Write, which passes them to
// Emit for masking and output. A sink, when set, takes the message alone; otherwise environment
// variables choose a standard stream, with syslog as the fallback. The secrets and the sink are
// shared by all threads under the mutex, which is released before anything is written.
struct LogState
{
    std::mutex mutex;
    std::vector<std::string> secrets;
    mx::EventSink sink;
};

LogState& State()
{
    static LogState* s = new LogState;  // outlives static destructors
    return *s;
}

// Unset, empty and exactly "0" mean off; any other value, even "no", means on.
bool EnvOn(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v && std::strcmp(v, "0") != 0;
}

int Priority(WORD wType)
{
    switch (wType) {
    case EVENTLOG_ERROR_TYPE:
    case EVENTLOG_AUDIT_FAILURE: return LOG_ERR;
    case EVENTLOG_WARNING_TYPE: return LOG_WARNING;
    case EVENTLOG_AUDIT_SUCCESS: return LOG_NOTICE;
    default: return LOG_INFO;
    }
}

const char* TypeName(WORD wType)
{
    switch (wType) {
    case EVENTLOG_ERROR_TYPE: return "error";
    case EVENTLOG_WARNING_TYPE: return "warning";
    case EVENTLOG_AUDIT_SUCCESS: return "audit-success";
    case EVENTLOG_AUDIT_FAILURE: return "audit-failure";
    default: return "info";
    }
}

// The caller must hold the state's mutex. Secrets are tried in list order, longest first.
std::string MaskLocked(const LogState& s, std::string_view text)
{
    std::string out(text);
    for (const std::string& secret : s.secrets) {
        size_t pos = 0;
        while ((pos = mx::FindText(out, secret, pos)) != std::string::npos) {
            out.replace(pos, secret.size(), "******");
            // Steps over the six stars just written; otherwise a secret made of stars would match
            // its own replacement without end.
            pos += 6;
        }
    }
    return out;
}

void Emit(const std::string& source, WORD wType, std::string_view text)
{
    LogState& s = State();
    std::unique_lock<std::mutex> lock(s.mutex);
    const std::string masked = MaskLocked(s, text);
    if (s.sink) {
        // The sink is copied and called without the lock, so it may itself log or register a
        // secret without a deadlock.
        mx::EventSink sink = s.sink;
        lock.unlock();
        sink(source, wType, masked);
        return;
    }
    lock.unlock();
    // Conversion comes after masking, because secrets are compared in the system code page's
    // bytes.
    const std::string src = mx::ToUtf8(source), msg = mx::ToUtf8(masked);
    // Standard output wins when both variables are on.
    const bool toOut = EnvOn("MX_LOG_STDOUT");
    if (toOut || EnvOn("MX_LOG_STDERR")) {
        std::fprintf(toOut ? stdout : stderr, "%s: %s: %s\n", src.c_str(), TypeName(wType), msg.c_str());
        std::fflush(toOut ? stdout : stderr);
        return;
    }
    // syslog takes the identity by pointer: pass it with each message instead.
    ::syslog(LOG_USER | Priority(wType), "%s[%d]: %s", src.c_str(), static_cast<int>(::getpid()), msg.c_str());
}

// Wraps a log as a kernel object, so that it can be reached and closed through a HANDLE.
class EventSource : public mx::CKernelObject
{
public:
    explicit EventSource(std::string source) : log(source) {}
    mx::CEventLog log;
};

}  // namespace

namespace mx {

CEventLog::CEventLog(std::string_view sysSource) : m_source(sysSource) {}

void CEventLog::Write(WORD wType, std::string_view sysText) const { Emit(m_source, wType, sysText); }

void RegisterSecret(std::string_view sysValue)
{
    // Values of one or two bytes are not registered, so they stay readable in messages. This also
    // keeps empty values out of the search.
    if (sysValue.size() < 3)
        return;
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const std::string& v : s.secrets)
        if (v == sysValue)
            return;
    s.secrets.emplace_back(sysValue);
    // Longer secrets first, so a secret containing another is masked whole.
    std::sort(s.secrets.begin(), s.secrets.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void ForgetSecret(std::string_view sysValue)
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The value must equal the registered one byte for byte; an unknown value changes nothing. The
    // remaining secrets keep their longest-first order.
    s.secrets.erase(std::remove(s.secrets.begin(), s.secrets.end(), std::string(sysValue)), s.secrets.end());
}

std::string MaskSecrets(std::string_view sysText)
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return MaskLocked(s, sysText);
}

void SetEventSink(EventSink sink)
{
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An empty sink brings back the streams or syslog. A message already being delivered may still
    // reach the old sink after this returns.
    s.sink = std::move(sink);
}

}  // namespace mx

HANDLE RegisterEventSource(LPCTSTR lpUNCServerName, LPCTSTR lpSourceName)
{
    // A null or empty server name is accepted; naming a server fails, as does a null source name.
    if ((lpUNCServerName && *lpUNCServerName) || !lpSourceName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return mx::AddKernelObject(new EventSource(lpSourceName));
}

BOOL DeregisterEventSource(HANDLE hEventLog)
{
    // The type check keeps a handle of another kind from being closed through this call.
    if (!mx::FindKernelObjectAs<EventSource>(hEventLog)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return CloseHandle(hEventLog);
}

BOOL ReportEvent(HANDLE hEventLog, WORD wType, WORD, DWORD dwEventID, PSID, WORD wNumStrings, DWORD, LPCTSTR* lpStrings,
                 LPVOID)
{
    auto source = mx::FindKernelObjectAs<EventSource>(hEventLog);
    if (!source) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::string text;
    // Null strings are skipped and the rest joined by single blanks: "a", null, "b" gives "a b".
    for (WORD i = 0; i < wNumStrings && lpStrings; ++i) {
        if (!lpStrings[i])
            continue;
        if (!text.empty())
            text += ' ';
        text += lpStrings[i];
    }
    // Without any text the low 16 bits of the event ID stand in: 0xC0000007 gives "event 7".
    if (text.empty())
        text = "event " + std::to_string(dwEventID & 0xFFFF);
    source->log.Write(wType, text);
    return TRUE;
}

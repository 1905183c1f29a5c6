// The event log: messages of a program under a source name, sent to syslog,
// or to standard error when MX_LOG_STDERR=1 (standard output when
// MX_LOG_STDOUT=1). Values registered as secret (passwords, keys) are masked
// in every message before it leaves the process.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

#define EVENTLOG_SUCCESS 0x0000
#define EVENTLOG_ERROR_TYPE 0x0001
#define EVENTLOG_WARNING_TYPE 0x0002
#define EVENTLOG_INFORMATION_TYPE 0x0004
#define EVENTLOG_AUDIT_SUCCESS 0x0008
#define EVENTLOG_AUDIT_FAILURE 0x0010

using PSID = void*;

// lpUNCServerName must be NULL or empty: events of other machines are not
// reachable here.
MX_API HANDLE RegisterEventSource(LPCTSTR lpUNCServerName, LPCTSTR lpSourceName);
MX_API BOOL DeregisterEventSource(HANDLE hEventLog);
// The strings are joined with blanks into one message; raw data is not logged.
MX_API BOOL ReportEvent(HANDLE hEventLog, WORD wType, WORD wCategory, DWORD dwEventID, PSID lpUserSid,
                        WORD wNumStrings, DWORD dwDataSize, LPCTSTR* lpStrings, LPVOID lpRawData);

namespace mx {

// A source of messages, for the platform's own code and the programs.
class MX_API CEventLog
{
public:
    explicit CEventLog(std::string_view sysSource);
    void Write(WORD wType, std::string_view sysText) const;
    void Error(std::string_view sysText) const { Write(EVENTLOG_ERROR_TYPE, sysText); }
    void Warning(std::string_view sysText) const { Write(EVENTLOG_WARNING_TYPE, sysText); }
    void Info(std::string_view sysText) const { Write(EVENTLOG_INFORMATION_TYPE, sysText); }
    const std::string& Source() const { return m_source; }

private:
    std::string m_source;
};

// Masks a value wherever it appears in later messages ("******"). Empty
// values and values shorter than 3 bytes are ignored (they would mask
// ordinary words).
MX_API void RegisterSecret(std::string_view sysValue);
MX_API void ForgetSecret(std::string_view sysValue);
// A message as it would be logged: secrets masked.
MX_API std::string MaskSecrets(std::string_view sysText);

// Receives every message (source, type, masked text, all system strings)
// in place of syslog or the standard streams; tests install one. An empty
// function restores the normal destinations.
using EventSink = std::function<void(const std::string& source, WORD wType, const std::string& text)>;
MX_API void SetEventSink(EventSink sink);

}  // namespace mx

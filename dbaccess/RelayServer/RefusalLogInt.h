// Refusals of the gateway's listener go to the event log once per client
// address, kind and minute; refusals inside that minute are counted and the
// count is logged when the minute is over.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>

namespace relay {

using EventSink = void (*)(int error, const char* text);

class CRefusalLog
{
public:
    explicit CRefusalLog(EventSink sink) : m_sink(sink) {}
    // address in host byte order; kind tells refusals of one address apart;
    // text is a literal (kept for the count entry).
    void Refused(uint32_t address, int kind, const char* text, std::chrono::steady_clock::time_point now);
    // Logs the counts of minutes that are over and forgets those addresses.
    void Prune(std::chrono::steady_clock::time_point now);

private:
    struct Entry
    {
        std::chrono::steady_clock::time_point logged;
        const char* text = nullptr;
        int unlogged = 0;
    };
    void Log(uint32_t address, const char* text, int unlogged);
    EventSink m_sink;
    std::map<std::pair<uint32_t, int>, Entry> m_entries;
};

}  // namespace relay

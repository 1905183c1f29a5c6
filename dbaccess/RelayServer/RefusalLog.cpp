// The listener's refusal log, limited per address and minute (see RefusalLogInt.h).
#include "RefusalLogInt.h"

#include <cstdio>

namespace relay {

namespace {
constexpr std::chrono::seconds kQuiet{60};
}

void CRefusalLog::Refused(uint32_t address, int kind, const char* text, std::chrono::steady_clock::time_point now)
{
    // Expired entries go first, so a refusal arriving after its key's minute is logged anew
    // instead of being added to the old count.
    Prune(now);
    const auto key = std::make_pair(address, kind);
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        ++it->second.unlogged;
        return;
    }
    // The minute runs from this first refusal; later ones raise the count but never move the time,
    // so a steady stream still gets logged.
    m_entries[key] = Entry{now, text, 0};
    Log(address, text, 0);
}

void CRefusalLog::Prune(std::chrono::steady_clock::time_point now)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (now - it->second.logged < kQuiet) {
            ++it;
            continue;
        }
        // Must precede the erase, which destroys the count; a lone refusal gets no second line.
        if (it->second.unlogged > 0)
            Log(it->first.first, it->second.text, it->second.unlogged);
        it = m_entries.erase(it);
    }
}

void CRefusalLog::Log(uint32_t address, const char* text, int unlogged)
{
    char line[256];
    // The top byte prints first: 0x0A000102 gives 10.0.1.2.
    if (unlogged > 0)
        std::snprintf(line, sizeof line, "%s (from %u.%u.%u.%u: %d more in the last minute)", text, address >> 24,
                      (address >> 16) & 255, (address >> 8) & 255, address & 255, unlogged);
    else
        std::snprintf(line, sizeof line, "%s (from %u.%u.%u.%u)", text, address >> 24, (address >> 16) & 255,
                      (address >> 8) & 255, address & 255);
    m_sink(1, line);
}

}  // namespace relay

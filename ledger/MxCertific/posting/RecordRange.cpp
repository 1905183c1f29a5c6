// The posting range as the operator types it ("1-3,5,8-9") and the runs of
// consecutive voucher numbers the wizard shows. Typed numbers are parsed as
// integers here, before any of them reaches a voucher list or a condition.
#include <algorithm>
#include <cstddef>
#include <string>

#include "CertificRecordSheet.h"

namespace {

// The value of the leading digits of [p, end), saturated at ceiling + 1: a
// larger number matches no voucher, and its exact value does not matter.
DWORD LeadingNumber(const char* p, const char* end, DWORD dwCeiling)
{
    const unsigned long long cap = static_cast<unsigned long long>(dwCeiling) + 1;
    unsigned long long v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + static_cast<unsigned>(*p - '0');
        if (v > cap)
            v = cap;
    }
    return static_cast<DWORD>(v);
}

// Appends lo..hi ascending; numbers above the ceiling appear once, as
// ceiling + 1.
void AppendRange(std::vector<DWORD>& out, DWORD lo, DWORD hi, DWORD dwCeiling)
{
    const DWORD top = std::min(hi, dwCeiling);
    for (DWORD n = lo; n <= top; ++n)
        out.push_back(n);
    if (hi > dwCeiling)
        out.push_back(dwCeiling + 1);
}

}  // namespace

std::vector<DWORD> ParseRecordRange(const char* pszText, DWORD dwCeiling)
{
    std::vector<DWORD> out;
    if (!pszText)
        return out;
    if (dwCeiling == 0xFFFFFFFFu)
        dwCeiling = 0xFFFFFFFEu;
    const std::string text(pszText);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const char* b = text.c_str() + start;
        const char* e = text.c_str() + end;
        if (b < e) {
            const char* dash = std::find(b, e, '-');
            const DWORD first = LeadingNumber(b, dash, dwCeiling);
            if (dash == e) {
                out.push_back(first);
            } else {
                // Only the part after the first '-' names the second number.
                const DWORD second = LeadingNumber(dash + 1, e, dwCeiling);
                AppendRange(out, std::min(first, second), std::max(first, second), dwCeiling);
            }
        }
        start = end + 1;
    }
    return out;
}

std::vector<CString> RecordRuns(const std::vector<DWORD>& numbers)
{
    std::vector<CString> runs;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        CString run;
        if (j == i)
            run.Format("%lu", static_cast<unsigned long>(numbers[i]));
        else
            run.Format("%lu-%lu", static_cast<unsigned long>(numbers[i]), static_cast<unsigned long>(numbers[j]));
        runs.push_back(run);
        i = j + 1;
    }
    return runs;
}

// The one-line voucher text of the accounting test support: its reader and
// the exact money texts it uses. Separators are ASCII bytes (space, '/', '=',
// ':') that never occur inside a GB18030 character, so splitting at them is
// safe; tokens are compared whole.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "BaseTestSupport.h"
#include "OleDateTime.h"

namespace basetest {

namespace {

// Splits at blanks and tabs and makes each '/' a token of its own, with or without blanks around
// it: "500/6001" gives "500", "/", "6001". No token is empty, and no tag value can hold a '/'.
std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty())
            out.push_back(cur);
        cur.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            flush();
        } else if (c == '/') {
            flush();
            out.emplace_back("/");
        } else {
            cur += c;
        }
    }
    flush();
    return out;
}

// Takes exactly ten characters such as 2003-03-05. The extra %c would catch anything left after
// the day, so a good date stops at three conversions. The day is held against its month's length,
// which refuses 2003-02-29; v is written only when the whole date is good.
bool ParseDate(const std::string& s, CVoucherText& v)
{
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (s.size() != 10 || std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3)
        return false;
    if (y < 1900 || m < 1 || m > 12 || d < 1 || d > mx::DaysInMonth(y, m))
        return false;
    v.nYear = y;
    v.nMonth = m;
    v.nDay = d;
    return true;
}

// One TAG of a line; false for an unknown key or a bad value.
bool ParseTag(const std::string& tok, CVoucherLine& line)
{
    // The first '=' ends the key, so a value may hold further ones; an empty value is refused.
    const size_t eq = tok.find('=');
    if (eq == std::string::npos || eq + 1 >= tok.size())
        return false;
    const std::string key = tok.substr(0, eq), value = tok.substr(eq + 1);
    if (key == "部门")
        line.sDept = value;
    else if (key == "个人")
        line.sPerson = value;
    else if (key == "单位")
        line.sEnter = value;
    else if (key == "项目") {
        // A project needs both parts: 01:001 gives sItemId "01" and sItem "001".
        const size_t colon = value.find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 >= value.size())
            return false;
        line.sItemId = value.substr(0, colon);
        line.sItem = value.substr(colon + 1);
    } else if (key == "数量") {
        char* end = nullptr;
        line.dAmount = std::strtod(value.c_str(), &end);
        // The whole value must be a number; isfinite refuses the "inf" and "nan" that strtod also
        // reads.
        return end && *end == 0 && std::isfinite(line.dAmount);
    } else if (key == "外币")
        return ParseMoney(value, line.mForeign);
    else if (key == "结算") {
        const size_t colon = value.find(':');
        // Either side of the colon may be empty; the limits of 2 and 5 count bytes.
        if (colon == std::string::npos || colon > 2 || value.size() - colon - 1 > 5)
            return false;
        line.sStlId = value.substr(0, colon);
        line.sStlNum = value.substr(colon + 1);
    } else
        return false;
    return true;
}

}  // namespace

// Reads money as a whole number of ten-thousandths, without floating point, so that sums compare
// exactly: "36.41" gives 364100 and "-.5" gives -5000. scaled keeps its old value on failure.
bool ParseMoney(const std::string& text, std::int64_t& scaled)
{
    size_t i = 0;
    bool neg = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        neg = text[i++] == '-';
    std::int64_t whole = 0, frac = 0;
    int digits = 0, places = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        // Fourteen digits times 10000 stay below 10^18 and so fit an int64; leading zeros count as
        // digits too.
        if (digits >= 14)
            return false;
        whole = whole * 10 + (text[i] - '0');
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++places) {
            if (places >= 4)
                return false;
            frac = frac * 10 + (text[i] - '0');
        }
    }
    if (i != text.size() || (digits == 0 && places == 0))
        return false;
    // Pads the fraction to four places: the 41 of "36.41" becomes 4100.
    for (int p = places; p < 4; ++p)
        frac *= 10;
    scaled = (whole * 10000 + frac) * (neg ? -1 : 1);
    return true;
}

// Writes the form ParseMoney reads, with four decimals. The sign is printed apart because the
// whole part of -5 is 0 and would lose it: "-0.0005".
std::string MoneyLiteral(std::int64_t scaled)
{
    // Negating as unsigned also gives the right size for the smallest int64, which has no positive
    // counterpart.
    const std::uint64_t a = scaled < 0 ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%llu.%04llu", scaled < 0 ? "-" : "", static_cast<unsigned long long>(a / 10000),
                  static_cast<unsigned long long>(a % 10000));
    return buf;
}

// Works on v and copies it to out at the very end, so a refused text leaves out as it was. Only
// the text is judged here; codes and names are taken as written.
bool ParseVoucherText(const std::string& text, CVoucherText& out, std::string& error)
{
    CVoucherText v;
    std::vector<std::string> t = Tokens(text);
    size_t i = 0;
    if (t.size() < 2 || !ParseDate(t[0], v)) {
        error = "凭证日期不正确";
        return false;
    }
    v.sSign = t[1];
    i = 2;
    // Trailing flags.
    size_t end = t.size();
    // Flags are taken from the back, in either order, so that the last line's tags do not meet
    // them.
    while (end > i && (t[end - 1] == "posted" || t[end - 1] == "void")) {
        (t[end - 1] == "posted" ? v.bPosted : v.bVoid) = true;
        --end;
    }
    std::int64_t debit = 0, credit = 0;
    while (i < end) {
        if (end - i < 3) {
            error = "凭证分录不完整";
            return false;
        }
        CVoucherLine line;
        line.sCode = t[i];
        if (t[i + 1] != "借" && t[i + 1] != "贷") {
            error = "方向必须是借或贷: " + t[i + 1];
            return false;
        }
        line.bDebit = t[i + 1] == "借";
        if (!ParseMoney(t[i + 2], line.mMoney) || line.mMoney <= 0) {
            error = "金额不正确: " + t[i + 2];
            return false;
        }
        bool red = false;
        // 红字 may stand before or after the other tags, so it is only noted here and applied once
        // all of them are read.
        for (i += 3; i < end && t[i] != "/"; ++i)
            if (t[i] == "红字")
                red = true;
            else if (!ParseTag(t[i], line)) {
                error = "分录标记不正确: " + t[i];
                return false;
            }
        // The money text must be positive, so only 红字 makes a line negative. The line keeps its
        // side: 借 5 红字 lowers the debit total by 50000.
        if (red) {
            line.mMoney = -line.mMoney;
            line.mForeign = -line.mForeign;
            line.dAmount = -line.dAmount;
        }
        // Steps over the "/" between two lines; one with no line behind it is refused.
        if (i < end && ++i == end) {
            error = "凭证分录不完整";
            return false;
        }
        (line.bDebit ? debit : credit) += line.mMoney;
        v.lines.push_back(line);
    }
    if (v.lines.empty()) {
        error = "凭证没有分录";
        return false;
    }
    if (debit != credit) {
        error = "借贷不平衡";
        return false;
    }
    out = v;
    return true;
}

}  // namespace basetest

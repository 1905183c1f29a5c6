// Number formatting by format string. A format is parsed once into sections
// of tokens (cached per text); a value picks its section by sign, an
// explicit [condition] or the text section, and is rendered token by token.
#include "SheetNumberFormat.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#include "MxCodePage.h"
#include "MxFormat.h"

namespace {

// Kinds of pieces a section is cut into. Colours and conditions leave no token but set fields of
// the Section. A percent sign does both: it is kept as a Lit and counted in nPercent.
enum class Tok { Lit,
                 Digit,
                 Point,
                 Exp,
                 Pad,
                 Fill,
                 TextAt,
                 General,
                 Slash };
// The run of digits a placeholder draws from. Num is never the parser's current part: placeholders
// are first read as Int and relabelled once a slash follows them.
enum class Part { Int,
                  Frac,
                  Exp,
                  Num,
                  Den };

// The parser builds tokens with brace lists, so the order of the members matters. ph and part mean
// something for Digit tokens only.
struct Token
{
    Tok kind;
    std::string text;  // literal text, pad/fill character, exponent sign
    char ph = 0;       // placeholder '0', '#', '?'
    Part part = Part::Int;
};

// Result of parsing one section. Each of nInt, nFrac, nExp, nNum and nDen equals the number of
// Digit tokens with that part. The renderer depends on this when it matches digit strings to
// placeholders by index.
struct Section
{
    std::vector<Token> toks;
    bool bColor = false;
    DWORD color = 0;
    bool bCond = false;
    std::string condOp;
    double condValue = 0;
    bool bThousands = false;
    int nScale = 0;  // trailing commas: divide by 1000 each
    // Counts every unquoted "%"; the value is multiplied by 100 once for each.
    int nPercent = 0;
    bool bText = false;  // holds "@"
    bool bGeneral = false;
    bool bFraction = false;
    bool bExp = false;
    int nInt = 0, nFrac = 0, nExp = 0, nNum = 0, nDen = 0;
};

struct ParsedFormat
{
    std::vector<Section> sections;
};

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && mx::CompareNoCase(a, b) == 0;
}

// Colour names and the eight basic palette entries of [ColorN].
bool ColorByName(std::string_view name, DWORD& out)
{
    // Red sits in the lowest byte and blue in the third, so Red is 0x0000FF and Blue is 0xFF0000.
    // The order of the rows matters as well, because [ColorN] picks row N - 1.
    static const struct
    {
        const char* name;
        DWORD rgb;
    } kColors[] = {{"Black", 0x000000}, {"White", 0xFFFFFF}, {"Red", 0x0000FF}, {"Green", 0x00FF00}, {"Blue", 0xFF0000}, {"Yellow", 0x00FFFF}, {"Magenta", 0xFF00FF}, {"Cyan", 0xFFFF00}};
    for (const auto& c : kColors)
        if (EqualNoCase(name, c.name)) {
            out = c.rgb;
            return true;
        }
    if (name.size() > 5 && EqualNoCase(name.substr(0, 5), "Color")) {
        // atoi yields 0 when no number follows, and the range test then rejects it. "Color3" gives
        // n = 3 and so Red, while "Color9" is no colour.
        const int n = std::atoi(std::string(name.substr(5)).c_str());
        if (n >= 1 && n <= 8) {
            out = kColors[n - 1].rgb;
            return true;
        }
    }
    return false;
}

// Tries a colour, then a condition, then a currency text, and stops at the first form that fits.
// The result goes straight into the section, and only the currency form adds a token.
void ParseBracket(std::string_view inner, Section& sec)
{
    DWORD c;
    if (ColorByName(inner, c)) {
        sec.bColor = true;
        sec.color = c;
        return;
    }
    if (!inner.empty() && (inner[0] == '<' || inner[0] == '>' || inner[0] == '=')) {
        std::size_t n = 1;
        // Takes the two-character operators whole: ">=100" splits into ">=" and 100, "<>0" into
        // "<>" and 0.
        if (inner.size() > 1 && (inner[1] == '=' || inner[1] == '>'))
            n = 2;
        double v = 0;
        // If the rest is not a number, bCond stays false and the section is chosen as if the
        // bracket were absent.
        if (SheetParseNumber(inner.substr(n), v)) {
            sec.bCond = true;
            sec.condOp = std::string(inner.substr(0, n));
            sec.condValue = v;
        }
        return;
    }
    // [$text-locale]: the currency text before the locale code is shown.
    if (!inner.empty() && inner[0] == '$') {
        std::string_view t = inner.substr(1);
        const std::size_t dash = mx::FindChar(t, '-');
        if (dash != std::string_view::npos)
            t = t.substr(0, dash);
        // A bracket with only a locale, such as "$-409", leaves t empty and adds no token. With
        // "$USD-409" the literal is "USD".
        if (!t.empty())
            sec.toks.push_back({Tok::Lit, std::string(t)});
    }
    // Anything else (elapsed-time forms, unknown words) is ignored.
}

// Joins neighbouring literals into one token. A literal also separates runs of placeholders, which
// is what ends the numerator when a slash is met.
void AddLit(Section& sec, std::string_view t)
{
    if (!sec.toks.empty() && sec.toks.back().kind == Tok::Lit)
        sec.toks.back().text += t;
    else
        sec.toks.push_back({Tok::Lit, std::string(t)});
}

// One section's tokens; stops at an unquoted ";" and returns the position after it.
std::size_t ParseSection(std::string_view f, std::size_t i, Section& sec)
{
    Part part = Part::Int;
    // Set by the first placeholder and not cleared afterwards, so it tells whether any placeholder
    // came before the commas being judged.
    bool sawDigitSinceComma = false;
    int pendingCommas = 0;
    // A comma's meaning depends on what follows it, so commas are only counted at first and
    // settled here. In "#,##0" a placeholder follows and grouping is switched on; in "0,, " a
    // blank follows and nScale grows by 2. Commas ahead of the first placeholder are dropped.
    auto flushCommas = [&](bool beforeDigit) {
        if (pendingCommas > 0) {
            if (beforeDigit && sawDigitSinceComma)
                sec.bThousands = true;
            else if (!beforeDigit && part == Part::Int && sawDigitSinceComma)
                sec.nScale += pendingCommas;
            pendingCommas = 0;
        }
    };
    while (i < f.size()) {
        const std::size_t len = mx::CharLen(f.data() + i, f.size() - i);
        const char c = f[i];
        // A multi-byte character is copied whole as literal text, so none of its bytes can be
        // mistaken for a format character.
        if (len > 1) {
            flushCommas(false);
            AddLit(sec, f.substr(i, len));
            i += len;
            continue;
        }
        if (c == ';')
            return i + 1;
        if (c == '"') {
            flushCommas(false);
            std::size_t j = i + 1;
            // Steps by whole characters, so a byte inside a multi-byte character cannot end the
            // quoted text. A ";" in quotes is passed over here and does not end the section.
            while (j < f.size() && f[j] != '"')
                j = mx::NextChar(f, j);
            AddLit(sec, f.substr(i + 1, j - i - 1));
            // Without a closing quote the literal takes the rest of the text, and i lands on
            // f.size(), which ends the loop.
            i = j < f.size() ? j + 1 : j;
            continue;
        }
        // Each of these three takes the next character with it, whatever it is. As the last
        // character of the text they have nothing to take and fall through to plain literal text.
        if ((c == '\\' || c == '_' || c == '*') && i + 1 < f.size()) {
            flushCommas(false);
            const std::size_t n2 = mx::CharLen(f.data() + i + 1, f.size() - i - 1);
            const std::string_view ch = f.substr(i + 1, n2);
            if (c == '\\')
                AddLit(sec, ch);
            else if (c == '_')
                sec.toks.push_back({Tok::Pad, std::string(ch)});
            else
                sec.toks.push_back({Tok::Fill, std::string(ch)});
            i += 1 + n2;
            continue;
        }
        if (c == '[') {
            flushCommas(false);
            std::size_t j = i + 1;
            while (j < f.size() && f[j] != ']')
                j = mx::NextChar(f, j);
            ParseBracket(f.substr(i + 1, j - i - 1), sec);
            i = j < f.size() ? j + 1 : j;
            continue;
        }
        if (c == '0' || c == '#' || c == '?') {
            // Must run before the flag below is set; otherwise a comma ahead of the first
            // placeholder would count as grouping.
            flushCommas(true);
            sawDigitSinceComma = true;
            Token t{Tok::Digit, "", c, part};
            sec.toks.push_back(t);
            switch (part) {
            case Part::Int: ++sec.nInt; break;
            case Part::Frac: ++sec.nFrac; break;
            case Part::Exp: ++sec.nExp; break;
            case Part::Num: ++sec.nNum; break;
            case Part::Den: ++sec.nDen; break;
            }
            ++i;
            continue;
        }
        if (c == ',') {
            ++pendingCommas;
            ++i;
            continue;
        }
        flushCommas(false);
        // Only the first point is a decimal point. Once part has left Int, a further "." becomes
        // literal text.
        if (c == '.' && part == Part::Int && !sec.bFraction) {
            sec.toks.push_back({Tok::Point, "."});
            part = Part::Frac;
            ++i;
            continue;
        }
        // The sign is required and consumed together with the letter; an "E" without one ends up
        // as literal text.
        if ((c == 'E' || c == 'e') && i + 1 < f.size() && (f[i + 1] == '+' || f[i + 1] == '-')) {
            sec.toks.push_back({Tok::Exp, std::string(1, f[i + 1])});
            sec.bExp = true;
            part = Part::Exp;
            i += 2;
            continue;
        }
        // Needs an earlier integer placeholder, so a slash between plain letters stays literal.
        if (c == '/' && (part == Part::Int || part == Part::Num) && sec.nInt + sec.nNum > 0) {
            // The placeholders just before the slash are the numerator.
            sec.bFraction = true;
            int moved = 0;
            for (auto it = sec.toks.rbegin(); it != sec.toks.rend() && it->kind == Tok::Digit; ++it) {
                it->part = Part::Num;
                ++moved;
            }
            sec.nInt -= moved;
            sec.nNum = moved;
            sec.toks.push_back({Tok::Slash, "/"});
            part = Part::Den;
            ++i;
            continue;
        }
        if (c == '%') {
            // The sign remains in the output as a literal, so 0.25 with "0%" is scaled to 25 and
            // shown as "25%".
            ++sec.nPercent;
            AddLit(sec, "%");
            ++i;
            continue;
        }
        if (c == '@') {
            sec.bText = true;
            sec.toks.push_back({Tok::TextAt, ""});
            ++i;
            continue;
        }
        if ((c == 'G' || c == 'g') && f.size() - i >= 7 && EqualNoCase(f.substr(i, 7), "General")) {
            sec.bGeneral = true;
            sec.toks.push_back({Tok::General, ""});
            i += 7;
            continue;
        }
        AddLit(sec, f.substr(i, 1));
        ++i;
    }
    // Commas that end the text have had no following character to settle them, so "0,," gets its
    // nScale of 2 here.
    flushCommas(false);
    return i;
}

// Calls ParseSection until the text is used up or four sections are read. For ";;;" three calls
// each consume one semicolon and the last semicolon adds a fourth, empty section, so numbers and
// texts alike show as nothing.
ParsedFormat Parse(std::string_view f)
{
    ParsedFormat pf;
    std::size_t i = 0;
    do {
        Section sec;
        const std::size_t before = i;
        i = ParseSection(f, i, sec);
        pf.sections.push_back(std::move(sec));
        // No progress means the text is empty; the one default section already stored is then the
        // result.
        if (i == before)
            break;
        if (i >= f.size() && before < f.size() && f[i - 1] == ';') {
            pf.sections.emplace_back();  // trailing ";" gives an empty section
            break;
        }
    } while (i < f.size() && pf.sections.size() < 4);
    if (pf.sections.empty())
        pf.sections.emplace_back();
    return pf;
}

const ParsedFormat& Cached(std::string_view f)
{
    static std::mutex lock;
    // std::less<> lets find() take the string_view directly, so a hit builds no temporary string.
    static std::map<std::string, ParsedFormat, std::less<>> cache;
    std::lock_guard<std::mutex> g(lock);
    auto it = cache.find(f);
    if (it == cache.end()) {
        if (cache.size() > 4096)
            cache.clear();
        it = cache.emplace(std::string(f), Parse(f)).first;
    }
    return it->second;
}

// Decimal digits of a >= 0 rounded half away from zero to nFrac places,
// taken from its 15-significant-digit form so that 1.005 rounds to 1.01.
void Digits(double a, int nFrac, std::string& intPart, std::string& fracPart)
{
    intPart.clear();
    // fracPart has exactly nFrac characters on every return path, and callers index it by
    // placeholder. intPart carries no leading zeros and is empty for values below 1, so showing a
    // "0" there is up to the placeholders.
    fracPart.assign(static_cast<std::size_t>(nFrac), '0');
    if (a == 0 || std::isnan(a) || std::isinf(a))
        return;
    const std::string e = mx::Format("%.14e", a);  // d.dddddddddddddde+XXX
    std::string d;
    for (char c : e.substr(0, e.find('e')))
        if (c != '.')
            d += c;
    int point = std::atoi(e.c_str() + e.find('e') + 1) + 1;  // digits before the point
    // Number of leading digits of d that survive. For 1.005 and two places, point is 1 and keep is
    // 3; d[3] is '5', so "100" becomes "101", giving "1" and "01".
    const int keep = point + nFrac;
    // The first digit lies beyond the place that decides the rounding, so the zeros set above
    // stand: 0.001 to one place has keep = -1.
    if (keep < 0)
        return;
    if (keep < static_cast<int>(d.size())) {
        const bool up = d[static_cast<std::size_t>(keep)] >= '5';
        d.resize(static_cast<std::size_t>(keep));
        if (up) {
            int k = keep - 1;
            while (k >= 0 && d[static_cast<std::size_t>(k)] == '9')
                d[static_cast<std::size_t>(k--)] = '0';
            if (k >= 0)
                ++d[static_cast<std::size_t>(k)];
            else {
                // Every kept digit was 9, or none was kept. 9.99 to one place turns "99" into
                // "100" with point 2, giving 10.0; 0.06 to one place keeps nothing and becomes "1"
                // with point 0, giving 0.1.
                d.insert(d.begin(), '1');
                ++point;
            }
        }
    }
    // Lay the digits out around the point.
    std::string all;
    // Restores the zeros between the point and the first digit: 0.05 to two places has point -1
    // and d "5", so all is "05".
    if (point <= 0)
        all = std::string(static_cast<std::size_t>(-point), '0') + d, point = 0;
    else
        all = d;
    // Only 15 digits come from the conversion, so larger numbers are filled up with zeros to the
    // point and on through the fraction.
    if (static_cast<int>(all.size()) < point + nFrac)
        all.append(static_cast<std::size_t>(point + nFrac) - all.size(), '0');
    intPart = all.substr(0, static_cast<std::size_t>(point));
    fracPart = all.substr(static_cast<std::size_t>(point), static_cast<std::size_t>(nFrac));
    std::size_t z = 0;
    while (z < intPart.size() && intPart[z] == '0')
        ++z;
    intPart.erase(0, z);
}

// What a placeholder shows when the number has no digit for it: "0" a zero, "?" a blank, "#"
// nothing.
std::string Blank(char ph) { return ph == '?' ? " " : (ph == '0' ? "0" : ""); }

// Best fraction of f (0 <= f < 1) with a denominator below 10^nDen.
void BestFraction(double f, int nDen, int& num, int& den)
{
    // Counts up to four places only, so the search ends at denominator 9999 at the latest. With
    // nDen 0 the loop does not run and the result is 0/1.
    int maxDen = 1;
    for (int k = 0; k < nDen && k < 4; ++k)
        maxDen *= 10;
    maxDen -= 1;
    num = 0;
    den = 1;
    // This is the error of the starting answer 0/1. A later denominator must be better by more
    // than 1e-12, so the smallest one wins and 0.5 gives 1/2, not 2/4.
    double best = f;
    for (int d = 1; d <= maxDen; ++d) {
        const int n = static_cast<int>(std::floor(f * d + 0.5));
        const double err = std::fabs(f - static_cast<double>(n) / d);
        if (err < best - 1e-12) {
            best = err;
            num = n;
            den = d;
        }
    }
}

// Renders one value with one section. Number first works out all digit strings and splits them
// into one part per placeholder, then walks the tokens in order, so literals between placeholders
// keep their place. It holds the section by reference, and out grows as tokens are emitted, so use
// a new object for each value.
struct Renderer
{
    const Section& sec;
    CSheetFormatted out;

    void Emit(const std::string& s) { out.text += s; }

    // Integer placeholders are filled from the right; digits beyond them go
    // at the first placeholder. Grouping commas follow every third digit.
    void RenderInt(const std::string& digits, const std::vector<char>& phs, std::vector<std::string>& parts)
    {
        const int n = static_cast<int>(phs.size());
        const int len = static_cast<int>(digits.size());
        parts.assign(phs.size(), std::string());
        for (int i = 0; i < n; ++i) {
            const int pos = n - 1 - i;  // position from the right
            std::string s;
            // With "#,##0" and 1234567, the first of the four placeholders takes the extra digits
            // "1,23" and then its own "4,". The other three add "567", giving 1,234,567.
            if (i == 0)
                for (int p = len - 1; p >= n; --p) {
                    s += digits[static_cast<std::size_t>(len - 1 - p)];
                    if (sec.bThousands && p % 3 == 0)
                        s += ',';
                }
            if (pos < len) {
                s += digits[static_cast<std::size_t>(len - 1 - pos)];
                if (sec.bThousands && pos > 0 && pos % 3 == 0)
                    s += ',';
            } else {
                s += Blank(phs[static_cast<std::size_t>(i)]);
                // Padding zeros are grouped like real digits, so 5 with "0,000" shows as 0,005. An
                // unfilled "#" or "?" gets no comma.
                if (sec.bThousands && pos > 0 && pos % 3 == 0 && phs[static_cast<std::size_t>(i)] == '0')
                    s += ',';
            }
            parts[static_cast<std::size_t>(i)] = s;
        }
    }

    // Expects a magnitude in a; SheetFormatValue adds the automatic minus later, once the rendered
    // text is known. For text, RenderToken does all the work and digit placeholders show nothing.
    void Number(double a, bool negSign, const std::string& textValue, bool isText)
    {
        if (negSign)
            Emit("-");
        if (isText) {
            for (const Token& t : sec.toks)
                RenderToken(t, nullptr, textValue);
            return;
        }
        // Scaling has to come before rounding: 0.125 with "0%" becomes 12.5 and then 13, whereas
        // rounding first would give 0.
        for (int k = 0; k < sec.nPercent; ++k)
            a *= 100;
        for (int k = 0; k < sec.nScale; ++k)
            a /= 1000;

        std::string intDigits, fracDigits, expDigits, numDigits, denDigits;
        char expSign = '+';
        int intWhole = 0;
        if (sec.bFraction) {
            // Without integer placeholders nothing is split off and the whole value goes into the
            // fraction: 1.25 with "?/?" becomes 5/4.
            double whole = sec.nInt > 0 ? std::floor(a) : 0;
            int num, den;
            BestFraction(a - whole, sec.nDen, num, den);
            if (sec.nInt == 0) {
                num += static_cast<int>(whole) * den;  // improper fraction
            } else if (num == den) {
                // The fraction rounded up to a full one: 2.999 with "# ?/?" finds 1/1, which is
                // carried over to make 3 with no fraction.
                whole += 1;
                num = 0;
            }
            intWhole = static_cast<int>(whole);
            Digits(whole, 0, intDigits, fracDigits);
            // Leaving both strings empty for a zero numerator is the signal noFraction tests
            // further down.
            if (num != 0) {
                numDigits = std::to_string(num);
                denDigits = std::to_string(den);
            }
        } else if (sec.bExp) {
            int ex = 0;
            if (a != 0) {
                ex = static_cast<int>(std::floor(std::log10(a)));
                ex -= (sec.nInt > 1 ? sec.nInt - 1 : 0);
            }
            double m = a / std::pow(10.0, ex);
            Digits(m, sec.nFrac, intDigits, fracDigits);
            // Rounding can add an integer digit. 9.996 with "0.00E+00" first gives "10" and "00",
            // so the exponent goes up by one and the digits are taken again, giving 1.00E+01.
            if (intDigits.size() > static_cast<std::size_t>(std::max(1, sec.nInt))) {
                ++ex;
                Digits(a / std::pow(10.0, ex), sec.nFrac, intDigits, fracDigits);
            }
            expSign = ex < 0 ? '-' : '+';
            expDigits = std::to_string(std::abs(ex));
        } else {
            Digits(a, sec.nFrac, intDigits, fracDigits);
        }
        (void)intWhole;

        std::vector<char> intPhs;
        for (const Token& t : sec.toks)
            if (t.kind == Tok::Digit && t.part == Part::Int)
                intPhs.push_back(t.ph);
        std::vector<std::string> intParts;
        RenderInt(intDigits, intPhs, intParts);

        // Fraction digits: trailing zeros of '#' vanish, of '?' become blanks.
        std::vector<std::string> fracParts;
        {
            std::vector<char> phs;
            for (const Token& t : sec.toks)
                if (t.kind == Tok::Digit && t.part == Part::Frac)
                    phs.push_back(t.ph);
            // fracDigits and phs both have nFrac entries, so one index serves both. For 1.5 with
            // "0.0##" the digits are "500"; last stops at 0 and the two "#" show nothing.
            int last = static_cast<int>(fracDigits.size()) - 1;
            while (last >= 0 && fracDigits[static_cast<std::size_t>(last)] == '0' &&
                   phs[static_cast<std::size_t>(last)] != '0')
                --last;
            for (std::size_t j = 0; j < phs.size(); ++j)
                fracParts.push_back(static_cast<int>(j) <= last ? std::string(1, fracDigits[j]) : Blank(phs[j]) == "0" ? "0"
                                                                                                                       : Blank(phs[j]));
        }
        auto padded = [](const std::string& digits, const std::vector<char>& phs, bool right) {
            std::vector<std::string> r(phs.size());
            const int n = static_cast<int>(phs.size()), len = static_cast<int>(digits.size());
            for (int i = 0; i < n; ++i) {
                if (right) {
                    const int pos = n - 1 - i;
                    std::string s;
                    if (i == 0 && len > n)
                        s = digits.substr(0, static_cast<std::size_t>(len - n));
                    s += pos < len ? std::string(1, digits[static_cast<std::size_t>(len - 1 - pos)]) : Blank(phs[static_cast<std::size_t>(i)]);
                    r[static_cast<std::size_t>(i)] = s;
                } else {
                    std::string s = i < len ? std::string(1, digits[static_cast<std::size_t>(i)]) : Blank(phs[static_cast<std::size_t>(i)]);
                    if (i == n - 1 && len > n)
                        s += digits.substr(static_cast<std::size_t>(n));
                    r[static_cast<std::size_t>(i)] = s;
                }
            }
            return r;
        };
        std::vector<char> expPhs, numPhs, denPhs;
        for (const Token& t : sec.toks) {
            if (t.kind != Tok::Digit)
                continue;
            if (t.part == Part::Exp)
                expPhs.push_back(t.ph);
            if (t.part == Part::Num)
                numPhs.push_back(t.ph);
            if (t.part == Part::Den)
                denPhs.push_back(t.ph);
        }
        if (expPhs.empty())
            expPhs.push_back('0');
        // In an exponent "?" pads with a zero like "0"; only "#" stays empty.
        std::vector<char> expZero(expPhs.size(), '0');
        for (std::size_t k = 0; k < expPhs.size(); ++k)
            expZero[k] = expPhs[k] == '#' ? '#' : '0';
        const auto expParts = padded(expDigits, expZero, true);
        const bool noFraction = sec.bFraction && numDigits.empty();
        // With no fraction to show, placeholders of every kind turn into blanks, and so does the
        // slash, so a whole number takes the same width as one with a fraction.
        std::vector<char> blankNum(numPhs.size(), '?'), blankDen(denPhs.size(), '?');
        const auto numParts = padded(numDigits, noFraction ? blankNum : numPhs, true);
        const auto denParts = padded(denDigits, noFraction ? blankDen : denPhs, false);

        // One running index per part. The part lists were built by scanning the same tokens in the
        // same order, so the next entry belongs to the current token.
        std::size_t ii = 0, fi = 0, ei = 0, ni = 0, di = 0;
        for (const Token& t : sec.toks) {
            if (t.kind == Tok::Digit) {
                switch (t.part) {
                case Part::Int: Emit(intParts[ii++]); break;
                case Part::Frac: Emit(fracParts[fi++]); break;
                case Part::Exp: Emit(ei < expParts.size() ? expParts[ei] : ""), ++ei; break;
                case Part::Num: Emit(numParts[ni++]); break;
                case Part::Den: Emit(denParts[di++]); break;
                }
            } else if (t.kind == Tok::Exp) {
                // A negative exponent shows its minus under either spelling; a plus appears only
                // for "E+". 1000 with "0E-0" is 1E3.
                Emit(std::string("E") + (expSign == '-' ? "-" : (t.text == "+" ? "+" : "")));
            } else if (t.kind == Tok::Point) {
                // The point stays even when no fraction digit follows, so 2 with "0.#" shows as
                // "2.".
                Emit(".");
            } else if (t.kind == Tok::Slash) {
                Emit(noFraction ? " " : "/");
            } else if (t.kind == Tok::General) {
                Emit(SheetGeneralNumber(a));
            } else {
                RenderToken(t, nullptr, SheetGeneralNumber(a));
            }
        }
    }

    void RenderToken(const Token& t, const void*, const std::string& textValue)
    {
        switch (t.kind) {
        case Tok::Lit: Emit(t.text); break;
        case Tok::Pad: Emit(" "); break;
        case Tok::Fill:
            // Only the first fill of a section counts. Its character is written once and its byte
            // offset in the text recorded; later ones produce nothing.
            if (out.nFillPos < 0) {
                out.nFillPos = static_cast<int>(out.text.size());
                out.fillChar = t.text;
                Emit(t.text);
            }
            break;
        case Tok::TextAt: Emit(textValue); break;
        case Tok::General: Emit(textValue); break;
        default: break;
        }
    }
};

// Compares the signed value, not its magnitude. An operator not listed above the last line, "="
// among them, is tested for equality.
bool CondHolds(const Section& s, double v)
{
    const std::string& op = s.condOp;
    if (op == "<")
        return v < s.condValue;
    if (op == "<=")
        return v <= s.condValue;
    if (op == ">")
        return v > s.condValue;
    if (op == ">=")
        return v >= s.condValue;
    if (op == "<>")
        return v != s.condValue;
    return v == s.condValue;
}

// Needs at least one digit to return true, so output made of words alone does not count as zero
// and keeps its minus sign.
bool AllZeroDigits(const std::string& s)
{
    bool digit = false;
    for (char c : s) {
        if (c >= '1' && c <= '9')
            return false;
        if (c == '0')
            digit = true;
    }
    return digit;
}

}  // namespace

// Picks a section for the value and hands it to a Renderer. Empty cells, errors and logical values
// never look at the format, and an empty or "General" format skips parsing.
CSheetFormatted SheetFormatValue(const CSheetValue& v, std::string_view format)
{
    CSheetFormatted r;
    if (v.kind == CSheetValue::Empty)
        return r;
    if (v.kind == CSheetValue::Error) {
        r.text = SheetErrorText(v.err);
        return r;
    }
    if (v.kind == CSheetValue::Logical) {
        r.text = v.num != 0 ? "TRUE" : "FALSE";
        return r;
    }
    if (format.empty() || EqualNoCase(format, "General")) {
        r.text = v.kind == CSheetValue::Text ? v.text : SheetGeneralNumber(v.num);
        return r;
    }
    const ParsedFormat& pf = Cached(format);
    const auto& secs = pf.sections;
    if (v.kind == CSheetValue::Text) {
        const Section* ts = nullptr;
        // A fourth section takes texts even without "@". With fewer sections the first one holding
        // "@" is used, and if there is none the text is returned unchanged.
        if (secs.size() >= 4)
            ts = &secs[3];
        else
            for (const auto& s : secs)
                if (s.bText) {
                    ts = &s;
                    break;
                }
        if (!ts) {
            r.text = v.text;
            return r;
        }
        Renderer rd{*ts, {}};
        rd.Number(0, false, v.text, true);
        rd.out.bHasColor = ts->bColor;
        rd.out.color = ts->color;
        return rd.out;
    }
    const double x = v.num;
    const Section* s = &secs[0];
    bool autoSign = false;
    // A condition in either of the first two sections switches off the choice by sign.
    const bool conds = secs[0].bCond || (secs.size() > 1 && secs[1].bCond);
    if (conds) {
        // With "[<10]0.0;[<100]0;0", 5 takes the first section, 50 the second and 500 the third. A
        // second section without a condition accepts whatever the first refused. If nothing fits
        // and there is no third section, the last one available is used.
        if (secs[0].bCond && CondHolds(secs[0], x))
            s = &secs[0];
        else if (secs.size() > 1 && (!secs[1].bCond || CondHolds(secs[1], x)))
            s = &secs[1];
        else if (secs.size() > 2)
            s = &secs[2];
        else
            s = &secs[secs.size() > 1 ? 1 : 0];
        autoSign = x < 0 && s == &secs[0];
    } else if (x < 0 && secs.size() >= 2 && !secs[1].bText) {
        // A negative section supplies its own marks, so no minus is added: -5 with "0;(0)" shows
        // as (5). A second section with "@" is meant for texts and is passed over.
        s = &secs[1];
    } else if (x == 0 && secs.size() >= 3 && !secs[2].bText) {
        s = &secs[2];
    } else {
        // The value shares the first section with positive numbers here, so a negative one needs
        // the automatic minus.
        autoSign = x < 0;
    }
    if (s->bText && !s->bGeneral) {
        // A number shown through "@" appears as General text.
        Renderer rd{*s, {}};
        // The signed number is passed on as text, so the minus is already in it.
        rd.Number(0, false, SheetGeneralNumber(x), true);
        return rd.out;
    }
    Renderer rd{*s, {}};
    rd.Number(std::fabs(x), false, std::string(), false);
    // The sign goes in front unless everything shown rounds to zero.
    if (autoSign && !AllZeroDigits(rd.out.text)) {
        rd.out.text.insert(0, "-");
        // The inserted minus moves everything one byte to the right, and the recorded fill
        // position has to move with it.
        if (rd.out.nFillPos >= 0)
            ++rd.out.nFillPos;
    }
    rd.out.bHasColor = s->bColor;
    rd.out.color = s->color;
    return rd.out;
}

std::string SheetFormatText(const CSheetValue& v, std::string_view format)
{
    return SheetFormatValue(v, format).text;
}

// Counts the fraction placeholders of the first section, optional ones included: "0.0##" gives 3.
// Formats without a decimal part, "General" among them, give 0.
int SheetFormatDecimals(std::string_view format)
{
    if (format.empty())
        return 0;
    const ParsedFormat& pf = Cached(format);
    return pf.sections.empty() ? 0 : pf.sections[0].nFrac;
}

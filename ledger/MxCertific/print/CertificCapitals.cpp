// Chinese capitals of an amount: digits with their position units from the
// highest nonzero digit down, one 零 for each run of zeros before a nonzero
// digit, the group units 万, 亿 and the 万 of the 万亿 group written when a
// digit above them in their group is nonzero, then 角 and 分 or 整.
#include "CertificCapitals.h"
#include "MxMoney.h"

#include <cstdint>

namespace mx::certific {

namespace {

const char* const kDigits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
// Units of the integer positions from the units digit up: the 万亿 group
// repeats the 万 group's units.
const char* const kUnits[] = {"元", "拾", "佰", "仟", "万", "拾", "佰", "仟",
                              "亿", "拾", "佰", "仟", "万", "拾", "佰", "仟"};
constexpr int kPositions = static_cast<int>(sizeof kUnits / sizeof kUnits[0]);

// Whether a group unit stands at position p although its digit is zero:
// 元 always; 万 (and the 万 of 万亿) when a digit of the three above it in
// its group is nonzero; 亿 when any digit above it is.
bool GroupUnitWritten(const int* digits, int p)
{
    switch (p) {
    case 0: return true;
    case 4:
    case 12: return digits[p + 1] != 0 || digits[p + 2] != 0 || digits[p + 3] != 0;
    case 8:
        for (int q = 9; q < kPositions; ++q)
            if (digits[q] != 0)
                return true;
        return false;
    default: return false;
    }
}

}  // namespace

CString MoneyToCapitals(const CURRENCY& cy)
{
    // Fen, rounded half away from zero from the 1/10000 units.
    const std::uint64_t fen = mx::CMoney::FromUnits(cy.int64).AbsCents();
    std::uint64_t whole = fen / 100;
    const int jiao = static_cast<int>(fen / 10 % 10);
    const int fenDigit = static_cast<int>(fen % 10);

    CString s;
    if (fen == 0)
        return CString("零元零角零分");
    if (whole == 0) {
        s = CString(kDigits[jiao]) + "角" + kDigits[fenDigit] + "分";
        return s;
    }
    int digits[kPositions] = {};
    int top = 0;
    for (int p = 0; p < kPositions && whole != 0; ++p, whole /= 10) {
        digits[p] = static_cast<int>(whole % 10);
        top = p;
    }
    bool zeros = false;  // zero digits since the last nonzero one
    for (int p = top; p >= 0; --p) {
        if (digits[p] != 0) {
            if (zeros)
                s += "零";
            s += kDigits[digits[p]];
            s += kUnits[p];
            zeros = false;
        } else {
            zeros = true;
            if (GroupUnitWritten(digits, p))
                s += kUnits[p];
        }
    }
    if (jiao == 0 && fenDigit == 0)
        return s + "整";
    bool zeroWritten = false;
    if (digits[0] == 0) {
        s += "零";
        zeroWritten = true;
    }
    if (jiao != 0) {
        s += kDigits[jiao];
        s += "角";
        if (fenDigit != 0) {
            s += kDigits[fenDigit];
            s += "分";
        }
    } else {
        if (!zeroWritten)
            s += "零";
        s += kDigits[fenDigit];
        s += "分";
    }
    return s;
}

CString SignedMoneyToCapitals(const CURRENCY& cy)
{
    // An amount that rounds to zero fen has no sign.
    return cy.int64 <= -50 ? CString("负") + MoneyToCapitals(cy) : MoneyToCapitals(cy);
}

}  // namespace mx::certific

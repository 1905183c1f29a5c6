// The built-in functions. Each handler starts with "(" current, reads its own
// arguments and leaves the token after its last argument current; failures
// are Error values. Text positions and lengths count bytes.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "MxCodePage.h"
#include "MxFormat.h"
#include "ScriptDialogs.h"
#include "ScriptMachineInt.h"
#include "ScriptInt.h"

namespace {

const char kCaption[] = "Corvenda MxScript";
// Longest text that space and strfromch build (a larger one is error 58).
constexpr LONG kMaxBuiltText = 1 << 24;

CScriptValue Err(int code) { return CScriptValue::MakeError(code); }

// Trimming removes spaces and tabs; a line break at either end of the text stays.
bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// Box style from the buttons number of msgbox: every part outside the
// known ranges is dropped.
UINT MessageBoxStyle(LONG n)
{
    // The parts are peeled off from the largest down, and each upper limit is the part plus the
    // largest rest that the later steps accept: 325 is 256 + 69, and 4933 is 4096 + 837. So 4388
    // splits into 4096, 256, 32 and 4 and comes back whole, while 326 fits no range and gives 0.
    // If one range changes, the limits of the larger parts must follow.
    UINT style = 0;
    if (n >= 4096 && n <= 4933) {
        style += 4096;
        n -= 4096;
    }
    if (n >= 256 && n <= 325) {
        style += 256;
        n -= 256;
    } else if (n >= 512 && n <= 581) {
        style += 512;
        n -= 512;
    } else if (n >= 768 && n <= 837) {
        style += 768;
        n -= 768;
    }
    if (n >= 16 && n <= 21) {
        style += 16;
        n -= 16;
    } else if (n >= 32 && n <= 37) {
        style += 32;
        n -= 32;
    } else if (n >= 48 && n <= 53) {
        style += 48;
        n -= 48;
    } else if (n >= 64 && n <= 69) {
        style += 64;
        n -= 64;
    }
    // A remainder of 0 adds nothing. One that fits no range, such as the 100 left of 4196, is
    // dropped here while the 4096 already taken stays.
    if (n >= 1 && n <= 5)
        style += static_cast<UINT>(n);
    return style;
}

}  // namespace

// Picks the handler by id. EvaluateExpression scans the first token itself, so it is called with
// "(" or a comma current; a handler that has looked ahead must first go back with UnscanToken or
// scanPos. The local r is 0 for success and otherwise an error code to wrap with Err; from args,
// -1 means that an argument is itself an Error value. The checking pass comes through here too:
// log, datevalue, timevalue and the two dialogs test checkOnly to skip the work that depends on
// real values or a user.
CScriptValue CScriptMachine::RunBuiltin(int id)
{
    // The argument of the one-argument handlers, through the numeric test.
    auto numericArg = [&](CScriptValue& v) -> int {
        v = EvaluateExpression();
        if (v.IsError())
            return v.GetError();
        // MakeNumeric can fail in two ways: a nonzero return becomes a type mismatch, while a
        // return of 0 may still leave an Error in v. Both tests are needed before a handler reads
        // a number.
        if (MakeNumeric(v) != 0)
            return seTypeMismatch;
        return v.IsError() ? v.GetError() : 0;
    };
    auto stringArg = [&](CScriptValue& v) -> int {
        v = EvaluateExpression();
        if (v.IsError())
            return v.GetError();
        // No conversion is tried: a number passed to len or asc is a type mismatch and is not
        // turned into text.
        return v.m_nType == svtString ? 0 : seTypeMismatch;
    };
    // Arguments of several: the separator test comes before the value test.
    auto args = [&](int count, std::vector<CScriptValue>& out) -> int {
        // Reading goes on past an Error value, so a wrong separator later in the list wins over
        // it. mid("abc", 1) stops at i = 1, where a comma must follow but ")" is current, with
        // seBadFunctionArgument. After -1 the caller returns the Error value itself through
        // firstError; callers tell the two cases apart by sign, so the codes returned here must be
        // positive.
        out.clear();
        for (int i = 0; i < count; ++i) {
            out.push_back(EvaluateExpression());
            if (i + 1 < count && tokenKind != tkComma)
                return seBadFunctionArgument;
            if (i + 1 == count && !IsToken(tkOperator, ")"))
                return seMissingRightParen;
        }
        for (const CScriptValue& v : out)
            if (v.IsError())
                return -1;
        return 0;
    };
    auto firstError = [](const std::vector<CScriptValue>& vs) {
        for (const CScriptValue& v : vs)
            if (v.IsError())
                return v;
        return CScriptValue();
    };

    CScriptValue v;
    int r = 0;
    switch (id) {
    case bfAbs:
        if ((r = numericArg(v)) != 0)
            return Err(r);
        // True is stored as 255, hence the explicit 1. The positive of -32768 does not fit 16
        // bits, so a negative Integer goes through Subtract and the result is whatever value or
        // error that yields. Types without a case become 0.
        switch (v.m_nType) {
        case svtBoolean: return CScriptValue::MakeInteger(v.m_bVal ? 1 : 0);
        case svtByte: return v;
        case svtInteger: return v.m_iVal < 0 ? CScriptValue::MakeInteger(0).Subtract(v) : v;
        case svtLong: return v.m_lVal < 0 ? v.Negate() : v;
        case svtSingle: return CScriptValue::MakeSingle(std::fabs(v.m_fltVal));
        case svtDouble: return CScriptValue::MakeDouble(std::fabs(v.m_dblVal));
        default: return CScriptValue::MakeInteger(0);
        }
    case bfAtn:
    case bfCos:
    case bfSin:
    case bfTan:
    case bfExp:
    case bfSqr:
    case bfSgn: {
        if ((r = numericArg(v)) != 0)
            return Err(r);
        const double x = ArgumentNumber(v);
        switch (id) {
        case bfAtn: return CScriptValue::MakeDouble(std::atan(x));
        case bfCos: return CScriptValue::MakeDouble(std::cos(x));
        case bfSin: return CScriptValue::MakeDouble(std::sin(x));
        case bfTan: return CScriptValue::MakeDouble(std::tan(x));
        case bfExp: {
            // A result too large for a double shows up as infinity: exp(709) still fits, exp(710)
            // does not. A very negative argument just runs down to 0 and is no error.
            const double e = std::exp(x);
            return std::isinf(e) ? Err(seOverflow) : CScriptValue::MakeDouble(e);
        }
        // A negative argument is refused before the root, which would be NaN; 0 is accepted,
        // unlike in log.
        case bfSqr: return x < 0 ? Err(sePositiveNumberExpected) : CScriptValue::MakeDouble(std::sqrt(x));
        default: return CScriptValue::MakeInteger(x > 0 ? 1 : x < 0 ? -1
                                                                    : 0);
        }
    }
    case bfLog:
        // A variable may not have its real value during the checking pass. Without this branch an
        // argument that is still 0 would fail the test for a positive number although the run
        // might supply a good one.
        if (checkOnly) {
            v = EvaluateExpression();
            return v.IsError() ? v : CScriptValue::MakeInteger(0);
        }
        if ((r = numericArg(v)) != 0)
            return Err(r);
        if (ArgumentNumber(v) <= 0)
            return Err(sePositiveNumberExpected);
        return CScriptValue::MakeDouble(std::log10(ArgumentNumber(v)));
    case bfFix:
    case bfInt:
        if ((r = numericArg(v)) != 0)
            return Err(r);
        switch (v.m_nType) {
        // The cast to a signed byte turns the stored 255 of True into -1, so int(True) is -1 while
        // abs(True) is 1.
        case svtBoolean: return CScriptValue::MakeInteger(static_cast<int8_t>(v.m_bVal));
        case svtEmpty: return CScriptValue::MakeInteger(0);
        case svtDouble: return CScriptValue::MakeDouble(id == bfFix ? std::ceil(v.m_dblVal) : std::floor(v.m_dblVal));
        case svtSingle: return CScriptValue::MakeSingle(id == bfFix ? std::ceil(v.m_fltVal) : std::floor(v.m_fltVal));
        default: return v;
        }
    case bfRnd:
        // Looks for ")" to tell rnd() from rnd(n). The first draws the next number of the running
        // sequence; the second seeds the generator with n, so repeating the same n repeats the
        // same number. The generator belongs to the C library and is shared by the whole process.
        // Results lie in 0 to 32767.
        ScanToken();
        if (!IsToken(tkOperator, ")")) {
            UnscanToken();
            v = EvaluateExpression();
            if (!IsToken(tkOperator, ")"))
                return Err(seBadFunctionArgument);
            std::srand(static_cast<unsigned>(ArgumentInteger(v)));
        }
        return CScriptValue::MakeLong(std::rand() % 32768);
    case bfCbool:
    case bfCbyte:
    case bfCint:
    case bfClng:
    case bfCsng:
    case bfCdbl:
    case bfHex:
    case bfOct:
    case bfChr: {
        if ((r = numericArg(v)) != 0)
            return Err(r);
        const double x = ArgumentNumber(v);
        // Each range is tested on the double before the cast, because converting an out-of-range
        // floating value to an integer type is undefined in C++. The integer casts drop the
        // fraction toward zero, so cint(3.9) is 3 and cint(-3.9) is -3, but the limits apply
        // before that: cint(32767.5) is an overflow, not 32767.
        switch (id) {
        case bfCbool: return CScriptValue::MakeBoolean(x != 0 ? 255 : 0);
        case bfCbyte:
            return x >= 0 && x <= 255 ? CScriptValue::MakeByte(static_cast<BYTE>(x)) : Err(seOverflow);
        case bfCint:
            return x >= -32768 && x <= 32767 ? CScriptValue::MakeInteger(static_cast<SHORT>(x)) : Err(seOverflow);
        case bfClng:
            return x >= -2147483648.0 && x <= 2147483647.0 ? CScriptValue::MakeLong(static_cast<LONG>(x)) : Err(seOverflow);
        case bfCsng:
            return std::fabs(x) <= 3.4028235e38 ? CScriptValue::MakeSingle(static_cast<float>(x)) : Err(seOverflow);
        case bfCdbl: return CScriptValue::MakeDouble(x);
        case bfChr: {
            const LONG n = ArgumentInteger(v);
            // The text is built from one byte in either case: codes 0 to 127 give that character,
            // and others, such as 200, a zero byte.
            return CScriptValue::MakeString(CString(std::string(1, x >= 0 && x <= 127 ? static_cast<char>(n) : '\0')));
        }
        default: {
            // Written as a negated range so that NaN, which fails both comparisons, is refused as
            // well.
            if (!(x >= -2147483648.0 && x <= 2147483647.0))
                return Err(seOverflow);
            const LONG n = ArgumentInteger(v);
            const char* f = id == bfHex ? "%X" : "%o";
            if (n >= 0)
                return CScriptValue::MakeString(CString(mx::Format(f, static_cast<unsigned>(n))));
            // Negative numbers print as a minus sign and the magnitude, not as two's complement:
            // hex(-255) is "-FF". The widening to 64 bits is for -2147483648, whose negation
            // overflows 32 bits; it prints as "-80000000".
            const auto magnitude = static_cast<unsigned>(-static_cast<int64_t>(n));
            return CScriptValue::MakeString(CString("-" + mx::Format(f, magnitude)));
        }
        }
    }
    case bfCstr:
        v = EvaluateExpression();
        return v.IsError() ? v : CScriptValue::MakeString(ArgumentText(v));
    case bfAsc:
        if ((r = stringArg(v)) != 0)
            return Err(r);
        // The cast makes bytes above 127 come out as 128 to 255 even where char is signed. Empty
        // text gives 0, so its first character is not read.
        return CScriptValue::MakeByte(static_cast<BYTE>(v.m_strVal.IsEmpty() ? 0 : v.m_strVal[0]));
    case bfCdate:
        v = EvaluateExpression();
        // The bracket is tested before the value, so a missing ")" is reported even when the
        // argument is an Error.
        if (!IsToken(tkOperator, ")"))
            return Err(seMissingRightParen);
        if (v.IsError())
            return v;
        if (v.m_nType == svtDate)
            return CScriptValue::MakeString(ScriptDateText(v.m_dtVal, "%d-%d-%d %d:%d:%d"));
        // A Single or Double is taken as days counted from 30 December 1899, with the time as the
        // fraction: 36526.5 is noon on 1 January 2000. Integer and Long are not accepted and end
        // in the type mismatch.
        if (v.m_nType == svtDouble || v.m_nType == svtSingle)
            return CScriptValue::MakeString(ScriptDateText(COleDateTime(ArgumentNumber(v)), "%d-%d-%d %d:%d:%d"));
        return Err(seTypeMismatch);
    case bfLen:
        if ((r = stringArg(v)) != 0)
            return Err(r);
        return CScriptValue::MakeLong(v.m_strVal.GetLength());
    case bfLcase:
    case bfUcase:
    case bfLtrim:
    case bfRtrim:
    case bfTrim: {
        if ((r = stringArg(v)) != 0)
            return Err(r);
        std::string s = v.m_strVal.str();
        if (id == bfLcase)
            mx::MakeLowerAscii(s);
        else if (id == bfUcase)
            mx::MakeUpperAscii(s);
        if (id == bfLtrim || id == bfTrim) {
            size_t b = 0;
            while (b < s.size() && IsBlankChar(s[b]))
                ++b;
            s.erase(0, b);
        }
        // Text made of blanks alone is already empty here for trim and becomes empty in this loop
        // for rtrim, so the empty test must stand before back().
        if (id == bfRtrim || id == bfTrim)
            while (!s.empty() && IsBlankChar(s.back()))
                s.pop_back();
        return CScriptValue::MakeString(CString(s));
    }
    case bfLeft:
    case bfRight:
    case bfStrfromch:
    case bfStrcomp: {
        std::vector<CScriptValue> a;
        if ((r = args(2, a)) > 0)
            return Err(r);
        if (r < 0)
            return firstError(a);
        if (id == bfStrcomp) {
            // strcmp promises no more than a sign, so the result is brought to -1, 0 or 1. Bytes
            // are compared by value and case counts: "B" sorts before "a".
            const int c = std::strcmp(ArgumentText(a[0]).GetString(), ArgumentText(a[1]).GetString());
            return CScriptValue::MakeInteger(static_cast<SHORT>(c < 0 ? -1 : c > 0 ? 1
                                                                                   : 0));
        }
        // strfromch takes the count first, so strfromch(3, "ab") is "aaa", while left and right
        // take it second. The reference lets MakeNumeric convert the element in place.
        CScriptValue& count = id == bfStrfromch ? a[0] : a[1];
        if (MakeNumeric(count) != 0)
            return Err(seTypeMismatch);
        if (count.IsError())
            return count;
        const LONG n = ArgumentInteger(count);
        if (id == bfStrfromch) {
            const CString text = ArgumentText(a[1]);
            // The empty test protects text[0] below. It also stands before the size limit, so a
            // huge count with empty text gives empty text and no error.
            if (n <= 0 || text.IsEmpty())
                return CScriptValue::MakeString(CString());
            if (n > kMaxBuiltText)
                return Err(seOutOfMemory);
            return CScriptValue::MakeString(CString(text[0], n));
        }
        const std::string text = ArgumentText(a[0]).str();
        if (n <= 0)
            return CScriptValue::MakeString(CString());
        // Cutting k to the text length keeps text.size() - k from wrapping below zero:
        // right("abc", 5) has k = 3 and returns all of "abc". The cast of n is sound because
        // counts up to 0 have already returned.
        const size_t k = std::min(static_cast<size_t>(n), text.size());
        return CScriptValue::MakeString(CString(id == bfLeft ? text.substr(0, k) : text.substr(text.size() - k)));
    }
    case bfSpace: {
        if ((r = numericArg(v)) != 0)
            return Err(r);
        const LONG n = ArgumentInteger(v);
        if (n > kMaxBuiltText)
            return Err(seOutOfMemory);
        // A negative count is no error and gives empty text, as 0 does.
        return CScriptValue::MakeString(CString(' ', n > 0 ? n : 0));
    }
    case bfMid:
    case bfInstr: {
        std::vector<CScriptValue> a;
        if ((r = args(3, a)) > 0)
            return Err(r);
        if (r < 0)
            return firstError(a);
        // The orders differ: mid takes text, start, length, and instr takes start, sought text,
        // searched text. The third argument is therefore a number for mid and text for instr, and
        // is converted for mid alone.
        CScriptValue& start = id == bfMid ? a[1] : a[0];
        if (MakeNumeric(start) != 0)
            return Err(seTypeMismatch);
        if (id == bfMid && MakeNumeric(a[2]) != 0)
            return Err(seTypeMismatch);
        if (start.IsError() || a[2].IsError())
            return start.IsError() ? start : a[2];
        LONG s = ArgumentInteger(start);
        if (id == bfMid) {
            const std::string text = ArgumentText(a[0]).str();
            LONG len = ArgumentInteger(a[2]);
            // Out-of-range numbers are adjusted, not refused. mid("abcdef", 0, 2) starts at 1 and
            // gives "ab"; mid("abcdef", 5, 10) gives "ef", as substr stops at the end. A start
            // past the last byte returns early, because substr throws when its position exceeds
            // the size.
            if (s < 1)
                s = 1;
            if (len < 0)
                len = 0;
            if (static_cast<size_t>(s) > text.size())
                return CScriptValue::MakeString(CString());
            return CScriptValue::MakeString(CString(text.substr(static_cast<size_t>(s - 1), static_cast<size_t>(len))));
        }
        const std::string sought = ArgumentText(a[1]).str();
        const std::string text = ArgumentText(a[2]).str();
        // A start outside the text, which includes any start in empty text, counts as not found.
        // The test also keeps s - 1 in range for substr.
        if (s < 1 || static_cast<size_t>(s) > text.size())
            return CScriptValue::MakeInteger(0);
        if (sought.empty())
            return CScriptValue::MakeLong(1);
        const size_t pos = mx::FindText(std::string_view(text).substr(static_cast<size_t>(s - 1)), sought);
        if (pos == std::string::npos)
            return CScriptValue::MakeInteger(0);
        return CScriptValue::MakeLong(static_cast<LONG>(pos + 1));
    }
    case bfDate:
    case bfTime:
    case bfNow: {
        ScanToken();
        if (!IsToken(tkOperator, ")"))
            return Err(id == bfNow ? seBadFunctionArgument : seMissingRightParen);
        const COleDateTime now = COleDateTime::GetCurrentTime();
        if (id == bfNow)
            return CScriptValue::MakeDate(now);
        // date and time return text while now returns a Date value. The numbers are not padded: 5
        // March 2024 gives "2024-3-5".
        if (id == bfDate)
            return CScriptValue::MakeString(CString(mx::Format("%d-%d-%d", now.GetYear(), now.GetMonth(), now.GetDay())));
        return CScriptValue::MakeString(CString(mx::Format("%d:%d:%d", now.GetHour(), now.GetMinute(), now.GetSecond())));
    }
    case bfDateserial:
    case bfTimeserial: {
        std::vector<CScriptValue> a;
        if ((r = args(3, a)) > 0)
            return Err(r);
        if (r < 0)
            return firstError(a);
        LONG f[3];
        for (int i = 0; i < 3; ++i) {
            if (MakeNumeric(a[static_cast<size_t>(i)]) != 0)
                return Err(seTypeMismatch);
            if (a[static_cast<size_t>(i)].IsError())
                return a[static_cast<size_t>(i)];
            const double x = ArgumentNumber(a[static_cast<size_t>(i)]);
            // The range is tested on the double, so the value is known to be small before it is
            // narrowed to a LONG.
            if (x < 0 || x > 32767)
                return Err(seBadFunctionArgument);
            f[i] = ArgumentInteger(a[static_cast<size_t>(i)]);
        }
        COleDateTime dt;
        if (id == bfDateserial) {
            dt.SetDateTime(f[0], f[1], f[2], 0, 0, 0);
        } else {
            const COleDateTime now = COleDateTime::GetCurrentTime();
            // The three numbers carry no date, so today's is used: the same call gives a different
            // Date on another day.
            dt.SetDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), f[0], f[1], f[2]);
        }
        // SetDateTime marks impossible fields as invalid and does not carry them over:
        // dateserial(2023, 2, 30) ends in this error, not on 2 March.
        if (dt.GetStatus() != COleDateTime::valid)
            return Err(seBadFunctionArgument);
        return CScriptValue::MakeDate(dt);
    }
    case bfDatevalue:
    case bfTimevalue: {
        // EvaluateOperand works from the current token, hence the scan, which EvaluateExpression
        // would not need. One operand is read, so an operator after it fails the test for ")".
        ScanToken();
        v = EvaluateOperand();
        if (v.m_nType != svtString)
            return Err(seTypeMismatch);
        if (!IsToken(tkOperator, ")"))
            return Err(seMissingRightParen);
        COleDateTime dt;
        // By now the argument is known to be a String, but its text may not be what the run will
        // supply, so it is not parsed and a default date is returned.
        if (checkOnly)
            return CScriptValue::MakeDate(dt);
        if (!dt.ParseDateTime(v.m_strVal.GetString(), id == bfTimevalue ? VAR_TIMEVALUEONLY : 0))
            return Err(seBadDataType);
        return CScriptValue::MakeDate(dt);
    }
    case bfYear:
    case bfMonth:
    case bfDay:
    case bfHour:
    case bfMinute:
    case bfSecond:
    case bfWeekday: {
        v = EvaluateExpression();
        if (v.IsError())
            return v;
        if (v.m_nType != svtDate)
            return Err(seTypeMismatch);
        const COleDateTime& dt = v.m_dtVal;
        int field;
        switch (id) {
        case bfYear: field = dt.GetYear(); break;
        case bfMonth: field = dt.GetMonth(); break;
        case bfDay: field = dt.GetDay(); break;
        case bfHour: field = dt.GetHour(); break;
        case bfMinute: field = dt.GetMinute(); break;
        case bfSecond: field = dt.GetSecond(); break;
        // GetDayOfWeek counts Sunday as 1, so Sunday becomes 0 and Saturday 6. The negative result
        // of an invalid date is kept at -1, which the subtraction would turn into -2.
        default: field = dt.GetDayOfWeek() < 0 ? -1 : dt.GetDayOfWeek() - 1; break;
        }
        return CScriptValue::MakeInteger(static_cast<SHORT>(field));
    }
    case bfIsarray:
    case bfIsdate:
    case bfIsempty:
    case bfIsnull:
    case bfIsnumeric:
    case bfVartype: {
        // An array name directly before ")" means the array as a whole, which is answered without
        // evaluating anything. For an element such as isdate(a(1)) the scan goes back to just
        // after "(" and the argument is read again as an expression.
        const int saved = scanPos;
        ScanToken();
        bool wholeArray = false;
        if (tokenKind == tkArray) {
            ScanToken();
            wholeArray = IsToken(tkOperator, ")");
        }
        if (wholeArray) {
            if (id == bfVartype)
                return CScriptValue::MakeInteger(8192);
            return CScriptValue::MakeBoolean(id == bfIsarray ? 255 : 0);
        }
        scanPos = saved;
        v = EvaluateExpression();
        if (v.IsError())
            return v;
        const SHORT t = v.m_nType;
        switch (id) {
        case bfIsarray: return CScriptValue::MakeFalse();
        case bfIsdate: return CScriptValue::MakeBoolean(t == svtDate ? 255 : 0);
        case bfIsempty: return CScriptValue::MakeBoolean(t == svtEmpty ? 255 : 0);
        case bfIsnull: return CScriptValue::MakeBoolean(t == svtNull ? 255 : 0);
        // The stored type decides, not the content: the string "12" and a Boolean both give False.
        case bfIsnumeric:
            return CScriptValue::MakeBoolean(
                t == svtByte || t == svtInteger || t == svtLong || t == svtSingle || t == svtDouble ? 255 : 0);
        default: {
            static const struct
            {
                SHORT type;
                SHORT code;
            } kCodes[] = {
                {svtEmpty, 0}, {svtNull, 1}, {svtInteger, 2}, {svtLong, 3}, {svtSingle, 4}, {svtDouble, 5}, {svtDate, 7}, {svtString, 8}, {svtObject, 9}, {svtBoolean, 11}, {svtByte, 17}};
            // A type that has no row in the table falls out of the loop and reports 0, the same as
            // Empty.
            for (const auto& c : kCodes)
                if (c.type == t)
                    return CScriptValue::MakeInteger(c.code);
            return CScriptValue::MakeInteger(0);
        }
        }
    }
    case bfLbound:
    case bfUbound: {
        ScanToken();
        if (tokenKind != tkArray)
            return Err(seTypeMismatch);
        // Copied before the next scan, which replaces tokenText.
        const std::string name = tokenText;
        ScanToken();
        if (id == bfLbound)
            return CScriptValue::MakeInteger(0);
        // An unknown array, or one without dimensions, gives -1. With several dimensions the
        // largest bound is returned: bounds 3 and 7 give 7.
        const ScriptArray* a = FindArray(name);
        LONG top = -1;
        for (int d = 0; a && d < a->dimCount; ++d)
            top = d == 0 ? a->upperBounds[0] : std::max(top, a->upperBounds[static_cast<size_t>(d)]);
        return CScriptValue::MakeLong(top);
    }
    case bfMsgbox:
        return MessageBoxCall(false);
    case bfInputbox:
        return InputBoxCall();
    default:
        return CScriptValue();  // reserved names: nothing is read
    }
}

// Serves msgbox both as a statement, whose arguments end with the line, and as a function, whose
// arguments end at ")"; atTerminator hides the difference. After the prompt come an optional
// buttons number and an optional title. The result is the answer of ShowMessageBox.
CScriptValue CScriptMachine::MessageBoxCall(bool statementForm)
{
    auto atTerminator = [&]() { return statementForm ? AtLineEnd() : IsToken(tkOperator, ")"); };
    const CScriptValue prompt = EvaluateExpression();
    if (prompt.IsError())
        return prompt;
    const CString text = ArgumentText(prompt);
    CString title(kCaption);
    UINT style = 0;
    if (!atTerminator()) {
        if (tokenKind != tkComma)
            return Err(seBadFunctionArgument);
        ScanToken();
        bool readTitle = true;
        // In msgbox("Hi",,"T") the scan lands on the second comma: the buttons are left out, and
        // that comma is already current for reading the title. Otherwise the token belongs to the
        // buttons expression and must be handed back.
        if (tokenKind != tkComma) {
            UnscanToken();
            CScriptValue buttons = EvaluateExpression();
            if (buttons.IsError())
                return buttons;
            if (MakeNumeric(buttons) != 0 || buttons.IsError())
                return Err(seNumberExpected);
            style = MessageBoxStyle(ArgumentInteger(buttons));
            if (atTerminator())
                readTitle = false;
            else if (tokenKind != tkComma)
                return Err(seBadFunctionArgument);
        }
        if (readTitle) {
            const CScriptValue t = EvaluateExpression();
            if (t.IsError())
                return t;
            title = ArgumentText(t);
            if (!atTerminator())
                return Err(seBadFunctionArgument);
        }
    }
    // The checking pass has read and tested the arguments like a run, but shows no box and answers
    // 1.
    if (checkOnly)
        return CScriptValue::MakeInteger(1);
    return CScriptValue::MakeInteger(static_cast<SHORT>(GetUi()->ShowMessageBox(text, title, style)));
}

// Reads the prompt and up to four optional arguments, in the order title, initial value, x and y,
// then runs the dialog. Cancelling and confirming an empty field both return empty text, so a
// script cannot tell them apart.
CScriptValue CScriptMachine::InputBoxCall()
{
    const CScriptValue prompt = EvaluateExpression();
    if (prompt.IsError())
        return prompt;
    int cx = 1024, cy = 768;
    GetUi()->GetScreenSize(cx, cy);
    // The dialog is centred across the screen and its bottom edge lies at two thirds of the
    // height: on a 768 high screen it ends at 512.
    const int defaultX = (cx - CScriptInputDlg::kWidth) / 2;
    const int defaultY = (2 * cy) / 3 - CScriptInputDlg::kHeight;
    CString title(kCaption), value;
    int x = defaultX, y = defaultY;
    // On each turn the current token is the ")" that ends the list or the comma before optional
    // argument k. A fifth comma is an error.
    for (int k = 1;; ++k) {
        if (IsToken(tkOperator, ")"))
            break;
        if (tokenKind != tkComma || k > 4)
            return Err(seBadFunctionArgument);
        // The first three may be left empty. In inputbox("Name",,"Ann") the scan at k = 1 finds
        // the next comma, which then serves as the separator for k = 2, so "Ann" becomes the
        // value. An argument for y has no such shortcut.
        if (k <= 3) {
            ScanToken();
            if (tokenKind == tkComma)
                continue;
            UnscanToken();
        }
        CScriptValue a = EvaluateExpression();
        if (a.IsError())
            return a;
        if (k <= 2) {
            (k == 1 ? title : value) = ArgumentText(a);
            continue;
        }
        if (MakeNumeric(a) != 0 || a.IsError())
            return Err(seNumberExpected);
        const LONG n = ArgumentInteger(a);
        // A position that would push part of the dialog off the screen is replaced by the default,
        // not by the nearest edge.
        if (k == 3)
            x = n < 0 || n > cx - CScriptInputDlg::kWidth ? defaultX : n;
        else
            y = n < 0 || n > cy - CScriptInputDlg::kHeight ? defaultY : n;
    }
    if (checkOnly)
        return CScriptValue::MakeString(CString());
    CScriptInputDlg dlg(Profile(), GetUi());
    dlg.SetTitle(title);
    dlg.prompt = ArgumentText(prompt);
    dlg.value = value;
    dlg.SetPosition(x, y);
    if (dlg.DoModal() == IDOK)
        return CScriptValue::MakeString(dlg.value);
    return CScriptValue::MakeString(CString());
}

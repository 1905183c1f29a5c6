// The scanner and the expression evaluator: tokens are read one at a time
// from the current line and evaluated by recursive descent, one routine per
// precedence level, in all three passes. Errors come back as Error values.
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string_view>
#include <unordered_map>

#include "MxCodePage.h"
#include "ScriptMachineInt.h"
#include "ScriptInt.h"
#include "ScriptObject.h"

namespace {

struct NamedId
{
    const char* name;
    int id;
};

const NamedId kKeywords[] = {
    {"alias", kwAlias}, {"and", kwAnd}, {"as", kwAs}, {"boolean", kwBoolean}, {"byref", kwByRef}, {"byte", kwByte}, {"byval", kwByVal}, {"call", kwCall}, {"case", kwCase}, {"declare", kwDeclare}, {"dim", kwDim}, {"do", kwDo}, {"double", kwDouble}, {"else", kwElse}, {"elseif", kwElseIf}, {"end", kwEnd}, {"eqv", kwEqv}, {"erase", kwErase}, {"exit", kwExit}, {"explicit", kwExplicit}, {"for", kwFor}, {"function", kwFunction}, {"if", kwIf}, {"imp", kwImp}, {"integer", kwInteger}, {"is", kwIs}, {"lib", kwLib}, {"long", kwLong}, {"loop", kwLoop}, {"mod", kwMod}, {"next", kwNext}, {"not", kwNot}, {"object", kwObject}, {"option", kwOption}, {"or", kwOr}, {"preserve", kwPreserve}, {"private", kwPrivate}, {"public", kwPublic}, {"randomize", kwRandomize}, {"redim", kwReDim}, {"rem", kwRem}, {"select", kwSelect}, {"set", kwSet}, {"single", kwSingle}, {"step", kwStep}, {"string", kwString}, {"sub", kwSub}, {"then", kwThen}, {"to", kwTo}, {"unsigned", kwUnsigned}, {"until", kwUntil}, {"variant", kwVariant}, {"wend", kwWend}, {"while", kwWhile}, {"xor", kwXor}};

const NamedId kBuiltins[] = {
    {"abs", bfAbs}, {"asc", bfAsc}, {"ascb", bfAscb}, {"atn", bfAtn}, {"cbool", bfCbool}, {"cbyte", bfCbyte}, {"cdate", bfCdate}, {"cdbl", bfCdbl}, {"chr", bfChr}, {"chrb", bfChrb}, {"cint", bfCint}, {"clng", bfClng}, {"cos", bfCos}, {"csng", bfCsng}, {"cstr", bfCstr}, {"date", bfDate}, {"dateserial", bfDateserial}, {"datevalue", bfDatevalue}, {"day", bfDay}, {"exp", bfExp}, {"fix", bfFix}, {"hex", bfHex}, {"hour", bfHour}, {"inputbox", bfInputbox}, {"instr", bfInstr}, {"instrb", bfInstrb}, {"int", bfInt}, {"isarray", bfIsarray}, {"isdate", bfIsdate}, {"isempty", bfIsempty}, {"iserror", bfIserror}, {"isnull", bfIsnull}, {"isnumeric", bfIsnumeric}, {"isobject", bfIsobject}, {"lbound", bfLbound}, {"lcase", bfLcase}, {"left", bfLeft}, {"len", bfLen}, {"lenb", bfLenb}, {"log", bfLog}, {"ltrim", bfLtrim}, {"mid", bfMid}, {"minute", bfMinute}, {"month", bfMonth}, {"msgbox", bfMsgbox}, {"now", bfNow}, {"oct", bfOct}, {"right", bfRight}, {"rnd", bfRnd}, {"rtrim", bfRtrim}, {"second", bfSecond}, {"sgn", bfSgn}, {"sin", bfSin}, {"space", bfSpace}, {"sqr", bfSqr}, {"strcomp", bfStrcomp}, {"strfromch", bfStrfromch}, {"tan", bfTan}, {"time", bfTime}, {"timeserial", bfTimeserial}, {"timevalue", bfTimevalue}, {"trim", bfTrim}, {"ubound", bfUbound}, {"ucase", bfUcase}, {"vartype", bfVartype}, {"weekday", bfWeekday}, {"year", bfYear}};

const NamedId kConstants[] = {
    {"empty", cnEmpty}, {"false", cnFalse}, {"nothing", cnNothing}, {"null", cnNull}, {"true", cnTrue}};

template <size_t N>
int SearchSorted(const NamedId (&table)[N], const char* name)
{
    size_t lo = 0, hi = N;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        const int c = std::strcmp(table[mid].name, name);
        if (c == 0)
            return table[mid].id;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return -1;
}

// Character classes of single bytes; a byte 0x80..0xFF is in none.
enum : unsigned char { ccOperator = 1,
                       ccDelimiter = 2,
                       ccName = 4 };

struct CharClasses
{
    unsigned char bits[256] = {};
    CharClasses()
    {
        for (const char* p = "&()*+-/\\^"; *p; ++p)
            bits[static_cast<unsigned char>(*p)] |= ccOperator;
        for (const char* p = "\t\n\r \"&'()*+,-/<=>\\^"; *p; ++p)
            bits[static_cast<unsigned char>(*p)] |= ccDelimiter;
        bits[0] |= ccDelimiter;
        for (int c = 0; c < 128; ++c)
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
                bits[c] |= ccName;
    }
};

const CharClasses kClasses;

bool Has(char c, unsigned char cls) { return (kClasses.bits[static_cast<unsigned char>(c)] & cls) != 0; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == '\0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return Has(c, ccName); }
bool IsOperatorChar(char c) { return Has(c, ccOperator); }
bool IsRelationChar(char c) { return c == '<' || c == '=' || c == '>'; }
bool IsDelimiter(char c) { return Has(c, ccDelimiter); }

// One hash look-up for the three static name tables (they share no name).
struct StaticName
{
    int builtin = -1;
    int keyword = -1;
    int constant = -1;
};

const std::unordered_map<std::string_view, StaticName>& StaticNames()
{
    static const std::unordered_map<std::string_view, StaticName> names = [] {
        std::unordered_map<std::string_view, StaticName> m;
        m.reserve(1024);
        for (const auto& b : kBuiltins)
            m[b.name].builtin = b.id;
        for (const auto& k : kKeywords)
            m[k.name].keyword = k.id;
        for (const auto& c : kConstants)
            m[c.name].constant = c.id;
        return m;
    }();
    return names;
}

locale_t CLocale()
{
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

}  // namespace

int ScriptFindKeyword(const char* lowerName) { return SearchSorted(kKeywords, lowerName); }
int ScriptFindBuiltin(const char* lowerName) { return SearchSorted(kBuiltins, lowerName); }
int ScriptFindConstant(const char* lowerName)
{
    for (const auto& c : kConstants)
        if (std::strcmp(c.name, lowerName) == 0)
            return c.id;
    return -1;
}

// ---- scanner ------------------------------------------------------------------

// Replays the token scanned before from the same text and position, or scans
// it and keeps it; the kind of a plain name is looked up again every time.
void CScriptMachine::ScanToken()
{
    LineTokens* cache = currentTokens;
    const int from = scanPos;
    tokenSlot = 0;
    if (!cache || from < 0 || from >= static_cast<int>(cache->slotAt.size())) {
        if (ScanFresh())
            ClassifyTableName();
        return;
    }
    const int slot = cache->slotAt[static_cast<size_t>(from)];
    if (slot > 0) {
        const ScannedToken& t = cache->tokens[static_cast<size_t>(slot - 1)];
        tokenSlot = slot;
        tokenText = t.text;
        tokenKind = t.kind;
        tokenStart = t.start;
        scanPos = t.end;
        switch (t.kind) {
        case tkBuiltin: builtinId = t.id; break;
        case tkKeyword: keywordId = t.id; break;
        case tkConstant: constantId = t.id; break;
        default: break;
        }
        if (t.dynamicName)
            ClassifyTableName();
        return;
    }
    const bool dynamicName = ScanFresh();
    ScannedToken t;
    t.text = tokenText;
    t.kind = tokenKind;
    t.start = tokenStart;
    t.end = scanPos;
    t.id = tokenKind == tkBuiltin ? builtinId : tokenKind == tkKeyword ? keywordId
                                            : tokenKind == tkConstant  ? constantId
                                                                       : 0;
    t.dynamicName = dynamicName;
    if (tokenKind == tkNumber)
        t.number = NumberLiteral(tokenText);
    cache->tokens.push_back(std::move(t));
    tokenSlot = static_cast<int>(cache->tokens.size());
    cache->slotAt[static_cast<size_t>(from)] = tokenSlot;
    if (dynamicName)
        ClassifyTableName();
}

bool CScriptMachine::ScanFresh()
{
    const char* s = lineText.GetString();
    const int n = lineText.GetLength();
    auto at = [&](int i) { return i >= 0 && i < n ? s[i] : '\0'; };
    tokenText.clear();
    while (IsBlank(at(scanPos)))
        ++scanPos;
    tokenStart = scanPos;
    const char c = at(scanPos);
    auto invalid = [&](int next) {
        tokenKind = tkInvalid;
        tokenText = "~!@";
        scanPos = std::min(next, n);
        return false;
    };
    if (c == '\'') {
        while (!IsLineEnd(at(scanPos)))
            ++scanPos;
        tokenKind = tkLineEnd;
        tokenText = "\r";
        return false;
    }
    if (IsLineEnd(c)) {
        tokenKind = tkLineEnd;
        tokenText = "\r";
        return false;
    }
    if (c == ',') {
        tokenKind = tkComma;
        tokenText = ",";
        ++scanPos;
        return false;
    }
    if (c == '"') {
        int i = scanPos + 1;
        while (at(i) != '"' && at(i) != '\r' && at(i) != '\n' && i < n)
            ++i;
        if (at(i) != '"')
            return invalid(i);
        tokenText.assign(s + scanPos + 1, static_cast<size_t>(i - scanPos - 1));
        tokenKind = tkString;
        scanPos = i + 1;
        return false;
    }
    if (IsOperatorChar(c)) {
        tokenKind = tkOperator;
        tokenText.assign(1, c);
        ++scanPos;
        return false;
    }
    if (IsRelationChar(c)) {
        tokenKind = tkRelation;
        const char d = at(scanPos + 1);
        if (c == '<' && d == '=') {
            tokenText.assign(1, '\x02');
            scanPos += 2;
        } else if (c == '<' && d == '>') {
            tokenText.assign(1, '\x01');
            scanPos += 2;
        } else if (c == '>' && d == '=') {
            tokenText.assign(1, '\x03');
            scanPos += 2;
        } else {
            tokenText.assign(1, c);
            ++scanPos;
        }
        return false;
    }
    if (IsDigit(c) || c == '.') {
        if (c == '.') {
            const char d = at(scanPos + 1);
            if (IsBlank(d) || IsLetter(d)) {
                tokenKind = tkPoint;
                tokenText = ".";
                ++scanPos;
                return false;
            }
            if (!IsDigit(d))
                return invalid(scanPos + 1);
        }
        int i = scanPos;
        int points = 0;
        while (IsDigit(at(i)) || at(i) == '.') {
            if (at(i) == '.' && ++points > 1)
                return invalid(i + 1);
            ++i;
        }
        if (at(i) == 'e' || at(i) == 'E') {
            const char d = at(i + 1);
            if (!IsDigit(d) && d != '+' && d != '-')
                return invalid(i + 1);
            i += 2;
            while (IsDigit(at(i)))
                ++i;
        } else if (!IsDelimiter(at(i))) {
            return invalid(i + 1);
        }
        tokenText.assign(s + scanPos, static_cast<size_t>(i - scanPos));
        tokenKind = tkNumber;
        scanPos = i;
        return false;
    }
    if (IsLetter(c)) {
        int i = scanPos;
        while (IsNameChar(at(i)))
            ++i;
        const char after = at(i);
        if (after == '.') {
            tokenText.assign(s + scanPos, static_cast<size_t>(i - scanPos));
            tokenKind = tkObject;
            scanPos = i + 1;
            return false;
        }
        if (!IsDelimiter(after))
            return invalid(i + 1);
        tokenText.resize(static_cast<size_t>(i - scanPos));
        for (int k = scanPos; k < i; ++k) {
            const char ch = s[k];
            tokenText[static_cast<size_t>(k - scanPos)] = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch;
        }
        scanPos = i;
        return ClassifyStaticName(IsLineEnd(after));
    }
    return invalid(scanPos + 1);
}

// Decides the kind of the lower-case name in tokenText by the keyword,
// constant and built-in tables; true when it is none of them.
bool CScriptMachine::ClassifyStaticName(bool atLineEnd)
{
    StaticName known;
    const auto& names = StaticNames();
    if (auto it = names.find(tokenText); it != names.end())
        known = it->second;
    if (!atLineEnd && known.builtin >= 0) {
        tokenKind = tkBuiltin;
        builtinId = known.builtin;
        return false;
    }
    const int kw = known.keyword;
    if (kw >= 0) {
        switch (kw) {
        case kwAnd:
        case kwOr:
        case kwXor:
        case kwEqv:
        case kwImp:
        case kwNot:
            tokenKind = tkLogical;
            tokenText.assign(1, static_cast<char>(kw));
            return false;
        case kwIs:
            tokenKind = tkRelation;
            tokenText.assign(1, static_cast<char>(kw));
            return false;
        case kwMod:
            tokenKind = tkOperator;
            tokenText.assign(1, static_cast<char>(kw));
            return false;
        default:
            tokenKind = tkKeyword;
            keywordId = kw;
            return false;
        }
    }
    const int constant = known.constant;
    if (constant >= 0) {
        tokenKind = tkConstant;
        constantId = constant;
        return false;
    }
    return true;
}

// Decides the kind of a lower-case name in tokenText that is no keyword,
// constant or built-in: by the procedure, array and variable tables.
void CScriptMachine::ClassifyTableName()
{
    int kind = 0;
    if (FindProcedure(tokenText, &kind) >= 0) {
        tokenKind = kind == pkFunction ? tkFunction : tkSub;
        return;
    }
    int isGlobal = 0;
    if (FindArray(tokenText, &isGlobal)) {
        tokenKind = tkArray;
        if (atGlobalLevel == 0 && isGlobal && FindVariable(tokenText))
            tokenKind = tkName;
        return;
    }
    tokenKind = tkName;
}

void CScriptMachine::UnscanToken()
{
    if (tokenKind != tkObject)
        scanPos = tokenStart;
}

int CScriptMachine::CheckExpressionStart()
{
    ScanToken();
    switch (tokenKind) {
    case tkObject:
        return 0;
    case tkOperator:
        if (tokenText == ")")
            return seSyntaxError;
        if (tokenText != "+" && tokenText != "-" && tokenText != "(")
            return seMissingOperandBefore;
        break;
    case tkRelation:
        return seMissingOperandBefore;
    case tkComma:
    case tkPoint:
    case tkLineEnd:
    case tkInvalid:
    case tkKeyword:
        return seSyntaxError;
    case tkLogical:
        if (tokenText[0] != kwNot)
            return seMissingOperandBefore;
        break;
    case tkSub:
        return seSubInExpression;
    default:
        break;
    }
    UnscanToken();
    return 0;
}

int CScriptMachine::CheckOperandAfterOperator()
{
    switch (tokenKind) {
    case tkOperator: return tokenText == "(" ? 0 : seBadOperator;
    case tkRelation:
    case tkLogical:
    case tkPoint: return seBadOperator;
    case tkLineEnd:
    case tkInvalid:
    case tkKeyword: return seMissingOperandAfter;
    case tkSub: return seSubInExpression;
    default: return 0;
    }
}

// ---- evaluator -----------------------------------------------------------------

CScriptValue CScriptMachine::EvaluateExpression()
{
    const int r = CheckExpressionStart();
    if (r != 0)
        return CScriptValue::MakeError(r);
    if (tokenKind != tkObject)
        ScanToken();
    return EvaluateLevel(1);
}

namespace {

// The left-to-right level whose operator the token is (each operator token
// belongs to one level), 0 for a token that is no such operator.
int BinaryLevelOf(int kind, const std::string& t)
{
    const char c = t.empty() ? '\0' : t[0];
    switch (kind) {
    case tkLogical:
        switch (c) {
        case kwImp: return 1;
        case kwEqv: return 2;
        case kwXor: return 3;
        case kwOr: return 4;
        case kwAnd: return 5;
        default: return 0;
        }
    case tkRelation:
        return c != kwIs ? 7 : 0;
    case tkOperator:
        switch (c) {
        case '&': return 8;
        case '+':
        case '-': return 9;
        case kwMod: return 10;
        case '\\': return 11;
        case '*':
        case '/': return 12;
        case '^': return 14;
        default: return 0;
        }
    default:
        return 0;
    }
}

}  // namespace

CScriptValue CScriptMachine::EvaluateLevel(int level)
{
    CScriptValue v;
    EvaluateInto(level, v);
    return v;
}

// One precedence level into out (no copies along the chain of levels). The
// levels between level and the first one that acts on the current token only
// pass through, so evaluation starts at that one (a prefix operator or the
// primary) and the loops of the binary levels run on the way back, innermost
// first; an error ends one level's loop and the outer levels go on as usual.
void CScriptMachine::EvaluateInto(int level, CScriptValue& out)
{
    int start = 15;
    if (level <= 6 && tokenKind == tkLogical && tokenText[0] == kwNot)
        start = 6;
    else if (level <= 13 && tokenKind == tkOperator && (tokenText[0] == '-' || tokenText[0] == '+'))
        start = 13;
    if (start == 15) {
        out = Primary();
    } else {
        const char op = tokenText[0];
        ScanToken();
        const int r = CheckOperandAfterOperator();
        if (r != 0) {
            out = CScriptValue::MakeError(r);
        } else {
            EvaluateInto(start + 1, out);
            if (!out.IsError()) {
                if (checkOnly)
                    out = CScriptValue::MakeInteger(0);
                else if (start == 6)
                    out = out.Not();
                else if (op == '-')
                    out = out.Negate();
            }
        }
    }
    // The levels the current operator does not belong to would pass it by, so
    // the walk goes straight to its level (none of them is 6 or 13).
    for (int lv = start - 1; lv >= level; --lv) {
        const int opLevel = BinaryLevelOf(tokenKind, tokenText);
        if (opLevel < level || opLevel > lv)
            break;
        lv = opLevel;
        while (BinaryLevelOf(tokenKind, tokenText) == lv) {
            const char op = tokenText[0];
            ScanToken();
            const int r = CheckOperandAfterOperator();
            if (r != 0) {
                out = CScriptValue::MakeError(r);
                break;
            }
            CScriptValue right;
            EvaluateInto(lv + 1, right);
            if (lv == 1 && ((out.m_nType == svtBoolean && out.m_bVal == 0 && right.IsNull()) ||
                            (out.IsNull() && right.m_nType == svtBoolean && right.m_bVal == 255))) {
                out = CScriptValue::MakeTrue();
                break;
            }
            out = ApplyOperator(lv, op, out, right);
        }
    }
}

CScriptValue CScriptMachine::ApplyOperator(int level, char op, const CScriptValue& l,
                                           const CScriptValue& r)
{
    if (level == 8)
        return l.Concat(r);
    if (l.IsError())
        return l;
    if (r.IsError())
        return r;
    const char c = op;
    if (checkOnly) {
        if (level <= 5 || level == 7 || (c == '/' && !Profile().checkPassDivides))
            return CScriptValue::MakeInteger(0);
    }
    switch (level) {
    case 1: return l.Not().Or(r);
    case 2: return l.Not().Xor(r);
    case 3: return l.Xor(r);
    case 4: return l.Or(r);
    case 5: return l.And(r);
    case 7:
        switch (c) {
        case '=': return l.Equal(r);
        case '<': return l.Less(r);
        case '>': return l.Greater(r);
        case '\x01': return l.NotEqual(r);
        case '\x02': return l.LessOrEqual(r);
        default: return l.GreaterOrEqual(r);
        }
    case 9: return c == '+' ? l.Add(r) : l.Subtract(r);
    case 10: return l.Modulo(r);
    case 11: return l.IntDivide(r);
    case 12: return c == '*' ? l.Multiply(r) : l.Divide(r);
    default: return l.Power(r);
    }
}

CScriptValue CScriptMachine::Primary()
{
    if (tokenKind == tkString && tokenText.empty()) {
        ScanToken();
        return CScriptValue::MakeString(CString());
    }
    if (IsToken(tkOperator, "(")) {
        if (exprDepth >= kMaxExpressionDepth)
            return CScriptValue::MakeError(seOutOfMemory);
        ScanToken();
        const bool prefix = (tokenKind == tkLogical && tokenText[0] == kwNot) ||
                            (tokenKind == tkOperator && (tokenText == "-" || tokenText == "+"));
        const int r = prefix ? 0 : CheckOperandAfterOperator();
        if (r != 0)
            return CScriptValue::MakeError(r);
        ++exprDepth;
        const CScriptValue v = EvaluateLevel(1);
        --exprDepth;
        if (v.IsError())
            return v;
        if (!IsToken(tkOperator, ")"))
            return CScriptValue::MakeError(seMissingRightParen);
        ScanToken();
        if (IsToken(tkOperator, "("))
            return CScriptValue::MakeError(seBadOperator);
        return v;
    }
    return EvaluateOperand();
}

CScriptValue CScriptMachine::EvaluateOperand()
{
    CScriptValue v;
    // Only the kinds that scan further need their own copy of the name.
    switch (tokenKind) {
    case tkArray: v = ArrayElementValue(std::string(tokenText)); break;
    case tkConstant: v = ConstantValue(constantId); break;
    case tkBuiltin: v = CallBuiltin(builtinId); break;
    case tkNumber: v = CurrentNumber(); break;
    case tkObject: v = HostObjectMember(); break;
    case tkFunction: v = CallUserFunction(std::string(tokenText)); break;
    case tkString: v = CScriptValue::MakeString(CString(tokenText)); break;
    case tkName: v = VariableValue(tokenText); break;
    default: break;
    }
    ScanToken();
    return v;
}

// The value of the number token in tokenText: the one parsed when it was
// first scanned when the cache still holds that token, else parsed now.
CScriptValue CScriptMachine::CurrentNumber()
{
    if (currentTokens && tokenSlot > 0 && tokenSlot <= static_cast<int>(currentTokens->tokens.size())) {
        const ScannedToken& t = currentTokens->tokens[static_cast<size_t>(tokenSlot - 1)];
        if (t.kind == tkNumber && t.text == tokenText)
            return t.number;
    }
    return NumberLiteral(tokenText);
}

CScriptValue CScriptMachine::NumberLiteral(const std::string& text)
{
    bool allDigits = true;
    for (char c : text)
        allDigits = allDigits && IsDigit(c);
    if (allDigits && text.size() <= 10) {
        const long long x = text.empty() ? 0 : std::atoll(text.c_str());
        if (x <= 2147483647LL)
            return CScriptValue::MakeLong(static_cast<LONG>(x));
    }
    const double d = strtod_l(text.c_str(), nullptr, CLocale());
    if (std::isinf(d))
        return CScriptValue::MakeError(seOverflow);
    return CScriptValue::MakeDouble(d);
}

CScriptValue CScriptMachine::ConstantValue(int id)
{
    switch (id) {
    case cnEmpty: return CScriptValue::MakeEmpty();
    case cnFalse: return CScriptValue::MakeFalse();
    case cnTrue: return CScriptValue::MakeTrue();
    default: return CScriptValue();
    }
}

CScriptValue CScriptMachine::CallBuiltin(int id)
{
    ScanToken();
    if (!IsToken(tkOperator, "("))
        return CScriptValue::MakeError(seMissingLeftParen);
    const CScriptValue v = RunBuiltin(id);
    if (v.IsError())
        return v;
    if (IsToken(tkOperator, ")"))
        return v;
    return CScriptValue::MakeError(seMissingRightParen);
}

CScriptValue CScriptMachine::HostObjectMember()
{
    CScriptObject* obj = FindObject(tokenText.c_str());
    if (!obj)
        return CScriptValue::MakeError(seUndefinedObject);
    ScanToken();
    if (AtLineEnd())
        return CScriptValue::MakeError(seUnknownMethod);
    const std::string member = tokenText;
    ScanToken();
    std::vector<CScriptValue> args;
    auto call = [&]() {
        return checkOnly ? obj->CheckMethod(member.c_str(), static_cast<int>(args.size()), args.data(), true)
                         : obj->CallMethod(member.c_str(), static_cast<int>(args.size()), args.data(), true);
    };
    if (AtLineEnd()) {
        const CScriptValue none = CScriptValue::MakeError(0);
        CScriptValue v = checkOnly ? obj->CheckProperty(member.c_str(), none, true)
                                   : obj->AccessProperty(member.c_str(), none, true);
        // Only an unknown property falls back to a method of that name; a
        // read that the object refused stays an error.
        if (v.IsError() && v.GetError() == seUnknownMember)
            v = call();
        return v;
    }
    if (!IsToken(tkOperator, "("))
        return CScriptValue::MakeError(seMethodLeftParenExpected);
    ScanToken();
    if (IsToken(tkOperator, ")")) {
        ScanToken();
        if (!AtLineEnd())
            return CScriptValue::MakeError(seExtraCharacters);
        return call();
    }
    if (tokenKind == tkArray || tokenKind == tkConstant || tokenKind == tkNumber || tokenKind == tkString ||
        tokenKind == tkName) {
        for (;;) {
            if (args.size() == kMaxHostMethodParams)
                return CScriptValue::MakeError(seTooManyParameters);
            const CScriptValue a = EvaluateOperand();
            if (a.IsError())
                return a;
            args.push_back(a);
            if (IsToken(tkOperator, ")"))
                break;
            if (tokenKind != tkComma)
                return CScriptValue::MakeError(seMethodCommaExpected);
            ScanToken();
            if (AtLineEnd())
                return CScriptValue::MakeError(seMethodRightParenExpected);
        }
        ScanToken();
        if (!AtLineEnd())
            return CScriptValue::MakeError(seExtraCharacters);
    }
    return call();
}

CScriptValue CScriptMachine::CallUserFunction(const std::string& name)
{
    ScriptProcedure proc;
    if (!CopyProcedure(name, proc))
        return CScriptValue::MakeError(seBadProcedureDefinition);
    std::vector<CScriptValue> args;
    ScriptBindings bindings;
    if (proc.paramCount == 0) {
        ScanToken();
        if (IsToken(tkOperator, "(")) {
            ScanToken();
            if (!IsToken(tkOperator, ")"))
                return CScriptValue::MakeError(seMissingRightParen);
        } else {
            UnscanToken();
        }
    } else {
        const int r = ReadCallArguments(proc, args, bindings);
        if (r != 0)
            return CScriptValue::MakeError(r);
    }
    const int savedPos = scanPos;
    const int savedLine = nextLine - 1;
    const CScriptValue v = InvokeProcedure(proc, args, bindings);
    if (v.IsError())
        return v;
    if (callDepth < 0)
        atGlobalLevel = 1;
    SetLine(savedLine);
    scanPos = savedPos;
    return v;
}

int CScriptMachine::ParseArraySubscripts(const std::string& name, std::vector<LONG>& indices)
{
    indices.clear();
    ScanToken();
    if (!IsToken(tkOperator, "("))
        return seArrayParenExpected;
    for (int d = 0;; ++d) {
        const ScriptArray* a = FindArray(name);
        if (!a)
            return seArrayParenExpected;
        if (d >= a->dimCount)
            return seBadSubscript;
        const int dims = a->dimCount;
        CScriptValue v = EvaluateExpression();
        a = FindArray(name);
        if (!a || a->dimCount != dims)
            return seBadSubscript;
        const bool last = d == dims - 1;
        if (!IsToken(last ? tkOperator : tkComma, last ? ")" : ","))
            return seBadSubscript;
        if (v.IsError())
            return v.GetError();
        if (MakeNumeric(v) != 0)
            return seUpperBoundNotPositive;
        const LONG index = checkOnly ? 0 : ArgumentInteger(v);
        if (index < 0 || index > a->upperBounds[static_cast<size_t>(d)])
            return seSubscriptOutOfRange;
        indices.push_back(index);
        if (last)
            return 0;
    }
}

CScriptValue CScriptMachine::ArrayElementValue(const std::string& name)
{
    std::vector<LONG> indices;
    const int r = ParseArraySubscripts(name, indices);
    if (r != 0)
        return CScriptValue::MakeError(r);
    const ScriptArray* a = FindArray(name);
    const size_t pos = ElementPosition(*a, indices);
    if (pos >= a->elements.size())
        return CScriptValue::MakeError(seSubscriptOutOfRange);
    return a->elements[pos];
}

// ---- operand conversions of the built-in functions ------------------------------

CString CScriptMachine::ArgumentText(const CScriptValue& v)
{
    switch (v.m_nType) {
    case svtSingle: return ScriptNumberText(v.m_fltVal, true);
    case svtDouble: return ScriptNumberText(v.m_dblVal, true);
    default: return v.ToString();
    }
}

double CScriptMachine::ArgumentNumber(const CScriptValue& v)
{
    switch (v.m_nType) {
    case svtBoolean: return static_cast<int8_t>(v.m_bVal);
    case svtByte: return v.m_byVal;
    case svtDouble: return v.m_dblVal;
    case svtInteger: return v.m_iVal;
    case svtLong: return v.m_lVal;
    case svtSingle: return v.m_fltVal;
    default: return 0.0;
    }
}

LONG CScriptMachine::ArgumentInteger(const CScriptValue& v)
{
    const double d = ArgumentNumber(v);
    if (std::isnan(d))
        return 0;
    if (d >= 2147483647.0)
        return INT32_MAX;
    if (d <= -2147483648.0)
        return INT32_MIN;
    return static_cast<LONG>(d);
}

int CScriptMachine::MakeNumeric(CScriptValue& v)
{
    switch (v.m_nType) {
    case svtString:
        if (!IsNumericText(v.m_strVal.GetString()))
            return 1;
        v = NumberLiteral(v.m_strVal.str());
        return 0;
    case svtDate:
    case svtNull:
        return 1;
    default:
        return 0;
    }
}

int CScriptMachine::IsNumericText(const char* text)
{
    std::string s(text);
    if (s.empty())
        return 1;
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    size_t i = b;
    if (i < e && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (i >= e || !(IsDigit(s[i]) || s[i] == '.'))
        return 0;
    int points = 0;
    for (; i < e; ++i) {
        const char c = s[i];
        if (IsDigit(c))
            continue;
        if (c == '.') {
            if (++points > 1)
                return 0;
            continue;
        }
        if (c == 'e' || c == 'E') {
            if (i + 1 >= e || !(IsDigit(s[i + 1]) || s[i + 1] == '+' || s[i + 1] == '-'))
                return 0;
            for (size_t j = i + 2; j < e; ++j)
                if (!IsDigit(s[j]))
                    return 0;
            return 1;
        }
        return 0;
    }
    return 1;
}

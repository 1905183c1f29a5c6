// The one-line statements: assignment, Dim, ReDim, Erase, Option Explicit,
// Randomize and the host-object statement (method call or property write).
#include <cstdlib>
#include <ctime>
#include <utility>

#include "ScriptMachineInt.h"
#include "ScriptInt.h"
#include "ScriptObject.h"

namespace {

bool IsAllDigits(const std::string& s)
{
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

int CScriptMachine::TypeKeywordCode(bool variantAllowed) const
{
    if (tokenKind != tkKeyword)
        return -1;
    switch (keywordId) {
    case kwBoolean: return svtBoolean;
    case kwByte: return svtByte;
    case kwDouble: return svtDouble;
    case kwInteger: return svtInteger;
    case kwLong: case kwUnsigned: return svtLong;
    case kwVariant: return variantAllowed ? svtLong : -1;
    case kwSingle: return svtSingle;
    case kwString: return svtString;
    default: return -1;
    }
}

int CScriptMachine::AssignStatement()
{
    const std::string name = tokenText;
    const bool isArray = tokenKind == tkArray;
    std::vector<LONG> indices;
    if (isArray) {
        const int r = ParseArraySubscripts(name, indices);
        if (r != 0)
            return r;
    }
    ScanToken();
    if (!IsToken(tkRelation, "="))
        return 13;
    CScriptValue v = EvaluateExpression();
    if (v.IsError())
        return v.GetError();
    if (!AtLineEnd())
        return 12;
    const int r = isArray ? SetArrayElement(name, indices, v) : SetVariable(name, std::move(v));
    if (r != 0)
        return r < 0 ? 56 : r;
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::DimStatement()
{
    for (;;) {
        ScanToken();
        if (tokenKind == tkFunction)
            return 54;
        if (tokenKind == tkSub)
            return 55;
        if (AtLineEnd())
            return 14;
        const std::string name = tokenText;
        if (tokenKind == tkArray) {
            int isGlobal = 0;
            FindArray(name, &isGlobal);
            if (atGlobalLevel || !isGlobal)
                return 53;
        } else if (tokenKind == tkName) {
            if (FindVariable(name))
                return 50;
        } else {
            return 51;
        }
        ScanToken();
        if (AtLineEnd() || tokenKind == tkComma) {
            const CScriptValue v = CreateVariable(name, svtLong);
            if (v.IsError())
                return v.GetError();
            if (AtLineEnd())
                break;
            UnscanToken();  // the comma is skipped below
        } else if (IsKeyword(kwAs)) {
            ScanToken();
            const int type = TypeKeywordCode(false);
            if (type < 0)
                return 95;
            const CScriptValue v = CreateVariable(name, type);
            if (v.IsError())
                return v.GetError();
        } else if (IsToken(tkOperator, "(")) {
            ScanToken();
            std::vector<LONG> bounds;
            if (!IsToken(tkOperator, ")")) {
                for (;;) {
                    if (tokenKind != tkNumber)
                        return 52;
                    if (!IsAllDigits(tokenText))
                        return 59;
                    if (bounds.size() == 16)
                        return 61;
                    const long long b = tokenText.size() > 10 ? -1 : std::atoll(tokenText.c_str());
                    if (b < 0 || b > INT32_MAX)
                        return 58;
                    bounds.push_back(static_cast<LONG>(b));
                    ScanToken();
                    if (IsToken(tkOperator, ")"))
                        break;
                    if (tokenKind != tkComma)
                        return 52;
                    ScanToken();
                }
            }
            if (CreateArray(name, static_cast<int>(bounds.size()), bounds.data(), 0) != 0)
                return 58;
        } else {
            return 11;
        }
        ScanToken();
        if (AtLineEnd())
            break;
        // anything else (normally the comma) is skipped
    }
    SetLine(nextLine);
    return 0;
}

// "(" bounds ")" of ReDim; each bound a numeric expression of at least 0.
int CScriptMachine::ReadBoundsList(std::vector<LONG>& bounds)
{
    bounds.clear();
    ScanToken();
    if (!IsToken(tkOperator, "("))
        return 5;
    for (;;) {
        CScriptValue v = EvaluateExpression();
        if (v.IsError())
            return v.GetError();
        if (MakeNumeric(v) != 0 || v.IsError())
            return 59;
        LONG b = ArgumentInteger(v);
        // In the checking pass values are placeholders: a bound made by
        // arithmetic on them (n - 1) must not fail there.
        if (b < 0 && checkOnly)
            b = 0;
        if (b < 0)
            return 59;
        if (bounds.size() == 16)
            return 61;
        bounds.push_back(b);
        if (IsToken(tkOperator, ")"))
            return 0;
        if (tokenKind != tkComma)
            return 63;
    }
}

int CScriptMachine::DimArray(const std::string& name)
{
    if (FindVariable(name))
        return 50;
    std::vector<LONG> bounds;
    const int r = ReadBoundsList(bounds);
    if (r != 0)
        return r;
    return CreateArray(name, static_cast<int>(bounds.size()), bounds.data(), 1) != 0 ? 58 : 0;
}

int CScriptMachine::ReDimArray(const std::string& name, bool preserve)
{
    int isGlobal = 0;
    ScriptArray* a = FindArray(name, &isGlobal);
    if (!a)
        return 60;
    if (!a->dynamic)
        return 67;
    std::vector<LONG> bounds;
    const int r = ReadBoundsList(bounds);
    if (r != 0)
        return r;
    a = FindArray(name, &isGlobal);
    if (!a)
        return 60;
    const int n = static_cast<int>(bounds.size());
    if (checkOnly && a->kept) {
        // Checked only: a kept array keeps its elements for the run.
        if (preserve && n != a->dimCount)
            return 62;
        return 0;
    }
    std::vector<CScriptValue> fresh;
    if (preserve) {
        if (n != a->dimCount)
            return 62;
        for (int d = 0; d + 1 < n; ++d)
            if (bounds[static_cast<size_t>(d)] != a->upperBounds[static_cast<size_t>(d)])
                return 62;
        if (AllocateElements(*a, n, bounds.data(), fresh) != 0)
            return 58;
        const size_t keep = std::min(fresh.size(), a->elements.size());
        for (size_t i = 0; i < keep; ++i)
            fresh[i] = a->elements[i];
    } else if (AllocateElements(*a, n, bounds.data(), fresh) != 0) {
        return 58;
    }
    a->elements.swap(fresh);
    a->dimCount = n;
    for (int d = 0; d < n; ++d)
        a->upperBounds[static_cast<size_t>(d)] = bounds[static_cast<size_t>(d)];
    if (isGlobal && !checkOnly)
        a->kept = IsProgramLine() ? 1 : 0;
    return 0;
}

int CScriptMachine::ReDimStatement()
{
    bool preserve = false;
    for (;;) {
        ScanToken();
        if (IsKeyword(kwPreserve)) {
            preserve = true;
            ScanToken();
        }
        const std::string name = tokenText;
        int r;
        if (tokenKind == tkArray) {
            r = ReDimArray(name, preserve);
        } else if (tokenKind == tkName) {
            r = DimArray(name);
        } else if (AtLineEnd()) {
            r = 14;
        } else if (tokenKind == tkFunction) {
            r = 54;
        } else if (tokenKind == tkSub) {
            r = 55;
        } else {
            r = 51;
        }
        if (r != 0)
            return r;
        ScanToken();
        if (AtLineEnd())
            break;
        if (tokenKind != tkComma)
            return 11;
    }
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::EraseStatement()
{
    ScanToken();
    if (tokenKind != tkArray)
        return 66;
    const std::string name = tokenText;
    ScanToken();
    if (!AtLineEnd())
        return 12;
    if (ScriptArray* a = FindArray(name); a && !(checkOnly && a->kept))
        for (CScriptValue& v : a->elements)
            v = CScriptValue::MakeEmpty();
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::OptionStatement()
{
    keywordId = -1;
    ScanToken();
    if (!IsKeyword(kwExplicit))
        return 65;
    if (nextLine - 1 != 0)
        return 64;
    ScanToken();
    if (!AtLineEnd())
        return 12;
    optionExplicit = 1;
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::RandomizeStatement()
{
    ScanToken();
    if (!AtLineEnd())
        return 12;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::ObjectStatement(bool check)
{
    CScriptObject* obj = FindObject(tokenText.c_str());
    if (!obj)
        return 102;
    ScanToken();
    if (AtLineEnd())
        return 108;
    const std::string member = tokenText;
    ScanToken();
    std::vector<CScriptValue> args;
    CScriptValue result;
    auto call = [&]() {
        return check ? obj->CheckMethod(member.c_str(), static_cast<int>(args.size()), args.data(), false)
                     : obj->CallMethod(member.c_str(), static_cast<int>(args.size()), args.data(), false);
    };
    if (AtLineEnd()) {
        result = call();
    } else if (IsToken(tkRelation, "=")) {
        const CScriptValue v = EvaluateExpression();
        if (v.IsError())
            return v.GetError();
        result = check ? obj->CheckProperty(member.c_str(), v, false) : obj->AccessProperty(member.c_str(), v, false);
    } else if (IsToken(tkOperator, "(")) {
        ScanToken();
        if (IsToken(tkOperator, ")")) {
            ScanToken();
            if (!AtLineEnd())
                return 12;
        } else if (tokenKind == tkArray || tokenKind == tkConstant || tokenKind == tkNumber ||
                   tokenKind == tkString || tokenKind == tkName) {
            for (;;) {
                if (args.size() == 32)
                    return 81;
                const CScriptValue a = EvaluateOperand();
                if (a.IsError())
                    return a.GetError();
                args.push_back(a);
                if (IsToken(tkOperator, ")"))
                    break;
                if (AtLineEnd())
                    return 111;
                if (tokenKind != tkComma)
                    return 110;
                ScanToken();
                if (AtLineEnd())
                    return 111;
            }
            ScanToken();
            if (!AtLineEnd())
                return 12;
        }
        result = call();
    } else {
        return 109;
    }
    if (result.IsError())
        return result.GetError();
    SetLine(nextLine);
    return 0;
}

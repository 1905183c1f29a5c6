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
    case kwLong:
    case kwUnsigned: return svtLong;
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
        return seEqualsExpected;
    CScriptValue v = EvaluateExpression();
    if (v.IsError())
        return v.GetError();
    if (!AtLineEnd())
        return seExtraCharacters;
    const int r = isArray ? SetArrayElement(name, indices, v) : SetVariable(name, std::move(v));
    if (r != 0)
        return r < 0 ? seUndefinedVariable : r;
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::DimStatement()
{
    for (;;) {
        ScanToken();
        if (tokenKind == tkFunction)
            return seNameIsFunction;
        if (tokenKind == tkSub)
            return seNameIsSub;
        if (AtLineEnd())
            return seVariableExpected;
        const std::string name = tokenText;
        if (tokenKind == tkArray) {
            int isGlobal = 0;
            FindArray(name, &isGlobal);
            if (atGlobalLevel || !isGlobal)
                return seArrayRedefined;
        } else if (tokenKind == tkName) {
            if (FindVariable(name))
                return seVariableRedefined;
        } else {
            return seInvalidVariableName;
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
                return seTypeKeywordExpected;
            const CScriptValue v = CreateVariable(name, type);
            if (v.IsError())
                return v.GetError();
        } else if (IsToken(tkOperator, "(")) {
            ScanToken();
            std::vector<LONG> bounds;
            if (!IsToken(tkOperator, ")")) {
                for (;;) {
                    if (tokenKind != tkNumber)
                        return seBadArrayDeclaration;
                    if (!IsAllDigits(tokenText))
                        return seUpperBoundNotPositive;
                    if (bounds.size() == kMaxArrayDimensions)
                        return seTooManyDimensions;
                    const long long b = tokenText.size() > 10 ? -1 : std::atoll(tokenText.c_str());
                    if (b < 0 || b > INT32_MAX)
                        return seOutOfMemory;
                    bounds.push_back(static_cast<LONG>(b));
                    ScanToken();
                    if (IsToken(tkOperator, ")"))
                        break;
                    if (tokenKind != tkComma)
                        return seBadArrayDeclaration;
                    ScanToken();
                }
            }
            if (CreateArray(name, static_cast<int>(bounds.size()), bounds.data(), 0) != 0)
                return seOutOfMemory;
        } else {
            return seSyntaxError;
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
        return seMissingLeftParen;
    for (;;) {
        CScriptValue v = EvaluateExpression();
        if (v.IsError())
            return v.GetError();
        if (MakeNumeric(v) != 0 || v.IsError())
            return seUpperBoundNotPositive;
        LONG b = ArgumentInteger(v);
        // In the checking pass values are placeholders: a bound made by
        // arithmetic on them (n - 1) must not fail there.
        if (b < 0 && checkOnly)
            b = 0;
        if (b < 0)
            return seUpperBoundNotPositive;
        if (bounds.size() == kMaxArrayDimensions)
            return seTooManyDimensions;
        bounds.push_back(b);
        if (IsToken(tkOperator, ")"))
            return 0;
        if (tokenKind != tkComma)
            return seBadSubscript;
    }
}

int CScriptMachine::DimArray(const std::string& name)
{
    if (FindVariable(name))
        return seVariableRedefined;
    std::vector<LONG> bounds;
    const int r = ReadBoundsList(bounds);
    if (r != 0)
        return r;
    return CreateArray(name, static_cast<int>(bounds.size()), bounds.data(), 1) != 0 ? seOutOfMemory : 0;
}

int CScriptMachine::ReDimArray(const std::string& name, bool preserve)
{
    int isGlobal = 0;
    ScriptArray* a = FindArray(name, &isGlobal);
    if (!a)
        return seArrayParenExpected;
    if (!a->dynamic)
        return seReDimOfFixedArray;
    std::vector<LONG> bounds;
    const int r = ReadBoundsList(bounds);
    if (r != 0)
        return r;
    a = FindArray(name, &isGlobal);
    if (!a)
        return seArrayParenExpected;
    const int n = static_cast<int>(bounds.size());
    if (checkOnly && a->kept) {
        // Checked only: a kept array keeps its elements for the run.
        if (preserve && n != a->dimCount)
            return seSubscriptOutOfRange;
        return 0;
    }
    std::vector<CScriptValue> fresh;
    if (preserve) {
        if (n != a->dimCount)
            return seSubscriptOutOfRange;
        for (int d = 0; d + 1 < n; ++d)
            if (bounds[static_cast<size_t>(d)] != a->upperBounds[static_cast<size_t>(d)])
                return seSubscriptOutOfRange;
        if (AllocateElements(*a, n, bounds.data(), fresh) != 0)
            return seOutOfMemory;
        const size_t keep = std::min(fresh.size(), a->elements.size());
        for (size_t i = 0; i < keep; ++i)
            fresh[i] = a->elements[i];
    } else if (AllocateElements(*a, n, bounds.data(), fresh) != 0) {
        return seOutOfMemory;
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
            r = seVariableExpected;
        } else if (tokenKind == tkFunction) {
            r = seNameIsFunction;
        } else if (tokenKind == tkSub) {
            r = seNameIsSub;
        } else {
            r = seInvalidVariableName;
        }
        if (r != 0)
            return r;
        ScanToken();
        if (AtLineEnd())
            break;
        if (tokenKind != tkComma)
            return seSyntaxError;
    }
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::EraseStatement()
{
    ScanToken();
    if (tokenKind != tkArray)
        return seArrayExpected;
    const std::string name = tokenText;
    ScanToken();
    if (!AtLineEnd())
        return seExtraCharacters;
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
        return seExplicitExpected;
    if (nextLine - 1 != 0)
        return seOptionExplicitNotFirst;
    ScanToken();
    if (!AtLineEnd())
        return seExtraCharacters;
    optionExplicit = 1;
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::RandomizeStatement()
{
    ScanToken();
    if (!AtLineEnd())
        return seExtraCharacters;
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::ObjectStatement(bool check)
{
    CScriptObject* obj = FindObject(tokenText.c_str());
    if (!obj)
        return seUndefinedObject;
    ScanToken();
    if (AtLineEnd())
        return seUnknownMethod;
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
                return seExtraCharacters;
        } else if (tokenKind == tkArray || tokenKind == tkConstant || tokenKind == tkNumber ||
                   tokenKind == tkString || tokenKind == tkName) {
            for (;;) {
                if (args.size() == kMaxHostMethodParams)
                    return seTooManyParameters;
                const CScriptValue a = EvaluateOperand();
                if (a.IsError())
                    return a.GetError();
                args.push_back(a);
                if (IsToken(tkOperator, ")"))
                    break;
                if (AtLineEnd())
                    return seMethodRightParenExpected;
                if (tokenKind != tkComma)
                    return seMethodCommaExpected;
                ScanToken();
                if (AtLineEnd())
                    return seMethodRightParenExpected;
            }
            ScanToken();
            if (!AtLineEnd())
                return seExtraCharacters;
        }
        result = call();
    } else {
        return seMethodLeftParenExpected;
    }
    if (result.IsError())
        return result.GetError();
    SetLine(nextLine);
    return 0;
}

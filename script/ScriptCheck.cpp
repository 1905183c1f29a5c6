// The declarations pass (procedures, Declare and module-level Dim) and the
// checking pass, a dry run of the statement structure that pairs every
// block with its closing line before a single statement executes.
#include "ScriptMachineInt.h"
#include "ScriptInt.h"

namespace {

// Guards the recursion of the checking pass against absurdly deep texts.
struct NestingGuard
{
    explicit NestingGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~NestingGuard() { --m_depth; }
    int& m_depth;
};


}  // namespace

// ---- declarations pass ---------------------------------------------------------

void CScriptMachine::CollectDeclarations(int start)
{
    if (endLine < 0)
        return;
    checkOnly = 1;
    atGlobalLevel = 1;
    callDepth = -1;
    checkLoopKind = lkNone;
    checkProcKind = 0;
    checkNesting = 0;
    SetLine(start);
    while (nextLine <= endLine) {
        keywordId = -1;
        ScanToken();
        int r = 0;
        if (tokenKind == tkKeyword && keywordId == kwDeclare) {
            r = DeclareLibraryProcedure();
            if (r == 0)
                SetLine(nextLine);
        } else if (tokenKind == tkKeyword && keywordId == kwDim) {
            r = DimStatement();
        } else if (tokenKind == tkKeyword && keywordId == kwFunction) {
            r = DeclareProcedure(pkFunction);
        } else if (tokenKind == tkKeyword && keywordId == kwSub) {
            r = DeclareProcedure(pkSub);
        } else {
            SetLine(nextLine);
        }
        RaiseIf(r);
    }
    ClearVariables(start == 0 ? TRUE : FALSE);
}

int CScriptMachine::DeclareProcedure(int kind)
{
    ScriptProcedure rec;
    rec.kind = kind;
    rec.firstLine = nextLine;
    int r = ParseProcedureName(rec);
    if (r == 0)
        r = ParseParameterList(rec);
    if (r == 0)
        r = MatchEndProcedure(kind, rec.firstLine);
    if (r != 0)
        return r;
    rec.lastLine = nextLine - 2;
    return AddProcedure(rec);
}

int CScriptMachine::ParseProcedureName(ScriptProcedure& rec)
{
    ScanToken();
    switch (tokenKind) {
    case tkArray: return seProcedureNameIsArray;
    case tkFunction:
    case tkSub: return seProcedureRedefined;
    case tkName:
        if (FindVariable(tokenText))
            return seProcedureNameIsVariable;
        rec.name = tokenText;
        return 0;
    default: return seBadProcedureDefinition;
    }
}

// One parameter name with its ByVal/ByRef mark; firstCode is the code of a
// bad token in place of the name.
static int ParseOneParameter(CScriptMachine& e, ScriptProcedure& rec, int index, int badCode)
{
    if (index == kMaxProcedureParams)
        return seTooManyParameters;
    ScriptParam& p = rec.params[static_cast<size_t>(index)];
    p = ScriptParam();
    bool marked = false;
    if (e.IsKeyword(kwByVal) || e.IsKeyword(kwByRef)) {
        p.byVal = e.IsKeyword(kwByVal) ? 1 : 0;
        marked = true;
        e.ScanToken();
    }
    if (e.tokenKind == tkFunction || e.tokenKind == tkSub)
        return marked ? badCode : seParameterRedefined;
    if (e.tokenKind != tkName && e.tokenKind != tkArray)
        return badCode;
    if (e.tokenText == rec.name)
        return seParameterRedefined;
    for (int i = 0; i < index; ++i)
        if (rec.params[static_cast<size_t>(i)].name == e.tokenText)
            return seParameterRedefined;
    p.name = e.tokenText;
    return 0;
}

int CScriptMachine::ParseParameterList(ScriptProcedure& rec)
{
    ScanToken();
    if (AtLineEnd())
        return 0;
    if (!IsToken(tkOperator, "("))
        return seBadProcedureDefinition;
    ScanToken();
    if (IsToken(tkOperator, ")")) {
        ScanToken();
        return AtLineEnd() ? 0 : seExtraCharacters;
    }
    for (int count = 0;;) {
        const int r = ParseOneParameter(*this, rec, count, seBadProcedureArgument);
        if (r != 0)
            return r;
        ++count;
        ScanToken();
        if (IsToken(tkOperator, ")")) {
            rec.paramCount = count;
            ScanToken();
            return AtLineEnd() ? 0 : seExtraCharacters;
        }
        if (tokenKind != tkComma)
            return seBadProcedureArgument;
        ScanToken();
    }
}

int CScriptMachine::MatchEndProcedure(int kind, int fromLine)
{
    for (int i = fromLine; i < endLine; ++i) {
        SetLine(i);
        keywordId = -1;
        ScanToken();
        if (tokenKind != tkKeyword)
            continue;
        if (keywordId == kwDeclare)
            return seDeclareInsideProcedure;
        if (keywordId == kwFunction || keywordId == kwSub)
            return seNestedProcedure;
        if (keywordId == kwEnd) {
            ScanToken();
            if ((kind == pkSub && IsKeyword(kwSub)) || (kind == pkFunction && IsKeyword(kwFunction))) {
                ScanToken();
                return AtLineEnd() ? 0 : seExtraCharacters;
            }
        }
    }
    SetLine(fromLine - 1);
    return kind == pkFunction ? seEndFunctionExpected : seEndSubExpected;
}

int CScriptMachine::DeclareLibraryProcedure()
{
    ScriptProcedure rec;
    rec.isLibrary = 1;
    ScanToken();
    if (IsKeyword(kwSub))
        rec.kind = pkSub;
    else if (IsKeyword(kwFunction))
        rec.kind = pkFunction;
    else
        return seFunctionOrSubExpected;
    int r = ParseProcedureName(rec);
    if (r == 0)
        r = ParseLibClause(rec);
    if (r != 0)
        return r;
    const int saved = scanPos;
    ScanToken();
    if (IsKeyword(kwAlias)) {
        ScanToken();
        if (tokenKind != tkString)
            return seBadAlias;
        rec.entryName = tokenText;
    } else {
        scanPos = saved;
        rec.entryName = rec.name;
    }
    r = ParseLibraryParameterList(rec);
    if (r != 0)
        return r;
    return AddProcedure(rec);
}

int CScriptMachine::ParseLibClause(ScriptProcedure& rec)
{
    ScanToken();
    if (!IsKeyword(kwLib))
        return seLibExpected;
    ScanToken();
    if (tokenKind != tkString)
        return seLibraryNameMissing;
    rec.libraryName = tokenText;
    return 0;
}

int CScriptMachine::ParseLibraryParameterList(ScriptProcedure& rec)
{
    ScanToken();
    if (AtLineEnd())
        return 0;
    if (!IsToken(tkOperator, "(")) {
        UnscanToken();
        return ParseResultType(rec);
    }
    ScanToken();
    if (IsToken(tkOperator, ")"))
        return ParseResultType(rec);
    for (int count = 0;;) {
        int r = ParseOneParameter(*this, rec, count, count == 0 ? seBadDeclare : seBadProcedureArgument);
        if (r == 0)
            r = ParseParameterType(rec, count);
        if (r != 0)
            return r;
        ++count;
        ScanToken();
        if (IsToken(tkOperator, ")")) {
            rec.paramCount = count;
            return ParseResultType(rec);
        }
        if (tokenKind != tkComma)
            return seBadProcedureArgument;
        ScanToken();
    }
}

int CScriptMachine::ParseParameterType(ScriptProcedure& rec, int index)
{
    const int saved = scanPos;
    ScanToken();
    if (!IsKeyword(kwAs)) {
        scanPos = saved;
        return 0;
    }
    ScanToken();
    const int type = TypeKeywordCode(true);
    if (type < 0)
        return seTypeKeywordExpected;
    rec.params[static_cast<size_t>(index)].type = type;
    return 0;
}

int CScriptMachine::ParseResultType(ScriptProcedure& rec)
{
    ScanToken();
    if (!IsKeyword(kwAs))
        return AtLineEnd() ? 0 : seExtraCharacters;
    if (rec.kind == pkSub)
        return seSubWithResultType;
    ScanToken();
    const int type = TypeKeywordCode(true);
    if (type < 0)
        return seTypeKeywordExpected;
    rec.resultType = type;
    return 0;
}

// ---- checking pass -------------------------------------------------------------

void CScriptMachine::CheckStatements(int firstLine, int lastLine)
{
    checkOnly = 1;
    if (lastLine < firstLine)
        return;
    NestingGuard guard(checkNesting);
    SetLine(firstLine);
    if (checkNesting > kMaxCheckNesting)
        RaiseIf(seLoopNestedTooDeep);
    while (nextLine - 1 <= lastLine && nextLine <= endLine) {
        ScanToken();
        int r = 0;
        switch (tokenKind) {
        case tkArray:
        case tkName: r = AssignStatement(); break;
        case tkLineEnd:
        case tkFunction:
        case tkSub: SetLine(nextLine); break;
        case tkBuiltin: r = CheckBuiltinStatement(); break;
        case tkKeyword: r = CheckKeywordStatement(lastLine); break;
        case tkObject: r = CheckObjectStatement(); break;
        default: r = seUnknownIdentifier; break;
        }
        RaiseIf(r);
    }
}

int CScriptMachine::CheckKeywordStatement(int lastLine)
{
    switch (keywordId) {
    case kwCall: return CheckCallKeyword();
    case kwCase: return seCaseNotAfterSelect;
    case kwDeclare:
    case kwRem: SetLine(nextLine); return 0;
    case kwSet: return 0;
    case kwDim: return DimStatement();
    case kwErase: return EraseStatement();
    case kwReDim: return ReDimStatement();
    case kwOption: return OptionStatement();
    case kwRandomize: return RandomizeStatement();
    case kwDo: return CheckDo(lastLine);
    case kwElse: return seElseWithoutIf;
    case kwElseIf: return seThenWithoutIf;
    case kwEnd: return CheckEnd();
    case kwExit: return CheckExit(lastLine);
    case kwFor: return CheckFor(lastLine);
    case kwFunction:
    case kwSub: return CheckProcedureDefinition();
    case kwIf: return CheckIf(lastLine);
    case kwLoop: return seLoopWithoutDo;
    case kwNext: return seNextWithoutFor;
    case kwSelect: return CheckSelect(lastLine);
    case kwWend: return seWendWithoutWhile;
    case kwWhile: return CheckWhile(lastLine);
    default: return seUnknownIdentifier;
    }
}

int CScriptMachine::CheckBuiltinStatement()
{
    if (builtinId != bfMsgbox)
        return seEqualsExpected;
    return ExecuteBuiltinStatement();
}

int CScriptMachine::CheckObjectStatement() { return ObjectStatement(true); }

int CScriptMachine::CheckCallKeyword()
{
    ScanToken();
    if (tokenKind != tkFunction && tokenKind != tkSub)
        return seCallOfNonProcedure;
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::CheckProcedureDefinition()
{
    ScanToken();
    ScriptProcedure proc;
    // Only the definition recorded for this very line: a Sub or Function
    // keyword elsewhere (after Set, or naming another procedure) would send
    // the cursor back to that definition's end, round and round.
    if (!CopyProcedure(tokenText, proc) || proc.isLibrary || proc.firstLine != nextLine)
        return seBadProcedureDefinition;
    if (callDepth + 1 >= kCallLevels)
        return seCallsTooDeep;
    atGlobalLevel = 0;
    ++callDepth;
    for (int i = 0; i < proc.paramCount; ++i)
        if (!FindVariable(proc.params[static_cast<size_t>(i)].name))
            CreateVariable(proc.params[static_cast<size_t>(i)].name, svtLong);
    checkProcKind = proc.kind;
    CheckStatements(proc.firstLine, proc.lastLine);
    RemoveLevel(callDepth);
    atGlobalLevel = 1;
    checkProcKind = 0;
    --callDepth;
    SetLine(proc.lastLine + 2);
    return 0;
}

int CScriptMachine::CheckEnd()
{
    keywordId = -1;
    ScanToken();
    if (tokenKind != tkKeyword)
        return seUnknownIdentifier;
    switch (keywordId) {
    case kwFunction: return seFunctionNotFound;
    case kwIf: return seThenWithoutIf;
    case kwSelect: return seEndSelectWithoutSelect;
    case kwSub: return seSubNotFound;
    default: return seSyntaxError;
    }
}

int CScriptMachine::CheckExit(int lastLine)
{
    keywordId = -1;
    ScanToken();
    if (AtLineEnd()) {
        if (checkProcKind == pkFunction)
            return seFunctionKeywordExpected;
        if (checkProcKind == pkSub)
            return seSubKeywordExpected;
    } else if (tokenKind == tkKeyword) {
        switch (keywordId) {
        case kwDo:
            if (checkLoopKind != lkDo) return seInvalidExitDo;
            break;
        case kwFor:
            if (checkLoopKind != lkFor) return seInvalidExitFor;
            break;
        case kwFunction:
            if (checkProcKind != pkFunction) return seInvalidExitFunction;
            break;
        case kwSub:
            if (checkProcKind != pkSub) return seInvalidExitSub;
            break;
        default: return seSyntaxError;
        }
        ScanToken();
        if (!AtLineEnd())
            return seExtraCharacters;
    } else {
        return seExtraCharacters;
    }
    if (nextLine <= lastLine)
        SetLine(nextLine);
    return 0;
}

int CScriptMachine::CheckForHeader()
{
    ScanToken();
    if (tokenKind != tkName)
        return seVariableExpected;
    ScanToken();
    if (!IsToken(tkRelation, "="))
        return seEqualsExpected;
    keywordId = -1;
    CScriptValue v = EvaluateExpression();
    if (v.IsError())
        return v.GetError();
    if (!IsKeyword(kwTo))
        return seToExpected;
    keywordId = -1;
    v = EvaluateExpression();
    if (v.IsError())
        return v.GetError();
    if (IsKeyword(kwStep)) {
        keywordId = -1;
        v = EvaluateExpression();
        if (v.IsError())
            return v.GetError();
    }
    return AtLineEnd() ? 0 : seExtraCharacters;
}

int CScriptMachine::CheckFor(int lastLine)
{
    const int forLine = nextLine - 1;
    int r = CheckForHeader();
    if (r == 0)
        r = MatchNext(forLine + 1, lastLine);
    if (r != 0)
        return r;
    return CheckLoopBody(lkFor, forLine + 1, nextLine - 1);
}

// Checks the body lines of a loop with its kind (1 For, 2 Do) in force, so
// that an Exit of the wrong kind is found, and moves past the closing line.
int CScriptMachine::CheckLoopBody(int kind, int firstLine, int closeIdx)
{
    const int saved = checkLoopKind;
    checkLoopKind = kind;
    CheckStatements(firstLine, closeIdx - 1);
    checkLoopKind = saved;
    SetLine(closeIdx + 1);
    return 0;
}

// Checks the rest of a line that opens a block at the start of a body line
// met by the matchers: 85 for definitions inside a block.
static bool IsDefinitionKeyword(const CScriptMachine& e)
{
    return e.tokenKind == tkKeyword && (e.keywordId == kwDeclare || e.keywordId == kwFunction || e.keywordId == kwSub);
}

int CScriptMachine::CheckWhile(int lastLine)
{
    const int whileLine = nextLine - 1;
    const int saved = scanPos;
    if (CheckExpressionStart() != 0)
        return seSyntaxError;
    scanPos = saved;
    const CScriptValue v = EvaluateExpression();
    if (!AtLineEnd())
        return seExtraCharacters;
    if (v.IsError())
        return v.GetError();
    const int r = MatchWend(whileLine + 1, lastLine);
    if (r != 0)
        return r;
    const int wendIdx = nextLine - 1;
    CheckStatements(whileLine + 1, wendIdx - 1);
    SetLine(wendIdx + 1);
    return 0;
}

// The rest of a Do line: 1 plain, 3 While condition, 4 Until condition.
int CScriptMachine::CheckDoHeader(int& form)
{
    keywordId = -1;
    ScanToken();
    if (AtLineEnd()) {
        form = 1;
        return 0;
    }
    if (!IsKeyword(kwWhile) && !IsKeyword(kwUntil))
        return seSyntaxError;
    form = IsKeyword(kwWhile) ? 3 : 4;
    const CScriptValue v = EvaluateExpression();
    if (v.IsError())
        return v.GetError();
    return AtLineEnd() ? 0 : seExtraCharacters;
}

int CScriptMachine::CheckDo(int lastLine)
{
    const int doLine = nextLine - 1;
    int form = 0;
    int r = CheckDoHeader(form);
    if (r == 0)
        r = MatchLoop(form, doLine + 1, lastLine);
    if (r != 0)
        return r;
    return CheckLoopBody(lkDo, doLine + 1, nextLine - 1);
}

int CScriptMachine::MatchLoop(int form, int fromLine, int lastLine)
{
    std::vector<int> forms{form};
    for (int i = fromLine; i <= lastLine && i < static_cast<int>(lines.size()); ++i) {
        SetLine(i);
        keywordId = -1;
        ScanToken();
        if (IsDefinitionKeyword(*this))
            return seProcedureInsideBlock;
        if (IsKeyword(kwDo)) {
            int inner = 0;
            const int r = CheckDoHeader(inner);
            if (r != 0)
                return r;
            forms.push_back(inner);
        } else if (IsKeyword(kwLoop)) {
            keywordId = -1;
            ScanToken();
            if (forms.back() != 1) {
                if (!AtLineEnd())
                    return seExtraCharacters;
            } else {
                if (!IsKeyword(kwWhile) && !IsKeyword(kwUntil))
                    return seWhileOrUntilExpected;
                const CScriptValue v = EvaluateExpression();
                if (v.IsError())
                    return v.GetError();
                if (!AtLineEnd())
                    return seExtraCharacters;
            }
            forms.pop_back();
            if (forms.empty())
                return 0;
        }
    }
    SetLine(fromLine - 1);
    return seLoopExpected;
}

// The condition of If or ElseIf and its Then, alone at the end of the line.
int CScriptMachine::CheckCondition()
{
    keywordId = -1;
    const CScriptValue v = EvaluateExpression();
    if (v.IsError())
        return v.GetError();
    if (!IsKeyword(kwThen))
        return seThenExpected;
    ScanToken();
    return AtLineEnd() ? 0 : seExtraCharacters;
}

// If and Select Case: the header, the closing line, then every branch body
// (between the If or ElseIf or Else lines, or between the Case lines).
int CScriptMachine::CheckBranchBlock(int openKeyword, int lastLine)
{
    const bool isIf = openKeyword == kwIf;
    const int headerLine = nextLine - 1;
    int r = isIf ? CheckCondition() : CheckSelectHeader();
    if (r == 0)
        r = MatchBlockEnd(openKeyword, kwEnd, headerLine + 1, lastLine, isIf ? seEndIfExpected : seEndSelectExpected);
    if (r != 0)
        return r;
    const int endIdx = nextLine - 1;
    SetLine(headerLine + 1);
    int finalCount = 0, finalLine = -1, count = 0;
    std::vector<int> bounds;
    r = isIf ? ScanIfBlock(finalCount, finalLine, count, bounds) : ScanSelectBlock(finalCount, finalLine, count, bounds);
    if (r != 0)
        return r;
    if (isIf)
        bounds.insert(bounds.begin(), headerLine);
    if (finalCount)
        bounds.push_back(finalLine);
    bounds.push_back(endIdx);
    for (size_t k = 0; k + 1 < bounds.size(); ++k)
        CheckStatements(bounds[k] + 1, bounds[k + 1] - 1);
    SetLine(endIdx + 1);
    return 0;
}

int CScriptMachine::CheckIf(int lastLine) { return CheckBranchBlock(kwIf, lastLine); }
int CScriptMachine::CheckSelect(int lastLine) { return CheckBranchBlock(kwSelect, lastLine); }

int CScriptMachine::CheckSelectHeader()
{
    keywordId = -1;
    ScanToken();
    if (!IsKeyword(kwCase))
        return seCaseExpected;
    const CScriptValue v = EvaluateExpression();
    if (v.IsError())
        return v.GetError();
    return AtLineEnd() ? 0 : seExtraCharacters;
}

// The header check of a nested opener met while a block's closing line is
// sought: For and While headers, If conditions, Select Case selectors.
int CScriptMachine::CheckNestedHeader(int openKeyword)
{
    switch (openKeyword) {
    case kwFor: return CheckForHeader();
    case kwIf: return CheckCondition();
    case kwSelect: return CheckSelectHeader();
    default: {
        const CScriptValue v = EvaluateExpression();
        if (v.IsError())
            return v.GetError();
        return AtLineEnd() ? 0 : seExtraCharacters;
    }
    }
}

// Finds the closing line of the block opened on fromLine - 1, checking the
// headers of nested blocks of the same kind; on success the closing line is
// current, otherwise the opening line. Next and Wend stand alone; End If and
// End Select are End + the opener, and End Sub or End Function inside them
// is a definition inside a block.
int CScriptMachine::MatchBlockEnd(int openKeyword, int closeKeyword, int fromLine, int lastLine, int missingCode)
{
    const bool closedByEnd = closeKeyword == kwEnd;
    int depth = 1;
    for (int i = fromLine; i <= lastLine && i < static_cast<int>(lines.size()); ++i) {
        SetLine(i);
        keywordId = -1;
        ScanToken();
        if (IsDefinitionKeyword(*this))
            return seProcedureInsideBlock;
        if (IsKeyword(openKeyword)) {
            const int r = CheckNestedHeader(openKeyword);
            if (r != 0)
                return r;
            ++depth;
            continue;
        }
        if (!IsKeyword(closeKeyword))
            continue;
        if (closedByEnd) {
            ScanToken();
            if (IsKeyword(kwSub) || IsKeyword(kwFunction))
                return seProcedureInsideBlock;
            if (!IsKeyword(openKeyword))
                continue;
        }
        ScanToken();
        if (!AtLineEnd())
            return seExtraCharacters;
        if (--depth == 0)
            return 0;
    }
    SetLine(fromLine - 1);
    return missingCode;
}

int CScriptMachine::MatchNext(int fromLine, int lastLine) { return MatchBlockEnd(kwFor, kwNext, fromLine, lastLine, seNextExpected); }
int CScriptMachine::MatchWend(int fromLine, int lastLine) { return MatchBlockEnd(kwWhile, kwWend, fromLine, lastLine, seWendExpected); }
int CScriptMachine::MatchEndIf(int fromLine, int lastLine) { return MatchBlockEnd(kwIf, kwEnd, fromLine, lastLine, seEndIfExpected); }
int CScriptMachine::MatchEndSelect(int fromLine, int lastLine)
{
    return MatchBlockEnd(kwSelect, kwEnd, fromLine, lastLine, seEndSelectExpected);
}

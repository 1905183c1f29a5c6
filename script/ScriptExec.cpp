// Statement execution: the dispatch of a line by its first token and the
// block statements, run directly on the program text with five fixed-depth
// stacks that remember where each open block continues.
#include <algorithm>

#include "ScriptMachineInt.h"
#include "ScriptInt.h"

namespace {

template <typename T>
int Push(CScriptMachine::Stack<T>& s, const T& item, int fullCode)
{
    if (s.count >= kStackRoom)
        return fullCode;
    s.items[static_cast<size_t>(s.count++)] = item;
    return 0;
}

template <typename T>
int Pop(CScriptMachine::Stack<T>& s, T& item, int emptyCode)
{
    if (s.count <= 0)
        return emptyCode;
    item = s.items[static_cast<size_t>(--s.count)];
    return 0;
}

// Pops the innermost If or Select Case entry and continues after its block.
int ContinueAfterBlock(CScriptMachine& e, CScriptMachine::Stack<int>& stack, int emptyCode)
{
    int after = 0;
    const int r = Pop(stack, after, emptyCode);
    if (r == 0)
        e.SetLine(after);
    return r;
}

}  // namespace

void CScriptMachine::SaveDepths(int depths[kStatementStacks]) const
{
    depths[0] = ifStack.count;
    depths[1] = selectStack.count;
    depths[2] = forStack.count;
    depths[3] = whileStack.count;
    depths[4] = doStack.count;
}

// Drops the entries of blocks that were left by Exit For, Exit Do or the end
// of a call, so that a later closing line never takes one of them.
void CScriptMachine::CutStacks(const int depths[kStatementStacks])
{
    ifStack.count = std::min(ifStack.count, depths[0]);
    selectStack.count = std::min(selectStack.count, depths[1]);
    forStack.count = std::min(forStack.count, depths[2]);
    whileStack.count = std::min(whileStack.count, depths[3]);
    doStack.count = std::min(doStack.count, depths[4]);
}

void CScriptMachine::Execute(int startLine)
{
    checkOnly = 0;
    stopRequested = 0;
    atGlobalLevel = 1;
    SetLine(startLine);
    while (!stopRequested) {
        if (nextLine > static_cast<int>(lines.size()))
            break;
        RaiseIf(ExecuteStatement(0, nullptr, nullptr));
    }
}

int CScriptMachine::ExecuteStatement(int lastLine, const ScriptProcedure* body, CScriptValue* result)
{
    ScanToken();
    switch (tokenKind) {
    case tkArray:
    case tkName: return AssignStatement();
    case tkLineEnd: SetLine(nextLine); return 0;
    case tkBuiltin: return ExecuteBuiltinStatement();
    case tkKeyword: return ExecuteKeywordStatement(lastLine);
    case tkObject: return ObjectStatement(false);
    case tkFunction:
        if (IsOwnResultAssignment(body))
            return ResultAssignment(*body, *result);
        return CallProcedure(std::string(tokenText));
    case tkSub: return CallProcedure(std::string(tokenText));
    default: return seUnknownIdentifier;
    }
}

int CScriptMachine::ExecuteKeywordStatement(int lastLine)
{
    switch (keywordId) {
    case kwCall: return CallStatement();
    case kwCase: return ExecuteCase();
    case kwDeclare:
    case kwRem: SetLine(nextLine); return 0;
    case kwDim: return DimStatement();
    case kwDo: return ExecuteDo();
    case kwElse:
    case kwElseIf: return ExecuteElse();
    case kwEnd: return ExecuteEnd();
    case kwErase: return EraseStatement();
    case kwExit: return ExecuteExit(lastLine);
    case kwFor: return ExecuteFor();
    case kwFunction:
    case kwSub: return SkipProcedure();
    case kwIf: return ExecuteIf();
    case kwLoop: return ExecuteLoop();
    case kwNext: return ExecuteNext();
    case kwOption: return OptionStatement();
    case kwRandomize: return RandomizeStatement();
    case kwReDim: return ReDimStatement();
    case kwSelect: return ExecuteSelect();
    case kwWend: return ExecuteWend();
    case kwWhile: return ExecuteWhile();
    default: return 0;  // Set and the other keywords: the rest is a statement
    }
}

int CScriptMachine::ExecuteBuiltinStatement()
{
    if (builtinId != bfMsgbox)
        return seEqualsExpected;
    ScanToken();
    CScriptValue v;
    if (IsToken(tkOperator, "(")) {
        v = MessageBoxCall(false);
        if (v.IsError())
            return v.GetError();
        ScanToken();
        if (!AtLineEnd())
            return seExtraCharacters;
    } else {
        UnscanToken();
        v = MessageBoxCall(true);
        if (v.IsError())
            return v.GetError();
    }
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::CallStatement()
{
    ScanToken();
    if (tokenKind != tkFunction && tokenKind != tkSub)
        return seCallOfNonProcedure;
    return CallProcedure(std::string(tokenText));
}

int CScriptMachine::SkipProcedure()
{
    ScanToken();
    ScriptProcedure proc;
    if (!CopyProcedure(tokenText, proc) || proc.isLibrary || proc.firstLine != nextLine)
        return seBadProcedureDefinition;
    SetLine(proc.lastLine + 2);
    return 0;
}

// From the line after the current one to the matching closing line, which
// becomes the current line. closeAfterEnd: the closer is End + the opener.
int CScriptMachine::SkipBlock(int openKeyword, int closeKeyword, bool closeAfterEnd, int missingCode)
{
    // The closing line depends on the text alone, so it is found once per
    // opening line while the lines stay as they are.
    const size_t opener = static_cast<size_t>(nextLine - 1);
    if (blockEnds.size() != lines.size())
        blockEnds.assign(lines.size(), -1);
    if (opener < blockEnds.size() && blockEnds[opener] >= 0) {
        SetLine(blockEnds[opener]);
        return 0;
    }
    const int r = FindBlockEnd(openKeyword, closeKeyword, closeAfterEnd, missingCode);
    if (r == 0 && opener < blockEnds.size())
        blockEnds[opener] = nextLine - 1;
    return r;
}

int CScriptMachine::FindBlockEnd(int openKeyword, int closeKeyword, bool closeAfterEnd, int missingCode)
{
    int depth = 1;
    for (int i = nextLine; i < static_cast<int>(lines.size()); ++i) {
        SetLine(i);
        keywordId = -1;
        ScanToken();
        if (tokenKind != tkKeyword)
            continue;
        if (keywordId == openKeyword) {
            ++depth;
        } else if (closeAfterEnd && keywordId == kwEnd) {
            ScanToken();
            if (IsKeyword(openKeyword))
                --depth;
        } else if (!closeAfterEnd && keywordId == closeKeyword) {
            --depth;
        }
        if (depth == 0)
            return 0;
    }
    return missingCode;
}

int CScriptMachine::EvaluateCondition(int notNumericCode, bool& holds)
{
    CScriptValue v = EvaluateExpression();
    if (v.IsError())
        return v.GetError();
    if (MakeNumeric(v) != 0)
        return notNumericCode;
    if (v.IsError())
        return v.GetError();
    holds = ArgumentNumber(v) != 0.0;
    return 0;
}

int CScriptMachine::ScanIfBlock(int& elseCount, int& elseLine, int& elseIfCount, std::vector<int>& elseIfLines)
{
    elseCount = elseIfCount = 0;
    elseLine = -1;
    elseIfLines.clear();
    for (int i = nextLine - 1; i < static_cast<int>(lines.size()); i = nextLine) {
        SetLine(i);
        keywordId = -1;
        ScanToken();
        if (tokenKind != tkKeyword)
            continue;
        int r = 0;
        switch (keywordId) {
        case kwIf:
            r = CheckCondition();
            if (r == 0)
                r = SkipBlock(kwIf, kwIf, true, seEndIfExpected);
            break;
        case kwElseIf:
            if (elseCount)
                return seElseIfAfterElse;
            r = CheckCondition();
            elseIfLines.push_back(i);
            ++elseIfCount;
            break;
        case kwElse:
            if (elseCount)
                return seElseWithoutIf;
            ScanToken();
            if (!AtLineEnd())
                return seExtraCharacters;
            elseLine = i;
            elseCount = 1;
            break;
        case kwEnd:
            ScanToken();
            if (IsKeyword(kwIf))
                return 0;
            break;
        default:
            break;
        }
        if (r != 0)
            return r;
    }
    return seEndIfExpected;
}

int CScriptMachine::ScanSelectBlock(int& caseElseCount, int& caseElseLine, int& caseCount, std::vector<int>& caseLines)
{
    caseElseCount = caseCount = 0;
    caseElseLine = -1;
    caseLines.clear();
    bool first = true;
    for (int i = nextLine - 1; i < static_cast<int>(lines.size()); i = nextLine) {
        SetLine(i);
        keywordId = -1;
        ScanToken();
        if (AtLineEnd())
            continue;
        if (first && !IsKeyword(kwCase))
            return seCaseNotAfterSelect;
        first = false;
        if (tokenKind != tkKeyword)
            continue;
        if (keywordId == kwSelect) {
            ScanToken();
            if (!IsKeyword(kwCase))
                continue;
            const CScriptValue v = EvaluateExpression();
            if (!AtLineEnd())
                return seExtraCharacters;
            if (v.IsError())
                return v.GetError();
            const int r = SkipBlock(kwSelect, kwSelect, true, seEndSelectExpected);
            if (r != 0)
                return r;
        } else if (keywordId == kwCase) {
            keywordId = -1;
            ScanToken();
            if (IsKeyword(kwElse)) {
                if (caseElseCount)
                    return seExtraCaseElse;
                ScanToken();
                if (!AtLineEnd())
                    return seExtraCharacters;
                caseElseLine = i;
                caseElseCount = 1;
            } else {
                if (caseElseCount)
                    return seCaseAfterCaseElse;
                UnscanToken();
                const CScriptValue v = EvaluateExpression();
                if (!AtLineEnd())
                    return seExtraCharacters;
                if (v.IsError())
                    return v.GetError();
                caseLines.push_back(i);
                ++caseCount;
            }
        } else if (keywordId == kwEnd) {
            ScanToken();
            if (IsKeyword(kwSelect))
                return caseCount ? 0 : seCaseNeeded;
        }
    }
    return seEndSelectExpected;
}

// The common opening of If and Select Case at run time: the closing line,
// its entry on the block's stack, and the branch lines (ElseIf or Case
// lines, and the Else or Case Else line, -1 when there is none).
int CScriptMachine::OpenBranchBlock(int openKeyword, int headerLine, std::vector<int>& branches, int& finalLine,
                                    int& endIdx)
{
    const bool isIf = openKeyword == kwIf;
    int r = SkipBlock(openKeyword, openKeyword, true, isIf ? seEndIfExpected : seEndSelectExpected);
    if (r != 0)
        return r;
    endIdx = nextLine - 1;
    r = isIf ? Push(ifStack, endIdx + 1, seIfNestedTooDeep) : Push(selectStack, endIdx + 1, seSelectNestedTooDeep);
    if (r != 0)
        return r;
    SetLine(headerLine + 1);
    int finalCount = 0, count = 0;
    r = isIf ? ScanIfBlock(finalCount, finalLine, count, branches)
             : ScanSelectBlock(finalCount, finalLine, count, branches);
    if (finalCount == 0)
        finalLine = -1;
    return r;
}

int CScriptMachine::ExecuteIf()
{
    const int ifLine = nextLine - 1;
    keywordId = -1;
    bool holds = false;
    int r = EvaluateCondition(seNumberExpected, holds);
    std::vector<int> elseIfLines;
    int elseLine = -1, endIdx = 0;
    if (r == 0)
        r = OpenBranchBlock(kwIf, ifLine, elseIfLines, elseLine, endIdx);
    if (r != 0)
        return r;
    if (holds) {
        SetLine(ifLine + 1);
        return 0;
    }
    for (int line : elseIfLines) {
        SetLine(line);
        ScanToken();
        keywordId = -1;
        bool h = false;
        r = EvaluateCondition(seNumberExpected, h);
        if (r != 0)
            return r;
        if (h) {
            SetLine(line + 1);
            return 0;
        }
    }
    if (elseLine >= 0) {
        SetLine(elseLine + 1);
        return 0;
    }
    return ContinueAfterBlock(*this, ifStack, seThenWithoutIf);
}

int CScriptMachine::ExecuteElse() { return ContinueAfterBlock(*this, ifStack, seThenWithoutIf); }

int CScriptMachine::ExecuteSelect()
{
    const int selectLine = nextLine - 1;
    keywordId = -1;
    ScanToken();
    const CScriptValue selector = EvaluateExpression();
    if (selector.IsError())
        return selector.GetError();
    std::vector<int> caseLines;
    int caseElseLine = -1, endIdx = 0;
    int r = OpenBranchBlock(kwSelect, selectLine, caseLines, caseElseLine, endIdx);
    if (r != 0)
        return r;
    for (int line : caseLines) {
        SetLine(line);
        ScanToken();
        const CScriptValue v = EvaluateExpression();
        if (v.IsError())
            return v.GetError();
        if (selector.Equal(v).GetBool()) {
            SetLine(line + 1);
            return 0;
        }
    }
    if (caseElseLine >= 0) {
        SetLine(caseElseLine + 1);
        return 0;
    }
    return ContinueAfterBlock(*this, selectStack, seEndSelectWithoutSelect);
}

int CScriptMachine::ExecuteCase() { return ContinueAfterBlock(*this, selectStack, seEndSelectWithoutSelect); }

int CScriptMachine::ExecuteFor()
{
    const int forLine = nextLine - 1;
    ScanToken();
    const std::string name = tokenText;
    ScanToken();
    keywordId = -1;
    CScriptValue start = EvaluateExpression();
    if (start.IsError())
        return start.GetError();
    if (MakeNumeric(start) != 0)
        return seNumberExpected;
    if (start.IsError())
        return start.GetError();
    if (SetVariable(name, start) != 0)
        return seUndefinedVariable;
    keywordId = -1;
    CScriptValue limit = EvaluateExpression();
    if (limit.IsError())
        return limit.GetError();
    if (MakeNumeric(limit) != 0)
        return seNumberExpected;
    if (limit.IsError())
        return limit.GetError();
    CScriptValue step = CScriptValue::MakeInteger(1);
    if (IsKeyword(kwStep)) {
        keywordId = -1;
        step = EvaluateExpression();
        if (step.IsError())
            return step.GetError();
        if (MakeNumeric(step) != 0)
            return seNumberExpected;
        if (step.IsError())
            return step.GetError();
        if (ArgumentNumber(step) == 0.0)
            return seZeroStep;
    }
    const bool positive = ArgumentNumber(step) > 0.0;
    const bool runs = (positive ? limit.GreaterOrEqual(start) : limit.LessOrEqual(start)).GetBool() != 0;
    const int r = SkipBlock(kwFor, kwNext, false, seNextExpected);
    if (r != 0)
        return r;
    const int nextIdx = nextLine - 1;
    if (!runs) {
        SetLine(nextIdx + 1);
        return 0;
    }
    ForFrame frame;
    frame.varName = name;
    frame.limit = limit;
    frame.step = step;
    frame.bodyLine = forLine + 1;
    frame.exitLine = nextIdx + 1;
    SaveDepths(frame.depths);
    const int pushed = Push(forStack, frame, seLoopNestedTooDeep);
    if (pushed != 0)
        return pushed;
    SetLine(forLine + 1);
    return 0;
}

int CScriptMachine::ExecuteNext()
{
    // The innermost frame is popped and, unless the loop ends or fails,
    // pushed back unchanged; nothing below touches the stack, so it is used
    // where it lies instead of being copied out and in again.
    if (forStack.count <= 0)
        return seNextWithoutFor;
    const ForFrame& frame = forStack.items[static_cast<size_t>(--forStack.count)];
    const CScriptValue current = VariableValue(frame.varName);
    if (current.IsError())
        return current.GetError();
    const CScriptValue value = current.Add(frame.step);
    if (value.IsError())
        return value.GetError();
    const int r = SetVariable(frame.varName, value);
    if (r != 0)
        return r;
    const bool positive = ArgumentNumber(frame.step) > 0.0;
    const bool over = (positive ? value.Greater(frame.limit) : value.Less(frame.limit)).GetBool() != 0;
    if (over) {
        SetLine(nextLine);
        return 0;
    }
    ++forStack.count;
    SetLine(frame.bodyLine);
    return 0;
}

int CScriptMachine::ExecuteWhile()
{
    const int whileLine = nextLine - 1;
    bool holds = false;
    int r = EvaluateCondition(seBadDataType, holds);
    if (r == 0)
        r = SkipBlock(kwWhile, kwWend, false, seWendExpected);
    if (r != 0)
        return r;
    LoopFrame frame{whileLine, nextLine, {}};
    SaveDepths(frame.depths);
    r = Push(whileStack, frame, seWhileNestedTooDeep);
    if (r != 0)
        return r;
    if (holds) {
        SetLine(whileLine + 1);
    } else {
        --whileStack.count;
        SetLine(frame.exitLine);
    }
    return 0;
}

int CScriptMachine::ExecuteWend()
{
    LoopFrame frame;
    const int r = Pop(whileStack, frame, seWendWithoutWhile);
    if (r == 0)
        SetLine(frame.loopLine);
    return r;
}

int CScriptMachine::ExecuteDo()
{
    const int doLine = nextLine - 1;
    keywordId = -1;
    ScanToken();
    if (AtLineEnd()) {
        int r = SkipBlock(kwDo, kwLoop, false, seLoopExpected);
        if (r != 0)
            return r;
        LoopFrame frame{doLine + 1, nextLine, {}};
        SaveDepths(frame.depths);
        r = Push(doStack, frame, seDoNestedTooDeep);
        if (r == 0)
            SetLine(doLine + 1);
        return r;
    }
    if (!IsKeyword(kwWhile) && !IsKeyword(kwUntil)) {
        SetLine(nextLine);
        return 0;
    }
    const bool isWhile = IsKeyword(kwWhile);
    bool holds = false;
    int r = EvaluateCondition(seBadDataType, holds);
    if (r == 0)
        r = SkipBlock(kwDo, kwLoop, false, seLoopExpected);
    if (r != 0)
        return r;
    LoopFrame frame{doLine, nextLine, {}};
    SaveDepths(frame.depths);
    r = Push(doStack, frame, seDoNestedTooDeep);
    if (r != 0)
        return r;
    if (holds == isWhile) {
        SetLine(doLine + 1);
    } else {
        --doStack.count;
        SetLine(frame.exitLine);
    }
    return 0;
}

int CScriptMachine::ExecuteLoop()
{
    keywordId = -1;
    ScanToken();
    LoopFrame frame;
    if (AtLineEnd()) {
        const int r = Pop(doStack, frame, seLoopWithoutDo);
        if (r == 0)
            SetLine(frame.loopLine);
        return r;
    }
    if (!IsKeyword(kwWhile) && !IsKeyword(kwUntil)) {
        SetLine(nextLine);
        return 0;
    }
    const bool isWhile = IsKeyword(kwWhile);
    bool holds = false;
    int r = EvaluateCondition(seBadDataType, holds);
    if (r == 0)
        r = Pop(doStack, frame, seLoopWithoutDo);
    if (r != 0)
        return r;
    if (holds == isWhile) {
        r = Push(doStack, frame, seDoNestedTooDeep);
        if (r == 0)
            SetLine(frame.loopLine);
        return r;
    }
    SetLine(frame.exitLine);
    return 0;
}

int CScriptMachine::ExecuteExit(int lastLine)
{
    keywordId = -1;
    ScanToken();
    if (AtLineEnd()) {
        stopRequested = 1;
        return 0;
    }
    if (IsKeyword(kwDo)) {
        LoopFrame frame;
        const int r = Pop(doStack, frame, seExitDoOutsideDo);
        if (r != 0)
            return r;
        CutStacks(frame.depths);
        SetLine(frame.exitLine);
        return 0;
    }
    if (IsKeyword(kwFor)) {
        ForFrame frame;
        const int r = Pop(forStack, frame, seExitForOutsideFor);
        if (r != 0)
            return r;
        CutStacks(frame.depths);
        SetLine(frame.exitLine);
        return 0;
    }
    if (IsKeyword(kwSub) || IsKeyword(kwFunction)) {
        SetLine(lastLine + 2);
        return 0;
    }
    SetLine(nextLine);
    return 0;
}

int CScriptMachine::ExecuteEnd()
{
    keywordId = -1;
    ScanToken();
    if (IsKeyword(kwIf))
        return ContinueAfterBlock(*this, ifStack, seThenWithoutIf);
    if (IsKeyword(kwSelect))
        return ContinueAfterBlock(*this, selectStack, seEndSelectWithoutSelect);
    if (IsKeyword(kwFunction))
        return seFunctionNotFound;
    return IsKeyword(kwSub) ? seSubNotFound : seSyntaxError;
}

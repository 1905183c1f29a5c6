// Calls of user Subs and Functions: reading and binding the arguments, one
// call level per running procedure, the body run with its result and the
// copy-back of ByRef arguments, and the dry run of the checking pass.
#include "ScriptMachineInt.h"
#include "ScriptInt.h"

// Reads the bracketed arguments of a procedure that has parameters. On success args holds one
// value per parameter and ")" is current. Each entry in bindings pairs a parameter's index with
// the caller's variable that gets its final value. Both vectors are appended to, so the caller
// passes them empty.
int CScriptMachine::ReadCallArguments(const ScriptProcedure& proc, std::vector<CScriptValue>& args,
                                      ScriptBindings& bindings)
{
    ScanToken();
    if (!IsToken(tkOperator, "("))
        return seMissingLeftParen;
    for (int i = 0; i < proc.paramCount; ++i) {
        if (!proc.params[static_cast<size_t>(i)].byVal) {
            // A ByRef parameter is bound when the argument is a bare name, that is, a name
            // followed by a comma or ")". For x + 1 nothing is bound and the call works on the
            // value alone. The scan goes back in both cases, since the value is still read as an
            // expression below.
            const int saved = scanPos;
            ScanToken();
            if (tokenKind == tkName) {
                const std::string name = tokenText;
                ScanToken();
                if (tokenKind == tkComma || IsToken(tkOperator, ")"))
                    bindings.push_back({i, name});
            }
            scanPos = saved;
        }
        const CScriptValue v = EvaluateExpression();
        const bool last = i == proc.paramCount - 1;
        if (!last && tokenKind != tkComma)
            return seBadFunctionArgument;
        if (v.IsError())
            return v.GetError();
        if (last && !IsToken(tkOperator, ")"))
            return seMissingRightParen;
        args.push_back(v);
    }
    return 0;
}

// Opens the call level, binds the parameters and runs (or dry-runs) the
// body. On success the level is closed again; on an error it stays, and the
// run that reports the error clears it.
CScriptValue CScriptMachine::InvokeProcedure(const ScriptProcedure& proc, const std::vector<CScriptValue>& args,
                                             const ScriptBindings& bindings)
{
    // callDepth is -1 outside all procedures, so the first call runs at level 0 and the last
    // usable level is kCallLevels - 1.
    if (callDepth + 1 >= kCallLevels)
        return CScriptValue::MakeError(seCallsTooDeep);
    ++callDepth;
    atGlobalLevel = 0;
    for (int i = 0; i < proc.paramCount; ++i) {
        const ScriptParam& p = proc.params[static_cast<size_t>(i)];
        // With callDepth already raised, the names belong to the new level. The argument values
        // were read before that, in the caller's scope, so a parameter may share its name with a
        // variable passed to it.
        if (!FindVariable(p.name))
            CreateVariable(p.name, svtLong);
        const CScriptValue& arg = args[static_cast<size_t>(i)];
        SetVariable(p.name, arg);
        if (proc.isLibrary && arg.m_nType != p.type) {
            const int r = CoerceLibraryArgument(p.name, p.type, arg);
            if (r != 0)
                return CScriptValue::MakeError(r);
        }
    }
    // The body may leave blocks open on the statement stacks, so their depths are noted here and
    // cut back after success. exprDepth starts again from 0 because a call can come from the
    // middle of an expression, whose depth must be put back afterwards.
    int depths[kStatementStacks];
    SaveDepths(depths);
    const int savedExprDepth = exprDepth;
    exprDepth = 0;
    CScriptValue v;
    if (proc.isLibrary)
        v = CallLibraryRoutine(proc, bindings);
    else if (checkOnly)
        v = DryRunBody(proc, bindings);
    else
        v = RunProcedureBody(proc, bindings);
    exprDepth = savedExprDepth;
    if (!v.IsError())
        CutStacks(depths);
    return v;
}

// Runs a call that stands as a statement of its own; a Function's result is dropped. Brackets are
// required with parameters and optional without, and nothing else may follow on the line.
int CScriptMachine::CallProcedure(const std::string& name)
{
    ScriptProcedure proc;
    if (!CopyProcedure(name, proc))
        return seCallOfNonProcedure;
    std::vector<CScriptValue> args;
    ScriptBindings bindings;
    if (proc.paramCount > 0) {
        const int r = ReadCallArguments(proc, args, bindings);
        if (r != 0)
            return r;
        ScanToken();
    } else {
        ScanToken();
        if (IsToken(tkOperator, "(")) {
            ScanToken();
            if (!IsToken(tkOperator, ")"))
                return seMissingRightParen;
            ScanToken();
        }
    }
    if (!AtLineEnd())
        return seExtraCharacters;
    // The body moves the line position, so the line of the call is noted to continue below it.
    // After an error the position is not put back.
    const int callLine = nextLine - 1;
    const CScriptValue v = InvokeProcedure(proc, args, bindings);
    if (v.IsError())
        return v.GetError();
    if (callDepth < 0)
        atGlobalLevel = 1;
    SetLine(callLine + 1);
    return 0;
}

// The same path serves both passes, because InvokeProcedure picks the dry run by checkOnly.
int CScriptMachine::DryRunCall(const std::string& name) { return CallProcedure(name); }

void CScriptMachine::CloseCallLevel(const ScriptProcedure& proc, const ScriptBindings& bindings)
{
    // The order matters: the parameters must be read before their level is removed, and the
    // caller's variables written after callDepth has dropped, or the names would be looked up in
    // the wrong level. If n was bound to x and ended as 6, x becomes 6 here. When one variable is
    // bound twice, the later parameter wins.
    std::vector<CScriptValue> saved;
    for (const ScriptBinding& b : bindings) {
        const ScriptVariable* v = FindVariable(proc.params[static_cast<size_t>(b.param)].name);
        saved.push_back(v ? v->value : CScriptValue());
    }
    if (callDepth >= 0 && callDepth < kCallLevels)
        RemoveLevel(callDepth);
    --callDepth;
    if (callDepth < 0)
        atGlobalLevel = 1;
    for (size_t i = 0; i < bindings.size(); ++i)
        SetVariable(bindings[i].name, saved[i]);
}

// The line starts with the Function's own name and "=" follows.
int CScriptMachine::ResultAssignment(const ScriptProcedure& proc, CScriptValue& result)
{
    ScanToken();  // "="
    const int saved = scanPos;
    // Searches the rest of the line for the Function's own name before evaluating anything, so f =
    // f(n - 1) is refused instead of started. The scan then returns to just after "=".
    for (ScanToken(); !AtLineEnd(); ScanToken())
        if (tokenKind == tkFunction && tokenText == proc.name)
            return seInfiniteRecursion;
    scanPos = saved;
    const CScriptValue v = EvaluateExpression();
    if (v.IsError())
        return v.GetError();
    if (!AtLineEnd())
        return seExtraCharacters;
    // Stored once the whole line has proved good; a failed line leaves the earlier result as it
    // was.
    result = v;
    SetLine(nextLine);
    return 0;
}

namespace {

// After a Function's own name: is the next token "="? The position is kept.
bool FollowedByAssign(CScriptMachine& e)
{
    const int saved = e.scanPos;
    const std::string name = e.tokenText;
    const int kind = e.tokenKind;
    e.ScanToken();
    const bool assign = e.IsToken(tkRelation, "=");
    e.scanPos = saved;
    // The scan has overwritten the token, and callers still need it: when no "=" follows,
    // DryRunBody passes tokenText on as the name of the procedure to call.
    e.tokenText = name;
    e.tokenKind = kind;
    return assign;
}

}  // namespace

bool CScriptMachine::IsOwnResultAssignment(const ScriptProcedure* body)
{
    // body is null outside a procedure, so it is tested first. The look ahead comes last and runs
    // just for the Function's own name.
    return body && body->kind == pkFunction && tokenKind == tkFunction && tokenText == body->name && FollowedByAssign(*this);
}

CScriptValue CScriptMachine::RunProcedureBody(const ScriptProcedure& proc, const ScriptBindings& bindings)
{
    checkOnly = 0;
    CScriptValue result = CScriptValue::MakeEmpty();
    // An empty body cannot have changed a parameter, so the level is closed without copying
    // anything back.
    if (proc.firstLine > proc.lastLine) {
        CloseCallLevel(proc, ScriptBindings());
        return result;
    }
    SetLine(proc.firstLine);
    while (nextLine - 1 <= proc.lastLine && !stopRequested) {
        const int r = ExecuteStatement(proc.lastLine, &proc, &result);
        if (r != 0)
            return CScriptValue::MakeError(r);
    }
    CloseCallLevel(proc, bindings);
    return result;
}

// The exit checks of the body see the kind of this procedure and no open
// loop, as when the definition itself is checked.
CScriptValue CScriptMachine::DryRunBody(const ScriptProcedure& proc, const ScriptBindings& bindings)
{
    checkOnly = 1;
    const int savedProcKind = checkProcKind, savedLoopKind = checkLoopKind;
    checkProcKind = proc.kind;
    checkLoopKind = lkNone;
    CScriptValue result = CScriptValue::MakeEmpty();
    SetLine(proc.firstLine);
    while (nextLine - 1 <= proc.lastLine && nextLine <= endLine) {
        ScanToken();
        int r = 0;
        switch (tokenKind) {
        case tkArray:
        case tkName: r = AssignStatement(); break;
        case tkLineEnd: SetLine(nextLine); break;
        case tkBuiltin: r = CheckBuiltinStatement(); break;
        case tkKeyword: r = CheckKeywordStatement(proc.lastLine); break;
        case tkObject: r = CheckObjectStatement(); break;
        case tkFunction:
            // "f = ..." inside Function f sets the result; any other use of a Function name at the
            // start of a line is checked as a call, which dry-runs that body in turn.
            r = IsOwnResultAssignment(&proc) ? ResultAssignment(proc, result) : DryRunCall(tokenText);
            break;
        case tkSub: r = DryRunCall(tokenText); break;
        default: r = seUnknownIdentifier; break;
        }
        if (r != 0)
            return CScriptValue::MakeError(r);
    }
    // Restored for the caller, whose own body may be in the middle of its check. The result was
    // gathered to check its expression and is not returned.
    checkProcKind = savedProcKind;
    checkLoopKind = savedLoopKind;
    CloseCallLevel(proc, bindings);
    return CScriptValue::MakeEmpty();
}

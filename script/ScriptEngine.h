// CScriptEngine, the interpreter of MxScript as its hosts see it: a program
// of text lines plus appended event code, host objects registered by name,
// and Run, which makes the declarations, checking and execution passes and
// reports a script error (CVbException) in the error dialog. The machinery
// lives behind this face (CScriptMachine, private to the engine).
#pragma once

#include <memory>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "ScriptErrors.h"
#include "ScriptProfile.h"
#include "ScriptUi.h"
#include "ScriptValue.h"

struct IDispatch;
class CScriptObject;
class CScriptMachine;

// The one exception of a script error: its code, line number and statement.
class MX_API CVbException
{
public:
    CVbException(LONG nCode, LONG nLine, const CString& strText) : code(nCode), line(nLine), text(strText) {}
    LONG GetCode() const { return code; }
    // "\r\nMXSCRIPT Error happen\r\n\r\n[ 行: n ]   message\r\n" + statement + "\n".
    CString FormatReport(const ScriptProfile& profile) const;
    void ShowErrorDialog(const ScriptProfile& profile, IScriptUi* ui) const;

    LONG code;  // a ScriptError, 0 for none
    LONG line;
    CString text;
};

class MX_API CScriptEngine
{
public:
    explicit CScriptEngine(ScriptBuild build = ScriptBuild::Form);
    ~CScriptEngine();
    CScriptEngine(const CScriptEngine&) = delete;
    CScriptEngine& operator=(const CScriptEngine&) = delete;

    // ---- the engine interface of the controls ----
    // Replaces the program; the next Run starts at its first line.
    void SetScript(const char* text);
    // Inserts lines after the program, first removing those appended before
    // when removePrevious is nonzero.
    void AppendScript(const char* text, SHORT removePrevious);
    // 0 on success or with no lines; otherwise the ScriptError that was
    // reported. Never throws.
    int Run(int checkOnlyRun);
    void RemoveAppended();
    // 1 when registered, 0 when refused (with a message box). On success the
    // engine owns one reference of dispatch and releases it with the table.
    int AddObject(const char* name, IDispatch* dispatch);
    // The host object of that name (any letter case), or nullptr.
    CScriptObject* FindObject(const char* name);
    void RemoveAllObjects();
    // all: every record; otherwise only those the appended lines made.
    void ClearVariables(BOOL all);
    void ClearProcedures(BOOL all);
    // all: every call level; otherwise the current one.
    void ClearCallLevels(BOOL all);

    // ---- host settings ----
    // The host's windows (nullptr: headless).
    void SetUi(IScriptUi* ui);
    IScriptUi* GetUi() const;
    const ScriptProfile& Profile() const;
    // Declare ... Lib calls reach only the (library, entry) pairs on this
    // process-wide list; the library name compares without letter case, the
    // entry exactly. path, when given, is the file that is loaded for it.
    static void AllowLibraryFunction(const char* library, const char* entry, const char* path = nullptr);
    static void ClearLibraryAllowList();

    // ---- state for the host and for tests ----
    // The line store: program lines, appended lines, "" and "exit", each
    // ending in a carriage return.
    const std::vector<CString>& Lines() const;
    // Index of the last program line (-1 before SetScript) and of the empty
    // line before "exit" (-1 with no lines).
    int ProgramLastLine() const;
    int EndLine() const;
    // The global variable of that name, or nullptr.
    const CScriptValue* GlobalValue(const char* name) const;
    bool HasGlobalArray(const char* name) const;
    bool HasProcedure(const char* name) const;
    // The last reported error (code 0 when the last run succeeded).
    const CVbException& LastError() const;

private:
    // The engine's own tests look at the machine through this door.
    friend class CScriptEngineProbe;
    std::unique_ptr<CScriptMachine> m_pMachine;
};

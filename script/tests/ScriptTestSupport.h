// Shared helpers of the engine tests: a user interface that records what the
// engine shows, and a compact text form of script values for tables.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "MxFormat.h"
#include "ScriptDialogs.h"
#include "ScriptEngine.h"

class CRecordingUi : public IScriptUi
{
public:
    int ShowErrorDialog(CScriptErrorDlg& dlg) override
    {
        reports.push_back(dlg.m_strReport.str());
        return IDOK;
    }
    int ShowInputDialog(CScriptInputDlg& dlg) override
    {
        inputs.push_back(dlg.prompt.str() + "|" + dlg.title.str() + "|" + dlg.value.str() + "|" +
                         std::to_string(dlg.x) + "," + std::to_string(dlg.y));
        if (inputAnswers.empty())
            return IDCANCEL;
        dlg.value = inputAnswers.front().c_str();
        inputAnswers.pop_front();
        return IDOK;
    }
    int ShowMessageBox(const CString& text, const CString& caption, UINT style) override
    {
        boxes.push_back(text.str() + "|" + caption.str() + "|" + std::to_string(style));
        if (boxAnswers.empty())
            return IDOK;
        const int a = boxAnswers.front();
        boxAnswers.pop_front();
        return a;
    }
    void GetScreenSize(int& cx, int& cy) override
    {
        cx = 1024;
        cy = 768;
    }

    std::vector<std::string> reports;
    std::vector<std::string> inputs;
    std::vector<std::string> boxes;
    std::deque<std::string> inputAnswers;
    std::deque<int> boxAnswers;
};

// "Long 5", "Double 5.5", "String 12", "Boolean 255", "Error 2", "Null", ...
inline std::string Describe(const CScriptValue& v)
{
    switch (v.m_nType) {
    case svtBoolean: return "Boolean " + std::to_string(v.m_bVal);
    case svtByte: return "Byte " + std::to_string(v.m_byVal);
    case svtInteger: return "Integer " + std::to_string(v.m_iVal);
    case svtLong: return "Long " + std::to_string(v.m_lVal);
    case svtSingle: return "Single " + v.ToString().str();
    case svtDouble: return "Double " + v.ToString().str();
    case svtDate: return "Date " + v.ToString().str();
    case svtString: return "String " + v.m_strVal.str();
    case svtEmpty: return "Empty";
    case svtNull: return "Null";
    case svtError: return "Error " + std::to_string(v.m_nError);
    default: return "Object";
    }
}

// Runs a fresh program; returns "Error n" for a reported error, otherwise
// the value of the global variable result.
inline std::string RunForResult(CScriptEngine& engine, const std::string& program)
{
    engine.SetScript(program.c_str());
    const int code = engine.Run(0);
    if (code != 0)
        return "Error " + std::to_string(code);
    const CScriptValue* v = engine.GlobalValue("result");
    return v ? Describe(*v) : "none";
}

// The value of one expression, or "Error n" (reported error of the run).
inline std::string EvalExpr(const std::string& expression, ScriptBuild build = ScriptBuild::Form)
{
    CScriptEngine engine(build);
    CRecordingUi ui;
    engine.SetUi(&ui);
    return RunForResult(engine, "result = " + expression);
}

struct ProgramCase
{
    const char* name;
    const char* program;
    const char* expected;
};

// Runs each program on a fresh engine and compares the result.
template <size_t N>
void ExpectPrograms(const ProgramCase (&cases)[N])
{
    for (const ProgramCase& c : cases) {
        CScriptEngine engine;
        CRecordingUi ui;
        engine.SetUi(&ui);
        EXPECT_EQ(RunForResult(engine, c.program), c.expected) << c.name;
    }
}

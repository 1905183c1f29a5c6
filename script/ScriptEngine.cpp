// The engine object: its public face forwarding to the machine, the line
// store, the run cycle of the three passes, what survives between runs, the
// host-object table and the clearing of tables.
#include "ScriptMachineInt.h"

#include <cassert>

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>

#include "MxCodePage.h"
#include "MxFormat.h"
#include "ScriptDialogs.h"
#include "ScriptInt.h"
#include "ScriptObject.h"

namespace {

const char kBoxCaption[] = "Corvenda MxScript";

class CHeadlessUi : public IScriptUi
{
public:
    int ShowErrorDialog(CScriptErrorDlg&) override { return IDOK; }
    int ShowInputDialog(CScriptInputDlg&) override { return IDCANCEL; }
    int ShowMessageBox(const CString& text, const CString& caption, UINT style) override
    {
        return ::MessageBox(nullptr, text, caption, style);
    }
    void GetScreenSize(int& cx, int& cy) override
    {
        cx = 1024;
        cy = 768;
    }
};

const CString& EmptyLine()
{
    static const CString line(std::string(1, '\r'));
    return line;
}

}  // namespace

IScriptUi& HeadlessScriptUi()
{
    static CHeadlessUi ui;
    return ui;
}

// ---- dialogs and the exception --------------------------------------------

CScriptErrorDlg::CScriptErrorDlg(const ScriptProfile& profile, IScriptUi* ui) : m_profile(profile), m_pUi(ui) {}

int CScriptErrorDlg::DoModal() { return (m_pUi ? *m_pUi : HeadlessScriptUi()).ShowErrorDialog(*this); }

CScriptInputDlg::CScriptInputDlg(const ScriptProfile& profile, IScriptUi* ui) : m_profile(profile), m_pUi(ui) {}

int CScriptInputDlg::DoModal() { return (m_pUi ? *m_pUi : HeadlessScriptUi()).ShowInputDialog(*this); }

CString CVbException::FormatReport(const ScriptProfile& profile) const
{
    std::string report = mx::Format("\r\n%s\r\n\r\n", "MXSCRIPT Error happen");
    report += mx::Format("[ 行: %d ]   %s\r\n", line, ScriptErrorText(profile, code));
    report += text.str();
    report += '\n';
    return CString(report);
}

void CVbException::ShowErrorDialog(const ScriptProfile& profile, IScriptUi* ui) const
{
    CScriptErrorDlg dlg(profile, ui);
    dlg.m_strReport = FormatReport(profile);
    dlg.DoModal();
}

// ---- the public face ---------------------------------------------------------

CScriptEngine::CScriptEngine(ScriptBuild build) : m_pMachine(std::make_unique<CScriptMachine>(build)) {}
CScriptEngine::~CScriptEngine() = default;

void CScriptEngine::SetScript(const char* text) { m_pMachine->SetScript(text); }
void CScriptEngine::AppendScript(const char* text, SHORT removePrevious) { m_pMachine->AppendScript(text, removePrevious); }
int CScriptEngine::Run(int checkOnlyRun) { return m_pMachine->Run(checkOnlyRun); }
void CScriptEngine::RemoveAppended() { m_pMachine->RemoveAppended(); }
int CScriptEngine::AddObject(const char* name, IDispatch* dispatch) { return m_pMachine->AddObject(name, dispatch); }
CScriptObject* CScriptEngine::FindObject(const char* name) { return m_pMachine->FindObject(name); }
void CScriptEngine::RemoveAllObjects() { m_pMachine->RemoveAllObjects(); }
void CScriptEngine::ClearVariables(BOOL all) { m_pMachine->ClearVariables(all); }
void CScriptEngine::ClearProcedures(BOOL all) { m_pMachine->ClearProcedures(all); }
void CScriptEngine::ClearCallLevels(BOOL all) { m_pMachine->ClearCallLevels(all); }
void CScriptEngine::SetUi(IScriptUi* ui) { m_pMachine->m_pUi = ui; }
IScriptUi* CScriptEngine::GetUi() const { return m_pMachine->GetUi(); }
const ScriptProfile& CScriptEngine::Profile() const { return m_pMachine->Profile(); }
const std::vector<CString>& CScriptEngine::Lines() const { return m_pMachine->lines; }
int CScriptEngine::ProgramLastLine() const { return m_pMachine->programLastLine; }
int CScriptEngine::EndLine() const { return m_pMachine->endLine; }
const CScriptValue* CScriptEngine::GlobalValue(const char* name) const { return m_pMachine->GlobalValue(name); }
bool CScriptEngine::HasGlobalArray(const char* name) const { return m_pMachine->GlobalArray(name) != nullptr; }
bool CScriptEngine::HasProcedure(const char* name) const { return m_pMachine->HasProcedure(name); }
const CVbException& CScriptEngine::LastError() const { return m_pMachine->m_lastError; }

// ---- construction ---------------------------------------------------------

CScriptMachine::CScriptMachine(ScriptBuild build) : m_pProfile(&GetScriptProfile(build)) {}

CScriptMachine::~CScriptMachine()
{
    ClearProcedures(TRUE);
    ClearVariables(TRUE);
    ClearCallLevels(TRUE);
    RemoveAllObjects();
}

IScriptUi* CScriptMachine::GetUi() const { return m_pUi ? m_pUi : &HeadlessScriptUi(); }

int CScriptMachine::ShowMessage(const char* text)
{
    return GetUi()->ShowMessageBox(CString(text), CString(kBoxCaption), MB_OK);
}

// ---- line store -------------------------------------------------------------

void CScriptMachine::SetLine(int index)
{
    currentTokens = nullptr;
    tokenSlot = 0;
    if (index >= 0 && index < static_cast<int>(lines.size())) {
        lineText = lines[static_cast<size_t>(index)];
        if (tokenCache.size() < lines.size())
            tokenCache.resize(lines.size());
        auto& entry = tokenCache[static_cast<size_t>(index)];
        if (!entry)
            entry = std::make_unique<LineTokens>();
        if (entry->slotAt.empty() || entry->text != lineText.str()) {
            entry->text = lineText.str();
            entry->tokens.clear();
            entry->slotAt.assign(entry->text.size() + 1, 0);
        }
        currentTokens = entry.get();
    } else {
        lineText = EmptyLine();
    }
    scanPos = 0;
    tokenStart = 0;
    nextLine = index + 1;
}

// The cached tokens belong to line texts by index; after the line store
// changes they are rebuilt as the lines are scanned again.
void CScriptMachine::DropTokenCache()
{
    currentTokens = nullptr;
    tokenSlot = 0;
    tokenCache.clear();
}

// Splits text at CR, LF and their pairs; each line keeps one trailing CR.
// The text after the last break is inserted without advancing insertAt.
void CScriptMachine::SplitInto(const char* text, int& insertAt)
{
    if (!text || !*text)
        return;
    std::string buffer;
    auto insert = [&](bool advance) {
        buffer += '\r';
        lines.insert(lines.begin() + insertAt, CString(buffer));
        if (advance)
            ++insertAt;
        buffer.clear();
    };
    for (const char* p = text; *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            insert(true);
            if (p[1] == '\r' || p[1] == '\n')
                ++p;
        } else {
            buffer += *p;
        }
    }
    insert(false);
}

void CScriptMachine::ResetRunState()
{
    stopRequested = 0;
    atGlobalLevel = 1;
    endLine = static_cast<int>(lines.size()) - 2;
    callDepth = -1;
    checkLoopKind = lkNone;
    checkProcKind = 0;
    nextLine = 0;
    forStack.count = doStack.count = whileStack.count = ifStack.count = selectStack.count = 0;
    exprDepth = 0;
}

void CScriptMachine::SetScript(const char* text)
{
    if (programLastLine >= 0) {
        ClearProcedures(TRUE);
        ClearVariables(TRUE);
        ClearCallLevels(TRUE);
        lines.clear();
    }
    int at = 0;
    SplitInto(text, at);
    blockEnds.clear();
    DropTokenCache();
    programLastLine = at;
    if (text && *text && static_cast<int>(lines.size()) == programLastLine + 1) {
        lines.emplace_back("\r");
        lines.emplace_back("exit\r");
    }
    freshStart = 1;
    endLine = static_cast<int>(lines.size()) - 2;
    // Reset as AppendScript does, so that a run directly after SetScript
    // starts at module level.
    callDepth = -1;
    atGlobalLevel = 1;
    checkLoopKind = lkNone;
    checkProcKind = 0;
}

void CScriptMachine::AppendScript(const char* text, SHORT removePrevious)
{
    if (removePrevious)
        RemoveAppended();
    int at = std::max(0, static_cast<int>(lines.size()) - 2);
    const size_t before = lines.size();
    SplitInto(text, at);
    blockEnds.clear();
    DropTokenCache();
    if (lines.size() != before && at == static_cast<int>(lines.size()) - 1) {
        lines.emplace_back("\r");
        lines.emplace_back("exit\r");
    }
    ResetRunState();
}

void CScriptMachine::RemoveAppended()
{
    if (lines.empty())
        return;
    ClearVariables(FALSE);
    ClearProcedures(FALSE);
    ClearCallLevels(TRUE);
    const int first = programLastLine + 1;
    const int count = endLine - first;
    if (count > 0 && first >= 0 && endLine <= static_cast<int>(lines.size()))
        lines.erase(lines.begin() + first, lines.begin() + endLine);
    blockEnds.clear();
    DropTokenCache();
}

void CScriptMachine::RaiseIf(int code)
{
    if (code != 0)
        throw CVbException(code, nextLine, lineText);
}

int CScriptMachine::Run(int checkOnlyRun)
{
    if (lines.empty())
        return 0;
    const int start = freshStart == 1 ? 0 : programLastLine + 1;
    try {
        RunPasses(start, checkOnlyRun);
        m_lastError = CVbException(0, 0, CString());
        return 0;
    } catch (const CVbException& e) {
        return ReportError(e);
    } catch (const std::bad_alloc&) {
        // A text or table that outgrew memory ends the run as error 58.
        return ReportError(CVbException(seOutOfMemory, nextLine, lineText));
    } catch (const std::exception&) {
        // A host object that threw instead of failing its call: the call
        // failed, and the run ends with that script error.
        return ReportError(CVbException(seMethodCallFailed, nextLine, lineText));
    }
}

void CScriptMachine::RunPasses(int start, int checkOnlyRun)
{
    CollectDeclarations(start);
    CheckStatements(start, endLine);
    ClearVariables(start == 0 ? TRUE : FALSE);
    if (checkOnlyRun == 0) {
        Execute(start);
        freshStart = 0;
    } else {
        ClearProcedures(TRUE);
        ClearVariables(TRUE);
        ClearCallLevels(TRUE);
    }
}

// Procedures and call levels go; globals, the lines and freshStart stay.
int CScriptMachine::ReportError(const CVbException& e)
{
    assert(e.code >= 1 && e.code <= kLastScriptError);
    ClearProcedures(TRUE);
    ClearCallLevels(TRUE);
    // Bring the engine back to module level for the next run.
    callDepth = -1;
    atGlobalLevel = 1;
    checkLoopKind = lkNone;
    checkProcKind = 0;
    m_lastError = e;
    e.ShowErrorDialog(*m_pProfile, GetUi());
    return e.GetCode();
}

// ---- host objects -----------------------------------------------------------

int CScriptMachine::AddObject(const char* name, IDispatch* dispatch)
{
    if (!dispatch) {
        ShowMessage("The DISPATCH pointer is empty!!!");
        return 0;
    }
    if (FindObject(name)) {
        ShowMessage("Same name Object exist!");
        return 0;
    }
    auto object = std::make_unique<CScriptObject>();
    object->SetSingleParamAcceptsDouble(m_pProfile->singleParamAcceptsDouble);
    if (!object->Bind(name, dispatch)) {
        ShowMessage("Error occur in object initializing!");
        return 0;
    }
    hostObjects.push_back(std::move(object));
    std::sort(hostObjects.begin(), hostObjects.end(),
              [](const auto& a, const auto& b) { return std::strcmp(a->name, b->name) < 0; });
    return 1;
}

CScriptObject* CScriptMachine::FindObject(const char* name)
{
    std::string key(name ? name : "");
    mx::MakeLowerAscii(key);
    auto it = std::lower_bound(hostObjects.begin(), hostObjects.end(), key,
                               [](const auto& o, const std::string& k) { return std::strcmp(o->name, k.c_str()) < 0; });
    if (it != hostObjects.end() && key == (*it)->name)
        return it->get();
    return nullptr;
}

void CScriptMachine::RemoveAllObjects()
{
    while (!hostObjects.empty())
        hostObjects.pop_back();
}

// ---- clearing -----------------------------------------------------------------

void CScriptMachine::ClearVariables(BOOL all)
{
    for (size_t i = globalVars.size(); i-- > 0;)
        if (all || !globalVars[i]->kept)
            globalVars.erase(globalVars.begin() + static_cast<std::ptrdiff_t>(i));
    for (size_t i = globalArrays.size(); i-- > 0;)
        if (all || !globalArrays[i]->kept)
            globalArrays.erase(globalArrays.begin() + static_cast<std::ptrdiff_t>(i));
}

void CScriptMachine::ClearProcedures(BOOL all)
{
    for (size_t i = procedures.size(); i-- > 0;)
        if (all || !procedures[i]->kept)
            procedures.erase(procedures.begin() + static_cast<std::ptrdiff_t>(i));
}

void CScriptMachine::ClearCallLevels(BOOL all)
{
    if (all) {
        for (int level = 0; level < kCallLevels; ++level)
            RemoveLevel(level);
    } else if (callDepth >= 0 && callDepth < kCallLevels) {
        RemoveLevel(callDepth);
    }
}

void CScriptMachine::RemoveLevel(int level)
{
    assert(level >= 0 && level < kCallLevels);
    levelVars[static_cast<size_t>(level)].clear();
    levelArrays[static_cast<size_t>(level)].clear();
}

// ---- state for hosts and tests ---------------------------------------------------

const CScriptValue* CScriptMachine::GlobalValue(const char* name) const
{
    std::string key(name);
    mx::MakeLowerAscii(key);
    for (const auto& v : globalVars)
        if (v->name == key)
            return &v->value;
    return nullptr;
}

const ScriptArray* CScriptMachine::GlobalArray(const char* name) const
{
    std::string key(name);
    mx::MakeLowerAscii(key);
    for (const auto& a : globalArrays)
        if (a->name == key)
            return a.get();
    return nullptr;
}

bool CScriptMachine::HasProcedure(const char* name) const
{
    std::string key(name);
    mx::MakeLowerAscii(key);
    return FindProcedure(key) >= 0;
}

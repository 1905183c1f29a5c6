// Event scripts of the grid: the program is written from the event table in
// the event interface's order, and each statement is formatted from the
// table's row, so every event runs its procedure the same way.
#include "GridEventScripts.h"

#include <cstdio>
#include <vector>

#include "GridArchive.h"
#include "GridEvents.h"
#include "MxDispatch.h"
#include "ScriptEngine.h"
#include "ScriptWindowUi.h"

namespace mxgrid {

const char* GlobalCodeKey() { return "Global"; }

// "Document" in the engine: the control's member table, every call passed
// on to the control while it lives. The engine holds this object, not the
// control, so the control and its engine hold no reference to each other.
class CDocumentProxy : public mx::CDispatchObject
{
public:
    explicit CDocumentProxy(mx::CDispatchObject* target) : m_target(target) {}
    void Detach() { m_target = nullptr; }
    const mx::DispTable* GetDispTable() const override
    {
        static const mx::DispTable none{nullptr, 0, nullptr};
        return m_target ? m_target->GetDispTable() : &none;
    }
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT cNames, DISPID* ids) override
    {
        if (m_target)
            return m_target->GetIDsOfNames(names, cNames, ids);
        for (UINT i = 0; i < cNames; ++i)
            ids[i] = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep, UINT* argErr) override
    {
        return m_target ? m_target->Invoke(id, flags, params, result, excep, argErr) : DISP_E_MEMBERNOTFOUND;
    }

private:
    mx::CDispatchObject* m_target;
};

CGridEventScripts::CGridEventScripts() : m_engine(std::make_unique<CScriptEngine>(ScriptBuild::Grid))
{
    mx::InstallScriptWindows(*m_engine);
}

CGridEventScripts::~CGridEventScripts()
{
    DetachDocument();
    m_engine.reset();
    if (m_proxy)
        m_proxy->Release();
}

void CGridEventScripts::AttachDocument(mx::CDispatchObject* pControl)
{
    if (!m_proxy) {
        m_proxy = new CDocumentProxy(pControl);
        m_proxy->AddRef();  // the engine's reference; this object keeps its own
        if (!m_engine->AddObject("Document", m_proxy))
            m_proxy->Release();
    }
    Rebuild();
}

void CGridEventScripts::DetachDocument()
{
    if (m_proxy)
        m_proxy->Detach();
}

BOOL CGridEventScripts::SetEventCode(LPCSTR lpszEvent, LPCSTR lpszCode)
{
    m_map[lpszEvent ? lpszEvent : ""] = lpszCode ? lpszCode : "";
    Rebuild();
    return TRUE;
}

CString CGridEventScripts::GetEventCode(LPCSTR lpszEvent) const
{
    auto it = m_map.find(lpszEvent ? lpszEvent : "");
    return it == m_map.end() ? CString() : CString(it->second);
}

HGLOBAL CGridEventScripts::GetEventCodes() const { return MakeEventCodesBlock(m_map); }

bool CGridEventScripts::SetEventCodes(HGLOBAL hBlock)
{
    if (!hBlock)
        return false;
    std::vector<std::pair<std::string, std::string>> entries;
    if (!ReadEventCodesBlock(hBlock, &entries))
        return false;
    for (auto& [key, value] : entries)
        m_map[key] = std::move(value);
    Rebuild();
    return true;
}

void CGridEventScripts::SetMap(const std::map<std::string, std::string>& map)
{
    m_map = map;
    Rebuild();
}

bool CGridEventScripts::HasCode(const char* scriptName) const
{
    auto it = m_map.find(scriptName);
    return it != m_map.end() && !it->second.empty();
}

std::string CGridEventScripts::BuildProgram() const
{
    auto global = m_map.find(GlobalCodeKey());
    std::string program = global == m_map.end() ? std::string() : global->second;
    for (const GridEventInfo& e : GridEventTable()) {
        if (!HasCode(e.scriptName))
            continue;
        program += "\r\nSub ";
        program += e.scriptName;
        program += "(";
        for (std::size_t i = 0; i < e.params.size(); ++i) {
            if (i)
                program += ",";
            program += e.params[i];
        }
        program += ")\r\n";
        program += m_map.at(e.scriptName);
        program += "\r\nEnd Sub";
    }
    return program;
}

void CGridEventScripts::Rebuild()
{
    if (m_engine)
        m_engine->SetScript(BuildProgram().c_str());
}

void CGridEventScripts::RunStatement(const char* statement)
{
    if (!m_bEnableScript || !m_engine)
        return;
    m_engine->AppendScript(statement, 1);
    m_engine->Run(0);  // an error is shown by the engine; the event goes on
}

namespace {

// An event argument as the integer its statement shows.
LONG ValueOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I4:
    case VT_ERROR: return v.lVal;
    case VT_I2: return v.iVal;
    case VT_BOOL: return v.boolVal;
    case VT_BYREF | VT_I2: return v.piVal ? *v.piVal : 0;
    case VT_BYREF | VT_I4: return v.plVal ? *v.plVal : 0;
    default: return 0;
    }
}

}  // namespace

void CGridEventScripts::RunForEvent(DISPID event, const VARIANT* args, UINT cArgs)
{
    const GridEventInfo* e = FindGridEvent(event);
    if (!m_bEnableScript || !e || !e->statement || !HasCode(e->scriptName))
        return;
    if (event == EV_GRIDEDITED) {
        std::string clean;
        const VARIANT* text = cArgs > 2 && args[2].vt == VT_BSTR ? &args[2] : nullptr;
        const char* p = text && text->bstrVal ? text->bstrVal : "";
        for (UINT n = text ? SysStringByteLen(text->bstrVal) : 0; n; --n, ++p)
            if (*p != '"' && *p != '\r' && *p != '\n' && *p != '\0')  // ASCII: never a trail byte of a character
                clean.push_back(*p);
        const std::string statement = "call GridEdited(" + std::to_string(cArgs > 0 ? ValueOf(args[0]) : 0) + "," +
                                      std::to_string(cArgs > 1 ? ValueOf(args[1]) : 0) + ",\"" + clean + "\")";
        RunStatement(statement.c_str());
        return;
    }
    // Every other statement takes up to seven integers; printf ignores the
    // values its format does not name.
    LONG v[7] = {};
    for (UINT i = 0; i < cArgs && i < 7; ++i)
        v[i] = ValueOf(args[i]);
    char text[256];
    std::snprintf(text, sizeof text, e->statement, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    RunStatement(text);
}

}  // namespace mxgrid

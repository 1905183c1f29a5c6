// The grid's event scripts: the map from event script names (and "Global")
// to procedure bodies, the program built from it over the event table, the
// grid's own script engine with the control registered as "Document", and
// the runner that calls an event's procedure before the event is fired.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "CString.h"
#include "MxExport.h"
#include "MxGlobalMem.h"
#include "OleAuto.h"

class CScriptEngine;
namespace mx {
class CDispatchObject;
}

namespace mxgrid {

class CDocumentProxy;

class MX_API CGridEventScripts
{
public:
    CGridEventScripts();
    ~CGridEventScripts();
    CGridEventScripts(const CGridEventScripts&) = delete;
    CGridEventScripts& operator=(const CGridEventScripts&) = delete;

    // Registers the control in the engine as "Document" (without holding a
    // reference: the control owns the engine) and rebuilds the program.
    void AttachDocument(mx::CDispatchObject* pControl);
    // Cuts the engine's "Document" off the control (at its destruction).
    void DetachDocument();

    BOOL SetEventCode(LPCSTR lpszEvent, LPCSTR lpszCode);
    CString GetEventCode(LPCSTR lpszEvent) const;
    // A new movable block holding the event-codes block; the caller's.
    HGLOBAL GetEventCodes() const;
    // Merges the entries of the block (read, never written); false and no
    // change when the block is broken. A null handle changes nothing.
    bool SetEventCodes(HGLOBAL hBlock);
    // Replaces the whole map (template and property loaders).
    void SetMap(const std::map<std::string, std::string>& map);
    const std::map<std::string, std::string>& Map() const { return m_map; }

    // The program: the global code, then a procedure per event with code.
    std::string BuildProgram() const;
    void Rebuild();

    // Runs the event's statement, formatted from the event's arguments (in
    // natural order), when code is stored under the event's script name;
    // nothing while scripts are off. GridEdited's text goes in quotes
    // without its double quotes and line breaks, which the engine's
    // literals cannot hold.
    void RunForEvent(DISPID event, const VARIANT* args, UINT cArgs);
    // Appends the statement after the program and runs (replacing the
    // statement appended before).
    void RunStatement(const char* statement);

    BOOL m_bEnableScript = FALSE;
    CScriptEngine* Engine() { return m_engine.get(); }

private:
    bool HasCode(const char* scriptName) const;
    std::map<std::string, std::string> m_map;
    std::unique_ptr<CScriptEngine> m_engine;
    CDocumentProxy* m_proxy = nullptr;
};

// The key of the global code in the map.
MX_API const char* GlobalCodeKey();

}  // namespace mxgrid

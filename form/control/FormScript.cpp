// The form's script glue: the control added to its engine as "Document",
// the form's "Global" code as the engine's program, and the form's and the
// cells' event code run in appended blocks that each run replaces.
#include "ScriptEngine.h"
#include "TableCell.h"
#include "TableCtrl.h"

void CTableCtrl::AddDocumentObject()
{
    if (m_bDocumentAdded || !m_pScript)
        return;
    AddRef();  // the engine keeps one reference and releases it with its table
    if (m_pScript->AddObject("Document", static_cast<IDispatch*>(this)))
        m_bDocumentAdded = TRUE;
    else
        Release();
}

BOOL CTableCtrl::AddObjectToScript(const char* pszName, IDispatch* pDispatch)
{
    if (!m_pScript)
        return FALSE;
    if (pDispatch)
        pDispatch->AddRef();
    if (m_pScript->AddObject(pszName, pDispatch))
        return TRUE;
    if (pDispatch)
        pDispatch->Release();
    return FALSE;
}

int CTableCtrl::RunMxScript(const char* pszCode)
{
    if (!m_pScript)
        return 0;
    AddDocumentObject();
    m_pScript->SetScript(m_formCode["Global"]);
    m_pScript->AppendScript(pszCode ? pszCode : "", TRUE);
    return m_pScript->Run(0);
}

int CTableCtrl::RunFormEvent(const char* pszEvent)
{
    if (!m_bExecScript || !m_bRuntime || !m_pScript)
        return 0;
    auto it = m_formCode.find(pszEvent);
    if (it == m_formCode.end())
        return 0;
    CString code = it->second;
    code.TrimLeft();
    code.TrimRight();
    if (code.IsEmpty())
        return 0;
    m_pScript->AppendScript(code, TRUE);
    return m_pScript->Run(0);
}

int CTableCtrl::FireEventCode(const char* pszEvent, const char* pszCellName)
{
    if (CTableCell* pCell = FindCell(pszCellName))
        return (pCell->m_dwOptions & CELLOPT_RUNSCRIPT) ? pCell->RunEventCode(pszEvent) : 0;
    if (!m_bExecScript || m_bReadOnly)
        return 0;
    return RunFormEvent(pszEvent);
}

int CTableCtrl::FireEventCode(const char* pszEvent)
{
    if (CTableCell* pFocus = m_layout.m_pFocusCell)
        return (pFocus->m_dwOptions & CELLOPT_RUNSCRIPT) ? pFocus->RunEventCode(pszEvent) : 0;
    if (!m_bExecScript || m_bReadOnly)
        return 0;
    return RunFormEvent(pszEvent);
}

void CTableCtrl::InstallFormCode()
{
    if (!m_bExecScript || !m_pScript)
        return;
    AddDocumentObject();
    m_pScript->SetScript(m_formCode["Global"]);
    RunFormEvent("Load");
}

void CTableCtrl::InstallGlobalCode()
{
    if (m_pScript)
        m_pScript->SetScript(m_formCode["Global"]);
}

// The form control's interface members over the whole form: names and
// counts, the display mode, events, cells made from caller records, zoom
// and offset, navigation queries, per-cell data, code, visibility, focus,
// alignment, fonts, the background map flags, the cell data text, and the
// reset and creation steps every loaded or built form passes.
#include <algorithm>
#include <cstring>

#include "EditCell.h"
#include "LayoutMenu.h"
#include "MxFile.h"
#include "MxGlobalMem.h"
#include "MxMessageBox.h"
#include "ScriptEngine.h"
#include "TableCell.h"
#include "TableCtrl.h"

namespace {

constexpr const char* kNoMemory = "内存不足！";

// Names of a list separated by blanks, commas and semicolons.
std::vector<CString> SplitNames(const char* pszList)
{
    std::vector<CString> out;
    std::string cur;
    for (const char* p = pszList ? pszList : "";; ++p) {
        const char ch = *p;
        if (ch == 0 || ch == ' ' || ch == ',' || ch == ';' || ch == '\t') {
            if (!cur.empty())
                out.emplace_back(cur.c_str());
            cur.clear();
            if (ch == 0)
                break;
            continue;
        }
        cur += ch;
    }
    return out;
}

CString Join(const std::vector<CTableCell*>& cells, const char* sep)
{
    CString out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i)
            out += sep;
        out += cells[i]->m_sName;
    }
    return out;
}

}  // namespace

// ---------------------------------------------------------------- state

void CTableCtrl::SetReadyState(LONG lState)
{
    m_lReadyState = lState;
    VARIANT a;
    VariantInit(&a);
    a.vt = VT_I4;
    a.lVal = lState;
    FireEvent(DISPID_FORM_READYSTATECHANGE, &a, 1);
}

void CTableCtrl::SetReadOnly(BOOL bReadOnly)
{
    m_bReadOnly = bReadOnly;
    if (bReadOnly)
        EndFocusEdit();
}

void CTableCtrl::SetDeleteFocus(BOOL bSet)
{
    if (bSet)
        m_dwFormOptions |= 0x01;
    else
        m_dwFormOptions &= ~0x01u;
}

CString CTableCtrl::GetSelectedCells() const
{
    if (m_bRuntime)
        return m_layout.m_pFocusCell ? m_layout.m_pFocusCell->m_sName : CString();
    return Join(m_layout.m_selection, ",");
}

CString CTableCtrl::GetAllCellNames() const { return Join(m_layout.m_cells, ","); }

LONG CTableCtrl::SetDisplay(LONG lOption)
{
    m_nDisplayMode = static_cast<WORD>(lOption & 0xFFFF);
    if (GetSafeHwnd())
        Invalidate();
    return m_nDisplayMode;
}

CString CTableCtrl::GetEvent(SHORT iType)
{
    std::vector<CString> names;
    GetEventNames(names, iType < 0 || iType > 6 ? 0x8000 : iType);
    CString out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            out += ",";
        out += names[i];
    }
    return out;
}

CPoint CTableCtrl::FormExtent() const { return m_layout.m_cells.empty() ? CPoint(0, 0) : CTableLayout::BottomRightCorner(m_layout.m_cells); }

LONG CTableCtrl::CreateForm(LONG lRow, LONG lCol)
{
    m_nCellCounter = 0;
    m_nDisplayMode = 0;
    ResetForm(FALSE);
    m_layout.CreateForm(static_cast<int>(lRow), static_cast<int>(lCol));
    OnFormCreated(TRUE);
    m_layout.AfterChange();
    return 1;
}

LONG CTableCtrl::Operate(LONG lOption)
{
    CTableLayout& l = m_layout;
    // The editing operations are edit actions: nothing in run mode (the
    // design ones) or while read-only.
    switch (lOption) {
    case OO_ADDROW: EditAction(EA_ADDROW); break;
    case OO_ADDCOL: EditAction(EA_ADDCOL); break;
    case OO_BINDCASE: EditAction(EA_MERGE); break;
    case OO_SEPRATECASE: l.OnDesignCommand(ID_FORM_SPLIT); break;
    case OO_SAMEHEIGHT: l.EqualHeight(); break;
    case OO_SAMEWIDTH: l.EqualWidth(); break;
    case OO_SELECTALL: l.SelectAll(); break;
    case OO_UNOD: EditAction(EA_UNDO); break;
    case OO_UNDOCOUNT: return l.GetUndoCount();
    case OO_REDO: EditAction(EA_REDO); break;
    case OO_REDOCOUNT: return l.GetRedoCount();
    case OO_DELROW: EditAction(EA_DELROWS); break;
    case OO_DELCOL: EditAction(EA_DELCOLS); break;
    default: return 0;
    }
    if ((lOption == OO_SELECTALL || lOption == OO_UNOD || lOption == OO_REDO) && GetSafeHwnd())
        Invalidate();
    return 0;
}

// ---------------------------------------------------------------- geometry

CString CTableCtrl::GetCellByPos(LONG xPos, LONG yPos) const
{
    const CTableCell* c = CellAt(xPos - m_layout.m_nScrollX, yPos - m_layout.m_nScrollY, FALSE);
    return c ? c->m_sName : CString();
}

BOOL CTableCtrl::ZoomForm(LONG a, LONG b, LONG c, LONG d)
{
    if (!a || !b || !c || !d)
        return FALSE;
    if (m_bRuntime) {
        if (m_zoomRects.size() != m_layout.m_cells.size()) {
            m_zoomRects.clear();
            for (const CTableCell* p : m_layout.m_cells)
                m_zoomRects.push_back(p->m_rect);
        }
        for (std::size_t i = 0; i < m_layout.m_cells.size(); ++i) {
            const RECT& r = m_zoomRects[i];
            m_layout.m_cells[i]->m_rect = RECT{r.left * a / b, r.top * c / d, r.right * a / b, r.bottom * c / d};
        }
    } else {
        m_layout.PushSnapshot();
        for (std::size_t i = 0; i < m_layout.m_cells.size();) {
            CTableCell* p = m_layout.m_cells[i];
            RECT& r = p->m_rect;
            r = RECT{r.left * a / b, r.top * c / d, r.right * a / b, r.bottom * c / d};
            if (r.right - r.left == 0 || r.bottom - r.top == 0) {
                m_layout.DetachCell(p);
                delete p;
                continue;
            }
            ++i;
        }
    }
    for (CTableCell* p : m_layout.m_cells)
        ScaleCellFont(p, a, b, c, d);
    m_layout.AfterChange();
    return TRUE;
}

BOOL CTableCtrl::OffsetForm(LONG dx, LONG dy, LONG bFlag)
{
    if (m_layout.m_cells.empty())
        return FALSE;
    LONG left = m_layout.m_cells.front()->m_rect.left, top = m_layout.m_cells.front()->m_rect.top;
    for (const CTableCell* c : m_layout.m_cells) {
        left = std::min<LONG>(left, c->m_rect.left);
        top = std::min<LONG>(top, c->m_rect.top);
    }
    dx = std::max(dx, -left);
    dy = std::max(dy, -top);
    if (bFlag)
        m_layout.PushOffset();
    m_layout.m_nOffsetX += dx;
    m_layout.m_nOffsetY += dy;
    for (CTableCell* c : m_layout.m_cells) {
        c->m_rect.left += dx;
        c->m_rect.right += dx;
        c->m_rect.top += dy;
        c->m_rect.bottom += dy;
    }
    m_layout.AfterChange();
    return TRUE;
}

CString CTableCtrl::GetNextCell(SHORT sOption) const
{
    return m_layout.GetNextCell(static_cast<WPARAM>(static_cast<USHORT>(sOption)));
}

BOOL CTableCtrl::SetTabRepetition(BOOL bRepetition)
{
    const BOOL old = m_bTabRepetition;
    m_bTabRepetition = bRepetition;
    return old;
}

// ---------------------------------------------------------------- per cell

LONG CTableCtrl::GetCellData(const char* pszName) const
{
    const CTableCell* c = FindCell(pszName);
    return c ? static_cast<LONG>(c->m_dwUserData) : 1;
}

LONG CTableCtrl::SetCellData(const char* pszName, LONG dwData)
{
    CTableCell* c = FindCell(pszName);
    if (!c)
        return 0;
    const LONG old = static_cast<LONG>(c->m_dwUserData);
    c->m_dwUserData = static_cast<DWORD>(dwData);
    return old;
}

CString CTableCtrl::GetCellCode(const char* pszName, const char* pszEvent) const
{
    const CTableCell* c = FindCell(pszName);
    if (!c)
        return CString();
    auto it = c->m_mapCode.find(CString(pszEvent));
    return it == c->m_mapCode.end() ? CString() : it->second;
}

SHORT CTableCtrl::SetCellCode(const char* pszName, const char* pszEvent, const char* pszCode)
{
    if (CTableCell* c = FindCell(pszName))
        c->m_mapCode[CString(pszEvent)] = CString(pszCode);
    else
        m_formCode[CString(pszEvent)] = CString(pszCode);
    m_layout.SetModified(TRUE);
    return 0;
}

BOOL CTableCtrl::GetCellHide(const char* pszName) const
{
    const CTableCell* c = FindCell(pszName);
    return c && c->IsHidden();
}

BOOL CTableCtrl::SetCellHide(const char* pszName, BOOL bHide)
{
    CTableCell* c = FindCell(pszName);
    if (!c)
        return FALSE;
    c->SetProperty(bHide ? 1 : 0, CPI_HIDDEN);
    c->Invalidate();
    if (m_bRuntime)
        UpdateFocusOrder(c);
    return TRUE;
}

BOOL CTableCtrl::SetCellFocus(const char* pszName)
{
    if (!m_bRuntime)
        return FALSE;
    CTableCell* c = FindCell(pszName);
    if (c && (c == m_layout.m_pFocusCell || c->IsReadOnly()))
        return FALSE;
    if (!c && !m_layout.m_pFocusCell)
        return FALSE;
    return ChangeFocus(c);
}

SHORT CTableCtrl::SetSelectedCell(const char* pszName, SHORT wOption)
{
    CTableCell* c = FindCell(pszName);
    m_layout.MarkSelection();  // the marks go while the selection changes
    if (!wOption)
        m_layout.m_selection.clear();
    if (c && !m_layout.IsSelected(c))
        m_layout.m_selection.push_back(c);
    m_layout.MarkSelection();
    return 0;
}

BOOL CTableCtrl::IsCellEditable(const char* pszName) const
{
    const CTableCell* c = FindCell(pszName);
    return c && !c->IsReadOnly();
}

BOOL CTableCtrl::SetCellTextAlign(const char* pszName, LONG lAlign)
{
    CTableCell* c = FindCell(pszName);
    if (!c)
        return FALSE;
    m_layout.PushCell(c);
    c->m_byHAlign = (lAlign & 0x01) ? 1 : (lAlign & 0x02) ? 2
                                                          : 0;
    c->m_byVAlign = (lAlign & 0x04) ? 1 : (lAlign & 0x08) ? 2
                                                          : 0;
    if (lAlign & 0x20)
        c->m_dwStyle |= 0x20;
    else
        c->m_dwStyle &= ~0x20u;
    c->Invalidate();
    return TRUE;
}

LONG CTableCtrl::GetCellTextAlign(const char* pszName) const
{
    const CTableCell* c = FindCell(pszName);
    if (!c)
        return 0;
    LONG v = 0x10;
    v |= c->m_byHAlign == 1 ? 0x01 : c->m_byHAlign == 2 ? 0x02
                                                        : 0;
    v |= c->m_byVAlign == 1 ? 0x04 : c->m_byVAlign == 2 ? 0x08
                                                        : 0;
    if (c->m_dwStyle & 0x20)
        v |= 0x20;
    return v;
}

BOOL CTableCtrl::SetCellExtAlign(const char* pszName, LONG lAlign)
{
    CTableCell* c = FindCell(pszName);
    if (!c)
        return FALSE;
    c->SetExtAlign(static_cast<int>(lAlign));
    c->Invalidate();
    return TRUE;
}

LONG CTableCtrl::GetCellExtAlign(const char* pszName) const
{
    CTableCell* c = FindCell(pszName);
    return c ? c->GetExtAlign() : 0;
}

LONG CTableCtrl::SetCode(const char* pszName, const std::map<CString, CString>* pCode)
{
    if (!pCode)
        return 4;
    if (!pszName || !*pszName) {
        for (const auto& [k, v] : *pCode)
            m_formCode[k] = v;
        return 0;
    }
    CTableCell* c = FindCell(pszName);
    if (!c)
        return 1;
    for (const auto& [k, v] : *pCode)
        c->m_mapCode[k] = v;
    return 0;
}

LONG CTableCtrl::GetCode(const char* pszName, std::map<CString, CString>** ppCode)
{
    if (!pszName || !*pszName) {
        if (ppCode)
            *ppCode = &m_formCode;
        return 0;
    }
    for (CTableCell* c : m_layout.m_cells)
        if (c->m_sName.CompareNoCase(pszName) == 0 && ppCode)
            *ppCode = &c->m_mapCode;
    return 1;
}

SHORT CTableCtrl::GetCellFont(const char* pszName, LOGFONTA* pFont) const
{
    const CTableCell* c = FindCell(pszName);
    if (!c)
        return 1;
    if (pFont)
        *pFont = c->m_lfFont;
    return 0;
}

SHORT CTableCtrl::SetCellFont(const char* pszName, const LOGFONTA& lf)
{
    CTableCell* c = FindCell(pszName);
    if (!c)
        return 0;
    c->m_lfFont = lf;
    c->m_lfFont.lfFaceName[LF_FACESIZE - 1] = 0;
    c->Invalidate();
    return 1;
}

void CTableCtrl::GetCellContentEx(const char* pszName, VARIANT* pResult)
{
    VariantInit(pResult);
    if (CTableCell* c = FindCell(pszName))
        c->GetContentEx(pResult);
}

void CTableCtrl::SetCellContentEx(const char* pszName, const VARIANT& var)
{
    if (CTableCell* c = FindCell(pszName)) {
        c->SetContentEx(var);
        c->Invalidate();
    }
}

void CTableCtrl::SetBkGrndMapTile(BOOL bTile)
{
    m_dwMapFlags = bTile ? (m_dwMapFlags | 0x02) : (m_dwMapFlags & ~0x02u);
    if (GetSafeHwnd())
        Invalidate();
}

void CTableCtrl::SetBkGrndMapFillClient(BOOL bFill)
{
    m_dwMapFlags = bFill ? (m_dwMapFlags | 0x01) : (m_dwMapFlags & ~0x01u);
    if (GetSafeHwnd())
        Invalidate();
}

// ---------------------------------------------------------------- cell data text

CString CTableCtrl::CellDataText(const char* pszCaseNames) const
{
    CString out;
    for (const CString& name : SplitNames(pszCaseNames))
        if (CTableCell* c = FindCell(name))
            out += name + "=" + c->GetContent(CCO_NORMAL) + "\n";
    return out;
}

SHORT CTableCtrl::WriteDataToFile(const char* pszFile, const char* pszCaseNames)
{
    const CString text = CellDataText(pszCaseNames);
    try {
        CFile f(pszFile, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
        f.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
        f.Close();
    } catch (CException* e) {
        char msg[512] = "";
        e->GetErrorMessage(msg, sizeof msg);
        e->Delete();
        ::MessageBox(GetSafeHwnd(), msg, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

HGLOBAL CTableCtrl::WriteDataToMem(const char* pszCaseNames)
{
    const CString text = CellDataText(pszCaseNames);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(text.GetLength()));
    void* p = h ? GlobalLock(h) : nullptr;
    if (!p) {
        if (h)
            GlobalFree(h);
        ::MessageBox(GetSafeHwnd(), kNoMemory, nullptr, MB_OK);
        return nullptr;
    }
    std::memcpy(p, text.GetString(), static_cast<std::size_t>(text.GetLength()));
    GlobalUnlock(h);
    return h;
}

// ---------------------------------------------------------------- reset and creation

void CTableCtrl::ResetForm(BOOL bKeepUndo)
{
    if (m_bExecScript)
        RunFormEvent("Unload");
    m_pDropMark = nullptr;
    m_layout.Reset(bKeepUndo);
    m_background.Clear();
    m_pMapCache.reset();
    m_variables.clear();
    m_formCode.clear();
    std::vector<CString> names;
    GetEventNames(names, 0x8000);
    for (const CString& n : names)
        m_formCode[n] = "";
    m_strFileName.Empty();
    m_nDragMode = 0;
    m_bRubberBand = FALSE;
    m_fScaleX = m_fScaleY = 1.0f;
    m_nScaledOffsetX = m_nScaledOffsetY = 0;
    m_dwFormOptions = 0;
    m_clrBack = RGB(255, 255, 255);
    m_bForbidEdit = FALSE;
    m_bReadOnly = FALSE;
    m_bExecScript = TRUE;
    m_zoomRects.clear();
    DropPrintData();
    if (GetSafeHwnd())
        m_layout.AfterChange();
}

void CTableCtrl::OnFormCreated(BOOL bNew)
{
    if (m_lReadyState != READYSTATE_COMPLETE)
        SetReadyState(READYSTATE_COMPLETE);
    m_layout.UpdateExtent();
    if (bNew) {
        m_wMetricX = m_wMetricY = 0;
        MeasureScreen();
        m_layout.m_nScrollX = m_layout.m_nScrollY = 0;
        m_layout.m_bModified = TRUE;
        m_layout.m_nUndoDepth = m_layout.m_nSavedDepth = 0;
    } else if (m_bExecScript) {
        AddDocumentObject();
        CString global = m_formCode["Global"];
        global.TrimLeft();
        global.TrimRight();
        // A form without global code leaves the engine's program alone.
        if (m_pScript && !global.IsEmpty())
            m_pScript->SetScript(m_formCode["Global"]);
        RunFormEvent("Load");
    }
    if (m_bRuntime)
        EnterRunMode();
    m_nDragMode = -1;
}

// The layout's cell property commands: the cell property sheet and the
// special sheet over the selection with their undo records and kind
// changes, a kind change by name, the embedded component's property frame,
// and the split dialog; the design menu's bindings of these commands.
#include <algorithm>

#include "CasePropSheet.h"
#include "ControlAllowList.h"
#include "ControlCell.h"
#include "FormDesignRes.h"
#include "LayoutMenu.h"
#include "OleControl.h"
#include "PropertyFrame.h"
#include "SpecSheet.h"
#include "SplitCellDlg.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

void Repaint(const std::vector<CTableCell*>& cells)
{
    for (CTableCell* p : cells)
        p->Invalidate();
}

// The selection, or the cell at the menu point made the selection.
bool SelectAtPoint(CTableLayout& layout)
{
    if (!layout.m_selection.empty())
        return true;
    CTableCell* p = layout.HitTest(layout.m_ptUp.x, layout.m_ptUp.y, FALSE);
    if (!p)
        return false;
    layout.m_selection.push_back(p);
    layout.MarkSelection();
    return true;
}

bool OneKind(const std::vector<CTableCell*>& cells)
{
    return std::all_of(cells.begin(), cells.end(), [&](const CTableCell* p) { return p->m_byKind == cells.front()->m_byKind; });
}

}  // namespace

CString CTableLayout::SelectionNames() const
{
    CString names;
    for (size_t i = 0; i < m_selection.size(); ++i) {
        if (i)
            names += ',';
        names += m_selection[i]->m_sName;
    }
    return names;
}

CTableCell* CTableLayout::ReplaceByKind(CTableCell* pOld, BYTE byKind)
{
    CTableCell* pNew = CTableCell::ConvertKind(*pOld, byKind, 0);
    if (!pNew)
        return pOld;
    // The copy keeps the cell's number, so undo records naming it stay
    // good; it keeps its place too, so the tab order does not change.
    for (std::vector<CTableCell*>* list : {&m_cells, &m_selection, &m_edgeAfter, &m_edgeOn, &m_radioCells, &m_focusOrder})
        std::replace(list->begin(), list->end(), pOld, pNew);
    if (m_pFocusCell == pOld)
        m_pFocusCell = nullptr;
    if (m_pDownCell == pOld)
        m_pDownCell = nullptr;
    pNew->Attach(m_pCtrl);
    m_scratch.push_back(pOld);
    pNew->Invalidate();
    return pNew;
}

void CTableLayout::DeleteScratch()
{
    for (CTableCell* p : m_scratch)
        delete p;
    m_scratch.clear();
}

void CTableLayout::EditCellProperties()
{
    if (m_pCtrl)
        m_pCtrl->EndFocusEdit();
    DeleteScratch();
    if (!SelectAtPoint(*this))
        return;
    CCasePropSheet sheet(IDS_CASE_SHEET, m_pCtrl);
    sheet.m_pCtrl = m_pCtrl;
    sheet.FillFrom(m_selection);
    if (sheet.DoModal() == IDOK) {
        PushCells(m_selection, LUR_CELLS);
        const int kind = sheet.ChangedKind();
        bool bReplaced = false;
        const std::vector<CTableCell*> cells = m_selection;
        for (CTableCell* p : cells) {
            if (kind >= 0 && kind != p->m_byKind) {
                CTableCell* pNew = ReplaceByKind(p, static_cast<BYTE>(kind));
                bReplaced = bReplaced || pNew != p;
                p = pNew;
            }
            p->ApplySheet(&sheet, sheet.ChangeRecord());
            p->Invalidate();
        }
        if (m_pCtrl && m_pCtrl->GetRuntimeState())
            m_pCtrl->EnterRunMode();
        if (bReplaced) {
            MarkSelection();
            m_selection.clear();
        } else {
            Repaint(m_selection);
        }
    }
    DeleteScratch();
}

BOOL CTableLayout::CanEditSpecialProperties() const
{
    if (m_selection.empty())
        return HitTest(m_ptUp.x, m_ptUp.y, FALSE) != nullptr;
    return OneKind(m_selection);
}

void CTableLayout::EditSpecialProperties()
{
    if (!m_selection.empty() && !OneKind(m_selection))
        return;
    if (!SelectAtPoint(*this))
        return;
    CSpecSheet sheet(IDS_SPEC_SHEET, m_pCtrl);
    if (m_pCtrl) {
        std::vector<CString> events;
        CTableCtrl::GetEventNames(events, 0x8000);
        if (!events.empty()) {
            auto it = m_pCtrl->m_formCode.find(events.front());
            if (it != m_pCtrl->m_formCode.end())
                sheet.m_pageCode.m_sGlobalCode = it->second;
        }
    }
    sheet.FillFrom(m_selection);
    if (sheet.DoModal() != IDOK)
        return;
    PushCells(m_selection, LUR_CELLS);
    sheet.ApplyTo(m_pCtrl, m_selection);
    Repaint(m_selection);
}

void CTableLayout::ChangeCellKind(const char* pszName, int nKind)
{
    CTableCell* p = FindCell(pszName);
    if (!p)
        return;
    if (nKind >= 0 && nKind < CELLKIND_COUNT && nKind != p->m_byKind) {
        ReplaceByKind(p, static_cast<BYTE>(nKind));
        DeleteScratch();
    }
    MarkSelection();
    ClearWorkLists();
    m_pFocusCell = nullptr;
    if (m_pCtrl && m_pCtrl->GetRuntimeState())
        m_pCtrl->EnterRunMode();
}

void CTableLayout::ShowControlProperties()
{
    // Works for one selected cell: several names joined match no cell.
    auto* pCell = dynamic_cast<CControlCell*>(FindCell(SelectionNames()));
    if (!pCell || !pCell->m_pUnknown)
        return;
    void* pv = nullptr;
    if (FAILED(pCell->m_pUnknown->QueryInterface(IID_IDispatch, &pv)) || !pv)
        return;
    auto* pDisp = static_cast<IDispatch*>(pv);
    if (COleControl* pControl = COleControl::FromDispatch(pDisp)) {
        const std::vector<CLSID> pages = pControl->GetPropPageIDs();
        if (!pages.empty()) {
            // The frame is captioned with the component's short name.
            const ControlAllowEntry* pEntry = FindAllowedControl(pCell->m_sProgID);
            mx::ui::ShowPropertyFrame(m_pCtrl, pEntry ? pEntry->pszName : "控件属性", pDisp, pages);
        }
    }
    pDisp->Release();
}

namespace {

void CellProperties(CTableCtrl& ctrl) { ctrl.m_layout.EditCellProperties(); }
void SpecialProperties(CTableCtrl& ctrl) { ctrl.m_layout.EditSpecialProperties(); }
void ControlProperties(CTableCtrl& ctrl) { ctrl.m_layout.ShowControlProperties(); }

void SplitCells(CTableCtrl& ctrl)
{
    if (ctrl.m_bReadOnly || ctrl.GetRuntimeState())
        return;
    CSplitCellDlg dlg(&ctrl);
    if (dlg.DoModal() == IDOK)
        ctrl.EditAction(CTableCtrl::EA_SPLIT, nullptr, CPoint(0, 0), MAKELPARAM(dlg.m_nColumns, dlg.m_nRows));
}

const CDesignCommandRegistrar kPropertyCommands[] = {
    {ID_FORM_CELLPROP, &CellProperties},
    {ID_FORM_SPECPROP, &SpecialProperties},
    {ID_FORM_CTRLPROP, &ControlProperties},
    {ID_FORM_SPLIT, &SplitCells},
};

}  // namespace

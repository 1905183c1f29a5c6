// The form control's drop target: cells dragged from a form (this one or
// another) and plain text from any program land on the cell under the
// mouse, after the user agreed to replace it.
#pragma once

#include <vector>

#include "MxDragDrop.h"

class CTableCtrl;
class CTableCell;

class CFormDropTarget : public IDropTarget
{
public:
    explicit CFormDropTarget(CTableCtrl* pCtrl) : m_pCtrl(pCtrl) {}

    // Lives inside the control: the count is kept and never frees anything.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override { return --m_refs; }
    HRESULT DragEnter(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* pData, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

private:
    CTableCell* CellUnder(POINTL pt) const;
    void Mark(CTableCell* pCell);
    // The dragged data: cell records from this process carry a drag token.
    bool IsDraggedCell(const CTableCell* pCell) const;
    bool ApplyCell(CTableCell* pTarget) const;

    CTableCtrl* m_pCtrl;
    ULONG m_refs = 1;
    CLIPFORMAT m_cfFormat = 0;  // the cell format, CF_TEXT, or 0
    std::vector<BYTE> m_data;   // the medium read at drag enter
};

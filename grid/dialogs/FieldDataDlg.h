// CFieldDataDlg: the viewer and editor of one long-text, picture or binary
// value of a grid cell ("查看/编辑数据"). It shows the value as a picture, a
// hexadecimal dump or editable text, loads another value from a file, saves
// the value to a file and, in a grid bound to a recordset, writes it back
// into the field of its column.
#pragma once

#include "Controls.h"
#include "Dialog.h"
#include "FieldDataView.h"
#include "MxExport.h"
#include "MxGlobalMem.h"
#include "PictureData.h"

#include <vector>

namespace mx::grid {
class IGridRecordBinding;
}

class MX_API CFieldDataDlg : public CDialog
{
public:
    enum {
        IDD = 224,
        IDC_TEXT = 263,
        IDC_TOOLBAR = 120,
        IDB_TOOLBAR = 249,
        ID_LOAD = 34130,
        ID_SAVE = 34131,
        ID_CLEAR = 34132,
        ID_SUBMIT = 34133,
        ID_CLOSE = 34134,
        IDS_NOPICINMEMO = 34127,
        IDS_ROWEDITING = 34128,
    };
    // Column types the dialog shows, and how a value is shown.
    enum {
        KIND_BINARY = 9,
        KIND_PICTURE = 10,
        KIND_TEXT = 11,
    };

    explicit CFieldDataDlg(CWnd* pParent = nullptr);
    ~CFieldDataDlg() override;

    // The grid's recordset (null when the grid is not bound) and the
    // column of the cell.
    void SetDataSource(mx::grid::IGridRecordBinding* pSource, LONG lColumn);
    // The value block (a 32-bit length, then the bytes) stays the caller's.
    // The block is classified for the types 9, 10 and 11.
    void SetFieldData(HGLOBAL hBlock, int nType);
    // Modeless, from template 224 under pParent.
    BOOL Create(CWnd* pParent);

    int GetFieldType() const { return m_nFieldType; }
    int GetDisplayKind() const { return m_nDisplayKind; }
    BOOL HasData() const { return m_bHasData; }
    int GetPictureKind() const { return m_nPictureKind; }
    BOOL IsTextChanged() const { return m_bTextChanged; }
    const CPictureData& Picture() const { return m_picture; }
    HGLOBAL GetBlock() const { return m_hBlock; }
    // The value's bytes (after the length), read within the block.
    std::vector<BYTE> ValueBytes() const;
    CFieldDataView& View() { return m_view; }
    CToolBarCtrl& ToolBar() { return m_toolBar; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Classify();
    // The edit and the viewer over the client area below the toolbar, and
    // which of them shows.
    void Layout();
    void ShowByKind();
    void FillText();
    void OnLoad();
    void OnSave();
    void OnSubmit();
    void FreeOwned();

    HGLOBAL m_hBlock = nullptr;
    BOOL m_bOwned = FALSE;
    int m_nFieldType = 0;
    int m_nDisplayKind = 0;
    BOOL m_bHasData = FALSE;
    int m_nPictureKind = 0;
    CPictureData m_picture;
    BOOL m_bTextChanged = FALSE;
    BOOL m_bFilling = FALSE;
    mx::grid::IGridRecordBinding* m_pSource = nullptr;
    LONG m_lColumn = -1;
    int m_nEditLeft = -1;  // the edit's left offset in the client area
    CToolBarCtrl m_toolBar;
    CFieldDataView m_view{this};
};

// LEdit, the level-code edit control: a code structure of one digit per
// level ("4222"), one cell per level drawn side by side, each with its own
// text, back colour and read-only flag; a double click edits a level's
// digits in place. The host reads the unit texts back; the control fires
// no events.
#pragma once

#include <vector>

#include "OleControl.h"

#define LEDIT_CLSID "{F7BF6400-E706-45E7-B706-AD8A2269F414}"
#define LEDIT_PROGID "PlaneEditor.LEdit.1"
#define LEDIT_VERSIONLESS_PROGID "PlaneEditor.LEdit"

// DISPIDs of ILEdit.
enum : LONG {
    DISPID_LEDIT_LAYERCODE = 1,
    DISPID_LEDIT_UNITTEXT = 2,
    DISPID_LEDIT_READONLY = 3,
    DISPID_LEDIT_BKCOLOR = 4,
    DISPID_LEDIT_LEDITFONT = 5,
    DISPID_LEDIT_BORDER3D = 6
};

// The id of the in-place edit box.
constexpr UINT IDC_LEDIT_UNITEDIT = 0xFF1111;
// The longest structure: one character per unit.
constexpr int LEDIT_MAX_UNITS = 19;

class MX_API LEdit : public COleControl
{
public:
    LEdit();
    ~LEdit() override;

    static IDispatch* CreateInstance();
    // Class, ProgIDs and window side in the process; false when they could
    // not be added (a registration already there counts as done).
    static bool RegisterClass();
    static bool UnregisterClass();

    const mx::DispTable* GetDispTable() const override;

    // ILEdit for C++ hosts: S_OK, or S_FALSE with the last error set.
    HRESULT PutLayerCode(const char* pszCode);  // nullptr stands for a null BSTR
    CString GetLayerCode() const { return m_strStructure; }
    HRESULT GetUnitText(LONG lIndex, CString* pText);
    HRESULT PutUnitText(LONG lIndex, const char* pszText);
    HRESULT GetReadOnly(LONG lIndex, LONG* plReadOnly);
    HRESULT PutReadOnly(LONG lIndex, LONG lReadOnly);
    HRESULT GetBkColor(LONG lIndex, COLORREF* pColor);
    HRESULT PutBkColor(LONG lIndex, COLORREF color);
    // Replaces the drawing font (the edit box keeps the font it was made with).
    HRESULT SetLEditFont(const LOGFONT& lf);

    // The text of the last refusal (the interface offers it to no host).
    const CString& GetLastErrorText() const { return m_strLastError; }
    int GetUnitCount() const { return static_cast<int>(m_units.size()); }
    // Unit i's hit-test cell as last drawn (empty before the first paint).
    CRect GetUnitRect(int i) const;
    // The edit box (nullptr before the first edit) and the unit it edits (-1).
    HWND GetUnitEdit() const { return m_hEdit; }
    int GetEditedUnit() const { return m_nEditUnit; }

    // Draws the cells into pDC within rcBounds and sizes the window to them.
    void OnDraw(CDC* pDC, const CRect& rcBounds);
    void BeginUnitEdit(int i);
    void EndUnitEdit();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Unit
    {
        CString strText;
        CRect rect;
        COLORREF crBack = 0xFFFFFF;
        LONG lReadOnly = 0;
    };
    // S_FALSE with the text kept as the last error.
    HRESULT Refuse(const char* pszText);
    // S_OK for an index of a unit, else the refusal.
    HRESULT CheckIndex(LONG lIndex);
    int UnitLength(int i) const { return m_strStructure[i] - '0'; }
    static LRESULT EditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    CString m_strStructure;
    std::vector<Unit> m_units;
    CFont m_font;  // made at the first paint
    HWND m_hEdit = nullptr;
    WNDPROC m_pfnEditProc = nullptr;
    int m_nEditUnit = -1;
    CString m_strLastError;
};

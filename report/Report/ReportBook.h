// The spreadsheet control of a report window, hosted by class id, called
// through its dispatch members as the report's windows use them.
#pragma once

#include "CString.h"
#include "SheetControl.h"
#include "Wnd.h"

class CReportBook : public CWnd
{
public:
    // The control as child nID of pParent; hidden unless bVisible.
    BOOL Create(CWnd* pParent, UINT nID, BOOL bVisible, const RECT& rect);
    // The control object behind the site (for the add-in switch and tests).
    CSheetControl* Control() const;

    LONG GetLong(DISPID id) const;
    void PutLong(DISPID id, LONG n);
    BOOL GetBool(DISPID id) const;
    void PutBool(DISPID id, BOOL b);
    CString GetText(DISPID id) const;
    void PutText(DISPID id, LPCSTR psz);
    // A method without arguments.
    void Call(DISPID id);

    LONG MaxRow() const { return GetLong(kSheetDispMaxRow); }
    LONG MaxCol() const { return GetLong(kSheetDispMaxCol); }
    CString TextRC(LONG r, LONG c);
    void PutTextRC(LONG r, LONG c, LPCSTR psz);
    CString FormulaRC(LONG r, LONG c);
    // FALSE when the control refuses the formula.
    BOOL PutFormulaRC(LONG r, LONG c, LPCSTR psz);
    CString FormattedTextRC(LONG r, LONG c);
    short TypeRC(LONG r, LONG c);
    double NumberRC(LONG r, LONG c);
    void PutNumberRC(LONG r, LONG c, double d);
    CString Ref(LONG r, LONG c, BOOL bAbsolute = FALSE);
    void Select(LONG r1, LONG c1, LONG r2, LONG c2);
    void AddSelection(LONG r1, LONG c1, LONG r2, LONG c2);
    void GetSelection(LONG& r1, LONG& c1, LONG& r2, LONG& c2);
    void GetActiveCell(LONG& r, LONG& c);
    void SetActiveCell(LONG r, LONG c);
    void SetProtection(BOOL bLocked, BOOL bHidden);
    void Clear(short nKind);
    void InsertRange(LONG r1, LONG c1, LONG r2, LONG c2, short nKind);
    void DeleteRange(LONG r1, LONG c1, LONG r2, LONG c2, short nKind);
    void CopyRange(LONG r1, LONG c1, LONG r2, LONG c2, LONG hSource, LONG sr1, LONG sc1, LONG sr2, LONG sc2);
    void SetAlignment(short h, BOOL wrap, short v, short o);
    void GetAlignment(short& h, BOOL& wrap, short& v, short& o);
    void SetFont(LPCSTR name, short size, BOOL b, BOOL i, BOOL u, BOOL s, LONG colour, BOOL outline, BOOL shadow);
    void GetFont(CString& name, short& size, BOOL& b, BOOL& i, BOOL& u, BOOL& s, LONG& colour, BOOL& outline, BOOL& shadow);
    void SetDefaultFont(LPCSTR name, short size);
    void SetBorder(short outline, short left, short right, short top, short bottom);
    void SetPattern(short pattern, LONG fg, LONG bg);
    void SetRowHeights(LONG r1, LONG r2, short h, BOOL bDefault);
    void SetColWidths(LONG c1, LONG c2, short w, BOOL bDefault);
    short ColWidth(LONG c);
    short RowHeight(LONG r);
    void SetHeadingMode(BOOL a, BOOL b, BOOL c);
    // The merge-cells property of the selection's cell format, and setting it.
    BOOL SelectionMerged();
    void SetSelectionMerged(BOOL bMerge);
    short AddInRegister(LPCSTR path, BOOL bEnabled);
    void AddInEnable(short id, BOOL bEnabled);
    // The add-in's answers stand for the whole cell that calls it (the format state's add-in).
    void AddInForCell(short id, BOOL bForCell);
    short AddInCount() const;
    LONG WorkbookHandle() const { return GetLong(kSheetDispSS); }
    void CopyAll(LONG hSource);
    // Reads and writes: FALSE with the control's reason.
    BOOL Read(LPCSTR path, CString* pError = nullptr);
    BOOL ReadEx(LPCSTR path, CString* pError = nullptr);
    BOOL Write(LPCSTR path, short nFileType, CString* pError = nullptr);
    // The control's own dialogs; FALSE when cancelled or not there.
    BOOL RunDialog(DISPID id);
    BOOL FilePrint(BOOL bWithDialog);
    BOOL PreviewPage(HDC hdc, short nPage, short* pPages);
    void StartEdit(BOOL bClear, BOOL bInCell, BOOL bArrowsExit);
};

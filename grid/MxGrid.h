// CMxGrid, the wrapper through which host windows drive a grid control they
// hold by class id: every member of the dispatch interface forwarded by its
// DISPID, and the members that pass raw addresses (host callbacks, LOGFONT
// records, report-cell records, the print page rectangle) called on the
// control's native C++ interface, which the control answers to
// QueryInterface with IID_IMxGridNative. Header-only: a host links no grid.
#pragma once

#include "GridDataType.h"
#include "MxDispatch.h"
#include "MxWinGdi.h"
#include "OleDispatchDriver.h"
#include "Wnd.h"

// Lets a host create a grid control and call it along two paths. Properties and methods go by
// number through GetProperty, SetProperty and InvokeHelper, each with type tags that have to fit
// the C++ arguments; calls that carry raw addresses ask Native() for the in-process interface each
// time. Create has to come first, since the other members address the control it makes. On the
// native path a missing interface gives FALSE, nullptr or no action; on the dispatch path each
// result starts as zero, empty or null and is returned as the call left it.
struct GridTitleCell;

// Host callbacks of the grid, in-process only.
using MxGridProcessProc = void (*)(LONG lRow, LONG lCol);
using MxGridAddListProc = void (*)(LONG hWndList, LONG lRow, LONG lCol);
using MxGridSortProc = int (*)(const void* p1, const void* p2);

// {314D6247-9F2F-11D2-88D1-00805FB6680E}: private to the grid and its hosts.
inline constexpr IID IID_IMxGridNative = {0x314D6247, 0x9F2F, 0x11D2, {0x88, 0xD1, 0x00, 0x80, 0x5F, 0xB6, 0x68, 0x0E}};

// Text form, as CreateControl takes it. It differs from IID_IMxGridNative in one digit of the
// first group, 314D6246 here and 314D6247 there, so the two are easily mixed up when copied.
#define MXGRID_CLSID "{314D6246-9F2F-11D2-88D1-00805FB6680E}"
#define MXGRID_PROGID "MxGrid.MxGridCtrl.5"

// The members no dispatch caller reaches.
class IMxGridNative : public IUnknown
{
public:
    // Host and control are built apart and meet through the vtable, so the order and the
    // signatures of these virtuals are a binary contract. Inserting, moving or changing one breaks
    // the slots that an already built control answers; such a change needs a new IID, so that
    // QueryInterface refuses the mismatch.
    virtual BOOL InitData(char** pData, LONG* pColWidths, LONG lColCount, LONG lRowCount, LONG lFixedColCount,
                          LONG lFixedRowCount) = 0;
    // The callback is a bare function address without a context argument, so a host that needs its
    // own object inside it has to reach that by other means, such as a static pointer.
    virtual void SetProcessProc(LONG iCol, MxGridProcessProc pProc) = 0;
    virtual void SetAddListProc(MxGridAddListProc pProc) = 0;
    virtual BOOL UserDefinedSort(MxGridSortProc pfnSortFunction, BOOL bSortByRow) = 0;
    // Setters take a const LOGFONT, getters fill one supplied by the caller. The page head and the
    // page foot have a setter in this interface but no getter.
    virtual BOOL SetGridTitleCellFont(LPCSTR lpszName, const LOGFONT* lpFont) = 0;
    virtual BOOL GetGridTitleCellFont(LPCSTR lpszName, LOGFONT* lpFont) = 0;
    virtual BOOL SetPageHeadCellFont(LPCSTR lpszName, const LOGFONT* lpFont) = 0;
    virtual BOOL SetPageFootCellFont(LPCSTR lpszName, const LOGFONT* lpFont) = 0;
    virtual BOOL SetGridFootCellFont(LPCSTR lpszName, const LOGFONT* lpFont) = 0;
    virtual BOOL GetGridFootCellFont(LPCSTR lpszName, LOGFONT* lpFont) = 0;
    // GridTitleCell is declared but not defined in this header: a host can hold and pass the
    // pointer, but needs the definition from elsewhere to read its fields.
    virtual GridTitleCell* GetGridTitleCellByName(LPCSTR lpszName) = 0;
    virtual GridTitleCell* GetGridFootCellByName(LPCSTR lpszName) = 0;
    // The page rectangle of the print view (GetOption(OP_GET_PRINTSCALE) in-process).
    virtual RECT* GetPrintScale() = 0;
};

// Adds no data member to CWnd. Each getter asks the control at the time of the call, so no value
// kept here can go stale, and repeated reads in a loop cost one call each.
class CMxGrid : public CWnd
{
public:
    // Fixes the class id and passes the rest on unchanged. Being named Create, it hides a base
    // class member of that name for callers that hold a CMxGrid.
    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CreateControl(MXGRID_CLSID, lpszWindowName, dwStyle, rect, pParentWnd, nID);
    }

    // The control's native interface (no reference kept), or nullptr.
    IMxGridNative* Native() const
    {
        IUnknown* unk = GetControlUnknown();
        // Null from the start, because the test below also reads p when QueryInterface reports
        // success.
        void* p = nullptr;
        // The order of the three tests matters: QueryInterface is not called without an object,
        // and p is looked at only after success. A control that does not know the IID ends here
        // too.
        if (!unk || FAILED(unk->QueryInterface(IID_IMxGridNative, &p)) || !p)
            return nullptr;
        // A cast from void* adjusts no address. It is right because QueryInterface hands back the
        // pointer of the very interface that was asked for.
        auto* native = static_cast<IMxGridNative*>(p);
        native->Release();  // the site keeps the control
        // The pointer is borrowed: a caller must not Release it, nor keep it beyond the life of
        // the control. The members below fetch it anew for each call.
        return native;
    }

    // ---- native members ----
    BOOL InitData(char** pData, LONG* pColWidths, LONG lColCount, LONG lRowCount, LONG lFixedColCount, LONG lFixedRowCount)
    {
        // Without the native interface, && gives FALSE before the call is made. With it, any
        // nonzero result of the control becomes exactly 1, since && yields a bool.
        IMxGridNative* n = Native();
        return n && n->InitData(pData, pColWidths, lColCount, lRowCount, lFixedColCount, lFixedRowCount);
    }
    // With no result to return, a missing interface goes unreported: the callback is then not set.
    // A host that depends on it can test Native() first.
    void SetProcessProc(LONG iCol, MxGridProcessProc pProc)
    {
        if (IMxGridNative* n = Native())
            n->SetProcessProc(iCol, pProc);
    }
    void SetAddListProc(MxGridAddListProc pProc)
    {
        if (IMxGridNative* n = Native())
            n->SetAddListProc(pProc);
    }
    // The comparison function has the shape that qsort uses, two untyped pointers and an int. What
    // they point to is decided by the control, so the host's function must cast to the type the
    // control passes.
    BOOL UserDefinedSort(MxGridSortProc pfn, BOOL bSortByRow)
    {
        IMxGridNative* n = Native();
        return n && n->UserDefinedSort(pfn, bSortByRow);
    }
    BOOL SetGridTitleCellFont(LPCSTR lpszName, const LOGFONT* lpFont)
    {
        IMxGridNative* n = Native();
        return n && n->SetGridTitleCellFont(lpszName, lpFont);
    }
    // If no native interface was found, *lpFont stays as the caller had it, so the record is worth
    // reading only after TRUE.
    BOOL GetGridTitleCellFont(LPCSTR lpszName, LOGFONT* lpFont)
    {
        IMxGridNative* n = Native();
        return n && n->GetGridTitleCellFont(lpszName, lpFont);
    }
    BOOL SetPageHeadCellFont(LPCSTR lpszName, const LOGFONT* lpFont)
    {
        IMxGridNative* n = Native();
        return n && n->SetPageHeadCellFont(lpszName, lpFont);
    }
    BOOL SetPageFootCellFont(LPCSTR lpszName, const LOGFONT* lpFont)
    {
        IMxGridNative* n = Native();
        return n && n->SetPageFootCellFont(lpszName, lpFont);
    }
    BOOL SetGridFootCellFont(LPCSTR lpszName, const LOGFONT* lpFont)
    {
        IMxGridNative* n = Native();
        return n && n->SetGridFootCellFont(lpszName, lpFont);
    }
    BOOL GetGridFootCellFont(LPCSTR lpszName, LOGFONT* lpFont)
    {
        IMxGridNative* n = Native();
        return n && n->GetGridFootCellFont(lpszName, lpFont);
    }
    // nullptr stands for a missing interface as well as for a null from the control itself. The
    // pointer is passed through without a copy, so writing through it changes the memory the
    // control named.
    GridTitleCell* GetGridTitleCellByName(LPCSTR lpszName)
    {
        IMxGridNative* n = Native();
        return n ? n->GetGridTitleCellByName(lpszName) : nullptr;
    }
    GridTitleCell* GetGridFootCellByName(LPCSTR lpszName)
    {
        IMxGridNative* n = Native();
        return n ? n->GetGridFootCellByName(lpszName) : nullptr;
    }
    // The host gets the address of the RECT and not a copy; to keep the values across later grid
    // calls, copy the struct.
    RECT* GetPrintScale()
    {
        IMxGridNative* n = Native();
        return n ? n->GetPrintScale() : nullptr;
    }

    // ---- by DISPID ----
    BOOL GetSavePicToRes() const
    {
        // This zero is what the getter returns if GetProperty writes nothing. The tag has to fit
        // the variable: VT_BOOL with BOOL, VT_I4 with LONG, VT_I2 with SHORT, VT_BSTR with
        // CString. A wrong tag would make the call write a different size or kind of value than r
        // holds.
        BOOL r = 0;
        GetProperty(1, VT_BOOL, &r);
        return r;
    }
    // A setter repeats the number and the tag of its getter. The two must be changed together, or
    // a value written under one number is read back under another.
    void SetSavePicToRes(BOOL v) { SetProperty(1, VT_BOOL, v); }
    // The frame flags run left, top, right, bottom under 2 to 5. The margins at 50 to 53 keep that
    // order, but the DisTo properties at 39 to 42 run left, right, top, bottom.
    BOOL GetPrintFrameLeft() const
    {
        BOOL r = 0;
        GetProperty(2, VT_BOOL, &r);
        return r;
    }
    void SetPrintFrameLeft(BOOL v) { SetProperty(2, VT_BOOL, v); }
    BOOL GetPrintFrameTop() const
    {
        BOOL r = 0;
        GetProperty(3, VT_BOOL, &r);
        return r;
    }
    void SetPrintFrameTop(BOOL v) { SetProperty(3, VT_BOOL, v); }
    BOOL GetPrintFrameRight() const
    {
        BOOL r = 0;
        GetProperty(4, VT_BOOL, &r);
        return r;
    }
    void SetPrintFrameRight(BOOL v) { SetProperty(4, VT_BOOL, v); }
    BOOL GetPrintFrameBottom() const
    {
        BOOL r = 0;
        GetProperty(5, VT_BOOL, &r);
        return r;
    }
    void SetPrintFrameBottom(BOOL v) { SetProperty(5, VT_BOOL, v); }
    LONG GetPrintFrameWidth() const
    {
        LONG r = 0;
        GetProperty(6, VT_I4, &r);
        return r;
    }
    void SetPrintFrameWidth(LONG v) { SetProperty(6, VT_I4, v); }
    LONG GetPrintFrameColor() const
    {
        LONG r = 0;
        GetProperty(7, VT_I4, &r);
        return r;
    }
    // A colour travels as a plain 32-bit number: a host that passes RGB(255, 0, 0) sends 255,
    // since a COLORREF keeps red in the low byte.
    void SetPrintFrameColor(LONG v) { SetProperty(7, VT_I4, v); }
    LONG GetPrintPaperSize() const
    {
        LONG r = 0;
        GetProperty(8, VT_I4, &r);
        return r;
    }
    void SetPrintPaperSize(LONG v) { SetProperty(8, VT_I4, v); }
    BOOL GetPrintLandscape() const
    {
        BOOL r = 0;
        GetProperty(9, VT_BOOL, &r);
        return r;
    }
    void SetPrintLandscape(BOOL v) { SetProperty(9, VT_BOOL, v); }
    LONG GetTextColor() const
    {
        LONG r = 0;
        GetProperty(10, VT_I4, &r);
        return r;
    }
    void SetTextColor(LONG v) { SetProperty(10, VT_I4, v); }
    BOOL GetRowSelectFlag() const
    {
        BOOL r = 0;
        GetProperty(11, VT_BOOL, &r);
        return r;
    }
    void SetRowSelectFlag(BOOL v) { SetProperty(11, VT_BOOL, v); }
    BOOL GetTopFixedButtonStyle() const
    {
        BOOL r = 0;
        GetProperty(12, VT_BOOL, &r);
        return r;
    }
    void SetTopFixedButtonStyle(BOOL v) { SetProperty(12, VT_BOOL, v); }
    BOOL GetLeftFixedButtonStyle() const
    {
        BOOL r = 0;
        GetProperty(13, VT_BOOL, &r);
        return r;
    }
    void SetLeftFixedButtonStyle(BOOL v) { SetProperty(13, VT_BOOL, v); }
    // The two selection colours are not neighbours: the text colour is property 14, the background
    // property 37.
    LONG GetSelTextColor() const
    {
        LONG r = 0;
        GetProperty(14, VT_I4, &r);
        return r;
    }
    void SetSelTextColor(LONG v) { SetProperty(14, VT_I4, v); }
    LONG GetGridLineType() const
    {
        LONG r = 0;
        GetProperty(15, VT_I4, &r);
        return r;
    }
    void SetGridLineType(LONG v) { SetProperty(15, VT_I4, v); }
    BOOL GetReadOnly() const
    {
        BOOL r = 0;
        GetProperty(16, VT_BOOL, &r);
        return r;
    }
    void SetReadOnly(BOOL v) { SetProperty(16, VT_BOOL, v); }
    // A 16-bit property. SetRowDistance takes a SHORT, so an int argument is narrowed before the
    // call is made: 40000 would arrive as -25536.
    SHORT GetRowDistance() const
    {
        SHORT r = 0;
        GetProperty(17, VT_I2, &r);
        return r;
    }
    void SetRowDistance(SHORT v) { SetProperty(17, VT_I2, v); }
    // Column comes before row in this pair (18 and 19) and in the next (20 and 21), while the
    // counts at 27 and 28 and the current cell at 45 and 46 put the row first.
    LONG GetFixedColCount() const
    {
        LONG r = 0;
        GetProperty(18, VT_I4, &r);
        return r;
    }
    void SetFixedColCount(LONG v) { SetProperty(18, VT_I4, v); }
    LONG GetFixedRowCount() const
    {
        LONG r = 0;
        GetProperty(19, VT_I4, &r);
        return r;
    }
    void SetFixedRowCount(LONG v) { SetProperty(19, VT_I4, v); }
    LONG GetCurrentMinCol() const
    {
        LONG r = 0;
        GetProperty(20, VT_I4, &r);
        return r;
    }
    void SetCurrentMinCol(LONG v) { SetProperty(20, VT_I4, v); }
    LONG GetCurrentMinRow() const
    {
        LONG r = 0;
        GetProperty(21, VT_I4, &r);
        return r;
    }
    void SetCurrentMinRow(LONG v) { SetProperty(21, VT_I4, v); }
    // A string property comes over as a BSTR and ends in a CString, which is empty if nothing was
    // written. Changing the returned string does not touch the property.
    CString GetBkgrndMap() const
    {
        CString r;
        GetProperty(22, VT_BSTR, &r);
        return r;
    }
    // Takes LPCSTR although the tag is VT_BSTR: the conversion is left to SetProperty, so no BSTR
    // is allocated or freed here.
    void SetBkgrndMap(LPCSTR v) { SetProperty(22, VT_BSTR, v); }
    LONG GetGridLineColor() const
    {
        LONG r = 0;
        GetProperty(23, VT_I4, &r);
        return r;
    }
    void SetGridLineColor(LONG v) { SetProperty(23, VT_I4, v); }
    LONG GetGridBackColor() const
    {
        LONG r = 0;
        GetProperty(24, VT_I4, &r);
        return r;
    }
    void SetGridBackColor(LONG v) { SetProperty(24, VT_I4, v); }
    BOOL GetTile() const
    {
        BOOL r = 0;
        GetProperty(25, VT_BOOL, &r);
        return r;
    }
    void SetTile(BOOL v) { SetProperty(25, VT_BOOL, v); }
    // This index has 16 bits, unlike the one of SetRowImageIndex, which goes as a LONG.
    SHORT GetSelectedImageIndex() const
    {
        SHORT r = 0;
        GetProperty(26, VT_I2, &r);
        return r;
    }
    void SetSelectedImageIndex(SHORT v) { SetProperty(26, VT_I2, v); }
    // 0 can mean a grid without rows or a call that wrote nothing; the value alone does not tell
    // the two apart.
    LONG GetRowCount() const
    {
        LONG r = 0;
        GetProperty(27, VT_I4, &r);
        return r;
    }
    void SetRowCount(LONG v) { SetProperty(27, VT_I4, v); }
    LONG GetColCount() const
    {
        LONG r = 0;
        GetProperty(28, VT_I4, &r);
        return r;
    }
    void SetColCount(LONG v) { SetProperty(28, VT_I4, v); }
    BOOL GetMultiSelFlag() const
    {
        BOOL r = 0;
        GetProperty(29, VT_BOOL, &r);
        return r;
    }
    void SetMultiSelFlag(BOOL v) { SetProperty(29, VT_BOOL, v); }
    BOOL GetAlignToAllClient() const
    {
        BOOL r = 0;
        GetProperty(30, VT_BOOL, &r);
        return r;
    }
    void SetAlignToAllClient(BOOL v) { SetProperty(30, VT_BOOL, v); }
    BOOL GetColWidthFixed() const
    {
        BOOL r = 0;
        GetProperty(31, VT_BOOL, &r);
        return r;
    }
    void SetColWidthFixed(BOOL v) { SetProperty(31, VT_BOOL, v); }
    // The colours of the fixed areas are grouped by kind and not by side: the backgrounds of left
    // and top are 32 and 33, their text colours 34 and 35.
    LONG GetLeftFixedBkColor() const
    {
        LONG r = 0;
        GetProperty(32, VT_I4, &r);
        return r;
    }
    void SetLeftFixedBkColor(LONG v) { SetProperty(32, VT_I4, v); }
    LONG GetTopFixedBkColor() const
    {
        LONG r = 0;
        GetProperty(33, VT_I4, &r);
        return r;
    }
    void SetTopFixedBkColor(LONG v) { SetProperty(33, VT_I4, v); }
    LONG GetLeftFixedTextColor() const
    {
        LONG r = 0;
        GetProperty(34, VT_I4, &r);
        return r;
    }
    void SetLeftFixedTextColor(LONG v) { SetProperty(34, VT_I4, v); }
    LONG GetTopFixedTextColor() const
    {
        LONG r = 0;
        GetProperty(35, VT_I4, &r);
        return r;
    }
    void SetTopFixedTextColor(LONG v) { SetProperty(35, VT_I4, v); }
    // The image list crosses as a LONG, so the host has to cast its handle to and from 32 bits.
    // The wrapper neither copies nor destroys the list.
    LONG GetImageList() const
    {
        LONG r = 0;
        GetProperty(36, VT_I4, &r);
        return r;
    }
    void SetImageList(LONG v) { SetProperty(36, VT_I4, v); }
    LONG GetSelBkColor() const
    {
        LONG r = 0;
        GetProperty(37, VT_I4, &r);
        return r;
    }
    void SetSelBkColor(LONG v) { SetProperty(37, VT_I4, v); }
    SHORT GetEnterMoveWay() const
    {
        SHORT r = 0;
        GetProperty(38, VT_I2, &r);
        return r;
    }
    void SetEnterMoveWay(SHORT v) { SetProperty(38, VT_I2, v); }
    LONG GetDisToLeftBorder() const
    {
        LONG r = 0;
        GetProperty(39, VT_I4, &r);
        return r;
    }
    void SetDisToLeftBorder(LONG v) { SetProperty(39, VT_I4, v); }
    LONG GetDisToRightBorder() const
    {
        LONG r = 0;
        GetProperty(40, VT_I4, &r);
        return r;
    }
    void SetDisToRightBorder(LONG v) { SetProperty(40, VT_I4, v); }
    LONG GetDisToTopBorder() const
    {
        LONG r = 0;
        GetProperty(41, VT_I4, &r);
        return r;
    }
    void SetDisToTopBorder(LONG v) { SetProperty(41, VT_I4, v); }
    LONG GetDisToBottomBorder() const
    {
        LONG r = 0;
        GetProperty(42, VT_I4, &r);
        return r;
    }
    void SetDisToBottomBorder(LONG v) { SetProperty(42, VT_I4, v); }
    BOOL GetSaveGridTitleToFile() const
    {
        BOOL r = 0;
        GetProperty(43, VT_BOOL, &r);
        return r;
    }
    void SetSaveGridTitleToFile(BOOL v) { SetProperty(43, VT_BOOL, v); }
    BOOL GetGridTitleEditable() const
    {
        BOOL r = 0;
        GetProperty(44, VT_BOOL, &r);
        return r;
    }
    void SetGridTitleEditable(BOOL v) { SetProperty(44, VT_BOOL, v); }
    // Row and column are separate properties, so setting both takes two calls with a state in
    // between. SetFocusToCell passes a row and a column in one call.
    LONG GetCurrentRow() const
    {
        LONG r = 0;
        GetProperty(45, VT_I4, &r);
        return r;
    }
    void SetCurrentRow(LONG v) { SetProperty(45, VT_I4, v); }
    LONG GetCurrentColumn() const
    {
        LONG r = 0;
        GetProperty(46, VT_I4, &r);
        return r;
    }
    void SetCurrentColumn(LONG v) { SetProperty(46, VT_I4, v); }
    BOOL GetEnableScript() const
    {
        BOOL r = 0;
        GetProperty(47, VT_BOOL, &r);
        return r;
    }
    void SetEnableScript(BOOL v) { SetProperty(47, VT_BOOL, v); }
    BOOL GetBorder3D() const
    {
        BOOL r = 0;
        GetProperty(48, VT_BOOL, &r);
        return r;
    }
    void SetBorder3D(BOOL v) { SetProperty(48, VT_BOOL, v); }
    // The flag can be written as well as read, so a host can reset it, for example after storing
    // the content by its own means.
    BOOL GetModified() const
    {
        BOOL r = 0;
        GetProperty(49, VT_BOOL, &r);
        return r;
    }
    void SetModified(BOOL v) { SetProperty(49, VT_BOOL, v); }
    LONG GetPMarginLeft() const
    {
        LONG r = 0;
        GetProperty(50, VT_I4, &r);
        return r;
    }
    void SetPMarginLeft(LONG v) { SetProperty(50, VT_I4, v); }
    LONG GetPMarginTop() const
    {
        LONG r = 0;
        GetProperty(51, VT_I4, &r);
        return r;
    }
    void SetPMarginTop(LONG v) { SetProperty(51, VT_I4, v); }
    LONG GetPMarginRight() const
    {
        LONG r = 0;
        GetProperty(52, VT_I4, &r);
        return r;
    }
    void SetPMarginRight(LONG v) { SetProperty(52, VT_I4, v); }
    LONG GetPMarginBottom() const
    {
        LONG r = 0;
        GetProperty(53, VT_I4, &r);
        return r;
    }
    void SetPMarginBottom(LONG v) { SetProperty(53, VT_I4, v); }
    // The property numbers jump from 53 to 167, because 55 to 166 belong to methods. After 170 the
    // methods go on, so a number alone does not show which kind of call it needs.
    CString GetstrSQL() const
    {
        CString r;
        GetProperty(167, VT_BSTR, &r);
        return r;
    }
    void SetstrSQL(LPCSTR v) { SetProperty(167, VT_BSTR, v); }
    CString GetstrDatabase() const
    {
        CString r;
        GetProperty(168, VT_BSTR, &r);
        return r;
    }
    void SetstrDatabase(LPCSTR v) { SetProperty(168, VT_BSTR, v); }
    BOOL GetUseDefaultDataViewWnd() const
    {
        BOOL r = 0;
        GetProperty(169, VT_BOOL, &r);
        return r;
    }
    void SetUseDefaultDataViewWnd(BOOL v) { SetProperty(169, VT_BOOL, v); }
    CString GetstrTableName() const
    {
        CString r;
        GetProperty(170, VT_BSTR, &r);
        return r;
    }
    void SetstrTableName(LPCSTR v) { SetProperty(170, VT_BSTR, v); }
    // Methods go through InvokeHelper with DISPATCH_METHOD. VT_EMPTY and the null result address
    // belong together and say that no result is wanted.
    void ShowPropertyPage()
    {
        static const BYTE params[] = VTS_NONE;
        InvokeHelper(55, DISPATCH_METHOD, VT_EMPTY, nullptr, params);
    }
    BOOL SetCellText(LONG iRow, LONG iCol, LPCSTR lpszText)
    {
        // The VTS_ macros are adjacent string literals that the compiler joins into one array with
        // an entry for each argument. Number, order and type must follow the arguments after
        // params, here two LONGs and a string, since InvokeHelper learns from these entries what
        // it was given.
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(56, DISPATCH_METHOD, VT_BOOL, &r, params, iRow, iCol, lpszText);
        return r;
    }
    CString GetCellText(LONG iRow, LONG iCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        CString r;
        InvokeHelper(57, DISPATCH_METHOD, VT_BSTR, &r, params, iRow, iCol);
        return r;
    }
    // Both arguments go as VT_I4, but the result is VT_I2, and r is a SHORT to match the result
    // tag.
    SHORT SetFieldType(LONG iFieldindex, LONG siValue)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        SHORT r = 0;
        InvokeHelper(60, DISPATCH_METHOD, VT_I2, &r, params, iFieldindex, siValue);
        return r;
    }
    BOOL SetDataMode(BOOL bExternalData)
    {
        static const BYTE params[] = VTS_BOOL;
        BOOL r = 0;
        InvokeHelper(61, DISPATCH_METHOD, VT_BOOL, &r, params, bExternalData);
        return r;
    }
    // Returns a LONG and not the BOOL that its neighbour SetRowTextColor gives, so a test for
    // nonzero need not mean success.
    LONG SetRowImageIndex(LONG lRow, LONG lIndex)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        LONG r = 0;
        InvokeHelper(62, DISPATCH_METHOD, VT_I4, &r, params, lRow, lIndex);
        return r;
    }
    BOOL SetRowTextColor(LONG lRow, LONG lIndex)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(63, DISPATCH_METHOD, VT_BOOL, &r, params, lRow, lIndex);
        return r;
    }
    // Column first, then width. Both are LONG, so a call with the two swapped still compiles.
    BOOL SetColumnWidth(LONG lCol, LONG lWidth)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(64, DISPATCH_METHOD, VT_BOOL, &r, params, lCol, lWidth);
        return r;
    }
    BOOL DeleteContent()
    {
        static const BYTE params[] = VTS_NONE;
        BOOL r = 0;
        InvokeHelper(65, DISPATCH_METHOD, VT_BOOL, &r, params);
        return r;
    }
    // The wrapper passes the flag on and keeps no count, so a host whose nested helpers each
    // switch it has to pair the calls itself.
    void SetDrawFlag(BOOL bDraw)
    {
        static const BYTE params[] = VTS_BOOL;
        InvokeHelper(66, DISPATCH_METHOD, VT_EMPTY, nullptr, params, bDraw);
    }
    // A width of 0 can be the column's real value or just the preset of r.
    LONG GetColumnWidth(LONG lCol)
    {
        static const BYTE params[] = VTS_I4;
        LONG r = 0;
        InvokeHelper(67, DISPATCH_METHOD, VT_I4, &r, params, lCol);
        return r;
    }
    LONG GetTopIndex()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(68, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    LONG GetDisRowCount()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(69, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    // The bitmap handle goes as a 32-bit number. The wrapper itself neither copies nor deletes the
    // bitmap.
    BOOL SetBitmap(LONG hBitmap)
    {
        static const BYTE params[] = VTS_I4;
        BOOL r = 0;
        InvokeHelper(70, DISPATCH_METHOD, VT_BOOL, &r, params, hBitmap);
        return r;
    }
    BOOL ReleasePicData(LONG lpData)
    {
        static const BYTE params[] = VTS_I4;
        BOOL r = 0;
        InvokeHelper(71, DISPATCH_METHOD, VT_BOOL, &r, params, lpData);
        return r;
    }
    BOOL EditCell(LONG lRow, LONG lCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(72, DISPATCH_METHOD, VT_BOOL, &r, params, lRow, lCol);
        return r;
    }
    BOOL EndEdit()
    {
        static const BYTE params[] = VTS_NONE;
        BOOL r = 0;
        InvokeHelper(73, DISPATCH_METHOD, VT_BOOL, &r, params);
        return r;
    }
    // Row first, then column, as in EditCell, SetCellText and SetFocusToCell. The mixed order
    // exists in the property numbers, not in these arguments.
    BOOL EnsureVisible(LONG lRow, LONG lCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(74, DISPATCH_METHOD, VT_BOOL, &r, params, lRow, lCol);
        return r;
    }
    // A title cell is addressed by its name, passed first; the caption is the text in second
    // place. Both are strings, so mixing them up compiles.
    BOOL SetGridTitleCellCaption(LPCSTR lpszName, LPCSTR lpszContent)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(75, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lpszContent);
        return r;
    }
    // Old name first, new name second. The other title calls go by name, so a host that stores
    // cell names has to update its own copy after a successful change.
    BOOL ChangeGridTitleCellName(LPCSTR lpszOldName, LPCSTR lpszNewName)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(76, DISPATCH_METHOD, VT_BOOL, &r, params, lpszOldName, lpszNewName);
        return r;
    }
    // lOption chooses which of the cell's widths is meant and is sent as it is.
    // GetGridTitleSomeWidth takes the same name and option to read it back.
    BOOL SetGridTitleSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(77, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lOption, lWidth);
        return r;
    }
    BOOL SetGridTitleCellSomeColor(LPCSTR lpszName, LONG lOption, LONG crColor)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(78, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lOption, crColor);
        return r;
    }
    BOOL SetGridTitleCellAlign(LPCSTR lpszName, LONG lAlign)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        BOOL r = 0;
        InvokeHelper(79, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lAlign);
        return r;
    }
    // The four numbers are edges in the order of a RECT, not a position and a size: a cell 90 wide
    // and 30 high at (10, 20) is passed as 10, 20, 100, 50.
    BOOL SetGridTitleCellPosition(LPCSTR lpszName, LONG lLeft, LONG lTop, LONG lRight, LONG lBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(80, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lLeft, lTop, lRight, lBottom);
        return r;
    }
    // Has the same argument list as SetGridTitleCellPosition, with id 81 in place of 80. A
    // mistyped id would therefore pass the type check and carry out the other action.
    BOOL AddGridTitleCell(LPCSTR lpszName, LONG lLeft, LONG lTop, LONG lRight, LONG lBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(81, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lLeft, lTop, lRight, lBottom);
        return r;
    }
    // hHandle is passed on unread, so a zero reaches the control as well.
    BOOL ReleaseGridTitleData(LONG hHandle)
    {
        static const BYTE params[] = VTS_I4;
        BOOL r = 0;
        InvokeHelper(82, DISPATCH_METHOD, VT_BOOL, &r, params, hHandle);
        return r;
    }
    BOOL SaveGridTitle(LPCSTR lpszFileName)
    {
        static const BYTE params[] = VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(83, DISPATCH_METHOD, VT_BOOL, &r, params, lpszFileName);
        return r;
    }
    // The ids are not continuous: 84 is skipped here, and 58, 59, 90, 93, 114 and 137 have no
    // member in this class either. A new wrapper needs the number from the control's interface,
    // not the next free one.
    LONG GetGridTitleCellAlign(LPCSTR lpszName)
    {
        static const BYTE params[] = VTS_BSTR;
        LONG r = 0;
        InvokeHelper(85, DISPATCH_METHOD, VT_I4, &r, params, lpszName);
        return r;
    }
    CString GetGridTitleCellCaption(LPCSTR lpszName)
    {
        static const BYTE params[] = VTS_BSTR;
        CString r;
        InvokeHelper(86, DISPATCH_METHOD, VT_BSTR, &r, params, lpszName);
        return r;
    }
    // VTS_PI4 passes addresses, so the results are written straight into the caller's four LONGs.
    // The wrapper does not preset them: give them values beforehand or read them only after TRUE.
    BOOL GetGridTitleCellPosition(LPCSTR lpszName, LONG* plLeft, LONG* plTop, LONG* plRight, LONG* plBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4;
        BOOL r = 0;
        InvokeHelper(87, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, plLeft, plTop, plRight, plBottom);
        return r;
    }
    LONG GetGridTitleSomeWidth(LPCSTR lpszName, LONG lOption)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        LONG r = 0;
        InvokeHelper(88, DISPATCH_METHOD, VT_I4, &r, params, lpszName, lOption);
        return r;
    }
    // Colours come back as a LONG, in which 0 is also black; a host cannot read a failure from
    // that value.
    LONG GetGridTitleCellSomeColor(LPCSTR lpszName, LONG lOption)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        LONG r = 0;
        InvokeHelper(89, DISPATCH_METHOD, VT_I4, &r, params, lpszName, lOption);
        return r;
    }
    // Two flags in a row, preview before setup: PrintGrid(TRUE, FALSE) passes TRUE for the preview
    // and FALSE for the print setup.
    BOOL PrintGrid(BOOL bPreview, BOOL bPrintSetup)
    {
        static const BYTE params[] = VTS_BOOL VTS_BOOL;
        BOOL r = 0;
        InvokeHelper(91, DISPATCH_METHOD, VT_BOOL, &r, params, bPreview, bPrintSetup);
        return r;
    }
    // The result is a name of the kind the title calls take as lpszName. Test it for empty before
    // passing it on.
    CString GetSelectedTitleCellName()
    {
        static const BYTE params[] = VTS_NONE;
        CString r;
        InvokeHelper(92, DISPATCH_METHOD, VT_BSTR, &r, params);
        return r;
    }
    // GetUndoCount and GetRedoCount give a number, DoUndo and DoRedo a flag. A host can enable its
    // commands by the counts and see from the flag whether a step succeeded.
    LONG GetUndoCount()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(94, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    LONG GetRedoCount()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(95, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    void GridTitleSelectAll()
    {
        static const BYTE params[] = VTS_NONE;
        InvokeHelper(96, DISPATCH_METHOD, VT_EMPTY, nullptr, params);
    }
    BOOL DoUndo()
    {
        static const BYTE params[] = VTS_NONE;
        BOOL r = 0;
        InvokeHelper(97, DISPATCH_METHOD, VT_BOOL, &r, params);
        return r;
    }
    BOOL DoRedo()
    {
        static const BYTE params[] = VTS_NONE;
        BOOL r = 0;
        InvokeHelper(98, DISPATCH_METHOD, VT_BOOL, &r, params);
        return r;
    }
    // The three Can queries return a flag, but DoCut, DoCopy and DoPaste return nothing, so a host
    // that wants to know whether the command applies has to ask first.
    BOOL CanCut()
    {
        static const BYTE params[] = VTS_NONE;
        BOOL r = 0;
        InvokeHelper(99, DISPATCH_METHOD, VT_BOOL, &r, params);
        return r;
    }
    BOOL CanCopy()
    {
        static const BYTE params[] = VTS_NONE;
        BOOL r = 0;
        InvokeHelper(100, DISPATCH_METHOD, VT_BOOL, &r, params);
        return r;
    }
    BOOL CanPaste()
    {
        static const BYTE params[] = VTS_NONE;
        BOOL r = 0;
        InvokeHelper(101, DISPATCH_METHOD, VT_BOOL, &r, params);
        return r;
    }
    void DoCut()
    {
        static const BYTE params[] = VTS_NONE;
        InvokeHelper(102, DISPATCH_METHOD, VT_EMPTY, nullptr, params);
    }
    void DoCopy()
    {
        static const BYTE params[] = VTS_NONE;
        InvokeHelper(103, DISPATCH_METHOD, VT_EMPTY, nullptr, params);
    }
    void DoPaste()
    {
        static const BYTE params[] = VTS_NONE;
        InvokeHelper(104, DISPATCH_METHOD, VT_EMPTY, nullptr, params);
    }
    BOOL DeleteRow(LONG lStartLine, LONG lLineNum)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(105, DISPATCH_METHOD, VT_BOOL, &r, params, lStartLine, lLineNum);
        return r;
    }
    BOOL SwapRow(LONG lRow1, LONG lRow2)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(106, DISPATCH_METHOD, VT_BOOL, &r, params, lRow1, lRow2);
        return r;
    }
    // Position first, then how many, as in InsertRow and DeleteColumn.
    BOOL InsertColumn(LONG lColAfter, LONG lInsertCount)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(107, DISPATCH_METHOD, VT_BOOL, &r, params, lColAfter, lInsertCount);
        return r;
    }
    // The second value is a count and not the last column: columns 2 to 4 are passed as (2, 3).
    BOOL DeleteColumn(LONG lStartColumn, LONG lColumnCount)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(108, DISPATCH_METHOD, VT_BOOL, &r, params, lStartColumn, lColumnCount);
        return r;
    }
    BOOL SwapColumn(LONG lColumn1, LONG lColumn2)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(109, DISPATCH_METHOD, VT_BOOL, &r, params, lColumn1, lColumn2);
        return r;
    }
    BOOL InsertRow(LONG lRowAfter, LONG lInsertCount)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(110, DISPATCH_METHOD, VT_BOOL, &r, params, lRowAfter, lInsertCount);
        return r;
    }
    // Target first and source second, the order of memcpy: CopyRowToRow(5, 2) names row 5 as the
    // one written. CopyColToCol keeps the same order.
    BOOL CopyRowToRow(LONG lRowTo, LONG lRowFrom)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(111, DISPATCH_METHOD, VT_BOOL, &r, params, lRowTo, lRowFrom);
        return r;
    }
    BOOL CopyColToCol(LONG lColTo, LONG lColFrom)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(112, DISPATCH_METHOD, VT_BOOL, &r, params, lColTo, lColFrom);
        return r;
    }
    // Three sort calls go by DISPID: this one takes a column number, OrderByColumnEx a description
    // string with the same two flags, and OrderByCol a column without bAsString. UserDefinedSort
    // needs a function address and so takes the native path.
    BOOL OrderByColumn(LONG lColumn, BOOL bAsString, BOOL bInc)
    {
        static const BYTE params[] = VTS_I4 VTS_BOOL VTS_BOOL;
        BOOL r = 0;
        InvokeHelper(113, DISPATCH_METHOD, VT_BOOL, &r, params, lColumn, bAsString, bInc);
        return r;
    }
    BOOL SetFieldFloatPrecision(LONG lFieldIndex, SHORT siPrecision)
    {
        static const BYTE params[] = VTS_I4 VTS_I2;
        BOOL r = 0;
        InvokeHelper(115, DISPATCH_METHOD, VT_BOOL, &r, params, lFieldIndex, siPrecision);
        return r;
    }
    // Start row and number of rows, not first and last: four rows from row 2 on are passed as 2,
    // 4. The sum is a double, so both the tag VT_R8 and r have to stay that type.
    double SumOfColumn(LONG lColumn, LONG lStartRow, LONG lRowCount)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_I4;
        double r = 0;
        InvokeHelper(116, DISPATCH_METHOD, VT_R8, &r, params, lColumn, lStartRow, lRowCount);
        return r;
    }
    // The two flags lie between two LONGs. BOOL and LONG convert into each other silently, so the
    // compiler does not catch a misplaced argument.
    BOOL SetFieldDateFormat(LONG lField, BOOL UseNow, BOOL Is24, LONG dwType)
    {
        static const BYTE params[] = VTS_I4 VTS_BOOL VTS_BOOL VTS_I4;
        BOOL r = 0;
        InvokeHelper(117, DISPATCH_METHOD, VT_BOOL, &r, params, lField, UseNow, Is24, dwType);
        return r;
    }
    // The icon for true comes first, the one for false second, as in GetBoolIconHandle and in the
    // texts of SetBoolDisString.
    BOOL SetBoolIconHandle(LONG hIconTrue, LONG hIconFalse)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(118, DISPATCH_METHOD, VT_BOOL, &r, params, hIconTrue, hIconFalse);
        return r;
    }
    // Unlike the setter, it passes the addresses of two LONGs (VTS_PI4): the handles arrive there,
    // and r carries just the outcome.
    BOOL GetBoolIconHandle(LONG* phIconTrue, LONG* phIconFalse)
    {
        static const BYTE params[] = VTS_PI4 VTS_PI4;
        BOOL r = 0;
        InvokeHelper(119, DISPATCH_METHOD, VT_BOOL, &r, params, phIconTrue, phIconFalse);
        return r;
    }
    // The point goes in as x, y, but the cell comes out as row, column, so x and the column it
    // falls in stand at opposite ends of the list. Both outputs are LONG*, so crossing them
    // compiles.
    BOOL GetCellFromPos(LONG xPos, LONG yPos, LONG* pRow, LONG* pCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_PI4 VTS_PI4;
        BOOL r = 0;
        InvokeHelper(120, DISPATCH_METHOD, VT_BOOL, &r, params, xPos, yPos, pRow, pCol);
        return r;
    }
    SHORT GetFieldType(LONG lColumn)
    {
        static const BYTE params[] = VTS_I4;
        SHORT r = 0;
        InvokeHelper(121, DISPATCH_METHOD, VT_I2, &r, params, lColumn);
        return r;
    }
    BOOL SetRowBackColor(LONG lRow, LONG crColor)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(122, DISPATCH_METHOD, VT_BOOL, &r, params, lRow, crColor);
        return r;
    }
    // One row for each call, with bAddSel telling whether the present selection is to stay.
    // IsRowSelected also asks about one row, so finding several selected rows takes a loop.
    BOOL SelectRow(LONG lRow, BOOL bAddSel)
    {
        static const BYTE params[] = VTS_I4 VTS_BOOL;
        BOOL r = 0;
        InvokeHelper(123, DISPATCH_METHOD, VT_BOOL, &r, params, lRow, bAddSel);
        return r;
    }
    BOOL SetFocusToCell(LONG lRow, LONG lCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(124, DISPATCH_METHOD, VT_BOOL, &r, params, lRow, lCol);
        return r;
    }
    BOOL OrderByColumnEx(LPCSTR lpszOrderDesc, BOOL bAsString, BOOL bInc)
    {
        static const BYTE params[] = VTS_BSTR VTS_BOOL VTS_BOOL;
        BOOL r = 0;
        InvokeHelper(125, DISPATCH_METHOD, VT_BOOL, &r, params, lpszOrderDesc, bAsString, bInc);
        return r;
    }
    // The value is 32 bits wide. An index or an id fits, but the address of an object fits only in
    // a 32-bit build, so a 64-bit host should store an index into a table of its own.
    LONG SetRowData(LONG lRow, LONG dwRowData)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        LONG r = 0;
        InvokeHelper(126, DISPATCH_METHOD, VT_I4, &r, params, lRow, dwRowData);
        return r;
    }
    // 0 is both the preset of r and a value that may have been stored; a host that must tell them
    // apart can store numbers from 1 on.
    LONG GetRowData(LONG lRow)
    {
        static const BYTE params[] = VTS_I4;
        LONG r = 0;
        InvokeHelper(127, DISPATCH_METHOD, VT_I4, &r, params, lRow);
        return r;
    }
    // Takes the same row and column as GetCellText but calls 128 and not 57. The two strings need
    // not be equal, so one call cannot stand in for the other.
    CString GetCellDisString(LONG lRow, LONG lCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        CString r;
        InvokeHelper(128, DISPATCH_METHOD, VT_BSTR, &r, params, lRow, lCol);
        return r;
    }
    // Event name first, code second; GetEventCode takes the same name to read it back. The code is
    // handed over as text and is not examined here.
    BOOL SetEventCode(LPCSTR lpszEvent, LPCSTR lpszCode)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(129, DISPATCH_METHOD, VT_BOOL, &r, params, lpszEvent, lpszCode);
        return r;
    }
    CString GetEventCode(LPCSTR lpszEventName)
    {
        static const BYTE params[] = VTS_BSTR;
        CString r;
        InvokeHelper(130, DISPATCH_METHOD, VT_BSTR, &r, params, lpszEventName);
        return r;
    }
    // Writing and loading by file (131, 132) have counterparts that work with a LONG (133, 134).
    // The file call returns a flag, while WriteResToBlob returns the value itself, 0 if none came
    // back.
    BOOL WriteResToFile(LPCSTR lpszFileNmae)
    {
        static const BYTE params[] = VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(131, DISPATCH_METHOD, VT_BOOL, &r, params, lpszFileNmae);
        return r;
    }
    BOOL LoadFromResFile(LPCSTR lpszResFile)
    {
        static const BYTE params[] = VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(132, DISPATCH_METHOD, VT_BOOL, &r, params, lpszResFile);
        return r;
    }
    LONG WriteResToBlob()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(133, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    // hRes is passed on as it is, and the wrapper does not free it afterwards, whatever the
    // result.
    BOOL LoadResFromBlob(LONG hRes)
    {
        static const BYTE params[] = VTS_I4;
        BOOL r = 0;
        InvokeHelper(134, DISPATCH_METHOD, VT_BOOL, &r, params, hRes);
        return r;
    }
    // The numeric counterpart of GetCellText. The value comes over as VT_R8, so it keeps its full
    // double precision with no text in between.
    double GetCellNumber(LONG lRow, LONG lCol)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        double r = 0;
        InvokeHelper(135, DISPATCH_METHOD, VT_R8, &r, params, lRow, lCol);
        return r;
    }
    BOOL SetCellNumber(LONG lRow, LONG lCol, double dblValue)
    {
        static const BYTE params[] = VTS_I4 VTS_I4 VTS_R8;
        BOOL r = 0;
        InvokeHelper(136, DISPATCH_METHOD, VT_BOOL, &r, params, lRow, lCol, dblValue);
        return r;
    }
    // The add call of the grid foot stands apart from its family: 138 here, 216 to 226 for
    // captions, names, widths, colours, alignment and positions.
    BOOL AddGridFootCell(LPCSTR lpszName, LONG lLeft, LONG lTop, LONG lRight, LONG lBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(138, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lLeft, lTop, lRight, lBottom);
        return r;
    }
    void SetPrintPageLineNum(LONG lNum)
    {
        static const BYTE params[] = VTS_I4;
        InvokeHelper(139, DISPATCH_METHOD, VT_EMPTY, nullptr, params, lNum);
    }
    void SetOpFocus(BOOL bAtHead)
    {
        static const BYTE params[] = VTS_BOOL;
        InvokeHelper(140, DISPATCH_METHOD, VT_EMPTY, nullptr, params, bAtHead);
    }
    // Foot, title and report template are loaded by three calls, 141 to 143, each with a file
    // name. The wrapper does not look at the file, so the returned flag is the sign here of a path
    // that did not work.
    BOOL LoadGridFootFromFile(LPCSTR lpszFileName)
    {
        static const BYTE params[] = VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(141, DISPATCH_METHOD, VT_BOOL, &r, params, lpszFileName);
        return r;
    }
    BOOL LoadGridTitleFromFile(LPCSTR lpszFileName)
    {
        static const BYTE params[] = VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(142, DISPATCH_METHOD, VT_BOOL, &r, params, lpszFileName);
        return r;
    }
    BOOL LoadReportTemplateFromFile(LPCSTR lpszFileName)
    {
        static const BYTE params[] = VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(143, DISPATCH_METHOD, VT_BOOL, &r, params, lpszFileName);
        return r;
    }
    void SetBoolDisString(LPCSTR lpszTrue, LPCSTR lpszFalse)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        InvokeHelper(144, DISPATCH_METHOD, VT_EMPTY, nullptr, params, lpszTrue, lpszFalse);
    }
    void SetPrintPreviewPageFormat(LPCSTR lpszFormat)
    {
        static const BYTE params[] = VTS_BSTR;
        InvokeHelper(145, DISPATCH_METHOD, VT_EMPTY, nullptr, params, lpszFormat);
    }
    // A method although it reads like a property, and this class has no SetRowHeight beside it.
    LONG GetRowHeight()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(146, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    // The three data setters are 147 to 149 and their getters 150 to 152, both in the order title,
    // foot, grid, so 147 pairs with 150. From 154 on the pairs are neighbours with the getter
    // first: 154 and 155, 156 and 157, 158 and 159.
    void SetGridTitleData(LONG hTitleData)
    {
        static const BYTE params[] = VTS_I4;
        InvokeHelper(147, DISPATCH_METHOD, VT_EMPTY, nullptr, params, hTitleData);
    }
    void SetGridFootData(LONG hFootData)
    {
        static const BYTE params[] = VTS_I4;
        InvokeHelper(148, DISPATCH_METHOD, VT_EMPTY, nullptr, params, hFootData);
    }
    void SetGridData(LONG hGridData)
    {
        static const BYTE params[] = VTS_I4;
        InvokeHelper(149, DISPATCH_METHOD, VT_EMPTY, nullptr, params, hGridData);
    }
    LONG GetGridTitleData()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(150, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    LONG GetGridFootData()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(151, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    LONG GetGridData()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(152, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    // Has no setter beside it: a template comes in through LoadReportTemplateFromFile or
    // LoadReportTemplateFromMemory.
    LONG GetReportTemplateData()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(153, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    LONG GetResData()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(154, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    // Together with GetResData this makes two methods under two ids, not one property under one
    // id. It returns nothing, so a refused value is not reported through a result.
    void SetResData(LONG nNewValue)
    {
        static const BYTE params[] = VTS_I4;
        InvokeHelper(155, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nNewValue);
    }
    LONG GetEventCodes()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(156, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    void SetEventCodes(LONG nNewValue)
    {
        static const BYTE params[] = VTS_I4;
        InvokeHelper(157, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nNewValue);
    }
    LONG GetPictureData()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(158, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    void SetPictureData(LONG nNewValue)
    {
        static const BYTE params[] = VTS_I4;
        InvokeHelper(159, DISPATCH_METHOD, VT_EMPTY, nullptr, params, nNewValue);
    }
    void SetPreviewWndCaption(LPCSTR lpszCaption)
    {
        static const BYTE params[] = VTS_BSTR;
        InvokeHelper(160, DISPATCH_METHOD, VT_EMPTY, nullptr, params, lpszCaption);
    }
    BOOL IsRowSelected(LONG lRow)
    {
        static const BYTE params[] = VTS_I4;
        BOOL r = 0;
        InvokeHelper(161, DISPATCH_METHOD, VT_BOOL, &r, params, lRow);
        return r;
    }
    // Three BOOLs in a fixed order: text wrap, wrap across pages, page number. They are set
    // together and this class has no matching getter, so a host that changes one has to know the
    // other two.
    BOOL SetPrintParam(BOOL bTextWrap, BOOL bWrapAcrossPage, BOOL bPrintPageNo)
    {
        static const BYTE params[] = VTS_BOOL VTS_BOOL VTS_BOOL;
        BOOL r = 0;
        InvokeHelper(162, DISPATCH_METHOD, VT_BOOL, &r, params, bTextWrap, bWrapAcrossPage, bPrintPageNo);
        return r;
    }
    // Length comes before width. The three values are SHORT and tagged VTS_I2 to match, so a
    // number above 32767 is cut before the call is made.
    void SetPaperSize(SHORT iPaperIdex, SHORT iPaperLength, SHORT iPaperWidth)
    {
        static const BYTE params[] = VTS_I2 VTS_I2 VTS_I2;
        InvokeHelper(163, DISPATCH_METHOD, VT_EMPTY, nullptr, params, iPaperIdex, iPaperLength, iPaperWidth);
    }
    // Five strings in a row: server, database, user, password, options. The compiler cannot tell
    // them apart, so the order needs care at each call. The wrapper keeps no copy of them.
    BOOL OpenDatabase(LPCSTR bstrServerName, LPCSTR bstrDatabaseName, LPCSTR bstrUserName, LPCSTR bstrPassword, LPCSTR bstrOptions)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(164, DISPATCH_METHOD, VT_BOOL, &r, params, bstrServerName, bstrDatabaseName, bstrUserName, bstrPassword, bstrOptions);
        return r;
    }
    // Gives a flag and no rows. The text goes over as it is, so putting values into it with proper
    // quoting is up to the caller.
    BOOL ExecSQL(LPCSTR bstrSQL)
    {
        static const BYTE params[] = VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(165, DISPATCH_METHOD, VT_BOOL, &r, params, bstrSQL);
        return r;
    }
    void SetDBGridMode(BOOL bIsDBGrid)
    {
        static const BYTE params[] = VTS_BOOL;
        InvokeHelper(166, DISPATCH_METHOD, VT_EMPTY, nullptr, params, bIsDBGrid);
    }
    // DBAddPrimaryKey takes the same two strings, the name and then the display name. The id
    // alone, 171 or 172, decides whether a field or a key is added.
    void DBAddField(LPCSTR strFieldName, LPCSTR strFieldDisName)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        InvokeHelper(171, DISPATCH_METHOD, VT_EMPTY, nullptr, params, strFieldName, strFieldDisName);
    }
    void DBAddPrimaryKey(LPCSTR strPkName, LPCSTR strPkDisName)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        InvokeHelper(172, DISPATCH_METHOD, VT_EMPTY, nullptr, params, strPkName, strPkDisName);
    }
    // The two strings of a column, DTF and CM, have getter and setter under neighbouring ids: 173
    // and 174, 175 and 176. The setters return nothing, so reading back is the way to check a
    // change.
    CString GetFieldDTFStr(LONG lCol)
    {
        static const BYTE params[] = VTS_I4;
        CString r;
        InvokeHelper(173, DISPATCH_METHOD, VT_BSTR, &r, params, lCol);
        return r;
    }
    void SetFieldDTFStr(LONG lCol, LPCSTR strDTF)
    {
        static const BYTE params[] = VTS_I4 VTS_BSTR;
        InvokeHelper(174, DISPATCH_METHOD, VT_EMPTY, nullptr, params, lCol, strDTF);
    }
    CString GetFieldCMStr(LONG lCol)
    {
        static const BYTE params[] = VTS_I4;
        CString r;
        InvokeHelper(175, DISPATCH_METHOD, VT_BSTR, &r, params, lCol);
        return r;
    }
    void SetFieldCMStr(LONG lCol, LPCSTR strCM)
    {
        static const BYTE params[] = VTS_I4 VTS_BSTR;
        InvokeHelper(176, DISPATCH_METHOD, VT_EMPTY, nullptr, params, lCol, strCM);
    }
    // Page head and page foot have the same calls in the same order. The foot's setting calls lie
    // 7 higher (177 and 184 for adding a cell), its reading calls 5 higher (191 and 196 for the
    // caption), so one family can be checked against the other.
    BOOL AddPageHeadCell(LPCSTR lpszName, LONG lLeft, LONG lTop, LONG lRight, LONG lBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(177, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lLeft, lTop, lRight, lBottom);
        return r;
    }
    BOOL SetPageHeadCellCaption(LPCSTR lpszName, LPCSTR lpszContent)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(178, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lpszContent);
        return r;
    }
    BOOL ChangePageHeadCellName(LPCSTR lpszOldName, LPCSTR lpszNewName)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(179, DISPATCH_METHOD, VT_BOOL, &r, params, lpszOldName, lpszNewName);
        return r;
    }
    BOOL SetPageHeadCellSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(180, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lOption, lWidth);
        return r;
    }
    BOOL SetPageHeadCellSomeColor(LPCSTR lpszName, LONG lOption, LONG crColor)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(181, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lOption, crColor);
        return r;
    }
    BOOL SetPageHeadCellAlign(LPCSTR lpszName, LONG lAlign)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        BOOL r = 0;
        InvokeHelper(182, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lAlign);
        return r;
    }
    // The doubled word in the name is part of what hosts call, here and in the three related
    // position members, so a rename breaks their code.
    BOOL SetPageHeadCellCellPosition(LPCSTR lpszName, LONG lLeft, LONG lTop, LONG lRight, LONG lBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(183, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lLeft, lTop, lRight, lBottom);
        return r;
    }
    BOOL AddPageFootCell(LPCSTR lpszName, LONG lLeft, LONG lTop, LONG lRight, LONG lBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(184, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lLeft, lTop, lRight, lBottom);
        return r;
    }
    BOOL SetPageFootCellCaption(LPCSTR lpszName, LPCSTR lpszContent)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(185, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lpszContent);
        return r;
    }
    BOOL ChangePageFootCellName(LPCSTR lpszOldName, LPCSTR lpszNewName)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(186, DISPATCH_METHOD, VT_BOOL, &r, params, lpszOldName, lpszNewName);
        return r;
    }
    BOOL SetPageFootCellSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(187, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lOption, lWidth);
        return r;
    }
    BOOL SetPageFootCellSomeColor(LPCSTR lpszName, LONG lOption, LONG crColor)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(188, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lOption, crColor);
        return r;
    }
    BOOL SetPageFootCellAlign(LPCSTR lpszName, LONG lAlign)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        BOOL r = 0;
        InvokeHelper(189, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lAlign);
        return r;
    }
    BOOL SetPageFootCellCellPosition(LPCSTR lpszName, LONG lLeft, LONG lTop, LONG lRight, LONG lBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(190, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lLeft, lTop, lRight, lBottom);
        return r;
    }
    CString GetPageHeadCellCaption(LPCSTR lpszName)
    {
        static const BYTE params[] = VTS_BSTR;
        CString r;
        InvokeHelper(191, DISPATCH_METHOD, VT_BSTR, &r, params, lpszName);
        return r;
    }
    // Takes the name and option of SetPageHeadCellSomeWidth without the width, so the params array
    // is one VTS_I4 shorter.
    LONG GetPageHeadCellSomeWidth(LPCSTR lpszName, LONG lOption)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        LONG r = 0;
        InvokeHelper(192, DISPATCH_METHOD, VT_I4, &r, params, lpszName, lOption);
        return r;
    }
    LONG GetPageHeadCellSomeColor(LPCSTR lpszName, LONG lOption)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        LONG r = 0;
        InvokeHelper(193, DISPATCH_METHOD, VT_I4, &r, params, lpszName, lOption);
        return r;
    }
    LONG GetPageHeadCellAlign(LPCSTR lpszName)
    {
        static const BYTE params[] = VTS_BSTR;
        LONG r = 0;
        InvokeHelper(194, DISPATCH_METHOD, VT_I4, &r, params, lpszName);
        return r;
    }
    // The outputs stand in the order of a RECT, whose fields are LONG, so a host can pass
    // &rc.left, &rc.top, &rc.right and &rc.bottom of one struct.
    BOOL GetPageHeadCellCellPosition(LPCSTR lpszName, LONG* plLeft, LONG* plTop, LONG* plRight, LONG* plBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4;
        BOOL r = 0;
        InvokeHelper(195, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, plLeft, plTop, plRight, plBottom);
        return r;
    }
    CString GetPageFootCellCaption(LPCSTR lpszName)
    {
        static const BYTE params[] = VTS_BSTR;
        CString r;
        InvokeHelper(196, DISPATCH_METHOD, VT_BSTR, &r, params, lpszName);
        return r;
    }
    LONG GetPageFootCellSomeWidth(LPCSTR lpszName, LONG lOption)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        LONG r = 0;
        InvokeHelper(197, DISPATCH_METHOD, VT_I4, &r, params, lpszName, lOption);
        return r;
    }
    LONG GetPageFootCellSomeColor(LPCSTR lpszName, LONG lOption)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        LONG r = 0;
        InvokeHelper(198, DISPATCH_METHOD, VT_I4, &r, params, lpszName, lOption);
        return r;
    }
    LONG GetPageFootCellAlign(LPCSTR lpszName)
    {
        static const BYTE params[] = VTS_BSTR;
        LONG r = 0;
        InvokeHelper(199, DISPATCH_METHOD, VT_I4, &r, params, lpszName);
        return r;
    }
    BOOL GetPageFootCellCellPosition(LPCSTR lpszName, LONG* plLeft, LONG* plTop, LONG* plRight, LONG* plBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4;
        BOOL r = 0;
        InvokeHelper(200, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, plLeft, plTop, plRight, plBottom);
        return r;
    }
    // VTS_VARIANT stands for an address, hence &var: the struct itself in the argument list would
    // not be what the entry announces. The caller still owns var and clears it.
    BOOL SetOption(LONG lOption, const VARIANT& var)
    {
        static const BYTE params[] = VTS_I4 VTS_VARIANT;
        BOOL r = 0;
        InvokeHelper(203, DISPATCH_METHOD, VT_BOOL, &r, params, lOption, &var);
        return r;
    }
    VARIANT GetOption(LONG lOption)
    {
        static const BYTE params[] = VTS_I4;
        VARIANT r;
        // A VARIANT has no constructor, so r holds random bytes until VariantInit makes it
        // VT_EMPTY. That is also what the caller gets if nothing is written.
        VariantInit(&r);
        InvokeHelper(204, DISPATCH_METHOD, VT_VARIANT, &r, params, lOption);
        // Returned as a plain copy of the struct: a string, array or interface inside it is now
        // for the caller to free with VariantClear.
        return r;
    }
    BOOL CloseQuery()
    {
        static const BYTE params[] = VTS_NONE;
        BOOL r = 0;
        InvokeHelper(205, DISPATCH_METHOD, VT_BOOL, &r, params);
        return r;
    }
    // The wrapper neither adds nor releases a reference; r is handed on just as InvokeHelper left
    // it, nullptr included.
    IUnknown* GetDBUnknown()
    {
        static const BYTE params[] = VTS_NONE;
        IUnknown* r = nullptr;
        InvokeHelper(206, DISPATCH_METHOD, VT_UNKNOWN, &r, params);
        return r;
    }
    // VTS_UNKNOWN takes a bare interface pointer. Any COM interface can be passed, as each derives
    // from IUnknown.
    void SetDBUnknown(IUnknown* pUnknown)
    {
        static const BYTE params[] = VTS_UNKNOWN;
        InvokeHelper(207, DISPATCH_METHOD, VT_EMPTY, nullptr, params, pUnknown);
    }
    // Takes a LONG where LoadReportTemplateFromFile takes a path. The wrapper does not free the
    // memory after the call.
    BOOL LoadReportTemplateFromMemory(LONG hMemory)
    {
        static const BYTE params[] = VTS_I4;
        BOOL r = 0;
        InvokeHelper(208, DISPATCH_METHOD, VT_BOOL, &r, params, hMemory);
        return r;
    }
    // Carries a font as single values, so it can go by DISPID where SetPageHeadCellFont needs a
    // LOGFONT address and the native interface. The cell name and the face are strings, the five
    // values from height to weight VTS_I4, the eight from italic to pitch VTS_I2: 15 entries for
    // 15 arguments, in the field order of LOGFONT.
    BOOL SetPageHeadCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement, LONG nOrientation, LONG nWeight, SHORT bItalic, SHORT bUnderline, SHORT cStrikeOut, SHORT nCharSet, SHORT nOutPrecision, SHORT nClipPrecision, SHORT nQuality, SHORT nPitchAndFamily, LPCSTR lpszFacename)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(209, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename);
        return r;
    }
    // Differs from the page head call in the id alone, 210 against 209.
    BOOL SetPageFootCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement, LONG nOrientation, LONG nWeight, SHORT bItalic, SHORT bUnderline, SHORT cStrikeOut, SHORT nCharSet, SHORT nOutPrecision, SHORT nClipPrecision, SHORT nQuality, SHORT nPitchAndFamily, LPCSTR lpszFacename)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(210, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename);
        return r;
    }
    // A change to the argument list has to be made alike in the four FontEx members, each of which
    // holds its own copy of the params array.
    BOOL SetGridTitleCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement, LONG nOrientation, LONG nWeight, SHORT bItalic, SHORT bUnderline, SHORT cStrikeOut, SHORT nCharSet, SHORT nOutPrecision, SHORT nClipPrecision, SHORT nQuality, SHORT nPitchAndFamily, LPCSTR lpszFacename)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(211, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename);
        return r;
    }
    // The code is sent as a number whose meaning lies in the control, and the flag that comes back
    // gives no reason for a FALSE.
    BOOL Operate(LONG lOption)
    {
        static const BYTE params[] = VTS_I4;
        BOOL r = 0;
        InvokeHelper(212, DISPATCH_METHOD, VT_BOOL, &r, params, lOption);
        return r;
    }
    // siValue is a LONG and goes as VTS_I4 despite its prefix, as in SetFieldType.
    BOOL SetFieldAlign(LONG iFieldindex, LONG siValue)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(213, DISPATCH_METHOD, VT_BOOL, &r, params, iFieldindex, siValue);
        return r;
    }
    // The handle is a 32-bit number, set and read by two methods (214 and 215), while SetDBUnknown
    // passes an interface pointer.
    BOOL SetDBHandle(LONG hDBHandle)
    {
        static const BYTE params[] = VTS_I4;
        BOOL r = 0;
        InvokeHelper(214, DISPATCH_METHOD, VT_BOOL, &r, params, hDBHandle);
        return r;
    }
    LONG GetDBHandle()
    {
        static const BYTE params[] = VTS_NONE;
        LONG r = 0;
        InvokeHelper(215, DISPATCH_METHOD, VT_I4, &r, params);
        return r;
    }
    // The grid foot mirrors the title: its setters 216 to 221 are 75 to 80 plus 141, its getters
    // 222 to 226 are 85 to 89 plus 137. A title id used here by mistake would fit the arguments
    // and reach the title call instead.
    BOOL SetGridFootCellCaption(LPCSTR lpszName, LPCSTR lpszContent)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(216, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lpszContent);
        return r;
    }
    BOOL ChangeGridFootCellName(LPCSTR lpszOldName, LPCSTR lpszNewName)
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(217, DISPATCH_METHOD, VT_BOOL, &r, params, lpszOldName, lpszNewName);
        return r;
    }
    BOOL SetGridFootSomeWidth(LPCSTR lpszName, LONG lOption, LONG lWidth)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(218, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lOption, lWidth);
        return r;
    }
    BOOL SetGridFootCellSomeColor(LPCSTR lpszName, LONG lOption, LONG crColor)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(219, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lOption, crColor);
        return r;
    }
    BOOL SetGridFootCellAlign(LPCSTR lpszName, LONG lAlign)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        BOOL r = 0;
        InvokeHelper(220, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lAlign);
        return r;
    }
    BOOL SetGridFootCellPosition(LPCSTR lpszName, LONG lLeft, LONG lTop, LONG lRight, LONG lBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4;
        BOOL r = 0;
        InvokeHelper(221, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, lLeft, lTop, lRight, lBottom);
        return r;
    }
    LONG GetGridFootCellAlign(LPCSTR lpszName)
    {
        static const BYTE params[] = VTS_BSTR;
        LONG r = 0;
        InvokeHelper(222, DISPATCH_METHOD, VT_I4, &r, params, lpszName);
        return r;
    }
    CString GetGridFootCellCaption(LPCSTR lpszName)
    {
        static const BYTE params[] = VTS_BSTR;
        CString r;
        InvokeHelper(223, DISPATCH_METHOD, VT_BSTR, &r, params, lpszName);
        return r;
    }
    // Same contract as for the title cell: four addresses from the caller, filled by the control
    // and not preset here.
    BOOL GetGridFootCellPosition(LPCSTR lpszName, LONG* plLeft, LONG* plTop, LONG* plRight, LONG* plBottom)
    {
        static const BYTE params[] = VTS_BSTR VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4;
        BOOL r = 0;
        InvokeHelper(224, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, plLeft, plTop, plRight, plBottom);
        return r;
    }
    LONG GetGridFootSomeWidth(LPCSTR lpszName, LONG lOption)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        LONG r = 0;
        InvokeHelper(225, DISPATCH_METHOD, VT_I4, &r, params, lpszName, lOption);
        return r;
    }
    LONG GetGridFootCellSomeColor(LPCSTR lpszName, LONG lOption)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4;
        LONG r = 0;
        InvokeHelper(226, DISPATCH_METHOD, VT_I4, &r, params, lpszName, lOption);
        return r;
    }
    // The id is 228 and not 227: 227, 229 and 230 have no member in this class, nor have 201 and
    // 202.
    BOOL SetGridFootCellFontEx(LPCSTR lpszName, LONG nHeight, LONG nWidth, LONG nEscapement, LONG nOrientation, LONG nWeight, SHORT bItalic, SHORT bUnderline, SHORT cStrikeOut, SHORT nCharSet, SHORT nOutPrecision, SHORT nClipPrecision, SHORT nQuality, SHORT nPitchAndFamily, LPCSTR lpszFacename)
    {
        static const BYTE params[] = VTS_BSTR VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_BSTR;
        BOOL r = 0;
        InvokeHelper(228, DISPATCH_METHOD, VT_BOOL, &r, params, lpszName, nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename);
        return r;
    }
    // This class has no call to ask whether a column is shown, so a host that toggles columns has
    // to remember the state itself.
    BOOL SetShowCol(LONG iCol, BOOL bShow)
    {
        static const BYTE params[] = VTS_I4 VTS_BOOL;
        BOOL r = 0;
        InvokeHelper(231, DISPATCH_METHOD, VT_BOOL, &r, params, iCol, bShow);
        return r;
    }
    // Turns an index into a name, which is what the other title calls take. No method here gives
    // the number of title cells.
    CString GetGridTitleCellName(LONG iIndex)
    {
        static const BYTE params[] = VTS_I4;
        CString r;
        InvokeHelper(232, DISPATCH_METHOD, VT_BSTR, &r, params, iIndex);
        return r;
    }
    BOOL OrderByCol(LONG lColumn, BOOL bInc)
    {
        static const BYTE params[] = VTS_I4 VTS_BOOL;
        BOOL r = 0;
        InvokeHelper(233, DISPATCH_METHOD, VT_BOOL, &r, params, lColumn, bInc);
        return r;
    }
    // The column counterpart of SetRowData, with the same limit of 32 bits for the value.
    LONG SetColData(LONG lCol, LONG dwColData)
    {
        static const BYTE params[] = VTS_I4 VTS_I4;
        LONG r = 0;
        InvokeHelper(234, DISPATCH_METHOD, VT_I4, &r, params, lCol, dwColData);
        return r;
    }
    LONG GetColData(LONG lCol)
    {
        static const BYTE params[] = VTS_I4;
        LONG r = 0;
        InvokeHelper(235, DISPATCH_METHOD, VT_I4, &r, params, lCol);
        return r;
    }
    // -552 is DISPID_ABOUTBOX, the number OLE reserves for an about box. Negative ids are kept for
    // such standard members, which is why it stands outside the running numbers.
    void AboutBox()
    {
        static const BYTE params[] = VTS_NONE;
        InvokeHelper(-552, DISPATCH_METHOD, VT_EMPTY, nullptr, params);
    }
};

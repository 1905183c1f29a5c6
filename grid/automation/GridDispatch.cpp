// The grid's one dispatch table: every member of its dispatch interface by
// DISPID and name, with its kind and declared types. A row without an
// invoker is a member that a later part of the grid builds: callers get
// DISP_E_MEMBERNOTFOUND until then. The members that pass addresses are no
// rows at all: hosts reach them on the native interface (MxGrid.h).
#include "GridDispatchInt.h"
#include "QuadrilleCtrl.h"

using namespace mxgrid::disp;

namespace {

// Recovers the concrete control from the base reference that every invoker here receives. The cast
// is unchecked, so self must really be a CQuadrilleCtrl. That holds as long as these invokers are
// reached through the table that CQuadrilleCtrl::GetDispTable returns; placing one of them in
// another class's table would make this cast undefined behaviour.
CQuadrilleCtrl& Grid(mx::CDispatchObject& self) { return static_cast<CQuadrilleCtrl&>(self); }

// Handles travel as 32-bit numbers through the interface.
template <class H>
LONG HandleNumber(H h)
{
    // The handle goes to a pointer-sized integer first, because reinterpret_cast needs an integer
    // wide enough for a pointer, and only then to LONG. In a 32-bit build both steps keep every
    // bit: handle 0x80000010 goes out as -2147483632, and NumberHandle turns that number back into
    // the same handle. A negative number is therefore an ordinary value to a host, and only 0
    // stands for the null handle.
    return static_cast<LONG>(reinterpret_cast<LONG_PTR>(h));
}
// The inverse of HandleNumber. H cannot be deduced from a LONG, so each caller names the handle
// type it wants, as in NumberHandle<HICON>.
template <class H>
H NumberHandle(LONG n)
{
    // Widening to LONG_PTR before the cast gives the integer the width of a pointer and carries
    // the sign along. The number 0 becomes a null handle, so a host that passes 0 hands the
    // control a null handle. Nothing here checks that the number names a live object; it is passed
    // on as given.
    return reinterpret_cast<H>(static_cast<LONG_PTR>(n));
}

// Handle members need thunks of their own because their table rows declare VT_I4 while the
// control's methods deal in handle types. With no image list set, a null handle from the control
// reads as 0.
HRESULT GetImageListProp(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetLong(c, HandleNumber(Grid(self).GetImageList())); }

// Counterpart of GetImageListProp: a host can read the number from one grid and put it into
// another within the same process. Only the handle value crosses the interface; the images are not
// copied here.
HRESULT PutImageListProp(mx::CDispatchObject& self, mx::DispCall& c)
{
    // Argument 0 is the new property value, the single VT_I4 that the put row declares.
    Grid(self).SetImageList(NumberHandle<HIMAGELIST>(mx::ArgLong(c, 0)));
    // A property put has no value to give back, so the result is left untouched, in line with the
    // VT_EMPTY in its row. Nothing SetImageList might report reaches the host.
    return S_OK;
}

// Takes two icon handles as numbers and hands the control's own BOOL back as the method's result.
// A refusal by the control therefore shows as a false return value and not as a failed HRESULT.
HRESULT SetBoolIcons(mx::CDispatchObject& self, mx::DispCall& c)
{
    // The order of the arguments matters: number 0 is the icon for true and number 1 the icon for
    // false, the same order in which GetBoolIcons writes them back. Swapping them in one thunk
    // only would exchange the icons on a read followed by a write.
    return mx::RetBool(c, Grid(self).SetBoolIconHandle(NumberHandle<HICON>(mx::ArgLong(c, 0)), NumberHandle<HICON>(mx::ArgLong(c, 1))));
}

// Returns two handles through by-reference arguments plus a BOOL result. The control's getter
// wants addresses of HICON variables while the host supplies addresses of 32-bit numbers, so the
// handles land in locals first and are converted afterwards.
HRESULT GetBoolIcons(mx::CDispatchObject& self, mx::DispCall& c)
{
    // Both start as null so that a getter that fails without writing them still yields the defined
    // number 0 for each output.
    HICON t = nullptr, f = nullptr;
    // The BOOL is kept in a local because the outputs must be filled after the getter has run but
    // before the thunk returns.
    const BOOL ok = Grid(self).GetBoolIconHandle(&t, &f);
    // The outputs are written whether or not the getter succeeded, so the host's variables do not
    // keep their old contents after a false result. The index is the position in the row's
    // argument list: 0 for the true icon, 1 for the false icon.
    mx::OutLong(c, 0, HandleNumber(t));
    mx::OutLong(c, 1, HandleNumber(f));
    return mx::RetBool(c, ok);
}

// The text's bytes as the BSTR holds them, read in place (the call that
// fills a grid cell by cell copies each text once, into the cell).
HRESULT SetCellTextThunk(mx::CDispatchObject& self, mx::DispCall& c)
{
    // The count is tested before args[2] is read, since with fewer than three arguments that
    // element does not exist, and the type tag is tested before bstrVal, since the VARIANT's union
    // holds a string only under VT_BSTR. Index 2 is the third declared argument, so args runs in
    // declared order, not in the reversed order of a raw DISPPARAMS. The pointer is borrowed from
    // the argument: this thunk neither frees nor keeps it.
    const BSTR b = c.cArgs > 2 && c.args[2].vt == VT_BSTR ? c.args[2].bstrVal : nullptr;
    // The length comes from the BSTR's own prefix, in bytes, so no terminator is searched for and
    // zero bytes inside the text still count: a BSTR holding the three bytes of abc passes 3. A
    // missing argument, one of another type and a null BSTR all arrive as the empty string with
    // length 0, so the cell is written with empty text rather than the call being refused. BSTR is
    // a narrow character pointer in this build, or it could not share a conditional with the
    // literal.
    return mx::RetBool(c, Grid(self).SetCellText(mx::ArgLong(c, 0), mx::ArgLong(c, 1), b ? b : "",
                                                 b ? static_cast<int>(SysStringByteLen(b)) : 0));
}

// A column's date format or currency mark; a null string for no column.
template <CString (CQuadrilleCtrl::*Getter)(LONG) const>
HRESULT ColumnText(mx::CDispatchObject& self, mx::DispCall& c)
{
    // The getter is a template argument, so each use in the table becomes a separate plain
    // function that fits the invoker slot: DISPID 173 reads the date format and DISPID 175 the
    // currency mark through this one body.
    const LONG col = mx::ArgLong(c, 0);
    // The range is checked here, before the getter sees the index. With 5 columns, 0 to 4 go
    // through, while -1 and 5 get the null string; with no columns, every index does. A bad index
    // is thus an answer and not an error, and a script that walks past the last column keeps
    // running.
    if (col < 0 || col >= Grid(self).GetColCount()) {
        // The result is filled by hand in this branch. The tag has to be set along with the
        // pointer, because whoever reads or clears the VARIANT goes by the tag. c.result must
        // point to a VARIANT, which this branch takes for granted.
        c.result->vt = VT_BSTR;
        // A null BSTR is a valid string value: by COM convention it reads as an empty string, and
        // freeing it does nothing.
        c.result->bstrVal = nullptr;
        return S_OK;
    }
    // The getter returns a CString by value. That temporary lives until the end of the full
    // expression, so its text stays valid for the whole RetText call. Splitting the line so that
    // only the result of str() is kept would leave it pointing into a destroyed string.
    return mx::RetText(c, (Grid(self).*Getter)(col).str());
}

// A title cell name; a null string when there is none at the index.
// The binding's connection object as an interface pointer (one reference
// for the caller), and taking another one.
HRESULT GetDbUnknownThunk(mx::CDispatchObject& self, mx::DispCall& c)
{
    // This thunk adds no reference of its own. The one that belongs to the caller comes with the
    // pointer GetDBUnknown returns, and the result VARIANT takes it over. An extra AddRef here
    // would leak the connection object, and a Release would take away the reference the caller is
    // entitled to.
    IUnknown* p = Grid(self).GetDBUnknown();
    // The tag must be VT_UNKNOWN, as the table row declares: VariantClear then calls Release on
    // the pointer, which is how the caller's reference ends.
    c.result->vt = VT_UNKNOWN;
    // A null pointer is stored as it is. VT_UNKNOWN with a null punkVal is a legal VARIANT and
    // clearing it releases nothing, so the host tells the absence of a connection by testing the
    // pointer, not the HRESULT.
    c.result->punkVal = p;
    return S_OK;
}

// Accepts an interface pointer from the host and forwards it to the control. The argument VARIANT
// keeps its own reference throughout, so the thunk does no counting; a reference that has to
// outlast the call is a matter for SetDBUnknown.
HRESULT SetDbUnknownThunk(mx::CDispatchObject& self, mx::DispCall& c)
{
    // The argument count is checked first so that args[0] is read only if it exists. Only the
    // exact tag VT_UNKNOWN lets the pointer through: an argument still tagged VT_DISPATCH or
    // VT_EMPTY at this point, or none at all, becomes a null pointer. The control is called in
    // those cases too, with null, so such a call is not a no-op at this level.
    Grid(self).SetDBUnknown(c.cArgs > 0 && c.args[0].vt == VT_UNKNOWN ? c.args[0].punkVal : nullptr);
    // The row declares no result, so the host learns only that the call was delivered.
    return S_OK;
}

// Looks a title cell up by index and returns its name, or a null string with S_OK when the index
// has no cell. Unlike ColumnText, it does no range check of its own and relies on the control to
// say whether the index was good.
HRESULT TitleCellName(mx::CDispatchObject& self, mx::DispCall& c)
{
    // A separate flag is needed because a cell could have an empty name, which the returned text
    // alone could not tell from a missing cell. It starts as FALSE, so a lookup that leaves it
    // untouched counts as not found.
    BOOL found = FALSE;
    // The name is held in a local because the flag must be examined after the call and before the
    // text is used.
    const CString name = Grid(self).GetGridTitleCellName(mx::ArgLong(c, 0), &found);
    // The flag decides, never the text. An existing cell with an empty name goes on to RetText
    // below, while an index without a cell ends here with the null string.
    if (!found) {
        c.result->vt = VT_BSTR;
        c.result->bstrVal = nullptr;
        return S_OK;
    }
    // The local CString owns the text and is destroyed only after the return value has been
    // computed, so RetText can read it in full.
    return mx::RetText(c, name.str());
}

// Stored states and templates: blocks travel as handle numbers.
template <HGLOBAL (CQuadrilleCtrl::*Getter)()>
HRESULT BlockOut(mx::CDispatchObject& self, mx::DispCall& c)
{
    // Works like GetImageListProp, with the getter as a template argument so that each member
    // needs just a table row. A null block comes out as 0, the value a host should test before it
    // uses the number as a handle.
    return mx::RetLong(c, HandleNumber((Grid(self).*Getter)()));
}

// Same job as BlockOut for getters declared const. A pointer to a const member function has a
// different type and does not convert to the non-const one, so it needs a template parameter of
// its own. GetGridData and GetReportTemplateData go through here; naming them with BlockOut would
// not compile.
template <HGLOBAL (CQuadrilleCtrl::*Getter)() const>
HRESULT ConstBlockOut(mx::CDispatchObject& self, mx::DispCall& c)
{
    // The number is the handle itself and not a copy of the block's contents, so it means
    // something only inside the process that holds the block.
    return mx::RetLong(c, HandleNumber((Grid(self).*Getter)()));
}

// For members that take a block and report success as a BOOL, such as LoadResFromBlob. The number
// must be one that came from an HGLOBAL in this process, for instance the result of
// WriteResToBlob.
template <BOOL (CQuadrilleCtrl::*Loader)(HGLOBAL)>
HRESULT BlockIn(mx::CDispatchObject& self, mx::DispCall& c)
{
    // A number of 0 becomes a null HGLOBAL and is still passed to the loader, whose BOOL then
    // becomes the method's result.
    return mx::RetBool(c, (Grid(self).*Loader)(NumberHandle<HGLOBAL>(mx::ArgLong(c, 0))));
}

// For members that take a block and return nothing, SetGridData and SetResData. It is apart from
// BlockIn because the return type is part of the member pointer's type, and because there is no
// BOOL to store.
template <void (CQuadrilleCtrl::*Taker)(HGLOBAL)>
HRESULT BlockTake(mx::CDispatchObject& self, mx::DispCall& c)
{
    (Grid(self).*Taker)(NumberHandle<HGLOBAL>(mx::ArgLong(c, 0)));
    // Reports S_OK whatever the control did with the block, since a void member has nothing to
    // pass on. A host that needs to know must read the state back.
    return S_OK;
}

// Short names keep each table row on one line. A readable property has a G row with no arguments,
// whose declared type is the type of the value. The values are the standard bits of the wFlags
// mask given to IDispatch::Invoke.
constexpr WORD G = DISPATCH_PROPERTYGET;
// A writable property has a second row under the same name and DISPID with this kind, declaring
// VT_EMPTY as its result and the new value as its one argument. The kind is what tells the two
// rows apart: DISPID 45 is GetCurrentRow under G and SetCurrentRow under P.
constexpr WORD P = DISPATCH_PROPERTYPUT;
// Method rows list their arguments in call order. A type with VT_BYREF is an address the host
// supplies for a value to be written to: GetCellFromPos takes two plain numbers, then two
// addresses that receive the cell.
constexpr WORD M = DISPATCH_METHOD;

// Each row gives name, DISPID, kind, result type, invoker and argument types. DISPIDs are the
// contract with compiled hosts, which call by number, so an existing number must not be moved or
// reused; that is why the members without rows keep theirs in comments. The declared types must
// match what the invoker reads and returns. DISPIDs 1 to 9 read and write data members directly,
// so a put there runs no setter; from 10 on, rows call member functions or the thunks above.
// AboutBox uses -552, the standard DISPID for that method.
const mx::DispMember kGridMembers[] = {
    {"SavePicToRes", 1, G, VT_BOOL, &GetField<&CQuadrilleCtrl::m_bSavePicToRes>, {}, 0},
    {"SavePicToRes", 1, P, VT_EMPTY, &PutField<&CQuadrilleCtrl::m_bSavePicToRes>, {VT_BOOL}, 0},
    {"PrintFrameLeft", 2, G, VT_BOOL, &GetField<&CQuadrilleCtrl::m_bPrintFrameLeft>, {}, 0},
    {"PrintFrameLeft", 2, P, VT_EMPTY, &PutField<&CQuadrilleCtrl::m_bPrintFrameLeft>, {VT_BOOL}, 0},
    {"PrintFrameTop", 3, G, VT_BOOL, &GetField<&CQuadrilleCtrl::m_bPrintFrameTop>, {}, 0},
    {"PrintFrameTop", 3, P, VT_EMPTY, &PutField<&CQuadrilleCtrl::m_bPrintFrameTop>, {VT_BOOL}, 0},
    {"PrintFrameRight", 4, G, VT_BOOL, &GetField<&CQuadrilleCtrl::m_bPrintFrameRight>, {}, 0},
    {"PrintFrameRight", 4, P, VT_EMPTY, &PutField<&CQuadrilleCtrl::m_bPrintFrameRight>, {VT_BOOL}, 0},
    {"PrintFrameBottom", 5, G, VT_BOOL, &GetField<&CQuadrilleCtrl::m_bPrintFrameBottom>, {}, 0},
    {"PrintFrameBottom", 5, P, VT_EMPTY, &PutField<&CQuadrilleCtrl::m_bPrintFrameBottom>, {VT_BOOL}, 0},
    {"PrintFrameWidth", 6, G, VT_I4, &GetField<&CQuadrilleCtrl::m_nPrintFrameWidth>, {}, 0},
    {"PrintFrameWidth", 6, P, VT_EMPTY, &PutField<&CQuadrilleCtrl::m_nPrintFrameWidth>, {VT_I4}, 0},
    {"PrintFrameColor", 7, G, VT_I4, &GetField<&CQuadrilleCtrl::m_crPrintFrameColor>, {}, 0},
    {"PrintFrameColor", 7, P, VT_EMPTY, &PutField<&CQuadrilleCtrl::m_crPrintFrameColor>, {VT_I4}, 0},
    {"PrintPaperSize", 8, G, VT_I4, &GetField<&CQuadrilleCtrl::m_nPrintPaperSize>, {}, 0},
    {"PrintPaperSize", 8, P, VT_EMPTY, &PutField<&CQuadrilleCtrl::m_nPrintPaperSize>, {VT_I4}, 0},
    {"PrintLandscape", 9, G, VT_BOOL, &GetField<&CQuadrilleCtrl::m_bPrintLandscape>, {}, 0},
    {"PrintLandscape", 9, P, VT_EMPTY, &PutField<&CQuadrilleCtrl::m_bPrintLandscape>, {VT_BOOL}, 0},
    {"TextColor", 10, G, VT_I4, &Call<&CQuadrilleCtrl::GetTextColor>, {}, 0},
    {"TextColor", 10, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetTextColor>, {VT_I4}, 0},
    {"RowSelectFlag", 11, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetRowSelectFlag>, {}, 0},
    {"RowSelectFlag", 11, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetRowSelectFlag>, {VT_BOOL}, 0},
    {"TopFixedButtonStyle", 12, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetTopFixedButtonStyle>, {}, 0},
    {"TopFixedButtonStyle", 12, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetTopFixedButtonStyle>, {VT_BOOL}, 0},
    {"LeftFixedButtonStyle", 13, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetLeftFixedButtonStyle>, {}, 0},
    {"LeftFixedButtonStyle", 13, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetLeftFixedButtonStyle>, {VT_BOOL}, 0},
    {"SelTextColor", 14, G, VT_I4, &Call<&CQuadrilleCtrl::GetSelTextColor>, {}, 0},
    {"SelTextColor", 14, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetSelTextColor>, {VT_I4}, 0},
    {"GridLineType", 15, G, VT_I4, &Call<&CQuadrilleCtrl::GetGridLineType>, {}, 0},
    {"GridLineType", 15, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetGridLineType>, {VT_I4}, 0},
    {"ReadOnly", 16, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetReadOnly>, {}, 0},
    {"ReadOnly", 16, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetReadOnly>, {VT_BOOL}, 0},
    {"RowDistance", 17, G, VT_I2, &Call<&CQuadrilleCtrl::GetRowDistance>, {}, 0},
    {"RowDistance", 17, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetRowDistance>, {VT_I2}, 0},
    {"FixedColCount", 18, G, VT_I4, &Call<&CQuadrilleCtrl::GetFixedColCount>, {}, 0},
    {"FixedColCount", 18, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetFixedColCount>, {VT_I4}, 0},
    {"FixedRowCount", 19, G, VT_I4, &Call<&CQuadrilleCtrl::GetFixedRowCount>, {}, 0},
    {"FixedRowCount", 19, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetFixedRowCount>, {VT_I4}, 0},
    {"CurrentMinCol", 20, G, VT_I4, &Call<&CQuadrilleCtrl::GetCurrentMinCol>, {}, 0},
    {"CurrentMinCol", 20, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetCurrentMinCol>, {VT_I4}, 0},
    {"CurrentMinRow", 21, G, VT_I4, &Call<&CQuadrilleCtrl::GetCurrentMinRow>, {}, 0},
    {"CurrentMinRow", 21, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetCurrentMinRow>, {VT_I4}, 0},
    {"BkgrndMap", 22, G, VT_BSTR, &Call<&CQuadrilleCtrl::GetBkgrndMap>, {}, 0},
    {"BkgrndMap", 22, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetBkgrndMap>, {VT_BSTR}, 0},
    {"GridLineColor", 23, G, VT_I4, &Call<&CQuadrilleCtrl::GetGridLineColor>, {}, 0},
    {"GridLineColor", 23, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetGridLineColor>, {VT_I4}, 0},
    {"GridBackColor", 24, G, VT_I4, &Call<&CQuadrilleCtrl::GetGridBackColor>, {}, 0},
    {"GridBackColor", 24, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetGridBackColor>, {VT_I4}, 0},
    {"Tile", 25, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetTile>, {}, 0},
    {"Tile", 25, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetTile>, {VT_BOOL}, 0},
    {"SelectedImageIndex", 26, G, VT_I2, &Call<&CQuadrilleCtrl::GetSelectedImageIndex>, {}, 0},
    {"SelectedImageIndex", 26, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetSelectedImageIndex>, {VT_I2}, 0},
    {"RowCount", 27, G, VT_I4, &Call<&CQuadrilleCtrl::GetRowCount>, {}, 0},
    {"RowCount", 27, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetRowCount>, {VT_I4}, 0},
    {"ColCount", 28, G, VT_I4, &Call<&CQuadrilleCtrl::GetColCount>, {}, 0},
    {"ColCount", 28, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetColCount>, {VT_I4}, 0},
    {"MultiSelFlag", 29, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetMultiSelFlag>, {}, 0},
    {"MultiSelFlag", 29, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetMultiSelFlag>, {VT_BOOL}, 0},
    {"AlignToAllClient", 30, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetAlignToAllClient>, {}, 0},
    {"AlignToAllClient", 30, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetAlignToAllClient>, {VT_BOOL}, 0},
    {"ColWidthFixed", 31, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetColWidthFixed>, {}, 0},
    {"ColWidthFixed", 31, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetColWidthFixed>, {VT_BOOL}, 0},
    {"LeftFixedBkColor", 32, G, VT_I4, &Call<&CQuadrilleCtrl::GetLeftFixedBkColor>, {}, 0},
    {"LeftFixedBkColor", 32, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetLeftFixedBkColor>, {VT_I4}, 0},
    {"TopFixedBkColor", 33, G, VT_I4, &Call<&CQuadrilleCtrl::GetTopFixedBkColor>, {}, 0},
    {"TopFixedBkColor", 33, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetTopFixedBkColor>, {VT_I4}, 0},
    {"LeftFixedTextColor", 34, G, VT_I4, &Call<&CQuadrilleCtrl::GetLeftFixedTextColor>, {}, 0},
    {"LeftFixedTextColor", 34, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetLeftFixedTextColor>, {VT_I4}, 0},
    {"TopFixedTextColor", 35, G, VT_I4, &Call<&CQuadrilleCtrl::GetTopFixedTextColor>, {}, 0},
    {"TopFixedTextColor", 35, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetTopFixedTextColor>, {VT_I4}, 0},
    {"ImageList", 36, G, VT_I4, &GetImageListProp, {}, 0},
    {"ImageList", 36, P, VT_EMPTY, &PutImageListProp, {VT_I4}, 0},
    {"SelBkColor", 37, G, VT_I4, &Call<&CQuadrilleCtrl::GetSelBkColor>, {}, 0},
    {"SelBkColor", 37, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetSelBkColor>, {VT_I4}, 0},
    {"EnterMoveWay", 38, G, VT_I2, &Call<&CQuadrilleCtrl::GetEnterMoveWay>, {}, 0},
    {"EnterMoveWay", 38, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetEnterMoveWay>, {VT_I2}, 0},
    {"DisToLeftBorder", 39, G, VT_I4, &Call<&CQuadrilleCtrl::GetDisToLeftBorder>, {}, 0},
    {"DisToLeftBorder", 39, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetDisToLeftBorder>, {VT_I4}, 0},
    {"DisToRightBorder", 40, G, VT_I4, &Call<&CQuadrilleCtrl::GetDisToRightBorder>, {}, 0},
    {"DisToRightBorder", 40, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetDisToRightBorder>, {VT_I4}, 0},
    {"DisToTopBorder", 41, G, VT_I4, &Call<&CQuadrilleCtrl::GetDisToTopBorder>, {}, 0},
    {"DisToTopBorder", 41, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetDisToTopBorder>, {VT_I4}, 0},
    {"DisToBottomBorder", 42, G, VT_I4, &Call<&CQuadrilleCtrl::GetDisToBottomBorder>, {}, 0},
    {"DisToBottomBorder", 42, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetDisToBottomBorder>, {VT_I4}, 0},
    {"SaveGridTitleToFile", 43, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetSaveGridTitleToFile>, {}, 0},
    {"SaveGridTitleToFile", 43, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetSaveGridTitleToFile>, {VT_BOOL}, 0},
    {"GridTitleEditable", 44, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetGridTitleEditable>, {}, 0},
    {"GridTitleEditable", 44, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetGridTitleEditable>, {VT_BOOL}, 0},
    {"CurrentRow", 45, G, VT_I4, &Call<&CQuadrilleCtrl::GetCurrentRow>, {}, 0},
    {"CurrentRow", 45, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetCurrentRow>, {VT_I4}, 0},
    {"CurrentColumn", 46, G, VT_I4, &Call<&CQuadrilleCtrl::GetCurrentColumn>, {}, 0},
    {"CurrentColumn", 46, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetCurrentColumn>, {VT_I4}, 0},
    {"EnableScript", 47, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetEnableScript>, {}, 0},
    {"EnableScript", 47, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetEnableScript>, {VT_BOOL}, 0},
    {"Border3D", 48, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetBorder3D>, {}, 0},
    {"Border3D", 48, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetBorder3D>, {VT_BOOL}, 0},
    {"Modified", 49, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetModified>, {}, 0},
    {"Modified", 49, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetModified>, {VT_BOOL}, 0},
    {"PMarginLeft", 50, G, VT_I4, &Call<&CQuadrilleCtrl::GetPMarginLeft>, {}, 0},
    {"PMarginLeft", 50, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetPMarginLeft>, {VT_I4}, 0},
    {"PMarginTop", 51, G, VT_I4, &Call<&CQuadrilleCtrl::GetPMarginTop>, {}, 0},
    {"PMarginTop", 51, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetPMarginTop>, {VT_I4}, 0},
    {"PMarginRight", 52, G, VT_I4, &Call<&CQuadrilleCtrl::GetPMarginRight>, {}, 0},
    {"PMarginRight", 52, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetPMarginRight>, {VT_I4}, 0},
    {"PMarginBottom", 53, G, VT_I4, &Call<&CQuadrilleCtrl::GetPMarginBottom>, {}, 0},
    {"PMarginBottom", 53, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetPMarginBottom>, {VT_I4}, 0},
    {"InitData", 54, M, VT_BOOL, nullptr, {VT_BYREF | VT_UNKNOWN, VT_BYREF | VT_I4, VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    {"ShowPropertyPage", 55, M, VT_EMPTY, &Call<&CQuadrilleCtrl::ShowPropertyPage>, {}, 0},
    {"SetCellText", 56, M, VT_BOOL, &SetCellTextThunk, {VT_I4, VT_I4, VT_BSTR}, 0},
    {"GetCellText", 57, M, VT_BSTR, &Call<&CQuadrilleCtrl::GetCellText>, {VT_I4, VT_I4}, 0},
    // 58 SetProcessProc: native interface only
    // 59 SetAddListProc: native interface only
    {"SetFieldType", 60, M, VT_I2, &Call<&CQuadrilleCtrl::SetFieldType>, {VT_I4, VT_I4}, 0},
    {"SetDataMode", 61, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetDataMode>, {VT_BOOL}, 0},
    {"SetRowImageIndex", 62, M, VT_I4, &Call<&CQuadrilleCtrl::SetRowImageIndex>, {VT_I4, VT_I4}, 0},
    {"SetRowTextColor", 63, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetRowTextColor>, {VT_I4, VT_I4}, 0},
    {"SetColumnWidth", 64, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetColumnWidth>, {VT_I4, VT_I4}, 0},
    {"DeleteContent", 65, M, VT_BOOL, &Call<&CQuadrilleCtrl::DeleteContent>, {}, 0},
    {"SetDrawFlag", 66, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetDrawFlag>, {VT_BOOL}, 0},
    {"GetColumnWidth", 67, M, VT_I4, &Call<&CQuadrilleCtrl::GetColumnWidth>, {VT_I4}, 0},
    {"GetTopIndex", 68, M, VT_I4, &Call<&CQuadrilleCtrl::GetTopIndex>, {}, 0},
    {"GetDisRowCount", 69, M, VT_I4, &Call<&CQuadrilleCtrl::GetDisRowCount>, {}, 0},
    {"SetBitmap", 70, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetBitmap>, {VT_I4}, 0},
    {"ReleasePicData", 71, M, VT_BOOL, &Call<&CQuadrilleCtrl::ReleasePicData>, {VT_I4}, 0},
    {"EditCell", 72, M, VT_BOOL, &Call<&CQuadrilleCtrl::EditCell>, {VT_I4, VT_I4}, 0},
    {"EndEdit", 73, M, VT_BOOL, &Call<&CQuadrilleCtrl::EndEdit>, {}, 0},
    {"EnsureVisible", 74, M, VT_BOOL, &Call<&CQuadrilleCtrl::EnsureVisible>, {VT_I4, VT_I4}, 0},
    {"SetGridTitleCellCaption", 75, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridTitleCellCaption>, {VT_BSTR, VT_BSTR}, 0},
    {"ChangeGridTitleCellName", 76, M, VT_BOOL, &Call<&CQuadrilleCtrl::ChangeGridTitleCellName>, {VT_BSTR, VT_BSTR}, 0},
    {"SetGridTitleSomeWidth", 77, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridTitleSomeWidth>, {VT_BSTR, VT_I4, VT_I4}, 0},
    {"SetGridTitleCellSomeColor", 78, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridTitleCellSomeColor>, {VT_BSTR, VT_I4, VT_I4}, 0},
    {"SetGridTitleCellAlign", 79, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridTitleCellAlign>, {VT_BSTR, VT_I4}, 0},
    {"SetGridTitleCellPosition", 80, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridTitleCellPosition>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    {"AddGridTitleCell", 81, M, VT_BOOL, &Call<&CQuadrilleCtrl::AddGridTitleCell>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    {"ReleaseGridTitleData", 82, M, VT_BOOL, &Call<&CQuadrilleCtrl::ReleaseGridTitleData>, {VT_I4}, 0},
    {"SaveGridTitle", 83, M, VT_BOOL, &Call<&CQuadrilleCtrl::SaveGridTitle>, {VT_BSTR}, 0},
    // 84 SetGridTitleCellFont: native interface only
    {"GetGridTitleCellAlign", 85, M, VT_I4, &Call<&CQuadrilleCtrl::GetGridTitleCellAlign>, {VT_BSTR}, 0},
    {"GetGridTitleCellCaption", 86, M, VT_BSTR, &Call<&CQuadrilleCtrl::GetGridTitleCellCaption>, {VT_BSTR}, 0},
    {"GetGridTitleCellPosition", 87, M, VT_BOOL, &Call<&CQuadrilleCtrl::GetGridTitleCellPosition>, {VT_BSTR, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}, 0},
    {"GetGridTitleSomeWidth", 88, M, VT_I4, &Call<&CQuadrilleCtrl::GetGridTitleSomeWidth>, {VT_BSTR, VT_I4}, 0},
    {"GetGridTitleCellSomeColor", 89, M, VT_I4, &Call<&CQuadrilleCtrl::GetGridTitleCellSomeColor>, {VT_BSTR, VT_I4}, 0},
    // 90 GetGridTitleCellByName: native interface only
    {"PrintGrid", 91, M, VT_BOOL, &Call<&CQuadrilleCtrl::PrintGrid>, {VT_BOOL, VT_BOOL}, 0},
    {"GetSelectedTitleCellName", 92, M, VT_BSTR, &Call<&CQuadrilleCtrl::GetSelectedTitleCellName>, {}, 0},
    // 93 GetGridTitleCellFont: native interface only
    {"GetUndoCount", 94, M, VT_I4, &Call<&CQuadrilleCtrl::GetUndoCount>, {}, 0},
    {"GetRedoCount", 95, M, VT_I4, &Call<&CQuadrilleCtrl::GetRedoCount>, {}, 0},
    {"GridTitleSelectAll", 96, M, VT_EMPTY, &Call<&CQuadrilleCtrl::GridTitleSelectAll>, {}, 0},
    {"DoUndo", 97, M, VT_BOOL, &Call<&CQuadrilleCtrl::DoUndo>, {}, 0},
    {"DoRedo", 98, M, VT_BOOL, &Call<&CQuadrilleCtrl::DoRedo>, {}, 0},
    {"CanCut", 99, M, VT_BOOL, &Call<&CQuadrilleCtrl::CanCut>, {}, 0},
    {"CanCopy", 100, M, VT_BOOL, &Call<&CQuadrilleCtrl::CanCopy>, {}, 0},
    {"CanPaste", 101, M, VT_BOOL, &Call<&CQuadrilleCtrl::CanPaste>, {}, 0},
    {"DoCut", 102, M, VT_EMPTY, &Call<&CQuadrilleCtrl::DoCut>, {}, 0},
    {"DoCopy", 103, M, VT_EMPTY, &Call<&CQuadrilleCtrl::DoCopy>, {}, 0},
    {"DoPaste", 104, M, VT_EMPTY, &Call<&CQuadrilleCtrl::DoPaste>, {}, 0},
    {"DeleteRow", 105, M, VT_BOOL, &Call<&CQuadrilleCtrl::DeleteRow>, {VT_I4, VT_I4}, 0},
    {"SwapRow", 106, M, VT_BOOL, &Call<&CQuadrilleCtrl::SwapRow>, {VT_I4, VT_I4}, 0},
    {"InsertColumn", 107, M, VT_BOOL, &Call<&CQuadrilleCtrl::InsertColumn>, {VT_I4, VT_I4}, 0},
    {"DeleteColumn", 108, M, VT_BOOL, &Call<&CQuadrilleCtrl::DeleteColumn>, {VT_I4, VT_I4}, 0},
    {"SwapColumn", 109, M, VT_BOOL, &Call<&CQuadrilleCtrl::SwapColumn>, {VT_I4, VT_I4}, 0},
    {"InsertRow", 110, M, VT_BOOL, &Call<&CQuadrilleCtrl::InsertRow>, {VT_I4, VT_I4}, 0},
    {"CopyRowToRow", 111, M, VT_BOOL, &Call<&CQuadrilleCtrl::CopyRowToRow>, {VT_I4, VT_I4}, 0},
    {"CopyColToCol", 112, M, VT_BOOL, &Call<&CQuadrilleCtrl::CopyColToCol>, {VT_I4, VT_I4}, 0},
    {"OrderByColumn", 113, M, VT_BOOL, &Call<&CQuadrilleCtrl::OrderByColumn>, {VT_I4, VT_BOOL, VT_BOOL}, 0},
    // 114 UserDefinedSort: native interface only
    {"SetFieldFloatPrecision", 115, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetFieldFloatPrecision>, {VT_I4, VT_I2}, 0},
    {"SumOfColumn", 116, M, VT_R8, &Call<&CQuadrilleCtrl::SumOfColumn>, {VT_I4, VT_I4, VT_I4}, 0},
    {"SetFieldDateFormat", 117, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetFieldDateFormat>, {VT_I4, VT_BOOL, VT_BOOL, VT_I4}, 0},
    {"SetBoolIconHandle", 118, M, VT_BOOL, &SetBoolIcons, {VT_I4, VT_I4}, 0},
    {"GetBoolIconHandle", 119, M, VT_BOOL, &GetBoolIcons, {VT_BYREF | VT_I4, VT_BYREF | VT_I4}, 0},
    {"GetCellFromPos", 120, M, VT_BOOL, &Call<&CQuadrilleCtrl::GetCellFromPos>, {VT_I4, VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}, 0},
    {"GetFieldType", 121, M, VT_I2, &Call<&CQuadrilleCtrl::GetFieldType>, {VT_I4}, 0},
    {"SetRowBackColor", 122, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetRowBackColor>, {VT_I4, VT_I4}, 0},
    {"SelectRow", 123, M, VT_BOOL, &Call<&CQuadrilleCtrl::SelectRow>, {VT_I4, VT_BOOL}, 0},
    {"SetFocusToCell", 124, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetFocusToCell>, {VT_I4, VT_I4}, 0},
    {"OrderByColumnEx", 125, M, VT_BOOL, &Call<&CQuadrilleCtrl::OrderByColumnEx>, {VT_BSTR, VT_BOOL, VT_BOOL}, 0},
    {"SetRowData", 126, M, VT_I4, &Call<&CQuadrilleCtrl::SetRowData>, {VT_I4, VT_I4}, 0},
    {"GetRowData", 127, M, VT_I4, &Call<&CQuadrilleCtrl::GetRowData>, {VT_I4}, 0},
    {"GetCellDisString", 128, M, VT_BSTR, &Call<&CQuadrilleCtrl::GetCellDisString>, {VT_I4, VT_I4}, 0},
    {"SetEventCode", 129, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetEventCode>, {VT_BSTR, VT_BSTR}, 0},
    {"GetEventCode", 130, M, VT_BSTR, &Call<&CQuadrilleCtrl::GetEventCode>, {VT_BSTR}, 0},
    {"WriteResToFile", 131, M, VT_BOOL, &Call<&CQuadrilleCtrl::WriteResToFile>, {VT_BSTR}, 0},
    {"LoadFromResFile", 132, M, VT_BOOL, &Call<&CQuadrilleCtrl::LoadFromResFile>, {VT_BSTR}, 0},
    {"WriteResToBlob", 133, M, VT_I4, &BlockOut<&CQuadrilleCtrl::WriteResToBlob>, {}, 0},
    {"LoadResFromBlob", 134, M, VT_BOOL, &BlockIn<&CQuadrilleCtrl::LoadResFromBlob>, {VT_I4}, 0},
    {"GetCellNumber", 135, M, VT_R8, &Call<&CQuadrilleCtrl::GetCellNumber>, {VT_I4, VT_I4}, 0},
    {"SetCellNumber", 136, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetCellNumber>, {VT_I4, VT_I4, VT_R8}, 0},
    // 137 GetGridFootCellByName: native interface only
    {"AddGridFootCell", 138, M, VT_BOOL, &Call<&CQuadrilleCtrl::AddGridFootCell>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    {"SetPrintPageLineNum", 139, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetPrintPageLineNum>, {VT_I4}, 0},
    {"SetOpFocus", 140, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetOpFocus>, {VT_BOOL}, 0},
    {"LoadGridFootFromFile", 141, M, VT_BOOL, &Call<&CQuadrilleCtrl::LoadGridFootFromFile>, {VT_BSTR}, 0},
    {"LoadGridTitleFromFile", 142, M, VT_BOOL, &Call<&CQuadrilleCtrl::LoadGridTitleFromFile>, {VT_BSTR}, 0},
    {"LoadReportTemplateFromFile", 143, M, VT_BOOL, &Call<&CQuadrilleCtrl::LoadReportTemplateFromFile>, {VT_BSTR}, 0},
    {"SetBoolDisString", 144, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetBoolDisString>, {VT_BSTR, VT_BSTR}, 0},
    {"SetPrintPreviewPageFormat", 145, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetPrintPreviewPageFormat>, {VT_BSTR}, 0},
    {"GetRowHeight", 146, M, VT_I4, &Call<&CQuadrilleCtrl::GetRowHeight>, {}, 0},
    {"SetGridTitleData", 147, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetGridTitleData>, {VT_I4}, 0},
    {"SetGridFootData", 148, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetGridFootData>, {VT_I4}, 0},
    {"SetGridData", 149, M, VT_EMPTY, &BlockTake<&CQuadrilleCtrl::SetGridData>, {VT_I4}, 0},
    {"GetGridTitleData", 150, M, VT_I4, &Call<&CQuadrilleCtrl::GetGridTitleData>, {}, 0},
    {"GetGridFootData", 151, M, VT_I4, &Call<&CQuadrilleCtrl::GetGridFootData>, {}, 0},
    {"GetGridData", 152, M, VT_I4, &ConstBlockOut<&CQuadrilleCtrl::GetGridData>, {}, 0},
    {"GetReportTemplateData", 153, M, VT_I4, &ConstBlockOut<&CQuadrilleCtrl::GetReportTemplateData>, {}, 0},
    {"GetResData", 154, M, VT_I4, &BlockOut<&CQuadrilleCtrl::GetResData>, {}, 0},
    {"SetResData", 155, M, VT_EMPTY, &BlockTake<&CQuadrilleCtrl::SetResData>, {VT_I4}, 0},
    {"GetEventCodes", 156, M, VT_I4, &Call<&CQuadrilleCtrl::GetEventCodes>, {}, 0},
    {"SetEventCodes", 157, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetEventCodes>, {VT_I4}, 0},
    {"GetPictureData", 158, M, VT_I4, &Call<&CQuadrilleCtrl::GetPictureData>, {}, 0},
    {"SetPictureData", 159, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetPictureData>, {VT_I4}, 0},
    {"SetPreviewWndCaption", 160, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetPreviewWndCaption>, {VT_BSTR}, 0},
    {"IsRowSelected", 161, M, VT_BOOL, &Call<&CQuadrilleCtrl::IsRowSelected>, {VT_I4}, 0},
    {"SetPrintParam", 162, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPrintParam>, {VT_BOOL, VT_BOOL, VT_BOOL}, 0},
    {"SetPaperSize", 163, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetPaperSize>, {VT_I2, VT_I2, VT_I2}, 0},
    {"OpenDatabase", 164, M, VT_BOOL, &Call<&CQuadrilleCtrl::OpenDatabase>, {VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR}, 0},
    {"ExecSQL", 165, M, VT_BOOL, &Call<&CQuadrilleCtrl::ExecSQL>, {VT_BSTR}, 0},
    {"SetDBGridMode", 166, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetDBGridMode>, {VT_BOOL}, 0},
    {"strSQL", 167, G, VT_BSTR, &Call<&CQuadrilleCtrl::GetstrSQL>, {}, 0},
    {"strSQL", 167, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetstrSQL>, {VT_BSTR}, 0},
    {"strDatabase", 168, G, VT_BSTR, &Call<&CQuadrilleCtrl::GetstrDatabase>, {}, 0},
    {"strDatabase", 168, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetstrDatabase>, {VT_BSTR}, 0},
    {"UseDefaultDataViewWnd", 169, G, VT_BOOL, &Call<&CQuadrilleCtrl::GetUseDefaultDataViewWnd>, {}, 0},
    {"UseDefaultDataViewWnd", 169, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetUseDefaultDataViewWnd>, {VT_BOOL}, 0},
    {"strTableName", 170, G, VT_BSTR, &Call<&CQuadrilleCtrl::GetstrTableName>, {}, 0},
    {"strTableName", 170, P, VT_EMPTY, &Call<&CQuadrilleCtrl::SetstrTableName>, {VT_BSTR}, 0},
    {"DBAddField", 171, M, VT_EMPTY, &Call<&CQuadrilleCtrl::DBAddField>, {VT_BSTR, VT_BSTR}, 0},
    {"DBAddPrimaryKey", 172, M, VT_EMPTY, &Call<&CQuadrilleCtrl::DBAddPrimaryKey>, {VT_BSTR, VT_BSTR}, 0},
    {"GetFieldDTFStr", 173, M, VT_BSTR, &ColumnText<&CQuadrilleCtrl::GetFieldDTFStr>, {VT_I4}, 0},
    {"SetFieldDTFStr", 174, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetFieldDTFStr>, {VT_I4, VT_BSTR}, 0},
    {"GetFieldCMStr", 175, M, VT_BSTR, &ColumnText<&CQuadrilleCtrl::GetFieldCMStr>, {VT_I4}, 0},
    {"SetFieldCMStr", 176, M, VT_EMPTY, &Call<&CQuadrilleCtrl::SetFieldCMStr>, {VT_I4, VT_BSTR}, 0},
    {"AddPageHeadCell", 177, M, VT_BOOL, &Call<&CQuadrilleCtrl::AddPageHeadCell>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    {"SetPageHeadCellCaption", 178, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageHeadCellCaption>, {VT_BSTR, VT_BSTR}, 0},
    {"ChangePageHeadCellName", 179, M, VT_BOOL, &Call<&CQuadrilleCtrl::ChangePageHeadCellName>, {VT_BSTR, VT_BSTR}, 0},
    {"SetPageHeadCellSomeWidth", 180, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageHeadCellSomeWidth>, {VT_BSTR, VT_I4, VT_I4}, 0},
    {"SetPageHeadCellSomeColor", 181, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageHeadCellSomeColor>, {VT_BSTR, VT_I4, VT_I4}, 0},
    {"SetPageHeadCellAlign", 182, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageHeadCellAlign>, {VT_BSTR, VT_I4}, 0},
    {"SetPageHeadCellCellPosition", 183, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageHeadCellCellPosition>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    {"AddPageFootCell", 184, M, VT_BOOL, &Call<&CQuadrilleCtrl::AddPageFootCell>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    {"SetPageFootCellCaption", 185, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageFootCellCaption>, {VT_BSTR, VT_BSTR}, 0},
    {"ChangePageFootCellName", 186, M, VT_BOOL, &Call<&CQuadrilleCtrl::ChangePageFootCellName>, {VT_BSTR, VT_BSTR}, 0},
    {"SetPageFootCellSomeWidth", 187, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageFootCellSomeWidth>, {VT_BSTR, VT_I4, VT_I4}, 0},
    {"SetPageFootCellSomeColor", 188, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageFootCellSomeColor>, {VT_BSTR, VT_I4, VT_I4}, 0},
    {"SetPageFootCellAlign", 189, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageFootCellAlign>, {VT_BSTR, VT_I4}, 0},
    {"SetPageFootCellCellPosition", 190, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageFootCellCellPosition>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    {"GetPageHeadCellCaption", 191, M, VT_BSTR, &Call<&CQuadrilleCtrl::GetPageHeadCellCaption>, {VT_BSTR}, 0},
    {"GetPageHeadCellSomeWidth", 192, M, VT_I4, &Call<&CQuadrilleCtrl::GetPageHeadCellSomeWidth>, {VT_BSTR, VT_I4}, 0},
    {"GetPageHeadCellSomeColor", 193, M, VT_I4, &Call<&CQuadrilleCtrl::GetPageHeadCellSomeColor>, {VT_BSTR, VT_I4}, 0},
    {"GetPageHeadCellAlign", 194, M, VT_I4, &Call<&CQuadrilleCtrl::GetPageHeadCellAlign>, {VT_BSTR}, 0},
    {"GetPageHeadCellCellPosition", 195, M, VT_BOOL, &Call<&CQuadrilleCtrl::GetPageHeadCellCellPosition>, {VT_BSTR, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}, 0},
    {"GetPageFootCellCaption", 196, M, VT_BSTR, &Call<&CQuadrilleCtrl::GetPageFootCellCaption>, {VT_BSTR}, 0},
    {"GetPageFootCellSomeWidth", 197, M, VT_I4, &Call<&CQuadrilleCtrl::GetPageFootCellSomeWidth>, {VT_BSTR, VT_I4}, 0},
    {"GetPageFootCellSomeColor", 198, M, VT_I4, &Call<&CQuadrilleCtrl::GetPageFootCellSomeColor>, {VT_BSTR, VT_I4}, 0},
    {"GetPageFootCellAlign", 199, M, VT_I4, &Call<&CQuadrilleCtrl::GetPageFootCellAlign>, {VT_BSTR}, 0},
    {"GetPageFootCellCellPosition", 200, M, VT_BOOL, &Call<&CQuadrilleCtrl::GetPageFootCellCellPosition>, {VT_BSTR, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}, 0},
    // 201 SetPageHeadCellFont: native interface only
    // 202 SetPageFootCellFont: native interface only
    {"SetOption", 203, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetOption>, {VT_I4, VT_VARIANT}, 0},
    {"GetOption", 204, M, VT_VARIANT, &Call<&CQuadrilleCtrl::GetOption>, {VT_I4}, 0},
    {"CloseQuery", 205, M, VT_BOOL, &Call<&CQuadrilleCtrl::CloseQuery>, {}, 0},
    {"GetDBUnknown", 206, M, VT_UNKNOWN, &GetDbUnknownThunk, {}, 0},
    {"SetDBUnknown", 207, M, VT_EMPTY, &SetDbUnknownThunk, {VT_UNKNOWN}, 0},
    {"LoadReportTemplateFromMemory", 208, M, VT_BOOL, &BlockIn<&CQuadrilleCtrl::LoadReportTemplateFromMemory>, {VT_I4}, 0},
    {"SetPageHeadCellFontEx", 209, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageHeadCellFontEx>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_BSTR}, 0},
    {"SetPageFootCellFontEx", 210, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetPageFootCellFontEx>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_BSTR}, 0},
    {"SetGridTitleCellFontEx", 211, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridTitleCellFontEx>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_BSTR}, 0},
    {"Operate", 212, M, VT_BOOL, &Call<&CQuadrilleCtrl::Operate>, {VT_I4}, 0},
    {"SetFieldAlign", 213, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetFieldAlign>, {VT_I4, VT_I4}, 0},
    {"SetDBHandle", 214, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetDBHandle>, {VT_I4}, 0},
    {"GetDBHandle", 215, M, VT_I4, &Call<&CQuadrilleCtrl::GetDBHandle>, {}, 0},
    {"SetGridFootCellCaption", 216, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridFootCellCaption>, {VT_BSTR, VT_BSTR}, 0},
    {"ChangeGridFootCellName", 217, M, VT_BOOL, &Call<&CQuadrilleCtrl::ChangeGridFootCellName>, {VT_BSTR, VT_BSTR}, 0},
    {"SetGridFootSomeWidth", 218, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridFootSomeWidth>, {VT_BSTR, VT_I4, VT_I4}, 0},
    {"SetGridFootCellSomeColor", 219, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridFootCellSomeColor>, {VT_BSTR, VT_I4, VT_I4}, 0},
    {"SetGridFootCellAlign", 220, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridFootCellAlign>, {VT_BSTR, VT_I4}, 0},
    {"SetGridFootCellPosition", 221, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridFootCellPosition>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    {"GetGridFootCellAlign", 222, M, VT_I4, &Call<&CQuadrilleCtrl::GetGridFootCellAlign>, {VT_BSTR}, 0},
    {"GetGridFootCellCaption", 223, M, VT_BSTR, &Call<&CQuadrilleCtrl::GetGridFootCellCaption>, {VT_BSTR}, 0},
    {"GetGridFootCellPosition", 224, M, VT_BOOL, &Call<&CQuadrilleCtrl::GetGridFootCellPosition>, {VT_BSTR, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}, 0},
    {"GetGridFootSomeWidth", 225, M, VT_I4, &Call<&CQuadrilleCtrl::GetGridFootSomeWidth>, {VT_BSTR, VT_I4}, 0},
    {"GetGridFootCellSomeColor", 226, M, VT_I4, &Call<&CQuadrilleCtrl::GetGridFootCellSomeColor>, {VT_BSTR, VT_I4}, 0},
    // 227 SetGridFootCellFont: native interface only
    {"SetGridFootCellFontEx", 228, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetGridFootCellFontEx>, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_BSTR}, 0},
    // 229 GetGridFootCellFont: native interface only
    {"SetShowCol", 231, M, VT_BOOL, &Call<&CQuadrilleCtrl::SetShowCol>, {VT_I4, VT_BOOL}, 0},
    {"GetGridTitleCellName", 232, M, VT_BSTR, &TitleCellName, {VT_I4}, 0},
    {"OrderByCol", 233, M, VT_BOOL, &Call<&CQuadrilleCtrl::OrderByCol>, {VT_I4, VT_BOOL}, 0},
    {"SetColData", 234, M, VT_I4, &Call<&CQuadrilleCtrl::SetColData>, {VT_I4, VT_I4}, 0},
    {"GetColData", 235, M, VT_I4, &Call<&CQuadrilleCtrl::GetColData>, {VT_I4}, 0},
    {"AboutBox", -552, M, VT_EMPTY, &Call<&CQuadrilleCtrl::AboutBox>, {}, 0},
};

// Joins the grid's rows with the stock table of COleControl, so the stock members need no rows
// here. It must stay below kGridMembers, which the macro names. Having static storage, it can be
// handed out by address for as long as the module is loaded.
const mx::DispTable kGridTable = MX_DISP_TABLE(kGridMembers, COleControl::StockDispTable());

}  // namespace

// The link between the control and everything above: the grid's invokers are reached through the
// table returned here. All grids share the one constant table, and the object itself arrives as
// self on each call, so the table holds no state of any single control. The caller gets a borrowed
// pointer and must not free it. The definition stands outside the unnamed namespace because it
// belongs to the class, yet it can still name kGridTable in the same source.
const mx::DispTable* CQuadrilleCtrl::GetDispTable() const { return &kGridTable; }

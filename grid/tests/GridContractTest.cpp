// Guards the grid's dispatch contract against a member with the wrong DISPID,
// name, kind or types (hosts call by DISPID, so a shifted number calls the
// wrong member), a raw-address member reachable from scripts, and events
// whose names or DISPIDs a client binding to them would not find.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridDispatchSupport.h"
#include "GridEvents.h"
#include "MxGrid.h"
#include "QuadrilleCtrl.h"

namespace {

using namespace gridtest;

// The kind decides which checks the first test runs on a row. Property and Method rows need table
// entries with a thunk. The Later kinds need the same names, numbers and types but a null thunk,
// so the member resolves by name while a call to it answers DISP_E_MEMBERNOTFOUND. Native rows
// must be missing from dispatch altogether.
enum Kind { Property,
            Method,
            LaterProperty,
            LaterMethod,
            Native };

// One expected member, spelled out in literals and not derived from the grid's own table, so that
// a change over there shows up as a difference here.
struct ContractRow
{
    // Negative values are standard DISPIDs, -512 for Font and -552 for AboutBox. The other rows
    // lie between 1 and 235, and 230 has no row.
    DISPID dispid;
    // Used for the name lookup and also compared as exact text with the table entry, so spelling
    // and case both have to match.
    const char* name;
    Kind kind;
    // VT_EMPTY on a Method row means no result. Native rows carry VT_EMPTY as well, but the test
    // moves on to the next row before reading it.
    VARTYPE type;  // property type or method result
    // Parameters in natural order, with VT_BYREF on those passed by reference. Property rows leave
    // this empty, because the single argument of the write is checked against the type field
    // instead.
    std::vector<VARTYPE> params;
};

// Properties come first, then methods, each group by rising DISPID with its standard member last.
// The number of rows matters too: 236 rows less the 11 Native ones must equal what the grid
// offers, so a member added or removed needs its row here, and a change in the number of Native
// rows needs the 11 in the test changed as well.
const ContractRow kContract[] = {
    {1, "SavePicToRes", Property, VT_BOOL, {}},
    {2, "PrintFrameLeft", Property, VT_BOOL, {}},
    {3, "PrintFrameTop", Property, VT_BOOL, {}},
    {4, "PrintFrameRight", Property, VT_BOOL, {}},
    {5, "PrintFrameBottom", Property, VT_BOOL, {}},
    {6, "PrintFrameWidth", Property, VT_I4, {}},
    {7, "PrintFrameColor", Property, VT_I4, {}},
    {8, "PrintPaperSize", Property, VT_I4, {}},
    {9, "PrintLandscape", Property, VT_BOOL, {}},
    {10, "TextColor", Property, VT_I4, {}},
    {11, "RowSelectFlag", Property, VT_BOOL, {}},
    {12, "TopFixedButtonStyle", Property, VT_BOOL, {}},
    {13, "LeftFixedButtonStyle", Property, VT_BOOL, {}},
    {14, "SelTextColor", Property, VT_I4, {}},
    {15, "GridLineType", Property, VT_I4, {}},
    {16, "ReadOnly", Property, VT_BOOL, {}},
    {17, "RowDistance", Property, VT_I2, {}},
    {18, "FixedColCount", Property, VT_I4, {}},
    {19, "FixedRowCount", Property, VT_I4, {}},
    {20, "CurrentMinCol", Property, VT_I4, {}},
    {21, "CurrentMinRow", Property, VT_I4, {}},
    {22, "BkgrndMap", Property, VT_BSTR, {}},
    {23, "GridLineColor", Property, VT_I4, {}},
    {24, "GridBackColor", Property, VT_I4, {}},
    {25, "Tile", Property, VT_BOOL, {}},
    {26, "SelectedImageIndex", Property, VT_I2, {}},
    {27, "RowCount", Property, VT_I4, {}},
    {28, "ColCount", Property, VT_I4, {}},
    {29, "MultiSelFlag", Property, VT_BOOL, {}},
    {30, "AlignToAllClient", Property, VT_BOOL, {}},
    {31, "ColWidthFixed", Property, VT_BOOL, {}},
    {32, "LeftFixedBkColor", Property, VT_I4, {}},
    {33, "TopFixedBkColor", Property, VT_I4, {}},
    {34, "LeftFixedTextColor", Property, VT_I4, {}},
    {35, "TopFixedTextColor", Property, VT_I4, {}},
    {36, "ImageList", Property, VT_I4, {}},
    {37, "SelBkColor", Property, VT_I4, {}},
    {38, "EnterMoveWay", Property, VT_I2, {}},
    {39, "DisToLeftBorder", Property, VT_I4, {}},
    {40, "DisToRightBorder", Property, VT_I4, {}},
    {41, "DisToTopBorder", Property, VT_I4, {}},
    {42, "DisToBottomBorder", Property, VT_I4, {}},
    {43, "SaveGridTitleToFile", Property, VT_BOOL, {}},
    {44, "GridTitleEditable", Property, VT_BOOL, {}},
    {45, "CurrentRow", Property, VT_I4, {}},
    {46, "CurrentColumn", Property, VT_I4, {}},
    {47, "EnableScript", Property, VT_BOOL, {}},
    {48, "Border3D", Property, VT_BOOL, {}},
    {49, "Modified", Property, VT_BOOL, {}},
    {50, "PMarginLeft", Property, VT_I4, {}},
    {51, "PMarginTop", Property, VT_I4, {}},
    {52, "PMarginRight", Property, VT_I4, {}},
    {53, "PMarginBottom", Property, VT_I4, {}},
    {167, "strSQL", Property, VT_BSTR, {}},
    {168, "strDatabase", Property, VT_BSTR, {}},
    {169, "UseDefaultDataViewWnd", Property, VT_BOOL, {}},
    {170, "strTableName", Property, VT_BSTR, {}},
    {-512, "Font", Property, VT_DISPATCH, {}},
    {54, "InitData", LaterMethod, VT_BOOL, {VT_BYREF | VT_UNKNOWN, VT_BYREF | VT_I4, VT_I4, VT_I4, VT_I4, VT_I4}},
    {55, "ShowPropertyPage", Method, VT_EMPTY, {}},
    {56, "SetCellText", Method, VT_BOOL, {VT_I4, VT_I4, VT_BSTR}},
    {57, "GetCellText", Method, VT_BSTR, {VT_I4, VT_I4}},
    {58, "SetProcessProc", Native, VT_EMPTY, {}},
    {59, "SetAddListProc", Native, VT_EMPTY, {}},
    {60, "SetFieldType", Method, VT_I2, {VT_I4, VT_I4}},
    {61, "SetDataMode", Method, VT_BOOL, {VT_BOOL}},
    {62, "SetRowImageIndex", Method, VT_I4, {VT_I4, VT_I4}},
    {63, "SetRowTextColor", Method, VT_BOOL, {VT_I4, VT_I4}},
    {64, "SetColumnWidth", Method, VT_BOOL, {VT_I4, VT_I4}},
    {65, "DeleteContent", Method, VT_BOOL, {}},
    {66, "SetDrawFlag", Method, VT_EMPTY, {VT_BOOL}},
    {67, "GetColumnWidth", Method, VT_I4, {VT_I4}},
    {68, "GetTopIndex", Method, VT_I4, {}},
    {69, "GetDisRowCount", Method, VT_I4, {}},
    {70, "SetBitmap", Method, VT_BOOL, {VT_I4}},
    {71, "ReleasePicData", Method, VT_BOOL, {VT_I4}},
    {72, "EditCell", Method, VT_BOOL, {VT_I4, VT_I4}},
    {73, "EndEdit", Method, VT_BOOL, {}},
    {74, "EnsureVisible", Method, VT_BOOL, {VT_I4, VT_I4}},
    {75, "SetGridTitleCellCaption", Method, VT_BOOL, {VT_BSTR, VT_BSTR}},
    {76, "ChangeGridTitleCellName", Method, VT_BOOL, {VT_BSTR, VT_BSTR}},
    {77, "SetGridTitleSomeWidth", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4}},
    {78, "SetGridTitleCellSomeColor", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4}},
    {79, "SetGridTitleCellAlign", Method, VT_BOOL, {VT_BSTR, VT_I4}},
    {80, "SetGridTitleCellPosition", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}},
    {81, "AddGridTitleCell", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}},
    {82, "ReleaseGridTitleData", Method, VT_BOOL, {VT_I4}},
    {83, "SaveGridTitle", Method, VT_BOOL, {VT_BSTR}},
    {84, "SetGridTitleCellFont", Native, VT_EMPTY, {}},
    {85, "GetGridTitleCellAlign", Method, VT_I4, {VT_BSTR}},
    {86, "GetGridTitleCellCaption", Method, VT_BSTR, {VT_BSTR}},
    {87, "GetGridTitleCellPosition", Method, VT_BOOL, {VT_BSTR, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}},
    {88, "GetGridTitleSomeWidth", Method, VT_I4, {VT_BSTR, VT_I4}},
    {89, "GetGridTitleCellSomeColor", Method, VT_I4, {VT_BSTR, VT_I4}},
    {90, "GetGridTitleCellByName", Native, VT_EMPTY, {}},
    {91, "PrintGrid", Method, VT_BOOL, {VT_BOOL, VT_BOOL}},
    {92, "GetSelectedTitleCellName", Method, VT_BSTR, {}},
    {93, "GetGridTitleCellFont", Native, VT_EMPTY, {}},
    {94, "GetUndoCount", Method, VT_I4, {}},
    {95, "GetRedoCount", Method, VT_I4, {}},
    {96, "GridTitleSelectAll", Method, VT_EMPTY, {}},
    {97, "DoUndo", Method, VT_BOOL, {}},
    {98, "DoRedo", Method, VT_BOOL, {}},
    {99, "CanCut", Method, VT_BOOL, {}},
    {100, "CanCopy", Method, VT_BOOL, {}},
    {101, "CanPaste", Method, VT_BOOL, {}},
    {102, "DoCut", Method, VT_EMPTY, {}},
    {103, "DoCopy", Method, VT_EMPTY, {}},
    {104, "DoPaste", Method, VT_EMPTY, {}},
    {105, "DeleteRow", Method, VT_BOOL, {VT_I4, VT_I4}},
    {106, "SwapRow", Method, VT_BOOL, {VT_I4, VT_I4}},
    {107, "InsertColumn", Method, VT_BOOL, {VT_I4, VT_I4}},
    {108, "DeleteColumn", Method, VT_BOOL, {VT_I4, VT_I4}},
    {109, "SwapColumn", Method, VT_BOOL, {VT_I4, VT_I4}},
    {110, "InsertRow", Method, VT_BOOL, {VT_I4, VT_I4}},
    {111, "CopyRowToRow", Method, VT_BOOL, {VT_I4, VT_I4}},
    {112, "CopyColToCol", Method, VT_BOOL, {VT_I4, VT_I4}},
    {113, "OrderByColumn", Method, VT_BOOL, {VT_I4, VT_BOOL, VT_BOOL}},
    {114, "UserDefinedSort", Native, VT_EMPTY, {}},
    {115, "SetFieldFloatPrecision", Method, VT_BOOL, {VT_I4, VT_I2}},
    {116, "SumOfColumn", Method, VT_R8, {VT_I4, VT_I4, VT_I4}},
    {117, "SetFieldDateFormat", Method, VT_BOOL, {VT_I4, VT_BOOL, VT_BOOL, VT_I4}},
    {118, "SetBoolIconHandle", Method, VT_BOOL, {VT_I4, VT_I4}},
    {119, "GetBoolIconHandle", Method, VT_BOOL, {VT_BYREF | VT_I4, VT_BYREF | VT_I4}},
    {120, "GetCellFromPos", Method, VT_BOOL, {VT_I4, VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}},
    {121, "GetFieldType", Method, VT_I2, {VT_I4}},
    {122, "SetRowBackColor", Method, VT_BOOL, {VT_I4, VT_I4}},
    {123, "SelectRow", Method, VT_BOOL, {VT_I4, VT_BOOL}},
    {124, "SetFocusToCell", Method, VT_BOOL, {VT_I4, VT_I4}},
    {125, "OrderByColumnEx", Method, VT_BOOL, {VT_BSTR, VT_BOOL, VT_BOOL}},
    {126, "SetRowData", Method, VT_I4, {VT_I4, VT_I4}},
    {127, "GetRowData", Method, VT_I4, {VT_I4}},
    {128, "GetCellDisString", Method, VT_BSTR, {VT_I4, VT_I4}},
    {129, "SetEventCode", Method, VT_BOOL, {VT_BSTR, VT_BSTR}},
    {130, "GetEventCode", Method, VT_BSTR, {VT_BSTR}},
    {131, "WriteResToFile", Method, VT_BOOL, {VT_BSTR}},
    {132, "LoadFromResFile", Method, VT_BOOL, {VT_BSTR}},
    {133, "WriteResToBlob", Method, VT_I4, {}},
    {134, "LoadResFromBlob", Method, VT_BOOL, {VT_I4}},
    {135, "GetCellNumber", Method, VT_R8, {VT_I4, VT_I4}},
    {136, "SetCellNumber", Method, VT_BOOL, {VT_I4, VT_I4, VT_R8}},
    {137, "GetGridFootCellByName", Native, VT_EMPTY, {}},
    {138, "AddGridFootCell", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}},
    {139, "SetPrintPageLineNum", Method, VT_EMPTY, {VT_I4}},
    {140, "SetOpFocus", Method, VT_EMPTY, {VT_BOOL}},
    {141, "LoadGridFootFromFile", Method, VT_BOOL, {VT_BSTR}},
    {142, "LoadGridTitleFromFile", Method, VT_BOOL, {VT_BSTR}},
    {143, "LoadReportTemplateFromFile", Method, VT_BOOL, {VT_BSTR}},
    {144, "SetBoolDisString", Method, VT_EMPTY, {VT_BSTR, VT_BSTR}},
    {145, "SetPrintPreviewPageFormat", Method, VT_EMPTY, {VT_BSTR}},
    {146, "GetRowHeight", Method, VT_I4, {}},
    {147, "SetGridTitleData", Method, VT_EMPTY, {VT_I4}},
    {148, "SetGridFootData", Method, VT_EMPTY, {VT_I4}},
    {149, "SetGridData", Method, VT_EMPTY, {VT_I4}},
    {150, "GetGridTitleData", Method, VT_I4, {}},
    {151, "GetGridFootData", Method, VT_I4, {}},
    {152, "GetGridData", Method, VT_I4, {}},
    {153, "GetReportTemplateData", Method, VT_I4, {}},
    {154, "GetResData", Method, VT_I4, {}},
    {155, "SetResData", Method, VT_EMPTY, {VT_I4}},
    {156, "GetEventCodes", Method, VT_I4, {}},
    {157, "SetEventCodes", Method, VT_EMPTY, {VT_I4}},
    {158, "GetPictureData", Method, VT_I4, {}},
    {159, "SetPictureData", Method, VT_EMPTY, {VT_I4}},
    {160, "SetPreviewWndCaption", Method, VT_EMPTY, {VT_BSTR}},
    {161, "IsRowSelected", Method, VT_BOOL, {VT_I4}},
    {162, "SetPrintParam", Method, VT_BOOL, {VT_BOOL, VT_BOOL, VT_BOOL}},
    {163, "SetPaperSize", Method, VT_EMPTY, {VT_I2, VT_I2, VT_I2}},
    {164, "OpenDatabase", Method, VT_BOOL, {VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR, VT_BSTR}},
    {165, "ExecSQL", Method, VT_BOOL, {VT_BSTR}},
    {166, "SetDBGridMode", Method, VT_EMPTY, {VT_BOOL}},
    {171, "DBAddField", Method, VT_EMPTY, {VT_BSTR, VT_BSTR}},
    {172, "DBAddPrimaryKey", Method, VT_EMPTY, {VT_BSTR, VT_BSTR}},
    {173, "GetFieldDTFStr", Method, VT_BSTR, {VT_I4}},
    {174, "SetFieldDTFStr", Method, VT_EMPTY, {VT_I4, VT_BSTR}},
    {175, "GetFieldCMStr", Method, VT_BSTR, {VT_I4}},
    {176, "SetFieldCMStr", Method, VT_EMPTY, {VT_I4, VT_BSTR}},
    {177, "AddPageHeadCell", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}},
    {178, "SetPageHeadCellCaption", Method, VT_BOOL, {VT_BSTR, VT_BSTR}},
    {179, "ChangePageHeadCellName", Method, VT_BOOL, {VT_BSTR, VT_BSTR}},
    {180, "SetPageHeadCellSomeWidth", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4}},
    {181, "SetPageHeadCellSomeColor", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4}},
    {182, "SetPageHeadCellAlign", Method, VT_BOOL, {VT_BSTR, VT_I4}},
    {183, "SetPageHeadCellCellPosition", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}},
    {184, "AddPageFootCell", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}},
    {185, "SetPageFootCellCaption", Method, VT_BOOL, {VT_BSTR, VT_BSTR}},
    {186, "ChangePageFootCellName", Method, VT_BOOL, {VT_BSTR, VT_BSTR}},
    {187, "SetPageFootCellSomeWidth", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4}},
    {188, "SetPageFootCellSomeColor", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4}},
    {189, "SetPageFootCellAlign", Method, VT_BOOL, {VT_BSTR, VT_I4}},
    {190, "SetPageFootCellCellPosition", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}},
    {191, "GetPageHeadCellCaption", Method, VT_BSTR, {VT_BSTR}},
    {192, "GetPageHeadCellSomeWidth", Method, VT_I4, {VT_BSTR, VT_I4}},
    {193, "GetPageHeadCellSomeColor", Method, VT_I4, {VT_BSTR, VT_I4}},
    {194, "GetPageHeadCellAlign", Method, VT_I4, {VT_BSTR}},
    {195, "GetPageHeadCellCellPosition", Method, VT_BOOL, {VT_BSTR, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}},
    {196, "GetPageFootCellCaption", Method, VT_BSTR, {VT_BSTR}},
    {197, "GetPageFootCellSomeWidth", Method, VT_I4, {VT_BSTR, VT_I4}},
    {198, "GetPageFootCellSomeColor", Method, VT_I4, {VT_BSTR, VT_I4}},
    {199, "GetPageFootCellAlign", Method, VT_I4, {VT_BSTR}},
    {200, "GetPageFootCellCellPosition", Method, VT_BOOL, {VT_BSTR, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}},
    {201, "SetPageHeadCellFont", Native, VT_EMPTY, {}},
    {202, "SetPageFootCellFont", Native, VT_EMPTY, {}},
    {203, "SetOption", Method, VT_BOOL, {VT_I4, VT_VARIANT}},
    {204, "GetOption", Method, VT_VARIANT, {VT_I4}},
    {205, "CloseQuery", Method, VT_BOOL, {}},
    {206, "GetDBUnknown", Method, VT_UNKNOWN, {}},
    {207, "SetDBUnknown", Method, VT_EMPTY, {VT_UNKNOWN}},
    {208, "LoadReportTemplateFromMemory", Method, VT_BOOL, {VT_I4}},
    {209, "SetPageHeadCellFontEx", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_BSTR}},
    {210, "SetPageFootCellFontEx", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_BSTR}},
    {211, "SetGridTitleCellFontEx", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_BSTR}},
    {212, "Operate", Method, VT_BOOL, {VT_I4}},
    {213, "SetFieldAlign", Method, VT_BOOL, {VT_I4, VT_I4}},
    {214, "SetDBHandle", Method, VT_BOOL, {VT_I4}},
    {215, "GetDBHandle", Method, VT_I4, {}},
    {216, "SetGridFootCellCaption", Method, VT_BOOL, {VT_BSTR, VT_BSTR}},
    {217, "ChangeGridFootCellName", Method, VT_BOOL, {VT_BSTR, VT_BSTR}},
    {218, "SetGridFootSomeWidth", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4}},
    {219, "SetGridFootCellSomeColor", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4}},
    {220, "SetGridFootCellAlign", Method, VT_BOOL, {VT_BSTR, VT_I4}},
    {221, "SetGridFootCellPosition", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4}},
    {222, "GetGridFootCellAlign", Method, VT_I4, {VT_BSTR}},
    {223, "GetGridFootCellCaption", Method, VT_BSTR, {VT_BSTR}},
    {224, "GetGridFootCellPosition", Method, VT_BOOL, {VT_BSTR, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BYREF | VT_I4}},
    {225, "GetGridFootSomeWidth", Method, VT_I4, {VT_BSTR, VT_I4}},
    {226, "GetGridFootCellSomeColor", Method, VT_I4, {VT_BSTR, VT_I4}},
    {227, "SetGridFootCellFont", Native, VT_EMPTY, {}},
    {228, "SetGridFootCellFontEx", Method, VT_BOOL, {VT_BSTR, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_I2, VT_BSTR}},
    {229, "GetGridFootCellFont", Native, VT_EMPTY, {}},
    {231, "SetShowCol", Method, VT_BOOL, {VT_I4, VT_BOOL}},
    {232, "GetGridTitleCellName", Method, VT_BSTR, {VT_I4}},
    {233, "OrderByCol", Method, VT_BOOL, {VT_I4, VT_BOOL}},
    {234, "SetColData", Method, VT_I4, {VT_I4, VT_I4}},
    {235, "GetColData", Method, VT_I4, {VT_I4}},
    {-552, "AboutBox", Method, VT_EMPTY, {}},
};

// Turns the parameter slots of a table entry into a vector, so that a single comparison covers
// count, order and types. Slots of VT_I4, VT_BSTR, VT_EMPTY give a vector of two, and a first slot
// of VT_EMPTY gives an empty vector.
std::vector<VARTYPE> ParamsOf(const mx::DispMember& m)
{
    std::vector<VARTYPE> v;
    for (VARTYPE t : m.params) {
        // VT_EMPTY is the end mark and not a parameter type. Without this stop the mark itself
        // would land in the vector and the comparison with the row would fail.
        if (t == VT_EMPTY)
            break;
        v.push_back(t);
    }
    return v;
}

// Works in both directions: each row is looked up in the table and on the live object, then the
// size of the table is held against the number of rows. That way a member without a row is caught
// as well as a missing or altered one.
TEST(GridContract, EveryMemberByDispidAndNameWithItsKindAndTypes)
{
    FactoryGrid g;
    ASSERT_NE(g.d, nullptr);
    // The table is read directly because a call through Invoke does not show the declared types.
    // The calls on g.d beside it check that the running object agrees with what the table says.
    const mx::DispTable* table = g.grid->GetDispTable();
    for (const ContractRow& c : kContract) {
        // All rows pass through the same few checks, so the name and number are added to each
        // failure message to tell which row it came from.
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.dispid));
        if (c.kind == Native) {
            // Absent from dispatch: no name, no DISPID, nothing to call.
            EXPECT_EQ(IdOf(g.d, c.name), DISPID_UNKNOWN);
            // Both flags are passed, so a native member can turn up neither as a method nor as a
            // readable property, even under a number that no name leads to.
            EXPECT_EQ(mx::FindDispMember(table, c.dispid, DISPATCH_METHOD | DISPATCH_PROPERTYGET), nullptr);
            // A host can call by number without ever asking for the name, so the call has to be
            // refused too. For SetProcessProc at 58 that means "member not found" and not a
            // complaint about the arguments.
            EXPECT_EQ(Invoke(g.d, c.dispid, DISPATCH_METHOD).hr, DISP_E_MEMBERNOTFOUND);
            continue;
        }
        EXPECT_EQ(IdOf(g.d, c.name), c.dispid);
        // A later member passes the same name and type checks as a finished one. Only the expected
        // thunk and the extra call at the end of the loop differ.
        const bool later = c.kind == LaterProperty || c.kind == LaterMethod;
        if (c.kind == Method || c.kind == LaterMethod) {
            const mx::DispMember* m = mx::FindDispMember(table, c.dispid, DISPATCH_METHOD);
            // ASSERT and not EXPECT, since m is dereferenced next. A missing method therefore ends
            // the whole test, and the rows after it are not checked in that run.
            ASSERT_NE(m, nullptr);
            EXPECT_STREQ(m->name, c.name);
            EXPECT_EQ(m->kind, DISPATCH_METHOD);
            EXPECT_EQ(m->result, c.type);
            EXPECT_EQ(ParamsOf(*m), c.params);
            // Compares two booleans, so it fails both ways: for a finished method without a thunk,
            // and for a later one such as InitData once it has gained a thunk, which is the moment
            // to change its row to Method.
            EXPECT_EQ(m->thunk == nullptr, later);
        } else {
            // A property has a read entry and a write entry under one DISPID, told apart only by
            // the flag given to the lookup. Both must exist, which means a read-only property
            // could not pass as a Property row.
            const mx::DispMember* get = mx::FindDispMember(table, c.dispid, DISPATCH_PROPERTYGET);
            const mx::DispMember* put = mx::FindDispMember(table, c.dispid, DISPATCH_PROPERTYPUT);
            ASSERT_NE(get, nullptr);
            ASSERT_NE(put, nullptr);
            EXPECT_STREQ(get->name, c.name);
            EXPECT_STREQ(put->name, c.name);
            EXPECT_EQ(get->result, c.type);
            EXPECT_TRUE(ParamsOf(*get).empty());
            // The write takes exactly one value, of the type the read returns. For RowDistance the
            // read must answer VT_I2 and the write must take {VT_I2}, so the two entries cannot
            // drift apart.
            EXPECT_EQ(ParamsOf(*put), std::vector<VARTYPE>{c.type});
            EXPECT_EQ(get->thunk == nullptr, later);
            EXPECT_EQ(put->thunk == nullptr, later);
        }
        if (later) {
            // Method and property read are asked for together, as automation clients do when the
            // syntax does not tell them apart. The null thunk must lead to an error code and not
            // to a call.
            EXPECT_EQ(Invoke(g.d, c.dispid, DISPATCH_METHOD | DISPATCH_PROPERTYGET).hr, DISP_E_MEMBERNOTFOUND);
        }
    }
    // No member at 230; nothing past 235 but the two standard ones.
    EXPECT_EQ(Invoke(g.d, 230, DISPATCH_METHOD).hr, DISP_E_MEMBERNOTFOUND);
    // One past the highest number in use, to notice a member appended to the dispatch without a
    // row here.
    EXPECT_EQ(Invoke(g.d, 236, DISPATCH_METHOD).hr, DISP_E_MEMBERNOTFOUND);
    UINT members = 0;
    // Write entries are left out, so a property with a read and a write entry counts once, just as
    // it has one row.
    for (UINT i = 0; i < table->count; ++i)
        members += table->members[i].kind == DISPATCH_PROPERTYPUT ? 0 : 1;
    // With the present rows this is 224 + 1 = 236 - 11. Font is added by hand because the loop
    // sees only the grid's own table, while the lookup of -512 also reaches the base. AboutBox is
    // already among the 224.
    EXPECT_EQ(members + 1 /* the stock Font of the base */, std::size(kContract) - 11 /* native only */);
}

// Calls members by number on a grid with real columns and looks at the effect. A number that is
// off by one would reach a neighbour, and the wrong column data, flag or answer would show it.
TEST(GridContract, NumbersAcrossTheGapAndNarrowedEnumerations)
{
    FactoryGrid g;
    // Three columns make index 2 the last valid one and 3 the first outside, which the SetShowCol
    // checks below depend on.
    Put(g.d, 28, L(3));  // ColCount
    Put(g.d, 27, L(2));  // RowCount
    // 234 and 235 after the gap at 230 reach the column data.
    EXPECT_EQ(AsLong(Call(g.d, 234, {L(1), L(77)})), 0);
    // The 77 stored for column 1 comes back only if both numbers reach their own member.
    EXPECT_EQ(AsLong(Call(g.d, 235, {L(1)})), 77);
    EXPECT_EQ(AsLong(CallName(g.d, "GetColData", {L(1)})), 77);
    // 231 hides and shows a column of the grid; a column past the last is
    // refused and changes nothing.
    EXPECT_EQ(IdOf(g.d, "SetShowCol"), 231);
    // AsLong converts the answer to VT_I4, where VARIANT_TRUE becomes -1. In these checks -1
    // therefore means accepted and 0 means refused.
    EXPECT_EQ(AsLong(Call(g.d, 231, {L(1), B(false)})), -1);
    EXPECT_TRUE(g.grid->m_fields[1].dwFlags & GF_HIDDEN);
    // Column 0 must stay visible, which rules out an index shifted by one or a call that hides
    // more than it was asked to.
    EXPECT_FALSE(g.grid->m_fields[0].dwFlags & GF_HIDDEN);
    EXPECT_EQ(AsLong(Call(g.d, 231, {L(1), B(true)})), -1);
    EXPECT_FALSE(g.grid->m_fields[1].dwFlags & GF_HIDDEN);
    EXPECT_EQ(AsLong(Call(g.d, 231, {L(3), B(false)})), 0);
    // Index 2 is the last column. Had the call for column 3 been clamped to the range and not
    // refused, this column would now be hidden.
    EXPECT_FALSE(g.grid->m_fields[2].dwFlags & GF_HIDDEN);
    // 232 asks for a title cell name, 233 sorts: neighbours keep their numbers.
    EXPECT_EQ(IdOf(g.d, "OrderByCol"), 233);
    // A 32-bit enumeration value is narrowed to the 16 bits the member takes.
    EXPECT_EQ(AsLong(Call(g.d, 60, {L(0), L(0x1000B)})), 0);  // SetFieldType answers the old type
    EXPECT_EQ(AsLong(Call(g.d, 121, {L(0)})), 11);            // DATATYPE_MEMO
    // The stock font is the base's member.
    COleVariant font = Get(g.d, -512);
    // The count in the first test leaves Font out of the grid's own table, so this read succeeds
    // only when dispatch goes on to the members of the base.
    EXPECT_EQ(font.vt, VT_DISPATCH);
    // A member of a later part answers "not found", and changes nothing.
    EXPECT_EQ(Invoke(g.d, 54, DISPATCH_METHOD).hr, DISP_E_MEMBERNOTFOUND);
}

// Sets two routes to one grid side by side: IMxGridNative takes and returns raw pointers, while
// dispatch has no name for such a member and answers an error variant for the option.
TEST(GridContract, RawAddressMembersAreNativeOnly)
{
    FactoryGrid g;
    Put(g.d, 28, L(2));
    Put(g.d, 27, L(3));
    void* p = nullptr;
    // On success the pointer carries a reference of its own, which the Release at the end gives
    // back. On failure the test stops here, before p is used.
    ASSERT_EQ(g.d->QueryInterface(IID_IMxGridNative, &p), S_OK);
    // The cast from void* is valid only because QueryInterface was asked for this very interface,
    // so the type here and the IID above have to change together.
    auto* native = static_cast<IMxGridNative*>(p);
    // The sort comparator is an address: natively it sorts, by dispatch it is not there.
    for (LONG r = 0; r < 3; ++r)
        g.grid->SetCellText(r, 0, std::to_string(3 - r).c_str());
    // Column 0 holds 3, 2, 1 and must end with 1 on top. The lambda captures nothing, which lets
    // it convert to a plain function pointer. Each argument is the address of a char*, in the
    // manner of qsort, so one dereference gives the text.
    EXPECT_TRUE(native->UserDefinedSort([](const void* a, const void* b) {
        const char* x = *static_cast<char* const*>(a);
        const char* y = *static_cast<char* const*>(b);
        // A null text counts as empty on both sides, because building or comparing a std::string
        // from a null pointer is undefined.
        return std::string(x ? x : "").compare(y ? y : "");
    },
                                        TRUE));
    // Read through dispatch, which shows that the native sort changed the same cells a script
    // sees.
    EXPECT_EQ(AsText(CallName(g.d, "GetCellText", {L(0), L(0)})), "1");
    EXPECT_EQ(IdOf(g.d, "UserDefinedSort"), DISPID_UNKNOWN);
    // GetOption(16) gives no address through dispatch; natively the page rectangle.
    EXPECT_EQ(Call(g.d, 204, {L(16)}).vt, VT_ERROR);
    // Compares addresses, not contents. The native caller gets the grid's own rectangle, so the
    // pointer is good only while the grid lives.
    EXPECT_EQ(native->GetPrintScale(), &g.grid->m_rcPrintPage);
    // An empty callback will do, as this test looks only at whether a pointer is stored for column
    // 1.
    native->SetProcessProc(1, [](LONG, LONG) {});
    EXPECT_NE(g.grid->m_fields[1].pfnProcess, nullptr);
    native->SetProcessProc(1, nullptr);  // a null callback keeps the one set
    EXPECT_NE(g.grid->m_fields[1].pfnProcess, nullptr);
    // Gives back the reference from QueryInterface. FactoryGrid drops only its own in the
    // destructor, so without this line the grid's count would stay one too high.
    native->Release();
}

// An event can be reached by position, by DISPID and by script name. A sample of rows holds the
// two lookups together, and the checks after the loop hold the positions.
TEST(GridContract, EventTableInTheInterfaceOrder)
{
    const auto& events = mxgrid::GridEventTable();
    // Fixed positions up to 14 and the last entry are read further down, so a table of another
    // size ends the test here.
    ASSERT_EQ(events.size(), 25u);
    struct
    {
        // The name in the interface, which may differ from the one scripts use: LEFT_TOPChanged is
        // TopLeftChanged to a script, and OnCellNeedData is OnCellNeedInput.
        const char* name;
        // -606 and -602 are the standard numbers of MouseMove and KeyDown. The positive ones are
        // the grid's own.
        DISPID dispid;
        const char* script;
        // Expected length of both params and types, which have to stay equally long.
        size_t params;
    } rows[] = {
        {"GridEdited", 1, "GridEdited", 3},
        {"LEFT_TOPChanged", 9, "TopLeftChanged", 0},
        {"MouseMove", -606, "MouseMove", 4},
        {"KeyDown", -602, "KeyDown", 2},
        {"BeforePrintPage", 14, "BeforePrintPage", 7},
        {"OnCellNeedData", 21, "OnCellNeedInput", 2},
        {"OnPrintSetupChange", 22, "PrintSetupChange", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const mxgrid::GridEventInfo* e = mxgrid::FindGridEvent(r.dispid);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->name, r.name);
        EXPECT_STREQ(e->scriptName, r.script);
        EXPECT_EQ(e->params.size(), r.params);
        EXPECT_EQ(e->types.size(), r.params);
        // Compares pointers, so both lookups must end at the very same entry and not at two
        // entries with equal text.
        EXPECT_EQ(mxgrid::FindGridEventByScriptName(r.script), e);
    }
    // The order of the interface: the stock events after SelectTitleCell.
    EXPECT_STREQ(events[10].name, "SelectTitleCell");
    // Position does not follow the DISPID: MouseMove has -606 but sits at index 11. Three entries,
    // 11 to 13, come before ClickInCell at 14.
    EXPECT_STREQ(events[11].name, "MouseMove");
    EXPECT_STREQ(events[14].name, "ClickInCell");
    // Index 24, the last of the 25, although its DISPID is 22.
    EXPECT_STREQ(events.back().name, "OnPrintSetupChange");
    // Events without a statement: the database ones and OnCreate.
    for (DISPID id : {13, 15, 16, 17})
        EXPECT_EQ(mxgrid::FindGridEvent(id)->statement, nullptr) << id;
}

}  // namespace

// The report window's spreadsheet control through its dispatch members.
#include "ReportBook.h"

#include "ControlHost.h"
#include "OleDispatchDriver.h"
#include "SheetView.h"

namespace {

// A failed call reports its reason through the control's exception.
template <class F>
BOOL Try(F&& call, CString* pError)
{
    try {
        call();
        return TRUE;
    } catch (COleDispatchException* e) {
        if (pError)
            *pError = e->m_strDescription;
        e->Delete();
    } catch (...) {
        if (pError)
            *pError = "spreadsheet control error";
    }
    return FALSE;
}

}  // namespace

BOOL CReportBook::Create(CWnd* pParent, UINT nID, BOOL bVisible, const RECT& rect)
{
    SheetRegisterControlWindows();
    return CreateControl(SHEET_CLSID_BOOK, nullptr, WS_CHILD | WS_BORDER | (bVisible ? WS_VISIBLE : 0), rect, pParent, nID);
}

CSheetControl* CReportBook::Control() const
{
    return static_cast<CSheetControl*>(mx::ui::GetControlDispatch(m_hWnd));
}

LONG CReportBook::GetLong(DISPID id) const
{
    LONG n = 0;
    GetProperty(id, VT_I4, &n);
    return n;
}
void CReportBook::PutLong(DISPID id, LONG n) { SetProperty(id, VT_I4, n); }
BOOL CReportBook::GetBool(DISPID id) const
{
    BOOL b = FALSE;
    GetProperty(id, VT_BOOL, &b);
    return b;
}
void CReportBook::PutBool(DISPID id, BOOL b) { SetProperty(id, VT_BOOL, b); }
CString CReportBook::GetText(DISPID id) const
{
    CString s;
    GetProperty(id, VT_BSTR, &s);
    return s;
}
void CReportBook::PutText(DISPID id, LPCSTR psz) { SetProperty(id, VT_BSTR, psz ? psz : ""); }
void CReportBook::Call(DISPID id) { InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE)); }

#define P(list) reinterpret_cast<const BYTE*>(list)

CString CReportBook::TextRC(LONG r, LONG c)
{
    CString s;
    InvokeHelper(kSheetDispTextRC, DISPATCH_PROPERTYGET, VT_BSTR, &s, P(VTS_I4 VTS_I4), r, c);
    return s;
}
void CReportBook::PutTextRC(LONG r, LONG c, LPCSTR psz)
{
    InvokeHelper(kSheetDispTextRC, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, P(VTS_I4 VTS_I4 VTS_BSTR), r, c, psz ? psz : "");
}
CString CReportBook::FormulaRC(LONG r, LONG c)
{
    CString s;
    InvokeHelper(kSheetDispFormulaRC, DISPATCH_PROPERTYGET, VT_BSTR, &s, P(VTS_I4 VTS_I4), r, c);
    return s;
}
BOOL CReportBook::PutFormulaRC(LONG r, LONG c, LPCSTR psz)
{
    return Try([&] {
        InvokeHelper(kSheetDispFormulaRC, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, P(VTS_I4 VTS_I4 VTS_BSTR), r, c, psz ? psz : "");
    },
               nullptr);
}
CString CReportBook::FormattedTextRC(LONG r, LONG c)
{
    CString s;
    InvokeHelper(kSheetDispFormattedTextRC, DISPATCH_PROPERTYGET, VT_BSTR, &s, P(VTS_I4 VTS_I4), r, c);
    return s;
}
double CReportBook::NumberRC(LONG r, LONG c)
{
    double d = 0;
    InvokeHelper(kSheetDispNumberRC, DISPATCH_PROPERTYGET, VT_R8, &d, P(VTS_I4 VTS_I4), r, c);
    return d;
}
void CReportBook::PutNumberRC(LONG r, LONG c, double d)
{
    InvokeHelper(kSheetDispNumberRC, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, P(VTS_I4 VTS_I4 VTS_R8), r, c, d);
}
short CReportBook::TypeRC(LONG r, LONG c)
{
    short t = 0;
    InvokeHelper(kSheetDispTypeRC, DISPATCH_PROPERTYGET, VT_I2, &t, P(VTS_I4 VTS_I4), r, c);
    return t;
}
CString CReportBook::Ref(LONG r, LONG c, BOOL bAbsolute)
{
    CString s;
    InvokeHelper(kSheetDispFormatRCNr, DISPATCH_METHOD, VT_BSTR, &s, P(VTS_I4 VTS_I4 VTS_BOOL), r, c, bAbsolute);
    return s;
}
void CReportBook::Select(LONG r1, LONG c1, LONG r2, LONG c2)
{
    InvokeHelper(kSheetDispSetSelection, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I4 VTS_I4 VTS_I4 VTS_I4), r1, c1, r2, c2);
}
void CReportBook::AddSelection(LONG r1, LONG c1, LONG r2, LONG c2)
{
    InvokeHelper(kSheetDispAddSelection, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I4 VTS_I4 VTS_I4 VTS_I4), r1, c1, r2, c2);
}
void CReportBook::GetSelection(LONG& r1, LONG& c1, LONG& r2, LONG& c2)
{
    InvokeHelper(kSheetDispGetSelection, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I2 VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4), 0,
                 &r1, &c1, &r2, &c2);
}
void CReportBook::GetActiveCell(LONG& r, LONG& c)
{
    InvokeHelper(kSheetDispGetActiveCell, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_PI4 VTS_PI4), &r, &c);
}
void CReportBook::SetActiveCell(LONG r, LONG c)
{
    InvokeHelper(kSheetDispSetActiveCell, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I4 VTS_I4), r, c);
}
void CReportBook::SetProtection(BOOL bLocked, BOOL bHidden)
{
    InvokeHelper(kSheetDispSetProtection, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_BOOL VTS_BOOL), bLocked, bHidden);
}
void CReportBook::Clear(short nKind)
{
    InvokeHelper(kSheetDispEditClear, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I2), nKind);
}
void CReportBook::InsertRange(LONG r1, LONG c1, LONG r2, LONG c2, short nKind)
{
    InvokeHelper(kSheetDispInsertRange, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2), r1, c1, r2,
                 c2, nKind);
}
void CReportBook::DeleteRange(LONG r1, LONG c1, LONG r2, LONG c2, short nKind)
{
    InvokeHelper(kSheetDispDeleteRange, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2), r1, c1, r2,
                 c2, nKind);
}
void CReportBook::CopyRange(LONG r1, LONG c1, LONG r2, LONG c2, LONG hSource, LONG sr1, LONG sc1, LONG sr2, LONG sc2)
{
    InvokeHelper(kSheetDispCopyRange, DISPATCH_METHOD, VT_EMPTY, nullptr,
                 P(VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4), r1, c1, r2, c2, hSource, sr1, sc1, sr2, sc2);
}
void CReportBook::SetAlignment(short h, BOOL wrap, short v, short o)
{
    InvokeHelper(kSheetDispSetAlignment, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I2 VTS_BOOL VTS_I2 VTS_I2), h, wrap, v, o);
}
void CReportBook::GetAlignment(short& h, BOOL& wrap, short& v, short& o)
{
    InvokeHelper(kSheetDispGetAlignment, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_PI2 VTS_PBOOL VTS_PI2 VTS_PI2), &h, &wrap, &v,
                 &o);
}
void CReportBook::SetFont(LPCSTR name, short size, BOOL b, BOOL i, BOOL u, BOOL s, LONG colour, BOOL outline, BOOL shadow)
{
    InvokeHelper(kSheetDispSetFont, DISPATCH_METHOD, VT_EMPTY, nullptr,
                 P(VTS_BSTR VTS_I2 VTS_BOOL VTS_BOOL VTS_BOOL VTS_BOOL VTS_I4 VTS_BOOL VTS_BOOL), name ? name : "", size, b, i, u,
                 s, colour, outline, shadow);
}
void CReportBook::GetFont(CString& name, short& size, BOOL& b, BOOL& i, BOOL& u, BOOL& s, LONG& colour, BOOL& outline,
                          BOOL& shadow)
{
    BSTR face = nullptr;
    InvokeHelper(kSheetDispGetFont, DISPATCH_METHOD, VT_EMPTY, nullptr,
                 P(VTS_PBSTR VTS_PI2 VTS_PBOOL VTS_PBOOL VTS_PBOOL VTS_PBOOL VTS_PI4 VTS_PBOOL VTS_PBOOL), &face, &size, &b, &i,
                 &u, &s, &colour, &outline, &shadow);
    name = face ? CString(face) : CString();
    ::SysFreeString(face);
}
void CReportBook::SetDefaultFont(LPCSTR name, short size)
{
    InvokeHelper(kSheetDispSetDefaultFont, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_BSTR VTS_I2), name, size);
}
void CReportBook::SetBorder(short outline, short left, short right, short top, short bottom)
{
    InvokeHelper(kSheetDispSetBorder, DISPATCH_METHOD, VT_EMPTY, nullptr,
                 P(VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4), outline, left, right, top,
                 bottom, 0, 0, 0, 0, 0, 0);
}
void CReportBook::SetPattern(short pattern, LONG fg, LONG bg)
{
    InvokeHelper(kSheetDispSetPattern, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I2 VTS_I4 VTS_I4), pattern, fg, bg);
}
void CReportBook::SetRowHeights(LONG r1, LONG r2, short h, BOOL bDefault)
{
    InvokeHelper(kSheetDispSetRowHeight, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I4 VTS_I4 VTS_I4 VTS_BOOL), r1, r2,
                 static_cast<LONG>(h), bDefault);
}
void CReportBook::SetColWidths(LONG c1, LONG c2, short w, BOOL bDefault)
{
    InvokeHelper(kSheetDispSetColWidth, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I4 VTS_I4 VTS_I4 VTS_BOOL), c1, c2,
                 static_cast<LONG>(w), bDefault);
}
short CReportBook::ColWidth(LONG c)
{
    LONG w = 0;
    InvokeHelper(kSheetDispColWidth, DISPATCH_PROPERTYGET, VT_I4, &w, P(VTS_I4), c);
    return static_cast<short>(w);
}
short CReportBook::RowHeight(LONG r)
{
    LONG h = 0;
    InvokeHelper(kSheetDispRowHeight, DISPATCH_PROPERTYGET, VT_I4, &h, P(VTS_I4), r);
    return static_cast<short>(h);
}
void CReportBook::SetHeadingMode(BOOL a, BOOL b, BOOL c)
{
    InvokeHelper(kSheetDispSetHeadingMode, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_BOOL VTS_BOOL VTS_BOOL), a, b, c);
}
BOOL CReportBook::SelectionMerged()
{
    LPDISPATCH fmt = nullptr;
    InvokeHelper(kSheetDispGetCellFormat, DISPATCH_METHOD, VT_DISPATCH, &fmt, P(VTS_NONE));
    if (!fmt)
        return FALSE;
    COleDispatchDriver d(fmt, TRUE);
    BOOL merged = FALSE;
    d.GetProperty(kSheetFormatMergeCells, VT_BOOL, &merged);
    return merged;
}
void CReportBook::SetSelectionMerged(BOOL bMerge)
{
    LPDISPATCH fresh = nullptr, fmt = nullptr;
    InvokeHelper(kSheetDispCreateNewCellFormat, DISPATCH_METHOD, VT_DISPATCH, &fresh, P(VTS_NONE));
    if (fresh)
        fresh->Release();
    InvokeHelper(kSheetDispGetCellFormat, DISPATCH_METHOD, VT_DISPATCH, &fmt, P(VTS_NONE));
    if (!fmt)
        return;
    COleDispatchDriver d(fmt, TRUE);
    d.SetProperty(kSheetFormatMergeCells, VT_BOOL, bMerge);
    InvokeHelper(kSheetDispSetCellFormat, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_DISPATCH), fmt);
}
short CReportBook::AddInRegister(LPCSTR path, BOOL bEnabled)
{
    short id = -1;
    Try([&] { InvokeHelper(kSheetDispAddInRegister, DISPATCH_METHOD, VT_I2, &id, P(VTS_BSTR VTS_BOOL), path, bEnabled); },
        nullptr);
    return id;
}
void CReportBook::AddInEnable(short id, BOOL bEnabled)
{
    if (id < 0)
        return;
    InvokeHelper(kSheetDispAddInEnabled, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, P(VTS_I2 VTS_BOOL), id, bEnabled);
}
void CReportBook::AddInForCell(short id, BOOL bForCell)
{
    if (id < 0)
        return;
    InvokeHelper(kSheetDispAddInForCell, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, P(VTS_I2 VTS_BOOL), id, bForCell);
}
short CReportBook::AddInCount() const
{
    short n = 0;
    GetProperty(kSheetDispAddInCount, VT_I2, &n);
    return n;
}
void CReportBook::CopyAll(LONG hSource)
{
    InvokeHelper(kSheetDispCopyAll, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_I4), hSource);
}
BOOL CReportBook::Read(LPCSTR path, CString* pError)
{
    return Try([&] { InvokeHelper(kSheetDispRead, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_BSTR), path); }, pError);
}
BOOL CReportBook::ReadEx(LPCSTR path, CString* pError)
{
    short type = 0;
    return Try([&] { InvokeHelper(kSheetDispReadEx, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_BSTR VTS_PI2), path, &type); },
               pError);
}
BOOL CReportBook::Write(LPCSTR path, short nFileType, CString* pError)
{
    return Try([&] { InvokeHelper(kSheetDispWrite, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_BSTR VTS_I2), path, nFileType); },
               pError);
}
BOOL CReportBook::RunDialog(DISPID id)
{
    return Try([&] { InvokeHelper(id, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_NONE)); }, nullptr);
}
BOOL CReportBook::FilePrint(BOOL bWithDialog)
{
    return Try([&] { InvokeHelper(kSheetDispFilePrint, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_BOOL), bWithDialog); },
               nullptr);
}
BOOL CReportBook::PreviewPage(HDC hdc, short nPage, short* pPages)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I8;
    v.llVal = static_cast<LONGLONG>(reinterpret_cast<LONG_PTR>(hdc));
    return Try([&] {
        InvokeHelper(kSheetDispPrintPreviewDC, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_VARIANT VTS_I2 VTS_PI2), &v, nPage,
                     pPages);
    },
               nullptr);
}
void CReportBook::StartEdit(BOOL bClear, BOOL bInCell, BOOL bArrowsExit)
{
    InvokeHelper(kSheetDispStartEdit, DISPATCH_METHOD, VT_EMPTY, nullptr, P(VTS_BOOL VTS_BOOL VTS_BOOL), bClear, bInCell,
                 bArrowsExit);
}

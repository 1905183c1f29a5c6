// Native add-in libraries: loads a library by path through the platform
// loader, runs its F1AddInInit with callbacks that register its functions
// with the workbook's add-in registry, and calls those functions with
// automation values (ranges as objects answering the range interfaces).
#include <climits>
#include <cstdlib>
#include <cstring>

#include "MxLibrary.h"
#include "MxPath.h"
#include "SheetAddIn.h"
#include "SheetAddInApi.h"

// Brings functions from native add-in libraries into the formulas of a workbook. LoadAddIn checks
// where the library lies and runs its init export; during that call FuncCallback wraps every
// function the library names in a lambda and hands it to the workbook's add-in registry. When a
// formula uses the function, the lambda turns the arguments into VARIANTs, with ranges as
// CRangeRef objects that read cells through the evaluation context, and turns the answer back into
// a sheet value. The two thread-local variables tie a registration to its workbook and are set
// only while the init export runs.
const IID IID_IF1RangeRef2 = {0x8B803700, 0xDAE4, 0x11D2, {0xA6, 0x22, 0x00, 0xA0, 0xC9, 0x33, 0xC4, 0x08}};
const IID IID_IF1RangeRef3 = {0x8B803701, 0xDAE4, 0x11D2, {0xA6, 0x22, 0x00, 0xA0, 0xC9, 0x33, 0xC4, 0x08}};

namespace {

// Kinds without a case of their own leave VT_EMPTY. A text is a fresh BSTR that the receiver has
// to clear.
void ToVariant(const CSheetValue& v, VARIANT* out)
{
    VariantInit(out);
    switch (v.kind) {
    case CSheetValue::Number:
        out->vt = VT_R8;
        out->dblVal = v.num;
        break;
    case CSheetValue::Text:
        out->vt = VT_BSTR;
        // The length is passed along, so a text with a zero byte inside arrives whole.
        out->bstrVal = SysAllocStringLen(v.text.data(), static_cast<UINT>(v.text.size()));
        break;
    case CSheetValue::Logical:
        out->vt = VT_BOOL;
        out->boolVal = v.num != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case CSheetValue::Error:
        out->vt = VT_ERROR;
        // One code stands for every sheet error, so a function can tell that an argument is an
        // error but not which one.
        out->scode = F1_ADDIN_ERROR;
        break;
    default: break;
    }
}

CSheetValue FromVariant(const VARIANT& v)
{
    switch (v.vt) {
    case VT_EMPTY: return CSheetValue();
    // A null BSTR has byte length 0 and becomes an empty text.
    case VT_BSTR: return CSheetValue::MakeText(std::string(v.bstrVal ? v.bstrVal : "", SysStringByteLen(v.bstrVal)));
    case VT_ERROR: return CSheetValue::MakeError(SheetError::Value);
    case VT_BOOL: return CSheetValue::MakeBool(v.boolVal != VARIANT_FALSE);
    default: {
        VARIANT d;
        VariantInit(&d);
        // Other types go through the automation conversion, so a VT_I4 of 7 becomes the number 7;
        // what cannot be converted becomes a value error.
        if (VariantChangeType(&d, &v, 0, VT_R8) == S_OK)
            return CSheetValue::MakeNumber(d.dblVal);
        return CSheetValue::MakeError(SheetError::Value);
    }
    }
}

// A range handed to an add-in function; lives for the one call.
class CRangeRef final : public IF1RangeRef2, public IF1RangeRef3
{
public:
    CRangeRef(ISheetEvalContext& ctx, const CSheetRange& r) : m_ctx(ctx), m_r(r) {}
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_INVALIDARG;
        // IUnknown is reachable through both bases; answering it through the same one each time
        // keeps the object's identity stable, as COM asks.
        if (riid == IID_IF1RangeRef2 || riid == IID_IUnknown)
            *ppv = static_cast<IF1RangeRef2*>(this);
        else if (riid == IID_IF1RangeRef3)
            *ppv = static_cast<IF1RangeRef3*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        ++m_refs;
        return S_OK;
    }
    ULONG AddRef() override { return ++m_refs; }
    // Reaching 0 deletes nothing: the unique_ptr in FuncCallback's lambda frees the object when
    // the call ends, whatever count the library left.
    ULONG Release() override { return --m_refs; }  // owned by the caller's stack frame
    HRESULT GetRowCount(LONG* n) override { return Put(n, m_r.Rows()); }
    HRESULT GetColCount(LONG* n) override { return Put(n, m_r.Cols()); }
    HRESULT GetSheet(LONG* n) override { return Put(n, 0); }
    HRESULT GetSheetCount(LONG* n) override { return Put(n, 1); }
    HRESULT GetFirstSheet(LONG* n) override { return Put(n, 0); }
    HRESULT GetValue(LONG row, LONG col, VARIANT* out) override { return Value(0, row, col, out); }
    HRESULT GetValue(LONG sheet, LONG row, LONG col, VARIANT* out) override { return Value(sheet, row, col, out); }
    ULONG Refs() const { return m_refs; }

private:
    static HRESULT Put(LONG* p, LONG v)
    {
        if (!p)
            return E_INVALIDARG;
        *p = v;
        return S_OK;
    }
    HRESULT Value(LONG sheet, LONG row, LONG col, VARIANT* out)
    {
        if (!out)
            return E_INVALIDARG;
        if (sheet != 0 || row < 0 || col < 0 || row >= m_r.Rows() || col >= m_r.Cols())
            return DISP_E_BADINDEX;
        // The caller's VARIANT must be initialised, because its old content is released here.
        VariantClear(out);
        // Offsets become sheet coordinates: in a range that starts at row 3, row 0 of the range is
        // sheet row 3.
        ToVariant(m_ctx.CellValue(m_r.row1 + row, m_r.col1 + col), out);
        return S_OK;
    }
    ISheetEvalContext& m_ctx;
    CSheetRange m_r;
    ULONG m_refs = 1;
};

// The registration in progress: F1AddInInit's callbacks carry no context.
thread_local CSheetAddIns* t_target = nullptr;
thread_local int t_id = -1;

LONG AddInCallback(LPCOLESTR, LPCOLESTR, LONG, LONG) { return t_target ? 0 : -1; }

LONG FuncCallback(LPCOLESTR name, LONG, F1ADDINFUNC pfn, LONG nArgs)
{
    if (!t_target || !name || !pfn)
        return -1;
    // The lambda keeps the bare function pointer, which is valid only while the library stays
    // loaded.
    const bool ok = t_target->AddFunction(t_id, name, nArgs, [pfn](const std::vector<CSheetArg>& args, CSheetValue& result, ISheetEvalContext& ctx) {
        std::vector<VARIANT> v(args.size());
        std::vector<std::unique_ptr<CRangeRef>> ranges;
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (args[i].bRange) {
                // Each object has its own heap allocation, so the pointers stored in v stay good
                // when the vector grows.
                ranges.push_back(std::make_unique<CRangeRef>(ctx, args[i].range));
                VariantInit(&v[i]);
                v[i].vt = VT_UNKNOWN;
                v[i].punkVal = static_cast<IF1RangeRef2*>(ranges.back().get());
            } else {
                ToVariant(args[i].value, &v[i]);
            }
        }
        VARIANT r;
        VariantInit(&r);
        pfn(&r, nullptr, static_cast<LONG>(v.size()), v.empty() ? nullptr : v.data());
        result = FromVariant(r);
        VariantClear(&r);
        // Range arguments were stored without an AddRef and belong to ranges, so only the others
        // are cleared.
        for (VARIANT& x : v)
            if (x.vt != VT_UNKNOWN)
                VariantClear(&x);
    });
    return ok ? 0 : -1;
}

// Only libraries installed in the program folder are loaded: a workbook's
// caller names an add-in by path, and native code from elsewhere is never run.
bool InProgramFolder(const std::string& path)
{
    const std::string lib = mx::FindLibrary(path);
    if (lib.empty())
        return false;
    char a[PATH_MAX], b[PATH_MAX];
    const std::string folder = mx::OsPath(std::string(mx::ProgramFolder()));
    // Both paths are resolved first, so a link in the program folder counts by the place it points
    // to.
    if (!::realpath(lib.c_str(), a) || !::realpath(folder.c_str(), b))
        return false;
    // The folder must match exactly: with a program folder /opt/app, a library in /opt/app/lib is
    // refused.
    const std::string libDir = std::string(a).substr(0, std::string(a).rfind('/'));
    return libDir == b;
}

void* LoadAddIn(CSheetAddIns& self, int id, const std::string& path)
{
    if (!InProgramFolder(path))
        return nullptr;
    HMODULE h = LoadLibrary(path.c_str());
    if (!h)
        return nullptr;
    auto init = reinterpret_cast<F1ADDININIT>(reinterpret_cast<void*>(GetProcAddress(h, "F1AddInInit")));
    if (!init) {
        FreeLibrary(h);
        return nullptr;
    }
    // The callbacks find the workbook and the id here, so both must be set before init is called.
    t_target = &self;
    t_id = id;
    const LONG rc = init(AddInCallback, FuncCallback, nullptr, nullptr);
    t_target = nullptr;
    t_id = -1;
    if (rc < 0) {
        FreeLibrary(h);
        return nullptr;
    }
    // The recalculation export is optional; a library without it gets no hook.
    if (auto recalc = reinterpret_cast<F1ADDINRECALC>(reinterpret_cast<void*>(GetProcAddress(h, "F1AddInRecalc"))))
        self.SetRecalcHook(id, [recalc](bool bStarting) { recalc(bStarting ? 1 : 0); });
    return reinterpret_cast<void*>(h);
}

void UnloadAddIn(void* h) { FreeLibrary(reinterpret_cast<HMODULE>(h)); }

}  // namespace

// Installs the loader of native add-in libraries for every workbook.
void SheetInstallAddInLoader()
{
    CSheetAddIns::SetLoader({LoadAddIn, UnloadAddIn});
}

// A test add-in library in two builds: the design build answers QC with a
// fixed text; the data build sums its numbers, reads ranges through the
// range interfaces and gives no value for a negative number.
#include <cstring>

#include "MxExport.h"
#include "SheetAddInApi.h"

namespace {

LONG FixedText(VARIANT* pResult, void*, LONG, VARIANT*)
{
    pResult->vt = VT_BSTR;
    pResult->bstrVal = SysAllocString("公式单元");
    return 0;
}

LONG Sum(VARIANT* pResult, void*, LONG nArgs, VARIANT* pArgs)
{
    double s = 0;
    for (LONG i = 0; i < nArgs; ++i) {
        const VARIANT& a = pArgs[i];
        if (a.vt == VT_R8) {
            if (a.dblVal < 0)
                return 0;  // no value
            s += a.dblVal;
        } else if (a.vt == VT_UNKNOWN) {
            IF1RangeRef2* r = nullptr;
            if (a.punkVal->QueryInterface(IID_IF1RangeRef2, reinterpret_cast<void**>(&r)) != S_OK) {
                pResult->vt = VT_ERROR;
                pResult->scode = F1_ADDIN_ERROR;
                return 0;
            }
            LONG rows = 0, cols = 0;
            r->GetRowCount(&rows);
            r->GetColCount(&cols);
            for (LONG y = 0; y < rows; ++y)
                for (LONG x = 0; x < cols; ++x) {
                    VARIANT v;
                    VariantInit(&v);
                    if (r->GetValue(y, x, &v) == S_OK && v.vt == VT_R8)
                        s += v.dblVal;
                    VariantClear(&v);
                }
            r->Release();
        } else {
            pResult->vt = VT_BSTR;
            pResult->bstrVal = SysAllocString("参数类型错误\n");
            return 0;
        }
    }
    pResult->vt = VT_R8;
    pResult->dblVal = s;
    return 0;
}

}  // namespace

MX_EXTERN_C LONG F1AddInInit(F1ADDINCALLBACK pfnAddIn, F1FUNCCALLBACK pfnFunc, void*, void*)
{
#ifdef SHEET_TEST_ADDIN_DESIGN
    (void)Sum;
    LONG rc = pfnFunc("QC", 0, FixedText, -1);
    if (rc < 0)
        return rc;
    return pfnAddIn("Add-In", "design build", 0, 0);
#else
    LONG rc = pfnFunc("QC", 0, Sum, -1);
    if (rc < 0)
        return rc;
    (void)FixedText;
    return pfnAddIn("Test", "data build", 0, 0);
#endif
}

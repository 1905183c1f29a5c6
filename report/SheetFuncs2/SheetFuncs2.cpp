// SheetFuncs2: the add-in of the format state. Every ledger and date
// function name is bound to one function that ignores its arguments and
// answers "公式单元", so a report being designed reads no ledger.
#include "MxExport.h"
#include "SheetAddInApi.h"

namespace {

LONG FormulaCellCallback(VARIANT* pResult, void*, LONG, VARIANT*)
{
    VariantClear(pResult);
    pResult->vt = VT_BSTR;
    pResult->bstrVal = SysAllocString("公式单元");
    return 0;
}

const char* const kNames[] = {"QC", "SQC", "WQC", "QM", "SQM", "WQM", "FS", "SFS", "WFS",
                              "JE", "SJE", "WJE", "ZC", "XJLL", "YEAR_MX", "MONTH_MX", "DAY_MX"};

}  // namespace

MX_EXTERN_C LONG F1AddInInit(F1ADDINCALLBACK pfnAddIn, F1FUNCCALLBACK pfnFunc, void*, void*)
{
    if (!pfnAddIn || !pfnFunc)
        return -1;
    for (const char* pszName : kNames) {
        const LONG rc = pfnFunc(pszName, 0, FormulaCellCallback, -1);
        if (rc < 0)
            return rc;
    }
    return pfnAddIn("Add-In", "C++ Add-In", 0, 0);
}

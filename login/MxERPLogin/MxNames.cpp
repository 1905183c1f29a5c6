// The product's fixed names: databases, product code, database kind, help
// file and edition title, in both export forms; the database names are the
// gateway's own (GatewayLogin), which its login rules check.
#include "GatewayLogin.h"
#include "MxERPLogin.h"
#include "MxLibrary.h"

#include <algorithm>

CString GetMqzwSetName() { return gatewaylogin::SettingsDbName(); }
CString GetModelName() { return gatewaylogin::ModelDbName(); }
CString GetMqzwName() { return gatewaylogin::YearBaseName(); }
CString GetMqzwFormat() { return gatewaylogin::YearFormat(); }
CString GetProductKey() { return "Vesk2006"; }
CString GetDBName() { return "SQLSERVER"; }
CString MxGetVerName() { return "Vesk(企业网络版)"; }

// The help file lies in the folder of the running program, not of this
// library: the program's full name cut after its last separator.
CString MxGetHelpFileName()
{
    char path[4096] = {};
    const DWORD n = GetModuleFileName(nullptr, path, sizeof path);
    CString folder(path, static_cast<int>(n < sizeof path ? n : 0));
    const int cut = std::max(folder.ReverseFind('/'), folder.ReverseFind('\\'));
    return folder.Left(cut + 1) + "Vesk2003.hlp";
}

namespace {

CString* Store(CString* pOut, const CString& text)
{
    if (pOut)
        *pOut = text;
    return pOut;
}

}  // namespace

extern "C" {
CString* GetMqzwSetNameA(CString* pOut) { return Store(pOut, GetMqzwSetName()); }
CString* GetModelNameA(CString* pOut) { return Store(pOut, GetModelName()); }
CString* GetMqzwNameA(CString* pOut) { return Store(pOut, GetMqzwName()); }
CString* GetMqzwFormatA(CString* pOut) { return Store(pOut, GetMqzwFormat()); }
CString* GetProductKeyA(CString* pOut) { return Store(pOut, GetProductKey()); }
CString* GetDBNameA(CString* pOut) { return Store(pOut, GetDBName()); }
CString* MxGetHelpFileNameA(CString* pOut) { return Store(pOut, MxGetHelpFileName()); }
CString* MxGetVerNameA(CString* pOut) { return Store(pOut, MxGetVerName()); }
}

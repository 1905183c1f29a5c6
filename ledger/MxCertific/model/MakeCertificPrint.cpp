// CMakeCertific's print entry: the form print component is made by its
// ProgID (its file registered by name when the class is not known yet); the
// print window that hands it the forms page by page belongs to the print
// module, and without it nothing is printed.
#include "MakeCertific.h"
#include "MxDispatch.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"

namespace {

constexpr const char* kPrintComponent = "FrmPrtCom.FrmPrtCom.1";
constexpr const char* kPrintComponentFile = "FormPrinter.dll";

using RegisterFn = HRESULT (*)();

IDispatch* CreatePrintComponent()
{
    IDispatch* p = nullptr;
    if (SUCCEEDED(mx::CreateComponent(kPrintComponent, &p)) && p != nullptr)
        return p;
    p = nullptr;
    HMODULE h = LoadLibrary(kPrintComponentFile);
    if (h == nullptr)
        return nullptr;
    if (auto reg = reinterpret_cast<RegisterFn>(GetProcAddress(h, "DllRegisterServer")))
        reg();
    FreeLibrary(h);
    if (SUCCEEDED(mx::CreateComponent(kPrintComponent, &p)) && p != nullptr)
        return p;
    return nullptr;
}

}  // namespace

int CMakeCertific::OnPrintPreview(CWnd* pHost, BOOL bPreview, LONG lValue1, LONG lValue2, LONG lIgnored)
{
    (void)pHost;
    (void)bPreview;
    (void)lValue1;
    (void)lValue2;
    (void)lIgnored;
    m_bPrinting = TRUE;
    IDispatch* pComponent = CreatePrintComponent();
    if (pComponent == nullptr) {
        m_bPrinting = FALSE;
        AfxMessageBox(CString("凭证打印组件 ") + kPrintComponent + " 不能创建，凭证没有打印。", MB_ICONSTOP);
        return -1;
    }
    pComponent->Release();
    m_bPrinting = FALSE;
    return RefuseWithoutPrintWindow();
}

// The print window that answers the component's requests for forms is not
// part of this module yet: printing is refused and the forms stay as shown.
int CMakeCertific::RefuseWithoutPrintWindow()
{
    return -1;
}

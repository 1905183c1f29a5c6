// CMakeCertific's print entry: the form print component is made by its
// ProgID; the print window that answers the component's requests for forms
// belongs to the print module, and without it nothing is printed.
#include "MakeCertific.h"
#include "MxDispatch.h"
#include "MxMessageBox.h"
#include "Wnd.h"

namespace {

constexpr const char* kPrintComponent = "FrmPrtCom.FrmPrtCom.1";
constexpr const char* kNoPrintComponent = "无法创建凭证打印组件!";

}  // namespace

int CMakeCertific::OnPrintPreview(CWnd* pHost, BOOL bPreview, LONG lValue1, LONG lValue2, LONG lIgnored)
{
    (void)bPreview;
    (void)lValue1;
    (void)lValue2;
    (void)lIgnored;
    m_bPrinting = TRUE;
    IDispatch* pComponent = nullptr;
    if (FAILED(mx::CreateComponent(kPrintComponent, &pComponent)) || pComponent == nullptr) {
        m_bPrinting = FALSE;
        if (pHost != nullptr && pHost->GetSafeHwnd() != nullptr)
            pHost->MessageBox(kNoPrintComponent, nullptr, MB_OK | MB_ICONINFORMATION);
        return -1;
    }
    pComponent->Release();
    m_bPrinting = FALSE;
    return RefuseWithoutPrintWindow();
}

// The print window that hands the component the forms page by page is not
// part of this module yet: printing is refused and the forms stay as shown.
int CMakeCertific::RefuseWithoutPrintWindow()
{
    return -1;
}

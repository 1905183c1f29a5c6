// CMakeCertific's print entry: the print window that answers the form print
// component is made under the host on first use, the forms get the print
// templates, the component (made by its ProgID, its file registered by name
// when the class is not known yet) prints or previews them, and the entry
// templates and the shown voucher come back afterwards.
#include "CertificPrintWnd.h"
#include "ControlHost.h"
#include "MakeCertific.h"
#include "MxDispatch.h"
#include "MxFormCtl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"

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

CMxForm* LiveForm(CMxForm* pForm) { return pForm != nullptr && pForm->GetSafeHwnd() != nullptr ? pForm : nullptr; }

IDispatch* FormDispatch(CMxForm* pForm)
{
    return LiveForm(pForm) != nullptr ? mx::ui::GetControlDispatch(pForm->m_hWnd) : nullptr;
}

CString TemplatePath(const char* lpszFile) { return CString(g_lpszAppRootPath) + "\\TablF\\" + lpszFile; }

void SetEditLock(CMxForm* pForm, const char* lpszCell, LONG nValue)
{
    if (LiveForm(pForm) != nullptr)
        pForm->SetCellProperty(lpszCell, nValue, kFormPropEditLock);
}

}  // namespace

int CMakeCertific::OnPrintPreview(CWnd* pHost, BOOL bPreview, LONG lValue1, LONG lValue2, LONG lIgnored)
{
    (void)lIgnored;
    IDispatch* pNormal = FormDispatch(m_pNormalForm);
    IDispatch* pForeign = FormDispatch(m_pForeignForm);
    auto* pWnd = dynamic_cast<CCertificPrintWnd*>(m_pPrintWnd);
    if (pWnd == nullptr) {
        delete m_pPrintWnd;
        pWnd = new CCertificPrintWnd(pNormal, pForeign, lValue1, lValue2, bPreview);
        m_pPrintWnd = pWnd;
    }
    // A later print of the same model may ask for another mode: the window
    // takes this call's values, not those of its first use.
    pWnd->m_pNormalForm = pNormal;
    pWnd->m_pForeignForm = pForeign;
    pWnd->m_nSingle = lValue1;
    pWnd->m_bBTemplate = lValue2;
    pWnd->m_bPTemplate = 0;
    pWnd->m_nPrintOrPreview = bPreview;
    m_bPrinting = TRUE;
    if (pWnd->GetSafeHwnd() == nullptr && !pWnd->Create(pHost, this)) {
        m_bPrinting = FALSE;
        return -1;
    }
    IDispatch* pComponent = CreatePrintComponent();
    if (pComponent == nullptr) {
        m_bPrinting = FALSE;
        AfxMessageBox(CString("凭证打印组件 ") + kPrintComponent + " 不能创建，凭证没有打印。", MB_ICONSTOP);
        return -1;
    }

    CMxForm* pShown = LiveForm(m_pCurForm);
    CString strSelected;
    for (CMxForm* pForm : {m_pNormalForm, m_pForeignForm})
        if (LiveForm(pForm) != nullptr)
            pForm->ShowWindow(SW_HIDE);
    SetEditLock(pShown, "Z0", 0);
    if (pShown != nullptr) {
        strSelected = pShown->GetSelectedCells();
        pShown->SetCellFocus("Z0");
    }
    // The forms print from the print templates with amounts and the company
    // name; the component may switch the template set through the window.
    if (lValue2)
        CMakeCertificLoad(TemplatePath("BPJzPz.tbl"), TemplatePath("BPJPFR.tbl"));
    else
        CMakeCertificLoad(TemplatePath("NPJzPz.tbl"), TemplatePath("NPJPFR.tbl"));
    DisplayCompanyName(TRUE);

    VARIANT args[2];
    args[0].vt = VT_I4;
    args[0].lVal = static_cast<LONG>(reinterpret_cast<LONG_PTR>(pWnd->m_hWnd));
    args[1].vt = VT_I4;
    args[1].lVal = bPreview ? 1 : 0;
    {
        // The run shows voucher after voucher on the print forms: each
        // account, the categories and the users read once for it.
        const CCertificChartRows chart;
        mx::DispInvoke(pComponent, "Print", DISPATCH_METHOD, args, 2, nullptr);
    }
    pComponent->Release();
    pWnd->m_pNormalForm = pWnd->m_pForeignForm = nullptr;
    m_bPrinting = FALSE;

    CMakeCertificLoad(TemplatePath("MkJzPz.tbl"), TemplatePath("MkJPFR.tbl"));
    DisplayACertific(nullptr, FALSE);
    pShown = LiveForm(m_pCurForm);
    if (pShown != nullptr) {
        if (!strSelected.IsEmpty())
            pShown->SetCellFocus(strSelected);
        SetEditLock(pShown, "Z0", 1);
        pShown->ShowWindow(SW_SHOW);
    }
    return 0;
}

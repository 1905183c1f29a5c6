// CFrmPrtCom: Print for both builds, the two dispatch tables, and the
// library's entries: the registered build's class in the component factory
// (made when the library loads and by DllRegisterServer) and the module
// functions a loader looks for.
#include "FrmPrtCom.h"

#include "MxDispArgs.h"
#include "MxLibrary.h"
#include "MxProgIdAlias.h"
#include "MxMessageBox.h"
#include "UiPrint.h"

#define SELFREG_E_CLASS static_cast<HRESULT>(0x80040201L)

CFrmPrtCom::CFrmPrtCom(const CFrmPrtProfile& profile) : m_profile(profile)
{
    m_hModule = MX_THIS_MODULE();
    if (!profile.bEnginePerCall)
        m_pPreview = std::make_unique<CPreviewDlg>(profile);
}

CFrmPrtCom::~CFrmPrtCom() = default;

HRESULT CFrmPrtCom::Print(LONG hWnd, LONG bPreview)
{
    HWND h = reinterpret_cast<HWND>(static_cast<LONG_PTR>(hWnd));
    // A refused call made no print job: PrintResult says so.
    if (!hWnd || !::IsWindow(h)) {
        m_bPrintResult = FALSE;
        ::MessageBox(nullptr, "数据操纵窗口非法！", "错误", MB_OK | MB_ICONWARNING);
        return S_OK;
    }
    if (mx::ui::PrinterNames().empty()) {
        m_bPrintResult = FALSE;
        CString text;
        text.LoadString(IDS_FPRINT_NOPRINTER);
        ::MessageBox(nullptr, text, "错误", MB_OK | MB_ICONWARNING);
        return S_OK;
    }
    m_hModule = MX_THIS_MODULE();
    m_hHost = h;
    return m_profile.bVoucherHost ? PrintFirst(bPreview) : PrintSecond(bPreview);
}

HRESULT CFrmPrtCom::PrintSecond(LONG bPreview)
{
    CPrintPreviewWnd& e = m_pPreview->m_wnd;
    m_nCount = static_cast<LONG>(::SendMessage(m_hHost, FPRINT_HOST_MSG, FPH_COUNT, 0));
    e.SetHost(m_hHost, m_nCount);
    m_pPreview->m_hModule = m_hModule;
    if (bPreview) {
        m_pPreview->m_bSetup = m_bSetup;
        m_pPreview->RunPreview(CWnd::FromHandle(::GetActiveWindow()));
        return S_OK;
    }
    m_bPrintResult = FALSE;
    e.ChoosePrinterAndLayOut();
    m_bPrintResult = e.PrintRun(m_profile.bAlwaysPrintDialog || m_bSetup);
    return S_FALSE;
}

HRESULT CFrmPrtCom::PrintFirst(LONG bPreview)
{
    // A fresh engine for the call: the stored block is read now and
    // written when the call ends.
    m_pPreview = std::make_unique<CPreviewDlg>(m_profile);
    CPrintPreviewWnd& e = m_pPreview->m_wnd;
    m_nCount = static_cast<LONG>(::SendMessage(m_hHost, FPRINT_HOST_MSG, FPH_COUNT, 0));
    e.SetHost(m_hHost, m_nCount);
    e.m_set.bPreprinted = e.SendHost(FPH_ASK_PREPRINT, 0) != 0;
    e.m_set.bCompanyName = e.SendHost(FPH_ASK_COMPANY, 0) != 0;
    e.m_set.nHostKind = static_cast<LONG>(e.SendHost(FPH_ASK_KIND, 0));
    HRESULT hr = S_OK;
    if (bPreview) {
        m_pPreview->RunPreview(CWnd::FromHandle(::GetParent(m_hHost)));
    } else {
        if (e.m_set.bPreprinted)
            e.SendHost(FPH_PREPRINT, 1);
        else
            e.SendHost(FPH_MONEYLINE, e.m_set.bMoneyLine);
        e.ChoosePrinterAndLayOut();
        m_bPrintResult = e.PrintRun(m_profile.bAlwaysPrintDialog || m_bSetup);
        hr = S_FALSE;
    }
    m_pPreview.reset();
    return hr;
}

// ---------------------------------------------------------------- dispatch tables

namespace {

CFrmPrtCom& Self(mx::CDispatchObject& o) { return static_cast<CFrmPrtCom&>(o); }
CFormPrintSettings& Set(mx::CDispatchObject& o) { return Self(o).Engine()->m_set; }
CFormPrintPage& Page(mx::CDispatchObject& o) { return Self(o).Engine()->m_page; }

HRESULT DoPrint(mx::CDispatchObject& o, mx::DispCall& c)
{
    return Self(o).Print(mx::ArgLong(c, 0), mx::ArgLong(c, 1));
}

// A BOOL property kept as the 16-bit value of its VARIANT_BOOL.
template <BOOL CFormPrintSettings::*F>
HRESULT GetBoolSet(mx::CDispatchObject& o, mx::DispCall& c)
{
    return mx::RetBool(c, Set(o).*F != 0);
}
template <BOOL CFormPrintSettings::*F>
HRESULT PutBoolSet(mx::CDispatchObject& o, mx::DispCall& c)
{
    Set(o).*F = mx::ArgBool(c, 0) ? TRUE : FALSE;
    return S_OK;
}
template <LONG CFormPrintSettings::*F>
HRESULT GetLongSet(mx::CDispatchObject& o, mx::DispCall& c)
{
    return mx::RetLong(c, Set(o).*F);
}
template <LONG CFormPrintSettings::*F>
HRESULT PutLongSet(mx::CDispatchObject& o, mx::DispCall& c)
{
    Set(o).*F = mx::ArgLong(c, 0);
    return S_OK;
}
template <LONG CFormPrintPage::*F>
HRESULT GetLongPage(mx::CDispatchObject& o, mx::DispCall& c)
{
    return mx::RetLong(c, Page(o).*F);
}
template <LONG CFormPrintPage::*F>
HRESULT PutLongPage(mx::CDispatchObject& o, mx::DispCall& c)
{
    Page(o).*F = mx::ArgLong(c, 0);
    return S_OK;
}

HRESULT GetPaperSize(mx::CDispatchObject& o, mx::DispCall& c) { return mx::RetLong(c, Set(o).nPaperSize); }
HRESULT PutPaperSize(mx::CDispatchObject& o, mx::DispCall& c)
{
    Set(o).nPaperSize = static_cast<SHORT>(mx::ArgLong(c, 0));
    return S_OK;
}
HRESULT PutSetup(mx::CDispatchObject& o, mx::DispCall& c)
{
    Self(o).m_bSetup = mx::ArgBool(c, 0) ? TRUE : FALSE;
    return S_OK;
}
HRESULT GetPrintResult(mx::CDispatchObject& o, mx::DispCall& c) { return mx::RetBool(c, Self(o).m_bPrintResult != 0); }
HRESULT GetSeparate(mx::CDispatchObject& o, mx::DispCall& c) { return mx::RetBool(c, Self(o).Engine()->m_bSeparate != 0); }
HRESULT PutSeparate(mx::CDispatchObject& o, mx::DispCall& c)
{
    Self(o).Engine()->m_bSeparate = mx::ArgBool(c, 0) ? TRUE : FALSE;
    return S_OK;
}

// The first build's money-line flag exists only while a Print runs.
HRESULT GetMoneyLine(mx::CDispatchObject& o, mx::DispCall& c)
{
    CPrintPreviewWnd* e = Self(o).Engine();
    return e ? mx::RetLong(c, e->m_set.bMoneyLine) : S_OK;
}
HRESULT PutMoneyLine(mx::CDispatchObject& o, mx::DispCall& c)
{
    if (CPrintPreviewWnd* e = Self(o).Engine())
        e->m_set.bMoneyLine = mx::ArgLong(c, 0) != 0;
    return S_OK;
}

constexpr WORD M = DISPATCH_METHOD;
constexpr WORD G = DISPATCH_PROPERTYGET;
constexpr WORD P = DISPATCH_PROPERTYPUT;

const mx::DispMember kSecondMembers[] = {
    {"Print", 1, M, VT_EMPTY, &DoPrint, {VT_I4, VT_I4}, 0},
    {"Orientation", 2, G, VT_BOOL, &GetBoolSet<&CFormPrintSettings::bPortrait>, {}, 0},
    {"Orientation", 2, P, VT_EMPTY, &PutBoolSet<&CFormPrintSettings::bPortrait>, {VT_BOOL}, 0},
    {"PaperSize", 3, G, VT_I4, &GetPaperSize, {}, 0},
    {"PaperSize", 3, P, VT_EMPTY, &PutPaperSize, {VT_I4}, 0},
    {"PrintPageLine", 4, G, VT_BOOL, &GetBoolSet<&CFormPrintSettings::bPageLine>, {}, 0},
    {"PrintPageLine", 4, P, VT_EMPTY, &PutBoolSet<&CFormPrintSettings::bPageLine>, {VT_BOOL}, 0},
    {"PrintSepLine", 5, G, VT_BOOL, &GetBoolSet<&CFormPrintSettings::bSepLine>, {}, 0},
    {"PrintSepLine", 5, P, VT_EMPTY, &PutBoolSet<&CFormPrintSettings::bSepLine>, {VT_BOOL}, 0},
    {"PaperWidth", 6, G, VT_I4, &GetLongPage<&CFormPrintPage::right>, {}, 0},
    {"PaperWidth", 6, P, VT_EMPTY, &PutLongPage<&CFormPrintPage::right>, {VT_I4}, 0},
    {"PaperHeight", 7, G, VT_I4, &GetLongPage<&CFormPrintPage::bottom>, {}, 0},
    {"PaperHeight", 7, P, VT_EMPTY, &PutLongPage<&CFormPrintPage::bottom>, {VT_I4}, 0},
    {"PageLineWidth", 8, G, VT_I4, &GetLongSet<&CFormPrintSettings::nPageLineWidth>, {}, 0},
    {"PageLineWidth", 8, P, VT_EMPTY, &PutLongSet<&CFormPrintSettings::nPageLineWidth>, {VT_I4}, 0},
    {"SepLineWidth", 9, G, VT_I4, &GetLongSet<&CFormPrintSettings::nSepLineWidth>, {}, 0},
    {"SepLineWidth", 9, P, VT_EMPTY, &PutLongSet<&CFormPrintSettings::nSepLineWidth>, {VT_I4}, 0},
    {"AlignLeft", 10, G, VT_BOOL, &GetBoolSet<&CFormPrintSettings::bAlignLeft>, {}, 0},
    {"AlignLeft", 10, P, VT_EMPTY, &PutBoolSet<&CFormPrintSettings::bAlignLeft>, {VT_BOOL}, 0},
    {"MarginLeft", 11, G, VT_I4, &GetLongSet<&CFormPrintSettings::nMarginLeft>, {}, 0},
    {"MarginLeft", 11, P, VT_EMPTY, &PutLongSet<&CFormPrintSettings::nMarginLeft>, {VT_I4}, 0},
    {"MarginTop", 12, G, VT_I4, &GetLongSet<&CFormPrintSettings::nMarginTop>, {}, 0},
    {"MarginTop", 12, P, VT_EMPTY, &PutLongSet<&CFormPrintSettings::nMarginTop>, {VT_I4}, 0},
    {"MarginRight", 13, G, VT_I4, &GetLongSet<&CFormPrintSettings::nMarginRight>, {}, 0},
    {"MarginRight", 13, P, VT_EMPTY, &PutLongSet<&CFormPrintSettings::nMarginRight>, {VT_I4}, 0},
    {"MarginBottom", 14, G, VT_I4, &GetLongSet<&CFormPrintSettings::nMarginBottom>, {}, 0},
    {"MarginBottom", 14, P, VT_EMPTY, &PutLongSet<&CFormPrintSettings::nMarginBottom>, {VT_I4}, 0},
    {"Setup", 15, P, VT_EMPTY, &PutSetup, {VT_BOOL}, 0},
    {"PrintResult", 16, G, VT_BOOL, &GetPrintResult, {}, 0},
    {"SeperateForm", 17, G, VT_BOOL, &GetSeparate, {}, 0},
    {"SeperateForm", 17, P, VT_EMPTY, &PutSeparate, {VT_BOOL}, 0},
};
const mx::DispTable kSecondTable = MX_DISP_TABLE(kSecondMembers, nullptr);

const mx::DispMember kFirstMembers[] = {
    {"Print", 1, M, VT_EMPTY, &DoPrint, {VT_I4, VT_I4}, 0},
    {"PrintMoneyLine", 2, G, VT_I4, &GetMoneyLine, {}, 0},
    {"PrintMoneyLine", 2, P, VT_EMPTY, &PutMoneyLine, {VT_I4}, 0},
};
const mx::DispTable kFirstTable = MX_DISP_TABLE(kFirstMembers, nullptr);

IDispatch* CreateRegistered() { return static_cast<IDispatch*>(new CFrmPrtCom(mx::fprint::RegisteredProfile())); }

bool IsRegistered()
{
    CLSID clsid;
    return SUCCEEDED(CLSIDFromProgID(FRMPRTCOM_PROGID, &clsid));
}

const bool g_registered = mx::fprint::RegisterFrmPrtCom();

}  // namespace

namespace mx::fprint {

const mx::DispTable* FirstBuildDispTable() { return &kFirstTable; }
const mx::DispTable* SecondBuildDispTable() { return &kSecondTable; }

bool RegisterFrmPrtCom()
{
    if (IsRegistered())
        return true;
    CLSID clsid{};
    if (!GuidFromString(FRMPRTCOM_CLSID, &clsid) || !mx::RegisterClassFactory(clsid, FRMPRTCOM_PROGID, &CreateRegistered))
        return false;
    mx::AddVersionIndependentProgId(clsid, FRMPRTCOM_VIPROGID);
    return true;
}

bool UnregisterFrmPrtCom() { return mx::UnregisterClassFactory(FRMPRTCOM_CLSID) || !IsRegistered(); }

}  // namespace mx::fprint

// The module functions of an in-process server. Other libraries of the
// process export the same names; callers reach these through the library's
// handle (GetProcAddress), and this library calls its own helpers.
// A caller may free the library right after registering it (the form
// control does, as a system registry would keep the file's name): the class
// lives in this process's factory as code of this library, so the library
// holds one use of itself for the rest of the process.
MX_EXTERN_C HRESULT DllRegisterServer()
{
    (void)g_registered;
    static const HMODULE s_self = LoadLibrary("FormPrinter.dll");
    (void)s_self;
    return mx::fprint::RegisterFrmPrtCom() ? S_OK : SELFREG_E_CLASS;
}

MX_EXTERN_C HRESULT DllUnregisterServer() { return mx::fprint::UnregisterFrmPrtCom() ? S_OK : SELFREG_E_CLASS; }

// Objects of the component may outlive any count kept here; the library is
// never unloaded while the process runs.
MX_EXTERN_C HRESULT DllCanUnloadNow() { return S_FALSE; }

// The platform's factory has no class-object interface: the call answers a
// new object of the class, as the component factory would make it.
MX_EXTERN_C HRESULT DllGetClassObject(REFCLSID rclsid, REFIID, LPVOID* ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    CLSID clsid{};
    if (!mx::GuidFromString(FRMPRTCOM_CLSID, &clsid) || !(rclsid == clsid))
        return CLASS_E_CLASSNOTAVAILABLE;
    *ppv = CreateRegistered();
    return S_OK;
}

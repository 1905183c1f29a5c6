// The control chooser. There is no system registry of controls: the list is
// the allow-listed classes present in the process's component factory, the
// "server path" is the library file a class's factory lives in, and Browse
// loads a control library of the program folder and calls its
// DllRegisterServer, which adds its classes for the life of the process.
#include "NormalComponent.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "CommonDialogs.h"
#include "ControlAllowList.h"
#include "DesignResourcesInt.h"
#include "FormDesignRes.h"
#include "MxCodePage.h"
#include "MxDispatch.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxPath.h"

namespace {

using RegisterFn = HRESULT (*)();

// The library file a piece of code lives in ("" when unknown).
CString LibraryOf(const void* pCode)
{
    HMODULE h = pCode ? mx::ModuleOfAddress(pCode) : nullptr;
    char path[4096] = {};
    if (!h || !GetModuleFileName(h, path, sizeof path))
        return CString();
    return CString(path);
}

const mx::ClassFactoryInfo* FindClass(const std::vector<mx::ClassFactoryInfo>& classes, const CLSID& clsid)
{
    for (const mx::ClassFactoryInfo& c : classes)
        if (c.clsid == clsid)
            return &c;
    return nullptr;
}

// The allow-list entry of a registered class, or nullptr.
const ControlAllowEntry* AllowedEntryOf(const mx::ClassFactoryInfo& c)
{
    char text[39];
    mx::GuidToString(c.clsid, text);
    if (const ControlAllowEntry* e = FindAllowedControl(text))
        return e;
    return c.progId.empty() ? nullptr : FindAllowedControl(c.progId.c_str());
}

// The real path of a folder for comparing, "" when it does not exist.
std::string RealFolder(const CString& sysFolder)
{
    char real[4096];
    const std::string os = mx::OsPath(std::string(sysFolder));
    return ::realpath(os.c_str(), real) ? std::string(real) : std::string();
}

}  // namespace

const char* LoadResourceText(UINT nID)
{
    static char buffer[128];
    const CString s = mxform::DesignString(nID);
    const std::size_t n = mx::CutLength(std::string_view(s.GetString(), s.GetLength()), sizeof buffer - 1);
    std::memcpy(buffer, s.GetString(), n);
    buffer[n] = '\0';
    return buffer;
}

IMPLEMENT_DYNAMIC(CNormalComponent, CPropertyPage)

CNormalComponent::CNormalComponent() : CPropertyPage(IDD_NORMAL_COMPONENT)
{
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_NORMAL_COMPONENT);
}

void CNormalComponent::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMP_LIST, m_list);
    DDX_Text(pDX, IDC_COMP_PATH, m_sServerPath);
}

BOOL CNormalComponent::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ListControls();
    return TRUE;
}

int CNormalComponent::AddControl(const CLSID& clsid, const CString& sName)
{
    const int index = static_cast<int>(m_clsids.size());
    m_clsids.push_back(clsid);
    m_names.push_back(sName);
    const int item = m_list.AddString(sName);
    if (item >= 0)
        m_list.SetItemData(item, static_cast<DWORD_PTR>(index));
    return item;
}

void CNormalComponent::ListControls()
{
    m_list.ResetContent();
    m_clsids.clear();
    m_names.clear();
    for (const mx::ClassFactoryInfo& c : mx::ListClassFactories())
        if (const ControlAllowEntry* e = AllowedEntryOf(c))
            if (FindItem(c.clsid) < 0)
                AddControl(c.clsid, e->pszName);
}

int CNormalComponent::FindItem(const CLSID& clsid) const
{
    for (int i = 0; i < m_list.GetCount(); ++i) {
        const size_t index = static_cast<size_t>(m_list.GetItemData(i));
        if (index < m_clsids.size() && m_clsids[index] == clsid)
            return i;
    }
    return -1;
}

void CNormalComponent::OnSelChange()
{
    const int item = m_list.GetCurSel();
    if (item < 0)
        return;
    const size_t index = static_cast<size_t>(m_list.GetItemData(item));
    if (index >= m_clsids.size())
        return;
    const auto classes = mx::ListClassFactories();
    const mx::ClassFactoryInfo* c = FindClass(classes, m_clsids[index]);
    if (const ControlAllowEntry* e = c ? AllowedEntryOf(*c) : nullptr)
        m_sProgID = e->pszProgId ? e->pszProgId : e->pszClsid;  // what the control cell creates it by
    m_sServerPath = c ? LibraryOf(reinterpret_cast<const void*>(c->create)) : CString();
    CString text;
    m_list.GetText(item, text);
    SetDlgItemText(IDC_COMP_GROUP, text);
    SetDlgItemText(IDC_COMP_PATH, m_sServerPath);
}

BOOL CNormalComponent::RegisterControlFile(const CString& sPath)
{
    auto refuse = [&] {
        CString text;
        text.Format(LoadResourceText(IDS_COMP_NOTCONTROL), sPath.GetString());
        MessageBox(text, LoadResourceText(IDS_COMP_CANTLOAD), MB_OK);
        return FALSE;
    };
    // Only libraries that lie in the program folder itself are loaded.
    const std::string folder = RealFolder(mx::FolderOf(sPath));
    if (folder.empty() || folder != RealFolder(mx::ProgramFolder()))
        return refuse();
    HMODULE h = LoadLibrary(sPath);
    if (!h)
        return refuse();
    auto fn = reinterpret_cast<RegisterFn>(GetProcAddress(h, "DllRegisterServer"));
    if (!fn || fn() != S_OK) {
        FreeLibrary(h);
        return refuse();
    }
    // The classes whose factories live in the library; it stays loaded for
    // them, since their factories are its code.
    const CString library = LibraryOf(reinterpret_cast<const void*>(fn));
    bool any = false;
    for (const mx::ClassFactoryInfo& c : mx::ListClassFactories()) {
        if (LibraryOf(reinterpret_cast<const void*>(c.create)) != library)
            continue;
        any = true;
        const ControlAllowEntry* e = AllowedEntryOf(c);
        if (!e)
            continue;  // never created by a cell, so not offered
        int item = FindItem(c.clsid);
        if (item < 0)
            item = AddControl(c.clsid, e->pszName);
        m_list.SetCurSel(item);
    }
    if (!any) {
        FreeLibrary(h);
        return refuse();
    }
    return TRUE;
}

void CNormalComponent::OnBrowse()
{
    const CString folder = mx::ProgramFolder();
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                    "Activex 控件(lib*.so)|lib*.so||", this);
    dlg.m_ofn.lpstrInitialDir = folder;
    if (dlg.DoModal() != IDOK)
        return;
    std::vector<CString> paths = dlg.m_chosen;
    if (paths.empty() && !dlg.GetPathName().IsEmpty())
        paths.push_back(dlg.GetPathName());
    for (const CString& p : paths)
        RegisterControlFile(p);
}

BOOL CNormalComponent::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID == IDC_COMP_LIST && nCode == LBN_SELCHANGE) {
        OnSelChange();
        return TRUE;
    }
    if (nID == IDC_COMP_BROWSE && nCode == BN_CLICKED) {
        OnBrowse();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

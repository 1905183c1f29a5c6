// Property pages that edit an object through its dispatch interface, the
// registry of page classes, and the modal frame that shows a control's pages.
#include "PropertyFrame.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "OleControl.h"

namespace {

// One registered page class. The function in create returns a new page that its caller owns.
struct PageClass
{
    std::string progId;
    std::string name;
    mx::ui::PropertyPageCreateFn create;
};

std::map<std::string, PageClass>& PageClasses()
{
    // Built on first use, so registrations made during static initialisation work in whatever
    // order they run.
    static std::map<std::string, PageClass> classes;
    return classes;
}

// The key is made from the binary id, not from the text given at registration, so different
// spellings of one id meet in the same entry. The buffer holds 38 characters and the terminator.
std::string ClsidKey(REFCLSID id)
{
    char text[39];
    mx::GuidToString(id, text);
    return text;
}

// Null when the exchange belongs to a dialog of another kind; Exchange then does nothing.
COlePropertyPage* PageOf(CDataExchange* pDX) { return dynamic_cast<COlePropertyPage*>(pDX->m_pDlgWnd); }

// Loading reads the property into the member; saving records the member for
// the write after the exchange.
void Exchange(CDataExchange* pDX, int nIDC, LPCSTR lpszPropName, VARTYPE vt, void* pMember)
{
    COlePropertyPage* page = PageOf(pDX);
    if (!page || !lpszPropName)
        return;
    VARIANT v;
    VariantInit(&v);
    if (!pDX->m_bSaveAndValidate) {
        // When the property can't be read, the member keeps its value.
        if (!page->GetPropertyByName(lpszPropName, &v, vt))
            return;
        switch (vt) {
        case VT_I4: *static_cast<LONG*>(pMember) = v.lVal; break;
        // Automation's true is -1, so it is turned into the TRUE that a check box member expects.
        case VT_BOOL: *static_cast<int*>(pMember) = v.boolVal ? TRUE : FALSE; break;
        case VT_BSTR:
            *static_cast<CString*>(pMember) =
                v.bstrVal ? CString(std::string(v.bstrVal, SysStringByteLen(v.bstrVal)).c_str()) : CString();
            break;
        default: break;
        }
        VariantClear(&v);
        return;
    }
    switch (vt) {
    case VT_I4:
        v.vt = VT_I4;
        v.lVal = *static_cast<LONG*>(pMember);
        break;
    case VT_BOOL:
        v.vt = VT_BOOL;
        v.boolVal = *static_cast<int*>(pMember) ? VARIANT_TRUE : VARIANT_FALSE;
        break;
    case VT_BSTR: {
        const CString& s = *static_cast<CString*>(pMember);
        v.vt = VT_BSTR;
        // Strings are held as bytes here, so the length is passed and read back in bytes.
        v.bstrVal = SysAllocStringByteLen(s.GetString(), UINT(s.GetLength()));
        break;
    }
    default: return;
    }
    // The string in v now belongs to the page's pending list, so it must not be cleared here.
    page->AddPending(UINT(nIDC), lpszPropName, v);
}

}  // namespace

COlePropertyPage::COlePropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption) {}

// Frees values still pending, for instance after an Apply that failed validation, and drops the
// page's reference to its object.
COlePropertyPage::~COlePropertyPage()
{
    for (PendingProp& p : m_pending)
        VariantClear(&p.value);
    if (m_pObject)
        m_pObject->Release();
}

void COlePropertyPage::SetObject(IDispatch* pObject)
{
    // The new reference is taken before the old one is dropped; otherwise setting the same object
    // again could destroy it.
    if (pObject)
        pObject->AddRef();
    if (m_pObject)
        m_pObject->Release();
    m_pObject = pObject;
}

// Looks up the name's dispatch id, reads the property and converts the result to vt. The caller
// must have initialised pValue, since the conversion clears it first, and must clear it
// afterwards.
BOOL COlePropertyPage::GetPropertyByName(LPCSTR lpszName, VARIANT* pValue, VARTYPE vt) const
{
    if (!m_pObject || !lpszName)
        return FALSE;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(lpszName)};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(m_pObject->GetIDsOfNames(names, 1, &id)))
        return FALSE;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT r;
    VariantInit(&r);
    if (FAILED(m_pObject->Invoke(id, DISPATCH_PROPERTYGET, &none, &r, nullptr, nullptr)))
        return FALSE;
    const HRESULT hr = VariantChangeType(pValue, &r, 0, vt);
    VariantClear(&r);
    return SUCCEEDED(hr);
}

BOOL COlePropertyPage::SetPropertyByName(LPCSTR lpszName, const VARIANT& value)
{
    if (!m_pObject || !lpszName)
        return FALSE;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(lpszName)};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(m_pObject->GetIDsOfNames(names, 1, &id)))
        return FALSE;
    // A plain copy that shares any string with value, so it is not cleared here; the caller still
    // owns it.
    VARIANT arg = value;
    // Automation requires the new value of a property put to be passed as an argument named
    // DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS dp{&arg, &named, 1, 1};
    return SUCCEEDED(m_pObject->Invoke(id, DISPATCH_PROPERTYPUT, &dp, nullptr, nullptr, nullptr));
}

BOOL COlePropertyPage::InvokeByName(LPCSTR lpszName, const VARIANT* pArgs, UINT cArgs, VARIANT* pResult)
{
    // A null argument array is accepted only with a count of zero.
    if (!m_pObject || !lpszName || (cArgs && !pArgs))
        return FALSE;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(lpszName)};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(m_pObject->GetIDsOfNames(names, 1, &id)))
        return FALSE;
    std::vector<VARIANT> reversed(pArgs, pArgs + cArgs);
    // IDispatch takes arguments last first: a, b, c are passed as c, b, a. The copies share their
    // contents with the caller's array and are not cleared.
    std::reverse(reversed.begin(), reversed.end());
    DISPPARAMS dp{reversed.empty() ? nullptr : reversed.data(), nullptr, cArgs, 0};
    VARIANT r;
    VariantInit(&r);
    const HRESULT hr = m_pObject->Invoke(id, DISPATCH_METHOD, &dp, &r, nullptr, nullptr);
    // On success the result passes to the caller, who must clear it; if it is unwanted or the call
    // failed, it is cleared here.
    if (pResult && SUCCEEDED(hr))
        *pResult = r;
    else
        VariantClear(&r);
    return SUCCEEDED(hr);
}

// Each id is held at most once, so marking a control twice needs only one reset.
void COlePropertyPage::SetControlStatus(UINT nID, BOOL bDirty)
{
    auto it = std::find(m_dirty.begin(), m_dirty.end(), nID);
    if (bDirty && it == m_dirty.end())
        m_dirty.push_back(nID);
    else if (!bDirty && it != m_dirty.end())
        m_dirty.erase(it);
}

BOOL COlePropertyPage::GetControlStatus(UINT nID) const
{
    return std::find(m_dirty.begin(), m_dirty.end(), nID) != m_dirty.end();
}

// Takes over the value's contents without duplicating them; OnApply or the destructor clears them.
// The name is copied, so the caller's text need not last.
void COlePropertyPage::AddPending(UINT nID, LPCSTR lpszName, const VARIANT& value)
{
    m_pending.push_back({nID, lpszName, value});
}

BOOL COlePropertyPage::OnInitDialog()
{
    // Filling the controls sends the same notifications as typing does; with this flag set,
    // OnCommand doesn't count them as changes.
    m_bExchanging = TRUE;
    const BOOL r = CPropertyPage::OnInitDialog();
    m_bExchanging = FALSE;
    m_dirty.clear();
    return r;
}

// The user's changes mark their control and the page; changes the exchange
// makes while it fills the controls do not.
BOOL COlePropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam), id = LOWORD(wParam);
    // A zero lParam means a menu or accelerator, not a control. The OK and Cancel buttons also
    // send BN_CLICKED, so their ids are left out.
    if (!m_bExchanging && lParam &&
        (code == EN_CHANGE || code == BN_CLICKED || code == CBN_SELCHANGE) && id != IDOK && id != IDCANCEL) {
        SetControlStatus(id, TRUE);
        SetModified(TRUE);
    }
    // The base sees the command in every case; marking it does not consume it.
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL COlePropertyPage::OnApply()
{
    // Entries can be left from an Apply that stopped at validation; without this they would be
    // written along with the new ones.
    for (PendingProp& p : m_pending)
        VariantClear(&p.value);
    m_pending.clear();
    // A failed validation keeps the dirty marks, so the next Apply still knows which controls
    // changed.
    if (!UpdateData(TRUE))
        return FALSE;
    // Writing waits until the whole exchange has succeeded, so a bad value in one control keeps
    // all of them from reaching the object.
    for (PendingProp& p : m_pending)
        if (GetControlStatus(p.nID))
            SetPropertyByName(p.name.c_str(), p.value);
    // SetPropertyByName doesn't take the values over, so written and skipped ones alike are freed
    // here.
    for (PendingProp& p : m_pending)
        VariantClear(&p.value);
    m_pending.clear();
    m_dirty.clear();
    SetModified(FALSE);
    return TRUE;
}

void DDP_Text(CDataExchange* pDX, int nIDC, LONG& value, LPCSTR lpszPropName)
{
    Exchange(pDX, nIDC, lpszPropName, VT_I4, &value);
}

void DDP_Text(CDataExchange* pDX, int nIDC, CString& value, LPCSTR lpszPropName)
{
    Exchange(pDX, nIDC, lpszPropName, VT_BSTR, &value);
}

// Any value other than zero is saved as true: a member of 2 goes out as VARIANT_TRUE and is read
// back as 1.
void DDP_Check(CDataExchange* pDX, int nIDC, int& value, LPCSTR lpszPropName)
{
    Exchange(pDX, nIDC, lpszPropName, VT_BOOL, &value);
}

void DDP_CBIndex(CDataExchange* pDX, int nIDC, int& value, LPCSTR lpszPropName)
{
    Exchange(pDX, nIDC, lpszPropName, VT_I4, &value);
}

namespace mx::ui {

bool RegisterPropertyPageClass(const char* clsidText, const char* progId, const char* name,
                               PropertyPageCreateFn create)
{
    GUID id{};
    if (!clsidText || !create || !mx::GuidFromString(clsidText, &id))
        return false;
    // An existing entry is not replaced: a second registration of the same id returns false and
    // the first stays in force.
    return PageClasses().emplace(ClsidKey(id), PageClass{progId ? progId : "", name ? name : "", create}).second;
}

bool UnregisterPropertyPageClass(const char* clsidText)
{
    GUID id{};
    return clsidText && mx::GuidFromString(clsidText, &id) && PageClasses().erase(ClsidKey(id)) > 0;
}

COlePropertyPage* CreatePropertyPage(REFCLSID clsid)
{
    auto it = PageClasses().find(ClsidKey(clsid));
    return it == PageClasses().end() ? nullptr : it->second.create();
}

// Text that parses as a class id is looked up as one; anything else is compared with each ProgID,
// exactly and with regard to case.
COlePropertyPage* CreatePropertyPage(const char* progIdOrClsid)
{
    if (!progIdOrClsid)
        return nullptr;
    GUID id{};
    if (mx::GuidFromString(progIdOrClsid, &id))
        return CreatePropertyPage(id);
    for (auto& [key, cls] : PageClasses())
        if (cls.progId == progIdOrClsid)
            return cls.create();
    return nullptr;
}

INT_PTR ShowPropertyFrame(CWnd* pOwner, LPCSTR lpszCaption, IDispatch* pObject, const std::vector<CLSID>& pages)
{
    std::vector<COlePropertyPage*> made;
    for (const CLSID& id : pages)
        if (COlePropertyPage* page = CreatePropertyPage(id)) {
            // Each page takes its own reference, which its destructor releases when the page is
            // deleted below.
            page->SetObject(pObject);
            made.push_back(page);
        }
    if (made.empty())
        return -1;
    INT_PTR r;
    {
        // The inner block destroys the sheet before the pages are deleted, because it holds
        // pointers to them.
        CPropertySheet sheet(lpszCaption ? lpszCaption : "", pOwner);
        for (COlePropertyPage* page : made)
            sheet.AddPage(page);
        r = sheet.DoModal();
    }
    for (COlePropertyPage* page : made)
        delete page;
    return r;
}

}  // namespace mx::ui

// The properties verb: the control's pages in one modal frame over it.
BOOL COleControl::OnProperties()
{
    // A control without a window has no parent to ask for, so the frame then runs without an
    // owner.
    CWnd* owner = m_hWnd ? GetParent() : nullptr;
    // OK and Cancel both count as handled; only -1, when no page could be made, gives FALSE. That
    // is also the result with the base's empty page list.
    return mx::ui::ShowPropertyFrame(owner, "属性", static_cast<IDispatch*>(this), GetPropPageIDs()) >= 0;
}

// The property frame of a control: a modal CPropertySheet of the pages of
// the control's page list, made by class id from the page classes
// registered here. A COlePropertyPage exchanges with its object by property
// name through the object's dispatch interface (DDP_ functions beside the
// DDX_ ones): values are read when the page opens and only those whose
// control the user changed are written back on Apply.
#pragma once

#include <string>
#include <vector>

#include "OleAuto.h"
#include "PropertySheet.h"

class MX_API COlePropertyPage : public CPropertyPage
{
public:
    explicit COlePropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~COlePropertyPage() override;

    // The object the page edits (one reference kept).
    void SetObject(IDispatch* pObject);
    IDispatch* GetObject() const { return m_pObject; }
    // A property of the object by name, converted to vt (VT_I4, VT_BOOL,
    // VT_BSTR); FALSE when the object has no such property or it fails.
    BOOL GetPropertyByName(LPCSTR lpszName, VARIANT* pValue, VARTYPE vt) const;
    BOOL SetPropertyByName(LPCSTR lpszName, const VARIANT& value);
    // Calls a method of the object by name, arguments in natural order;
    // pResult (may be null) receives its result.
    BOOL InvokeByName(LPCSTR lpszName, const VARIANT* pArgs, UINT cArgs, VARIANT* pResult);

    // Whether the user changed a control since the last exchange.
    void SetControlStatus(UINT nID, BOOL bDirty);
    BOOL GetControlStatus(UINT nID) const;

    BOOL OnApply() override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Called by the DDP_ functions while saving: written after the exchange
    // when the control is dirty.
    struct PendingProp
    {
        UINT nID;
        std::string name;
        VARIANT value;
    };
    void AddPending(UINT nID, LPCSTR lpszName, const VARIANT& value);

private:
    IDispatch* m_pObject = nullptr;
    std::vector<UINT> m_dirty;
    std::vector<PendingProp> m_pending;
    BOOL m_bExchanging = FALSE;
};

// Property exchange of a page control with a property of the page's object;
// call each before the DDX_ function of the same control and member.
MX_API void DDP_Text(CDataExchange* pDX, int nIDC, LONG& value, LPCSTR lpszPropName);
MX_API void DDP_Text(CDataExchange* pDX, int nIDC, CString& value, LPCSTR lpszPropName);
MX_API void DDP_Check(CDataExchange* pDX, int nIDC, int& value, LPCSTR lpszPropName);
MX_API void DDP_CBIndex(CDataExchange* pDX, int nIDC, int& value, LPCSTR lpszPropName);

namespace mx::ui {

using PropertyPageCreateFn = COlePropertyPage* (*)();
// Registers a page class (class id text, ProgID, the name it is listed
// under); false when the id is taken or malformed.
MX_API bool RegisterPropertyPageClass(const char* clsidText, const char* progId, const char* name,
                                      PropertyPageCreateFn create);
MX_API bool UnregisterPropertyPageClass(const char* clsidText);
// A new page of a registered class (the caller's), or nullptr.
MX_API COlePropertyPage* CreatePropertyPage(REFCLSID clsid);
MX_API COlePropertyPage* CreatePropertyPage(const char* progIdOrClsid);

// Runs the frame modally over pObject with the pages of the ids that are
// registered (others are left out); IDOK, IDCANCEL, or -1 with no page.
MX_API INT_PTR ShowPropertyFrame(CWnd* pOwner, LPCSTR lpszCaption, IDispatch* pObject,
                                 const std::vector<CLSID>& pages);

}  // namespace mx::ui

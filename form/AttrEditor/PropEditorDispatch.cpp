// _DPropEditor's dispatch table: the three stored properties, the money
// prefix and the methods by their DISPIDs, on top of the stock members. The
// data interface arrives as the host's in-process interface pointer.
#include "MxDispArgs.h"
#include "PropEditorCtrl.h"

namespace {

CPropEditorCtrl& Ctrl(mx::CDispatchObject& self) { return static_cast<CPropEditorCtrl&>(self); }

OLE_COLOR Color(const mx::DispCall& c, UINT i) { return static_cast<OLE_COLOR>(mx::ArgLong(c, i)); }

HRESULT GetRowMargin(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetLong(c, Ctrl(self).GetRowMargin()); }
HRESULT PutRowMargin(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetRowMargin(mx::ArgShort(c, 0));
    return S_OK;
}
HRESULT GetLineStyle(mx::CDispatchObject&, mx::DispCall& c) { return mx::RetLong(c, CPropEditorCtrl::GetLineStyle()); }
HRESULT PutLineStyle(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetLineStyle(mx::ArgShort(c, 0));
    return S_OK;
}
HRESULT GetLineColor(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetLong(c, static_cast<LONG>(Ctrl(self).GetLineColor()));
}
HRESULT PutLineColor(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetLineColor(Color(c, 0));
    return S_OK;
}
HRESULT NotifyPropChanged(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).NotifyPropChanged(mx::ArgLong(c, 0));
    return S_OK;
}
HRESULT Clear(mx::CDispatchObject& self, mx::DispCall&)
{
    Ctrl(self).Clear();
    return S_OK;
}
// The host's object is an IPropEditorData; its IUnknown is the same pointer.
HRESULT SetDataInterface(mx::CDispatchObject& self, mx::DispCall& c)
{
    IUnknown* p = c.cArgs > 0 && c.args[0].vt == VT_UNKNOWN ? c.args[0].punkVal : nullptr;
    Ctrl(self).SetDataInterface(static_cast<IPropEditorData*>(p));
    return S_OK;
}
HRESULT SetCaptionItem(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetCaptionItem(mx::ArgText(c, 0).c_str(), mx::ArgText(c, 1).c_str(), Color(c, 2), Color(c, 3),
                              mx::ArgBool(c, 4) ? TRUE : FALSE);
    return S_OK;
}
HRESULT SetScrollBarColor(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetScrollBarColor(Color(c, 0), Color(c, 1), Color(c, 2));
    return S_OK;
}
HRESULT GetCyMask(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetText(c, Ctrl(self).GetCyMask().str()); }
HRESULT PutCyMask(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetCyMask(mx::ArgText(c, 0).c_str());
    return S_OK;
}
HRESULT Refresh(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).Refresh(mx::ArgGiven(c, 0) ? mx::ArgLong(c, 0) : 0);
    return S_OK;
}
HRESULT AboutBox(mx::CDispatchObject& self, mx::DispCall&)
{
    Ctrl(self).AboutBox();
    return S_OK;
}

const mx::DispMember kMembers[] = {
    {"RowMargin", DISPID_PE_ROWMARGIN, DISPATCH_PROPERTYGET, VT_I2, &GetRowMargin, {}, 0},
    {"RowMargin", DISPID_PE_ROWMARGIN, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutRowMargin, {VT_I2}, 0},
    {"LineStyle", DISPID_PE_LINESTYLE, DISPATCH_PROPERTYGET, VT_I2, &GetLineStyle, {}, 0},
    {"LineStyle", DISPID_PE_LINESTYLE, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutLineStyle, {VT_I2}, 0},
    {"LineColor", DISPID_PE_LINECOLOR, DISPATCH_PROPERTYGET, VT_I4, &GetLineColor, {}, 0},
    {"LineColor", DISPID_PE_LINECOLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutLineColor, {VT_I4}, 0},
    {"NotifyPropChanged", DISPID_PE_NOTIFYPROPCHANGED, DISPATCH_METHOD, VT_EMPTY, &NotifyPropChanged, {VT_I4}, 0},
    {"Clear", DISPID_PE_CLEAR, DISPATCH_METHOD, VT_EMPTY, &Clear, {}, 0},
    {"SetDataInterface", DISPID_PE_SETDATAINTERFACE, DISPATCH_METHOD, VT_EMPTY, &SetDataInterface, {VT_UNKNOWN}, 0},
    {"SetCaptionItem",
     DISPID_PE_SETCAPTIONITEM,
     DISPATCH_METHOD,
     VT_EMPTY,
     &SetCaptionItem,
     {VT_BSTR, VT_BSTR, VT_I4, VT_I4, VT_BOOL},
     0},
    {"SetScrollBarColor", DISPID_PE_SETSCROLLBARCOLOR, DISPATCH_METHOD, VT_EMPTY, &SetScrollBarColor, {VT_I4, VT_I4, VT_I4}, 0},
    {"CyMask", DISPID_PE_CYMASK, DISPATCH_PROPERTYGET, VT_BSTR, &GetCyMask, {}, 0},
    {"CyMask", DISPID_PE_CYMASK, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutCyMask, {VT_BSTR}, 0},
    {"Refresh", DISPID_PE_REFRESH, DISPATCH_METHOD, VT_EMPTY, &Refresh, {VT_I4}, 1},
    {"AboutBox", DISPID_ABOUTBOX, DISPATCH_METHOD, VT_EMPTY, &AboutBox, {}, 0},
};
const mx::DispTable kTable = MX_DISP_TABLE(kMembers, COleControl::StockDispTable());

}  // namespace

const mx::DispTable* CPropEditorCtrl::GetDispTable() const { return &kTable; }

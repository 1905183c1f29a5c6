// A small scriptable object for the dispatch, event and persistence tests:
// methods with by-value, by-reference and optional parameters, plain and
// indexed properties, and a member that raises an error.
#pragma once

#include <string>

#include "MxDispatch.h"
#include "OleVariant.h"

namespace comtest {

// The state is public, so a test can set it and check it directly beside the calls made through
// the dispatch table.
class CTestLedger : public mx::CDispatchObject
{
public:
    // The ids count up from 1. The get and put entries of a property share one id and differ only
    // in their dispatch kind.
    enum { DISPID_ADD = 1,
           DISPID_DOUBLE,
           DISPID_CAPTION,
           DISPID_FAIL,
           DISPID_JOIN,
           DISPID_ITEM,
           DISPID_COUNT,
           DISPID_AMOUNT,
           DISPID_ENABLED,
           DISPID_FONT };

    // A flag passed here must outlive the object, because the destructor writes through the
    // pointer.
    explicit CTestLedger(bool* destroyed = nullptr) : m_destroyed(destroyed) {}

    const mx::DispTable* GetDispTable() const override;

    std::string m_caption = "账簿";
    double m_amount = 0;
    bool m_enabled = true;
    // Valid indices are 0 to 2. Both Item handlers and the fixed answer of Count depend on this
    // size, so change them together.
    std::string m_items[3];

protected:
    // Being protected, it keeps outside code from deleting the object or placing it on the stack,
    // so its lifetime runs through the reference count. The flag lets a test see when the object
    // has really gone.
    ~CTestLedger() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }

private:
    bool* m_destroyed;
};

// The cast is unchecked and holds only for a CTestLedger, so use these handlers in no table that
// serves another class.
inline CTestLedger& Self(mx::CDispatchObject& o) { return static_cast<CTestLedger&>(o); }

// Overwrites v without clearing it, so v must not own anything on entry. The explicit length keeps
// embedded NULs.
inline HRESULT SetText(VARIANT* v, const std::string& s)
{
    v->vt = VT_BSTR;
    v->bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    return S_OK;
}

// v must hold a VT_BSTR, since the type is not checked. Taking the stored length rather than
// searching for a NUL keeps embedded NULs, and a null string reads as empty text.
inline std::string TextOf(const VARIANT& v) { return std::string(v.bstrVal ? v.bstrVal : "", SysStringByteLen(v.bstrVal)); }

// An entry gives name, id, kind, result type, handler and argument types, and Join adds its number
// of optional arguments. Handlers read the union fields without checking vt, so they rely on
// arguments arriving in the listed types.
inline const mx::DispMember kLedgerMembers[] = {
    {"Add", CTestLedger::DISPID_ADD, DISPATCH_METHOD, VT_I4, [](mx::CDispatchObject&, mx::DispCall& c) {
         c.result->vt = VT_I4;
         c.result->lVal = c.args[0].lVal + c.args[1].lVal;
         return S_OK;
     },
     {VT_I4, VT_I4}},
    {"Double", CTestLedger::DISPID_DOUBLE, DISPATCH_METHOD, VT_EMPTY, [](mx::CDispatchObject&, mx::DispCall& c) {
         *c.args[0].pdblVal *= 2;
         // There is no result to fill: the doubling went through the pointer into the caller's own
         // variable.
         return S_OK;
     },
     {VT_BYREF | VT_R8}},
    {"Caption", CTestLedger::DISPID_CAPTION, DISPATCH_PROPERTYGET, VT_BSTR, [](mx::CDispatchObject& o, mx::DispCall& c) { return SetText(c.result, Self(o).m_caption); }},
    {"Caption", CTestLedger::DISPID_CAPTION, DISPATCH_PROPERTYPUT, VT_EMPTY, [](mx::CDispatchObject& o, mx::DispCall& c) {
         Self(o).m_caption = TextOf(c.args[0]);
         return S_OK;
     },
     {VT_BSTR}},
    {"Fail", CTestLedger::DISPID_FAIL, DISPATCH_METHOD, VT_EMPTY, [](mx::CDispatchObject&, mx::DispCall& c) { return mx::DispError(c, "科目不存在", "Ledger"); }},
    // Join(a, [sep]): a + sep + a, sep defaulting to "-".
    {"Join", CTestLedger::DISPID_JOIN, DISPATCH_METHOD, VT_BSTR, [](mx::CDispatchObject&, mx::DispCall& c) {
         std::string sep = "-";
         // An omitted separator arrives as VT_ERROR and leaves the default in place. Otherwise the
         // VT_VARIANT parameter may hold a type other than text: with a = "x" and the integer 5
         // the result is "x5x".
         if (c.args[1].vt != VT_ERROR) {
             COleVariant s;
             if (FAILED(VariantChangeType(&s, &c.args[1], 0, VT_BSTR)))
                 return DispError(c, "bad separator");
             sep = TextOf(s);
         }
         return SetText(c.result, TextOf(c.args[0]) + sep + TextOf(c.args[0]));
     },
     {VT_BSTR, VT_VARIANT},
     1},
    {"Item", CTestLedger::DISPID_ITEM, DISPATCH_PROPERTYGET, VT_BSTR, [](mx::CDispatchObject& o, mx::DispCall& c) {
         // lVal is signed, so the test needs both ends before the value may index m_items.
         if (c.args[0].lVal < 0 || c.args[0].lVal > 2)
             return DISP_E_BADINDEX;
         return SetText(c.result, Self(o).m_items[c.args[0].lVal]);
     },
     {VT_I4}},
    {"Item", CTestLedger::DISPID_ITEM, DISPATCH_PROPERTYPUT, VT_EMPTY, [](mx::CDispatchObject& o, mx::DispCall& c) {
         if (c.args[0].lVal < 0 || c.args[0].lVal > 2)
             return DISP_E_BADINDEX;
         // The index comes first in args and the new value follows it.
         Self(o).m_items[c.args[0].lVal] = TextOf(c.args[1]);
         return S_OK;
     },
     {VT_I4, VT_BSTR}},
    {"Count", CTestLedger::DISPID_COUNT, DISPATCH_PROPERTYGET, VT_I4, [](mx::CDispatchObject&, mx::DispCall& c) {
         c.result->vt = VT_I2;  // the dispatcher converts to the declared VT_I4
         c.result->iVal = 3;
         return S_OK;
     }},
    {"Amount", CTestLedger::DISPID_AMOUNT, DISPATCH_PROPERTYGET, VT_R8, [](mx::CDispatchObject& o, mx::DispCall& c) {
         c.result->vt = VT_R8;
         c.result->dblVal = Self(o).m_amount;
         return S_OK;
     }},
    {"Amount", CTestLedger::DISPID_AMOUNT, DISPATCH_PROPERTYPUT, VT_EMPTY, [](mx::CDispatchObject& o, mx::DispCall& c) {
         Self(o).m_amount = c.args[0].dblVal;
         return S_OK;
     },
     {VT_R8}},
    {"Enabled", CTestLedger::DISPID_ENABLED, DISPATCH_PROPERTYGET, VT_BOOL, [](mx::CDispatchObject& o, mx::DispCall& c) {
         c.result->vt = VT_BOOL;
         // VARIANT_TRUE is -1, not 1, so a C++ bool must not be stored directly.
         c.result->boolVal = Self(o).m_enabled ? VARIANT_TRUE : VARIANT_FALSE;
         return S_OK;
     }},
    {"Enabled", CTestLedger::DISPID_ENABLED, DISPATCH_PROPERTYPUT, VT_EMPTY, [](mx::CDispatchObject& o, mx::DispCall& c) {
         // Comparing with VARIANT_FALSE makes every nonzero value count as true.
         Self(o).m_enabled = c.args[0].boolVal != VARIANT_FALSE;
         return S_OK;
     },
     {VT_BOOL}},
    // An object-valued property: read and written, but never persisted.
    {"Font", CTestLedger::DISPID_FONT, DISPATCH_PROPERTYGET, VT_DISPATCH, [](mx::CDispatchObject& o, mx::DispCall& c) {
         // The object returns itself, and the result owns one reference that its receiver
         // releases. Without this AddRef that release would take away a reference held by someone
         // else.
         o.AddRef();
         c.result->vt = VT_DISPATCH;
         c.result->pdispVal = &o;
         return S_OK;
     }},
    {"Font", CTestLedger::DISPID_FONT, DISPATCH_PROPERTYPUT, VT_EMPTY, [](mx::CDispatchObject&, mx::DispCall&) { return S_OK; }, {VT_DISPATCH}},
    {"Value", DISPID_VALUE, DISPATCH_PROPERTYGET, VT_BSTR, [](mx::CDispatchObject& o, mx::DispCall& c) { return SetText(c.result, Self(o).m_caption); }},
};

inline const mx::DispTable kLedgerTable = MX_DISP_TABLE(kLedgerMembers, nullptr);

// Defined outside the class because the table needs the complete class for its handlers, and so
// has to come after it.
inline const mx::DispTable* CTestLedger::GetDispTable() const { return &kLedgerTable; }

}  // namespace comtest

// The form control's dispatch table: every member of its interface by its
// fixed DISPID, name, kind and declared types. Members that take caller
// addresses in the original interface take typed values here: code maps as
// arrays of text pairs, fonts as 60-byte arrays, caller records as byte
// arrays, name lists as text arrays, device contexts only as null. Handles
// travel as the platform's handle numbers. A row without a thunk is a
// member whose work is not built yet: callers get DISP_E_MEMBERNOTFOUND.
#include <cstring>

#include "FormAboutDlg.h"
#include "MxDispArgs.h"
#include "MxGlobalMem.h"
#include "TableCell.h"
#include "TableCtrl.h"

namespace {

static_assert(sizeof(LOGFONTA) == 60, "the LOGFONT image is 60 bytes");

CTableCtrl& Ctrl(mx::CDispatchObject& self) { return static_cast<CTableCtrl&>(self); }

std::string Text(const mx::DispCall& c, UINT i) { return mx::ArgText(c, i); }

// The VARIANT behind a VT_VARIANT or VT_BYREF|VT_VARIANT parameter.
const VARIANT* Value(const mx::DispCall& c, UINT i)
{
    if (i >= c.cArgs)
        return nullptr;
    const VARIANT* v = &c.args[i];
    while (v && v->vt == (VT_BYREF | VT_VARIANT))
        v = v->pvarVal;
    return v;
}

VARIANT* Output(mx::DispCall& c, UINT i)
{
    if (i >= c.cArgs || c.args[i].vt != (VT_BYREF | VT_VARIANT))
        return nullptr;
    return c.args[i].pvarVal;
}

// The array of a value: VT_ARRAY|vt, directly or by reference.
SAFEARRAY* ArrayOf(const VARIANT* v, VARTYPE vt)
{
    if (!v)
        return nullptr;
    if (v->vt == (VT_ARRAY | vt))
        return v->parray;
    if (v->vt == (VT_BYREF | VT_ARRAY | vt) && v->pparray)
        return *v->pparray;
    return nullptr;
}

std::vector<BYTE> BytesOf(SAFEARRAY* psa)
{
    std::vector<BYTE> out;
    void* p = nullptr;
    if (!psa || SafeArrayAccessData(psa, &p) != S_OK)
        return out;
    out.assign(static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + psa->rgsabound[0].cElements);
    SafeArrayUnaccessData(psa);
    return out;
}

std::vector<std::string> TextsOf(SAFEARRAY* psa)
{
    std::vector<std::string> out;
    void* p = nullptr;
    if (!psa || SafeArrayAccessData(psa, &p) != S_OK)
        return out;
    const BSTR* b = static_cast<const BSTR*>(p);
    for (ULONG i = 0; i < psa->rgsabound[0].cElements; ++i)
        out.emplace_back(b[i] ? std::string(b[i], SysStringByteLen(b[i])) : std::string());
    SafeArrayUnaccessData(psa);
    return out;
}

void PutBytes(VARIANT* v, const void* p, ULONG n)
{
    VariantClear(v);
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, n);
    void* d = nullptr;
    if (!psa || SafeArrayAccessData(psa, &d) != S_OK)
        return;
    std::memcpy(d, p, n);
    SafeArrayUnaccessData(psa);
    v->vt = VT_ARRAY | VT_UI1;
    v->parray = psa;
}

void PutTexts(VARIANT* v, const std::vector<CString>& texts)
{
    VariantClear(v);
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
    if (!psa)
        return;
    for (LONG i = 0; i < static_cast<LONG>(texts.size()); ++i) {
        BSTR b = SysAllocStringByteLen(texts[i].GetString(), static_cast<UINT>(texts[i].GetLength()));
        SafeArrayPutElement(psa, &i, b);
        SysFreeString(b);
    }
    v->vt = VT_ARRAY | VT_BSTR;
    v->parray = psa;
}

HRESULT RetShort(mx::DispCall& c, SHORT v) { return mx::RetLong(c, v); }

HRESULT Done(mx::DispCall&) { return S_OK; }

// ---- properties ----

HRESULT GetFile(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetText(c, Ctrl(self).m_strFileName.str()); }
HRESULT GetRuntime(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).GetRuntimeState() != FALSE); }
HRESULT PutRuntime(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetRuntimeState(mx::ArgBool(c, 0) ? TRUE : FALSE);
    return S_OK;
}
HRESULT GetReadOnly(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).m_bReadOnly != FALSE); }
HRESULT PutReadOnly(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetReadOnly(mx::ArgBool(c, 0) ? TRUE : FALSE);
    return S_OK;
}
HRESULT GetDeleteFocus(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).GetDeleteFocus() != FALSE); }
HRESULT PutDeleteFocus(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetDeleteFocus(mx::ArgBool(c, 0) ? TRUE : FALSE);
    return S_OK;
}
HRESULT GetReadyState(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetLong(c, Ctrl(self).m_lReadyState); }

// ---- methods ----

HRESULT Update(mx::CDispatchObject& self, mx::DispCall& c)
{
    if (Ctrl(self).GetSafeHwnd())
        Ctrl(self).Invalidate();
    return Done(c);
}

HRESULT GetCellContent(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetText(c, Ctrl(self).GetCellContent(Text(c, 0).c_str(), mx::ArgLong(c, 1)).str());
}

HRESULT SetCellContent(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetLong(c, Ctrl(self).SetCellContent(Text(c, 0).c_str(), Text(c, 1).c_str(), mx::ArgLong(c, 2)));
}

HRESULT SetCellProperty(mx::CDispatchObject& self, mx::DispCall& c)
{
    const VARIANT* v = Value(c, 1);
    VARIANT empty;
    VariantInit(&empty);
    return mx::RetLong(c, Ctrl(self).SetCellProperty(Text(c, 0).c_str(), v ? *v : empty, mx::ArgLong(c, 2)));
}

HRESULT GetCellProperty(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).GetCellProperty(Text(c, 0).c_str(), mx::ArgLong(c, 1), c.result);
    return S_OK;
}

HRESULT GetFormProperty(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).GetFormProperty(mx::ArgLong(c, 0), c.result);
    return S_OK;
}

HRESULT SetFormProperty(mx::CDispatchObject& self, mx::DispCall& c)
{
    const VARIANT* v = Value(c, 0);
    VARIANT empty;
    VariantInit(&empty);
    return mx::RetLong(c, Ctrl(self).SetFormProperty(v ? *v : empty, mx::ArgLong(c, 1)));
}

// The code map as an array of text pairs (event, code, event, code ...);
// anything else, or an odd count, is no map.
HRESULT SetCode(mx::CDispatchObject& self, mx::DispCall& c)
{
    SAFEARRAY* psa = ArrayOf(Value(c, 1), VT_BSTR);
    const std::vector<std::string> texts = TextsOf(psa);
    if (!psa || texts.size() % 2 != 0)
        return mx::RetLong(c, 4);
    std::map<CString, CString> map;
    for (std::size_t i = 0; i < texts.size(); i += 2)
        map[CString(texts[i].c_str())] = CString(texts[i + 1].c_str());
    return mx::RetLong(c, Ctrl(self).SetCode(Text(c, 0).c_str(), &map));
}

// A copy of the map as an array of text pairs.
HRESULT GetCode(mx::CDispatchObject& self, mx::DispCall& c)
{
    std::map<CString, CString>* map = nullptr;
    const LONG r = Ctrl(self).GetCode(Text(c, 0).c_str(), &map);
    if (VARIANT* out = Output(c, 1)) {
        std::vector<CString> texts;
        if (map)
            for (const auto& [k, v] : *map) {
                texts.push_back(k);
                texts.push_back(v);
            }
        if (map)
            PutTexts(out, texts);
        else
            VariantClear(out);
    }
    return mx::RetLong(c, r);
}

HRESULT GetSelectedCells(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetText(c, Ctrl(self).GetSelectedCells().str()); }
HRESULT GetAllCellNames(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetText(c, Ctrl(self).GetAllCellNames().str()); }
HRESULT GetCellsCount(mx::CDispatchObject& self, mx::DispCall& c)
{
    return RetShort(c, static_cast<SHORT>(Ctrl(self).m_layout.m_cells.size()));
}
HRESULT SetDisplay(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetLong(c, Ctrl(self).SetDisplay(mx::ArgLong(c, 0))); }
HRESULT GetDisplay(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetLong(c, Ctrl(self).m_nDisplayMode); }
HRESULT GetEvent(mx::CDispatchObject&, mx::DispCall& c) { return mx::RetText(c, CTableCtrl::GetEvent(mx::ArgShort(c, 0)).str()); }

// The caller's records as a byte array of at least lSize bytes.
HRESULT CreateNewPage2(mx::CDispatchObject& self, mx::DispCall& c)
{
    const LONG lSize = mx::ArgLong(c, 1);
    const std::vector<BYTE> bytes = BytesOf(ArrayOf(Value(c, 0), VT_UI1));
    if (lSize < 0 || bytes.size() < static_cast<std::size_t>(lSize))
        return RetShort(c, 4097);
    return RetShort(c, Ctrl(self).CreateNewPage2(bytes.data(), lSize, mx::ArgLong(c, 2), mx::ArgLong(c, 3)));
}

HRESULT GetCellByPos(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetText(c, Ctrl(self).GetCellByPos(mx::ArgLong(c, 0), mx::ArgLong(c, 1)).str());
}

HRESULT ZoomForm(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).ZoomForm(mx::ArgLong(c, 0), mx::ArgLong(c, 1), mx::ArgLong(c, 2), mx::ArgLong(c, 3)));
}

HRESULT OffsetForm(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).OffsetForm(mx::ArgLong(c, 0), mx::ArgLong(c, 1), mx::ArgLong(c, 2)));
}

HRESULT GetNextCell(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetText(c, Ctrl(self).GetNextCell(mx::ArgShort(c, 0)).str()); }
HRESULT GetTabRepetition(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).m_bTabRepetition != FALSE); }
HRESULT SetTabRepetition(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).SetTabRepetition(mx::ArgBool(c, 0) ? TRUE : FALSE) != FALSE);
}
HRESULT GetCellData(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetLong(c, Ctrl(self).GetCellData(Text(c, 0).c_str())); }
HRESULT SetCellData(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetLong(c, Ctrl(self).SetCellData(Text(c, 0).c_str(), mx::ArgLong(c, 1)));
}
HRESULT SetBkGrndMapTile(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetBkGrndMapTile(mx::ArgBool(c, 0) ? TRUE : FALSE);
    return Done(c);
}
HRESULT SetBkGrndMapFillClient(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).SetBkGrndMapFillClient(mx::ArgBool(c, 0) ? TRUE : FALSE);
    return Done(c);
}
HRESULT GetCellCode(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetText(c, Ctrl(self).GetCellCode(Text(c, 0).c_str(), Text(c, 1).c_str()).str());
}
HRESULT GetCellHide(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).GetCellHide(Text(c, 0).c_str()) != FALSE); }

// The cell's font as a 60-byte array.
HRESULT GetFont(mx::CDispatchObject& self, mx::DispCall& c)
{
    LOGFONTA lf{};
    const SHORT r = Ctrl(self).GetCellFont(Text(c, 0).c_str(), &lf);
    if (VARIANT* out = Output(c, 1); out && r == 0)
        PutBytes(out, &lf, sizeof lf);
    return RetShort(c, r);
}

HRESULT SetCellCode(mx::CDispatchObject& self, mx::DispCall& c)
{
    return RetShort(c, Ctrl(self).SetCellCode(Text(c, 0).c_str(), Text(c, 1).c_str(), Text(c, 2).c_str()));
}
HRESULT SetCellFocus(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).SetCellFocus(Text(c, 0).c_str()) != FALSE); }
HRESULT SetCellHide(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).SetCellHide(Text(c, 0).c_str(), mx::ArgBool(c, 1) ? TRUE : FALSE) != FALSE);
}

// A font other than a 60-byte array changes nothing (result 0).
HRESULT SetFont(mx::CDispatchObject& self, mx::DispCall& c)
{
    const std::vector<BYTE> bytes = BytesOf(ArrayOf(Value(c, 1), VT_UI1));
    if (bytes.size() != sizeof(LOGFONTA))
        return RetShort(c, 0);
    LOGFONTA lf;
    std::memcpy(&lf, bytes.data(), sizeof lf);
    return RetShort(c, Ctrl(self).SetCellFont(Text(c, 0).c_str(), lf));
}

HRESULT SetSelectedCell(mx::CDispatchObject& self, mx::DispCall& c)
{
    return RetShort(c, Ctrl(self).SetSelectedCell(Text(c, 0).c_str(), mx::ArgShort(c, 1)));
}
HRESULT IsCellEditable(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).IsCellEditable(Text(c, 0).c_str()) != FALSE);
}
HRESULT AddObjectToScript(mx::CDispatchObject& self, mx::DispCall& c)
{
    IDispatch* p = c.args[1].vt == VT_DISPATCH ? c.args[1].pdispVal : nullptr;
    return mx::RetBool(c, Ctrl(self).AddObjectToScript(Text(c, 0).c_str(), p) != FALSE);
}
HRESULT RunMxScript(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).RunMxScript(Text(c, 0).c_str()) != 0); }
HRESULT SetCellTextAlign(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).SetCellTextAlign(Text(c, 0).c_str(), mx::ArgLong(c, 1)) != FALSE);
}
HRESULT GetCellTextAlign(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetLong(c, Ctrl(self).GetCellTextAlign(Text(c, 0).c_str()));
}
HRESULT LoadBkGrndMapFile(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).LoadBkGrndMapFile(Text(c, 0).c_str()) != FALSE);
}
HRESULT SaveTblToExcel(mx::CDispatchObject& self, mx::DispCall& c)
{
    IDispatch* p = c.args[0].vt == VT_DISPATCH ? c.args[0].pdispVal : nullptr;
    return mx::RetBool(c, Ctrl(self).SaveTblToExcel(p) != FALSE);
}
HRESULT SaveExcelToTbl(mx::CDispatchObject& self, mx::DispCall& c)
{
    IDispatch* p = c.args[0].vt == VT_DISPATCH ? c.args[0].pdispVal : nullptr;
    return mx::RetBool(c, Ctrl(self).SaveExcelToTbl(p, Text(c, 1).c_str()) != FALSE);
}
HRESULT SetRedraw(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).m_bRedraw = mx::ArgBool(c, 0) ? TRUE : FALSE;
    return Done(c);
}
HRESULT SetCellExtAlign(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).SetCellExtAlign(Text(c, 0).c_str(), mx::ArgLong(c, 1)) != FALSE);
}
HRESULT GetCellExtAlign(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetLong(c, Ctrl(self).GetCellExtAlign(Text(c, 0).c_str())); }
HRESULT WriteDataToFile(mx::CDispatchObject& self, mx::DispCall& c)
{
    return RetShort(c, Ctrl(self).WriteDataToFile(Text(c, 0).c_str(), Text(c, 1).c_str()));
}
HRESULT WriteDataToMem(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetLong(c, static_cast<LONG>(reinterpret_cast<LONG_PTR>(Ctrl(self).WriteDataToMem(Text(c, 0).c_str()))));
}
HRESULT ReadDataFromMem(mx::CDispatchObject& self, mx::DispCall& c)
{
    return RetShort(c, Ctrl(self).ReadDataFromMem(reinterpret_cast<HGLOBAL>(static_cast<LONG_PTR>(mx::ArgLong(c, 0)))));
}
HRESULT GetCellContentEx(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).GetCellContentEx(Text(c, 0).c_str(), c.result);
    return S_OK;
}
HRESULT SetCellContentEx(mx::CDispatchObject& self, mx::DispCall& c)
{
    const VARIANT* v = Value(c, 1);
    if (v)
        Ctrl(self).SetCellContentEx(Text(c, 0).c_str(), *v);
    return Done(c);
}

// ---- layout operations ----

HRESULT RemoveRow(mx::CDispatchObject& self, mx::DispCall& c)
{
    const int n = Ctrl(self).m_layout.RemoveRow();
    Ctrl(self).m_layout.AfterChange();
    return RetShort(c, static_cast<SHORT>(n));
}
HRESULT GetModified(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).m_layout.IsModified() != FALSE); }
HRESULT SetModified(mx::CDispatchObject& self, mx::DispCall& c)
{
    CTableLayout& l = Ctrl(self).m_layout;
    const BOOL old = l.m_bModified;
    l.SetModified(mx::ArgBool(c, 0) ? TRUE : FALSE);
    return mx::RetBool(c, old != FALSE);
}
HRESULT Operate(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetLong(c, Ctrl(self).Operate(mx::ArgLong(c, 0))); }
HRESULT CreateForm(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetLong(c, Ctrl(self).CreateForm(mx::ArgLong(c, 0), mx::ArgLong(c, 1)));
}
// The names of the new row as an array of texts (anything else: none).
HRESULT AppendRow(mx::CDispatchObject& self, mx::DispCall& c)
{
    SAFEARRAY* psa = ArrayOf(Value(c, 0), VT_BSTR);
    std::vector<CString> names;
    for (const std::string& t : TextsOf(psa))
        names.emplace_back(t.c_str());
    CTableLayout& l = Ctrl(self).m_layout;
    const int n = l.AppendRow(psa ? &names : nullptr, static_cast<int>(mx::ArgLong(c, 1)));
    l.AfterChange();
    return RetShort(c, static_cast<SHORT>(n));
}
template <BOOL (CTableLayout::*Band)(const char*, int)>
HRESULT AddBand(mx::CDispatchObject& self, mx::DispCall& c)
{
    CTableLayout& l = Ctrl(self).m_layout;
    (l.*Band)(Text(c, 0).c_str(), static_cast<int>(mx::ArgLong(c, 1)));
    l.AfterChange();
    return RetShort(c, 0);
}
template <BOOL (CTableLayout::*Band)(const char*)>
HRESULT DeleteBand(mx::CDispatchObject& self, mx::DispCall& c)
{
    CTableLayout& l = Ctrl(self).m_layout;
    (l.*Band)(Text(c, 0).c_str());
    l.AfterChange();
    return RetShort(c, 0);
}
HRESULT SplitCells(mx::CDispatchObject& self, mx::DispCall& c)
{
    CTableLayout& l = Ctrl(self).m_layout;
    l.Split(static_cast<int>(mx::ArgLong(c, 0)), static_cast<int>(mx::ArgLong(c, 1)));
    l.AfterChange();
    return mx::RetLong(c, 0);
}

// ---- files, blocks and printing ----

HRESULT PutFile(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).OpenFile(Text(c, 0).c_str());  // the result of the open is dropped
    return S_OK;
}
HRESULT OpenFile(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).OpenFile(Text(c, 0).c_str()) != FALSE); }
HRESULT SaveFile(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetBool(c, Ctrl(self).SaveFile(Text(c, 0).c_str()) != FALSE); }
HRESULT ReadBlock(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).ReadBlock(reinterpret_cast<HGLOBAL>(static_cast<LONG_PTR>(mx::ArgLong(c, 0)))) != FALSE);
}
// The new block's handle number into the caller's long.
HRESULT WriteBlock(mx::CDispatchObject& self, mx::DispCall& c)
{
    HGLOBAL h = nullptr;
    const BOOL ok = Ctrl(self).WriteBlock(&h);
    mx::OutLong(c, 0, static_cast<LONG>(reinterpret_cast<LONG_PTR>(h)));
    return mx::RetBool(c, ok != FALSE);
}
// A ratio parameter, declared VT_R4: the dispatcher hands it over as a float.
float Ratio(const mx::DispCall& c, UINT i)
{
    return i < c.cArgs && c.args[i].vt == VT_R4 ? c.args[i].fltVal : 0.0f;
}
// Only a null device context: the print component prints the form. A
// caller's device-context object cannot cross the interface.
HRESULT Print(mx::CDispatchObject& self, mx::DispCall& c)
{
    const VARIANT* v = Value(c, 0);
    const bool null = !v || v->vt == VT_EMPTY || v->vt == VT_NULL || ((v->vt == VT_UNKNOWN || v->vt == VT_DISPATCH) && !v->punkVal) ||
                      (v->vt == VT_I4 && v->lVal == 0);
    if (null)
        Ctrl(self).Print(nullptr, Ratio(c, 1));
    return Done(c);
}
// The device context by its handle number; a number naming no live DC is refused.
HRESULT PrintHDC(mx::CDispatchObject& self, mx::DispCall& c)
{
    Ctrl(self).PrintHDC(reinterpret_cast<HDC>(static_cast<LONG_PTR>(mx::ArgLong(c, 0))), Ratio(c, 1));
    return Done(c);
}
HRESULT PrintDirect(mx::CDispatchObject& self, mx::DispCall& c)
{
    return mx::RetBool(c, Ctrl(self).PrintDirect(mx::ArgBool(c, 0) ? TRUE : FALSE, mx::ArgBool(c, 1) ? TRUE : FALSE,
                                                 Ratio(c, 2),
                                                 reinterpret_cast<HGLOBAL>(static_cast<LONG_PTR>(mx::ArgLong(c, 3)))) != FALSE);
}
HRESULT ReadDataFromFile(mx::CDispatchObject& self, mx::DispCall& c) { return RetShort(c, Ctrl(self).ReadDataFromFile(Text(c, 0).c_str())); }

HRESULT AboutBox(mx::CDispatchObject& self, mx::DispCall& c)
{
    CFormAboutDlg dlg(Ctrl(self).GetSafeHwnd() ? &Ctrl(self) : nullptr);
    dlg.DoModal();
    return Done(c);
}

constexpr WORD G = DISPATCH_PROPERTYGET;
constexpr WORD P = DISPATCH_PROPERTYPUT;
constexpr WORD M = DISPATCH_METHOD;
constexpr VARTYPE RV = VT_BYREF | VT_VARIANT;

const mx::DispMember kFormMembers[] = {
    {"File", 1, G, VT_BSTR, &GetFile, {}, 0},
    {"File", 1, P, VT_EMPTY, &PutFile, {VT_BSTR}, 0},
    {"RuntimeState", 2, G, VT_BOOL, &GetRuntime, {}, 0},
    {"RuntimeState", 2, P, VT_EMPTY, &PutRuntime, {VT_BOOL}, 0},
    {"ReadOnly", 3, G, VT_BOOL, &GetReadOnly, {}, 0},
    {"ReadOnly", 3, P, VT_EMPTY, &PutReadOnly, {VT_BOOL}, 0},
    {"DeleteFocus", 4, G, VT_BOOL, &GetDeleteFocus, {}, 0},
    {"DeleteFocus", 4, P, VT_EMPTY, &PutDeleteFocus, {VT_BOOL}, 0},
    {"Update", 5, M, VT_EMPTY, &Update, {}, 0},
    {"RemoveRow", 6, M, VT_I2, &RemoveRow, {}, 0},
    {"GetCellContent", 7, M, VT_BSTR, &GetCellContent, {VT_BSTR, VT_I4}, 0},
    {"SetCellContent", 8, M, VT_I4, &SetCellContent, {VT_BSTR, VT_BSTR, VT_I4}, 0},
    {"SetCellProperty", 9, M, VT_I4, &SetCellProperty, {VT_BSTR, VT_VARIANT, VT_I4}, 0},
    {"GetFormProperty", 10, M, VT_VARIANT, &GetFormProperty, {VT_I4}, 0},
    {"SetFormProperty", 11, M, VT_I4, &SetFormProperty, {VT_VARIANT, VT_I4}, 0},
    {"SetCode", 12, M, VT_I4, &SetCode, {VT_BSTR, VT_VARIANT}, 0},
    {"GetModified", 13, M, VT_BOOL, &GetModified, {}, 0},
    {"GetCellProperty", 14, M, VT_VARIANT, &GetCellProperty, {VT_BSTR, VT_I4}, 0},
    {"GetSelectedCells", 15, M, VT_BSTR, &GetSelectedCells, {}, 0},
    {"GetAllCellNames", 16, M, VT_BSTR, &GetAllCellNames, {}, 0},
    {"GetCellsCount", 17, M, VT_I2, &GetCellsCount, {}, 0},
    {"Operate", 18, M, VT_I4, &Operate, {VT_I4}, 0},
    {"SetDisplay", 19, M, VT_I4, &SetDisplay, {VT_I4}, 0},
    {"CreateForm", 20, M, VT_I4, &CreateForm, {VT_I4, VT_I4}, 0},
    {"GetEvent", 21, M, VT_BSTR, &GetEvent, {VT_I2}, 0},
    {"CreateNewPage2", 22, M, VT_I2, &CreateNewPage2, {VT_VARIANT, VT_I4, VT_I4, VT_I4}, 0},
    {"Print", 23, M, VT_EMPTY, &Print, {VT_VARIANT, VT_R4}, 0},
    {"PrintHDC", 24, M, VT_EMPTY, &PrintHDC, {VT_I4, VT_R4}, 0},
    {"GetDisplay", 25, M, VT_I4, &GetDisplay, {}, 0},
    {"GetCode", 26, M, VT_I4, &GetCode, {VT_BSTR, RV}, 0},
    {"GetCellByPos", 27, M, VT_BSTR, &GetCellByPos, {VT_I4, VT_I4}, 0},
    {"ZoomForm", 28, M, VT_BOOL, &ZoomForm, {VT_I4, VT_I4, VT_I4, VT_I4}, 0},
    {"ReadBlock", 29, M, VT_BOOL, &ReadBlock, {VT_I4}, 0},
    {"WriteBlock", 30, M, VT_BOOL, &WriteBlock, {VT_BYREF | VT_I4}, 0},
    {"OpenFile", 31, M, VT_BOOL, &OpenFile, {VT_BSTR}, 0},
    {"SaveFile", 32, M, VT_BOOL, &SaveFile, {VT_BSTR}, 0},
    {"SetModified", 33, M, VT_BOOL, &SetModified, {VT_BOOL}, 0},
    {"OffsetForm", 34, M, VT_BOOL, &OffsetForm, {VT_I4, VT_I4, VT_I4}, 0},
    {"GetNextCell", 35, M, VT_BSTR, &GetNextCell, {VT_I2}, 0},
    {"GetTabRepetition", 36, M, VT_BOOL, &GetTabRepetition, {}, 0},
    {"SetTabRepetition", 37, M, VT_BOOL, &SetTabRepetition, {VT_BOOL}, 0},
    {"GetCellData", 38, M, VT_I4, &GetCellData, {VT_BSTR}, 0},
    {"SetCellData", 39, M, VT_I4, &SetCellData, {VT_BSTR, VT_I4}, 0},
    {"LoadBkGrndMapFile", 40, M, VT_BOOL, &LoadBkGrndMapFile, {VT_BSTR}, 0},
    {"SetBkGrndMapTile", 41, M, VT_EMPTY, &SetBkGrndMapTile, {VT_BOOL}, 0},
    {"SetBkGrndMapFillClient", 42, M, VT_EMPTY, &SetBkGrndMapFillClient, {VT_BOOL}, 0},
    {"GetCellCode", 43, M, VT_BSTR, &GetCellCode, {VT_BSTR, VT_BSTR}, 0},
    {"GetCellHide", 44, M, VT_BOOL, &GetCellHide, {VT_BSTR}, 0},
    {"GetFont", 45, M, VT_I2, &GetFont, {VT_BSTR, RV}, 0},
    {"SetCellCode", 46, M, VT_I2, &SetCellCode, {VT_BSTR, VT_BSTR, VT_BSTR}, 0},
    {"SetCellFocus", 47, M, VT_BOOL, &SetCellFocus, {VT_BSTR}, 0},
    {"SetCellHide", 48, M, VT_BOOL, &SetCellHide, {VT_BSTR, VT_BOOL}, 0},
    {"SetFont", 49, M, VT_I2, &SetFont, {VT_BSTR, VT_VARIANT}, 0},
    {"SetSelectedCell", 50, M, VT_I2, &SetSelectedCell, {VT_BSTR, VT_I2}, 0},
    {"AppendRow", 51, M, VT_I2, &AppendRow, {VT_VARIANT, VT_I4}, 0},
    {"AddRow", 52, M, VT_I2, &AddBand<&CTableLayout::AddRows>, {VT_BSTR, VT_I4}, 0},
    {"AddCol", 53, M, VT_I2, &AddBand<&CTableLayout::AddColumns>, {VT_BSTR, VT_I4}, 0},
    {"IsCellEditable", 54, M, VT_BOOL, &IsCellEditable, {VT_BSTR}, 0},
    {"DeleteRow", 55, M, VT_I2, &DeleteBand<&CTableLayout::DeleteRowOf>, {VT_BSTR}, 0},
    {"DeleteCol", 56, M, VT_I2, &DeleteBand<&CTableLayout::DeleteColumnOf>, {VT_BSTR}, 0},
    {"AddObjectToScript", 57, M, VT_BOOL, &AddObjectToScript, {VT_BSTR, VT_DISPATCH}, 0},
    {"RunMxScript", 58, M, VT_BOOL, &RunMxScript, {VT_BSTR}, 0},
    {"SetCellTextAlign", 59, M, VT_BOOL, &SetCellTextAlign, {VT_BSTR, VT_I4}, 0},
    {"GetCellTextAlign", 60, M, VT_I4, &GetCellTextAlign, {VT_BSTR}, 0},
    {"SetRedraw", 61, M, VT_EMPTY, &SetRedraw, {VT_BOOL}, 0},
    {"SetCellExtAlign", 62, M, VT_BOOL, &SetCellExtAlign, {VT_BSTR, VT_I4}, 0},
    {"WriteDataToFile", 63, M, VT_I2, &WriteDataToFile, {VT_BSTR, VT_BSTR}, 0},
    {"ReadDataFromFile", 64, M, VT_I2, &ReadDataFromFile, {VT_BSTR}, 0},
    {"GetCellExtAlign", 65, M, VT_I4, &GetCellExtAlign, {VT_BSTR}, 0},
    {"WriteDataToMem", 66, M, VT_I4, &WriteDataToMem, {VT_BSTR}, 0},
    {"ReadDataFromMem", 67, M, VT_I2, &ReadDataFromMem, {VT_I4}, 0},
    {"SplitCells", 68, M, VT_I4, &SplitCells, {VT_I4, VT_I4}, 0},
    {"PrintDirect", 69, M, VT_BOOL, &PrintDirect, {VT_BOOL, VT_BOOL, VT_R4, VT_I4}, 0},
    {"SaveExcelToTbl", 70, M, VT_BOOL, &SaveExcelToTbl, {VT_DISPATCH, VT_BSTR}, 0},
    {"SaveTblToExcel", 71, M, VT_BOOL, &SaveTblToExcel, {VT_DISPATCH}, 0},
    {"GetCellContentEx", 73, M, VT_VARIANT, &GetCellContentEx, {VT_BSTR}, 0},
    {"SetCellContentEx", 74, M, VT_EMPTY, &SetCellContentEx, {VT_BSTR, VT_VARIANT}, 0},
    {"AboutBox", -552, M, VT_EMPTY, &AboutBox, {}, 0},
    {"ReadyState", -525, G, VT_I4, &GetReadyState, {}, 0},
};

const mx::DispTable kFormTable = MX_DISP_TABLE(kFormMembers, COleControl::StockDispTable());

}  // namespace

const mx::DispTable* CTableCtrl::GetClassDispTable() { return &kFormTable; }
const mx::DispTable* CTableCtrl::GetDispTable() const { return &kFormTable; }

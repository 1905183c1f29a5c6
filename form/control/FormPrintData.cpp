// Print data records: name=value lines from a file or URL cut into records,
// one per printed copy, applied to the named cells as the form print
// component steps through them with message 0x800; the cell data text read
// from a file or a memory block; and the control's IObjectSafety answers,
// which claim no safety for untrusted callers or data.
#include <cstring>
#include <new>
#include <string>

#include "MxGlobalMem.h"
#include "MxMessageBox.h"
#include "TableCell.h"
#include "TableCtrl.h"

namespace {

constexpr DWORD kSafetySupported = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

// One line of the text from at (CR and LF end it); at moves past its breaks.
struct Line
{
    size_t begin;
    size_t end;
};

bool NextLine(const char* p, size_t n, size_t& at, Line& line)
{
    while (at < n && (p[at] == '\r' || p[at] == '\n'))
        ++at;
    if (at >= n)
        return false;
    line.begin = at;
    while (at < n && p[at] != '\r' && p[at] != '\n')
        ++at;
    line.end = at;
    return true;
}

const char* FindEquals(const char* p, const Line& line)
{
    const void* eq = std::memchr(p + line.begin, '=', line.end - line.begin);
    return static_cast<const char*>(eq);
}

}  // namespace

void CTableCtrl::DropPrintData()
{
    m_printText.clear();
    m_printRecords.clear();
    m_nPrintPage = 1;
}

void CTableCtrl::LoadPrintData()
{
    DropPrintData();
    if (m_strDataFile.IsEmpty())
        return;
    std::string bytes;
    if (LoadFileOrUrl(m_strDataFile, bytes) == 0)
        return;
    m_printText = std::move(bytes);
    const char* p = m_printText.data();
    const size_t n = m_printText.size();
    size_t at = 0;
    Line line{};
    bool inRecord = false;
    while (NextLine(p, n, at, line)) {
        if (FindEquals(p, line)) {
            if (!inRecord)
                m_printRecords.push_back(static_cast<DWORD>(line.begin));
            inRecord = true;
        } else
            inRecord = false;
    }
}

void CTableCtrl::ApplyRecordText(const char* p, size_t n, BOOL bOneRecord)
{
    size_t at = 0;
    Line line{};
    while (NextLine(p, n, at, line)) {
        const char* eq = FindEquals(p, line);
        if (!eq) {
            if (bOneRecord)
                return;
            continue;
        }
        // The name ends at the first "=", without the blanks before it.
        const char* nameEnd = eq;
        while (nameEnd > p + line.begin && nameEnd[-1] == ' ')
            --nameEnd;
        const CString name(p + line.begin, static_cast<int>(nameEnd - (p + line.begin)));
        const CString value(eq + 1, static_cast<int>(p + line.end - (eq + 1)));
        if (CTableCell* cell = FindCell(name))
            cell->SetContent(value, CCO_NORMAL);
    }
}

void CTableCtrl::ApplyRecord(int nRecord)
{
    if (nRecord < 1 || static_cast<size_t>(nRecord) > m_printRecords.size())
        return;
    const size_t from = m_printRecords[static_cast<size_t>(nRecord) - 1];
    if (from >= m_printText.size())
        return;
    ApplyRecordText(m_printText.data() + from, m_printText.size() - from, TRUE);
}

LRESULT CTableCtrl::OnPrintDataMessage(WPARAM wParam, LRESULT lSelf)
{
    const int nRecords = static_cast<int>(m_printRecords.size());
    const int nPages = nRecords > 0 ? nRecords : 1;
    int next = m_nPrintPage;
    switch (wParam) {
    case 1:
        next = 1;
        break;
    case 2:
        next = m_nPrintPage + 1 > nPages ? nPages : m_nPrintPage + 1;
        break;
    case 3:
        next = m_nPrintPage - 1 < 1 ? 1 : m_nPrintPage - 1;
        break;
    case 4:
        next = nPages;
        break;
    case 0xFFFF:
        return nPages;
    case 0xEEEE:
        return lSelf;
    default:
        return 0;
    }
    if (nRecords > 0) {
        m_nPrintPage = next;
        ApplyRecord(m_nPrintPage);
    }
    return lSelf;
}

short CTableCtrl::ReadDataFromFile(LPCSTR pszFile)
{
    std::string bytes;
    if (!pszFile || LoadFileOrUrl(pszFile, bytes) == 0)
        return 0;
    ApplyRecordText(bytes.data(), bytes.size(), FALSE);
    return 1;
}

short CTableCtrl::ReadDataFromMem(HGLOBAL hMem)
{
    const SIZE_T n = hMem ? GlobalSize(hMem) : 0;
    if (n == 0)
        return 0;
    std::string text;
    try {
        const void* src = GlobalLock(hMem);
        if (src)
            text.assign(static_cast<const char*>(src), n);
        GlobalUnlock(hMem);
    } catch (const std::bad_alloc&) {
        // The block is the control's now: freed on every path.
        GlobalFree(hMem);
        AfxMessageBox("内存不足！");
        return 0;
    }
    GlobalFree(hMem);
    ApplyRecordText(text.data(), text.size(), FALSE);
    return 1;
}

HRESULT CTableCtrl::GetInterfaceSafetyOptions(REFIID riid, DWORD* pdwSupported, DWORD* pdwEnabled)
{
    if (!pdwSupported || !pdwEnabled)
        return E_POINTER;
    *pdwSupported = kSafetySupported;
    *pdwEnabled = 0;
    void* p = nullptr;
    const HRESULT hr = QueryInterface(riid, &p);
    if (SUCCEEDED(hr) && p)
        static_cast<IUnknown*>(p)->Release();
    return hr;
}

HRESULT CTableCtrl::SetInterfaceSafetyOptions(REFIID riid, DWORD dwMask, DWORD /*dwEnabled*/)
{
    void* p = nullptr;
    const HRESULT hr = QueryInterface(riid, &p);
    if (FAILED(hr) || !p)
        return E_NOINTERFACE;
    static_cast<IUnknown*>(p)->Release();
    // The control writes files, fetches URLs and runs code: no safety is
    // claimed, and a request to claim any is refused.
    return dwMask == 0 ? S_OK : E_FAIL;
}

HRESULT CTableCtrl::QueryOtherInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IObjectSafety) {
        m_objectSafety.m_pCtrl = this;
        *ppv = static_cast<IObjectSafety*>(&m_objectSafety);
        AddRef();
        return S_OK;
    }
    return COleControl::QueryOtherInterface(riid, ppv);
}

HRESULT CTableCtrl::CObjectSafetyPart::QueryInterface(REFIID riid, void** ppv) { return m_pCtrl->QueryInterface(riid, ppv); }
ULONG CTableCtrl::CObjectSafetyPart::AddRef() { return m_pCtrl->AddRef(); }
ULONG CTableCtrl::CObjectSafetyPart::Release() { return m_pCtrl->Release(); }

HRESULT CTableCtrl::CObjectSafetyPart::GetInterfaceSafetyOptions(REFIID riid, DWORD* pdwSupported, DWORD* pdwEnabled)
{
    return m_pCtrl->GetInterfaceSafetyOptions(riid, pdwSupported, pdwEnabled);
}

HRESULT CTableCtrl::CObjectSafetyPart::SetInterfaceSafetyOptions(REFIID riid, DWORD dwMask, DWORD dwEnabled)
{
    return m_pCtrl->SetInterfaceSafetyOptions(riid, dwMask, dwEnabled);
}

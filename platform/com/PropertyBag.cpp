// Property bag and its stream. Layout, all little-endian:
//   "MXPB" | WORD format (1) | WORD 0 | DWORD owner version | DWORD count
//   per item: WORD name length | name | WORD vt | DWORD value length | value
// Scalars store the value bytes of their 16-byte VARIANT image, a DECIMAL
// the whole image, a text its bytes, a byte array its lower bound (LONG)
// and bytes.
#include <cstring>

#include "ComInt.h"
#include "MxCodePage.h"
#include "MxPropertyBag.h"

namespace mx {

namespace {

// Keeps named VARIANT values in a list and turns that list into a byte stream and back. Write
// stores an owned copy under a case-insensitive name, and Read copies or converts it out.
// FixedSize decides which types are held, for Write, Save and DecodeValue alike, so a change there
// affects all three. Load builds a separate list and replaces the bag's contents only when the
// whole stream has been accepted.
constexpr char kMagic[4] = {'M', 'X', 'P', 'B'};
constexpr WORD kFormat = 1;
// Magic 4, format 2, reserved 2, version 4 and count 4 make 16.
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kItemFixed = 2 + 2 + 4;  // name length, vt, value length

// Stored size of a fixed-size scalar, 0 for variable-length types, -1 for
// types a bag does not hold.
int FixedSize(VARTYPE vt)
{
    switch (vt) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_BSTR:
    case VT_ARRAY | VT_UI1:
        return 0;
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return -1;
    default:
        break;
    }
    // Arrays other than byte arrays, and references, get 0 here and so end up as -1, refused.
    int n = (vt & (VT_ARRAY | VT_BYREF)) ? 0 : com::ValueSize(vt);
    return n > 0 ? n : -1;
}

using com::AppendLE;
using com::GetLE;

// Bounds-checked reader over the stream.
struct Reader
{
    const BYTE* p;
    std::size_t size;
    std::size_t pos = 0;

    // Subtracting keeps the test free of overflow that pos + n could have; it relies on pos never
    // exceeding size.
    bool Has(std::size_t n) const { return n <= size - pos; }
    // On failure neither the position nor *v changes.
    bool Get(int n, ULONGLONG* v)
    {
        if (!Has(std::size_t(n)))
            return false;
        *v = GetLE(p + pos, n);
        pos += std::size_t(n);
        return true;
    }
};

// The pairs hold plain VARIANTs that free nothing themselves, so Load must call this on each exit
// that drops decoded items.
void ClearItems(std::vector<std::pair<std::string, VARIANT>>& items)
{
    for (auto& it : items)
        VariantClear(&it.second);
    items.clear();
}

// Decodes one value of type vt from len bytes at p into *out.
bool DecodeValue(VARTYPE vt, const BYTE* p, std::size_t len, VARIANT* out)
{
    VariantInit(out);
    int fixed = FixedSize(vt);
    if (fixed < 0)
        return false;
    if (vt == VT_BSTR) {
        // Keeps the length within what the cast to UINT can hold.
        if (len > 0x7FFFFFF0u)
            return false;
        out->bstrVal = SysAllocStringLen(reinterpret_cast<const char*>(p), static_cast<UINT>(len));
        if (!out->bstrVal)
            return false;
        out->vt = VT_BSTR;
        return true;
    }
    if (vt == (VT_ARRAY | VT_UI1)) {
        // The first four bytes are the lower bound and the rest are elements: a length of 7 means
        // three bytes of data.
        if (len < 4 || len - 4 > 0xFFFFFFFFu)
            return false;
        LONG lb = static_cast<LONG>(GetLE(p, 4));
        SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, lb, static_cast<ULONG>(len - 4));
        if (!psa)
            return false;
        if (len > 4)
            std::memcpy(psa->pvData, p + 4, len - 4);
        out->vt = vt;
        out->parray = psa;
        return true;
    }
    // The stored length must match the type exactly; VT_EMPTY and VT_NULL therefore need a length
    // of 0.
    if (len != std::size_t(fixed))
        return false;
    BYTE image[kVariantImageSize] = {};
    if (vt == VT_DECIMAL) {
        std::memcpy(image, p, 16);
        // A DECIMAL occupies the whole image including its type field, so that embedded type must
        // agree with the item's.
        if (GetLE(image, 2) != VT_DECIMAL)
            return false;
    } else {
        // Rebuilds the image from its parts: the type goes low byte first at offset 0 and the
        // value at offset 8. VT_I4 (3) gives bytes 3, 0, with its value starting at byte 8.
        image[0] = static_cast<BYTE>(vt);
        image[1] = static_cast<BYTE>(vt >> 8);
        std::memcpy(image + 8, p, len);
    }
    return SUCCEEDED(ReadVariantImage(image, out));
}

}  // namespace

CPropertyBag::CPropertyBag(const CPropertyBag& other) : m_version(other.m_version)
{
    for (const Item& it : other.m_items) {
        Item copy{it.name, {}};
        VariantInit(&copy.value);
        VariantCopy(&copy.value, &it.value);
        // The list entry takes over the value held by the local, which is therefore not cleared
        // here.
        m_items.push_back(copy);
    }
}

CPropertyBag& CPropertyBag::operator=(const CPropertyBag& other)
{
    if (this != &other) {
        // The copy is made before the old items go, so an exception while copying leaves this bag
        // unchanged. After the swap, copy has an empty list to destroy.
        CPropertyBag copy(other);
        RemoveAll();
        m_items.swap(copy.m_items);
        m_version = other.m_version;
    }
    return *this;
}

CPropertyBag::~CPropertyBag() { RemoveAll(); }

CPropertyBag::Item* CPropertyBag::Find(const char* name)
{
    // Linear search ignoring case. The returned pointer is good only until the list changes.
    for (Item& it : m_items)
        if (CompareNoCase(it.name, name) == 0)
            return &it;
    return nullptr;
}

const CPropertyBag::Item* CPropertyBag::Find(const char* name) const
{
    return const_cast<CPropertyBag*>(this)->Find(name);
}

HRESULT CPropertyBag::Write(const char* name, const VARIANT& value)
{
    // Save stores the name length in a WORD, hence the limit of 0xFFFF.
    if (!name || !*name || std::strlen(name) > 0xFFFF)
        return E_INVALIDARG;
    VARIANT copy;
    VariantInit(&copy);
    // Follows a VT_BYREF to the value itself, so the bag does not depend on the caller's variable.
    HRESULT hr = VariantCopyInd(&copy, &value);
    if (FAILED(hr))
        return hr;
    // A byte array without a descriptor is refused because Save reads its bounds.
    if (FixedSize(copy.vt) < 0 || (copy.vt == (VT_ARRAY | VT_UI1) && !copy.parray)) {
        VariantClear(&copy);
        return DISP_E_BADVARTYPE;
    }
    // The old value is released only after the new one has been copied and checked, so a refused
    // write changes nothing. Replacing keeps the item's position and the original spelling of its
    // name.
    if (Item* it = Find(name)) {
        VariantClear(&it->value);
        it->value = copy;
    } else {
        m_items.push_back({name, copy});
    }
    return S_OK;
}

// VT_EMPTY asks for the stored type. *value must be initialised beforehand, since copying clears
// it first. An unknown name gives E_INVALIDARG.
HRESULT CPropertyBag::Read(const char* name, VARIANT* value, VARTYPE vt) const
{
    if (!name || !value)
        return E_INVALIDARG;
    const Item* it = Find(name);
    if (!it)
        return E_INVALIDARG;
    if (vt == VT_EMPTY || vt == it->value.vt)
        return VariantCopy(value, &it->value);
    return VariantChangeType(value, &it->value, 0, vt);
}

bool CPropertyBag::Has(const char* name) const { return name && Find(name) != nullptr; }

const char* CPropertyBag::GetName(UINT index) const
{
    // Indexes follow the order in which names were first added; the text belongs to the bag and
    // lasts until its items change.
    return index < m_items.size() ? m_items[index].name.c_str() : nullptr;
}

void CPropertyBag::RemoveAll()
{
    for (Item& it : m_items)
        VariantClear(&it.value);
    m_items.clear();
}

std::vector<BYTE> CPropertyBag::Save() const
{
    std::vector<BYTE> out(kMagic, kMagic + 4);
    AppendLE(out, kFormat, 2);
    AppendLE(out, 0, 2);
    AppendLE(out, m_version, 4);
    AppendLE(out, m_items.size(), 4);
    for (const Item& it : m_items) {
        AppendLE(out, it.name.size(), 2);
        out.insert(out.end(), it.name.begin(), it.name.end());
        const VARIANT& v = it.value;
        AppendLE(out, v.vt, 2);
        if (v.vt == VT_BSTR) {
            UINT n = SysStringByteLen(v.bstrVal);
            AppendLE(out, n, 4);
            out.insert(out.end(), v.bstrVal, v.bstrVal + n);
        } else if (v.vt == (VT_ARRAY | VT_UI1)) {
            ULONG n = v.parray->rgsabound[0].cElements;
            // The length counts the four-byte lower bound too: three elements are written as 7.
            AppendLE(out, ULONGLONG(n) + 4, 4);
            AppendLE(out, static_cast<ULONG>(v.parray->rgsabound[0].lLbound), 4);
            const BYTE* data = static_cast<const BYTE*>(v.parray->pvData);
            if (n)
                out.insert(out.end(), data, data + n);
        } else {
            BYTE image[kVariantImageSize];
            WriteVariantImage(v, image);
            int n = FixedSize(v.vt);
            AppendLE(out, ULONGLONG(n), 4);
            // Mirrors DecodeValue: scalars skip the first eight bytes of the image, a DECIMAL is
            // written from its start.
            const BYTE* from = v.vt == VT_DECIMAL ? image : image + 8;
            out.insert(out.end(), from, from + n);
        }
    }
    return out;
}

HRESULT CPropertyBag::Load(const BYTE* data, std::size_t size)
{
    if (!data || size < kHeaderSize || std::memcmp(data, kMagic, 4) != 0)
        return STG_E_INVALIDHEADER;
    // Reading starts after the magic. The four header reads cannot fail, since size is at least
    // 16, so their results are not tested.
    Reader r{data, size, 4};
    ULONGLONG format, reserved, version, count;
    r.Get(2, &format);
    r.Get(2, &reserved);
    r.Get(4, &version);
    r.Get(4, &count);
    if (format != kFormat || reserved != 0)
        return STG_E_INVALIDHEADER;
    // An item takes at least 9 bytes, so a 34-byte stream can hold at most (34 - 16) / 9 = 2. A
    // larger count is refused before anything is decoded.
    if (count > (size - kHeaderSize) / (kItemFixed + 1))  // each item has at least a one-byte name
        return STG_E_READFAULT;
    std::vector<std::pair<std::string, VARIANT>> items;
    for (ULONGLONG i = 0; i < count; ++i) {
        ULONGLONG nameLen, vt, valueLen;
        if (!r.Get(2, &nameLen) || nameLen == 0 || !r.Has(nameLen)) {
            ClearItems(items);
            return STG_E_READFAULT;
        }
        std::string name(reinterpret_cast<const char*>(data + r.pos), nameLen);
        r.pos += nameLen;
        // Lookups use zero-terminated names, so one with an embedded zero could not be found
        // again. Names differing only in case, such as "Size" and "size", also clash, as Find
        // would reach just the first.
        bool clash = name.find('\0') != std::string::npos;
        for (const auto& it : items)
            clash = clash || CompareNoCase(it.first, name) == 0;
        if (clash || !r.Get(2, &vt) || !r.Get(4, &valueLen) || !r.Has(valueLen)) {
            ClearItems(items);
            return STG_E_READFAULT;
        }
        VARIANT v;
        if (!DecodeValue(static_cast<VARTYPE>(vt), data + r.pos, valueLen, &v)) {
            ClearItems(items);
            return STG_E_READFAULT;
        }
        r.pos += valueLen;
        items.emplace_back(std::move(name), v);
    }
    // Bytes left over after the last item make the stream invalid.
    if (r.pos != size) {
        ClearItems(items);
        return STG_E_READFAULT;
    }
    // From here nothing is refused, so every earlier error return leaves the bag's old items and
    // version in place.
    RemoveAll();
    // The values change owner by plain copy; calling ClearItems afterwards would free what the bag
    // now holds.
    for (auto& it : items)
        m_items.push_back({std::move(it.first), it.second});
    m_version = static_cast<DWORD>(version);
    return S_OK;
}

}  // namespace mx

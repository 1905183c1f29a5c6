// Named, typed property values of a control and their byte stream: what a
// stored control state holds. Readers check every length and type; a bad
// stream is refused and the bag keeps what it had.
#pragma once

#include <string>
#include <vector>

#include "OleAuto.h"

namespace mx {

class MX_API CPropertyBag
{
public:
    CPropertyBag() = default;
    CPropertyBag(const CPropertyBag& other);
    CPropertyBag& operator=(const CPropertyBag& other);
    ~CPropertyBag();

    // Stores a copy of value under name (replacing a value of the same name,
    // compared without regard to ASCII letter case). Types: the scalars,
    // VT_BSTR, VT_DECIMAL and VT_ARRAY|VT_UI1; others DISP_E_BADVARTYPE.
    HRESULT Write(const char* name, const VARIANT& value);
    // A copy of the value, coerced to vt unless vt is VT_EMPTY.
    // E_INVALIDARG when the name is absent.
    HRESULT Read(const char* name, VARIANT* value, VARTYPE vt = VT_EMPTY) const;
    bool Has(const char* name) const;
    UINT GetCount() const { return static_cast<UINT>(m_items.size()); }
    const char* GetName(UINT index) const;
    void RemoveAll();

    // The owner's version of its property set, carried in the stream.
    DWORD GetVersion() const { return m_version; }
    void SetVersion(DWORD version) { m_version = version; }

    // The stream: "MXPB", format version, owner version, count, then per
    // item name, vt and value bytes, all little-endian.
    std::vector<BYTE> Save() const;
    // STG_E_INVALIDHEADER for a foreign or newer stream, STG_E_READFAULT
    // for a truncated or inconsistent one; the bag is unchanged then.
    HRESULT Load(const BYTE* data, std::size_t size);

private:
    struct Item
    {
        std::string name;
        VARIANT value;
    };
    std::vector<Item> m_items;
    DWORD m_version = 0;

    Item* Find(const char* name);
    const Item* Find(const char* name) const;
};

}  // namespace mx

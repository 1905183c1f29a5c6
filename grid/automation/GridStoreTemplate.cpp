// Report templates: the plain form (a length, the version, six sections:
// properties, page cells, title, foot, print, event codes), the compressed
// form ("Compressed", Z and a zlib stream of the plain form) and the older
// form (a title blob and a foot blob). Every section is parsed before any is
// applied, so a template that does not read whole changes nothing; a stored
// database login only sets the binding's settings, it never connects.
#include <cstdlib>
#include <cstring>

#include "GridArchive.h"
#include "GridStore.h"
#include "LoadFileOrUrl.h"
#include "QuadrilleReport.h"
#include "TitleBlob.h"
#include "ZStream.h"

using namespace mxgrid::store;

namespace {

constexpr char kMarker[] = "Compressed";
constexpr size_t kMarkerSize = 10;

// A length-prefixed block's bytes: its count dword and the bytes it counts.
std::string BlockBytes(HGLOBAL h)
{
    std::string all = mx::grid::GlobalToBytes(h);
    if (h)
        GlobalFree(h);
    if (all.size() < 4)
        return std::string(4, '\0');
    DWORD n = 0;
    std::memcpy(&n, all.data(), 4);
    if (n > all.size() - 4)
        return std::string(4, '\0');
    all.resize(4 + size_t(n));
    return all;
}

bool SameMarker(const BYTE* p)
{
    for (size_t i = 0; i < kMarkerSize; ++i) {
        BYTE c = p[i];
        if (c >= 'a' && c <= 'z')
            c = BYTE(c - 'a' + 'A');
        BYTE m = BYTE(kMarker[i]);
        if (m >= 'a' && m <= 'z')
            m = BYTE(m - 'a' + 'A');
        if (c != m)
            return false;
    }
    return true;
}

DWORD DwordAt(const BYTE* p)
{
    DWORD v = 0;
    std::memcpy(&v, p, 4);
    return v;
}

// The six sections of a plain template, parsed.
struct TemplateSections
{
    PropertiesSection props;
    PageCellsSection pages;
    std::string title, foot;  // the blobs, applied by the title readers
    PrintSection print;
    std::vector<std::pair<std::string, std::string>> events;
    bool bEvents = false;
    ~TemplateSections() { WipeText(props.db.strPassword); }
};

// The next section of the sections area; false when its length passes it.
bool NextSection(std::string_view& rest, std::string_view* section)
{
    if (rest.size() < 4)
        return false;
    const DWORD n = DwordAt(reinterpret_cast<const BYTE*>(rest.data()));
    if (n > rest.size() - 4)
        return false;
    *section = rest.substr(0, 4 + size_t(n));
    rest.remove_prefix(4 + size_t(n));
    return true;
}

bool BandOk(std::string_view bytes, std::string_view tag)
{
    mx::grid::BandBlob blob;
    return mx::grid::ParseBandBlob(bytes, tag, blob) != mx::grid::BlobRead::Refused;
}

bool ParseSections(std::string_view area, TemplateSections& t)
{
    std::string_view s[6];
    for (auto& section : s)
        if (!NextSection(area, &section))
            return false;
    if (!ParsePropertiesSection(s[0], t.props) || !ParsePageCellsSection(s[1], t.pages) ||
        !BandOk(s[2], mx::grid::kTitleBlobTag) || !BandOk(s[3], mx::grid::kFootBlobTag) ||
        !ParsePrintSection(s[4], t.print))
        return false;
    t.title.assign(s[2]);
    t.foot.assign(s[3]);
    const DWORD n = DwordAt(reinterpret_cast<const BYTE*>(s[5].data()));
    if (n == 0)
        return false;  // the event-codes reader succeeds only with a map
    const std::string block(s[5]);
    HGLOBAL h = mx::grid::BytesToGlobal(block);
    t.bEvents = h && mxgrid::ReadEventCodesBlock(h, &t.events);
    if (h)
        GlobalFree(h);
    return t.bEvents;
}

}  // namespace

HGLOBAL CQuadrilleCtrl::GetReportTemplateData() const
{
    CByteWriter w;
    w.Dword(0);
    w.Dword(kVersion);
    const std::string sections[] = {WritePropertiesSection(*this), WritePageCellsSection(*this),
                                    BlockBytes(GetGridTitleData()), BlockBytes(GetGridFootData()),
                                    WritePrintSection(*this), BlockBytes(m_scripts.GetEventCodes())};
    for (const std::string& s : sections)
        w.Bytes(s.data(), s.size());
    w.PatchLength(0);
    std::string& plain = w.Out();
    CZStream z;
    void* packed = nullptr;
    int nPacked = 0;
    const int rc = z.Compress(plain.data(), int(plain.size()), packed, nPacked, 6);
    WipeText(plain);
    if (rc != 0 || !packed)
        return nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kMarkerSize + 4 + size_t(nPacked));
    BYTE* p = h ? static_cast<BYTE*>(GlobalLock(h)) : nullptr;
    if (p) {
        std::memcpy(p, kMarker, kMarkerSize);
        const DWORD z32 = DWORD(nPacked);
        std::memcpy(p + kMarkerSize, &z32, 4);
        std::memcpy(p + kMarkerSize + 4, packed, size_t(nPacked));
        GlobalUnlock(h);
    }
    std::free(packed);
    return h;
}

BOOL CQuadrilleCtrl::LoadTemplateStream(const BYTE* pData, size_t nBytes, bool bFetched)
{
    if (!pData || nBytes < 14)
        return FALSE;
    std::string inflated;
    std::string_view plain;
    bool bCompressed = false;
    if (SameMarker(pData)) {
        const DWORD Z = DwordAt(pData + kMarkerSize);
        if (Z > nBytes - 14 || Z > 0x7FFFFFFF)
            return FALSE;
        CZStream z;
        z.SetMaxOutput(kInflateCeiling);
        void* out = nullptr;
        int nOut = 0;
        if (z.Uncompress(pData + 14, int(Z), out, nOut) != 0 || !out || nOut <= 0) {
            std::free(out);
            return FALSE;
        }
        inflated.assign(static_cast<const char*>(out), size_t(nOut));
        std::free(out);
        plain = inflated;
        bCompressed = true;
    } else if (DwordAt(pData + 4) == kVersion) {
        plain = std::string_view(reinterpret_cast<const char*>(pData), nBytes);
    } else {
        // The older form: a title blob at 4 and a foot blob A bytes later.
        const DWORD A = DwordAt(pData);
        if (A == 0 || A > nBytes - 8)
            return FALSE;
        const std::string_view all(reinterpret_cast<const char*>(pData), nBytes);
        const std::string_view title = all.substr(4), foot = all.substr(4 + size_t(A));
        if (!BandOk(title, mx::grid::kTitleBlobTag) || !BandOk(foot, mx::grid::kFootBlobTag))
            return FALSE;
        Report().cells.ReadTitleBlob(title);
        Report().cells.ReadFootBlob(foot);
        SetModifiedFlag();
        return TRUE;
    }
    // The plain form's own length bounds its sections.
    if (plain.size() < 8)
        return FALSE;
    const DWORD N = DwordAt(reinterpret_cast<const BYTE*>(plain.data()));
    if (N < 4 || N > plain.size() - 4)
        return FALSE;
    TemplateSections t;
    const bool ok = ParseSections(plain.substr(8, size_t(N) - 4), t);
    WipeText(inflated);
    if (!ok)
        return FALSE;
    ApplyPropertiesSection(*this, t.props);
    ApplyPageCellsSection(*this, t.pages);
    Report().cells.ReadTitleBlob(t.title);
    Report().cells.ReadFootBlob(t.foot);
    if (!bCompressed)
        SetModifiedFlag();
    ApplyPrintSection(*this, t.print);
    // Code that came over the network is not loaded: the template's event
    // codes replace the grid's only when the template is local.
    std::map<std::string, std::string> map;
    if (!bFetched)
        for (auto& [key, value] : t.events)
            map[key] = std::move(value);
    m_scripts.SetMap(map);
    InvalidateControl();
    return TRUE;
}

BOOL CQuadrilleCtrl::LoadReportTemplateFromMemory(HGLOBAL hMemory)
{
    if (!hMemory)
        return FALSE;
    const std::string bytes = mx::grid::GlobalToBytes(hMemory);
    return LoadTemplateStream(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), false);
}

BOOL CQuadrilleCtrl::LoadReportTemplateFromFile(LPCSTR lpszFileName)
{
    std::string bytes;
    bool bFetched = false;
    if (!mx::grid::LoadFileOrUrl(lpszFileName, bytes, &bFetched) || bytes.empty())
        return FALSE;
    const BOOL ok = LoadTemplateStream(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), bFetched);
    WipeText(bytes);
    return ok;
}

// ---- binding settings, verbs, property pages ---------------------------------------

void CQuadrilleCtrl::DBAddField(LPCSTR strFieldName, LPCSTR strFieldDisName)
{
    m_dbSettings.fields.emplace_back(strFieldName ? strFieldName : "", strFieldDisName ? strFieldDisName : "");
}

// A key without a name is neither stored nor counted.
void CQuadrilleCtrl::DBAddPrimaryKey(LPCSTR strPkName, LPCSTR strPkDisName)
{
    if (!strPkName || !*strPkName)
        return;
    m_dbSettings.keys.emplace_back(strPkName ? strPkName : "", strPkDisName ? strPkDisName : "");
}

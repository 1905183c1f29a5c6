// The grid's stored state: one table of entries in their stored order (name,
// form, default, the lists that carry it, how it is built and applied), run
// by DoPropExchange for the stream, the bag and the reset; the resource
// blocks and files. A load reads every entry into scratch slots and checks
// each blob before anything is applied, so a stream that ends early or holds
// a malformed entry is refused whole.
#include <algorithm>
#include <cstring>
#include <memory>

#include "GridArchive.h"
#include "GridStore.h"
#include "LoadFileOrUrl.h"
#include "MxFile.h"
#include "QuadrilleReport.h"
#include "TitleBlob.h"

using namespace mxgrid::store;

namespace {

enum class StoreForm : BYTE { Bool,
                              Short,
                              Long,
                              ULong,
                              Color,
                              String,
                              Blob };
enum : BYTE { kCurrent = 1,
              kOlder = 2,
              kBoth = 3 };

struct StoreSlot
{
    LONG n = 0;
    CString s;
    HGLOBAL h = nullptr;
};

// Entries loaded but not yet applied, with the parsed blobs.
struct StoreScratch
{
    std::vector<StoreSlot> slots;
    mx::grid::BandBlob title, foot;
    GridDataBlob data;
    PropertiesSection props;
    PageCellsSection pages;
    bool bOlderList = false;
    bool bDropEventCodes = false;
    ~StoreScratch()
    {
        WipeText(props.db.strPassword);
        for (StoreSlot& s : slots)
            if (s.h)
                GlobalFree(s.h);
    }
    const StoreSlot& Slot(const char* name) const;
};

struct StoreEntry
{
    const char* name;
    StoreForm form;
    BYTE lists;
    LONG def;       // scalar default
    int nSysColor;  // >= 0: the default is this system colour
    void (*save)(CQuadrilleCtrl&, StoreSlot&);
    // Blobs: parses the loaded block into the scratch; false when malformed.
    bool (*parse)(StoreScratch&, const StoreSlot&);
    void (*apply)(CQuadrilleCtrl&, StoreScratch&, const StoreSlot&);
};

std::string BlobBytes(HGLOBAL h) { return h ? mx::grid::GlobalToBytes(h) : std::string(); }

// Event codes of content fetched over the network are dropped (no downloaded
// code runs); set while such a stream loads.
thread_local bool t_bFetched = false;

}  // namespace

namespace mxgrid::store {
const StoreEntry* StoreEntries(size_t* pCount);
}

const StoreSlot& StoreScratch::Slot(const char* name) const
{
    size_t count = 0;
    const StoreEntry* e = mxgrid::store::StoreEntries(&count);
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(e[i].name, name) == 0)
            return slots[i];
    static const StoreSlot none;
    return none;
}

// The entries are defined inside a member so that they reach the members.
struct CQuadrilleCtrl::StoreTable
{
    static const StoreEntry* Get(size_t* pCount);
};

namespace mxgrid::store {
const StoreEntry* StoreEntries(size_t* pCount) { return CQuadrilleCtrl::StoreTable::Get(pCount); }
}  // namespace mxgrid::store

#define MX_STORE_FIELD(Name, Form, member, def, sys, lists)                                                           \
    StoreEntry                                                                                                        \
    {                                                                                                                 \
        Name, StoreForm::Form, lists, LONG(def), sys,                                                                 \
            [](CQuadrilleCtrl& g, StoreSlot& s) { s.n = LONG(g.member); },                                            \
            nullptr, [](CQuadrilleCtrl& g, StoreScratch&, const StoreSlot& s) { g.member = decltype(g.member)(s.n); } \
    }
#define MX_STORE_COLOR(Name, member, sys) MX_STORE_FIELD(Name, Color, member, 0, sys, kBoth)
#define MX_STORE_ZERO(Name, Form, lists)                                                              \
    StoreEntry                                                                                        \
    {                                                                                                 \
        Name, StoreForm::Form, lists, 0, -1, [](CQuadrilleCtrl&, StoreSlot& s) { s.n = 0; }, nullptr, \
            [](CQuadrilleCtrl&, StoreScratch&, const StoreSlot&) {}                                   \
    }

const StoreEntry* CQuadrilleCtrl::StoreTable::Get(size_t* pCount)
{
    using G = CQuadrilleCtrl;
    static const StoreEntry kEntries[] = {
        {"EventCodes", StoreForm::Blob, kBoth, 0, -1,
         [](G& g, StoreSlot& s) { s.h = g.m_scripts.GetEventCodes(); },
         [](StoreScratch& sc, const StoreSlot& s) {
             std::vector<std::pair<std::string, std::string>> entries;
             return sc.bDropEventCodes || !s.h || mxgrid::ReadEventCodesBlock(s.h, &entries);
         },
         [](G& g, StoreScratch& sc, const StoreSlot& s) {
             if (s.h && !sc.bDropEventCodes)
                 g.m_scripts.SetEventCodes(s.h);
         }},
        {"EnableScript", StoreForm::Bool, kBoth, 1, -1, [](G& g, StoreSlot& s) { s.n = g.m_scripts.m_bEnableScript; },
         nullptr, [](G& g, StoreScratch&, const StoreSlot& s) { g.m_scripts.m_bEnableScript = s.n != 0; }},
        MX_STORE_FIELD("SavePicToRes", Bool, m_bSavePicToRes, 1, -1, kBoth),
        {"BKgrndMap", StoreForm::String, kBoth, 0, -1, [](G& g, StoreSlot& s) { s.s = g.m_strBkgrndMap; }, nullptr,
         [](G&, StoreScratch&, const StoreSlot&) {}},
        {"PictureData", StoreForm::Blob, kBoth, 0, -1, [](G& g, StoreSlot& s) { s.h = g.GetPictureData(); }, nullptr,
         [](G& g, StoreScratch& sc, const StoreSlot& s) {
             if (sc.Slot("SavePicToRes").n) {
                 if (s.h)
                     g.SetPictureData(s.h);
                 g.m_strBkgrndMap.Empty();
                 return;
             }
             // The picture comes from its file; a missing file leaves none.
             g.m_picture.Clear();
             g.m_bBackgroundReady = FALSE;
             g.m_strBkgrndMap.Empty();
             g.SetBkgrndMap(sc.Slot("BKgrndMap").s);
         }},
        MX_STORE_COLOR("BackColor", m_crGridBackColor, COLOR_WINDOW),
        MX_STORE_COLOR("FixedBkColor", m_crFixedBkColor, COLOR_BTNFACE),
        MX_STORE_COLOR("FixedTextColor", m_crFixedTextColor, COLOR_WINDOWTEXT),
        MX_STORE_COLOR("GridLineColor", m_crGridLineColor, COLOR_WINDOWTEXT),
        MX_STORE_FIELD("GridLineType", Long, m_nGridLineType, 0, -1, kBoth),
        MX_STORE_FIELD("LeftFixedButtonStyle", Bool, m_bLeftFixedButtonStyle, 0, -1, kBoth),
        MX_STORE_FIELD("ReadOnly", Bool, m_bReadOnly, 0, -1, kBoth),
        MX_STORE_FIELD("TopFixedButtonStyle", Bool, m_bTopFixedButtonStyle, 0, -1, kBoth),
        MX_STORE_FIELD("WordMargin", Short, m_nRowDistance, 4, -1, kBoth),
        MX_STORE_COLOR("TextColor", m_crTextColor, COLOR_WINDOWTEXT),
        MX_STORE_FIELD("FixedColCount", Long, m_nFixedColCount, 0, -1, kBoth),
        MX_STORE_FIELD("FixedRowCount", Long, m_nFixedRowCount, 0, -1, kBoth),
        MX_STORE_FIELD("RowSelectFlag", Bool, m_bRowSelectFlag, 0, -1, kBoth),
        MX_STORE_FIELD("Tile", Bool, m_bTile, 1, -1, kBoth),
        MX_STORE_FIELD("AlignToAllClient", Bool, m_bAlignToAllClient, 0, -1, kBoth),
        MX_STORE_FIELD("MultiSelFlag", Bool, m_bMultiSelFlag, 0, -1, kBoth),
        MX_STORE_FIELD("ColWidthFixed", Bool, m_bColWidthFixed, 0, -1, kBoth),
        MX_STORE_COLOR("TopFixedBkColor", m_crTopFixedBkColor, COLOR_BTNFACE),
        MX_STORE_COLOR("TopFixedTextColor", m_crTopFixedTextColor, COLOR_WINDOWTEXT),
        MX_STORE_COLOR("LeftFixedBkColor", m_crLeftFixedBkColor, COLOR_BTNFACE),
        MX_STORE_COLOR("LeftFixedTextColor", m_crLeftFixedTextColor, COLOR_WINDOWTEXT),
        MX_STORE_ZERO("RowCount", Long, kBoth),  // the rows come from "GridData"
        MX_STORE_ZERO("ColCount", Long, kBoth),
        MX_STORE_COLOR("SelBkColor", m_crSelBkColor, COLOR_ACTIVECAPTION),
        MX_STORE_COLOR("SelTextColor", m_crSelTextColor, COLOR_WINDOW),
        MX_STORE_FIELD("EnterMoveWay", Long, m_nEnterMoveWay, 4, -1, kBoth),
        MX_STORE_FIELD("DisToLeftBorder", Long, m_nDisToLeftBorder, 5, -1, kBoth),
        MX_STORE_FIELD("DisToRightBorder", Long, m_nDisToRightBorder, 5, -1, kBoth),
        MX_STORE_FIELD("DisToTopBorder", Long, m_nDisToTopBorder, 5, -1, kBoth),
        MX_STORE_FIELD("DisToBottomBorder", Long, m_nDisToBottomBorder, 5, -1, kBoth),
        {"SaveGridTitleToFile", StoreForm::Bool, kBoth, 1, -1,
         [](G& g, StoreSlot& s) { s.n = g.GetSaveGridTitleToFile(); }, nullptr,
         [](G& g, StoreScratch&, const StoreSlot& s) { g.SetSaveGridTitleToFile(s.n != 0); }},
        {"DBInfo", StoreForm::Blob, kCurrent, 0, -1,
         [](G& g, StoreSlot& s) { s.h = mx::grid::BytesToGlobal(WritePropertiesSection(g)); },
         [](StoreScratch& sc, const StoreSlot& s) { return !s.h || ParsePropertiesSection(BlobBytes(s.h), sc.props); },
         [](G& g, StoreScratch& sc, const StoreSlot& s) {
             if (s.h)
                 ApplyPropertiesSection(g, sc.props);
         }},
        {"GridTitleData", StoreForm::Blob, kBoth, 0, -1, [](G& g, StoreSlot& s) { s.h = g.GetGridTitleData(); },
         [](StoreScratch& sc, const StoreSlot& s) {
             return !s.h ||
                    mx::grid::ParseBandBlob(BlobBytes(s.h), mx::grid::kTitleBlobTag, sc.title) != mx::grid::BlobRead::Refused;
         },
         [](G& g, StoreScratch&, const StoreSlot& s) {
             if (s.h)
                 g.Report().cells.ReadTitleBlob(BlobBytes(s.h));
         }},
        {"GridTitleEditable", StoreForm::Bool, kBoth, 0, -1, [](G& g, StoreSlot& s) { s.n = g.GetGridTitleEditable(); },
         nullptr,
         [](G& g, StoreScratch& sc, const StoreSlot& s) { g.SetGridTitleEditable(sc.bOlderList ? s.n != 0 : FALSE); }},
        {"GridData", StoreForm::Blob, kBoth, 0, -1, [](G& g, StoreSlot& s) { s.h = g.GetGridData(); },
         [](StoreScratch& sc, const StoreSlot& s) { return !s.h || ParseGridDataBlob(BlobBytes(s.h), sc.data); },
         [](G& g, StoreScratch& sc, const StoreSlot& s) {
             if (s.h)
                 g.ApplyGridData(sc.data);
         }},
        {"Border3D", StoreForm::Bool, kBoth, 1, -1, [](G& g, StoreSlot& s) { s.n = g.m_bBorder3D; }, nullptr,
         [](G& g, StoreScratch&, const StoreSlot& s) {
             g.m_bBorder3D = s.n != 0;
             g.m_nBorderWidth = g.m_bBorder3D ? 2 : 0;
         }},
        {"PrintPaperSize", StoreForm::Long, kBoth, 9, -1, [](G& g, StoreSlot& s) { s.n = g.m_nPrintPaperSize; }, nullptr,
         [](G& g, StoreScratch&, const StoreSlot& s) { g.m_nPrintPaperSize = SHORT(s.n & 0xFFFF); }},
        MX_STORE_FIELD("PrintFrameWidth", Long, m_nPrintFrameWidth, 1, -1, kBoth),
        MX_STORE_FIELD("PMarginLeft", Long, m_nPMarginLeft, 100, -1, kBoth),
        MX_STORE_FIELD("PMarginTop", Long, m_nPMarginTop, 100, -1, kBoth),
        MX_STORE_FIELD("PMarginRight", Long, m_nPMarginRight, 100, -1, kBoth),
        MX_STORE_FIELD("PMarginBottom", Long, m_nPMarginBottom, 100, -1, kBoth),
        MX_STORE_FIELD("PrintFrameLeft", Bool, m_bPrintFrameLeft, 0, -1, kBoth),
        MX_STORE_FIELD("PrintFrameTop", Bool, m_bPrintFrameTop, 0, -1, kBoth),
        MX_STORE_FIELD("PrintFrameRight", Bool, m_bPrintFrameRight, 0, -1, kBoth),
        MX_STORE_FIELD("PrintFrameBottom", Bool, m_bPrintFrameBottom, 0, -1, kBoth),
        MX_STORE_FIELD("PrintLandscape", Bool, m_bPrintLandscape, 0, -1, kBoth),
        MX_STORE_COLOR("PrintFrameColor", m_crPrintFrameColor, COLOR_WINDOWTEXT),
        {"GridFootData", StoreForm::Blob, kBoth, 0, -1,
         [](G& g, StoreSlot& s) { s.h = g.GetSaveGridTitleToFile() ? g.GetGridFootData() : nullptr; },
         [](StoreScratch& sc, const StoreSlot& s) {
             return !s.h ||
                    mx::grid::ParseBandBlob(BlobBytes(s.h), mx::grid::kFootBlobTag, sc.foot) != mx::grid::BlobRead::Refused;
         },
         [](G& g, StoreScratch&, const StoreSlot& s) {
             if (s.h)
                 g.Report().cells.ReadFootBlob(BlobBytes(s.h));
         }},
        {"PageHeadFoot", StoreForm::Blob, kCurrent, 0, -1,
         [](G& g, StoreSlot& s) { s.h = mx::grid::BytesToGlobal(WritePageCellsSection(g)); },
         [](StoreScratch& sc, const StoreSlot& s) { return !s.h || ParsePageCellsSection(BlobBytes(s.h), sc.pages); },
         [](G& g, StoreScratch& sc, const StoreSlot& s) {
             if (s.h)
                 ApplyPageCellsSection(g, sc.pages);
         }},
        MX_STORE_ZERO("Reserved2", ULong, kBoth),
        MX_STORE_ZERO("Reserved1", ULong, kBoth),
        MX_STORE_ZERO("Reserved", String, kBoth),
        MX_STORE_FIELD("TextWrap", Bool, m_bPrintWrap, 1, -1, kCurrent),
        MX_STORE_FIELD("AcrossPage", Bool, m_bPrintPageWrap, 0, -1, kCurrent),
        MX_STORE_FIELD("PrintPic", Bool, m_bPrintPic, 1, -1, kCurrent),
    };
    *pCount = std::size(kEntries);
    return kEntries;
}

namespace {

LONG DefaultOf(const StoreEntry& e) { return e.nSysColor >= 0 ? LONG(GetSysColor(e.nSysColor)) : e.def; }

// One entry through the exchange, into or out of its slot.
void ExchangeSlot(CPropExchange* pPX, const StoreEntry& e, StoreSlot& s)
{
    const LONG def = DefaultOf(e);
    switch (e.form) {
    case StoreForm::Bool: {
        BOOL b = s.n != 0;
        PX_Bool(pPX, e.name, b, def != 0);
        s.n = b ? 1 : 0;
        break;
    }
    case StoreForm::Short: {
        short v = short(s.n);
        PX_Short(pPX, e.name, v, short(def));
        s.n = v;
        break;
    }
    case StoreForm::Long: PX_Long(pPX, e.name, s.n, def); break;
    case StoreForm::ULong: {
        ULONG v = ULONG(s.n);
        PX_ULong(pPX, e.name, v, ULONG(def));
        s.n = LONG(v);
        break;
    }
    case StoreForm::Color: {
        OLE_COLOR v = OLE_COLOR(s.n);
        PX_Color(pPX, e.name, v, OLE_COLOR(def));
        s.n = LONG(v);
        break;
    }
    case StoreForm::String: PX_String(pPX, e.name, s.s, CString()); break;
    case StoreForm::Blob: PX_Blob(pPX, e.name, s.h, nullptr); break;
    }
}

}  // namespace

void CQuadrilleCtrl::DoPropExchange(CPropExchange* pPX)
{
    ExchangeVersion(pPX, kVersion);
    COleControl::DoPropExchange(pPX);
    size_t count = 0;
    const StoreEntry* entries = StoreTable::Get(&count);
    if (!pPX->IsLoading()) {
        for (size_t i = 0; i < count; ++i) {
            if (!(entries[i].lists & kCurrent))
                continue;
            StoreSlot s;
            entries[i].save(*this, s);
            ExchangeSlot(pPX, entries[i], s);
            if (s.h)
                GlobalFree(s.h);
        }
        return;
    }
    auto scratch = std::make_unique<StoreScratch>();
    scratch->bOlderList = pPX->GetVersion() < kCurrentListFrom;
    scratch->bDropEventCodes = t_bFetched;
    scratch->slots.resize(count);
    const BYTE list = scratch->bOlderList ? kOlder : kCurrent;
    for (size_t i = 0; i < count; ++i) {
        if (!(entries[i].lists & list))
            continue;
        StoreSlot& s = scratch->slots[i];
        s.n = DefaultOf(entries[i]);
        ExchangeSlot(pPX, entries[i], s);
    }
    if (HasExchangeFailed(pPX)) {
        RefuseLoad();
        return;
    }
    for (size_t i = 0; i < count; ++i)
        if ((entries[i].lists & list) && entries[i].parse && !entries[i].parse(*scratch, scratch->slots[i])) {
            RefuseLoad();
            return;
        }
    for (size_t i = 0; i < count; ++i)
        if (entries[i].lists & list)
            entries[i].apply(*this, *scratch, scratch->slots[i]);
    // The title and the cells resize the table after the fixed counts were
    // read; the stored counts hold once the table has its size.
    m_nFixedRowCount = std::max<LONG>(0, std::min(scratch->Slot("FixedRowCount").n, m_nRowCount));
    m_nFixedColCount = std::max<LONG>(0, std::min(scratch->Slot("FixedColCount").n, m_nColCount));
    InvalidateControl();
}

// ---- resource blocks and files --------------------------------------------------------

HGLOBAL CQuadrilleCtrl::WriteResToBlob()
{
    std::vector<BYTE> bytes;
    if (!SaveState(bytes))
        return nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (!h)
        return nullptr;
    if (void* p = GlobalLock(h)) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(h);
    }
    return h;
}

BOOL CQuadrilleCtrl::LoadResFromBlob(HGLOBAL hRes)
{
    if (!hRes)
        return FALSE;
    const std::string bytes = mx::grid::GlobalToBytes(hRes);
    if (bytes.empty())
        return FALSE;
    return LoadState(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
}

// The new stream replaces the file only when it is written whole (temporary
// file and rename), so a failure leaves the old file as it was.
BOOL CQuadrilleCtrl::WriteResToFile(LPCSTR lpszFileName)
{
    if (!lpszFileName || !*lpszFileName)
        return FALSE;
    std::vector<BYTE> bytes;
    if (!SaveState(bytes))
        return FALSE;
    return mx::WriteFile(lpszFileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

BOOL CQuadrilleCtrl::LoadFromResFile(LPCSTR lpszResFile)
{
    std::string bytes;
    bool bFetched = false;
    if (!mx::grid::LoadFileOrUrl(lpszResFile, bytes, &bFetched) || bytes.empty())
        return FALSE;
    t_bFetched = bFetched;
    const BOOL ok = LoadState(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    t_bFetched = false;
    return ok;
}

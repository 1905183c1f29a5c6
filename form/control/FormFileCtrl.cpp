// The control's side of its byte formats: gathering and applying the
// form-level settings, images, memory blocks, the "FormData" blob,
// snapshots and the records of CreateNewPage2. A form is read whole apart
// from the control first, so a failed read leaves an empty form (files,
// blocks) or the form as it was (snapshots, page records).
#include <cstring>
#include <utility>

#include "FormFile.h"
#include "LayoutSnapshot.h"
#include "MxGlobalMem.h"
#include "MxMessageBox.h"
#include "MxWinUser.h"
#include "TableCell.h"
#include "TableCtrl.h"

// Moves a form between the live control and its byte formats. Saving gathers the settings, writes
// the image and packs it. Loading parses into a separate CFormContent, clears the control, and
// lets TakeFormContent apply settings and cells; this order keeps half-read data out of the
// control. Snapshots share that last step but keep the stored cell ids and the control's metrics.
// DoPropExchange joins the blob functions to the container's property stream and ends by entering
// run mode.
void CTableCtrl::GatherFormSettings(CFormSettings& s) const
{
    s.bForbidEdit = m_bForbidEdit;
    s.bReadOnly = m_bReadOnly;
    s.bExecScript = m_bExecScript;
    s.dwFormOptions = m_dwFormOptions;
    s.clrBack = m_clrBack;
    s.nPrintOffsetX = m_nPrintOffsetX;
    s.nPrintOffsetY = m_nPrintOffsetY;
    s.fPrintRatioX = m_fPrintRatioX;
    s.fPrintRatioY = m_fPrintRatioY;
    s.strDatabaseName = m_strDatabaseName;
    s.wMetricX = m_wMetricX;
    s.wMetricY = m_wMetricY;
    s.bCompressBackground = m_bCompressBackground;
    s.background = m_background;
    s.dwMapFlags = m_dwMapFlags;
    s.formCode = m_formCode;
    s.variables = m_variables;
}

// Uses up s, whose background and maps are moved out. The screen metrics are not applied here,
// because a file and a snapshot treat them differently; TakeFormContent decides.
void CTableCtrl::ApplyFormSettings(CFormSettings&& s)
{
    m_bForbidEdit = s.bForbidEdit;
    // The read-only setter's rule: a focus cell ends its editing first.
    if (s.bReadOnly && !m_bReadOnly)
        EndFocusEdit();
    // Changed after EndFocusEdit, so the editing still ends under the old state.
    m_bReadOnly = s.bReadOnly;
    m_bExecScript = s.bExecScript;
    m_dwFormOptions = s.dwFormOptions;
    m_clrBack = s.clrBack;
    m_nPrintOffsetX = s.nPrintOffsetX;
    m_nPrintOffsetY = s.nPrintOffsetY;
    m_fPrintRatioX = s.fPrintRatioX;
    m_fPrintRatioY = s.fPrintRatioY;
    m_strDatabaseName = s.strDatabaseName;
    m_bCompressBackground = s.bCompressBackground;
    m_background = std::move(s.background);
    m_dwMapFlags = s.dwMapFlags;
    m_formCode = std::move(s.formCode);
    m_variables = std::move(s.variables);
}

// The loaders call this after parsing and before they look at the result, which is why a failed
// parse leaves an empty form.
void CTableCtrl::ClearFormForRead() { ResetForm(FALSE); }

// With bFreshIds, as for files and blobs, cells are renumbered and the stored metrics are taken.
// Without it, as for snapshots, both stay as they are, so undo records still find their cells by
// id.
void CTableCtrl::TakeFormContent(CFormContent&& content, BOOL bFreshIds)
{
    // Saved before the settings are handed over as an rvalue.
    const WORD wMetricX = content.settings.wMetricX, wMetricY = content.settings.wMetricY;
    const BOOL bSnapshot = !bFreshIds;
    ApplyFormSettings(std::move(content.settings));
    if (!bSnapshot) {
        // A stored metric with a zero half is the running screen's.
        m_wMetricX = wMetricX;
        m_wMetricY = wMetricY;
        // One zero half is enough to measure both again: 1024 and 0 does not keep the 1024.
        if (m_wMetricX == 0 || m_wMetricY == 0) {
            m_wMetricX = m_wMetricY = 0;
            MeasureScreen();
        }
    }
    if (content.bHasPrefix)
        std::memcpy(m_imagePrefix, content.prefix, sizeof m_imagePrefix);
    // Appended in one go, with the focus order built once at the end.
    m_layout.m_cells.reserve(m_layout.m_cells.size() + content.cells.size());
    for (auto& cell : content.cells) {
        if (bFreshIds)
            cell->m_nId = NextCellId();
        // The list owns the cell from here. The space was reserved above, so push_back does not
        // reallocate and cannot throw while the cell has no owner.
        CTableCell* p = cell.release();
        p->m_pCtrl = this;
        m_layout.m_cells.push_back(p);
        p->Attach(this);
    }
    // Only emptied pointers are left in the vector after the releases.
    content.cells.clear();
    if (m_bRuntime)
        UpdateFocusOrder(nullptr);
}

// May change the control although it saves: missing metrics are measured and stored in the members
// before the settings are gathered.
BOOL CTableCtrl::WriteImage(std::string& image)
{
    image.clear();
    // The running screen's metrics when none are stored, or when the
    // designer holds Ctrl and Shift down while saving.
    if (m_wMetricX == 0 || m_wMetricY == 0 || (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) < 0)) {
        // Both halves are zeroed before the screen is measured, as in TakeFormContent.
        m_wMetricX = m_wMetricY = 0;
        MeasureScreen();
    }
    CFormSettings s;
    GatherFormSettings(s);
    try {
        image = WriteFormImage(m_imagePrefix, s, m_layout.m_cells);
    } catch (...) {
        // Whatever was thrown, the caller sees FALSE and an empty image, not a partial one.
        image.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CTableCtrl::ReadImage(const BYTE* p, size_t n, BOOL bPacked)
{
    CFormContent content;
    // Packed data goes through ReadFormData, which also accepts a bare stream. Otherwise the
    // header text decides between a bare stream and an image with its prefix.
    const FormReadResult r = bPacked                  ? ReadFormData(p, n, this, content)
                             : IsBareFormStream(p, n) ? ReadFormStream(p, n, this, content)
                                                      : ReadFormImage(p, n, this, content);
    // Comes after the parse, so p is read to the end before the form is reset.
    ClearFormForRead();
    if (r == FormReadResult::unknownVersion)
        AfxMessageBox("不能辨别的文件版本号！");
    if (r != FormReadResult::ok)
        return FALSE;
    TakeFormContent(std::move(content), TRUE);
    // Follows TakeFormContent, so the layout is marked with the new cells in place.
    m_layout.MarkRead();
    return TRUE;
}

// On TRUE the caller owns the handle and frees it. *phMem stays null until the block is filled, so
// a failure leaves no handle behind.
BOOL CTableCtrl::WriteBlock(HGLOBAL* phMem)
{
    if (!phMem)
        return FALSE;
    *phMem = nullptr;
    std::string image, packed;
    if (!WriteImage(image) || !PackFormBytes(image, packed))
        return FALSE;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, packed.size());
    if (!h)
        return FALSE;
    // A movable block has no fixed address until it is locked.
    void* dst = GlobalLock(h);
    if (!dst) {
        GlobalFree(h);
        return FALSE;
    }
    std::memcpy(dst, packed.data(), packed.size());
    GlobalUnlock(h);
    *phMem = h;
    return TRUE;
}

BOOL CTableCtrl::ReadBlock(HGLOBAL hMem)
{
    // GlobalSize may report more than was asked for when the block was allocated, so spare bytes
    // can follow the zlib stream.
    const SIZE_T n = hMem ? GlobalSize(hMem) : 0;
    // An empty block or one that cannot be locked returns before the reset, so here the present
    // form stays.
    if (n == 0)
        return FALSE;
    const void* src = GlobalLock(hMem);
    if (!src)
        return FALSE;
    // Inflating reads the caller's block in place; it stays the caller's.
    std::string packed(static_cast<const char*>(src), n);
    // The copy lets the block be unlocked before the parsing and before a message box can appear.
    GlobalUnlock(hMem);
    CFormContent content;
    std::string image;
    // Goes straight to inflating, so a bare stream that ReadFormData would accept is refused here.
    FormReadResult r = UnpackFormBytes(reinterpret_cast<const BYTE*>(packed.data()), packed.size(), image);
    if (r == FormReadResult::ok)
        r = ReadFormImage(reinterpret_cast<const BYTE*>(image.data()), image.size(), this, content);
    ClearFormForRead();
    if (r == FormReadResult::unknownVersion)
        AfxMessageBox("不能辨别的文件版本号！");
    if (r != FormReadResult::ok)
        return FALSE;
    TakeFormContent(std::move(content), TRUE);
    m_layout.MarkRead();
    OnFormCreated(FALSE);
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

BOOL CTableCtrl::WriteFormBlob(std::string& blob)
{
    blob.clear();
    // A form without cells is a success with an empty blob; its settings are not stored.
    if (m_layout.m_cells.empty())
        return TRUE;
    std::string image, packed;
    if (!WriteImage(image) || !PackFormBytes(image, packed))
        return FALSE;
    blob = WrapFormBlob(packed);
    return TRUE;
}

// Differs from ReadBlock in that an unknown version fails without a message. No bytes or a zero
// count give an empty form and TRUE.
BOOL CTableCtrl::ReadFormBlob(const BYTE* p, size_t n)
{
    std::string packed;
    if (!UnwrapFormBlob(p, n, packed)) {
        ClearFormForRead();
        return FALSE;
    }
    if (packed.empty()) {
        ClearFormForRead();
        return TRUE;
    }
    CFormContent content;
    std::string image;
    FormReadResult r = UnpackFormBytes(reinterpret_cast<const BYTE*>(packed.data()), packed.size(), image);
    if (r == FormReadResult::ok)
        r = ReadFormImage(reinterpret_cast<const BYTE*>(image.data()), image.size(), this, content);
    ClearFormForRead();
    if (r != FormReadResult::ok)
        return FALSE;
    TakeFormContent(std::move(content), TRUE);
    return TRUE;
}

// Stores the metrics as little as WriteSnapshotStream does and measures nothing, so taking a
// snapshot leaves the control unchanged.
std::string CTableCtrl::WriteSnapshot()
{
    CFormSettings s;
    GatherFormSettings(s);
    return WriteSnapshotStream(s, m_layout.m_cells);
}

BOOL CTableCtrl::ReadSnapshot(const BYTE* p, size_t n)
{
    CFormContent content;
    // The return comes before the reset, so a refused snapshot costs the user nothing of the
    // current form.
    if (ReadSnapshotStream(p, n, this, content) != FormReadResult::ok) {
        AfxMessageBox("不能辨别的格式！");
        return FALSE;
    }
    // A snapshot keeps the file name, the image prefix and the metrics.
    const CString strFileName = m_strFileName;
    // Resets the layout and not the whole control; the settings are then replaced by
    // TakeFormContent.
    m_layout.Reset(TRUE);
    TakeFormContent(std::move(content), FALSE);
    m_strFileName = strFileName;
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

short CTableCtrl::CreateNewPage2(const BYTE* pData, LONG lSize, LONG lVersion, LONG /*lOption*/)
{
    std::vector<std::unique_ptr<CTableCell>> cells;
    // The records are checked in full before ResetForm, so a refusal leaves the form as it was.
    if (ReadPageRecords(pData, lSize, lVersion, this, cells) != 0)
        return FORM_PAGE_REFUSED;
    ResetForm(FALSE);
    for (auto& cell : cells) {
        // Numbered after the reset, so the ids come from the counter as ResetForm left it.
        cell->m_nId = NextCellId();
        cell->m_pCtrl = this;
        m_layout.m_cells.push_back(cell.release());
    }
    // A new form: the running screen's metrics, modified, no undo depth.
    OnFormCreated(TRUE);
    if (m_hWnd)
        Invalidate();
    return 0;
}

void CTableCtrl::MarkFormSaved() { m_layout.MarkSaved(); }

BOOL CTableCtrl::IsFormModified() const { return m_layout.IsModified(); }

// The cell list stream of the layout: written as the form stream writes it;
// read whole before the cells join the list, with fresh ids.
void CTableLayout::Serialize(CFormArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCellList(ar, m_cells);
        return;
    }
    // When ReadCellList throws, this vector frees the new cells and the layout's list has not been
    // touched.
    std::vector<std::unique_ptr<CTableCell>> cells;
    ReadCellList(ar, m_pCtrl, cells);
    for (auto& cell : cells) {
        // A layout without a control has no counter, and its cells keep their stored ids.
        if (m_pCtrl)
            cell->m_nId = m_pCtrl->NextCellId();
        CTableCell* p = cell.release();
        AddCell(p);
        p->Attach(m_pCtrl);
    }
}

namespace {

// Free functions, because the registrar below takes plain function pointers and gets the control
// as an argument.
std::string WriteControlSnapshot(CTableCtrl& ctrl) { return ctrl.WriteSnapshot(); }
BOOL ReadControlSnapshot(CTableCtrl& ctrl, const BYTE* p, std::size_t n) { return ctrl.ReadSnapshot(p, n); }

// The undo records of whole forms hold this snapshot stream.
const CLayoutSnapshotRegistrar g_snapshotStream({&WriteControlSnapshot, &ReadControlSnapshot});

}  // namespace

void CTableCtrl::DoPropExchange(CPropExchange* pPX)
{
    constexpr DWORD kVersion = 0x20006;
    ExchangeVersion(pPX, kVersion);
    // Storing uses the current version, while loading follows the one found in the stream.
    const DWORD version = pPX->IsLoading() ? pPX->GetVersion() : kVersion;
    // 2.4 stored the blob after the extent and stock properties, 2.5 and
    // 2.6 before them; other versions carry no blob.
    const BOOL bBlob = version == 0x20004 || version == 0x20005 || version == 0x20006;
    const BOOL bBlobFirst = version != 0x20004;
    // For 0x20004 the base class runs here, ahead of the blob; for 0x20005 and 0x20006 it runs
    // after it. Versions without a blob also take this call, so the base does not run twice.
    if (!bBlob || !bBlobFirst)
        COleControl::DoPropExchange(pPX);
    if (bBlob) {
        if (pPX->IsLoading()) {
            ClearFormForRead();
            HGLOBAL h = nullptr;
            // The handle must be null on entry. PX_Blob allocates the block when loading, and it
            // is freed below.
            PX_Blob(pPX, "FormData", h);
            BOOL bRead = TRUE;
            if (h) {
                const SIZE_T n = GlobalSize(h);
                const void* p = GlobalLock(h);
                // With no handle at all bRead stays TRUE, and the form remains empty as cleared
                // above.
                bRead = p && ReadFormBlob(static_cast<const BYTE*>(p), n);
                GlobalUnlock(h);
                GlobalFree(h);
            }
            if (!bRead) {
                RefuseLoad();
                // Leaves before the extent, run mode and ready state are touched; for 2.5 and 2.6
                // the base class properties stay unread as well.
                return;
            }
            SetModifiedFlag(TRUE);
        } else {
            SetRuntimeState(TRUE);
            std::string blob;
            if (!WriteFormBlob(blob))
                return;
            HGLOBAL h = nullptr;
            // An empty blob goes out as a null handle, without allocating a block.
            if (!blob.empty()) {
                h = GlobalAlloc(GMEM_MOVEABLE, blob.size());
                void* p = h ? GlobalLock(h) : nullptr;
                if (!p) {
                    if (h)
                        GlobalFree(h);
                    return;
                }
                std::memcpy(p, blob.data(), blob.size());
                GlobalUnlock(h);
            }
            PX_Blob(pPX, "FormData", h);
            // PX_Blob does not take over the handle when storing, so it is freed here.
            if (h)
                GlobalFree(h);
            SetModifiedFlag(FALSE);
        }
        if (bBlobFirst)
            COleControl::DoPropExchange(pPX);
    }
    // Reached after both loading and storing, once the cells and the base class properties are in
    // place.
    m_layout.UpdateExtent();
    EnterRunMode();
    if (m_lReadyState != READYSTATE_COMPLETE)
        SetReadyState(READYSTATE_COMPLETE);
}

// The framework's control classes: creation by class name and the few
// members that do more than send one message (texts into CStrings, owner-draw
// reflection, tree and list helpers, image lists).
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstring>
#include <unordered_map>

#include "Controls.h"
#include "DC.h"
#include "MxCodePage.h"
#include "UiInt.h"
#include "UiResource.h"

// Turns member calls of the control classes into window messages and keeps the image lists those
// controls show. Window creation runs through MakeControl; item members fill a structure on the
// stack, whose mask names the fields that count, and send it. Image lists live in a process-wide
// table keyed by handle: the ImageList functions work on that table, and CImageList owns one
// handle and forwards to them. SetImageList members return the previous list through
// CImageList::FromHandle, which keeps one wrapper per handle.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CMonthCalCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CStatusBarCtrl, CWnd)

namespace {
// WS_CHILD is added whatever the caller passes, so id is the child's control id and not a menu.
BOOL MakeControl(CWnd* w, LPCSTR cls, LPCSTR text, DWORD style, const RECT& r, CWnd* parent, UINT id)
{
    return w->CreateEx(0, cls, text, style | WS_CHILD, r, parent, id);
}

// Cuts a buffer at its first zero byte, so neither the terminator nor unused room ends up in the
// string. A 6-byte buffer holding "abc" gives a string of length 3. The buffer must contain a
// zero, which callers ensure by allocating one byte more than the text length.
CString TextFrom(std::string buf)
{
    buf.resize(std::strlen(buf.c_str()));
    return CString(std::move(buf));
}
}  // namespace

BOOL CButton::Create(LPCSTR t, DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, "BUTTON", t, s, r, p, id); }
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DRAWITEM) {
        // A CButton derivative that draws itself gets its WM_DRAWITEM back.
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        // Compares the exact runtime class: a plain CButton returns FALSE and leaves the drawing
        // to the parent. A derived class needs runtime class information of its own, or it reports
        // CButton here and its DrawItem is not called.
        if (GetRuntimeClass() == RUNTIME_CLASS(CButton))
            return FALSE;
        DrawItem(dis);
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CEdit::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, "EDIT", "", s, r, p, id); }

// Uses the two output pointers of EM_GETSEL because its packed return value has only 16 bits for
// each end.
void CEdit::GetSel(int& a, int& b) const
{
    DWORD da = 0, db = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&da), reinterpret_cast<LPARAM>(&db));
    a = static_cast<int>(da);
    b = static_cast<int>(db);
}

BOOL CStatic::Create(LPCSTR t, DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, "STATIC", t, s, r, p, id); }

BOOL CComboBox::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, "COMBOBOX", "", s, r, p, id); }

// A negative length is the error answer for a bad index; it must be caught before it becomes a
// buffer size, and it leaves s empty.
void CComboBox::GetLBText(int i, CString& s) const
{
    int n = GetLBTextLen(i);
    if (n < 0) {
        s.Empty();
        return;
    }
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    GetLBText(i, buf.data());
    s = TextFrom(std::move(buf));
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

BOOL CListBox::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, "LISTBOX", "", s, r, p, id); }

// Works like CComboBox::GetLBText: an index without an item empties s, otherwise the buffer has
// room for the text and its zero.
void CListBox::GetText(int i, CString& s) const
{
    int n = GetTextLen(i);
    if (n < 0) {
        s.Empty();
        return;
    }
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    GetText(i, buf.data());
    s = TextFrom(std::move(buf));
}

BOOL CProgressCtrl::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, PROGRESS_CLASS, "", s, r, p, id); }

// The message returns one limit per call: TRUE asks for the lower one, FALSE for the upper one.
void CProgressCtrl::GetRange(int& lo, int& hi) const
{
    LRESULT r = SendMessage(PBM_GETRANGE, TRUE, 0);
    lo = static_cast<int>(r);
    hi = static_cast<int>(SendMessage(PBM_GETRANGE, FALSE, 0));
}

BOOL CSpinButtonCtrl::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, UPDOWN_CLASS, "", s, r, p, id); }

// ---- Image lists ----

namespace {
// One list: images of a common cell size, addressed by their position in the vector.
struct ImageList
{
    int cx = 16, cy = 16;
    std::vector<QImage> images;
};
std::unordered_map<std::uintptr_t, ImageList>& Lists()
{
    static auto* m = new std::unordered_map<std::uintptr_t, ImageList>;  // outlives static destructors
    return *m;
}
// Null for a handle not in the table, including the null handle, since keys start well above zero.
ImageList* FindList(HIMAGELIST h)
{
    auto it = Lists().find(reinterpret_cast<std::uintptr_t>(h));
    return it == Lists().end() ? nullptr : &it->second;
}
// Wrappers made by CImageList::FromHandle. The table owns them, so callers must not delete what
// they get.
std::unordered_map<std::uintptr_t, std::unique_ptr<CImageList>>& TempLists()
{
    static auto* m = new std::unordered_map<std::uintptr_t, std::unique_ptr<CImageList>>;  // outlives static destructors
    return *m;
}
// Cuts a strip into images of the list's width; the mask colour turns transparent.
int AddStrip(ImageList& l, const QImage& strip, const QColor* mask)
{
    // The index of the first new image is the result, as the callers report where a strip was
    // added.
    int first = static_cast<int>(l.images.size());
    // Only whole cells are cut, except that a strip narrower than one cell still gives one image.
    // With a cell width of 16, a strip of 50 pixels gives images at 0, 16 and 32 and its last 2
    // pixels are dropped; a strip of 10 gives one image whose missing columns are transparent.
    for (int x = 0; x + l.cx <= strip.width() || (x == 0 && strip.width() > 0); x += l.cx) {
        QImage img = strip.copy(x, 0, l.cx, l.cy).convertToFormat(QImage::Format_ARGB32);
        // Colours are compared without their alpha byte. A match is set to zero, fully transparent
        // black, which ImageList_Draw relies on.
        if (mask)
            for (int yy = 0; yy < img.height(); ++yy)
                for (int xx = 0; xx < img.width(); ++xx)
                    if ((img.pixel(xx, yy) & 0xFFFFFF) == (mask->rgb() & 0xFFFFFF))
                        img.setPixel(xx, yy, 0);
        l.images.push_back(img);
        if (strip.width() < l.cx)
            break;
    }
    return first;
}
}  // namespace

// The pointer leads into the list's vector, so use it at once: adding images or destroying the
// list can make it invalid. A negative or too large index gives null.
QImage* MxImageListImage(HIMAGELIST h, int i)
{
    ImageList* l = FindList(h);
    return l && i >= 0 && i < static_cast<int>(l->images.size()) ? &l->images[static_cast<size_t>(i)] : nullptr;
}

// Handles are numbers, not addresses: 0x50000, then 0x50004 and so on, not reused after
// ImageList_Destroy. Flags, initial count and growth have no effect.
HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int)
{
    static std::uintptr_t next = 0x50000;
    std::uintptr_t k = next;
    next += 4;
    // The size is kept at 1 or more because AddStrip advances by cx, and a step of zero would
    // never end.
    Lists()[k] = ImageList{std::max(1, cx), std::max(1, cy), {}};
    return reinterpret_cast<HIMAGELIST>(k);
}

BOOL ImageList_Destroy(HIMAGELIST h) { return Lists().erase(reinterpret_cast<std::uintptr_t>(h)) > 0; }

// The mask bitmap is not used, so no pixel is made transparent here; ImageList_AddMasked does that
// by colour. The result is -1 when the list or the bitmap's image is not found.
int ImageList_Add(HIMAGELIST h, HBITMAP bm, HBITMAP)
{
    ImageList* l = FindList(h);
    QImage* img = mx::ui::BitmapImage(bm);
    return l && img ? AddStrip(*l, *img, nullptr) : -1;
}

int ImageList_AddMasked(HIMAGELIST h, HBITMAP bm, COLORREF mask)
{
    ImageList* l = FindList(h);
    QImage* img = mx::ui::BitmapImage(bm);
    QColor c = mx::ui::ToQColor(mask);
    return l && img ? AddStrip(*l, *img, &c) : -1;
}

int ImageList_GetImageCount(HIMAGELIST h)
{
    ImageList* l = FindList(h);
    return l ? static_cast<int>(l->images.size()) : 0;
}

BOOL ImageList_Draw(HIMAGELIST h, int i, HDC dc, int x, int y, UINT style)
{
    QImage* img = MxImageListImage(h, i);
    CDC* pDC = CDC::FromHandle(dc);
    if (!img || !pDC || !pDC->Impl())
        return FALSE;
    // Dropping the alpha channel turns the cleared pixels into black, the colour that
    // TransparentBlt leaves out below. The copy also keeps the blending away from the stored
    // image.
    QImage shown = img->convertToFormat(QImage::Format_RGB32);
    // Blended (a disabled command's picture): grey and pale, the clear
    // pixels left clear.
    if (style & ILD_BLEND50)
        for (int py = 0; py < shown.height(); ++py)
            for (int px = 0; px < shown.width(); ++px) {
                const QRgb c = shown.pixel(px, py);
                if ((c & 0xFFFFFF) == 0)
                    continue;
                // One part of the pixel's grey to two parts of 192: grey 0 becomes 128 and 255
                // becomes 213. The result cannot be black, so a blended pixel is not mistaken for
                // a clear one.
                const int g = (qGray(c) + 2 * 192) / 3;
                shown.setPixel(px, py, qRgb(g, g, g));
            }
    HBITMAP tmp = mx::ui::CreateBitmapFromImage(shown);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    HGDIOBJ old = mem.SelectObject(tmp);
    pDC->TransparentBlt(x, y, img->width(), img->height(), &mem, 0, 0, img->width(), img->height(), RGB(0, 0, 0));
    // The old bitmap goes back in before the DC is deleted, so that tmp is no longer selected when
    // it is deleted.
    mem.SelectObject(old);
    mem.DeleteDC();
    DeleteObject(tmp);
    return TRUE;
}

// Either output may be null when the caller needs just one size; for an unknown list neither is
// written.
BOOL ImageList_GetIconSize(HIMAGELIST h, int* cx, int* cy)
{
    ImageList* l = FindList(h);
    if (!l)
        return FALSE;
    if (cx)
        *cx = l->cx;
    if (cy)
        *cy = l->cy;
    return TRUE;
}

CImageList::~CImageList() { DeleteImageList(); }

// Drops the list held so far, so images must be added again after a second Create.
BOOL CImageList::Create(int cx, int cy, UINT f, int n, int g)
{
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, f, n, g);
    return m_hImageList != nullptr;
}

BOOL CImageList::Create(UINT id, int cx, int g, COLORREF mask)
{
    CBitmap bm;
    // Loading comes first, so a missing resource leaves the present list as it was.
    if (!bm.LoadBitmap(id))
        return FALSE;
    CSize sz = bm.GetBitmapDimension();
    if (!Create(cx, sz.cy, ILC_COLOR24 | ILC_MASK, 0, g))
        return FALSE;
    // The pixels are copied into the list, so bm may go at the end of this call.
    ImageList_AddMasked(m_hImageList, bm.m_hObject, mask);
    return TRUE;
}

// Clearing the handle makes a second call, such as the destructor's, return FALSE without touching
// the table.
BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(CBitmap* b, CBitmap* m) { return ImageList_Add(m_hImageList, b ? b->m_hObject : nullptr, m ? m->m_hObject : nullptr); }
int CImageList::Add(CBitmap* b, COLORREF c) { return ImageList_AddMasked(m_hImageList, b ? b->m_hObject : nullptr, c); }
int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::Draw(CDC* dc, int i, POINT pt, UINT s) { return dc && ImageList_Draw(m_hImageList, i, dc->m_hDC, pt.x, pt.y, s); }

// The first call for a handle makes the wrapper and later ones return the same object, so pointers
// may be compared. A null handle gives null, which is how SetImageList members report that there
// was no list before.
CImageList* CImageList::FromHandle(HIMAGELIST h)
{
    if (!h)
        return nullptr;
    auto& m = TempLists();
    auto& p = m[reinterpret_cast<std::uintptr_t>(h)];
    if (!p) {
        p = std::make_unique<CImageList>();
        p->m_hImageList = h;
    }
    return p.get();
}

// ---- Tree ----

BOOL CTreeCtrl::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, WC_TREEVIEW, "", s, r, p, id); }

// The other text overloads end here. The values go into the structure as given, and mask decides
// which of them the tree uses; the const_cast is needed because the same structure also serves for
// reading text.
HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCSTR text, int img, int sel, UINT state, UINT stateMask, LPARAM lp,
                                HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCT is{parent, after, {mask, nullptr, state, stateMask, const_cast<LPSTR>(text), 0, img, sel, 0, lp}};
    return InsertItem(&is);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, HTREEITEM parent, HTREEITEM after)
{
    return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR text, int img, int sel, HTREEITEM parent, HTREEITEM after)
{
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, img, sel, 0, 0, 0, parent, after);
}

CString CTreeCtrl::GetItemText(HTREEITEM h) const
{
    // Zeroed, so the result is an empty string when the item cannot be read. Text is limited to
    // 1023 characters and the terminator.
    char buf[1024] = {};
    TVITEM it{TVIF_TEXT | TVIF_HANDLE, h, 0, 0, buf, sizeof buf, 0, 0, 0, 0};
    GetItem(&it);
    return CString(buf);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM h, LPCSTR s)
{
    TVITEM it{TVIF_TEXT | TVIF_HANDLE, h, 0, 0, const_cast<LPSTR>(s), 0, 0, 0, 0, 0};
    return SetItem(&it);
}

// An item that cannot be read gives 0, the same as an item whose data is 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM h) const
{
    TVITEM it{TVIF_PARAM | TVIF_HANDLE, h, 0, 0, nullptr, 0, 0, 0, 0, 0};
    GetItem(&it);
    return static_cast<DWORD_PTR>(it.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM h, DWORD_PTR d)
{
    TVITEM it{TVIF_PARAM | TVIF_HANDLE, h, 0, 0, nullptr, 0, 0, 0, 0, static_cast<LPARAM>(d)};
    return SetItem(&it);
}

// Both outputs are written even on failure, then with the zeros of the structure unless the
// control changed them, so check the result before using them.
BOOL CTreeCtrl::GetItemImage(HTREEITEM h, int& img, int& sel) const
{
    TVITEM it{TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE, h, 0, 0, nullptr, 0, 0, 0, 0, 0};
    BOOL ok = GetItem(&it);
    img = it.iImage;
    sel = it.iSelectedImage;
    return ok;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM h, int img, int sel)
{
    TVITEM it{TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE, h, 0, 0, nullptr, 0, img, sel, 0, 0};
    return SetItem(&it);
}

UINT CTreeCtrl::GetItemState(HTREEITEM h, UINT mask) const
{
    TVITEM it{TVIF_STATE | TVIF_HANDLE, h, 0, mask, nullptr, 0, 0, 0, 0, 0};
    GetItem(&it);
    // Masked again, so bits the caller did not ask for cannot show up in the result.
    return it.state & mask;
}

// Only bits in mask change: a bit set in mask but not in state is cleared.
BOOL CTreeCtrl::SetItemState(HTREEITEM h, UINT state, UINT mask)
{
    TVITEM it{TVIF_STATE | TVIF_HANDLE, h, state, mask, nullptr, 0, 0, 0, 0, 0};
    return SetItem(&it);
}

// The message reads the item handle from the start of the same memory it then fills with the
// rectangle. The former content of r is therefore lost even when the call fails. With text TRUE
// the rectangle covers the label alone, not the whole line.
BOOL CTreeCtrl::GetItemRect(HTREEITEM h, LPRECT r, BOOL text) const
{
    *reinterpret_cast<HTREEITEM*>(r) = h;
    return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, text, reinterpret_cast<LPARAM>(r)));
}

CImageList* CTreeCtrl::SetImageList(CImageList* l, int type)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(l ? l->m_hImageList : nullptr))));
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* flags) const
{
    TVHITTESTINFO hi{pt, 0, nullptr};
    HTREEITEM h = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hi)));
    // The flags tell which part of the item was hit, or where the point lies when there is no
    // item.
    if (flags)
        *flags = hi.flags;
    return h;
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM h)
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(TVM_EDITLABEL, 0, reinterpret_cast<LPARAM>(h)))));
}

// ---- List view ----

BOOL CListCtrl::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, WC_LISTVIEW, "", s, r, p, id); }

int CListCtrl::InsertColumn(int col, LPCSTR head, int fmt, int width, int sub)
{
    // A negative width or sub-item means not given: its flag stays out of the mask and the control
    // ignores the field. With both at -1 only text and format are set.
    LVCOLUMN c{LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0u) | (sub >= 0 ? LVCF_SUBITEM : 0u), fmt, width,
               const_cast<LPSTR>(head), 0, sub};
    return InsertColumn(col, &c);
}

int CListCtrl::InsertItem(int i, LPCSTR t)
{
    LVITEM it{LVIF_TEXT, i, 0, 0, 0, const_cast<LPSTR>(t), 0, 0, 0};
    return InsertItem(&it);
}

int CListCtrl::InsertItem(int i, LPCSTR t, int img)
{
    LVITEM it{LVIF_TEXT | LVIF_IMAGE, i, 0, 0, 0, const_cast<LPSTR>(t), 0, img, 0};
    return InsertItem(&it);
}

// The row travels in wParam and the column in the structure's iSubItem; column 0 is the item's own
// text.
BOOL CListCtrl::SetItemText(int i, int sub, LPCSTR t)
{
    LVITEM it{LVIF_TEXT, i, sub, 0, 0, const_cast<LPSTR>(t), 0, 0, 0};
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it)));
}

CString CListCtrl::GetItemText(int i, int sub) const
{
    // Zeroed for the same reason as in the tree: a failed read gives an empty string. The limit is
    // 2047 characters here.
    char buf[2048] = {};
    LVITEM it{LVIF_TEXT, i, sub, 0, 0, buf, sizeof buf, 0, 0};
    SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
    return CString(buf);
}

BOOL CListCtrl::SetItemData(int i, DWORD_PTR d)
{
    LVITEM it{LVIF_PARAM, i, 0, 0, 0, nullptr, 0, 0, static_cast<LPARAM>(d)};
    return SetItem(&it);
}

DWORD_PTR CListCtrl::GetItemData(int i) const
{
    LVITEM it{LVIF_PARAM, i, 0, 0, 0, nullptr, 0, 0, 0};
    GetItem(&it);
    return static_cast<DWORD_PTR>(it.lParam);
}

// To deselect a row, pass 0 as state and LVIS_SELECTED as mask; a mask of 0 changes nothing.
BOOL CListCtrl::SetItemState(int i, UINT state, UINT mask)
{
    LVITEM it{LVIF_STATE, i, 0, state, mask, nullptr, 0, 0, 0};
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it)));
}

CImageList* CListCtrl::SetImageList(CImageList* l, int type)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(l ? l->m_hImageList : nullptr))));
}

// ---- Tab, date, month, tool bar, status bar ----

BOOL CTabCtrl::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, WC_TABCONTROL, "", s, r, p, id); }

LONG CTabCtrl::InsertItem(int i, LPCSTR t)
{
    // The image index -1 stands for no image, and the mask leaves it out anyway.
    TCITEM it{TCIF_TEXT, 0, 0, const_cast<LPSTR>(t), 0, -1, 0};
    return InsertItem(i, &it);
}

LONG CTabCtrl::InsertItem(int i, LPCSTR t, int img)
{
    TCITEM it{TCIF_TEXT | TCIF_IMAGE, 0, 0, const_cast<LPSTR>(t), 0, img, 0};
    return InsertItem(i, &it);
}

CImageList* CTabCtrl::SetImageList(CImageList* l)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(l ? l->m_hImageList : nullptr))));
}

BOOL CDateTimeCtrl::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, DATETIMEPICK_CLASS, "", s, r, p, id); }

BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* lo, const SYSTEMTIME* hi)
{
    // The message takes two entries, lower bound first. A null bound leaves its entry zeroed and
    // its flag off, so the zeros are not read as a date.
    SYSTEMTIME st[2] = {};
    if (lo)
        st[0] = *lo;
    if (hi)
        st[1] = *hi;
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, (lo ? GDTR_MIN : 0) | (hi ? GDTR_MAX : 0), reinterpret_cast<LPARAM>(st)));
}

BOOL CMonthCalCtrl::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, MONTHCAL_CLASS, "", s, r, p, id); }
BOOL CToolBarCtrl::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, TOOLBARCLASSNAME, "", s, r, p, id); }

int CToolBarCtrl::AddBitmap(int n, CBitmap* b)
{
    // With a null instance the second field is a bitmap handle instead of a resource id.
    TBADDBITMAP ab{nullptr, reinterpret_cast<UINT_PTR>(b ? b->m_hObject : nullptr)};
    return static_cast<int>(SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&ab)));
}

int CToolBarCtrl::AddBitmap(int n, UINT id)
{
    CBitmap b;
    if (!b.LoadBitmap(id))
        return -1;
    // Detach takes the bitmap away from b, whose destructor would otherwise delete the one just
    // handed to the tool bar.
    TBADDBITMAP ab{nullptr, reinterpret_cast<UINT_PTR>(b.Detach())};
    return static_cast<int>(SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&ab)));
}

CImageList* CToolBarCtrl::SetImageList(CImageList* l)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(l ? l->m_hImageList : nullptr))));
}

BOOL CStatusBarCtrl::Create(DWORD s, const RECT& r, CWnd* p, UINT id) { return MakeControl(this, STATUSCLASSNAME, "", s, r, p, id); }

CString CStatusBarCtrl::GetText(int pane, int* type) const
{
    LRESULT len = SendMessage(SB_GETTEXTLENGTH, static_cast<WPARAM>(pane));
    // The length is in the low word only, the high word being the drawing type, so it must be cut
    // out before it sizes the buffer. A length of 5 gives 6 bytes.
    std::string buf(static_cast<size_t>(LOWORD(len)) + 1, '\0');
    LRESULT r = SendMessage(SB_GETTEXT, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(buf.data()));
    if (type)
        *type = HIWORD(r);
    return TextFrom(std::move(buf));
}

// Nothing to register: the class names of the common controls are found in the table of
// ControlKinds.cpp.
void InitCommonControls() {}

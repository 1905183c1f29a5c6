// The field value viewer on template 224: classification of the value, the
// toolbar 120 with its pictures drawn in code and its tips, load, save and the write
// back through the grid's recordset.
#include "FieldDataDlg.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "CommonDialogs.h"
#include "DC.h"
#include "GridRecordBinding.h"
#include "MxCommCtrl.h"
#include "MxFile.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxResource.h"
#include "UiResource.h"
#include "UserFileDialog.h"

namespace {

constexpr int kButtonImage = 24;
// Labels, strip pictures and command ids all run in this one order: load, save, clear, submit,
// close. A sixth button needs an entry in each, and the ids must stay consecutive.
constexpr int kButtonCount = 5;
constexpr int kTopBand = 50;  // the edit and the viewer start below the toolbar
const char* const kButtonLabels[kButtonCount] = {"装载", "保存", "清空", "提交", "关闭"};

const char kRowEditing[] = "该行正处于编辑状态，编辑状态时不能更新\n\n长文本、图片、或二进制字段！";
const char kNoPictureInMemo[] = "长文本字段不能保存图片或二进制数据！";
const char kSaveFailed[] = "保存失败！";

// The five 24 by 24 button pictures: load (an opening folder), save (a
// disk), clear (a cross), submit (a database drum with an arrow), close (a
// door).
void PaintStrip(CDC& dc, int, int)
{
    // Each picture has its own 24-pixel cell, so the x offsets below start at 0, 24, 48, 72 and
    // 96. The size arguments are not used: the drawing fits only the 120 by 24 strip that the
    // registrar asks for.
    const COLORREF ink = RGB(40, 60, 120);
    CBrush* black = CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // Load.
    dc.FillSolidRect(3, 7, 18, 13, RGB(230, 190, 80));
    // FillSolidRect takes a position and a size, while CRect takes two corners: the fill at (3, 7)
    // of 18 by 13 ends at 3 + 18 = 21 and 7 + 13 = 20, which are the corners framed here.
    dc.FrameRect(CRect(3, 7, 21, 20), black);
    dc.FillSolidRect(3, 5, 8, 3, RGB(230, 190, 80));
    dc.FillSolidRect(14, 2, 2, 8, ink);
    // Save.
    dc.FillSolidRect(24 + 3, 3, 18, 18, ink);
    dc.FillSolidRect(24 + 7, 4, 10, 7, RGB(255, 255, 255));
    dc.FillSolidRect(24 + 8, 14, 8, 6, RGB(200, 200, 200));
    // Clear.
    CPen red(PS_SOLID, 3, RGB(200, 0, 0));
    CPen* old = dc.SelectObject(&red);
    dc.MoveTo(48 + 5, 5);
    dc.LineTo(48 + 19, 19);
    dc.MoveTo(48 + 19, 5);
    dc.LineTo(48 + 5, 19);
    // The old pen goes back before the local red pen is destroyed, since a GDI object must not be
    // deleted while a device context still has it selected.
    dc.SelectObject(old);
    // Submit.
    dc.FillSolidRect(72 + 4, 6, 12, 14, RGB(90, 140, 200));
    dc.FrameRect(CRect(72 + 4, 6, 72 + 16, 20), black);
    dc.FillSolidRect(72 + 17, 11, 5, 2, RGB(0, 140, 0));
    dc.FillSolidRect(72 + 19, 8, 2, 8, RGB(0, 140, 0));
    // Close.
    dc.FillSolidRect(96 + 5, 3, 10, 18, RGB(150, 90, 40));
    dc.FillSolidRect(96 + 12, 11, 8, 2, RGB(200, 0, 0));
}

const DLGTEMPLATEDATA& DialogTemplate()
{
    // Built on first use and kept from then on, so the registrar can ask for it during static
    // initialization without depending on the order of other globals.
    static const DLGTEMPLATEDATA t = [] {
        DLGTEMPLATEDATA d;
        d.nID = CFieldDataDlg::IDD;
        d.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT |
                    DS_CENTER;
        d.cx = 276;
        d.cy = 213;
        d.lpszCaption = "查看/编辑数据";
        d.items.push_back(DlgEditText(CFieldDataDlg::IDC_TEXT, 7, 30, 262, 176,
                                      ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP));
        return d;
    }();
    return t;
}

// Registers the dialog's resources from code. Template, toolbar picture and strings all go under
// this module's handle, the same one that OnInitDialog and the tip handler use to look them up.
struct CRegistrar
{
    CRegistrar()
    {
        HINSTANCE h = MX_THIS_MODULE();
        mx::ui::AddDialogTemplate(h, DialogTemplate());
        mx::ui::AddBitmapPainter(h, CFieldDataDlg::IDB_TOOLBAR, kButtonImage * kButtonCount, kButtonImage, &PaintStrip);
        // The strings under the command ids serve as the tips and are separate from the captions
        // in kButtonLabels; the clear and submit buttons have different words in the two places.
        mx::RegisterStringTable(h, {{CFieldDataDlg::ID_LOAD, "装载"},
                                    {CFieldDataDlg::ID_SAVE, "保存"},
                                    {CFieldDataDlg::ID_CLEAR, "删除"},
                                    {CFieldDataDlg::ID_SUBMIT, "更新数据库"},
                                    {CFieldDataDlg::ID_CLOSE, "关闭"},
                                    {CFieldDataDlg::IDS_NOPICINMEMO, kNoPictureInMemo},
                                    {CFieldDataDlg::IDS_ROWEDITING, kRowEditing}});
    }
};
// Constructed when the module's globals are initialized, so the template is registered before a
// dialog is created from it.
const CRegistrar g_registrar;

// A new movable, zero-filled block of n + 5 bytes: the length, the bytes.
HGLOBAL MakeBlock(const void* pData, size_t n)
{
    // The limit keeps n + 5 below 2^31, so the size cannot wrap and the cast of the length to a
    // DWORD loses nothing.
    if (n > 0x7FFFFFF0u)
        return nullptr;
    // Three bytes of data give a request for 8 bytes: a 4-byte length of 3, the data, and one last
    // byte that stays zero because GHND clears the memory.
    HGLOBAL h = GlobalAlloc(GHND, n + 5);
    if (!h)
        return nullptr;
    auto* p = static_cast<BYTE*>(GlobalLock(h));
    const DWORD len = DWORD(n);
    std::memcpy(p, &len, 4);
    if (n)
        std::memcpy(p + 4, pData, n);
    GlobalUnlock(h);
    return h;
}

LONG HandleNumber(HGLOBAL h) { return static_cast<LONG>(reinterpret_cast<INT_PTR>(h)); }

bool WriteBytes(const CString& strPath, const std::vector<BYTE>& bytes)
{
    return mx::WriteFile(strPath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

CFieldDataDlg::CFieldDataDlg(CWnd* pParent) : CDialog(static_cast<UINT>(IDD), pParent) {}

CFieldDataDlg::~CFieldDataDlg()
{
    // An owned block is released even if no window was ever made. If one still exists, it is
    // destroyed in this body, while the toolbar and viewer members that WM_DESTROY handling
    // touches are still alive.
    FreeOwned();
    if (m_hWnd)
        DestroyWindow();
}

// Releases only a block that OnLoad made. A block handed in through SetFieldData is not marked as
// owned, so its handle stays in m_hBlock and freeing it remains the caller's business. Clearing
// the flag makes repeated calls harmless, as when WM_DESTROY is followed by the destructor.
void CFieldDataDlg::FreeOwned()
{
    if (m_bOwned && m_hBlock)
        GlobalFree(m_hBlock);
    if (m_bOwned)
        m_hBlock = nullptr;
    m_bOwned = FALSE;
}

// Call this before the window is created: OnInitDialog asks the source only once whether it can
// update and disables buttons accordingly. The pointer is kept, not owned, and OnSubmit uses it
// again, so the source must live as long as the dialog is in use.
void CFieldDataDlg::SetDataSource(mx::grid::IGridRecordBinding* pSource, LONG lColumn)
{
    m_pSource = pSource;
    m_lColumn = lColumn;
}

BOOL CFieldDataDlg::Create(CWnd* pParent) { return CDialog::Create(static_cast<UINT>(IDD), pParent); }

// Returns a copy of the bytes after the 4-byte length, so callers hold no pointer into the block
// once it is unlocked. No block, one too small for the length, or a failed lock gives an empty
// vector.
std::vector<BYTE> CFieldDataDlg::ValueBytes() const
{
    std::vector<BYTE> out;
    // GlobalSize may report more than was requested, so it serves only as an upper bound; the
    // stored length says how many bytes belong to the value.
    const SIZE_T size = m_hBlock ? GlobalSize(m_hBlock) : 0;
    if (size < 4)
        return out;
    const auto* p = static_cast<const BYTE*>(GlobalLock(m_hBlock));
    if (!p)
        return out;
    DWORD n = 0;
    std::memcpy(&n, p, 4);
    // A length beyond the block is read only as far as the block goes.
    const size_t count = std::min<size_t>(n, size - 4);
    out.assign(p + 4, p + 4 + count);
    GlobalUnlock(m_hBlock);
    return out;
}

// Field type and display kind start equal, but Classify may change the display kind from the
// content. The field type stays, and OnSubmit compares the two. With no block, an empty block or a
// type out of range, the display kind remains nType and m_bHasData remains FALSE.
void CFieldDataDlg::SetFieldData(HGLOBAL hBlock, int nType)
{
    m_hBlock = hBlock;
    m_nFieldType = nType;
    m_nDisplayKind = nType;
    m_bHasData = FALSE;
    if (hBlock && GlobalSize(hBlock) != 0 && nType >= KIND_BINARY && nType <= KIND_TEXT)
        Classify();
}

// More than 16 bytes starting "BM" are tried as a BMP file, else with "JFIF"
// at bytes 6 to 9 as a JPEG file; what decodes shows as a picture, other
// values as binary when they hold a zero byte, else as text.
void CFieldDataDlg::Classify()
{
    const std::vector<BYTE> bytes = ValueBytes();
    const size_t n = bytes.size();
    BOOL decoded = FALSE;
    m_picture.Clear();
    // The size test also guards the fixed offsets read below, the last of which is byte 9.
    if (n > 16) {
        if (bytes[0] == 'B' && bytes[1] == 'M' && m_picture.LoadFromMemory(bytes.data(), n, PICKIND_BMP)) {
            m_nPictureKind = PICKIND_BMP;
            decoded = TRUE;
        } else {
            // A value starting "BM" that does not decode comes here as well and still gets the
            // JFIF test. The picture kind set here has a meaning only if decoding succeeds.
            m_nPictureKind = PICKIND_JPG;
            if (std::memcmp(bytes.data() + 6, "JFIF", 4) == 0)
                decoded = m_picture.LoadFromMemory(bytes.data(), n, PICKIND_JPG);
        }
    }
    if (decoded)
        m_nDisplayKind = KIND_PICTURE;
    else
        m_nDisplayKind = std::find(bytes.begin(), bytes.end(), BYTE(0)) != bytes.end() ? KIND_BINARY : KIND_TEXT;
    // An empty value contains no zero byte, so it counts as text: loading an empty file shows an
    // empty edit.
    m_bHasData = TRUE;
}

BOOL CFieldDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Maximizing can send WM_SIZE before the viewer exists, which is why Layout and ShowByKind
    // check for their windows first.
    ShowWindow(SW_SHOWMAXIMIZED);
    CRect rc;
    GetClientRect(&rc);
    if (m_toolBar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_TOP,
                         CRect(0, 0, rc.Width(), kTopBand - 4), this, IDC_TOOLBAR)) {
        // The image size has to be set before the bitmap is added, because the toolbar uses it to
        // divide the strip into pictures.
        m_toolBar.SetBitmapSize(CSize(kButtonImage, kButtonImage));
        TBADDBITMAP strip{MX_THIS_MODULE(), IDB_TOOLBAR};
        m_toolBar.SendMessage(TB_ADDBITMAP, kButtonCount, reinterpret_cast<LPARAM>(&strip));
        std::string labels;
        for (const char* l : kButtonLabels)
            labels.append(l).push_back('\0');
        // AddStrings expects a list in which each string ends in a zero and the list in one more,
        // hence the extra zero after the last label. It returns the index of the first string
        // added, from which the buttons count on.
        labels.push_back('\0');
        const int firstString = m_toolBar.AddStrings(labels.c_str());
        TBBUTTON buttons[kButtonCount]{};
        for (int i = 0; i < kButtonCount; ++i) {
            buttons[i].iBitmap = i;
            // Relies on the command ids being consecutive from ID_LOAD, in the order of the labels
            // and pictures.
            buttons[i].idCommand = ID_LOAD + i;
            buttons[i].fsState = TBSTATE_ENABLED;
            buttons[i].fsStyle = TBSTYLE_BUTTON;
            buttons[i].iString = firstString + i;
        }
        m_toolBar.AddButtons(kButtonCount, buttons);
        m_toolBar.AutoSize();
    }
    CWnd* edit = GetDlgItem(IDC_TEXT);
    CRect rcEdit;
    edit->GetWindowRect(&rcEdit);
    ScreenToClient(&rcEdit);
    // The left edge of the template's edit, in client pixels, becomes the margin that Layout keeps
    // at the left, right and bottom.
    m_nEditLeft = rcEdit.left;
    // The viewer takes the same place as the edit; ShowByKind decides which of the two is visible.
    m_view.Create(rcEdit, this);
    if (!m_pSource || !m_pSource->CanUpdate()) {
        m_toolBar.EnableButton(ID_CLEAR, FALSE);
        m_toolBar.EnableButton(ID_SUBMIT, FALSE);
    }
    // Needed even though the window was sized above, since the margin and the viewer have only
    // just become available.
    Layout();
    ShowByKind();
    if (m_nDisplayKind == KIND_TEXT)
        FillText();
    return TRUE;
}

void CFieldDataDlg::Layout()
{
    if (!m_hWnd || m_nEditLeft < 0)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int L = m_nEditLeft;
    // With a client area of 800 by 600 and a margin of 10, the place is (10, 50) to (790, 590).
    // The max calls keep width and height from going negative in a very small window.
    const CRect place(L, kTopBand, L + std::max(0, rc.Width() - 2 * L), kTopBand + std::max(0, rc.Height() - L - kTopBand));
    if (CWnd* edit = GetDlgItem(IDC_TEXT))
        edit->MoveWindow(&place);
    if (m_view.m_hWnd)
        m_view.MoveWindow(&place);
    if (m_toolBar.m_hWnd) {
        CRect bar;
        m_toolBar.GetWindowRect(&bar);
        m_toolBar.MoveWindow(0, 0, rc.Width(), bar.Height());
    }
}

// Switches between the two overlapping windows. Any kind other than the three leaves both as they
// are.
void CFieldDataDlg::ShowByKind()
{
    CWnd* edit = GetDlgItem(IDC_TEXT);
    if (!edit || !m_view.m_hWnd)
        return;
    if (m_nDisplayKind == KIND_BINARY || m_nDisplayKind == KIND_PICTURE) {
        m_view.ShowWindow(SW_SHOW);
        edit->ShowWindow(SW_HIDE);
    } else if (m_nDisplayKind == KIND_TEXT) {
        m_view.ShowWindow(SW_HIDE);
        edit->ShowWindow(SW_SHOW);
    }
}

void CFieldDataDlg::FillText()
{
    const std::vector<BYTE> bytes = ValueBytes();
    // While the flag is set, OnCommand does not take an EN_CHANGE for the user's typing, so
    // filling the edit does not make OnSubmit build a new block from it.
    m_bFilling = TRUE;
    SetDlgItemText(IDC_TEXT, CString(std::string(bytes.begin(), bytes.end()).c_str()));
    m_bFilling = FALSE;
}

// The file is read before the value it replaces is let go, so a file that
// cannot be read leaves the value shown.
void CFieldDataDlg::OnLoad()
{
    CUserFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        "图象文件(*.bmp;*.jpg;*.jpeg)|*.bmp;*.jpg;*.jpeg|文本文件(*.txt)|*.txt|所有(*.*)|*.*||", nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    std::string bytes;
    if (!mx::ReadFile(dlg.GetPathName(), bytes))
        return;
    // The new block is complete before FreeOwned runs, so a failed allocation also leaves the old
    // value in place.
    HGLOBAL h = MakeBlock(bytes.data(), bytes.size());
    if (!h)
        return;
    FreeOwned();
    m_hBlock = h;
    m_bOwned = TRUE;
    m_bTextChanged = FALSE;
    // Only the display kind is worked out anew. The field type is unchanged, so a picture loaded
    // for a long-text field is shown but refused by OnSubmit.
    Classify();
    Layout();
    ShowByKind();
    if (m_nDisplayKind == KIND_TEXT)
        FillText();
    else
        m_view.UpdateScrollRanges();
    Invalidate();
}

void CFieldDataDlg::OnSave()
{
    const struct
    {
        int kind;
        const char* ext;
        const char* name;
        const char* filter;
    } kinds[] = {{KIND_BINARY, "dat", "Binary.dat", "二进制文件(*.dat)|*.dat||"},
                 {KIND_PICTURE, "jpg", "pic.jpg", "JPEG文件(*.jpg)|*.jpg|位图文件(*.bmp)|*.bmp||"},
                 {KIND_TEXT, "txt", "Memo.txt", "文本文件(*.txt)|*.txt||"}};
    // Finds the row for the kind now shown, which supplies the default extension, file name and
    // filter. A kind without a row saves nothing.
    for (const auto& k : kinds) {
        if (k.kind != m_nDisplayKind)
            continue;
        CFileDialog dlg(FALSE, k.ext, k.name, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, k.filter, this);
        if (dlg.DoModal() != IDOK)
            return;
        const CString path = dlg.GetPathName();
        if (k.kind == KIND_PICTURE) {
            // A picture is converted when the chosen extension asks for the
            // other kind; otherwise its bytes are written as they are.
            const int wanted = dlg.GetFileExt().CompareNoCase("bmp") == 0 ? PICKIND_BMP : PICKIND_JPG;
            // For a shown JPEG, "pic.bmp" is converted, while "pic.jpg" or any extension other
            // than bmp gets the original bytes. A shown BMP is converted unless the extension is
            // bmp.
            if (wanted != m_nPictureKind) {
                m_picture.SaveToFile(path, wanted);
                return;
            }
        }
        WriteBytes(path, ValueBytes());  // a file that cannot be made is skipped
        return;
    }
}

void CFieldDataDlg::OnSubmit()
{
    if (!m_pSource || !m_pSource->CanUpdate())
        return;
    // A row in the middle of an edit is refused before any block is built, so typed text stays in
    // the edit and can be submitted later.
    if (m_pSource->IsEditing()) {
        AfxMessageBox(kRowEditing, MB_OK);
        return;
    }
    HGLOBAL hValue = m_hBlock, hBuilt = nullptr;
    // Only typed text needs a new block. Unchanged text, like binary data and pictures, goes out
    // as the block already held. If building fails, hValue is null and nothing is written.
    if (m_nDisplayKind == KIND_TEXT && m_bTextChanged) {
        CString text;
        GetDlgItemText(IDC_TEXT, text);
        hBuilt = MakeBlock(text.GetString(), size_t(text.GetLength()));
        hValue = hBuilt;
    }
    if (m_nFieldType == KIND_TEXT && m_nDisplayKind != KIND_TEXT) {
        AfxMessageBox(kNoPictureInMemo, MB_OK);
    } else if (hValue) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = HandleNumber(hValue);
        // The changed mark is dropped only on success, so after a failure the next submit takes
        // the edit's text again.
        if (m_pSource->SetFieldValue(m_lColumn, v))
            m_bTextChanged = FALSE;
        else
            AfxMessageBox(kSaveFailed, MB_OK);
    }
    // The temporary block belongs to this call and is released on success, refusal and failure
    // alike; m_hBlock is not touched here.
    if (hBuilt)
        GlobalFree(hBuilt);
}

BOOL CFieldDataDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_TEXT && code == EN_CHANGE) {
        // Changes made by FillText are swallowed without setting the mark; only changes outside a
        // refill count as typing.
        if (!m_bFilling)
            m_bTextChanged = TRUE;
        return TRUE;
    }
    switch (id) {
    case ID_LOAD: OnLoad(); return TRUE;
    case ID_SAVE: OnSave(); return TRUE;
    case ID_CLEAR: return TRUE;
    case ID_SUBMIT: OnSubmit(); return TRUE;
    case ID_CLOSE: EndDialog(IDOK); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CFieldDataDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        // The base class handles the new size first, then the children are fitted to the resulting
        // client area.
        const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
        Layout();
        ShowByKind();
        return r;
    }
    if (message == WM_NOTIFY) {
        // A button's tip is the string of its command.
        auto* tip = reinterpret_cast<NMTTDISPINFO*>(lParam);
        const UINT nID = static_cast<UINT>(tip->hdr.idFrom);
        // The range test lets through only the five toolbar commands; other notifications go on to
        // the base class.
        if (tip->hdr.code == TTN_NEEDTEXT && nID >= ID_LOAD && nID <= ID_CLOSE) {
            tip->lpszText = nullptr;
            LoadString(MX_THIS_MODULE(), nID, tip->szText, static_cast<int>(sizeof tip->szText));
            return 0;
        }
    }
    if (message == WM_DESTROY) {
        // An owned block goes with the window, after which ValueBytes returns nothing. A block
        // belonging to the caller keeps its handle.
        FreeOwned();
        if (m_toolBar.m_hWnd)
            m_toolBar.DestroyWindow();
        if (m_view.m_hWnd)
            m_view.DestroyWindow();
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

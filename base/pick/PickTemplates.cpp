// The templates of the pick dialogs and the two auxiliary-mark pictures,
// registered for the base module when the library loads.
#include "DC.h"
#include "MxLibrary.h"
#include "ObjectReferenceDlg.h"
#include "PickKindsInt.h"
#include "ReferenceDlgs.h"
#include "UiResource.h"

namespace pick {
// No shared header declares these rows. The definitions repeat extern because a const at namespace
// scope would otherwise be local to its source file.
extern const CPickKind kAccountKind, kDeptKind, kPersonKind, kUnitKind, kProjectKind;
}

namespace {

// TVS_SHOWSELALWAYS keeps the chosen item highlighted while the focus is on a button.
constexpr DWORD kTreeStyle =
    TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE;

void AddTreePicker(const CPickKind& k)
{
    // The control ids come from the kind's row, so the template and the code that looks the
    // controls up share one source. The OK id is not IDOK for every kind.
    DLGTEMPLATEDATA d;
    d.nID = k.nIDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 206, d.cy = 170;
    d.lpszCaption = k.lpszCaption;
    d.items = {
        DlgControl("", k.nTree, WC_TREEVIEW, kTreeStyle, 6, 6, 138, 158),
        DlgDefPushButton("确定", k.nOk, 152, 6, 48, 14, WS_TABSTOP),
        DlgPushButton("编辑", k.nEdit, 152, 24, 48, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 152, 42, 48, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

void AddAccountPicker()
{
    const CPickKind& k = pick::kAccountKind;
    DLGTEMPLATEDATA d;
    d.nID = k.nIDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 252, d.cy = 176;
    d.lpszCaption = k.lpszCaption;
    // "常用" lies on the same rectangle as "取消" and has no tab stop;
    // CObjectReferenceDlg::OnInitDialog hides it.
    d.items = {
        DlgControl("", k.nTree, WC_TREEVIEW, kTreeStyle, 6, 6, 164, 164),
        DlgDefPushButton("确定", k.nOk, 178, 6, 68, 14, WS_TABSTOP),
        DlgPushButton("编辑", k.nEdit, 178, 24, 68, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 178, 42, 68, 14, WS_TABSTOP),
        DlgPushButton("常用", 8100, 178, 42, 68, 14),
        DlgGroupBox("辅助核算", IDC_STATIC, 178, 62, 68, 108),
    };
    for (int i = 0; i < pick::kAccountMarkCount; ++i) {
        const CAccountMark& m = pick::kAccountMarks[i];
        // Marks are 11 units apart: mark 0 sits at 76 and mark 7 at 153, whose label ends at 163,
        // inside the group box that ends at 170. A ninth mark would need a taller box.
        const short y = static_cast<short>(76 + 11 * i);
        d.items.push_back(DlgControl("", m.nPicture, "STATIC", SS_BITMAP | WS_VISIBLE, 188, y, 10, 9));
        d.items.push_back(DlgLText(m.Label(), IDC_STATIC, 204, y + 1, 38, 9));
    }
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

void AddSubjectFind()
{
    DLGTEMPLATEDATA d;
    d.nID = CSubjectFindDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 186, d.cy = 52;
    d.lpszCaption = "查找科目";
    // Ids 10330 and 8082 must equal IDC_SUBJECT and IDC_SUBJECT_VIEW in ObjectReferenceDlg.cpp.
    d.items = {
        DlgLText("科目", IDC_STATIC, 8, 10, 20, 10),
        DlgEditText(10330, 30, 8, 110, 13),
        DlgPushButton("VIEW", 8082, 144, 8, 34, 13, BS_OWNERDRAW | WS_TABSTOP),
        DlgDefPushButton("确定", IDOK, 48, 30, 46, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 102, 30, 46, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// A small box, ticked when set.
void PaintMark(CDC& dc, int cx, int cy, bool set)
{
    CPen frame(PS_SOLID, 1, RGB(96, 96, 96));
    CPen* old = dc.SelectObject(&frame);
    // With no brush, Rectangle draws the frame alone and leaves the inside as it was.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(1, 1, cx - 1, cy - 1);
    if (set) {
        CPen tick(PS_SOLID, 2, RGB(200, 0, 0));
        dc.SelectObject(&tick);
        // For the 13 by 13 picture the tick runs from (3,6) down to (5,9) and up to (10,3).
        dc.MoveTo(3, cy / 2);
        dc.LineTo(cx / 2 - 1, cy - 4);
        dc.LineTo(cx - 3, 3);
    }
    dc.SelectObject(old);
}

bool AddAll()
{
    for (const CPickKind* k : {&pick::kDeptKind, &pick::kPersonKind, &pick::kUnitKind, &pick::kProjectKind})
        AddTreePicker(*k);
    AddAccountPicker();
    AddSubjectFind();
    // 989 and 135 are the ids the account picker loads as its set and clear marks.
    mx::ui::AddBitmapPainter(MX_THIS_MODULE(), 989, 13, 13,
                             [](CDC& dc, int cx, int cy) { PaintMark(dc, cx, cy, true); });
    mx::ui::AddBitmapPainter(MX_THIS_MODULE(), 135, 13, 13,
                             [](CDC& dc, int cx, int cy) { PaintMark(dc, cx, cy, false); });
    return true;
}

// Initialized for its side effect when the library loads. The kind rows and kAccountMarks are
// built from constants and so are ready before any such initializer runs, whatever the order of
// the source files; a row value computed at run time would lose that guarantee.
const bool g_templates = AddAll();

}  // namespace

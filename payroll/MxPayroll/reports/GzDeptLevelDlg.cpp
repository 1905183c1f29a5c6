// The department level choice of the department wage summary.
#include "GzDeptLevelDlg.h"

#include <cstdio>
#include <mutex>

#include "GzRights.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Asks which of five department levels to include and returns the choice as a bit mask.
// Constructing the dialog registers its template, OnInitDialog disables the levels the current
// wage set's code layout does not use, and OnOK packs the ticked boxes into the mask through
// GzDeptLevelBit. The department summary decodes the mask with the same function.
constexpr const char* kLevelTexts[5] = {"一级部门(&1)", "二级部门(&2)", "三级部门(&3)", "四级部门(&4)", "五级部门(&5)"};

void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_DEPTLEVEL;
        t.cx = 190;
        t.cy = 120;
        t.lpszCaption = "请选择部门范围";
        t.items.push_back(DlgLText("请选择查看要包括的部门范围：", -1, 10, 8, 170, 10));
        for (int i = 0; i < 5; ++i)
            t.items.push_back(DlgCheckBox(kLevelTexts[i], static_cast<int>(IDC_GZ_DEPTLEVEL_1) + i, 20,
                                          static_cast<short>(24 + 16 * i), 90, 10, WS_TABSTOP));
        t.items.push_back(DlgDefPushButton("确认(&Y)", IDOK, 124, 30, 56, 14));
        t.items.push_back(DlgPushButton("取消(&N)", IDCANCEL, 124, 52, 56, 14));
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

// The range test keeps the shift count between 0 and 4: level 3 gives 0x80 >> 2 = 0x20, while
// level 0 or 6 gives no bit.
BYTE GzDeptLevelBit(int nLevel) { return nLevel >= 1 && nLevel <= 5 ? static_cast<BYTE>(0x80 >> (nLevel - 1)) : 0; }

CGzDeptLevelDlg::CGzDeptLevelDlg(CWnd* pParent) : CGzDialog(IDD_GZ_DEPTLEVEL, pParent) { EnsureTemplate(); }

CGzDeptLevelDlg::~CGzDeptLevelDlg() = default;

void CGzDeptLevelDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i) {
        // The buttons run opposite to the flags: m_btnLevel[0] is the level 5 box, while
        // m_bLevel[0] is level 1.
        DDX_Control(pDX, static_cast<int>(IDC_GZ_DEPTLEVEL_1) + 4 - i, m_btnLevel[i]);
        DDX_Check(pDX, static_cast<int>(IDC_GZ_DEPTLEVEL_1) + i, m_bLevel[i]);
    }
}

BOOL CGzDeptLevelDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    // The code layout's digits are the code lengths of levels 1 to 5: the
    // first 0 closes its level and every deeper one.
    const _GzAccountInfo* set = GetCurrentWageSet();
    // For example, 22200 disables levels 4 and 5, 222 ends after three digits and leaves them
    // enabled, and 0, also used when there is no wage set, disables all five.
    char digits[16] = {};
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(set ? set->lDeptOrder : 0));
    bool closed = false;
    for (int i = 0; i < 5; ++i) {
        if (!closed && !digits[i])
            break;  // a shorter layout leaves the levels beyond it open
        if (digits[i] == '0')
            closed = true;
        if (closed)
            GetDlgItem(static_cast<int>(IDC_GZ_DEPTLEVEL_1) + i)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CGzDeptLevelDlg::OnOK()
{
    UpdateData(TRUE);
    BYTE mask = 0;
    for (int i = 0; i < 5; ++i)
        if (m_bLevel[i])
            mask |= GzDeptLevelBit(i + 1);
    if (!mask) {
        AfxMessageBox("请选择一 部门级别");
        return;
    }
    // Written only after the empty check, so a cancelled dialog leaves the mask as it was; levels
    // 1 and 3 give 0xA0.
    m_byLevelMask = mask;
    EndDialog(IDOK);
}

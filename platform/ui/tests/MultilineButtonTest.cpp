// Guards against a BS_MULTILINE check box or radio button whose text is cut at the end of its first line ("现金收款凭证
// 银行收款凭证 现金付款凭证 银行付款凭" in 凭证类别预置) instead of wrapping over the lines the button holds.
#include <QtGui/QImage>

#include "Controls.h"
#include "DC.h"
#include "Dialog.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_WRAP = 3270,
    IDC_ONE = 1301,
    IDC_WRAPPED = 1302,
};

// The rows of the window's picture, inside rc, that hold dark (text) pixels.
std::vector<int> InkRows(const QImage& img, const CRect& rc)
{
    std::vector<int> rows;
    for (int y = rc.top; y < rc.bottom && y < img.height(); ++y)
        for (int x = rc.left; x < rc.right && x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 100) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST(MultilineButton, TheTextWrapsOverTheButtonsLines)
{
    EnsureUiApp();
    DLGTEMPLATEDATA t;
    t.nID = IDD_WRAP;
    t.cx = 240;
    t.cy = 90;
    t.lpszCaption = "凭证类别预置";
    const char* text = " 现金收款凭证 银行收款凭证   现金付款凭证 银行付款凭证   转帐凭证";
    t.items = {
        DlgAutoRadio(" 收款凭证 付款凭证 转帐凭证", IDC_ONE, 12, 10, 200, 12, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio(text, IDC_WRAPPED, 12, 26, 160, 30, BS_MULTILINE),
        DlgDefPushButton("确定", IDOK, 180, 70, 50, 14),
    };
    mx::ui::AddDialogTemplate(nullptr, t);
    CDialog dlg(IDD_WRAP);
    mx::ui::test::SetDialogScript(IDD_WRAP, [](CWnd* d) {
        const std::string png = OutPath("multiline-radio.png");
        ASSERT_TRUE(mx::ui::test::RenderToPng(d->m_hWnd, png.c_str()));
        QImage img;
        ASSERT_TRUE(img.load(QString::fromStdString(png)));
        // The picture holds the frame: client points shift by the client origin.
        CRect win;
        d->GetWindowRect(&win);
        const auto inClient = [&](UINT id) {
            CRect rc;
            d->GetDlgItem(id)->GetWindowRect(&rc);
            rc.OffsetRect(-win.left, -win.top);
            rc.left += 20;  // past the round box
            return rc;
        };
        CClientDC dc(d);
        TEXTMETRIC tm{};
        dc.SelectObject(d->GetFont());
        dc.GetTextMetrics(&tm);
        const std::vector<int> one = InkRows(img, inClient(IDC_ONE));
        const std::vector<int> wrapped = InkRows(img, inClient(IDC_WRAPPED));
        ASSERT_FALSE(one.empty());
        ASSERT_FALSE(wrapped.empty());
        // One line of text, and two lines taking about twice its height.
        EXPECT_LE(one.back() - one.front(), tm.tmHeight);
        EXPECT_GT(wrapped.back() - wrapped.front(), tm.tmHeight * 3 / 2) << wrapped.front() << ".." << wrapped.back();
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    mx::ui::test::ClearDialogScripts();
}

}  // namespace

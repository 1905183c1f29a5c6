// Guards against shared tool-bar commands whose tooltip or label differs from
// the texts the module windows show, and against buttons whose picture is
// missing, mis-sized or drawn for another command.
#include "BaseCommands.h"

#include "MxCtrlsTestSupport.h"
#include "MxResource.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const UINT kFirstCommand = 50000;
const UINT kLastCommand = 50098;

TEST(BaseCommandTexts, TooltipAndLabelAsTheWindowsShowThem)
{
    struct Case
    {
        UINT id;
        const char* tip;
        const char* label;
    } cases[] = {
        {50000, "打印", "打印"},
        {50001, "预览", "预览"},
        {50002, "增加", "增加"},
        {50007, "查找项目", "查找"},
        {50010, "退出", "退出"},
        {50020, "输出项目", "输出"},
        {50033, "增加一行", "增行"},
        {50037, "翻到第一页", "首页"},
        {50041, "保存当前修改", "保存"},
        {50046, "科目转换(F8)", "转换"},
        {50054, "联查凭证", "凭证"},
        {50058, "依条件过滤", "过滤"},
        {50086, "批量删除已报销支票", "删除"},
        {50088, "设置现金流量项目级次", "设置"},
        {50093, "切换历史", "历史"},
        {50098, "批量修改面积差", "面积差"},
        // No string anywhere: the help finder, a tab id, a text-less button,
        // and ids outside the range.
        {50012, "", ""},
        {50014, "", ""},
        {50042, "", ""},
        {49999, "", ""},
        {50099, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(mx::ctrls::CommandText(c.id, 0), c.tip) << c.id;
        EXPECT_STREQ(mx::ctrls::CommandText(c.id, 1), c.label) << c.id;
    }
}

TEST(BaseCommandTexts, EveryStringHasATooltipAndALabel)
{
    int registered = 0;
    for (UINT id = kFirstCommand; id <= kLastCommand; ++id) {
        CString s;
        if (!mx::FindString(id, s))
            continue;
        ++registered;
        const std::string text(s.GetString(), s.GetLength());
        const size_t nl = text.find('\n');  // a line feed never occurs inside a GB18030 character
        ASSERT_NE(nl, std::string::npos) << id;
        EXPECT_EQ(text.find('\n', nl + 1), std::string::npos) << id << ": more than one line feed";
        EXPECT_GT(nl, 0u) << id << ": empty tooltip";
        EXPECT_LT(nl + 1, text.size()) << id << ": empty label";
    }
    EXPECT_GT(registered, 0);
}

// Reads a picture's pixels, row by row.
std::vector<COLORREF> Pixels(UINT nBitmap)
{
    std::vector<COLORREF> px;
    HBITMAP h = mx::ui::LoadBitmapResource(nBitmap);
    if (!h)
        return px;
    BITMAP bm{};
    ::GetObject(h, sizeof bm, &bm);
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* old = mem.SelectObject(CBitmap::FromHandle(h));
    for (int y = 0; y < bm.bmHeight; ++y)
        for (int x = 0; x < bm.bmWidth; ++x)
            px.push_back(mem.GetPixel(x, y));
    mem.SelectObject(old);
    ::DeleteObject(h);
    return px;
}

TEST(BaseCommandPictures, EachIs16By16AndDrawn)
{
    EnsureUiApp();
    for (UINT id = 300; id <= 322; ++id) {
        HBITMAP h = mx::ui::LoadBitmapResource(id);
        ASSERT_TRUE(h) << id;
        BITMAP bm{};
        ::GetObject(h, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 16) << id;
        EXPECT_EQ(bm.bmHeight, 16) << id;
        ::DeleteObject(h);
        const std::vector<COLORREF> px = Pixels(id);
        EXPECT_GT(std::set<COLORREF>(px.begin(), px.end()).size(), 1u) << id << ": blank picture";
    }
}

TEST(BaseCommandPictures, CommandsGetThePictureTheWindowsPairThemWith)
{
    const std::pair<UINT, UINT> pairs[] = {
        {50000, 307},
        {50001, 306},
        {50002, 304},
        {50003, 302},
        {50004, 315},
        {50007, 303},
        {50009, 300},
        {50010, 301},
        {50020, 305},
        {50021, 321},
        {50029, 311},
        {50031, 308},
        {50041, 309},
        {50052, 316},
        {50053, 317},
        {50054, 318},
        {50058, 322},
        {50066, 320},
        // Paired with pictures of other ranges, or with none.
        {50037, 0},
        {50061, 0},
        {50012, 0},
        {49999, 0},
    };
    for (auto [command, bitmap] : pairs)
        EXPECT_EQ(mx::ctrls::CommandBitmap(command), bitmap) << command;
}

// Commands of different meaning must not share a drawing: a copied painter
// would show one command's picture on another's button.
TEST(BaseCommandPictures, DifferentCommandsLookDifferent)
{
    EnsureUiApp();
    std::map<std::vector<COLORREF>, UINT> seen;
    for (UINT bitmap :
         {300u, 301u, 302u, 303u, 304u, 305u, 306u, 307u, 308u, 309u, 311u, 315u, 316u, 317u, 318u, 320u, 321u, 322u}) {
        auto [it, fresh] = seen.emplace(Pixels(bitmap), bitmap);
        EXPECT_TRUE(fresh) << bitmap << " looks like " << it->second;
    }
}

// Every paired picture on a bar, labelled, for a look at
// BaseCommandPictures1.png and BaseCommandPictures2.png (two bars, so that
// no button falls off the end).
TEST(BaseCommandPictures, RenderedBars)
{
    EnsureUiApp();
    DLGTEMPLATEDATA t;
    t.nID = 7210;
    t.cx = 420, t.cy = 30;
    t.lpszCaption = "工具条";
    mx::ui::AddDialogTemplate(nullptr, t);
    std::vector<CToolBarInfo> all;
    for (UINT id = kFirstCommand; id <= kLastCommand; ++id)
        if (UINT bitmap = mx::ctrls::CommandBitmap(id))
            all.push_back({bitmap, id});
    const size_t half = (all.size() + 1) / 2;
    for (int part = 0; part < 2; ++part) {
        std::vector<CToolBarInfo> bar(all.begin() + (part ? half : 0), part ? all.end() : all.begin() + half);
        CHostDialog dlg(7210, nullptr);
        ASSERT_TRUE(dlg.Create(7210));
        ASSERT_TRUE(dlg.DrawAToolBar(bar.data(), static_cast<int>(bar.size())));
        dlg.ShowWindow(SW_SHOW);
        mx::ui::PumpMessages();
        const std::string name = "BaseCommandPictures" + std::to_string(part + 1) + ".png";
        EXPECT_TRUE(mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath(name).c_str()));
        dlg.DestroyWindow();
    }
}

}  // namespace

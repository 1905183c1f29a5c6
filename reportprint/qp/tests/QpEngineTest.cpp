// Guards the page engine's unit rules, error numbers and font selection
// against drift: a wrong rounding or font height moves every printed page.
#include "QpTestSupport.h"

using namespace qptest;
using mx::qp::State;

// Scaling rounds halves up and never goes below 1 in these cases: at 50, a length of 103 gives
// 51.5 and so 52, while 1 at 49 gives 0.49 and is raised to 1.
TEST_F(QpTest, ScaleAndUnscaleFollowTheRoundingRules)
{
    struct Case
    {
        int scale, len, scaled;
    } cases[] = {{100, 0, 1}, {100, 1, 1}, {100, 37, 37}, {50, 1, 1}, {50, 3, 2}, {50, 103, 52}, {49, 1, 1}, {200, 7, 14}};
    for (const Case& c : cases) {
        State().nWinScale = c.scale;
        EXPECT_EQ(c.scaled, mx::qp::ScaleLen(c.len)) << c.scale << " " << c.len;
    }
    State().nWinScale = 150;
    EXPECT_EQ(2, mx::qp::UnscaleLen(3));
    State().nWinScale = 100;
    // Zero stays zero here, whereas ScaleLen turns it into 1.
    EXPECT_EQ(0, mx::qp::UnscaleLen(0));
}

TEST_F(QpTest, WindowScaleAcceptsOnly20To1000)
{
    // SetWinScale answers the scale that was set before. The third call still answers 100, which
    // proves that the refused 19 and 1001 changed nothing.
    EXPECT_EQ(100, SetWinScale(19));
    EXPECT_EQ(100, SetWinScale(1001));
    EXPECT_EQ(100, SetWinScale(20));
    EXPECT_EQ(20, SetWinScale(1000));
    EXPECT_EQ(1000, GetWinScale());
}

TEST_F(QpTest, ErrorNumbersAndMessages)
{
    // Reporting 5 still counts as no error, while 10 does not.
    mx::qp::ReportError(5);
    EXPECT_EQ(1, HasNoError());
    EXPECT_EQ(0, mx::qp::ReportError(10));
    EXPECT_EQ(0, HasNoError());
    // A code outside 0..99 keeps the previous one and answers by it.
    EXPECT_EQ(0, mx::qp::ReportError(120));
    EXPECT_EQ(10, GetErrorNo());
    mx::qp::ReportError(37);
    EXPECT_STREQ("", GetErrorMsg());
    mx::qp::ReportError(32);
    EXPECT_STREQ("FONT: 错误的字号", GetErrorMsg());

    // Shown only while show-error is on, with the numbered caption.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << static_cast<const char*>(p); });
    boxes.Push(IDOK);
    EnableShowError();
    mx::qp::ReportError(29);
    // The second report of 29 comes with showing switched off, so the box count must stay at one.
    DisableShowError();
    mx::qp::ReportError(29);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("报表调用错误: 029", boxes.Boxes()[0].caption);
    EXPECT_STREQ("DISPLAY: 指定报表页号超界", boxes.Boxes()[0].text);
}

TEST_F(QpTest, FontSelectionByNumberFaceAndScale)
{
    m_dc.SetMapMode(MM_LOMETRIC);
    for (int bad : {0, 38}) {
        // Cleared on each pass so that 32 must come from this call and not from the previous size.
        State().nErrorNo = 0;
        EXPECT_EQ(0, SetDispWordNo(&m_dc, bad, "宋体"));
        EXPECT_EQ(32, GetErrorNo());
        EXPECT_EQ(nullptr, State().pCurFont);
    }
    SetWinScale(50);
    ASSERT_EQ(1, SetDispWordNo(&m_dc, 37, "黑体"));
    LOGFONT lf{};
    State().pCurFont->GetLogFont(&lf);
    EXPECT_EQ(300, lf.lfWeight);
    EXPECT_EQ(-121, lf.lfHeight);
    EXPECT_EQ(134, lf.lfCharSet);
    // Deselecting resets pCurFont to null, so the font's properties have to be read before this.
    DeselectWordNo(&m_dc);
    EXPECT_EQ(nullptr, State().pCurFont);

    // On a pixel context the scale does not apply and heights are positive.
    m_dc.SetMapMode(MM_TEXT);
    SetSpecialWid(3);
    ASSERT_EQ(1, SetDispWordNo(&m_dc, 11, "宋体"));
    State().pCurFont->GetLogFont(&lf);
    EXPECT_EQ(35, lf.lfHeight);
    EXPECT_EQ(0, lf.lfWeight);
    DeselectWordNo(&m_dc);
    SetSpecialWid(0);
    // Size 37 has no height here, although SetDispWordNo accepts it above.
    EXPECT_EQ(0, FontSizeHeight(37));
    EXPECT_EQ(156, FontSizeHeight(36));
}

TEST_F(QpTest, TextOutPadsAndNeverShowsHalfACharacter)
{
    m_dc.SetMapMode(MM_LOMETRIC);
    mx::qp::DrawTextOut(&m_dc, 8, "abcde", 10, 20, 0xFFFFFF, 0);
    // Each character takes two bytes, so a width of 3 would split the second one; a blank fills
    // its place.
    mx::qp::DrawTextOut(&m_dc, 3, "报表", 10, 20, 0xFFFFFF, 0);
    std::vector<std::string> t = DrawnTexts(m_dc);
    ASSERT_EQ(2u, t.size());
    EXPECT_EQ("abcde   ", t[0]);
    EXPECT_EQ(std::string("报") + " ", t[1]);
}

TEST_F(QpTest, BaseFaceIsCutTo15Bytes)
{
    // Nine characters take 18 bytes. A cut at 15 would fall inside the eighth, so seven
    // characters, 14 bytes, remain.
    SetBaseFontFace("一二三四五六七八九");
    EXPECT_STREQ("一二三四五六七", GetBaseFontFace());
    QPInitAll();
    EXPECT_STREQ("楷体", GetBaseFontFace());
    EXPECT_EQ(11, GetBaseFontSize());
}

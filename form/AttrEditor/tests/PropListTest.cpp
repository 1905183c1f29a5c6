// Guards against a property list that lays its rows out wrongly, calls the
// host's object when it must not, loses or mangles a value while editing,
// tells the host too little or too often, shows a tip for a text that fits
// or pops a message box from painting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AttrTestSupport.h"
#include "CommonDialogs.h"
#include "CustomColors.h"
#include "MxCommCtrl.h"
#include "MxFile.h"
#include "PropTipWnd.h"

namespace {

namespace t = mx::ui::test;

auto Fail()
{
    return [](const CString& m) { ADD_FAILURE() << m.GetString(); };
}

int g_buttonRow = -1;
void OnButton(LONG lRow, LONG lZero, char* pNull)
{
    EXPECT_EQ(lZero, 0);
    EXPECT_EQ(pNull, nullptr);
    g_buttonRow = lRow;
}

// A row of every kind, as a payroll person's sheet has them.
void FillPerson(CPayrollData& d)
{
    d.Add("姓名", PIK_TEXT, "张三").lMaxLen = 8;
    d.Add("工号", PIK_TEXT, "0012").dwFlags = PIF_DIGITSONLY;
    PropItemInfo& age = d.Add("年龄", PIK_INTEGER, "0035");
    age.lMin = 0;
    age.lMax = 70;
    d.Add("在职", PIK_SWITCH, "1", "否;是");
    d.Add("系数", PIK_REAL, "1.5");
    d.Add("部门", PIK_LIST, "2", "财务部;销售部;生产部");
    d.Add("字体", PIK_FONT, "示例", "-12,0,0,0,700,0,0,0,134,0,0,0,0,宋体,RGB(0,0,255)");
    d.Add("颜色", PIK_COLOR, "RGB(255,0,0)");
    d.Add("入职日期", PIK_DATE, "2001-05-03");
    d.Add("基本工资", PIK_MONEY, "00012.50");
    d.Add("照片", PIK_PATH, "/tmp/a.png", "图片|*.png||");
    d.Add("计算", PIK_BUTTON, nullptr).pfnButton = &OnButton;
}

// The date picker's change as its window sends it.
void PickDate(CPropEditorCtrl* ctl, int y, int m, int d)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    ::SendMessage(ctl->GetDateWnd(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    NMDATETIMECHANGE nm{};
    nm.nmhdr.hwndFrom = ctl->GetDateWnd();
    nm.nmhdr.idFrom = IDC_PE_DATE;
    nm.nmhdr.code = DTN_DATETIMECHANGE;
    nm.st = st;
    ::SendMessage(ctl->m_hWnd, WM_NOTIFY, IDC_PE_DATE, reinterpret_cast<LPARAM>(&nm));
}

std::string Text(HWND h)
{
    char buf[256] = {};
    ::GetWindowText(h, buf, sizeof buf);
    return buf;
}

struct PropListTest : CUiTest
{
    void TearDown() override
    {
        t::SetCommonDialogAnswer(nullptr);
        CUiTest::TearDown();
    }
};

}  // namespace

TEST_F(PropListTest, NoDataThenRowsThatFitThenAScrollBar)
{
    mx::CMessageBoxResponder boxes(Fail());
    CPropListWindow w;
    EXPECT_EQ(w.ctl->GetVisibleRows(), 0);
    EXPECT_FALSE(w.ctl->IsScrollBarShown());

    CPayrollData d;
    for (int i = 0; i < 3; ++i)
        d.Add(("项" + std::to_string(i)).c_str(), PIK_TEXT, "x");
    w.ctl->SetDataInterface(&d);
    w.ctl->Invalidate();
    w.Paint();
    EXPECT_FALSE(w.ctl->IsScrollBarShown());
    EXPECT_EQ(w.ctl->GetTopRow(), 0);
    EXPECT_EQ(w.ctl->GetVisibleRows(), 3);
    EXPECT_EQ(w.ctl->GetListRect().bottom, w.ctl->GetListRect().top + 3 * w.ctl->GetRowHeight());
    EXPECT_EQ(d.unknownCalls, 0);

    // Forty rows: the bar, arrows to the end and paging near it.
    CPayrollData many;
    for (int i = 0; i < 40; ++i)
        many.Add(("行" + std::to_string(i)).c_str(), PIK_TEXT, "v");
    w.ctl->SetDataInterface(&many);
    const int countsBefore = d.countCalls + d.itemCalls;
    w.ctl->Invalidate();
    w.Paint();
    EXPECT_EQ(d.countCalls + d.itemCalls, countsBefore);  // the first object is no longer asked
    ASSERT_TRUE(w.ctl->IsScrollBarShown());
    const int v = w.ctl->GetVisibleRows();
    ASSERT_GT(v, 2);
    EXPECT_EQ(w.ctl->GetListRect().right, 258 - GetSystemMetrics(SM_CXVSCROLL));
    const CRect down = w.ctl->GetDownArrowRect();
    for (int i = 0; i < 60; ++i) {
        t::MouseClick(w.H(), down.CenterPoint().x, down.CenterPoint().y);
        w.Paint();
    }
    EXPECT_EQ(w.ctl->GetTopRow(), 40 - v);  // stops when count - 1 < top + v
    EXPECT_EQ(w.ctl->GetThumbRect().bottom, w.ctl->GetDownArrowRect().top);
    const CRect up = w.ctl->GetUpArrowRect();
    t::MouseClick(w.H(), up.CenterPoint().x, up.CenterPoint().y);
    w.Paint();
    EXPECT_EQ(w.ctl->GetTopRow(), 40 - v - 1);
    // Paging down near the end shows the last v rows.
    for (int i = 0; i < 40 - v - 1; ++i) {
        t::MouseClick(w.H(), up.CenterPoint().x, up.CenterPoint().y);
        w.Paint();
    }
    EXPECT_EQ(w.ctl->GetTopRow(), 0);
    const CRect thumb = w.ctl->GetThumbRect();
    for (int page = 0; page < 10; ++page) {
        t::MouseClick(w.H(), thumb.CenterPoint().x, w.ctl->GetDownArrowRect().top - 2);
        w.Paint();
    }
    EXPECT_EQ(w.ctl->GetTopRow(), 40 - v);
    EXPECT_TRUE(t::RenderToPng(w.H(), OutPath("PropListScrolled.png").c_str()));
    w.ctl->SetScrollBarColor(RGB(200, 210, 255), RGB(240, 240, 240), RGB(0, 0, 160));
    w.ctl->SetCaptionItem("名称", "内容", RGB(230, 230, 250), RGB(0, 0, 160), TRUE);
    w.ctl->Invalidate();
    w.Paint();
    EXPECT_TRUE(t::RenderToPng(w.H(), OutPath("PropListColours.png").c_str()));

    // Held on the up arrow, the repeat timer steps on until the release.
    t::MouseDown(w.H(), up.CenterPoint().x, up.CenterPoint().y);
    w.Paint();
    const int held = w.ctl->GetTopRow();
    EXPECT_EQ(held, 40 - v - 1);
    w.ctl->SendMessage(WM_TIMER, 1);  // the start timer gives way to the repeat timer
    EXPECT_EQ(w.ctl->GetTopRow(), held);
    w.ctl->SendMessage(WM_TIMER, 2);
    w.ctl->SendMessage(WM_TIMER, 2);
    w.Paint();
    EXPECT_EQ(w.ctl->GetTopRow(), held - 2);
    t::MouseUp(w.H(), up.CenterPoint().x, up.CenterPoint().y);
    w.ctl->SendMessage(WM_TIMER, 2);  // a tick after the release does nothing
    w.Paint();
    EXPECT_EQ(w.ctl->GetTopRow(), held - 2);

    // A notice for a row past the last repaints and changes nothing.
    many.changed.clear();
    w.ctl->NotifyPropChanged(99);
    w.Paint();
    EXPECT_TRUE(many.changed.empty());
    EXPECT_TRUE(w.notified.empty());
    w.ctl->Clear();
    w.ctl->Invalidate();
    w.Paint();
    EXPECT_EQ(w.ctl->GetVisibleRows(), 0);
    EXPECT_EQ(many.unknownCalls, 0);
}

TEST_F(PropListTest, DrawingStoresStrippedNumbersAndTellsNobody)
{
    mx::CMessageBoxResponder boxes(Fail());  // painting a bad colour shows no box
    CPropListWindow w(300, 320);
    CPayrollData d;
    FillPerson(d);
    d.Add("坏颜色", PIK_COLOR, "红");
    d.Add("零", PIK_MONEY, "0.00");
    d.Add("整零", PIK_INTEGER, "0");
    w.ctl->SetCyMask("￥");
    w.ctl->SetDataInterface(&d);
    w.ctl->Invalidate();
    w.Paint();
    EXPECT_EQ(d.Value(2), "35");
    EXPECT_EQ(d.Value(9), "12.50");
    EXPECT_EQ(d.Value(13), "0.00");
    EXPECT_EQ(d.Value(14), "0");
    EXPECT_TRUE(d.changed.empty());
    EXPECT_TRUE(w.notified.empty());
    w.ClickValue(5);  // a selected list row with its drop button
    EXPECT_TRUE(t::RenderToPng(w.H(), OutPath("PropList.png").c_str()));

    // The bad colour's message comes with its button, then the dialog.
    t::SetCommonDialogAnswer([](CCommonDialog*) { return IDCANCEL; });
    w.ClickValue(12);
    ASSERT_FALSE(w.ctl->GetRowButtonRect().IsRectEmpty());
    const CRect b = w.ctl->GetRowButtonRect();
    boxes.Push(IDOK);
    t::MouseClick(w.H(), b.CenterPoint().x, b.CenterPoint().y);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text, "The string format must be：RGB( bYTE bRed,BYTE bGreen,BYTE bBlue)");
    EXPECT_EQ(d.Value(12), "红");
}

TEST_F(PropListTest, EditBoxKindsCommitEveryAcceptedKeystroke)
{
    mx::CMessageBoxResponder boxes(Fail());
    CPropListWindow w(300, 320);
    CPayrollData d;
    FillPerson(d);
    w.ctl->SetDataInterface(&d);
    w.ctl->Invalidate();
    w.Paint();

    // The integer row: its text loaded and selected; "-" only first, and
    // the range decides.
    w.ClickValue(2);
    const HWND e = w.ctl->GetEditWnd();
    ASSERT_TRUE(::IsWindowVisible(e));
    EXPECT_EQ(Text(e), "35");
    t::TypeChars(e, "7");
    EXPECT_EQ(Text(e), "7");
    t::TypeChars(e, "5-0");  // 75 is above 70, "-" is not first
    EXPECT_EQ(Text(e), "70");
    EXPECT_EQ(d.Value(2), "70");
    ASSERT_FALSE(w.notified.empty());
    for (LONG n : w.notified)
        EXPECT_EQ(n, 2);
    EXPECT_EQ(d.changed, w.notified);  // both follow every accepted keystroke

    // The text row: at most 8 bytes; a lead byte at 7 goes with its trail.
    w.notified.clear();
    d.changed.clear();
    w.ClickValue(0);
    ASSERT_EQ(Text(e), "张三");
    ::SendMessage(e, EM_SETSEL, 4, 4);
    t::TypeChars(e, "李四x");
    EXPECT_EQ(Text(e), "张三李四");
    t::TypeChars(e, "y");
    EXPECT_EQ(Text(e), "张三李四");
    ::SendMessage(e, EM_SETSEL, 6, 8);
    t::TypeChars(e, "a王b");
    EXPECT_EQ(Text(e), "张三李ab");
    EXPECT_EQ(d.Value(0), "张三李ab");

    // Digits only.
    w.ClickValue(1);
    ::SendMessage(e, EM_SETSEL, 4, 4);
    t::TypeChars(e, "7x");
    EXPECT_EQ(d.Value(1), "00127");

    // Money: two decimals at most, the prefix only drawn.
    w.ClickValue(9);
    EXPECT_EQ(Text(e), "12.50");
    ::SendMessage(e, EM_SETSEL, 5, 5);
    t::TypeChars(e, "1");
    EXPECT_EQ(d.Value(9), "12.50");
    ::SendMessage(e, EM_SETSEL, 0, -1);
    t::TypeChars(e, "88.8");
    EXPECT_EQ(d.Value(9), "88.8");

    // Real: an exponent typed keystroke by keystroke.
    w.ClickValue(4);
    ::SendMessage(e, EM_SETSEL, 0, -1);
    t::TypeChars(e, "1e-5");
    EXPECT_EQ(d.Value(4), "1e-5");

    // A long pasted text is stored whole.
    w.ClickValue(1);
    d.rows[1].info.dwFlags = 0;
    const std::string longText(300, '7');
    ::SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(longText.c_str()));
    EXPECT_EQ(d.Value(1), longText);

    // A pasted malformed number is not stored; the record keeps its value.
    w.ClickValue(4);
    ::SendMessage(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1.2.3"));
    EXPECT_EQ(d.Value(4), "1e-5");

    // Refresh reloads the edit box from the record (any option).
    w.ClickValue(9);
    SysFreeString(d.rows[9].info.bstrValue);
    d.rows[9].info.bstrValue = SysAllocStringByteLen("77", 2);
    w.Paint();
    EXPECT_EQ(Text(e), "88.8");
    w.ctl->Refresh(5);
    w.Paint();
    EXPECT_EQ(Text(e), "77");
}

TEST_F(PropListTest, ListChoiceByKeysAndReadOnlyRows)
{
    mx::CMessageBoxResponder boxes(Fail());
    CPropListWindow w(300, 320);
    CPayrollData d;
    FillPerson(d);
    d.Add("只读部门", PIK_LIST, "1", "甲;乙").dwFlags = PIF_READONLY;
    w.ctl->SetDataInterface(&d);
    w.ctl->Invalidate();
    w.Paint();

    w.ClickValue(5);  // 部门, value 2
    EXPECT_FALSE(w.ctl->GetRowButtonRect().IsRectEmpty());
    EXPECT_FALSE(::IsWindowVisible(w.ctl->GetEditWnd()));
    t::PressKey(w.H(), VK_RETURN);  // Enter presses the drop button
    ASSERT_TRUE(CPropEditorCtrl::IsListOpen());
    const HWND list = w.ctl->GetListWnd();
    ASSERT_TRUE(::IsWindowVisible(list));
    EXPECT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(::SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(d.changed.empty());
    t::PressKey(list, VK_UP);  // the open list takes the arrow; the choice is taken
    EXPECT_EQ(d.Value(5), "1");
    EXPECT_EQ(d.changed, (std::vector<LONG>{5}));
    EXPECT_EQ(w.notified, (std::vector<LONG>{5}));
    EXPECT_FALSE(CPropEditorCtrl::IsListOpen());

    // Another row chosen while the list is open closes it, value unchanged.
    t::PressKey(w.H(), VK_RETURN);
    ASSERT_TRUE(CPropEditorCtrl::IsListOpen());
    w.ClickValue(3);
    EXPECT_FALSE(::IsWindowVisible(list));
    EXPECT_EQ(d.Value(5), "1");

    // The switch row offers its two items by the same list.
    const CRect b = w.ctl->GetRowButtonRect();
    t::MouseClick(w.H(), b.CenterPoint().x, b.CenterPoint().y);
    ASSERT_TRUE(::IsWindowVisible(list));
    EXPECT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    t::PressKey(list, VK_UP);
    EXPECT_EQ(d.Value(3), "0");

    // A read-only list row has no button and Enter goes on to the container.
    const int last = static_cast<int>(d.rows.size()) - 1;
    w.ClickValue(last);
    EXPECT_EQ(w.ctl->GetSelectedRow(), last);
    EXPECT_TRUE(w.ctl->GetRowButtonRect().IsRectEmpty());
    MSG enter{w.H(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_FALSE(w.ctl->PreTranslateMessage(&enter));
    EXPECT_FALSE(CPropEditorCtrl::IsListOpen());
}

TEST_F(PropListTest, ButtonRowsFontColourDatePathAndCallback)
{
    mx::CMessageBoxResponder boxes(Fail());
    CPropListWindow w(300, 320);
    CPayrollData d;
    FillPerson(d);
    w.ctl->SetDataInterface(&d);
    w.ctl->Invalidate();
    w.Paint();
    auto press = [&](int row) {
        w.ClickValue(row);
        const CRect b = w.ctl->GetRowButtonRect();
        ASSERT_FALSE(b.IsRectEmpty()) << row;
        t::MouseClick(w.H(), b.CenterPoint().x, b.CenterPoint().y);
        w.Paint();
    };

    // Font: the description's font and colour go in, the chosen ones come
    // back in a new buffer; only the event tells.
    const char* oldList = d.rows[6].info.pszList;
    t::SetCommonDialogAnswer([](CCommonDialog* p) {
        auto* f = dynamic_cast<CFontDialog*>(p);
        EXPECT_NE(f, nullptr);
        if (!f)
            return IDCANCEL;
        EXPECT_EQ(f->m_lf.lfHeight, -12);
        EXPECT_EQ(f->m_lf.lfWeight, 700);
        EXPECT_STREQ(f->m_lf.lfFaceName, "宋体");
        EXPECT_EQ(f->m_cf.rgbColors, RGB(0, 0, 255));
        f->m_lf.lfHeight = -20;
        std::strcpy(f->m_lf.lfFaceName, "黑体");
        f->m_cf.rgbColors = RGB(255, 0, 0);
        return IDOK;
    });
    press(6);
    EXPECT_NE(d.rows[6].info.pszList, oldList);
    EXPECT_EQ(std::string(d.rows[6].info.pszList).rfind("-20,0,0,0,700,", 0), 0u);
    EXPECT_NE(std::string(d.rows[6].info.pszList).find(",黑体,RGB(255,0,0)"), std::string::npos);
    EXPECT_EQ(w.notified, (std::vector<LONG>{6}));
    EXPECT_TRUE(d.changed.empty());

    // Colour: the shared custom colours are read and written with the file.
    w.notified.clear();
    t::SetCommonDialogAnswer([](CCommonDialog* p) {
        auto* c = dynamic_cast<CColorDialog*>(p);
        if (!c)
            return IDCANCEL;
        EXPECT_EQ(c->m_cc.rgbResult, RGB(255, 0, 0));
        c->m_cc.rgbResult = RGB(0, 128, 0);
        if (c->m_cc.lpCustColors)
            c->m_cc.lpCustColors[0] = RGB(1, 2, 3);
        return IDOK;
    });
    press(7);
    EXPECT_EQ(d.Value(7), "RGB(0,128,0)");
    EXPECT_EQ(d.changed, (std::vector<LONG>{7}));
    EXPECT_EQ(w.notified, (std::vector<LONG>{7}));
    mxform::CustomColors()[0] = 0;
    mxform::ReadCustomColors();
    EXPECT_EQ(mxform::CustomColors()[0], RGB(1, 2, 3));

    // Path: the edit box beside the button, the dialog with the row's filter.
    d.changed.clear();
    w.notified.clear();
    t::SetCommonDialogAnswer([](CCommonDialog* p) {
        auto* f = dynamic_cast<CFileDialog*>(p);
        if (!f)
            return IDCANCEL;
        EXPECT_TRUE(f->IsOpen());
        f->m_chosen = {"/tmp/新照片.png"};
        return IDOK;
    });
    w.ClickValue(10);
    ASSERT_TRUE(::IsWindowVisible(w.ctl->GetEditWnd()));
    CRect rcEdit;
    ::GetWindowRect(w.ctl->GetEditWnd(), &rcEdit);
    w.ctl->ScreenToClient(&rcEdit);
    EXPECT_EQ(rcEdit.right, w.ctl->GetRowButtonRect().left);
    EXPECT_EQ(Text(w.ctl->GetEditWnd()), "/tmp/a.png");
    press(10);
    EXPECT_EQ(d.Value(10), "/tmp/新照片.png");
    EXPECT_EQ(d.changed, (std::vector<LONG>{10}));
    EXPECT_EQ(w.notified, (std::vector<LONG>{10}));

    // The host's callback.
    d.changed.clear();
    w.notified.clear();
    g_buttonRow = -1;
    press(11);
    EXPECT_EQ(g_buttonRow, 11);
    EXPECT_EQ(d.changed, (std::vector<LONG>{11}));
    EXPECT_EQ(w.notified, (std::vector<LONG>{11}));

    // Date: the picker shows the stored day; two changes store both and
    // tell the event once.
    d.changed.clear();
    w.notified.clear();
    w.ClickValue(8);
    const HWND dt = w.ctl->GetDateWnd();
    ASSERT_TRUE(::IsWindowVisible(dt));
    SYSTEMTIME st{};
    ASSERT_EQ(::SendMessage(dt, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), GDT_VALID);
    EXPECT_EQ(st.wYear, 2001);
    EXPECT_EQ(st.wMonth, 5);
    EXPECT_EQ(st.wDay, 3);
    PickDate(w.ctl, 2002, 6, 7);
    PickDate(w.ctl, 2003, 1, 2);
    EXPECT_EQ(d.Value(8), "2003-01-02");
    EXPECT_EQ(d.changed, (std::vector<LONG>{8, 8}));
    EXPECT_EQ(w.notified, (std::vector<LONG>{8}));

    // A double click on a row is the stock event; on the caption header not.
    const CRect r0 = w.ctl->GetRowRect(0);
    t::DoubleClick(w.H(), 10, r0.CenterPoint().y);
    EXPECT_EQ(w.dblClicks, 1);
    t::DoubleClick(w.H(), 10, 4);
    EXPECT_EQ(w.dblClicks, 1);
}

TEST_F(PropListTest, TipOnlyForCutTexts)
{
    CPropListWindow w(200, 120);
    CPayrollData d;
    d.Add("短", PIK_TEXT, "1");
    d.Add("这是一个很长很长很长的项目名称", PIK_TEXT, "2");
    w.ctl->SetDataInterface(&d);
    w.ctl->Invalidate();
    w.Paint();
    CPropTipWnd* tip = w.ctl->GetTipWnd();
    ASSERT_NE(tip, nullptr);
    ::SetFocus(w.H());

    const CRect r0 = w.ctl->GetRowRect(0);
    t::MouseMoveTo(w.H(), 10, r0.CenterPoint().y);
    EXPECT_FALSE(tip->IsWindowVisible());

    const CRect r1 = w.ctl->GetRowRect(1);
    t::MouseMoveTo(w.H(), 10, r1.CenterPoint().y);
    ASSERT_TRUE(tip->IsWindowVisible());
    CRect rcTip;
    tip->GetWindowRect(&rcTip);
    CPoint origin(r1.left, r1.top);
    w.ctl->ClientToScreen(&origin);
    EXPECT_EQ(rcTip.left, origin.x);
    EXPECT_EQ(rcTip.top, origin.y);
    EXPECT_GT(rcTip.right, origin.x + w.ctl->GetSplitter());
    EXPECT_TRUE(t::RenderToPng(tip->m_hWnd, OutPath("PropListTip.png").c_str()));

    // Moving within the cell keeps the tip; a click on it selects the row below.
    t::MouseMoveTo(tip->m_hWnd, 20, 3);
    EXPECT_TRUE(tip->IsWindowVisible());
    t::MouseDown(tip->m_hWnd, 20, 3);
    EXPECT_FALSE(tip->IsWindowVisible());
    w.Paint();
    EXPECT_EQ(w.ctl->GetSelectedRow(), 1);
    t::MouseUp(w.H(), 20, r1.top + 3);
}

TEST_F(PropListTest, KeysSplitterThumbAndTheTipClick)
{
    mx::CMessageBoxResponder boxes(Fail());
    CPropListWindow w(240, 120);
    CPayrollData d;
    // With no rows Down leaves no row selected; rows that come later show
    // none until a key or a click.
    t::PressKey(w.H(), VK_DOWN);
    EXPECT_EQ(w.ctl->GetSelectedRow(), -1);
    for (int i = 0; i < 20; ++i)
        d.Add(("项目" + std::to_string(i)).c_str(), PIK_TEXT, std::to_string(i).c_str());
    w.ctl->SetDataInterface(&d);
    w.ctl->Invalidate();
    w.Paint();
    EXPECT_EQ(w.ctl->GetSelectedRow(), -1);
    EXPECT_FALSE(::IsWindowVisible(w.ctl->GetEditWnd()));
    const int v = w.ctl->GetVisibleRows();
    ASSERT_GT(v, 2);
    ASSERT_LT(v, 20);

    // Down walks the rows; the top follows one row before the bottom.
    t::PressKey(w.H(), VK_DOWN);
    EXPECT_EQ(w.ctl->GetSelectedRow(), 0);
    EXPECT_TRUE(::IsWindowVisible(w.ctl->GetEditWnd()));
    for (int i = 0; i < v; ++i)
        t::PressKey(w.ctl->GetEditWnd(), VK_DOWN);  // the arrows never reach the edit box
    w.Paint();
    EXPECT_EQ(w.ctl->GetSelectedRow(), v);
    EXPECT_EQ(w.ctl->GetTopRow(), 2);
    for (int i = 0; i < 30; ++i)
        t::PressKey(w.ctl->GetEditWnd(), VK_DOWN);
    w.Paint();
    EXPECT_EQ(w.ctl->GetSelectedRow(), 19);
    for (int i = 0; i < 30; ++i)
        t::PressKey(w.ctl->GetEditWnd(), VK_UP);
    w.Paint();
    EXPECT_EQ(w.ctl->GetSelectedRow(), 0);
    EXPECT_EQ(w.ctl->GetTopRow(), 0);
    EXPECT_EQ(d.Value(0), "0");  // walking edits nothing

    // Dragging the thumb scrolls by whole rows.
    const CRect thumb = w.ctl->GetThumbRect();
    ASSERT_FALSE(thumb.IsRectEmpty());
    const CPoint c = thumb.CenterPoint();
    t::MouseDown(w.H(), c.x, c.y);
    t::MouseMoveTo(w.H(), c.x, c.y + 20, MK_LBUTTON);
    t::MouseUp(w.H(), c.x, c.y + 20);
    w.Paint();
    EXPECT_GT(w.ctl->GetTopRow(), 0);

    // The splitter follows a drag from its zone.
    const int x0 = w.ctl->GetSplitter();
    const int y = w.ctl->GetRowRect(w.ctl->GetTopRow()).CenterPoint().y;
    t::MouseMoveTo(w.H(), x0, y);
    t::MouseDown(w.H(), x0, y);
    t::MouseMoveTo(w.H(), x0 + 30, y, MK_LBUTTON);
    t::MouseUp(w.H(), x0 + 30, y);
    w.Paint();
    EXPECT_EQ(w.ctl->GetSplitter(), x0 + 30);
}

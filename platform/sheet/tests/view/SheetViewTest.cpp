// Guards against a control window that paints, edits or prints a sheet differently from its model: edit events out of order or not honouring their cancel flag and text, keys and clicks not reaching sinks, dialogs not applying, pages that drop print-area cells, and a large sheet that does not paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <functional>

#include "MxCodePage.h"
#include "RealInput.h"
#include "MxMessageBox.h"
#include "SheetDialogs.h"
#include "SheetView.h"
#include "UiApp.h"
#include "UiPrint.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

struct ViewTest : ::testing::Test
{
    static void SetUpTestSuite() { mx::ui::InitApplication(); }
    void SetUp() override
    {
        view = std::make_unique<CSheetView>();
        ASSERT_TRUE(view->Create(WS_VISIBLE, CRect(0, 0, 640, 400), nullptr, 1034));
        sink = mx::CEventSink::Create();
        ASSERT_EQ(view->Control().EventSource().Advise(sink, &cookie), S_OK);
    }
    void TearDown() override
    {
        view->Control().EventSource().Unadvise(cookie);
        sink->Release();
        view->DestroyWindow();
        view.reset();
        t::ClearDialogScripts();
    }
    // Records the events by name in the order they arrive.
    void Record(DISPID id, const char* name)
    {
        sink->On(id, [this, name](VARIANT* args, UINT n) {
            std::string e = name;
            if (n == 2 && (args[0].vt == VT_I4))
                e += "(" + std::to_string(args[0].lVal) + "," + std::to_string(args[1].lVal) + ")";
            events.push_back(e);
            return S_OK;
        });
    }
    CPoint CellCentre(int row, int col) { return CSheetPainter(view->Control()).CellRect(view->ScreenArea(), row, col).CenterPoint(); }
    std::unique_ptr<CSheetView> view;
    mx::CEventSink* sink = nullptr;
    DWORD cookie = 0;
    std::vector<std::string> events;
    bool swallow = false;
};

// A sheet laid out like a cash journal: merged title, bordered and shaded
// header, dates, texts, amounts in number formats and a total row.
void FillLedger(CSheetBook& b)
{
    CSheetSheet& s = b.Sheet();
    s.SetName("现金日记账");
    s.SetMaxRow(9), s.SetMaxCol(6);
    s.SetHeader("&C现金日记账");
    s.SetFooter("&L编制单位：示例公司&R第&P页 共&N页");
    s.SetColWidth(1, 12 * 256), s.SetColWidth(2, 8 * 256), s.SetColWidth(3, 24 * 256);
    for (int c = 4; c <= 6; ++c)
        s.SetColWidth(c, 14 * 256);
    s.SetRowHeight(1, 600);
    b.SetText(1, 1, "现金日记账");
    b.MergeRange({1, 1, 1, 6});
    b.SetSelection(1, 1, 1, 6);
    CSheetFont title;
    title.name = "黑体", title.size = 16, title.bBold = true;
    b.SetFont(title);
    b.SetAlignment(kAlignCenter, false, kVAlignCenter, 0);
    const char* heads[] = {"日期", "凭证号", "摘要", "借方", "贷方", "余额"};
    for (int c = 1; c <= 6; ++c)
        b.SetText(2, c, heads[c - 1]);
    b.SetSelection(2, 1, 2, 6);
    b.SetPattern(1, 0xC0C0C0, 0);
    b.SetAlignment(kAlignCenter, false, kVAlignCenter, 0);
    b.SetSelection(2, 1, 8, 6);
    b.SetBorder(2, 1, 1, 1, 1);
    const struct
    {
        const char* date;
        const char* no;
        const char* memo;
        double debit, credit;
    } lines[] = {{"2003-05-01", "记1", "期初余额", 0, 0}, {"2003-05-06", "记2", "提取现金", 5000, 0}, {"2003-05-09", "记5", "支付差旅费 <预借>", 0, 1234.5}, {"2003-05-20", "记9", "收回押金 & 利息", 300, 0}, {"2003-05-28", "记12", "购买办公用品", 0, 86.4}};
    for (int i = 0; i < 5; ++i) {
        const int r = 3 + i;
        b.SetText(r, 1, lines[i].date);
        b.SetText(r, 2, lines[i].no);
        b.SetText(r, 3, lines[i].memo);
        if (lines[i].debit)
            b.SetNumber(r, 4, lines[i].debit);
        if (lines[i].credit)
            b.SetNumber(r, 5, lines[i].credit);
        b.SetFormula(r, 6, i == 0 ? "10000" : "F" + std::to_string(r - 1) + "+D" + std::to_string(r) + "-E" + std::to_string(r));
    }
    b.SetText(8, 3, "本月合计");
    b.SetFormula(8, 4, "SUM(D3:D7)");
    b.SetFormula(8, 5, "SUM(E3:E7)");
    b.SetFormula(8, 6, "F7");
    b.SetSelection(3, 4, 8, 6);
    b.SetNumberFormat("#,##0.00;[Red]-#,##0.00");
    b.SetSelection(8, 1, 8, 6);
    CSheetFont bold;
    bold.name = "宋体", bold.size = 9, bold.bBold = true;
    b.SetFont(bold);
    b.SetSelection(3, 1, 3, 1);
}

TEST_F(ViewTest, LedgerPaintsAndPrintsKeptAsPng)
{
    FillLedger(view->Book());
    view->Refresh();
    const std::string dir = t::OutputFolder();
    ASSERT_TRUE(t::RenderToPng(view->GetSafeHwnd(), (dir + "/sheet-ledger.png").c_str()));
    EXPECT_GT(std::filesystem::file_size(dir + "/sheet-ledger.png"), 1000u);

    // The printed page, at 96 dpi on A4, as an image and in a recording.
    CDC page;
    ASSERT_TRUE(page.CreateRecordingDC(794, 1123));
    CSheetPrinter printer(view->Control());
    ASSERT_EQ(printer.Paginate(794, 1123, 96), 1);
    printer.PrintPage(page, 1);
    ASSERT_TRUE(page.SaveImage((dir + "/sheet-ledger-page1.png").c_str()));
    std::string all;
    for (const auto& line : page.GetRecord())
        all += line + "\n";
    for (const char* shown : {"现金日记账", "本月合计", "5,300.00", "1,320.90", "13,979.10", "第1页 共1页"})
        EXPECT_NE(all.find(shown), std::string::npos) << shown;

    // Preview through the control's member, with the device context as a number.
    CDC preview;
    ASSERT_TRUE(preview.CreateRecordingDC(794, 1123));
    COleVariant hdc(static_cast<LONGLONG>(reinterpret_cast<std::intptr_t>(preview.GetSafeHdc())));
    short pages = 0;
    VARIANT args[3];
    args[0] = hdc;
    VariantInit(&args[1]), VariantInit(&args[2]);
    args[1].vt = VT_I2, args[1].iVal = 1;
    args[2].vt = VT_BYREF | VT_I2, args[2].piVal = &pages;
    VARIANT rev[3] = {args[2], args[1], args[0]};
    DISPPARAMS dp{rev, nullptr, 3, 0};
    ASSERT_EQ(view->Control().Invoke(1313, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(pages, 1);
    bool titled = false;
    for (const auto& line : preview.GetRecord())
        titled |= line.find("现金日记账") != std::string::npos;
    EXPECT_TRUE(titled);

    // And a PDF through the print layer.
    CDC pdf;
    const std::string pdfPath = dir + "/sheet-ledger.pdf";
    ASSERT_TRUE(pdf.CreatePdfDC(pdfPath.c_str(), nullptr, 300));
    EXPECT_TRUE(printer.PrintDocument(pdf, "ledger"));
    pdf.DeleteDC();
    EXPECT_GT(std::filesystem::file_size(pdfPath), 500u);
}

TEST_F(ViewTest, PagesCoverThePrintAreaWithTitleRows)
{
    CSheetBook& b = view->Book();
    for (int r = 1; r <= 200; ++r)
        for (int c = 1; c <= 12; ++c)
            b.SetNumber(r, c, r * 100 + c);
    b.Sheet().SetPrintArea("A1:L200");
    b.Sheet().SetPrintTitleRows("1:1");
    CSheetPrinter printer(view->Control());
    const int pages = printer.Paginate(794, 1123, 96);
    EXPECT_GE(pages, 4);  // rows and columns both split
    std::vector<int> seenRows(201), seenCols(13);
    int titleOnEveryPage = 0;
    for (int p = 1; p <= pages; ++p) {
        CDC dc;
        ASSERT_TRUE(dc.CreateRecordingDC(794, 1123));
        printer.PrintPage(dc, p);
        bool title = false;
        for (const auto& line : dc.GetRecord())
            for (int r = 1; r <= 200; ++r)
                for (int c = 1; c <= 12; ++c)
                    if (line.find("\"" + std::to_string(r * 100 + c) + "\"") != std::string::npos) {
                        seenRows[static_cast<std::size_t>(r)] = 1, seenCols[static_cast<std::size_t>(c)] = 1;
                        title |= r == 1;
                    }
        titleOnEveryPage += title;
    }
    EXPECT_EQ(std::count(seenRows.begin() + 1, seenRows.end(), 1), 200);
    EXPECT_EQ(std::count(seenCols.begin() + 1, seenCols.end(), 1), 12);
    EXPECT_EQ(titleOnEveryPage, pages);
}

// A sheet wider than a landscape page: its title columns (the row labels)
// print at the left of every page across, as the title rows at the top of
// every page down; read back from the PDF page by page, and one page
// rendered to PNG.
TEST_F(ViewTest, TitleColumnsRepeatOnEveryPageAcrossOfALandscapePdf)
{
    CSheetBook& b = view->Book();
    b.SetText(1, 1, "项目");
    for (int r = 2; r <= 12; ++r)
        b.SetText(r, 1, "资产项目" + std::to_string(r));
    for (int c = 2; c <= 40; ++c) {
        b.SetText(1, c, "列" + std::to_string(c));
        for (int r = 2; r <= 12; ++r)
            b.SetNumber(r, c, r * 1000 + c);
    }
    b.Sheet().SetColWidth(1, 12 * 256);
    b.Sheet().SetPrintArea("A1:AN12");
    b.Sheet().SetPrintTitleRows("$A:$A,$1:$1");
    const std::string dir = t::OutputFolder();
    const std::string pdfPath = dir + "/sheet-title-columns.pdf";
    DEVMODE dm;
    mx::ui::DefaultDevMode(&dm);
    dm.dmOrientation = DMORIENT_LANDSCAPE;
    CDC pdf;
    ASSERT_TRUE(pdf.CreatePdfDC(pdfPath.c_str(), &dm, 150));
    CSheetPrinter printer(view->Control());
    ASSERT_TRUE(printer.PrintDocument(pdf, "wide"));
    pdf.DeleteDC();
    const int pages = printer.PageCount();
    ASSERT_GE(pages, 3) << "forty columns take several landscape pages across";
    std::vector<int> seenCols(41);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const std::string txt = dir + "/sheet-title-columns-" + std::to_string(p) + ".txt";
        const std::string cmd = "pdftotext -f " + std::to_string(p) + " -l " + std::to_string(p) + " -enc UTF-8 " +
                                pdfPath + " " + txt;
        ASSERT_EQ(0, std::system(cmd.c_str()));
        std::ifstream in(txt);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(mx::ToUtf8("项目")), std::string::npos);  // the corner: title row and column
        for (int r = 2; r <= 12; ++r)
            EXPECT_NE(text.find(mx::ToUtf8("资产项目" + std::to_string(r))), std::string::npos) << r;
        for (int c = 2; c <= 40; ++c)
            if (text.find(std::to_string(2000 + c)) != std::string::npos)
                seenCols[static_cast<std::size_t>(c)] += 1;
    }
    for (int c = 2; c <= 40; ++c)
        EXPECT_EQ(seenCols[static_cast<std::size_t>(c)], 1) << "column " << c << " on one page";
    const std::string png = dir + "/sheet-title-columns-2";
    ASSERT_EQ(0, std::system(("pdftoppm -f 2 -l 2 -r 50 -png -singlefile " + pdfPath + " " + png).c_str()));
    EXPECT_TRUE(std::filesystem::exists(png + ".png"));

    // The page set-up's two fields make the same titles; a bad one is refused.
    std::vector<int> rows, cols;
    EXPECT_TRUE(SheetParsePrintTitles("$A:$A,$1:$1", rows, cols));
    EXPECT_EQ(rows, std::vector<int>{1});
    EXPECT_EQ(cols, std::vector<int>{1});
    for (const char* bad : {"A:1", "1:2,3:4", "A,", "$", "1:200"})
        EXPECT_FALSE(SheetParsePrintTitles(bad, rows, cols)) << bad;
    EXPECT_TRUE(SheetParsePrintTitles("B:C", rows, cols));
    EXPECT_EQ(cols, (std::vector<int>{2, 3}));
    EXPECT_TRUE(rows.empty());
}

// The first character typed over a cell starts its edit: a Chinese one,
// typed key by key or committed by an input method with more after it,
// reaches the cell whole (its lead byte alone started the edit and the
// rest was lost).
TEST_F(ViewTest, FirstTypedChineseCharacterReachesTheCellWhole)
{
    const auto keys = [](HWND h, const char* text) {
        ::SetFocus(h);
        realinput::KeyClicks(text);
    };
    const auto commit = [](HWND h, const char* text) {
        ::SetFocus(h);
        realinput::InputMethodCommit(text);
    };
    struct Case
    {
        const char* how;
        std::function<void(HWND view, const char* text)> type;
        std::string text;
    } const cases[] = {
        {"typed key by key", keys, "应收华星期末余额"},
        {"an input method's commit", commit, "应收华星期末余额"},
        // A character of four bytes (U+20000), a digit after it.
        {"a commit of a four-byte character", commit, "\x95\x32\x82\x36"
                                                      "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CSheetBook& b = view->Book();
        b.SetText(3, 2, "旧");
        b.SetActiveCell(3, 2);
        b.SetSelection(3, 2, 3, 2);
        c.type(view->GetSafeHwnd(), c.text.c_str());
        ASSERT_TRUE(view->IsEditing());
        view->EndEdit();
        EXPECT_EQ(c.text, b.GetText(3, 2));
    }
}

TEST_F(ViewTest, EditEventsComeInOrderAndHonourTheirAnswers)
{
    Record(kSheetEvStartEdit, "start");
    Record(kSheetEvSelChange, "sel");
    Record(kSheetEvModified, "modified");
    sink->On(kSheetEvEndEdit, [this](VARIANT* args, UINT) {
        std::string text(*args[0].pbstrVal, SysStringByteLen(*args[0].pbstrVal));
        events.push_back("end " + text);
        if (text == "refuse")
            *args[1].piVal = 1;
        if (text == "upper") {
            SysFreeString(*args[0].pbstrVal);
            *args[0].pbstrVal = SysAllocString("UPPER");
        }
        return S_OK;
    });
    CSheetBook& b = view->Book();
    b.SetActiveCell(2, 2);
    ASSERT_TRUE(view->StartEdit(false, true, false));
    ASSERT_TRUE(view->IsEditing());
    t::TypeText(CWnd::GetFocus()->GetSafeHwnd(), "upper");
    view->FinishEdit(VK_RETURN);
    EXPECT_EQ(b.GetText(2, 2), "UPPER");
    EXPECT_EQ(b.ActiveRow(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end upper", "modified", "sel"}));

    events.clear();
    ASSERT_TRUE(view->StartEdit(false, true, false));
    t::TypeText(CWnd::GetFocus()->GetSafeHwnd(), "refuse");
    view->FinishEdit(0);
    EXPECT_EQ(b.GetText(3, 2), "");  // the cancel flag kept the cell
    EXPECT_EQ(events, (std::vector<std::string>{"start", "end refuse"}));

    // A start refused by a sink opens no edit; a formula typed with "=" is a formula.
    sink->On(kSheetEvStartEdit, [](VARIANT* args, UINT) {
        *args[1].piVal = 1;
        return S_OK;
    });
    EXPECT_FALSE(view->StartEdit(false, true, false));
    sink->On(kSheetEvStartEdit, [](VARIANT*, UINT) { return S_OK; });
    ASSERT_TRUE(view->StartEdit(true, true, false));
    t::TypeText(CWnd::GetFocus()->GetSafeHwnd(), "=1+2");
    view->FinishEdit(0);
    EXPECT_EQ(b.GetFormula(3, 2), "1+2");
    EXPECT_EQ(b.GetNumber(3, 2), 3);

    // A value against the cell's rule is refused with the rule's message.
    b.SetActiveCell(5, 2);
    b.SetSelection(5, 2, 5, 2);
    ASSERT_TRUE(b.SetValidation("B5>0", "金额必须大于零"));
    mx::CMessageBoxResponder boxes([](const CString& problem) { ADD_FAILURE() << mx::ToUtf8(problem.str()); });
    boxes.Push(IDOK);
    ASSERT_TRUE(view->StartEdit(true, true, false));
    t::TypeText(CWnd::GetFocus()->GetSafeHwnd(), "-5");
    view->FinishEdit(0);
    EXPECT_EQ(b.GetType(5, 2), kTypeEmpty);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString("金额必须大于零"));

    // Locked cells under protection do not open.
    b.SetProtected(true);
    EXPECT_FALSE(view->StartEdit(false, true, false));
}

// A host that starts the typing from its click: the press that opened the
// editor leaves the mouse free, so the next click reaches where it is made.
TEST_F(ViewTest, AnEditorOpenedByTheClickLeavesTheMouseFree)
{
    sink->On(kSheetEvClick, [this](VARIANT*, UINT) {
        view->StartEdit(false, true, false);
        return S_OK;
    });
    const HWND h = view->GetSafeHwnd();
    const CPoint p = CellCentre(2, 2);
    t::MouseDown(h, p.x, p.y);
    EXPECT_TRUE(view->IsEditing());
    EXPECT_NE(h, ::GetCapture());
    t::MouseUp(h, p.x, p.y);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(view->IsEditing());
}

TEST_F(ViewTest, MouseAndKeysReachTheSinks)
{
    Record(kSheetEvClick, "click");
    Record(kSheetEvDblClick, "dbl");
    Record(kSheetEvRClick, "rclick");
    sink->On(kSheetEvKeyDown, [this](VARIANT* args, UINT) {
        events.push_back("key " + std::to_string(*args[0].piVal));
        if (swallow)
            *args[0].piVal = 0;
        return S_OK;
    });
    const HWND h = view->GetSafeHwnd();
    CPoint p = CellCentre(3, 2);
    t::MouseClick(h, p.x, p.y);
    EXPECT_EQ(view->Book().ActiveRow(), 3);
    EXPECT_EQ(view->Book().ActiveCol(), 2);
    t::DoubleClick(h, p.x, p.y);
    p = CellCentre(4, 3);
    t::MouseClick(h, p.x, p.y, true);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "click(3,2)");
    EXPECT_NE(std::find(events.begin(), events.end(), "dbl(3,2)"), events.end());
    EXPECT_EQ(events.back(), "rclick(4,3)");

    view->Book().SetText(4, 3, "keep");
    swallow = true;
    t::PressKey(h, VK_DELETE);
    EXPECT_EQ(view->Book().GetText(4, 3), "keep");  // the sink took the key
    swallow = false;
    t::PressKey(h, VK_DELETE);
    EXPECT_EQ(view->Book().GetText(4, 3), "");
    t::PressKey(h, VK_DOWN);
    EXPECT_EQ(view->Book().ActiveRow(), 5);

    // A drop-down list object offers its entries and writes the choice's
    // number into its cell.
    const int list = view->Book().AddObject(kObjDropDown, 1, 9, 3, 10);  // B10:C10
    CSheetObject* o = view->Book().Object(list);
    o->items = {"借", "贷", "平"};
    o->linkRow = 10, o->linkCol = 5;
    view->Refresh();
    const CPoint in = CellCentre(10, 2);
    t::QueuePopupMenuAnswer(2);
    t::MouseClick(h, in.x, in.y);
    EXPECT_EQ(view->Book().Object(list)->selection, 2);
    EXPECT_EQ(view->Book().GetNumber(10, 5), 2);
    // A list given room below its cell is a box one row high: the rows
    // below it stay cells until the list opens.
    const int tall = view->Book().AddObject(kObjDropDown, 1, 11, 3, 17);  // B12:C12, opening down to row 17
    view->Book().Object(tall)->items = {"1-3", "5"};
    view->Refresh();
    const CPoint underBox = CellCentre(14, 2);
    t::MouseClick(h, underBox.x, underBox.y);
    EXPECT_EQ(view->Book().ActiveRow(), 14);
    EXPECT_EQ(view->Book().Object(tall)->selection, 0);
    const CPoint box = CellCentre(12, 2);
    t::QueuePopupMenuAnswer(2);
    t::MouseClick(h, box.x, box.y);
    EXPECT_EQ(view->Book().Object(tall)->selection, 2);

    // Scroll bars move the first row and column shown.
    view->Book().Sheet().SetMaxRow(100);
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(view->Book().Sheet().TopRow(), 21);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 90), 0);
    EXPECT_EQ(view->Book().Sheet().TopRow(), 90);
    view->SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(view->Book().Sheet().LeftCol(), 2);
    view->SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(view->Book().Sheet().TopRow(), 1);

    // Frozen rows and columns stay in place while the rest scrolls.
    CSheetSheet& s = view->Book().Sheet();
    s.SetFrozenRows(2), s.SetFrozenCols(1);
    s.SetTopRow(50), s.SetLeftCol(4);
    int row = 0, col = 0;
    CSheetPainter painter(view->Control());
    const CSheetPaintArea a = view->ScreenArea();
    const CRect frozen = painter.CellRect(a, 2, 1);
    ASSERT_FALSE(frozen.IsRectEmpty());
    ASSERT_TRUE(painter.HitTest(a, frozen.CenterPoint(), row, col));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 1);
    const CRect below = painter.CellRect(a, 50, 4);
    EXPECT_EQ(below.top, frozen.bottom);
    EXPECT_EQ(below.left, frozen.right);
    EXPECT_TRUE(painter.CellRect(a, 10, 2).IsRectEmpty());  // scrolled away
}

TEST_F(ViewTest, DialogsApplyToTheSelection)
{
    CSheetBook& b = view->Book();
    b.SetText(2, 2, "甲公司 应收");
    b.SetSelection(2, 2, 3, 3);
    const struct
    {
        DISPID member;
        UINT tmpl;
        std::vector<std::pair<int, const char*>> texts;  // field index, text typed
        std::function<bool()> applied;
    } cases[] = {
        {134, kSheetDlgColWidth, {{0, "12"}}, [&] { return b.Sheet().ColWidth(3) == 12 * 256; }},
        {208, kSheetDlgRowHeight, {{0, "30"}}, [&] { return b.Sheet().RowHeight(2) == 600; }},
        {165, kSheetDlgNumberFormat, {{0, "0.00%"}}, [&] { return b.CellFormat(3, 3).numberFormat == "0.00%"; }},
        {150, kSheetDlgPageSetup, {{0, "&C页眉"}, {2, "A1:C9"}}, [&] { return b.Sheet().PrintArea() == "A1:C9" && b.Sheet().Header() == "&C页眉"; }},
        {1352, kSheetDlgSheetFormat, {{0, "资产负债表"}}, [&] { return b.Sheet().Name() == "资产负债表"; }},
        {261, kSheetDlgValidation, {{0, "B2<>\"\""}, {1, "不能为空"}}, [&] { return b.Sheet().Validations().size() == 1; }},
        {1336, kSheetDlgReplace, {{0, "应收"}, {1, "应付"}}, [&] { return b.GetText(2, 2) == "甲公司 应付"; }},
        {175, kSheetDlgGoto, {{0, "D7"}}, [&] { return b.ActiveRow() == 7 && b.ActiveCol() == 4; }},
        {1335, kSheetDlgFind, {{0, "甲公司"}}, [&] { return b.ActiveRow() == 2 && b.ActiveCol() == 2; }},
    };
    for (const auto& c : cases) {
        t::SetDialogScript(c.tmpl, [&c](CWnd* dlg) {
            for (const auto& [field, text] : c.texts)
                t::TypeText(dlg->GetDlgItem(kSheetDlgField + field)->GetSafeHwnd(), text);
            t::Click(dlg->GetDlgItem(IDOK)->GetSafeHwnd());
        });
        EXPECT_EQ(SheetRunDialog(*view, c.member), S_OK) << c.member;
        EXPECT_TRUE(c.applied()) << c.member;
        b.SetSelection(2, 2, 3, 3);
    }
    // A wrong value keeps the dialog open with a message; cancel changes nothing.
    mx::CMessageBoxResponder boxes([](const CString& problem) { ADD_FAILURE() << mx::ToUtf8(problem.str()); });
    boxes.Push(IDOK);
    t::SetDialogScript(kSheetDlgGoto, [](CWnd* dlg) {
        t::TypeText(dlg->GetDlgItem(kSheetDlgField)->GetSafeHwnd(), "not a cell");
        t::Click(dlg->GetDlgItem(IDOK)->GetSafeHwnd());
        t::Click(dlg->GetDlgItem(IDCANCEL)->GetSafeHwnd());
    });
    EXPECT_EQ(SheetRunDialog(*view, 175), S_FALSE);
    EXPECT_EQ(b.ActiveRow(), 2);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString("引用位置不正确"));
}

TEST_F(ViewTest, LargeSheetRecalculatesAndPaints)
{
    CSheetBook& b = view->Book();
    for (int r = 1; r <= 10000; ++r)
        for (int c = 1; c <= 19; ++c)
            b.SetNumber(r, c, c);
    for (int r = 1; r <= 10000; ++r)
        b.SetFormula(r, 20, "SUM(A" + std::to_string(r) + ":S" + std::to_string(r) + ")");
    for (int c = 1; c <= 20; ++c)
        b.SetFormula(10001, c, "SUM(" + SheetColumnName(c) + "1:" + SheetColumnName(c) + "10000)");
    b.Sheet().SetMaxRow(10001), b.Sheet().SetMaxCol(20);
    b.SetActiveCell(10001, 20);
    view->ShowActiveCell();
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(640, 400));
    CSheetPainter(view->Control()).Paint(dc, view->ScreenArea());
    bool total = false;
    for (const auto& line : dc.GetRecord())
        total |= line.find("\"1900000\"") != std::string::npos;
    EXPECT_TRUE(total);  // 190 per row, 10000 rows
}

}  // namespace

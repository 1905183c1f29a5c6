// Guards against a report program whose data state shows figures other than
// the ledger's, substitutes the wrong periods, gives a second sheet the first
// sheet's formulas back, locks the wrong cells, or reports a failed save as
// done; and against commands, presets, number formats and small dialogs that
// do something else to the workbook than asked.
#include <filesystem>

#include "ReportFixture.h"

namespace {

namespace t = mx::ui::test;
using funcstest::CRoad;
using ReportViewTest = reporttest::CReportTest;

TEST_P(ReportViewTest, DataStateFiguresEqualPlainSqlAndFormatStateRestoresEverySheet)
{
    CReportView* v = OpenReport(TwoSheetReport());
    ASSERT_NE(v, nullptr);
    CToolBar& bar = Frame()->m_wndToolBar;
    EXPECT_TRUE(bar.IsButtonHidden(ID_FORMAT_STATE));
    EXPECT_FALSE(bar.IsButtonHidden(ID_DATA_STATE));
    // The format state: the design add-in answers, the status bar shows the formula decoded.
    EXPECT_EQ(Model().GetText(2, 2), "公式单元");
    SelectCell(2, 2);
    EXPECT_EQ(Status(), "  B2 = QM(\"1001\",\"月\",\"\",\"\",\"\")");

    Command(ID_DATA_STATE);
    EXPECT_FALSE(v->IsFormatState());
    EXPECT_FALSE(bar.IsButtonHidden(ID_FORMAT_STATE));
    EXPECT_TRUE(bar.IsButtonHidden(ID_DATA_STATE));
    // 2003-05-20: month 5, quarter 22, year 2003.
    EXPECT_EQ(SqlCents(Opening("1001")) + SqlCents(Posted("1001", 1, 5, 1)) - SqlCents(Posted("1001", 1, 5, 0)),
              Cents(Number(1, 2, 2)));
    EXPECT_EQ(SqlCents(Posted("6001", 1, 5, 0)), Cents(Number(1, 3, 2)));
    EXPECT_EQ(SqlCents(Opening("100201")) + SqlCents(Opening("100202")) + SqlCents(Posted("1002", 1, 3, 1)) -
                  SqlCents(Posted("1002", 1, 3, 0)),
              Cents(Number(1, 4, 2)));
    EXPECT_EQ(Cents(Number(1, 2, 2)) + Cents(Number(1, 3, 2)), Cents(Number(1, 5, 2)));
    EXPECT_EQ(SqlCents(Posted("100201", 5, 5, 1)) - SqlCents(Posted("100201", 5, 5, 0)), Cents(Number(2, 2, 2)));
    EXPECT_EQ(SqlCents(Posted("1001", 5, 5, 0)), Cents(Number(2, 3, 3)));
    // The figures are not all zero: the test set moved these accounts.
    EXPECT_NE(Cents(Number(1, 3, 2)), 0);
    EXPECT_NE(Cents(Number(2, 2, 2)), 0);

    // Exactly the filled cells are locked.
    Model().SetActiveSheet(1);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(Model().CanEdit(r, c), Model().GetText(r, c).empty()) << r << "," << c;
    // The status bar shows the cell's formula as written, not the dated one.
    SelectCell(2, 2);
    EXPECT_EQ(Status(), "  B2 = QM(\"1001\",\"月\",\"\",\"\",\"\")");
    SelectCell(1, 1);
    EXPECT_EQ(Status(), "  A1 = 资产负债表 01");
    for (const std::string& png : PngPaths("DataState.png"))
        ASSERT_TRUE(t::RenderToPng(Frame()->m_hWnd, png.c_str()));
    EXPECT_TRUE(v->GetDocument()->IsModified());

    // Back to the format state: every cell of both sheets has its own formula again.
    Command(ID_FORMAT_STATE);
    EXPECT_TRUE(v->IsFormatState());
    EXPECT_TRUE(v->GetHeldFormulas().empty());
    Model().SetActiveSheet(1);
    EXPECT_EQ(Model().GetFormula(2, 2), "QM(\"1001\",\"~d4c2\",\"\",\"\",\"\")");
    EXPECT_EQ(Model().GetFormula(3, 2), "FS(\"6001\",\"~c4ea\",\"~b4fb\",\"\",\"\")");
    EXPECT_EQ(Model().GetFormula(4, 2), "QC(\"1002\",\"~bcbe\",\"\",\"\",\"\")");
    Model().SetActiveSheet(2);
    EXPECT_EQ(Model().GetFormula(2, 2), "JE(\"100201\",\"~d4c2\",\"\",\"\")");
    EXPECT_EQ(Model().GetFormula(3, 3), "FS(\"1001\",\"~d4c2\",\"~b4fb\",\"\",\"\")");
    EXPECT_EQ(Model().GetFormula(2, 3), "");
    Model().SetActiveSheet(1);
    EXPECT_EQ(Model().GetText(2, 2), "公式单元");
}

TEST_P(ReportViewTest, CellFormulaCommandAndTheWizardWriteTheStorageForm)
{
    ::WritePrivateProfileString("MxUfo", "ShowModel", "0", m_ini.c_str());
    Command(ID_FILE_NEW);
    CReportView* v = View();
    ASSERT_NE(v, nullptr);
    // Typed into the formula dialog.
    t::SetDialogScript(CFormulaDlg::IDD, [](CWnd* w) {
        t::TypeText(::GetDlgItem(w->m_hWnd, 1000), "QC(\"1001\",\"年\",\"\",\"\",\"\")");
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    v->Book().SetActiveCell(2, 2);
    Command(ID_CELL_FORMULA);
    EXPECT_EQ(Model().GetFormula(2, 2), "QC(\"1001\",\"~c4ea\",\"\",\"\",\"\")");

    // Through the wizard, the account picked in the tree.
    t::SetDialogScript(CFormulaDlg::IDD, [](CWnd* w) {
        ::SetDlgItemText(w->m_hWnd, 1000, "");
        t::Click(::GetDlgItem(w->m_hWnd, 1030));
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    t::SetDialogScript(CFunctionWizardDlg::IDD, [](CWnd* w) { t::Click(::GetDlgItem(w->m_hWnd, 1029)); });
    t::SetDialogScript(CAccountFunctionDlg::IDD, [](CWnd* w) {
        t::Click(::GetDlgItem(w->m_hWnd, 1047));
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    t::SetDialogScript(CCodeReferDlg::IDD, [](CWnd* w) {
        auto* d = static_cast<CCodeReferDlg*>(w);
        HTREEITEM h = d->m_tree.FindMatchItem("1001 库存现金");
        ASSERT_NE(h, nullptr);
        d->m_tree.SelectItem(h);
        t::Click(::GetDlgItem(w->m_hWnd, 8045));
    });
    v->Book().SetActiveCell(3, 2);
    Command(ID_CELL_FORMULA);
    EXPECT_EQ(Model().GetFormula(3, 2), "QC(\"1001\",\"~c4ea\",\"\",\"\",\"\")");
    // The data state shows the figure; the command does nothing there.
    Command(ID_DATA_STATE);
    EXPECT_EQ(Cents(Number(1, 3, 2)), SqlCents(Opening("1001")));
    Command(ID_CELL_FORMULA);  // no dialog script: a dialog would be noted
    EXPECT_TRUE(t::Notes().empty());
}

TEST_P(ReportViewTest, BlankReportMarksItsTitleAndAFailedSaveKeepsItModified)
{
    ::WritePrivateProfileString("MxUfo", "ShowModel", "0", m_ini.c_str());
    Command(ID_FILE_NEW);
    CReportView* v = View();
    ASSERT_NE(v, nullptr);
    CReportDoc* doc = v->GetDocument();
    EXPECT_EQ(std::string(doc->GetTitle()), "Report1");
    EXPECT_EQ(v->Book().MaxRow(), 25);
    EXPECT_EQ(v->Book().MaxCol(), 5);
    // Typed into the cells as a user does.
    EXPECT_FALSE(doc->IsModified());
    TypeInto(1, 1, "a");
    EXPECT_EQ(Model().GetText(1, 1), "a");
    EXPECT_EQ(std::string(doc->GetTitle()), "Report1*");
    EXPECT_EQ(WindowText(Frame()), "翎澈报表系统 - Report1*");
    TypeInto(1, 2, "x");
    EXPECT_EQ(std::string(doc->GetTitle()), "Report1*");
    EXPECT_TRUE(doc->IsModified());

    // A folder that cannot be written: the message, the report still modified.
    const std::string locked = funcstest::TmpFolder() + "/readonly-folder";
    ::mkdir(locked.c_str(), 0755);
    ::chmod(locked.c_str(), 0555);
    // Refused whoever runs the test (the super-user writes anywhere).
    static std::string s_locked;
    s_locked = locked;
    mx::OsTable refuse{};
    refuse.open = [](const char* path, int flags, mode_t mode) -> int {
        if ((flags & (O_WRONLY | O_RDWR)) && std::string(path).rfind(s_locked, 0) == 0) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags, mode);
    };
    const mx::OsTable previous = mx::SetOsTable(&refuse);
    const std::string refused = locked + "/报表.vts";
    t::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        static_cast<CFileDialog*>(d)->m_chosen = {CString(mx::FromUtf8(refused).c_str())};
        return IDOK;
    });
    m_boxes.Push(IDOK);
    Command(ID_FILE_SAVE);
    mx::SetOsTable(&previous);
    ::chmod(locked.c_str(), 0755);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_NE(std::string(m_boxes.Boxes()[0].text).find("报表没有保存"), std::string::npos);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->GetPathName().IsEmpty());

    // A good path: saved, the mark gone, the file reads back.
    const std::string good = funcstest::TmpFolder() + "/saved-report.vts";
    t::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        static_cast<CFileDialog*>(d)->m_chosen = {CString(good.c_str())};
        return IDOK;
    });
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(std::string(doc->GetTitle()), "saved-report.vts");
    CSheetBook back;
    EXPECT_EQ(back.Read(good), "");
    EXPECT_EQ(back.GetText(1, 2), "x");
}

// Preset 0 on A1:D4 with the texts it writes; preset 4 on A1:C5; a too small
// selection; the colour bands of preset 1; preset 10 without borders.
TEST_P(ReportViewTest, PresetsWriteTheirTotalsAndRefuseSmallSelections)
{
    ::WritePrivateProfileString("MxUfo", "ShowModel", "0", m_ini.c_str());
    Command(ID_FILE_NEW);
    CReportView* v = View();
    ASSERT_NE(v, nullptr);
    v->Book().Select(1, 1, 4, 4);
    v->ApplyTableStyle(0);
    EXPECT_EQ(Model().GetText(1, 4), "合计");
    EXPECT_EQ(Model().GetText(4, 1), "合计");
    const std::vector<std::tuple<int, int, const char*>> sums = {
        {4, 2, "SUM(B2:B3)"}, {4, 3, "SUM(C2:C3)"}, {2, 4, "SUM(B2:C2)"}, {3, 4, "SUM(B3:C3)"}, {4, 4, "SUM(B4:C4)"}};
    for (const auto& [r, c, f] : sums)
        EXPECT_EQ(Model().GetFormula(r, c), f) << r << "," << c;
    EXPECT_EQ(Model().CellFormat(3, 3).numberFormat, "0.00");
    EXPECT_EQ(Model().CellFormat(1, 2).hAlign, 3);
    EXPECT_EQ(Model().CellFormat(2, 2).hAlign, 4);

    v->Book().Select(6, 1, 10, 3);
    v->ApplyTableStyle(4);
    EXPECT_EQ(Model().GetText(10, 1), "合计");
    EXPECT_EQ(Model().GetFormula(10, 2), "SUM(B7:B9)");
    EXPECT_EQ(Model().GetFormula(10, 3), "SUM(C7:C9)");

    m_boxes.Push(IDOK);
    v->Book().Select(12, 1, 13, 2);
    v->ApplyTableStyle(2);
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(m_boxes.Boxes()[0].text), "所选区域错误，不能套用格式!\n所选区域至少为2x3");
    EXPECT_EQ(Model().GetText(12, 3), "");

    v->Book().Select(15, 1, 18, 4);
    v->ApplyTableStyle(1);
    EXPECT_EQ(Model().CellFormat(15, 2).patternFg, 0xC0C0C0u);
    EXPECT_EQ(Model().CellFormat(16, 1).patternFg, 0x00FFFFu);
    EXPECT_EQ(Model().CellFormat(16, 2).pattern, 0);

    v->Book().Select(20, 1, 20, 1);
    v->ApplyTableStyle(10);
    EXPECT_EQ(Model().CellFormat(20, 1).left.style, 0);
    EXPECT_EQ(Model().CellFormat(20, 1).pattern, 0);
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);
}

TEST_P(ReportViewTest, NumberFormatMenusGiveTheFormatOfTheMenuBuiltLast)
{
    ::WritePrivateProfileString("MxUfo", "ShowModel", "0", m_ini.c_str());
    Command(ID_FILE_NEW);
    CReportView* v = View();
    ASSERT_NE(v, nullptr);
    const struct
    {
        UINT popup, item;
        const char* format;
    } cases[] = {
        {ID_FORMAT_CURRENCY, 3001, "￥#,##0;[Red]￥-#,##0"},
        {ID_FORMAT_GENERAL, 3001, "0"},
        {ID_FORMAT_PERCENT, 3001, "0.00%"},
        {ID_FORMAT_FRACTION, 3000, "# ?/?"},
        {ID_FORMAT_CURRENCY, 3013, "￥* _-#,##0.00;￥* -#,##0.00;￥* _-\"-\"??;@"},
    };
    for (const auto& c : cases) {
        v->Book().Select(2, 2, 2, 2);
        t::QueuePopupMenuAnswer(c.item);
        Command(c.popup);
        EXPECT_EQ(Model().CellFormat(2, 2).numberFormat, c.format) << c.item;
    }
    // The items as the menu shows them: samples, the red negative one.
    CNumberFormatMenu menu(2);
    EXPECT_EQ(menu.GetMenuItemCount(), 14);
    EXPECT_STREQ(GetNumberFormatOfCommand(3014), nullptr);
    EXPECT_EQ(CNumberFormatMenu::RowsOf(2)[1]->crNegative, RGB(255, 0, 0));
}

// 表尺寸 refuses 0 and 40000 rows and takes 32767 x 256; 插入行 spins up to
// 32767 minus the rows; the table style list shows its picture.
TEST_P(ReportViewTest, TableSizeInsertCountAndStyleDialogs)
{
    const struct
    {
        const char* rows;
        const char* cols;
        bool closes;
    } sizes[] = {{"0", "5", false}, {"40000", "5", false}, {"32767", "256", true}, {"10", "257", false}, {"10", "1", true}};
    for (const auto& s : sizes) {
        CTableSizeDlg dlg;
        t::SetDialogScript(CTableSizeDlg::IDD, [&](CWnd* w) {
            t::TypeText(::GetDlgItem(w->m_hWnd, 1000), s.rows);
            t::TypeText(::GetDlgItem(w->m_hWnd, 1004), s.cols);
            if (!s.closes)
                m_boxes.Push(IDOK);  // the range message; the dialog stays
            t::Click(::GetDlgItem(w->m_hWnd, IDOK));
            if (!s.closes)
                t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        const INT_PTR r = dlg.DoModal();
        EXPECT_EQ(r == IDOK, s.closes) << s.rows << "x" << s.cols;
        if (s.closes) {
            EXPECT_EQ(dlg.m_nRows, std::atoi(s.rows));
        }
    }

    const struct
    {
        int max;
        int top;
    } counts[] = {{32767 - 32760, 7}, {50000, 32767}};
    for (const auto& c : counts) {
        CInsertCountDlg dlg;
        dlg.m_strLabel = "插入行数量";
        dlg.m_nMax = c.max;
        int lower = 0, upper = 0;
        CString caption;
        t::SetDialogScript(CInsertCountDlg::IDD, [&](CWnd* w) {
            ::SendMessage(::GetDlgItem(w->m_hWnd, 1057), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                          reinterpret_cast<LPARAM>(&upper));
            w->GetWindowText(caption);
            t::Click(::GetDlgItem(w->m_hWnd, IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(lower, 1);
        EXPECT_EQ(upper, c.top);
        EXPECT_EQ(std::string(caption), "插入行");
        EXPECT_EQ(dlg.m_nCount, 1);
    }

    CTableStyleDlg style;
    t::SetDialogScript(CTableStyleDlg::IDD, [&](CWnd* w) {
        EXPECT_EQ(::SendDlgItemMessage(w->m_hWnd, 1002, LB_GETCOUNT, 0, 0), 11);
        EXPECT_NE(::SendDlgItemMessage(w->m_hWnd, 1052, STM_GETIMAGE, 0, 0), 0);
        t::SelectItem(::GetDlgItem(w->m_hWnd, 1002), 4);
        ASSERT_TRUE(t::RenderToPng(w->m_hWnd, OutPath("TableStyle.png").c_str()));
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    ASSERT_EQ(style.DoModal(), IDOK);
    EXPECT_EQ(style.m_nStyle, 4);
}

// The template dialog: the industries of the installation's Templet (one
// per preset chart), their templates; OK loads one into a new report without a path, 使用空白页 starts
// blank, Cancel makes no window; the show-on-new setting is kept.
TEST_P(ReportViewTest, NewReportFromTheTemplateDialog)
{
    std::vector<std::string> industries, reports;
    t::SetDialogScript(CTemplateDlg::IDD, [&](CWnd* w) {
        HWND industry = ::GetDlgItem(w->m_hWnd, 1019), report = ::GetDlgItem(w->m_hWnd, 1012);
        for (int i = 0; i < ::SendMessage(industry, CB_GETCOUNT, 0, 0); ++i) {
            char buf[64] = {};
            ::SendMessage(industry, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
            industries.emplace_back(buf);
        }
        const int enterprise = static_cast<int>(::SendMessage(industry, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                              reinterpret_cast<LPARAM>("工业企业")));
        t::SelectItem(industry, enterprise);
        for (int i = 0; i < ::SendMessage(report, CB_GETCOUNT, 0, 0); ++i) {
            char buf[64] = {};
            ::SendMessage(report, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf));
            reports.emplace_back(buf);
        }
        t::SelectItem(report, static_cast<int>(::SendMessage(report, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                             reinterpret_cast<LPARAM>("资产负债表"))));
        ::SendDlgItemMessage(w->m_hWnd, 1051, BM_SETCHECK, BST_UNCHECKED, 0);
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    Command(ID_FILE_NEW);
    std::vector<std::string> expected{"工业企业", "商品流通企业", "行政事业单位"};
    std::sort(industries.begin(), industries.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(industries, expected);
    EXPECT_EQ(reports, (std::vector<std::string>{"利润表", "现金流量表", "资产负债表"}));
    CReportView* v = View();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Model().GetText(1, 1), "资产负债表");
    EXPECT_EQ(std::string(DecodeFormulaText(Model().GetFormula(4, 3).c_str())),
              "QC(\"101\",\"年\",\"\",\"\",\"\")+QC(\"102\",\"年\",\"\",\"\",\"\")");
    EXPECT_TRUE(v->GetDocument()->GetPathName().IsEmpty());
    // The amount columns show a total of ten digits with its separators and
    // cents (16 characters) at their shipped widths, not "#".
    for (int col : {3, 4, 7, 8}) {
        EXPECT_GE(Model().Sheet().ColWidth(col), 16 * 256) << col;
        EXPECT_GE(SheetColWidthPixels(Model().Sheet().ColWidth(col)), 16 * 6 + 4) << col;
    }
    EXPECT_EQ(::GetPrivateProfileInt("MxUfo", "ShowModel", 1, m_ini.c_str()), 0u);

    // Shown again when asked: Cancel makes no window, 使用空白页 a blank one.
    ::WritePrivateProfileString("MxUfo", "ShowModel", "1", m_ini.c_str());
    t::SetDialogScript(CTemplateDlg::IDD, [](CWnd* w) { t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL)); });
    Command(ID_FILE_NEW);
    EXPECT_EQ(Frame()->GetChildFrames().size(), 1u);
    EXPECT_EQ(::GetPrivateProfileInt("MxUfo", "ShowModel", 9, m_ini.c_str()), 1u);
    t::SetDialogScript(CTemplateDlg::IDD, [](CWnd* w) { t::Click(::GetDlgItem(w->m_hWnd, 1054)); });
    Command(ID_FILE_NEW);
    ASSERT_EQ(Frame()->GetChildFrames().size(), 2u);
    EXPECT_EQ(View()->Book().MaxRow(), 25);
    EXPECT_EQ(Model().GetText(1, 1), "");
}

// Every shipped template opened as a report shows, in the format state, no
// error in any cell: each formula cell shows the design text, also where it
// adds several ledger functions or reads other formula cells.
TEST_P(ReportViewTest, EveryShippedTemplateShowsTheDesignTextInTheFormatState)
{
    namespace fs = std::filesystem;
    int templates = 0, formulas = 0, combined = 0;
    for (const auto& industry : fs::directory_iterator(mx::ToUtf8(CTemplateDlg::TempletFolder().GetString()))) {
        for (const auto& file : fs::directory_iterator(industry.path())) {
            SCOPED_TRACE(file.path().string());
            CReportView* v = OpenReport(mx::FromUtf8(file.path().string()));
            ASSERT_NE(v, nullptr);
            ASSERT_TRUE(v->IsFormatState());
            ++templates;
            CSheetBook& book = Model();
            for (int sheet = 1; sheet <= book.SheetCount(); ++sheet) {
                book.SetActiveSheet(sheet);
                for (int r = 1; r <= book.Sheet().MaxRow(); ++r)
                    for (int c = 1; c <= book.Sheet().MaxCol(); ++c) {
                        const CSheetValue value = book.GetValue(r, c);
                        const std::string formula = DecodeFormulaText(book.GetFormula(r, c).c_str()).GetString();
                        EXPECT_NE(value.kind, CSheetValue::Error) << sheet << ":" << r << "," << c << " " << formula << " shows "
                                                                  << book.GetText(r, c);
                        if (formula.empty())
                            continue;
                        ++formulas;
                        // Several ledger functions added, or other formula cells read.
                        if (formula.find(")+") != std::string::npos || formula.find(")-") != std::string::npos ||
                            formula.find('"') == std::string::npos)
                            ++combined;
                        EXPECT_EQ(book.GetText(r, c), "公式单元") << sheet << ":" << r << "," << c << " " << formula;
                    }
            }
            if (fs::path(file.path()).filename().string() == mx::ToUtf8("资产负债表.VTS") &&
                industry.path().filename().string() == mx::ToUtf8("工业企业")) {
                for (const std::string& png : PngPaths("FormatState.png"))
                    ASSERT_TRUE(t::RenderToPng(Frame()->m_hWnd, png.c_str()));
            }
            v->GetDocument()->SetModifiedFlag(FALSE);
            Frame()->MDIGetActive()->SendMessage(WM_CLOSE);
        }
    }
    EXPECT_EQ(templates, 8);
    EXPECT_GT(formulas, 100);
    EXPECT_GT(combined, 10) << "formulas that combine ledger functions or formula cells";
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportViewTest,
                         ::testing::Values(CRoad{funcstest::EngineKind::Sqlite, false}, CRoad{funcstest::EngineKind::Postgres, false}),
                         funcstest::RoadName);

}  // namespace

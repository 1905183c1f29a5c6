// Guards the spreadsheet side of the form exchange: transfer cells that
// lose a line, colour, font flag, span or size on their way into a sheet
// and back, bad addresses that stop the other cells, pixel sizes that do
// not come back, and diagonals lost in the workbook file or in Excel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MxCodePage.h"
#include "OleDispatchDriver.h"
#include "SheetFormCells.h"

namespace {

// The VTS_ constants are string literals with one byte per argument, while InvokeHelper wants a
// BYTE pointer. Adjacent literals join, so VTS_I4 VTS_I4 describes two arguments.
const BYTE* Params(const char* p) { return reinterpret_cast<const BYTE*>(p); }

std::string FormCellsTempDir()
{
    const char* t = std::getenv("MX_TEST_TMP");
    std::string d = std::string(t ? t : "/tmp") + "/sheetformcells";
    std::filesystem::create_directories(d);
    return d;
}

// One cell as the form describes it.
struct FormCell
{
    const char* address;
    // Left, top, right and bottom in pixels, and it must agree with the bands set in WriteForm. B2
    // with one extra column starts at 40 and ends at 40 + 80 + 80 = 200.
    LONG rect[4];
    // Counts the additional columns and rows, not the total: 0 is a single cell, and 1 column on
    // B2 gives the merge B2:C2.
    LONG spanCols, spanRows;
    LONG widths[6];  // left, right, top, bottom, up, down
    LONG colors[6];
    LONG back, text;
    const char* face;
    // The size goes in as a pixel height and comes back in points, so both are listed: 16 pixels
    // become 12 points, three quarters of the number.
    LONG heightPx, points;
    bool bold, italic, underline, strike;
    // In tenths of a degree: 900 reaches the sheet as an orientation of 90.
    LONG escapement;
    LONG align;
    const char* content;
};

// Both tables follow the order of the widths and colors fields, since one index k is used for all
// four arrays.
const DISPID kWidthIds[6] = {FXC_WIDTH_LEFT, FXC_WIDTH_RIGHT, FXC_WIDTH_TOP, FXC_WIDTH_BOTTOM, FXC_WIDTH_DIAGUP, FXC_WIDTH_DIAGDOWN};
const DISPID kColorIds[6] = {FXC_COLOR_LEFT, FXC_COLOR_RIGHT, FXC_COLOR_TOP, FXC_COLOR_BOTTOM, FXC_COLOR_DIAGUP, FXC_COLOR_DIAGDOWN};

// Listed in the order in which a loaded collection returns its cells, row by row, because the test
// compares by index. B3 has neither text nor lines; its colours and font alone must be enough to
// bring it back.
const FormCell kCells[] = {
    {"B2", {40, 30, 200, 60}, 1, 0, {1, 2, 3, 0, 1, 2}, {0x0000FF, 0x00FF00, 0xFF0000, 0, 0x808080, 0x404040}, 0xCCFFCC, 0x0000FF, "黑体", 16, 12, true, false, true, true, 0, 0x10 | 1 | 4, "摘要"},
    {"D2", {200, 30, 290, 90}, 0, 1, {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}, 0xFFFFFF, 0, "宋体", 12, 9, false, true, false, false, 900, 0x10 | 0x20 | 2 | 8, "123.5"},
    {"B3", {40, 60, 120, 90}, 0, 0, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0xE0E0E0, 0x123456, "楷体", 20, 15, false, false, false, false, 0, 0x10 | 0x20, ""},
};

// Makes and attaches a transfer cell through the members the form calls.
void Attach(COleDispatchDriver& cells, const FormCell& f)
{
    IDispatch* p = nullptr;
    // A failed ASSERT returns from this helper only; the caller carries on.
    ASSERT_EQ(mx::CreateComponent(SHEET_PROGID_FORMCELL, &p), S_OK);
    cells.InvokeHelper(FXS_ADD, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_DISPATCH), p);
    // The driver takes over the reference from CreateComponent and releases it when it goes out of
    // scope. The cell lives on because the collection holds a reference of its own. Adding it
    // before its properties are set works because the sheet is not written until Update.
    COleDispatchDriver t(p);
    t.SetProperty(FXC_ADDRESS, VT_BSTR, f.address);
    t.InvokeHelper(FXC_SETRECT, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_I4 VTS_I4 VTS_I4 VTS_I4), f.rect[0], f.rect[1],
                   f.rect[2], f.rect[3]);
    t.SetProperty(FXC_SPANCOLS, VT_I4, f.spanCols);
    t.SetProperty(FXC_SPANROWS, VT_I4, f.spanRows);
    for (int k = 0; k < 6; ++k) {
        t.SetProperty(kWidthIds[k], VT_I4, f.widths[k]);
        t.SetProperty(kColorIds[k], VT_I4, f.colors[k]);
    }
    t.SetProperty(FXC_BACKCOLOR, VT_I4, f.back);
    t.SetProperty(FXC_TEXTCOLOR, VT_I4, f.text);
    t.SetProperty(FXC_FONTNAME, VT_BSTR, f.face);
    t.SetProperty(FXC_FONTSIZE, VT_I4, f.heightPx);
    // The arguments are variadic: a bool is promoted to int, which matches the BOOL expected for
    // VT_BOOL.
    t.SetProperty(FXC_BOLD, VT_BOOL, f.bold);
    t.SetProperty(FXC_ITALIC, VT_BOOL, f.italic);
    t.SetProperty(FXC_UNDERLINE, VT_BOOL, f.underline);
    t.SetProperty(FXC_STRIKEOUT, VT_BOOL, f.strike);
    t.SetProperty(FXC_ESCAPEMENT, VT_I4, f.escapement);
    t.SetProperty(FXC_ALIGN, VT_I4, f.align);
    t.SetProperty(FXC_TEXT, VT_BSTR, f.content);
}

// Writes the cells of kCells with the form's bands (columns of 40, 80, 80,
// 90 pixels, rows of 30) and a spacer at A1.
void WriteForm(const std::shared_ptr<CSheetBook>& book)
{
    CSheetFormCells* pCells = CSheetFormCells::Create(book);
    // The driver owns the collection from here on. pCells is used beside it for Update and is
    // valid only while the driver lives.
    COleDispatchDriver cells(pCells);
    IDispatch* spacer = nullptr;
    ASSERT_EQ(mx::CreateComponent(SHEET_PROGID_FORMCELL, &spacer), S_OK);
    cells.InvokeHelper(FXS_ADD, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_DISPATCH), spacer);
    // The temporary driver releases the spacer at the end of this statement, so the pointer must
    // not be used afterwards. With nothing but an address set, the cell must leave A1 blank.
    COleDispatchDriver(spacer).SetProperty(FXC_ADDRESS, VT_BSTR, "A1");
    cells.SetProperty(FXS_COLS, VT_I4, 4);
    cells.SetProperty(FXS_ROWS, VT_I4, 3);
    const LONG widths[] = {40, 80, 80, 90};
    // Bands count from 0 while sheet columns count from 1, so band 1 with its 80 pixels is column
    // B.
    for (LONG j = 0; j < 4; ++j)
        cells.InvokeHelper(FXS_COLWIDTH, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, Params(VTS_I4 VTS_I4), j, widths[j]);
    for (LONG i = 0; i < 3; ++i)
        cells.InvokeHelper(FXS_ROWHEIGHT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, Params(VTS_I4 VTS_I4), i, 30L);
    for (const FormCell& f : kCells)
        Attach(cells, f);
    // True means that every cell was written; a single bad address makes it false.
    EXPECT_TRUE(pCells->Update());
}

// Sends kCells through a collection into the sheet, checks the sheet itself, then loads a second
// collection from the same book and compares it with kCells. Checking the sheet in between catches
// errors that would cancel out on the way back.
TEST(SheetFormCells, CellsReachTheSheetAndComeBackWithAllTheyCarry)
{
    auto book = std::make_shared<CSheetBook>();
    WriteForm(book);
    CSheetSheet& s = book->Sheet();
    // Either no cell was created at all, or it exists without content.
    EXPECT_TRUE(s.Cell(1, 1) == nullptr || s.Cell(1, 1)->IsBlank());  // the spacer writes nothing
    ASSERT_NE(s.MergeAt(2, 2), nullptr);
    EXPECT_EQ(*s.MergeAt(2, 2), (CSheetRange{2, 2, 2, 3}));
    // MergeAt finds a merge from any cell it covers: D3 is the lower half of D2:D3.
    EXPECT_EQ(*s.MergeAt(3, 4), (CSheetRange{2, 4, 3, 4}));
    const CSheetCellFormat& f = book->CellFormat(2, 2);
    // Line widths of 1, 2 and 3 pixels become styles 1, 2 and 5, and width 0 means no line.
    EXPECT_EQ(f.left.style, 1);
    EXPECT_EQ(f.right.style, 2);
    EXPECT_EQ(f.top.style, 5);
    EXPECT_EQ(f.bottom.style, 0);
    EXPECT_EQ(f.diagUp, (CSheetBorder{1, 0x808080}));
    EXPECT_EQ(f.diagDown, (CSheetBorder{2, 0x404040}));
    // The background colour is stored as pattern 1 with the colour as the pattern's foreground.
    EXPECT_EQ(f.pattern, 1);
    EXPECT_EQ(f.patternFg, 0xCCFFCCu);
    EXPECT_EQ(f.font.size, 12);
    EXPECT_TRUE(f.font.bBold && f.font.bUnderline && f.font.bStrike && !f.font.bItalic);
    EXPECT_EQ(f.hAlign, kAlignCenter);
    EXPECT_EQ(f.vAlign, kVAlignCenter);
    EXPECT_TRUE(f.bWrap);
    // The text "123.5" is stored as a number, yet it must come back below as the same text.
    EXPECT_EQ(book->GetType(2, 4), kTypeNumber);  // typed as a user would
    EXPECT_EQ(book->CellFormat(2, 4).orientation, 90);
    EXPECT_EQ(s.ColWidth(2), SheetPixelsToColWidth(80));

    CSheetFormCells* pBack = CSheetFormCells::Create(book);
    COleDispatchDriver back(pBack);
    back.InvokeHelper(FXS_LOAD, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_NONE));
    LONG count = 0;
    back.GetProperty(FXS_COUNT, VT_I4, &count);
    // The blank spacer and the covered cells C2 and D3 are not counted. This has to be an ASSERT,
    // because the loop uses the count to index kCells.
    ASSERT_EQ(count, 3);
    // Reading order: B2, D2, B3.
    for (LONG i = 0; i < count; ++i) {
        const FormCell& e = kCells[i];
        SCOPED_TRACE(e.address);
        IDispatch* p = nullptr;
        back.InvokeHelper(FXS_ITEM, DISPATCH_PROPERTYGET, VT_DISPATCH, &p, Params(VTS_I4), i);
        ASSERT_NE(p, nullptr);
        COleDispatchDriver t(p);
        CString address, face, text;
        t.GetProperty(FXC_ADDRESS, VT_BSTR, &address);
        EXPECT_STREQ(address, e.address);
        LONG r[4] = {};
        // The rectangle comes back through pointers. The new collection was given no rectangles,
        // so these must follow from the sheet's own column widths, row heights and merges.
        t.InvokeHelper(FXC_GETRECT, DISPATCH_METHOD, VT_EMPTY, nullptr, Params(VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4), &r[0], &r[1], &r[2],
                       &r[3]);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(r[k], e.rect[k]) << k;
        auto get = [&](DISPID id) {
            LONG v = 0;
            t.GetProperty(id, VT_I4, &v);
            return v;
        };
        auto flag = [&](DISPID id) {
            BOOL v = FALSE;
            t.GetProperty(id, VT_BOOL, &v);
            return v != FALSE;
        };
        EXPECT_EQ(get(FXC_SPANCOLS), e.spanCols);
        EXPECT_EQ(get(FXC_SPANROWS), e.spanRows);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(get(kWidthIds[k]), e.widths[k]) << k;
            EXPECT_EQ(get(kColorIds[k]), e.colors[k]) << k;
        }
        EXPECT_EQ(get(FXC_BACKCOLOR), e.back);
        EXPECT_EQ(get(FXC_TEXTCOLOR), e.text);
        t.GetProperty(FXC_FONTNAME, VT_BSTR, &face);
        EXPECT_STREQ(face, e.face);
        EXPECT_EQ(get(FXC_FONTSIZE), e.points);
        EXPECT_EQ(flag(FXC_BOLD), e.bold);
        EXPECT_EQ(flag(FXC_ITALIC), e.italic);
        EXPECT_EQ(flag(FXC_UNDERLINE), e.underline);
        EXPECT_EQ(flag(FXC_STRIKEOUT), e.strike);
        EXPECT_EQ(get(FXC_ESCAPEMENT), e.escapement);
        // The flags are compared as a whole, so a lost bit fails even if the cell would look the
        // same.
        EXPECT_EQ(get(FXC_ALIGN), e.align);
        t.GetProperty(FXC_TEXT, VT_BSTR, &text);
        EXPECT_STREQ(text, e.content);
    }
}

TEST(SheetFormCells, BadAddressesAndForeignObjectsAreRefusedAlone)
{
    auto book = std::make_shared<CSheetBook>();
    CSheetFormCells* pCells = CSheetFormCells::Create(book);
    COleDispatchDriver cells(pCells);
    // The good address C3 comes last, so it is reached only if the bad ones before it do not stop
    // the update.
    for (const char* address : {"ZZZZ1", "B0", "", "C3:D4", "C3"}) {
        CSheetTransferCell* t = CSheetTransferCell::Create();
        t->m_sAddress = address;
        t->m_sText = address;
        // Raised by hand because the members are filled directly and no property setter runs.
        t->m_bCarries = true;
        // Add accepts a cell whatever its address; bad ones are reported later, by Update. The
        // collection keeps its own reference, so the one from Create is released here.
        EXPECT_TRUE(pCells->Add(t));
        t->Release();
    }
    CSheetFormCells* pOther = CSheetFormCells::Create(book);
    EXPECT_FALSE(pCells->Add(pOther));  // not a transfer cell
    pOther->Release();
    EXPECT_FALSE(pCells->Update());
    EXPECT_EQ(book->GetText(3, 3), "C3");
    // Nothing may have been written below row 3 by one of the refused addresses.
    EXPECT_EQ(book->Sheet().LastRowWithData(), 3);
}

TEST(SheetFormCells, PixelSizesComeBackUnchanged)
{
    auto book = std::make_shared<CSheetBook>();
    COleDispatchDriver cells(CSheetFormCells::Create(book));
    // 0 stands for the sheet's default size, which no band of a form has.
    for (LONG px = 1; px <= 600; ++px) {
        cells.InvokeHelper(FXS_COLWIDTH, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, Params(VTS_I4 VTS_I4), 2L, px);
        cells.InvokeHelper(FXS_ROWHEIGHT, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, Params(VTS_I4 VTS_I4), 4L, px);
        // Starting at -1, which is never a valid size here, shows when a call returns without
        // filling in the result.
        LONG w = -1, h = -1;
        cells.InvokeHelper(FXS_COLWIDTH, DISPATCH_PROPERTYGET, VT_I4, &w, Params(VTS_I4), 2L);
        cells.InvokeHelper(FXS_ROWHEIGHT, DISPATCH_PROPERTYGET, VT_I4, &h, Params(VTS_I4), 4L);
        ASSERT_EQ(w, px);
        ASSERT_EQ(h, px);
    }
    bool refused = false;
    try {
        // Band -1 does not exist, and the error reaches the caller as an exception. The two
        // classes caught below do not derive from each other, so each needs its own handler; both
        // are thrown as pointers and must be freed with Delete.
        cells.InvokeHelper(FXS_COLWIDTH, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, Params(VTS_I4 VTS_I4), -1L, 10L);
    } catch (COleException* e) {
        refused = true;
        e->Delete();
    } catch (COleDispatchException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

// Returns an empty string when the file is missing, so it can also be used in a failure message.
std::string FormCellsSlurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(SheetFormCells, DiagonalsSurviveTheWorkbookFileAndExcel)
{
    auto book = std::make_shared<CSheetBook>();
    WriteForm(book);
    const std::string vts = FormCellsTempDir() + "/diag.vts";
    ASSERT_EQ(book->Write(vts, kFileVts), "");
    CSheetBook again;
    ASSERT_EQ(again.Read(vts), "");
    EXPECT_EQ(again.CellFormat(2, 2), book->CellFormat(2, 2));
    // D2 has no diagonals, so a reader that invents them or mixes up cells fails here.
    EXPECT_EQ(again.CellFormat(2, 4), book->CellFormat(2, 4));
    EXPECT_EQ(again.CellFormat(2, 4).diagUp.style, 0);

    // The workbook file has been checked by now; a skip leaves out the Excel half only.
    if (!std::filesystem::exists("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed";
    const std::string xlsx = FormCellsTempDir() + "/diag.xlsx";
    ASSERT_EQ(book->Write(xlsx, kFileExcel), "");
    const std::string script = FormCellsTempDir() + "/diag.py", out = FormCellsTempDir() + "/diag.txt";
    {
        std::ofstream py(script);
        // An Excel border has a single diagonal line style and colour plus one flag for each
        // direction. B2 has two different diagonals, so only one look can be kept: the expected
        // medium and 404040 are those of the downward line, not the thinner 808080 of the upward
        // one.
        py << "import sys, openpyxl\n"
              "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
              "b = ws['B2'].border\n"
              "print(b.diagonalUp, b.diagonalDown, b.diagonal.style, b.diagonal.color.rgb)\n"
              "print(ws['D2'].border.diagonalUp, ws['D2'].border.diagonalDown)\n";
    }
    ASSERT_EQ(std::system(("/usr/bin/python3 " + script + " '" + xlsx + "' > " + out + " 2>&1").c_str()), 0) << FormCellsSlurp(out);
    EXPECT_EQ(FormCellsSlurp(out), "True True medium FF404040\nFalse False\n");
}

}  // namespace

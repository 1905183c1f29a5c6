// Guards the spreadsheet exchange of a form: bands that do not become the
// sheet's rows and columns, spans that are not merged, lines, diagonals,
// colours, fonts or alignment lost on the way into a sheet, into an Excel
// file read by an outside reader, and back into a form; the spacers of a
// form that does not start at the corner; a form with a gap refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FormTestSupport.h"
#include "MxCodePage.h"
#include "SheetFormCells.h"

namespace {

using formtest::CFormWindow;

// Sends a small form into a sheet book in memory, writes that book as an Excel file for openpyxl
// to read, and turns the book back into a second form that must equal the first. Each Spec is one
// cell: Build creates the form from the kForm table, and the same table is the expectation after
// the way back. ReadBack checks the file between the two conversions. The last test covers forms
// with and without an empty band before the first cell, a gap between cells, and null arguments.
struct Spec
{
    const char* name;
    RECT rect;
    BYTE widths[6];  // left, right, top, bottom, oblique 45, oblique 135
    COLORREF colors[6];
    COLORREF back, text;
    const char* face;
    LONG height;
    bool bold, italic, underline, strike;
    LONG escapement;
    UINT align;
    const char* content;
};

// Index k in both arrays stands for the same line as slot k of Spec::widths and Spec::colors, so
// the order has to be changed in all of these places together.
const UINT kWidthProps[6] = {CPI_BW_LEFT, CPI_BW_RIGHT, CPI_BW_TOP, CPI_BW_BOTTOM, CPI_BW_OBLIQUE45, CPI_BW_OBLIQUE135};
const UINT kColorProps[6] = {CPI_BC_LEFT, CPI_BC_RIGHT, CPI_BC_TOP, CPI_BC_BOTTOM, CPI_BC_OBLIQUE45, CPI_BC_OBLIQUE135};

// A voucher head over two bands: a title across three columns, below it a
// cell of two rows and four small cells; the form starts at (10, 20).
const Spec kForm[] = {
    {"T", {10, 20, 280, 60}, {1, 1, 2, 1, 0, 0}, {0, 0, 0xFF0000, 0, 0, 0}, 0xCCFFFF, 0x000080, "黑体", -20, true, false, true, false, 0, 0x10 | 0x20 | 1 | 4, "记账凭证"},
    {"D", {10, 60, 100, 120}, {3, 1, 1, 1, 2, 1}, {0x0000FF, 0, 0, 0, 0x008000, 0x800000}, 0xFFFFFF, 0, "宋体", -12, false, true, false, true, 0, 0x10 | 8, "摘要"},
    {"E", {100, 60, 190, 90}, {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}, 0xE0E0E0, 0x404040, "楷体", -16, false, false, false, false, 900, 0x10 | 2, "借方"},
    {"F", {190, 60, 280, 90}, {1, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}, 0xE0E0E0, 0, "宋体", -12, false, false, false, false, 0, 0x10 | 0x20, "12.50"},
    {"G", {100, 90, 190, 120}, {1, 1, 1, 1, 0, 3}, {0, 0, 0, 0, 0, 0x0000FF}, 0xFFFFFF, 0, "宋体", -12, true, true, false, false, 0, 0x10 | 1, ""},
    {"H", {190, 90, 280, 120}, {1, 2, 1, 2, 0, 0}, {0, 0x00FF00, 0, 0x00FF00, 0, 0}, 0xFFFFFF, 0, "宋体", -12, false, false, false, false, 0, 0x10, "100"},
};

// Lines go in through SetProperty, the font and the back and text colours straight into the
// members. Fields of lf that are not named here stay zero.
void Build(CFormWindow& w, const Spec* specs, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const Spec& s = specs[i];
        CEditCell* c = w.AddEdit(s.name, s.rect, CELLTYPE_TEXT, s.content);
        for (int k = 0; k < 6; ++k) {
            c->SetProperty(s.widths[k], kWidthProps[k]);
            c->SetProperty(s.colors[k], kColorProps[k]);
        }
        c->m_crBack = s.back;
        c->m_crText = s.text;
        LOGFONTA lf{};
        lf.lfHeight = s.height;
        lf.lfWeight = s.bold ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = s.italic, lf.lfUnderline = s.underline, lf.lfStrikeOut = s.strike;
        lf.lfEscapement = s.escapement;
        std::strcpy(lf.lfFaceName, s.face);
        c->m_lfFont = lf;
        c->SetTextFormat(s.align);
    }
}

std::string Slurp(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The sheet as an outside reader sees the Excel file.
std::string ReadBack(const std::string& xlsx)
{
    const std::string script = TmpPath("sheetexchange.py"), out = TmpPath("sheetexchange.txt");
    {
        // The inner block closes the stream at its end, so the script is on disk in full before
        // Python is started.
        std::ofstream py(script);
        py << "import sys, openpyxl\n"
              "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
              "print(sorted(str(m) for m in ws.merged_cells.ranges))\n"
              "for a in ['B2', 'B3', 'C3', 'D3', 'C4', 'D4']:\n"
              "    c = ws[a]; b = c.border; f = c.font\n"
              "    print(a, c.value, b.left.style, b.right.style, b.top.style, b.bottom.style,\n"
              "          b.diagonalUp, b.diagonalDown, b.diagonal.style if b.diagonal else None,\n"
              "          f.name, f.sz, f.b, f.i, f.u, f.strike, c.fill.fgColor.rgb, c.alignment.horizontal, c.alignment.vertical)\n"
              "print([ws.row_dimensions[r].height or ws.sheet_format.defaultRowHeight for r in range(1, 5)])\n"
              "print([round(ws.column_dimensions[c].width, 2) for c in 'ABCD'])\n";
    }
    // 2>&1 puts Python's error text into the same file, so a failed run shows its traceback in the
    // test message.
    const std::string cmd = "/usr/bin/python3 " + script + " '" + xlsx + "' > " + out + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Slurp(out);
    return Slurp(out);
}

class SheetExchange : public CUiTest
{
};

TEST_F(SheetExchange, FormGoesToExcelAndComesBackEqual)
{
    CFormWindow w;
    Build(w, kForm, std::size(kForm));
    auto book = std::make_shared<CSheetBook>();
    CSheetFormCells* pCells = CSheetFormCells::Create(book);
    ASSERT_TRUE(w.ctrl->SaveTblToExcel(pCells));
    // Two spacers carry the empty band left of and above the first cell.
    ASSERT_EQ(pCells->Count(), static_cast<int>(std::size(kForm)) + 2);
    EXPECT_EQ(pCells->Item(0)->m_sAddress, "A1");
    EXPECT_EQ(pCells->Item(1)->m_sAddress, "A2");
    EXPECT_FALSE(pCells->Item(0)->m_bCarries);
    // Comes before the book is written and loaded: both later steps read the book and not pCells.
    EXPECT_TRUE(pCells->Update());

    // Without Python the file check is left out, while the way back below still runs, as it reads
    // the book in memory and not the file.
    if (std::filesystem::exists("/usr/bin/python3")) {
        const std::string xlsx = OutPath("SheetExchange.xlsx");
        ASSERT_EQ(book->Write(xlsx, kFileExcel), "");
        // The values follow from kForm: a font height of -20 pixels is 20 * 72 / 96 = 15.0 points,
        // a row of 40 pixels is 30.0 points, widths 1, 2 and 3 become thin, medium and thick, and
        // the COLORREF 0xCCFFFF, which has blue in front, turns into the RGB value FFFFCC.
        const std::string expected = mx::ToUtf8(
            "['B2:D2', 'B3:B4']\n"
            "B2 记账凭证 thin thin medium thin False False None 黑体 15.0 True False single None FFFFFFCC center center\n"
            "B3 摘要 thick thin thin thin True True thin 宋体 9.0 False True None True FFFFFFFF left None\n"
            "C3 借方 thin thin thin thin False False None 楷体 12.0 False False None None FFE0E0E0 right top\n"
            "D3 12.50 thin thin thin thin False False None 宋体 9.0 False False None None FFE0E0E0 left top\n"
            "C4 None thin thin thin thin False True thick 宋体 9.0 True True None None FFFFFFFF center top\n"
            "D4 100 thin medium thin medium False False None 宋体 9.0 False False None None FFFFFFFF left top\n"
            "[15.0, 30.0, 22.5, 22.5]\n");
        const std::string got = ReadBack(xlsx);
        // The last '[' starts the line of column widths, which is compared apart. Its numbers
        // equal (pixels + 5) / 7: 10 pixels give 2.14 and 90 give 13.57.
        EXPECT_EQ(got.substr(0, got.rfind('[')), expected);
        EXPECT_EQ(got.substr(got.rfind('[')), "[2.14, 13.57, 13.57, 13.57]\n");
    }

    CSheetFormCells* pBack = CSheetFormCells::Create(book);
    pBack->Load();
    CFormWindow back;
    ASSERT_TRUE(back.ctrl->SaveExcelToTbl(pBack, ""));
    pBack->Release();
    pCells->Release();
    ASSERT_EQ(back.ctrl->m_layout.m_cells.size(), std::size(kForm));
    // Names do not make the round trip: the second form names each cell by its sheet address. Left
    // edges 10, 100 and 190 make columns B, C and D, top edges 20, 60 and 90 make rows 2, 3 and 4,
    // so G at (100, 90) is C4.
    const char* const addresses[] = {"B2", "B3", "C3", "D3", "C4", "D4"};
    for (std::size_t i = 0; i < std::size(kForm); ++i) {
        const Spec& e = kForm[i];
        const CTableCell* c = back.ctrl->m_layout.m_cells[i];
        SCOPED_TRACE(e.name);
        EXPECT_STREQ(c->m_sName, addresses[i]);
        // The offset (10, 20) has to survive as well, although the spacers that carry it do not
        // come back as cells.
        EXPECT_EQ(CRect(c->m_rect), CRect(e.rect));
        EXPECT_STREQ(const_cast<CTableCell*>(c)->GetContent(0), e.content);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(const_cast<CTableCell*>(c)->GetProperty(kWidthProps[k]), e.widths[k]) << k;
            EXPECT_EQ(const_cast<CTableCell*>(c)->GetProperty(kColorProps[k]), e.colors[k]) << k;
        }
        EXPECT_EQ(c->m_crBack, e.back);
        EXPECT_EQ(c->m_crText, e.text);
        EXPECT_STREQ(c->m_lfFont.lfFaceName, e.face);
        EXPECT_EQ(c->m_lfFont.lfHeight, e.height);
        // Weight is compared as bold or not bold, so the exact number may change on the way.
        EXPECT_EQ(c->m_lfFont.lfWeight > FW_NORMAL, e.bold);
        EXPECT_EQ(c->m_lfFont.lfItalic != 0, e.italic);
        EXPECT_EQ(c->m_lfFont.lfUnderline != 0, e.underline);
        EXPECT_EQ(c->m_lfFont.lfStrikeOut != 0, e.strike);
        EXPECT_EQ(c->m_lfFont.lfEscapement, e.escapement);
        EXPECT_EQ(c->GetTextFormat(), e.align);
    }
}

TEST_F(SheetExchange, CornerFormsNeedNoSpacersAndGapsAreRefused)
{
    struct Case
    {
        RECT first, second;
        BOOL ok;
        int objects;  // transfer objects attached
    };
    const Case cases[] = {
        {{0, 0, 90, 30}, {90, 0, 180, 30}, TRUE, 2},
        {{0, 20, 90, 50}, {90, 20, 180, 50}, TRUE, 3},  // only the top spacer, at A1
        {{0, 0, 90, 30}, {100, 0, 190, 30}, FALSE, 2},  // a gap: 100 is no edge
    };
    for (const Case& k : cases) {
        CFormWindow w;
        w.AddEdit("X", k.first);
        w.AddEdit("Y", k.second);
        auto book = std::make_shared<CSheetBook>();
        CSheetFormCells* pCells = CSheetFormCells::Create(book);
        EXPECT_EQ(w.ctrl->SaveTblToExcel(pCells), k.ok);
        // A refused form still leaves its objects attached: the gap case expects FALSE and 2
        // together.
        EXPECT_EQ(pCells->Count(), k.objects);
        if (k.first.top != 0) {
            EXPECT_EQ(pCells->Item(0)->m_sAddress, "A1");
        }
        pCells->Release();
    }
    CFormWindow w;
    // A null transfer object is answered with FALSE in both directions.
    EXPECT_FALSE(w.ctrl->SaveTblToExcel(nullptr));
    EXPECT_FALSE(w.ctrl->SaveExcelToTbl(nullptr, ""));
}

}  // namespace

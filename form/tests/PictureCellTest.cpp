// Guards the picture cell: placements that show the wrong part of the
// picture or spill out of the cell, records that lose the picture or its
// flag, old and unknown versions, content by file, handle and byte array
// (a handle number naming no block refused), and the picture page's
// transfer for one and for several cells.
#include <gtest/gtest.h>

#include <filesystem>

#include "FormDesignRes.h"
#include "FormTestSupport.h"
#include "KindTestSupport.h"
#include "MxGlobalMem.h"
#include "MxMessageBox.h"
#include "PictureCell.h"
#include "SpecSheet.h"
#include "UiTest.h"

namespace fs = std::filesystem;
using kindtest::Dword;
using kindtest::PictureRecord;
using kindtest::SolidPicture;

namespace {

using Piece = CPictureCell::Piece;

std::string RectStr(const CRect& r)
{
    char b[64];
    std::snprintf(b, sizeof b, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
    return b;
}

std::string Pieces(const std::vector<Piece>& v)
{
    std::string s;
    for (const Piece& p : v)
        s += (s.empty() ? "" : " ") + RectStr(p.source) + ">" + RectStr(p.dest);
    return s;
}

}  // namespace

class PictureCell : public CUiTest
{
};

TEST_F(PictureCell, Placements)
{
    struct Case
    {
        const char* name;
        int align;
        CRect area;
        int w, h;  // drawn size (picture 40 × 20 unless zoomed)
        const char* expect;
    };
    const CRect A(10, 10, 110, 70);  // 100 × 60
    const Case cases[] = {
        {"left top", 1 | 8, A, 40, 20, "0,0,40,20>10,10,50,30"},
        {"right bottom", 2 | 16, A, 40, 20, "0,0,40,20>70,50,110,70"},
        {"centred", 4 | 32, A, 40, 20, "0,0,40,20>40,30,80,50"},
        // Wider than the cell: its right part flush with the right border.
        {"right of a wide picture", 2 | 8, CRect(10, 10, 30, 70), 40, 20, "20,0,40,20>10,10,30,30"},
        {"centre of a wide picture", 4 | 8, CRect(10, 10, 31, 70), 40, 20, "10,0,30,20>10,10,30,30"},
        {"zoomed twice", 1 | 8, A, 80, 40, "0,0,40,20>10,10,90,50"},
        // Twice as wide and one and a half times as high: two full copies,
        // then two cut to half height.
        {"tile", 64, CRect(0, 0, 80, 30), 40, 20, "0,0,40,20>0,0,40,20 0,0,40,20>40,0,80,20 0,0,40,10>0,20,40,30 0,0,40,10>40,20,80,30"},
        // 2:1 cell, 40 × 20 picture of the same aspect: all of it.
        {"fill same aspect", 128, CRect(0, 0, 100, 50), 40, 20, "0,0,40,20>0,0,100,50"},
        {"fill square cell", 128, CRect(0, 0, 50, 50), 40, 20, "10,0,30,20>0,0,50,50"},
        {"two horizontal anchors draw nothing", 1 | 2 | 8, A, 40, 20, ""},
        {"no vertical anchor draws nothing", 4, A, 40, 20, ""},
        {"empty area", 36, CRect(0, 0, 0, 10), 40, 20, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(Pieces(CPictureCell::Place(k.align, k.area, k.w, k.h, 40, 20)), k.expect);
    }
    // A square picture on a 2:1 cell: its middle half-height band.
    EXPECT_EQ(Pieces(CPictureCell::Place(128, CRect(0, 0, 100, 50), 40, 40, 40, 40)), "0,10,40,30>0,0,100,50");
}

TEST_F(PictureCell, ConstructionCopiesAndAlignment)
{
    CPictureCell fresh(nullptr, 1, "", CRect(0, 0, 50, 50));
    EXPECT_EQ(fresh.m_byKind, CELLKIND_PICTURE);
    EXPECT_EQ(fresh.m_dwStyle, 0x240000u);
    EXPECT_EQ(fresh.m_dwCompressed, 1u);
    fresh.m_pic = SolidPicture(4, 3, RGB(1, 2, 3));
    fresh.SetExtAlign(64);
    EXPECT_EQ(fresh.GetExtAlign(), 64);
    fresh.m_dwStyle |= CELLSTYLE_MULTILINE;
    fresh.SetExtAlign(9);  // the whole style word
    EXPECT_EQ(fresh.m_dwStyle, 9u << 16);
    std::unique_ptr<CTableCell> copy(fresh.Clone(0));
    auto* pc = dynamic_cast<CPictureCell*>(copy.get());
    ASSERT_TRUE(pc);
    EXPECT_EQ(pc->m_pic.GetWidth(), 4u);
    EXPECT_EQ(pc->m_dwStyle, 9u << 16);
    CEditCell edit(nullptr, 2, "x", CRect(0, 0, 10, 10));
    std::unique_ptr<CTableCell> from(CTableCell::ConvertKind(edit, CELLKIND_PICTURE, 0));
    auto* pf = dynamic_cast<CPictureCell*>(from.get());
    ASSERT_TRUE(pf);
    EXPECT_TRUE(pf->m_pic.IsEmpty());
    EXPECT_EQ(pf->m_dwCompressed, 0u);
    EXPECT_EQ(pf->m_dwStyle, 0x240000u);
    // Plain text content removes the picture.
    fresh.SetContent("文字", CCO_NORMAL);
    EXPECT_TRUE(fresh.m_pic.IsEmpty());
    EXPECT_EQ(fresh.m_sContent, "文字");
}

TEST_F(PictureCell, RecordsByVersion)
{
    CPictureCell c(nullptr, 1, "图", CRect(0, 0, 50, 50));
    c.m_sName = "P1";
    c.m_pic = SolidPicture(5, 4, RGB(10, 20, 30));
    struct Case
    {
        const char* name;
        DWORD compressed;
    } cases[] = {{"pixels", 0}, {"jpeg", 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.m_dwCompressed = k.compressed;
        const std::string bytes = kindtest::Write(c);
        CString error;
        auto back = kindtest::Read(CELLKIND_PICTURE, bytes, FORM_VERSION_CURRENT, &error);
        ASSERT_TRUE(back) << error.GetString();
        auto* p = static_cast<CPictureCell*>(back.get());
        EXPECT_EQ(p->m_dwCompressed, k.compressed);
        EXPECT_EQ(p->m_pic.GetWidth(), 5u);
        EXPECT_EQ(p->m_pic.GetHeight(), 4);
        EXPECT_EQ(p->m_sName, "P1");
        EXPECT_EQ(kindtest::Write(*p), bytes);  // saved again unchanged
    }
    // 2.2 stores no flag (and its common record no tip text): the picture
    // follows the common record at once.
    c.m_dwCompressed = 0;
    const std::string common22 = kindtest::CommonBytes(c).substr(1);
    const std::string old = common22 + PictureRecord(c.m_pic, PICKIND_BMP);
    CString error;
    auto back = kindtest::Read(CELLKIND_PICTURE, old, FORM_VERSION_22, &error);
    ASSERT_TRUE(back) << error.GetString();
    EXPECT_EQ(static_cast<CPictureCell*>(back.get())->m_pic.GetWidth(), 5u);
    EXPECT_EQ(static_cast<CPictureCell*>(back.get())->m_dwCompressed, 1u);
}

TEST_F(PictureCell, BrokenRecordsAreRefused)
{
    CPictureCell c(nullptr, 1, "", CRect(0, 0, 50, 50));
    c.m_pic = SolidPicture(3, 3, RGB(9, 9, 9));
    c.m_dwCompressed = 0;
    const std::string good = kindtest::Write(c);
    const std::string common = kindtest::CommonBytes(c);
    struct Case
    {
        const char* name;
        std::string bytes;
        DWORD version;
    } cases[] = {
        {"version 2.7", good, 0x20007},
        {"cut in the flag", good.substr(0, common.size() + 2), FORM_VERSION_CURRENT},
        {"cut in the picture", good.substr(0, good.size() - 3), FORM_VERSION_CURRENT},
        {"wrong tag", common + Dword(0) + kindtest::Counted("PICTURX") + good.substr(common.size() + 4 + 8), FORM_VERSION_CURRENT},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CString error;
        CFormArchive ar(reinterpret_cast<const BYTE*>(k.bytes.data()), k.bytes.size(), k.version);
        std::unique_ptr<CTableCell> cell(CTableCell::ReadNew(CELLKIND_PICTURE, nullptr, ar, &error));
        EXPECT_FALSE(cell);
        EXPECT_FALSE(error.IsEmpty());
    }
}

TEST_F(PictureCell, ContentByHandleArrayAndFile)
{
    CPictureCell c(nullptr, 1, "", CRect(0, 0, 50, 50));
    c.m_pic = SolidPicture(6, 2, RGB(200, 0, 0));
    // A BMP handed out as a handle number comes back through it.
    const CString h = c.GetContent(CCO_PIC_BMP_DATA);
    ASSERT_FALSE(h.IsEmpty());
    CPictureCell d(nullptr, 2, "", CRect(0, 0, 50, 50));
    EXPECT_TRUE(d.SetContent(h, CCO_PIC_BMP_DATA));
    EXPECT_EQ(d.m_pic.GetWidth(), 6u);
    ::GlobalFree(reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(std::strtoull(h, nullptr, 10))));
    // Numbers naming no block, and texts that are no numbers, change nothing.
    for (const char* bad : {"0", "123456789", "12x", "", "-5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(d.SetContent(bad, CCO_PIC_JPG_DATA));
        EXPECT_EQ(d.m_pic.GetWidth(), 6u);
    }
    // A byte array: "BM" is read as BMP, anything else as JPEG.
    VARIANT v;
    ::VariantInit(&v);
    c.GetContentEx(&v);
    ASSERT_EQ(v.vt, VT_ARRAY | VT_UI1);
    CPictureCell e(nullptr, 3, "", CRect(0, 0, 50, 50));
    e.SetContentEx(v);
    EXPECT_EQ(e.m_pic.GetWidth(), 6u);
    ::VariantClear(&v);
    VARIANT text;
    text.vt = VT_I4;
    text.lVal = 3;
    e.SetContentEx(text);
    EXPECT_TRUE(e.m_pic.IsEmpty());

    // A file, in run mode (no question), then one that is not there.
    formtest::CFormWindow w;
    auto* f = new CPictureCell(w.ctrl, w.ctrl->NextCellId(), "", CRect(0, 0, 50, 50));
    w.ctrl->AddCell(f);
    const std::string path = TmpPath("picture-cell.bmp");
    ASSERT_TRUE(c.m_pic.SaveBmpFile(path.c_str()));
    EXPECT_TRUE(f->SetContent(path.c_str(), CCO_FILENAME));
    EXPECT_EQ(f->m_pic.GetWidth(), 6u);
    EXPECT_EQ(f->m_dwCompressed, 0u);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDYES);
    boxes.Push(IDOK);
    w.ctrl->m_bRuntime = FALSE;  // design mode asks whether to compress
    const std::string missing = TmpPath("no-such-picture.bmp");
    fs::remove(missing);
    EXPECT_FALSE(f->SetContent(missing.c_str(), CCO_FILENAME));
    EXPECT_TRUE(f->m_pic.IsEmpty());
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_STREQ(boxes.Boxes()[0].text, "Save picture compressed?");
    EXPECT_EQ(boxes.Boxes()[1].text.GetString(), "找不到文件 '" + missing + "'!");
    w.ctrl->DeleteAllCells();
}

TEST_F(PictureCell, PicturePageTransfer)
{
    formtest::CFormWindow w;
    w.ctrl->m_bRuntime = TRUE;  // no compression question
    const std::string path = TmpPath("picture-page.bmp");
    ASSERT_TRUE(SolidPicture(7, 7, RGB(0, 90, 0)).SaveBmpFile(path.c_str()));
    std::vector<CTableCell*> cells;
    for (int i = 0; i < 2; ++i) {
        auto* p = new CPictureCell(w.ctrl, w.ctrl->NextCellId(), "", CRect(10, 10 + 60 * i, 60, 60 + 60 * i));
        p->m_pic = SolidPicture(3, 3, RGB(1, 1, 1));
        p->m_mapCode["Click"] = "x = 1";
        w.ctrl->AddCell(p);
        cells.push_back(p);
    }
    // One cell: the page's file is loaded, the code taken back.
    {
        CSpecSheet sheet(IDS_SPEC_SHEET);
        sheet.FillFrom({cells[0]});
        EXPECT_EQ(sheet.m_pagePic.m_nAlign, 36);
        EXPECT_EQ(sheet.GetPageCount(), 2);  // the picture page and the code page
        sheet.m_pagePic.m_sFileName = path.c_str();
        sheet.m_pagePic.m_nAlign = 64;
        sheet.m_pageCode.m_mapCode["Click"] = "  ";
        sheet.ApplyTo(w.ctrl, {cells[0]});
        auto* p = static_cast<CPictureCell*>(cells[0]);
        EXPECT_EQ(p->m_pic.GetWidth(), 7u);
        EXPECT_EQ(p->GetExtAlign(), 64);
        EXPECT_EQ(p->m_mapCode.count("Click"), 0u);  // blank code dropped
    }
    // Two cells with the file untouched: pictures kept, alignments set.
    {
        CSpecSheet sheet(IDS_SPEC_SHEET);
        sheet.FillFrom(cells);
        EXPECT_EQ(sheet.GetPageCount(), 1);
        sheet.m_pagePic.m_nAlign = 1 | 16;
        sheet.ApplyTo(w.ctrl, cells);
        EXPECT_EQ(static_cast<CPictureCell*>(cells[0])->m_pic.GetWidth(), 7u);
        EXPECT_EQ(static_cast<CPictureCell*>(cells[1])->m_pic.GetWidth(), 3u);
        for (CTableCell* p : cells)
            EXPECT_EQ(p->GetExtAlign(), 17);
    }
    w.ctrl->DeleteAllCells();
}

TEST_F(PictureCell, PrintedAnchorsStayWhereTheyAreOnScreen)
{
    // On paper y counts up the page; a top anchor still prints at the top.
    CPictureCell c(nullptr, 1, "", CRect(10, 10, 110, 70));
    c.m_dwBorders = 0;
    c.m_pic = SolidPicture(20, 10, RGB(220, 0, 0));
    c.m_dwPrint = CELLPRINT_CONTENT;
    struct Case
    {
        const char* name;
        int align;
        CPoint inside, outside;
    } cases[] = {{"left top", 1 | 8, {14, 14}, {14, 66}}, {"left bottom", 1 | 16, {14, 66}, {14, 14}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.SetExtAlign(k.align);
        CDC dc;
        ASSERT_TRUE(dc.CreateRecordingDC(240, 120));
        CRect all(0, 0, 240, 120);
        dc.FillSolidRect(&all, RGB(255, 255, 255));
        dc.SetMapMode(MM_LOMETRIC);
        c.Print(&dc);
        dc.SetMapMode(MM_TEXT);
        EXPECT_EQ(dc.GetPixel(k.inside.x, k.inside.y) & 0xFFFFFF, RGB(220, 0, 0));
        EXPECT_EQ(dc.GetPixel(k.outside.x, k.outside.y) & 0xFFFFFF, RGB(255, 255, 255));
    }
}

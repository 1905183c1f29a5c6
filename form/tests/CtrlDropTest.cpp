// Guards dropping onto a form in design mode: a cell dragged from a second
// form must hand over its content and shared properties while the target
// keeps its name, place, id, order and kind; a cell dropped on itself, a
// Cancel, or a broken record must change nothing; text from any program
// and files from the shell must reach the cell under the mouse.
#include <gtest/gtest.h>

#include "ComboCell.h"
#include "FormFile.h"
#include "FormTestSupport.h"
#include "MxDragDrop.h"
#include "MxMessageBox.h"
#include "TableCell.h"

namespace {

using formtest::CFormWindow;
namespace t = mx::ui::test;

// The drag data of a cell as its source writes it, cut short by cut bytes.
COleDataSource* CellData(CTableCell* c, DWORD token, size_t cut = 0)
{
    std::string b = WriteDragPayload(*c, token);
    if (cut)
        b.resize(b.size() - cut);
    auto* src = new COleDataSource;
    src->CacheBytes(static_cast<CLIPFORMAT>(CTableCtrl::CellDragFormat()), b.data(), b.size());
    return src;
}

struct CtrlDropTest : ::testing::Test
{
    CFormWindow source;
    CFormWindow target{420, 300};
    mx::CMessageBoxResponder boxes{[](const CString& p) { ADD_FAILURE() << p.GetString(); }};
    CTableCell* from = nullptr;
    CTableCell* onto = nullptr;
    CTableCell* combo = nullptr;
    void SetUp() override
    {
        source.ctrl->SetRuntimeState(FALSE);
        target.ctrl->SetRuntimeState(FALSE);
        from = source.AddEdit("源", CRect(0, 0, 100, 30), CELLTYPE_TEXT, "借方金额");
        from->m_crBack = RGB(200, 220, 240);
        from->m_dwBorders = 0x3232;
        onto = target.AddEdit("目标", CRect(10, 10, 110, 40), CELLTYPE_TEXT, "");
        onto->m_nOrder = 4;
        combo = CTableCell::CreateKind(CELLKIND_COMBO, target.ctrl, target.ctrl->NextCellId(), "", CRect(10, 40, 110, 70));
        combo->m_sName = "币种";
        target.ctrl->AddCell(combo);
    }
};

TEST_F(CtrlDropTest, CellDraggedToASecondFormTakesContentKeepsIdentity)
{
    const int id = onto->m_nId;
    const DWORD token = BeginDragToken(from);
    COleDataSource* data = CellData(from, token);
    boxes.Push(IDOK);
    // The source's drag loop: the user carries the cell over the second form.
    t::SetDragDriver([&](IDataObject* d, DWORD) { return t::DropOnWindow(target.Hwnd(), d, 0, POINT{50, 20}); });
    EXPECT_EQ(data->DoDragDrop(), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    t::SetDragDriver(nullptr);
    EndDragToken(token);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString("真的要替换单元格的内容（属性）吗？\n"));
    EXPECT_EQ(boxes.Boxes()[0].nType & 0x0F, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(onto->GetContent(CCO_NORMAL), CString("借方金额"));
    EXPECT_EQ(onto->m_crBack, RGB(200, 220, 240));
    EXPECT_EQ(onto->m_dwBorders, 0x3232u);
    EXPECT_EQ(onto->m_sName, CString("目标"));
    EXPECT_EQ(CRect(onto->m_rect), CRect(10, 10, 110, 40));
    EXPECT_EQ(onto->m_nId, id);
    EXPECT_EQ(onto->m_nOrder, 4);
    EXPECT_EQ(target.ctrl->m_layout.m_selection, std::vector<CTableCell*>{onto});

    // Onto a combo box: the combo keeps its kind and takes the shared part.
    boxes.Push(IDOK);
    EXPECT_EQ(t::DropOnWindow(target.Hwnd(), data, MK_CONTROL, POINT{50, 50}), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(combo->m_byKind, CELLKIND_COMBO);
    EXPECT_EQ(combo->m_sName, CString("币种"));
    EXPECT_EQ(combo->GetContent(CCO_NORMAL), CString("借方金额"));
    EXPECT_NE(dynamic_cast<CComboCell*>(target.ctrl->FindCell("币种")), nullptr);
    data->Release();
}

TEST_F(CtrlDropTest, RefusedDropsChangeNothing)
{
    // On the dragged cell itself: refused while dragging, no question.
    const DWORD token = BeginDragToken(from);
    COleDataSource* self = CellData(from, token);
    EXPECT_EQ(t::DropOnWindow(source.Hwnd(), self, 0, POINT{20, 10}), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(from->GetContent(CCO_NORMAL), CString("借方金额"));

    // Cancel, a point with no cell, and a record cut short.
    boxes.Push(IDCANCEL);
    EXPECT_EQ(t::DropOnWindow(target.Hwnd(), self, 0, POINT{50, 20}), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(t::DropOnWindow(target.Hwnd(), self, 0, POINT{300, 250}), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    COleDataSource* cut = CellData(from, token, 6);
    boxes.Push(IDOK);
    EXPECT_EQ(t::DropOnWindow(target.Hwnd(), cut, 0, POINT{50, 20}), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(onto->GetContent(CCO_NORMAL), CString(""));
    EXPECT_NE(onto->m_crBack, RGB(200, 220, 240));
    EndDragToken(token);
    // Once the drag is over, the token names no cell of this process.
    EXPECT_EQ(FindDragSource(token), nullptr);

    // Data in neither format is not offered a drop.
    auto* html = new COleDataSource;
    html->CacheBytes(static_cast<CLIPFORMAT>(RegisterClipboardFormat("HTML Format")), "<b>", 3);
    EXPECT_EQ(t::DropOnWindow(target.Hwnd(), html, 0, POINT{50, 20}), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    html->Release();
    cut->Release();
    self->Release();
}

TEST_F(CtrlDropTest, TextFromAnyProgramSetsTheContent)
{
    auto* text = new COleDataSource;
    text->CacheText("库存现金");
    boxes.Push(IDOK);
    EXPECT_EQ(t::DropOnWindow(target.Hwnd(), text, 0, POINT{50, 20}), static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
    EXPECT_EQ(onto->GetContent(CCO_NORMAL), CString("库存现金"));
    boxes.Push(IDCANCEL);
    text->Release();
    text = new COleDataSource;
    text->CacheText("银行存款");
    EXPECT_EQ(t::DropOnWindow(target.Hwnd(), text, 0, POINT{50, 20}), static_cast<DROPEFFECT>(DROPEFFECT_NONE));
    EXPECT_EQ(onto->GetContent(CCO_NORMAL), CString("库存现金"));
    text->Release();
}

TEST_F(CtrlDropTest, TheWindowAcceptsShellFiles)
{
    EXPECT_TRUE(t::DropFilesOnWindow(target.Hwnd(), {"/tmp/none.bmp"}, POINT{50, 20}));
    target.ctrl->DestroyWindow();
    EXPECT_FALSE(t::DropFilesOnWindow(target.Hwnd(), {"/tmp/none.bmp"}, POINT{50, 20}));
}

}  // namespace

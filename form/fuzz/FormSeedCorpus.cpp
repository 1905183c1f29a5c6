// Writes the seed corpus of the form reader's fuzzer: forms of every cell
// kind as bare streams (without their header), images, packed images and
// snapshots, a drag payload and CreateNewPage2 records, one file each.
#include <cstdio>
#include <string>

#include "FormFile.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "UiApp.h"

namespace {

void Put(const std::string& dir, const char* name, const std::string& bytes)
{
    if (FILE* f = std::fopen((dir + "/" + name).c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string dir = argv[1];
    mx::ui::InitApplication(&argc, argv);
    CTableCtrl* ctrl = new CTableCtrl;
    int x = 0;
    for (BYTE kind = 0; kind < CELLKIND_COUNT; ++kind) {
        CTableCell* c = CTableCell::CreateKind(kind, ctrl, ctrl->NextCellId(), "内容", RECT{x, 0, x + 90, 30});
        if (!c)
            continue;
        c->m_sName.Format("K%d", kind);
        c->m_sTipText = "tip";
        c->m_mapCode["Click"] = "x = 1";
        ctrl->AddCell(c);
        x += 90;
    }
    ctrl->m_formCode["Load"] = "y = 2";
    ctrl->m_variables["v"] = "w";
    std::string image, packed;
    ctrl->WriteImage(image);
    PackFormBytes(image, packed);
    Put(dir, "stream", image.substr(FORM_PREFIX_BYTES + FORM_HEADER_BYTES));
    Put(dir, "image", image);
    Put(dir, "packed", packed);
    Put(dir, "snapshot", ctrl->WriteSnapshot());
    Put(dir, "blob", WrapFormBlob(packed));
    if (!ctrl->m_layout.m_cells.empty())
        Put(dir, "drag", WriteDragPayload(*ctrl->m_layout.m_cells[0], 0x12345678));
    std::string page(FORM_PAGE_RECORD_BYTES * 2, '\0');
    page[20] = 90;
    page[24] = 30;
    page[108 + 12] = 90;
    page[108 + 20] = static_cast<char>(180);
    page[108 + 24] = 30;
    Put(dir, "page", page);
    ctrl->Release();
    return 0;
}

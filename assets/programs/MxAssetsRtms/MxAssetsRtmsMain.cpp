// MxAssetsRtms: writes the fixed-asset report templates from their
// description (resources/Rtms/AssetReports.def): for each, a headless grid
// gets the columns with their titles and widths, the page-head cells and the
// print settings, and its report template is stored as <name>.rtm in the
// folder named on the command line.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ControlHost.h"
#include "Dialog.h"
#include "MxCodePage.h"
#include "MxFile.h"
#include "MxGrid.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "ReportAlign.h"
#include "TitleBlob.h"
#include "UiApp.h"
#include "UiResource.h"

namespace {

enum { IDD_RTM_HOST = 4962,
       IDC_RTM_GRID = 3001 };

// One page-head cell from a "head" line. The four numbers fill rect in the order left, top, right,
// bottom.
struct Head
{
    std::string name, caption;
    RECT rect{};
    bool bold = false, center = false;
};

// One block from "template" to "end". The items list holds columns and group titles together in
// file order; a group has width 0, and Write uses that to leave it out of the column count.
struct Template
{
    std::string name;
    bool landscape = false;
    int margin = 0;  // 0.1 mm; 0 keeps the grid's own
    std::vector<Head> heads;
    std::vector<HEADITEM> items;
    bool grouped = false;
};

// The words of a line; a quoted word keeps its blanks.
std::vector<std::string> Words(const std::string& line)
{
    // Cuts at blanks and tabs and drops the quotes, so head a 0 0 10 5 "Big title" bold gives
    // eight words. An empty pair of quotes gives an empty word, and an unclosed quote takes the
    // rest of the line.
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size())
            break;
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            out.push_back(line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
            i = end == std::string::npos ? line.size() : end + 1;
        } else {
            const size_t end = line.find_first_of(" \t", i);
            out.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return out;
}

bool Fail(int line, const std::string& why)
{
    std::fprintf(stderr, "AssetReports.def:%d: %s\n", line, why.c_str());
    return false;
}

bool Read(const char* path, std::vector<Template>& out)
{
    std::ifstream in(path);
    if (!in)
        return Fail(0, "cannot read the description");
    std::string line;
    // The open template, null between blocks. It points into the vector, which grows only while
    // this is null, so a reallocation can't leave it dangling.
    Template* t = nullptr;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::vector<std::string> w = Words(line);
        if (w.empty() || w[0][0] == '#')
            continue;
        // A "template" line inside an open block fails this test and ends as an unknown line, so
        // blocks don't nest.
        if (w[0] == "template" && w.size() == 2 && !t) {
            out.emplace_back();
            t = &out.back();
            t->name = w[1];
        } else if (!t) {
            return Fail(n, "outside a template");
        } else if (w[0] == "end") {
            t = nullptr;
        } else if (w[0] == "landscape") {
            t->landscape = true;
        } else if (w[0] == "margin" && w.size() == 2) {
            t->margin = std::stoi(w[1]);
        } else if (w[0] == "head" && w.size() >= 6) {
            Head h;
            h.name = w[1];
            h.rect = RECT{std::stoi(w[2]), std::stoi(w[3]), std::stoi(w[4]), std::stoi(w[5])};
            // The words after the rectangle come in any order. The quotes are gone by now, so a
            // caption that is just "bold" or "center" counts as the flag; of several other words
            // the last is the caption.
            for (size_t k = 6; k < w.size(); ++k) {
                if (w[k] == "bold")
                    h.bold = true;
                else if (w[k] == "center")
                    h.center = true;
                else
                    h.caption = w[k];
            }
            t->heads.push_back(h);
        } else if (w[0] == "col" && w.size() >= 3) {
            HEADITEM item;
            item.strCaption = mx::FromUtf8(w[1]).c_str();
            item.lWidth = std::stoi(w[2]);
            item.lData = w.size() > 3 ? std::stoi(w[3]) : 0;
            t->items.push_back(item);
        } else if (w[0] == "group" && w.size() == 3) {
            HEADITEM item;
            item.strCaption = mx::FromUtf8(w[1]).c_str();
            item.lWidth = 0;
            item.lData = std::stoi(w[2]);
            t->items.push_back(item);
            t->grouped = true;
        } else {
            return Fail(n, "unknown line");
        }
    }
    // A block still open at the end of the input fails the whole description.
    return t ? Fail(0, "template without end") : true;
}

// The hidden dialog that carries the grid. The data exchange ties m_grid to the control, so the
// grid is usable only after Create has succeeded.
class CHost : public CDialog
{
public:
    CHost() : CDialog(IDD_RTM_HOST) {}
    CMxGrid m_grid;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_RTM_GRID, m_grid); }
};

bool Write(const Template& t, const std::string& folder)
{
    CHost host;
    if (!host.Create(IDD_RTM_HOST, nullptr))
        return false;
    CMxGrid& g = host.m_grid;
    // A copy, because SetGridHeader gets a plain pointer and the template is const.
    std::vector<HEADITEM> items = t.items;
    CMxGridControl::SetGridHeader(&g, items.data(), static_cast<int>(items.size()), t.grouped ? 50 : 30);
    // Counts real columns only: a group followed by widths 80 and 60 sets the types of columns 0
    // and 1 and a column count of 2.
    LONG col = 0;
    for (const HEADITEM& i : t.items)
        if (i.lWidth > 0)
            g.SetFieldType(col++, i.lData);
    g.SetColCount(col);
    g.SetPrintLandscape(t.landscape ? TRUE : FALSE);
    if (t.margin > 0)
        g.SetPMarginTop(t.margin);
    for (const Head& h : t.heads) {
        LOGFONT lf{};
        // A negative height asks for the character height rather than the cell height.
        lf.lfHeight = h.bold ? -24 : -12;
        lf.lfWeight = h.bold ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "宋体");
        CMxGridControl::AddEdgeCell(&g, 1, h.name.c_str(), mx::FromUtf8(h.caption).c_str(), h.rect,
                                    h.center ? PAGE_HEADFOOT_TEXT_CENTER_TOP_MULTILINE_CELL_CENTER
                                             : PAGE_HEADFOOT_TEXT_LEFT_TOP_MULTILINE_CELL_ANYWHERE,
                                    &lf);
    }
    HGLOBAL block = reinterpret_cast<HGLOBAL>(static_cast<INT_PTR>(g.GetReportTemplateData()));
    // The bytes are copied out before the block is freed; the block belongs to this function once
    // the grid has handed it over.
    const std::string bytes = mx::grid::GlobalToBytes(block);
    if (block)
        ::GlobalFree(block);
    host.DestroyWindow();
    const std::string path = mx::FromUtf8(folder + "/" + t.name + ".rtm");
    // An empty block writes no file and counts as a failure.
    return !bytes.empty() && mx::WriteFile(path.c_str(), bytes);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: MxAssetsRtms <AssetReports.def> <output folder>\n");
        return 2;
    }
    std::vector<Template> templates;
    // The description is read before the user interface starts, so a bad one ends the run before
    // any file is written.
    if (!Read(argv[1], templates))
        return 1;
    mx::ui::InitApplication(&argc, argv);
    // Has to come before the first host dialog, whose template names the control by its class id.
    if (!::LoadLibrary("MxGrid.ocx")) {
        std::fprintf(stderr, "cannot load the grid control\n");
        return 1;
    }
    DLGTEMPLATEDATA d;
    d.nID = IDD_RTM_HOST;
    d.cx = 600, d.cy = 300;
    d.dwStyle &= ~WS_VISIBLE;
    d.items = {DlgControl("", IDC_RTM_GRID, MXGRID_CLSID, WS_VISIBLE, 0, 0, 600, 300)};
    mx::ui::AddDialogTemplate(nullptr, d);
    int rc = 0;
    // A template that fails doesn't stop the others; the exit code is 1 if one or more failed.
    for (const Template& t : templates)
        if (!Write(t, argv[2])) {
            std::fprintf(stderr, "cannot write %s.rtm\n", t.name.c_str());
            rc = 1;
        }
    return rc;
}

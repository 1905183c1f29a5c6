// MxCertificForms: writes the voucher entry and print forms from their description
// (resources/TablF/VoucherForms.def) with the form control's own writer,
// one .tbl file per form, into the folder named on the command line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ButtonCell.h"
#include "ComboCell.h"
#include "MoneyCell.h"
#include "MxCodePage.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "UiApp.h"

namespace {

// One cell line of the description.
struct CellLine
{
    std::string kind;
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
    // Words after the height, in the order written; HasFlag looks them up by exact spelling.
    std::vector<std::string> flags;
    std::string text;  // UTF-8
    // Line of the description the cell came from, kept so that main can name it when the cell
    // cannot be made. Copies made by a repeat or a block share it.
    int line = 0;
};

constexpr int kMoneyColumns = 10;

// Ties a kind word of the description to the control's cell kind and the bits MakeCell adds for
// it. A new kind needs a row here, and ParseCell then accepts it.
struct KindRow
{
    const char* pszKind;
    BYTE byKind;
    DWORD dwOptions;  // added to the cell's options
    DWORD dwStyle;
};
constexpr KindRow kKinds[] = {
    {"label", CELLKIND_EDIT, CELLOPT_READONLY | CELLOPT_NOFOCUS, 0},
    {"text", CELLKIND_EDIT, 0, CELLSTYLE_AUTOHSCROLL},
    {"money", CELLKIND_MONEY, 0, 0},
    {"choice", CELLKIND_COMBO, 0, COMBOSTYLE_INPUT | COMBOSTYLE_BUTTON},
    {"button", CELLKIND_BUTTON, 0, 0},
};

const KindRow* FindKind(const std::string& kind)
{
    for (const KindRow& row : kKinds)
        if (kind == row.pszKind)
            return &row;
    return nullptr;
}

bool Fail(int line, const std::string& why)
{
    std::fprintf(stderr, "VoucherForms.def:%d: %s\n", line, why.c_str());
    return false;
}

// Parses a line such as: label A1 10 20 80 16 box "Date". Flags must stand before the quoted text,
// because what follows the last quote is dropped.
bool ParseCell(const std::string& text, int line, CellLine& out)
{
    std::string head = text, quoted;
    const std::size_t q = text.find('"');
    if (q != std::string::npos) {
        // The text runs from the first quote to the last, so quotes inside it are kept as they
        // are. A single quote finds itself again here and is refused.
        const std::size_t e = text.rfind('"');
        if (e == q)
            return Fail(line, "unclosed text");
        head = text.substr(0, q);
        quoted = text.substr(q + 1, e - q - 1);
    }
    std::istringstream in(head);
    out = CellLine{};
    out.line = line;
    out.text = quoted;
    if (!(in >> out.kind >> out.name >> out.x >> out.y >> out.w >> out.h))
        return Fail(line, "expected: kind name left top width height");
    // MakeCell uses the result of FindKind without a null test and relies on this check.
    if (FindKind(out.kind) == nullptr)
        return Fail(line, "unknown kind " + out.kind);
    if (out.w <= 0 || out.h <= 0 || out.x < 0 || out.y < 0)
        return Fail(line, "bad rectangle");
    for (std::string flag; in >> flag;)
        out.flags.push_back(flag);
    return true;
}

// Replaces the first "%d" only: "A%d" in row 3 becomes "A3". A name without it stays the same in
// each row.
std::string WithRow(const std::string& s, int nRow)
{
    const std::size_t p = s.find("%d");
    return p == std::string::npos ? s : s.substr(0, p) + std::to_string(nRow) + s.substr(p + 2);
}

struct Form
{
    std::string file;
    std::vector<CellLine> cells;
};

// Reads the description: its forms with their cells, blocks and repeats
// expanded.
bool ReadDescription(const char* path, std::vector<Form>& forms)
{
    std::ifstream in(path);
    if (!in)
        return Fail(0, std::string("cannot read ") + path);
    std::map<std::string, std::vector<CellLine>> blocks;
    // Cell list of the open block or form, null between them. It may point into the forms vector,
    // because a new form is added only while no target is open and so the vector cannot grow under
    // it.
    std::vector<CellLine>* pTarget = nullptr;
    std::vector<CellLine> repeat;
    int nRepeat = 0, nStep = 0;
    bool inRepeat = false;
    int line = 0;
    for (std::string text; std::getline(in, text);) {
        ++line;
        std::istringstream words(text);
        std::string first;
        // Blank lines and lines whose first word starts with '#' are skipped, but they are
        // counted, so reported line numbers match the file.
        if (!(words >> first) || first[0] == '#')
            continue;
        if (first == "block" || first == "form") {
            std::string name;
            if (pTarget != nullptr || !(words >> name))
                return Fail(line, first + " needs a name and must not nest");
            if (first == "block") {
                // A block name used a second time opens the same list again and adds to it.
                pTarget = &blocks[name];
            } else {
                forms.push_back(Form{name, {}});
                pTarget = &forms.back().cells;
            }
        } else if (first == "end") {
            if (pTarget == nullptr || inRepeat)
                return Fail(line, "end without block or form");
            pTarget = nullptr;
        } else if (first == "use") {
            std::string name;
            // A block has to be described before the line that uses it, as the file is read in a
            // single pass.
            if (pTarget == nullptr || !(words >> name) || blocks.count(name) == 0)
                return Fail(line, "use of an unknown block");
            // The cells are copied in, so lines added to the block later do not reach forms that
            // have already used it.
            pTarget->insert(pTarget->end(), blocks[name].begin(), blocks[name].end());
        } else if (first == "repeat") {
            if (pTarget == nullptr || inRepeat || !(words >> nRepeat >> nStep) || nRepeat < 1)
                return Fail(line, "repeat <count> <dy> inside a form");
            inRepeat = true;
            repeat.clear();
        } else if (first == "done") {
            if (!inRepeat)
                return Fail(line, "done without repeat");
            // Rows count from 1 and the first keeps its described position: with a step of 24, a
            // cell at y 100 lands at 100, 124 and 148. All cells of one row are added before the
            // next row begins.
            for (int r = 1; r <= nRepeat; ++r) {
                // The loop takes a copy of each cell, so the name still holds its "%d" for the
                // next row.
                for (CellLine c : repeat) {
                    c.name = WithRow(c.name, r);
                    c.y += (r - 1) * nStep;
                    pTarget->push_back(c);
                }
            }
            inRepeat = false;
        } else {
            CellLine c;
            if (pTarget == nullptr)
                return Fail(line, "cell outside a block or form");
            if (!ParseCell(text, line, c))
                return false;
            (inRepeat ? repeat : *pTarget).push_back(c);
        }
    }
    // A description cut off in the middle is refused here, before main writes any form.
    if (pTarget != nullptr || inRepeat)
        return Fail(line, "description ends inside a block, form or repeat");
    return true;
}

// A flag that no caller asks for is accepted by the parser and has no effect.
bool HasFlag(const CellLine& c, const char* flag)
{
    for (const std::string& f : c.flags)
        if (f == flag)
            return true;
    return false;
}

CTableCell* MakeCell(CTableCtrl* pCtrl, const CellLine& c)
{
    const KindRow* pKind = FindKind(c.kind);
    const CString text(mx::FromUtf8(c.text).c_str());
    // RECT wants right and bottom edges, so width and height are added to the corner: 10 20 80 16
    // becomes 10, 20, 90, 36. A money cell is created with empty text, whatever the description
    // gives.
    CTableCell* pCell = CTableCell::CreateKind(pKind->byKind, pCtrl, pCtrl->NextCellId(),
                                               pKind->byKind == CELLKIND_MONEY ? CString() : text,
                                               RECT{c.x, c.y, c.x + c.w, c.y + c.h});
    if (pCell == nullptr)
        return nullptr;
    pCell->m_sName = mx::FromUtf8(c.name).c_str();
    // The kind's bits are added with OR, so those the cell was created with remain.
    pCell->m_dwOptions |= pKind->dwOptions;
    pCell->m_dwStyle |= pKind->dwStyle;
    pCell->m_byVAlign = 1;
    pCell->m_dwBorders = HasFlag(c, "box") ? 0x1111 : 0;
    if (HasFlag(c, "center"))
        pCell->m_byHAlign = 1;
    // Tested after "center", so "right" wins when a cell carries both.
    if (HasFlag(c, "right"))
        pCell->m_byHAlign = 2;
    if (HasFlag(c, "hidden"))
        pCell->m_dwOptions |= CELLOPT_HIDDEN;
    if (HasFlag(c, "nofocus"))
        pCell->m_dwOptions |= CELLOPT_NOFOCUS;
    if (HasFlag(c, "readonly"))
        pCell->m_dwOptions |= CELLOPT_READONLY | CELLOPT_NOFOCUS;
    if (HasFlag(c, "red"))
        pCell->m_crText = RGB(220, 0, 0);
    LOGFONTA& lf = pCell->m_lfFont;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "宋体");
    // Negative heights ask for character height rather than cell height, as LOGFONT defines it.
    // "title" goes before "small", and it also makes the text bold.
    lf.lfHeight = HasFlag(c, "title") ? -26 : HasFlag(c, "small") ? -11
                                                                  : -13;
    lf.lfWeight = HasFlag(c, "title") || HasFlag(c, "bold") ? FW_BOLD : FW_NORMAL;
    if (pKind->byKind == CELLKIND_BUTTON)
        pCell->SetContent(text, CCO_NORMAL);
    // Amounts up to 99,999,999.99: ten digit columns.
    if (pKind->byKind == CELLKIND_MONEY)
        static_cast<CMoneyCell*>(pCell)->SetColumns(kMoneyColumns);
    return pCell;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: MxCertificForms <VoucherForms.def> <output folder>\n");
        return 2;
    }
    std::vector<Form> forms;
    // The whole description is read before the first file is written, so a mistake in it leaves
    // the output folder untouched.
    if (!ReadDescription(argv[1], forms))
        return 1;
    mx::ui::InitApplication(&argc, argv);
    int rc = 0;
    for (const Form& form : forms) {
        CTableCtrl* pCtrl = new CTableCtrl;
        for (const CellLine& c : form.cells) {
            CTableCell* pCell = MakeCell(pCtrl, c);
            if (pCell == nullptr) {
                Fail(c.line, "cell not made");
                // A cell that cannot be made is left out while the rest of its form is still
                // written; the exit code of 1 is what tells the caller that the output is
                // incomplete.
                rc = 1;
                continue;
            }
            pCtrl->AddCell(pCell);
        }
        // The control takes its path in the system code page, as every
        // text inside the system; the description's names are UTF-8.
        const std::string path = mx::FromUtf8(std::string(argv[2]) + "/" + form.file);
        // A failed write does not stop the loop; the remaining forms are still tried, and rc stays
        // 1 even if they succeed.
        if (!pCtrl->SaveFile(path.c_str())) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            rc = 1;
        }
        pCtrl->Release();
    }
    return rc;
}

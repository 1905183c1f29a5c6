// The exporter: the save dialog, the table of formats it offers in each mode,
// and the header-group test the column titles are built on.
#include "GridToFile.h"

#include <memory>

#include "CommonDialogs.h"
#include "MxGrid.h"
#include "Wnd.h"

namespace {

// One entry of a save dialog's filter list: the writer it makes. A writer
// gets the grid, the names and the type from the exporter; passMoney says
// whether it also gets the money symbol.
struct FormatRow
{
    std::unique_ptr<CGridToFile> (*make)(CWnd* pParentWnd);
    bool passMoney;
};

template <class W>
std::unique_ptr<CGridToFile> Make(CWnd*)
{
    return std::make_unique<W>();
}

std::unique_ptr<CGridToFile> MakeExcelInWindow(CWnd* pParentWnd) { return std::make_unique<CGridToExcel>(pParentWnd); }

// Without a window: the formats of the accounting programs' output command,
// in filter order (filter 1 is the SQLite database that stands for Access).
const char kFilterPlain[] =
    "SQLite Files (*.db)|*.db|Text Files (*.txt)|*.txt|Excel Files (*.xlsx)|*.xlsx|Html Files (*.htm)|*.htm|"
    "Foxpro Files (*.dbf)|*.dbf|dBase Files (*.dbf)|*.dbf||";
const FormatRow kFormatsPlain[] = {
    {Make<CGridToAccess>, true},
    {Make<CGridToText>, true},
    {Make<CGridToExcel>, true},
    {Make<CGridToHtml>, true},
    {Make<CGridToFoxPro>, true},
    {Make<CGridToDBase>, true},
};

// In window mode: the workbook in the spreadsheet control's forms, text and
// web page.
const char kFilterWindow[] = "Excel 工作簿 (*.xlsx)|*.xlsx|文本文件 (*.txt)|*.txt|Web 页 (*.htm;*.html)|*.htm; *.html||";
const FormatRow kFormatsWindow[] = {
    {MakeExcelInWindow, false},
    {Make<CGridToText>, false},
    {Make<CGridToHtml>, false},
};

// The wait cursor while a writer runs.
class CWaitWhileWriting
{
public:
    CWaitWhileWriting() { m_target.BeginWaitCursor(); }
    ~CWaitWhileWriting() { m_target.EndWaitCursor(); }

private:
    CCmdTarget m_target;
};

}  // namespace

CGridToFile::CGridToFile() : m_strMoney("￥") {}

CGridToFile::CGridToFile(CMxGrid* pGrid, CWnd* pParentWnd) : m_pGrid(pGrid), m_pParentWnd(pParentWnd) {}

CGridToFile::~CGridToFile() = default;

BOOL CGridToFile::CreateFileA()
{
    const bool bWindow = m_pParentWnd != nullptr;
    CFileDialog dlg(FALSE, bWindow ? "" : "db", bWindow ? nullptr : m_strFileName.GetString(),
                    bWindow ? OFN_OVERWRITEPROMPT : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                    bWindow ? kFilterWindow : kFilterPlain, m_pParentWnd);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    const FormatRow* rows = bWindow ? kFormatsWindow : kFormatsPlain;
    const DWORD nRows = bWindow ? std::size(kFormatsWindow) : std::size(kFormatsPlain);
    const DWORD nIndex = dlg.m_ofn.nFilterIndex;
    if (nIndex < 1 || nIndex > nRows)
        return FALSE;
    const FormatRow& row = rows[nIndex - 1];
    if (m_textWriter && row.make == &Make<CGridToText>) {
        m_nFileType = static_cast<int>(nIndex);
        return m_textWriter(dlg.GetPathName());
    }

    std::unique_ptr<CWaitWhileWriting> wait;
    if (!bWindow)
        wait = std::make_unique<CWaitWhileWriting>();
    std::unique_ptr<CGridToFile> writer = row.make(m_pParentWnd);
    writer->m_pGrid = m_pGrid;
    writer->m_strFileName = dlg.GetFileName();
    writer->m_strPathName = dlg.GetPathName();
    writer->m_nFileType = static_cast<int>(nIndex);
    if (row.passMoney)
        writer->SetXlsFormatMoney(m_strMoney);
    m_nFileType = static_cast<int>(nIndex);
    return writer->CreateFileA();
}

BOOL CGridToFile::IsUnderChildHead(int nIndex)
{
    LONG l = 0, t = 0, r = 0, b = 0;
    if (!m_pGrid->GetGridTitleCellPosition(m_pGrid->GetGridTitleCellName(nIndex), &l, &t, &r, &b))
        return FALSE;
    if (m_bInGroup && l < m_nGroupRight && m_nGroupLeft < r)
        return TRUE;
    LONG l2 = 0, t2 = 0, r2 = 0, b2 = 0;
    if (m_pGrid->GetGridTitleCellPosition(m_pGrid->GetGridTitleCellName(nIndex + 1), &l2, &t2, &r2, &b2) && l2 < r &&
        l < r2) {
        m_nGroupLeft = l, m_nGroupRight = r, m_bInGroup = true;
        return TRUE;
    }
    return FALSE;
}

// The settings printouts through the report engine: the print layout read
// from ZWPrintMain and ZWPrintSub, a list of cells under its titles, and
// the account report, whose select list and table come from the layout and
// are accepted only as columns and a table of the finance data model.
#include "AccountReport.h"

#include <cstdio>

#include "AccountRules.h"
#include "DirectoryRows.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwSchema.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "Report.h"
#include "ReportGlue.h"

namespace mx::setting {

namespace {

// The description's own name of a column of the table, or null.
const char* ColumnOf(const mqcw::TableDesc& table, const std::string& field)
{
    // The comparison ignores case, but the answer is the description's own spelling. The select
    // list is therefore built from the model's column names and not from the text stored in the
    // layout.
    for (int i = 0; i < table.count; ++i)
        if (mx::CompareNoCase(table.fields[i].column, field.c_str()) == 0)
            return table.fields[i].column;
    return nullptr;
}

void EnsureTitles(CReport& report, std::size_t n)
{
    // Only adds lines: a template that already brings more titles than n keeps them.
    while (report.m_TopTitles.size() < n)
        report.m_TopTitles.push_back(new RptTitleLine);
}

}  // namespace

bool ReadPrintLayout(LONG id, CPrintLayout& layout)
{
    // Reset first, so a caller that gets false holds the default layout and not the remains of an
    // earlier read.
    layout = CPrintLayout();
    if (!g_pDB)
        return false;
    _ZWPrintMainInfo* main = nullptr;
    const bool found = g_pDB->ZWPrintMain_GetInfo(main, id) == 0 && main;
    if (found) {
        layout.sTitle = main->sTitle;
        layout.sTable = main->sTable;
        layout.nPaper = main->nPaper;
        layout.bPortrait = main->bPortrait != 0;
    }
    // The texts are copied into the layout above, before the buffer they come from is released.
    // The release runs whether or not the row was found.
    g_pDB->ZWPrintMain_ReleaseAllBuffer();
    if (!found)
        return false;
    // The longest text fits: 77 fixed characters, up to 11 for the number and the closing zero
    // make 89 of 96. ORDER BY lId fixes the column order, which the cells of every row must
    // follow.
    char sql[96];
    std::snprintf(sql, sizeof sql, "select sColName, sFiled, byWidth from ZWPrintSub where lTieId = %d ORDER BY lId",
                  static_cast<int>(id));
    CMqCwRows rows;
    MqCwQueryRows(g_pDB, sql, rows);
    for (const auto& r : rows) {
        if (r.size() < 3)
            break;
        CPrintColumn c;
        c.sTitle = r[0];
        c.sField = r[1];
        c.nWidth = std::atoi(r[2].c_str());
        layout.columns.push_back(c);
    }
    // A layout with a main row but no columns also answers true. PrintList then returns 0 and
    // AccountReportSelect an empty text.
    return true;
}

// Works on copies of the titles and cells, because the report engine takes plain char pointers.
// The order is: build the report from the template, set paper and alignment, then write the title
// lines and print.
int PrintList(const CPrintLayout& layout, const std::vector<std::string>& cells, const CListPrint& how, int bPreview)
{
    const int cols = static_cast<int>(layout.columns.size());
    if (cols == 0)
        return 0;
    std::vector<std::string> titleTexts, cellTexts(cells);
    // An empty list still prints its titles: one blank row.
    if (cellTexts.empty())
        cellTexts.resize(static_cast<std::size_t>(cols));
    std::vector<char*> titles, cellPtrs;
    std::vector<int> widths;
    for (const CPrintColumn& c : layout.columns) {
        titleTexts.push_back(c.sTitle);
        // A missing, zero or negative width becomes 10.
        widths.push_back(c.nWidth > 0 ? c.nWidth : 10);
    }
    // The pointers are taken only when both text vectors are complete: a later push_back could
    // move the strings and leave the pointers dangling. The vectors must also stay unchanged while
    // the report is built.
    for (std::string& t : titleTexts)
        titles.push_back(t.data());
    for (std::string& t : cellTexts)
        cellPtrs.push_back(t.data());
    CString tmpl;
    GetPrintFile("Normal.rpn", tmpl);
    CReport report;
    if (!report.StructTheRpt(tmpl, cellPtrs.empty() ? nullptr : cellPtrs.data(), static_cast<int>(cellPtrs.size()),
                             cols, titles.data(), widths.data(), 0))
        return 0;
    StructRPTExt(report);
    if (report.m_pBody) {
        report.m_pBody->nPaperSize = layout.nPaper;
        report.m_pBody->nOrientation = layout.bPortrait ? 1 : 2;
        report.m_pBody->nWordAlign = how.nWordAlign;
    }
    if (how.nAlignCol >= 0)
        SetColWordAlign(how.nAlignCol, how.nAlign);
    EnsureTitles(report, 1 + how.moreTitles.size());
    RptTitleLine* first = report.m_TopTitles[0];
    first->ZBT.Empty();
    first->OBT = layout.sTitle.c_str();
    first->YBT.Empty();
    StructRPTExt(report);
    for (std::size_t i = 0; i < how.moreTitles.size(); ++i) {
        RptTitleLine* line = report.m_TopTitles[i + 1];
        const auto& t = how.moreTitles[i];
        // A title row with fewer than three texts leaves the remaining places blank.
        line->ZBT = t.size() > 0 ? t[0].c_str() : "";
        line->OBT = t.size() > 1 ? t[1].c_str() : "";
        line->YBT = t.size() > 2 ? t[2].c_str() : "";
    }
    return CenRptSkill(report, bPreview, nullptr);
}

// One unknown field refuses the whole list. Leaving it out would shift the later cells under the
// wrong titles, since cells and titles are matched by position only.
CString AccountReportSelect(const CPrintLayout& layout)
{
    const mqcw::TableDesc* table = mqcw::FindTable(layout.sTable.c_str());
    if (!table || layout.columns.empty())
        return CString();
    std::string list;
    for (const CPrintColumn& c : layout.columns) {
        const char* column = ColumnOf(*table, c.sField == "sCodeFgn" ? std::string("byExchId") : c.sField);
        if (!column)
            return CString();
        list += (list.empty() ? "" : ", ") + std::string(column);
    }
    return CString(list.c_str());
}

int PrintAccountReport(const CAccountRange* range, int bPreview)
{
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
        ::MessageBox(nullptr, "Can't open database ", nullptr, MB_OK);
        return 0;
    }
    CPrintLayout layout;
    const bool read = ReadPrintLayout(8, layout);
    // A layout that cannot be read and one with a field outside the model both end as an empty
    // select, and so in the same message below.
    const CString select = read ? AccountReportSelect(layout) : CString();
    const mqcw::TableDesc* table = mqcw::FindTable(layout.sTable.c_str());
    if (select.IsEmpty() || !table) {
        ::MessageBox(nullptr, "科目一览表的打印格式有误,不能打印!", nullptr, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    CString sql;
    if (range)
        sql.Format("select %s from %s where sCode Between %s AND %s AND byGrade Between %d AND %d ORDER BY sCode",
                   select.GetString(), table->name, CMqCwDB::SQLQuote(range->sFrom).GetString(),
                   CMqCwDB::SQLQuote(range->sTo).GetString(), range->nLevelFrom, range->nLevelTo);
    else
        sql.Format("select %s from %s where lId>0 ORDER BY sCode", select.GetString(), table->name);
    CMqCwRows rows;
    std::vector<std::string> texts;
    const CDirectoryRows directories;  // each currency read once for the report
    if (MqCwQueryRows(g_pDB, sql, rows)) {
        for (const auto& row : rows)
            for (size_t c = 0; c < row.size(); ++c) {
                std::string v = row[c];
                // Cells are translated by position, not by field name: index 5 is read as the
                // currency id and index 7 as the auxiliary letters. Layout 8 has to keep these
                // fields in its sixth and eighth columns.
                if (c == 5) {
                    // Currency 0 is none: the account is kept in the home currency.
                    const int exch = std::atoi(v.c_str());
                    if (exch == 0)
                        v.clear();
                    else if (_CyrencyInfo* cy = CGetData::GetCYRENCYINFOByExchId(static_cast<BYTE>(exch)))
                        v = cy->sExchName;
                } else if (c == 7) {
                    v = AuxKindLabel(v.c_str());
                }
                texts.push_back(v);
            }
    }
    CString grade;
    _zAccountMInfo* acc = nullptr;
    // When the account set's row cannot be read, grade stays empty. The scheme then has no levels
    // and the title shows no lengths.
    if (g_pDB->zAccountM_GetInfo(acc, g_lAccountId) == 0 && acc)
        grade = acc->sGrade;
    g_pDB->zAccountM_ReleaseAllBuffer();
    CListPrint how;
    char count[32], year[32];
    std::snprintf(count, sizeof count, "科目数：%d", static_cast<int>(rows.size()));
    std::snprintf(year, sizeof year, "会计年度:%d", static_cast<int>(g_tmLogonTime.wYear));
    // Two title rows, which PrintList puts under the layout's title. A grade of "422" is shown as
    // 4-2-2.
    how.moreTitles = {{count, "", ""}, {std::string("科目级长：") + CCodeScheme(grade).Dashed().GetString(), year, ""}};
    return PrintList(layout, texts, how, bPreview);
}

}  // namespace mx::setting

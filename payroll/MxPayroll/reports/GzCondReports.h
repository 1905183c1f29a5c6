// The conditional wage reports: the summary CGzCondSumDlg (382 "条件汇总表":
// one row per department and person type with the number of persons and
// the sum of every chosen item, and a total row), the detail
// CGzCondDetailDlg (384 "条件明细表": one row per person, and a total row)
// and the statistics CGzCondStatDlg (386 "条件统计表": one row per item with
// its total and its average per person). One implementation over the
// report frame; each report is a row of GzCondReportKinds (template,
// title, columns, rows and total row with its format).
//
// The wage table list hands each window a condition (empty, or " and" and
// the builder's text) and its description, painted after "条件:". The
// chosen items are read from the owning list's m_csaItemNames at every
// build. Each report reads the month's persons not stopped who meet the
// condition in one query (the summary grouped by department and type, the
// statistics in one sum row); GzPsnAssMsg is joined only when the condition
// names one of its columns, then as a left outer join on wage set, person
// and month, so a person without an information row stays in every report
// whose condition names no field. Totals are exact (GzReportSums.h).
#pragma once

#include <vector>

#include "GzReportDlg.h"

enum : UINT {
    IDD_GZ_CONDSUM = 382,
    IDD_GZ_CONDDETAIL = 384,
    IDD_GZ_CONDSTAT = 386,
};

// A chosen item as the report reads it.
struct GzCondItem
{
    LONG lItemId;
    CString sName;
    int iStyle;
};

class CGzCondReportDlg;
namespace gzrep {
class CReportCells;
}

// What differs between the three reports.
struct GzCondReportKind
{
    UINT nTemplate;
    const char* lpszTitle;
    // The grid's columns for the chosen items (nullptr: the fill lays them
    // out) and how many stay fixed at the left.
    std::vector<GzReportColumn> (*columns)(const std::vector<GzCondItem>& items);
    int nFixedColumns;
    // The query: its leading columns, each item's column ("%ld" the item
    // id) and its end (grouping or order).
    const char* lpszSelect;
    const char* lpszItemColumn;
    const char* lpszEnd;
    // The rows and the total row from the query's rows; FALSE, writing
    // nothing, when nobody met the condition.
    BOOL(*fill)
    (CGzCondReportDlg& dlg, const std::vector<GzCondItem>& items, const gzrep::CReportCells& rows);
};
// The summary, the detail and the statistics.
const std::vector<GzCondReportKind>& GzCondReportKinds();
enum : int { kGzCondSum = 0,
             kGzCondDetail = 1,
             kGzCondStat = 2 };

// A report's query over the month's persons not stopped who meet the
// condition (" and ..." or empty), "GzData" standing for the data table.
CString GzCondReportSql(const GzCondReportKind& kind, int nMonth, const CString& condition,
                        const std::vector<GzCondItem>& items);

class CGzCondReportDlg : public CGzReportDlg
{
    DECLARE_DYNAMIC(CGzCondReportDlg)
public:
    CGzCondReportDlg(const GzCondReportKind& kind, CWnd* pParent);
    ~CGzCondReportDlg() override;

    // Set by the list between construction and DoModal.
    void SetCondition(const CString& condition, const CString& description);
    const CString& GetConditionText() const { return m_strCondition; }
    const CString& GetDescription() const { return m_strDescription; }

    CMxGrid& Grid() { return m_grid; }

protected:
    CString ReportTitle() override;
    BOOL OnInitDialog() override;
    // Reads the items from the owning list, the persons, and fills the
    // grid; no person: "不满足条件的数据!" and the window closes.
    void BuildReport() override;

private:
    const GzCondReportKind& m_kind;
    CString m_strCondition, m_strDescription;
};

class CGzCondSumDlg : public CGzCondReportDlg
{
public:
    explicit CGzCondSumDlg(CWnd* pParent = nullptr);
};

class CGzCondDetailDlg : public CGzCondReportDlg
{
public:
    explicit CGzCondDetailDlg(CWnd* pParent = nullptr);
};

class CGzCondStatDlg : public CGzCondReportDlg
{
public:
    explicit CGzCondStatDlg(CWnd* pParent = nullptr);
};

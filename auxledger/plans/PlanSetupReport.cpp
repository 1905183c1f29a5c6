// The plan setup report: the subjects with plans above zero (limited by the
// filter's condition), each with its department, item or pair rows and its
// parents inserted above its first row, summed over the leaves under them;
// and its filter dialog.
#include "PlanSetupReport.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <string>

#include "AuxKinds.h"
#include "BaseCommands.h"
#include "BookData.h"
#include "Dialog.h"
#include "DirectoryRows.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"
#include "MxMessageBox.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "PlanStore.h"
#include "ReferenceDlgs.h"
#include "SqlDialect.h"
#include "UiResource.h"
#include "MqCwQuery.h"
#include "MxMoney.h"

namespace mx::assistant {

namespace {

// The row below gives this array's length as 9, with the pairs of zeros counted; the two have to
// change together.
const CToolBarInfo kReportBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {322, ID_MXCMD_FILTER},
    {0, 0},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
const CAuxLabel kNoLabels[] = {{1010}};
// Describes the report window to its base class, which gets it by reference from the constructor.
// It has static storage, as have the arrays it points to, so the reference outlives any window.
// The numbers 962 and 1010 must be those RegisterTemplates uses for the template and its label.
const CAuxLedgerRow kReportRow{
    CBookRow{"计划编制报告", 962, ERight::PlanEntry, kReportBar, 9, nullptr, 0, 0, 8001, 0, false, nullptr, 0},
    191,
    kNoLabels,
    0,
    1010,
    "计划编制报告",
    3,
    false,
    nullptr,
    nullptr,
    0,
    nullptr,
    0,
    AssistantWindow::PlanSetup,
    ERight::PlanEntry};

// A separate function from the one of the same name in the setup window's source: both are in
// unnamed namespaces, so a change here doesn't reach the other.
bool SelectSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

// Rows of a query as texts; false when it failed.
bool Rows(const std::string& sql, std::vector<std::vector<std::string>>& out)
{
    // Emptied first, so a failed read can't leave an earlier query's rows to be taken for its own.
    out.clear();
    return SelectSet() && MqCwQueryRows(g_pDB, sql.c_str(), out);
}

// The plans above zero summed by account, department, item and month in one
// grouped read; every row of the report is summed from them. Keys keep the
// engine's text ("" for NULL), as a key's own condition "= n" never takes a
// NULL one.
struct CPlanSums
{
    // One group of the read: a department, an item and a month with their total. The money is
    // added straight to CURRENCY::int64, which counts ten-thousandths, so 125.50 is held as
    // 1255000 and sums stay exact.
    struct CEntry
    {
        std::string dept, item;
        int nPeriod = 0;
        std::int64_t money = 0;
    };
    std::map<LONG, std::vector<CEntry>> byAccount;

    // The filter's condition isn't applied here. It decides in Refresh which subjects are listed;
    // the amounts of a listed subject cover all its plans above zero.
    bool Read()
    {
        byAccount.clear();
        std::vector<std::vector<std::string>> rows;
        if (!Rows("SELECT lCodeId, lDeptId, lItemId, byPeroid, " + sqldialect::MoneySum("mPPlan") +
                      " FROM Plan WHERE mPPlan > 0 GROUP BY lCodeId, lDeptId, lItemId, byPeroid",
                  rows))
            return false;
        for (const auto& r : rows)
            byAccount[std::atol(r[0].c_str())].push_back(
                {r[1], r[2], std::atoi(r[3].c_str()), std::strtoll(r[4].c_str(), nullptr, 10)});
        return true;
    }

    // Months 1..12 of the account's entries that keep(entry).
    template <typename F>
    void Add(LONG lCodeId, F keep, std::array<CURRENCY, 13>& m) const
    {
        // A subject without plans adds nothing and is no error. The totals are added to what m
        // already holds, which lets underCode run many leaves into one array; a caller wanting
        // fresh sums must pass zeros.
        const auto at = byAccount.find(lCodeId);
        if (at == byAccount.end())
            return;
        // The array has 13 places so that the month is its own index: March is m[3] and m[0] stays
        // unused. The range test keeps any other period number from writing outside it.
        for (const CEntry& e : at->second)
            if (e.nPeriod >= 1 && e.nPeriod <= 12 && keep(e))
                m[static_cast<size_t>(e.nPeriod)].int64 += e.money;
    }
    // The subject's full total by month, whatever its departments and items, including entries
    // whose key is NULL.
    std::array<CURRENCY, 13> Account(LONG lCodeId) const
    {
        std::array<CURRENCY, 13> m{};
        Add(
            lCodeId, [](const CEntry&) { return true; }, m);
        return m;
    }
};

// Whether a key as the engine gave it equals id as "column = id" finds it.
bool KeyIs(const std::string& key, LONG id) { return !key.empty() && std::atol(key.c_str()) == id; }

// The leaf accounts' ids by code folded as LIKE compares it; false when the
// read failed.
bool ReadLeaves(std::vector<std::pair<std::string, LONG>>& out)
{
    out.clear();
    std::vector<std::vector<std::string>> rows;
    // Leaves alone are read, because a parent's figures are summed from them; adding parents as
    // well would count amounts twice.
    if (!Rows("SELECT lId, sCode FROM Code WHERE bEnd <> 0", rows))
        return false;
    for (const auto& r : rows) {
        std::string code = r[1];
        mx::MakeUpperAscii(code);
        out.emplace_back(std::move(code), std::atol(r[0].c_str()));
    }
    return true;
}

// Registers the report's window template and the filter dialog. Both constructors call it, so
// either window can be the first one opened.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateLabel labels[] = {{1010, "计划编制报告", 200, 40}};
    RegisterLedgerTemplate(962, "计划编制报告", nullptr, 0, labels, 1);
    using F = CPlanFilterDlg;
    // The grade boxes are read-only and change through their arrows alone, which keeps them within
    // the range set in OnInitDialog. The class box is a drop-down list, so its text is one of the
    // entries put there.
    DLGTEMPLATEDATA d;
    d.nID = F::IDD;
    d.cx = 263, d.cy = 163;
    d.lpszCaption = "过滤";
    d.items = {DlgGroupBox("条件", IDC_STATIC, 6, 4, 251, 132),
               DlgLText("科目", IDC_STATIC, 14, 20, 24, 10),
               DlgEditText(F::IDC_FROM, 40, 18, 80, 13),
               DlgPushButton("…", F::IDC_PICK_FROM, 122, 18, 12, 13),
               DlgLText("--", IDC_STATIC, 138, 20, 10, 10),
               DlgEditText(F::IDC_TO, 152, 18, 80, 13),
               DlgPushButton("…", F::IDC_PICK_TO, 234, 18, 12, 13),
               DlgLText("级次", IDC_STATIC, 14, 42, 24, 10),
               DlgEditText(F::IDC_GRADE_FROM, 40, 40, 30, 13, ES_READONLY | ES_NUMBER),
               DlgControl("", F::IDC_SPIN_FROM, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE,
                          70, 40, 10, 13),
               DlgLText("--", IDC_STATIC, 86, 42, 10, 10),
               DlgEditText(F::IDC_GRADE_TO, 100, 40, 30, 13, ES_READONLY | ES_NUMBER),
               DlgControl("", F::IDC_SPIN_TO, UPDOWN_CLASS, UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE,
                          130, 40, 10, 13),
               DlgLText("部门", IDC_STATIC, 14, 64, 24, 10),
               DlgEditText(F::IDC_DEPT, 40, 62, 80, 13),
               DlgPushButton("…", F::IDC_PICK_DEPT, 122, 62, 12, 13),
               DlgLText("项目\n大类", IDC_STATIC, 14, 84, 24, 20),
               DlgComboBox(F::IDC_CLASS, 40, 86, 120, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
               DlgLText("项目", F::IDC_ITEM_LABEL, 14, 112, 24, 10),
               DlgEditText(F::IDC_ITEM, 40, 110, 80, 13),
               DlgPushButton("…", F::IDC_PICK_ITEM, 122, 110, 12, 13),
               DlgDefPushButton("确定", IDOK, 140, 142, 50, 16),
               DlgPushButton("取消", IDCANCEL, 200, 142, 50, 16)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

// ---- the filter ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlanFilterDlg, CMxQueryDialog)
ON_WM_HELPINFO()
ON_CBN_SELCHANGE(CPlanFilterDlg::IDC_CLASS, OnClassChanged)
ON_BN_CLICKED(CPlanFilterDlg::IDC_PICK_FROM, OnPickFrom)
ON_BN_CLICKED(CPlanFilterDlg::IDC_PICK_TO, OnPickTo)
ON_BN_CLICKED(CPlanFilterDlg::IDC_PICK_DEPT, OnPickDept)
ON_BN_CLICKED(CPlanFilterDlg::IDC_PICK_ITEM, OnPickItem)
END_MESSAGE_MAP()

CPlanFilterDlg::CPlanFilterDlg(const CPlanFilter& f, int nClassIndex, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_filter(f), m_nClassIndex(nClassIndex)
{
    RegisterTemplates();
}

// Shows the filter chosen last. The order matters at the end: the classes are added, then one is
// selected, then the item row is enabled to suit.
BOOL CPlanFilterDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    SetDlgItemText(IDC_FROM, m_filter.strCodeFrom);
    SetDlgItemText(IDC_TO, m_filter.strCodeTo);
    SetDlgItemText(IDC_DEPT, m_filter.strDept);
    SetDlgItemText(IDC_ITEM, m_filter.strItem);
    // Sets up both pairs of arrows and box in the same way, with grades 1 to 6. The number is also
    // written to the box directly, so it shows whether or not the arrows do it.
    for (const auto& [spin, edit, v] : {std::tuple{IDC_SPIN_FROM, IDC_GRADE_FROM, m_filter.nGradeFrom},
                                        std::tuple{IDC_SPIN_TO, IDC_GRADE_TO, m_filter.nGradeTo}}) {
        CWnd* s = GetDlgItem(static_cast<int>(spin));
        s->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(static_cast<int>(edit))->m_hWnd), 0);
        s->SendMessage(UDM_SETRANGE32, 1, 6);
        s->SendMessage(UDM_SETPOS32, 0, v);
        SetDlgItemInt(static_cast<int>(edit), static_cast<UINT>(v), FALSE);
    }
    // Entry 0 stands for all classes, so an index above 0 means a real class throughout this
    // dialog. If the classes can't be read, entry 0 is still there and the dialog remains usable.
    auto* cls = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS));
    cls->AddString("全部");
    std::vector<std::vector<std::string>> rows;
    if (Rows("SELECT sItemId, sItemName FROM ProjClass WHERE lId > 0 ORDER BY sItemId", rows))
        for (const auto& r : rows)
            cls->AddString((r[0] + " " + r[1]).c_str());
    // The remembered index may no longer fit if classes were removed in between: index 3 in a list
    // of three entries (0 to 2) falls back to 0.
    cls->SetCurSel(m_nClassIndex >= 0 && m_nClassIndex < cls->GetCount() ? m_nClassIndex : 0);
    // Has to follow the selection. Called while nothing is selected, it would take the class as
    // "all" and wipe the item text restored above.
    EnableItemRow();
    return TRUE;
}

// An item has a meaning only within a class. With entry 0 chosen the row is greyed and its text
// removed, so OnOK can't pick up an item that belongs to no class.
void CPlanFilterDlg::EnableItemRow()
{
    const bool on = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS))->GetCurSel() > 0;
    for (UINT id : {IDC_ITEM_LABEL, IDC_ITEM, IDC_PICK_ITEM})
        GetDlgItem(static_cast<int>(id))->EnableWindow(on);
    if (!on)
        SetDlgItemText(IDC_ITEM, "");
}

void CPlanFilterDlg::OnClassChanged() { EnableItemRow(); }

void CPlanFilterDlg::OnPickFrom()
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_FROM, dlg.m_strCode);
}
void CPlanFilterDlg::OnPickTo()
{
    CObjectReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_TO, dlg.m_strCode);
}
void CPlanFilterDlg::OnPickDept()
{
    CDeptReferenceDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_DEPT, dlg.m_strDeptName);
}
void CPlanFilterDlg::OnPickItem()
{
    CString text, code;
    auto* cls = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS));
    // Without a class there is no set of items to offer. The button is greyed in that case, and
    // this test holds even if the click still arrives.
    if (cls->GetCurSel() <= 0)
        return;
    // Entries read "code name", so "01 Projects" gives the class code 01 for the reference dialog.
    cls->GetLBText(cls->GetCurSel(), text);
    CGetData::GetCode_Separator(text, code);
    CProjectReferenceDlg dlg(code, this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_ITEM, dlg.m_strItemName);
}

void CPlanFilterDlg::OnOK()
{
    // The entries are gathered in a local filter and reach m_filter only once a condition could be
    // built from them. After a refusal the dialog stays open with the former m_filter still in
    // place.
    CPlanFilter f;
    GetDlgItemText(IDC_FROM, f.strCodeFrom);
    GetDlgItemText(IDC_TO, f.strCodeTo);
    GetDlgItemText(IDC_DEPT, f.strDept);
    GetDlgItemText(IDC_ITEM, f.strItem);
    // The grades come from the arrows' positions and not from the boxes' text, so there is no text
    // to parse or refuse.
    f.nGradeFrom = static_cast<int>(GetDlgItem(IDC_SPIN_FROM)->SendMessage(UDM_GETPOS32, 0, 0));
    f.nGradeTo = static_cast<int>(GetDlgItem(IDC_SPIN_TO)->SendMessage(UDM_GETPOS32, 0, 0));
    auto* cls = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS));
    const int index = cls->GetCurSel();
    // For entry 0 the class stays empty, as f was created.
    if (index > 0) {
        CString text;
        cls->GetLBText(index, text);
        CGetData::GetCode_Separator(text, f.strClass);
    }
    CString error;
    // When the database can't be selected BuildPlanFilter isn't called and error is still empty;
    // the message then falls back to kNoDatabase.
    if (!SelectSet() || !BuildPlanFilter(*g_pDB, f, m_strCondition, m_bNone, error)) {
        MessageBox(error.IsEmpty() ? CString(kNoDatabase) : error, "翎澈财务软件", MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_filter = f;
    // GetCurSel gives -1 when nothing is selected; it is stored as 0, the entry for all classes.
    m_nClassIndex = index < 0 ? 0 : index;
    EndDialog(IDOK);
}

// ---- the report -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPlanSetupResultDlg, CAuxLedgerWindow)
ON_COMMAND(ID_MXCMD_FILTER, OnMenuFilter)
END_MESSAGE_MAP()

const CAuxLedgerRow& CPlanSetupResultDlg::LedgerRow() { return kReportRow; }

CPlanSetupResultDlg::CPlanSetupResultDlg(CWnd* pParent) : CAuxLedgerWindow(kReportRow, pParent) { RegisterTemplates(); }
CPlanSetupResultDlg::~CPlanSetupResultDlg() = default;

// The base class's texts beside the title are all emptied, so the report prints without a subtitle
// or side headings.
void CPlanSetupResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub.Empty(), strLeft.Empty(), strRight.Empty();
}

void CPlanSetupResultDlg::OnMenuFilter()
{
    CPlanFilterDlg dlg(m_filter, m_nClassIndex, this);
    if (dlg.DoModal() != IDOK)
        return;
    // The four values describe one choice and are taken over together. Refresh uses the condition
    // and m_bNone, while the filter and the class index serve to open the dialog again as it was
    // left.
    m_filter = dlg.m_filter;
    m_nClassIndex = dlg.m_nClassIndex;
    m_strCondition = dlg.m_strCondition;
    m_bNone = dlg.m_bNone;
    Refresh();
}

// Builds the whole report anew. It reads the chart, the listed subjects, the sums and the leaves,
// makes the rows in memory, and writes them to the grid in one pass at the end. Rows have to wait
// in memory because a subject's parents are inserted above rows already made.
void CPlanSetupResultDlg::Refresh()
{
    m_grid.Operate(1);
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    m_grid.SetReadOnly(TRUE);
    // Four fixed columns and twelve months make the 16 set below; the writing loop relies on the
    // months starting at column 4.
    std::vector<HEADITEM> head = {{"科目", 100, 0}, {"部门", 100, 0}, {"项目", 100, 0}, {"年度合计", 100, 8}};
    for (int m = 1; m <= 12; ++m) {
        CString t;
        t.Format("%d年%d月", static_cast<int>(g_tmLogonTime.wYear), m);
        head.push_back({t, 100, 8});
    }
    CMxGridControl::SetGridHeader(&m_grid, head.data(), static_cast<int>(head.size()), 30);
    m_grid.SetColCount(16);
    // The filter has found that nothing can match, so the report stops at its headings and doesn't
    // run a query.
    if (m_bNone)
        return;
    const CDirectoryRows directories;  // the departments' names, read once
    std::vector<mx::books::CBookAccount> chart;
    std::vector<std::vector<std::string>> ids, projCodes;
    std::vector<std::pair<std::string, LONG>> leaves;
    CPlanSums sums;
    // The reads are chained, so the first failure stops the rest and leaves headings without rows.
    // The filter's condition is joined on with AND, and an empty one adds nothing.
    if (!SelectSet() || !mx::books::CBookData(g_pDB).Chart(chart) ||
        !Rows("SELECT DISTINCT lCodeId FROM Plan WHERE mPPlan > 0" +
                  (m_strCondition.IsEmpty() ? std::string() : " AND " + std::string(m_strCondition.GetString())) +
                  " ORDER BY lCodeId",
              ids) ||
        !sums.Read() || !ReadLeaves(leaves))
        return;
    // An account without a readable class names no items.
    if (!Rows("SELECT lCodeId, sItemId FROM ProjCodes ORDER BY lId", projCodes))
        projCodes.clear();
    // Both maps point into chart, so chart must not grow, shrink or be sorted once they are
    // filled.
    std::map<LONG, const mx::books::CBookAccount*> byId;
    std::map<std::string, const mx::books::CBookAccount*> byCode;
    for (const auto& a : chart)
        byId[a.lId] = &a, byCode[a.strCode.GetString()] = &a;
    // Each account's project class: its first ProjCodes row.
    std::map<LONG, CString> classOf;
    // emplace leaves an existing key alone. As the rows come in order of lId, the first row of a
    // subject wins, the same one the setup window uses.
    for (const auto& r : projCodes)
        classOf.emplace(std::atol(r[0].c_str()), CString(r[1].c_str()));
    // Each class's item table and names, read once.
    std::map<std::string, std::optional<std::map<LONG, CString>>> itemNames;
    // Loads a class's item names on first use and gives the stored copy afterwards. An empty
    // optional is stored as well, so a class without a table or with a failed read isn't tried
    // again for each row. The reference returned stays valid, since adding to a std::map doesn't
    // move its elements.
    auto namesOf = [&](const CString& cls) -> const std::optional<std::map<LONG, CString>>& {
        auto at = itemNames.find(cls.GetString());
        if (at != itemNames.end())
            return at->second;
        std::optional<std::map<LONG, CString>> names;
        const CString table = PlanItemTable(*g_pDB, cls);
        std::vector<std::vector<std::string>> n;
        if (!table.IsEmpty() && Rows("SELECT lId, Field1 FROM " + std::string(table.GetString()), n)) {
            names.emplace();
            for (const auto& r : n)
                names->emplace(std::atol(r[0].c_str()), CString(r[1].c_str()));  // an id's first row
        }
        return itemNames.emplace(cls.GetString(), std::move(names)).first->second;
    };
    // This text is also what listed compares, so the rows of subjects and of parents must both be
    // made with it, or a parent would be added twice.
    auto text = [](const mx::books::CBookAccount& a) {
        CString t;
        t.Format("%s %s", a.strCode.GetString(), a.strName.GetString());
        return t;
    };
    // The plans of the leaves whose code begins with code, as LIKE 'code%' finds them.
    auto underCode = [&](const CString& code) {
        // For code 1001 the leaves 100101 and 100102 match and 1002 doesn't; a leaf shorter than
        // the prefix can't match. The sum covers all leaves under the code, including those the
        // filter kept off the list, so a parent can show more than the rows below it.
        std::string prefix = code.GetString();
        mx::MakeUpperAscii(prefix);
        std::array<CURRENCY, 13> m{};
        for (const auto& [leaf, id] : leaves)
            if (leaf.compare(0, prefix.size(), prefix) == 0)
                sums.Add(
                    id, [](const CPlanSums::CEntry&) { return true; }, m);
        return m;
    };
    // The rows in order, parents inserted above their first subject; written at the end.
    struct CRow
    {
        // The subject, department and item columns; a total row leaves the last two empty.
        CString text[3];
        std::array<CURRENCY, 13> months{};
        // Chooses how the year's total is written: true for parents and for the total row of a
        // subject with departments or items, false for the rest.
        bool bTotalAlways = false;
    };
    std::vector<CRow> out;
    // Looks through the finished rows only. The parents being collected for the current subject
    // aren't among them yet, which is why they don't stop their own search.
    auto listed = [&](const CString& t) {
        for (const CRow& r : out)
            if (r.text[0] == t)
                return true;
        return false;
    };
    // A key as the engine orders it: NULL first, then by value.
    using CKey = std::pair<bool, LONG>;
    // An empty key gives (false, 0), "0" gives (true, 0) and "7" gives (true, 7), and they sort in
    // that order. The flag keeps NULL apart from a real 0, which atol alone would merge.
    auto keyOf = [](const std::string& k) { return CKey{!k.empty(), std::atol(k.c_str())}; };
    for (const auto& idRow : ids) {
        const auto it = byId.find(std::atol(idRow[0].c_str()));
        // A plan whose subject is missing from the chart has no code or name to show and is passed
        // over.
        if (it == byId.end())
            continue;
        const mx::books::CBookAccount& a = *it->second;
        // Remembers where this subject's rows begin, as its parents are found only after those
        // rows have been added.
        const size_t firstRow = out.size();
        const CAuxKindSet kinds = AuxKindsOf(a.strAssBook);
        // The sets are compared as a whole. A subject that keeps departments together with some
        // third kind matches none of the three and gets a single row without a breakdown.
        const bool dept = kinds == CAuxKindSet{EAuxKind::Dept}, item = kinds == CAuxKindSet{EAuxKind::Project},
                   both = kinds == CAuxKindSet{EAuxKind::Dept, EAuxKind::Project};
        const auto cls = classOf.find(a.lId);
        auto itemName = [&](LONG id) {
            if (!(item || both))
                return CString();
            const auto& names = namesOf(cls == classOf.end() ? CString() : cls->second);
            // Without names the iterator is a placeholder of the right type. The next line tests
            // names first, so it is neither compared nor read.
            const auto n = names ? names->find(id) : std::map<LONG, CString>::const_iterator();
            return names && n != names->end() ? n->second : CString();
        };
        auto deptName = [](LONG id) {
            const _DeptInfo* d = CGetData::GetDEPTINFOByDeptId(id);
            return d ? CString(d->sDeptName) : CString();
        };
        if (dept || item || both) {
            // The subject's own total row comes first and includes all entries, then a row follows
            // for each key.
            out.push_back({{text(a), "", ""}, sums.Account(a.lId), true});
            // The account's distinct keys (department, item or both) in order.
            std::set<std::pair<CKey, CKey>> keys;
            const auto entries = sums.byAccount.find(a.lId);
            // An entry exists for each month, so plans of department 3 in January and February
            // give the same key twice; the set keeps it once and sorts the rows. The half a
            // subject doesn't use is the same CKey{} for all its entries and so makes no extra
            // rows.
            if (entries != sums.byAccount.end())
                for (const CPlanSums::CEntry& e : entries->second)
                    keys.insert({dept || both ? keyOf(e.dept) : CKey{}, item || both ? keyOf(e.item) : CKey{}});
            for (const auto& [d, i] : keys) {
                CRow r;
                r.text[0] = text(a);
                if (dept || both)
                    r.text[1] = deptName(d.second);
                if (item || both)
                    r.text[2] = itemName(i.second);
                // An entry must match on each kind the subject keeps. One with a NULL key is taken
                // by none of these rows, as KeyIs refuses empty text, and counts only in the total
                // row above.
                sums.Add(
                    a.lId,
                    [&](const CPlanSums::CEntry& e) {
                        return (!(dept || both) || KeyIs(e.dept, d.second)) && (!(item || both) || KeyIs(e.item, i.second));
                    },
                    r.months);
                out.push_back(r);
            }
        } else {
            out.push_back({{text(a), "", ""}, sums.Account(a.lId), false});
        }
        // The ancestors not listed yet, highest first, above the subject's first row.
        const std::string code = a.strCode.GetString();
        std::vector<CRow> parents;
        // Shortens the code a character at a time and keeps the prefixes that are subjects
        // themselves, so it works for any grade lengths: 100101 tries 10010, 1001, 100, 10 and 1.
        for (size_t n = code.size() - 1; n > 0; --n) {
            const auto p = byCode.find(code.substr(0, n));
            if (p == byCode.end())
                continue;
            // A parent already listed had its own parents added with it, so nothing higher can be
            // missing and the search can end.
            if (listed(text(*p->second)))
                break;
            // The walk goes from the nearest parent upwards, and each find is put in front, which
            // leaves the highest one first.
            parents.insert(parents.begin(), CRow{{text(*p->second), "", ""}, underCode(p->second->strCode), true});
        }
        // If 100101 is the first subject, 1001 is placed above it. When 100102 follows, 1001 is
        // already listed and nothing is inserted.
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(firstRow), parents.begin(), parents.end());
    }
    // The number of rows is final only now, after the last insertion, so the grid is sized once.
    m_grid.SetRowCount(static_cast<LONG>(out.size()));
    for (size_t i = 0; i < out.size(); ++i) {
        const LONG row = static_cast<LONG>(i);
        for (LONG c = 0; c < 3; ++c)
            m_grid.SetCellText(row, c, out[i].text[c]);
        CURRENCY year{};
        for (int k = 1; k <= 12; ++k) {
            // Month 1 goes to column 4 and month 12 to column 15; column 3 is kept for the year.
            SetMoneyCell(m_grid, row, k + 3, out[i].months[static_cast<size_t>(k)]);
            year.int64 += out[i].months[static_cast<size_t>(k)].int64;
        }
        // The sum is made in whole ten-thousandths and turned into a double just for display, so
        // no rounding builds up over the twelve months.
        if (out[i].bTotalAlways)
            m_grid.SetCellNumber(row, 3, mx::CMoney::Of(year).ToDouble());
        else
            SetMoneyCell(m_grid, row, 3, year);
    }
}

}  // namespace mx::assistant

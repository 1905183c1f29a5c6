// The plan setup report: the subjects with plans above zero (limited by the
// filter's condition), each with its department, item or pair rows and its
// parents inserted above its first row, summed over the leaves under them;
// and its filter dialog.
#include "PlanSetupReport.h"

#include <array>
#include <map>
#include <tuple>
#include <string>

#include "AuxKinds.h"
#include "BaseCommands.h"
#include "BookData.h"
#include "Dialog.h"
#include "GetData.h"
#include "MqCwDB.h"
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

bool SelectSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

// Rows of a query as texts; false when it failed.
bool Rows(const std::string& sql, std::vector<std::vector<std::string>>& out)
{
    out.clear();
    return SelectSet() && MqCwQueryRows(g_pDB, sql.c_str(), out);
}

// Month sums of Plan rows meeting where (mPPlan > 0): [1..12].
std::array<CURRENCY, 13> MonthSums(const std::string& where)
{
    std::array<CURRENCY, 13> m{};
    std::vector<std::vector<std::string>> rows;
    if (Rows("SELECT byPeroid, " + sqldialect::MoneySum("mPPlan") + " FROM Plan WHERE mPPlan > 0 AND " + where +
                 " GROUP BY byPeroid",
             rows))
        for (const auto& r : rows) {
            const int p = std::atoi(r[0].c_str());
            if (p >= 1 && p <= 12)
                m[static_cast<size_t>(p)].int64 = std::strtoll(r[1].c_str(), nullptr, 10);
        }
    return m;
}

void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateLabel labels[] = {{1010, "计划编制报告", 200, 40}};
    RegisterLedgerTemplate(962, "计划编制报告", nullptr, 0, labels, 1);
    using F = CPlanFilterDlg;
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

BOOL CPlanFilterDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    SetDlgItemText(IDC_FROM, m_filter.strCodeFrom);
    SetDlgItemText(IDC_TO, m_filter.strCodeTo);
    SetDlgItemText(IDC_DEPT, m_filter.strDept);
    SetDlgItemText(IDC_ITEM, m_filter.strItem);
    for (const auto& [spin, edit, v] : {std::tuple{IDC_SPIN_FROM, IDC_GRADE_FROM, m_filter.nGradeFrom},
                                        std::tuple{IDC_SPIN_TO, IDC_GRADE_TO, m_filter.nGradeTo}}) {
        CWnd* s = GetDlgItem(static_cast<int>(spin));
        s->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(static_cast<int>(edit))->m_hWnd), 0);
        s->SendMessage(UDM_SETRANGE32, 1, 6);
        s->SendMessage(UDM_SETPOS32, 0, v);
        SetDlgItemInt(static_cast<int>(edit), static_cast<UINT>(v), FALSE);
    }
    auto* cls = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS));
    cls->AddString("全部");
    std::vector<std::vector<std::string>> rows;
    if (Rows("SELECT sItemId, sItemName FROM ProjClass WHERE lId > 0 ORDER BY sItemId", rows))
        for (const auto& r : rows)
            cls->AddString((r[0] + " " + r[1]).c_str());
    cls->SetCurSel(m_nClassIndex >= 0 && m_nClassIndex < cls->GetCount() ? m_nClassIndex : 0);
    EnableItemRow();
    return TRUE;
}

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
    if (cls->GetCurSel() <= 0)
        return;
    cls->GetLBText(cls->GetCurSel(), text);
    CGetData::GetCode_Separator(text, code);
    CProjectReferenceDlg dlg(code, this);
    if (dlg.DoModal() == IDOK)
        SetDlgItemText(IDC_ITEM, dlg.m_strItemName);
}

void CPlanFilterDlg::OnOK()
{
    CPlanFilter f;
    GetDlgItemText(IDC_FROM, f.strCodeFrom);
    GetDlgItemText(IDC_TO, f.strCodeTo);
    GetDlgItemText(IDC_DEPT, f.strDept);
    GetDlgItemText(IDC_ITEM, f.strItem);
    f.nGradeFrom = static_cast<int>(GetDlgItem(IDC_SPIN_FROM)->SendMessage(UDM_GETPOS32, 0, 0));
    f.nGradeTo = static_cast<int>(GetDlgItem(IDC_SPIN_TO)->SendMessage(UDM_GETPOS32, 0, 0));
    auto* cls = static_cast<CComboBox*>(GetDlgItem(IDC_CLASS));
    const int index = cls->GetCurSel();
    if (index > 0) {
        CString text;
        cls->GetLBText(index, text);
        CGetData::GetCode_Separator(text, f.strClass);
    }
    CString error;
    if (!SelectSet() || !BuildPlanFilter(*g_pDB, f, m_strCondition, m_bNone, error)) {
        MessageBox(error.IsEmpty() ? CString(kNoDatabase) : error, "翎澈财务软件", MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_filter = f;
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

void CPlanSetupResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub.Empty(), strLeft.Empty(), strRight.Empty();
}

void CPlanSetupResultDlg::OnMenuFilter()
{
    CPlanFilterDlg dlg(m_filter, m_nClassIndex, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_filter = dlg.m_filter;
    m_nClassIndex = dlg.m_nClassIndex;
    m_strCondition = dlg.m_strCondition;
    m_bNone = dlg.m_bNone;
    Refresh();
}

void CPlanSetupResultDlg::Refresh()
{
    m_grid.Operate(1);
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    m_grid.SetReadOnly(TRUE);
    std::vector<HEADITEM> head = {{"科目", 100, 0}, {"部门", 100, 0}, {"项目", 100, 0}, {"年度合计", 100, 8}};
    for (int m = 1; m <= 12; ++m) {
        CString t;
        t.Format("%d年%d月", static_cast<int>(g_tmLogonTime.wYear), m);
        head.push_back({t, 100, 8});
    }
    CMxGridControl::SetGridHeader(&m_grid, head.data(), static_cast<int>(head.size()), 30);
    m_grid.SetColCount(16);
    if (m_bNone)
        return;
    std::vector<mx::books::CBookAccount> chart;
    std::vector<std::vector<std::string>> ids;
    if (!SelectSet() || !mx::books::CBookData(g_pDB).Chart(chart) ||
        !Rows("SELECT DISTINCT lCodeId FROM Plan WHERE mPPlan > 0" +
                  (m_strCondition.IsEmpty() ? std::string() : " AND " + std::string(m_strCondition.GetString())) +
                  " ORDER BY lCodeId",
              ids))
        return;
    std::map<LONG, const mx::books::CBookAccount*> byId;
    std::map<std::string, const mx::books::CBookAccount*> byCode;
    for (const auto& a : chart)
        byId[a.lId] = &a, byCode[a.strCode.GetString()] = &a;
    auto text = [](const mx::books::CBookAccount& a) {
        CString t;
        t.Format("%s %s", a.strCode.GetString(), a.strName.GetString());
        return t;
    };
    // The rows in order, parents inserted above their first subject; written at the end.
    struct CRow
    {
        CString text[3];
        std::array<CURRENCY, 13> months{};
        bool bTotalAlways = false;
    };
    std::vector<CRow> out;
    auto listed = [&](const CString& t) {
        for (const CRow& r : out)
            if (r.text[0] == t)
                return true;
        return false;
    };
    for (const auto& idRow : ids) {
        const auto it = byId.find(std::atol(idRow[0].c_str()));
        if (it == byId.end())
            continue;
        const mx::books::CBookAccount& a = *it->second;
        const size_t firstRow = out.size();
        const std::string self = "lCodeId = " + std::to_string(a.lId);
        const CAuxKindSet kinds = AuxKindsOf(a.strAssBook);
        const bool dept = kinds == CAuxKindSet{EAuxKind::Dept}, item = kinds == CAuxKindSet{EAuxKind::Project},
                   both = kinds == CAuxKindSet{EAuxKind::Dept, EAuxKind::Project};
        CString cls;
        if (item || both) {
            std::vector<std::vector<std::string>> c;
            if (Rows("SELECT sItemId FROM ProjCodes WHERE " + self + " ORDER BY lId", c) && !c.empty())
                cls = c[0][0].c_str();
        }
        const CString itemTable = PlanItemTable(*g_pDB, cls);
        auto itemName = [&](const std::string& id) {
            std::vector<std::vector<std::string>> n;
            if (itemTable.IsEmpty() || !Rows("SELECT Field1 FROM " + std::string(itemTable.GetString()) + " WHERE lId = " + std::to_string(std::atol(id.c_str())), n) ||
                n.empty())
                return CString();
            return CString(n[0][0].c_str());
        };
        auto deptName = [](const std::string& id) {
            const _DeptInfo* d = CGetData::GetDEPTINFOByDeptId(std::atol(id.c_str()));
            return d ? CString(d->sDeptName) : CString();
        };
        if (dept || item || both) {
            out.push_back({{text(a), "", ""}, MonthSums(self), true});
            const std::string keys = dept ? "lDeptId" : item ? "lItemId"
                                                             : "lDeptId, lItemId";
            std::vector<std::vector<std::string>> lines;
            Rows("SELECT DISTINCT " + keys + " FROM Plan WHERE " + self + " AND mPPlan > 0 ORDER BY " + keys, lines);
            for (const auto& l : lines) {
                CRow r;
                r.text[0] = text(a);
                std::string where = self;
                if (dept || both) {
                    r.text[1] = deptName(l[0]);
                    where += " AND lDeptId = " + std::to_string(std::atol(l[0].c_str()));
                }
                if (item || both) {
                    const std::string& id = both ? l[1] : l[0];
                    r.text[2] = itemName(id);
                    where += " AND lItemId = " + std::to_string(std::atol(id.c_str()));
                }
                r.months = MonthSums(where);
                out.push_back(r);
            }
        } else {
            out.push_back({{text(a), "", ""}, MonthSums(self), false});
        }
        // The ancestors not listed yet, highest first, above the subject's first row.
        const std::string code = a.strCode.GetString();
        std::vector<CRow> parents;
        for (size_t n = code.size() - 1; n > 0; --n) {
            const auto p = byCode.find(code.substr(0, n));
            if (p == byCode.end())
                continue;
            if (listed(text(*p->second)))
                break;
            parents.insert(parents.begin(),
                           CRow{{text(*p->second), "", ""},
                                MonthSums("lCodeId IN (SELECT lId FROM Code WHERE bEnd <> 0 AND sCode LIKE " +
                                          std::string(CMqCwDB::SQLLikePrefix(p->second->strCode).GetString()) + ")"),
                                true});
        }
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(firstRow), parents.begin(), parents.end());
    }
    m_grid.SetRowCount(static_cast<LONG>(out.size()));
    for (size_t i = 0; i < out.size(); ++i) {
        const LONG row = static_cast<LONG>(i);
        for (LONG c = 0; c < 3; ++c)
            m_grid.SetCellText(row, c, out[i].text[c]);
        CURRENCY year{};
        for (int k = 1; k <= 12; ++k) {
            SetMoneyCell(m_grid, row, k + 3, out[i].months[static_cast<size_t>(k)]);
            year.int64 += out[i].months[static_cast<size_t>(k)].int64;
        }
        if (out[i].bTotalAlways)
            m_grid.SetCellNumber(row, 3, mx::CMoney::Of(year).ToDouble());
        else
            SetMoneyCell(m_grid, row, 3, year);
    }
}

}  // namespace mx::assistant

// The data-source page on template 106 and its page class, registered while
// the module is loaded under {85CB797A-1D3E-410F-B564-BD6A0497468C}.
#include "PropDatabase.h"

#include <cctype>
#include <utility>
#include <vector>

#include "ControlHost.h"
#include "Controls.h"
#include "GridDbObjects.h"
#include "GridEvents.h"
#include "MxDispatch.h"
#include "MxGrid.h"
#include "QuadrilleCtrl.h"
#include "UiResource.h"

namespace {

// The grid's switches of the page (SetOption codes).
enum : LONG { OP_DB_DISFIELDNAME = 0,
              OP_DB_SAVEPWD = 1,
              OP_DB_ASKPWD = 5 };

const DLGTEMPLATEDATA& PageTemplate()
{
    static const DLGTEMPLATEDATA t = [] {
        using P = CPropDatabase;
        DLGTEMPLATEDATA d;
        d.nID = P::IDD;
        d.dwStyle = WS_CHILD | DS_SETFONT;
        d.cx = 331;
        d.cy = 187;
        d.lpszCaption = "数据来源";
        d.items.push_back(DlgLText("请选择数据源：", -1, 7, 7, 60, 8));
        d.items.push_back(DlgComboBox(P::IDC_SOURCE, 7, 18, 110, 100, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
        d.items.push_back(DlgLText("请选择数据表：", -1, 7, 36, 60, 8));
        d.items.push_back(DlgControl("", P::IDC_TABLES, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 7, 47, 110, 66));
        d.items.push_back(DlgLText("请设置显示字段：", P::IDC_FIELDLABEL, 125, 7, 64, 8));
        d.items.push_back(DlgPushButton("向上", P::ID_FIELD_UP, 250, 4, 34, 12));
        d.items.push_back(DlgPushButton("向下", P::ID_FIELD_DOWN, 288, 4, 34, 12));
        d.items.push_back(DlgControl("", P::IDC_FIELDS, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 125, 18, 199, 95));
        d.items.push_back(DlgCheckBox("显示字段名", P::IDC_FIELDNAMES, 125, 117, 60, 10));
        d.items.push_back(DlgCheckBox("使用查询(查询不能修改结果)", P::IDC_USEQUERY, 190, 117, 130, 10));
        d.items.push_back(DlgEditText(P::IDC_SQL, 125, 130, 199, 50, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP));
        d.items.push_back(DlgCheckBox("保存口令", P::IDC_SAVEPWD, 7, 117, 50, 10));
        d.items.push_back(DlgLText("用户名：", -1, 7, 132, 36, 8));
        d.items.push_back(DlgEditText(P::IDC_USER, 44, 130, 73, 12));
        d.items.push_back(DlgLText("口令：", -1, 7, 148, 36, 8));
        d.items.push_back(DlgEditText(P::IDC_PASSWORD, 44, 146, 73, 12, ES_AUTOHSCROLL | ES_PASSWORD));
        d.items.push_back(DlgCheckBox("连接失败要求\n口令重新连接", P::IDC_ASKPWD, 7, 161, 60, 20, BS_MULTILINE));
        d.items.push_back(DlgPushButton("连接数据源", P::IDC_CONNECT, 70, 164, 47, 14));
        return d;
    }();
    return t;
}

COlePropertyPage* CreatePage() { return new CPropDatabase; }

struct PageClass
{
    PageClass()
    {
        mx::ui::AddDialogTemplate(nullptr, PageTemplate());
        mx::ui::RegisterPropertyPageClass(CPropDatabase::kClsid, CPropDatabase::kProgId, "数据来源", &CreatePage);
    }
    ~PageClass() { mx::ui::UnregisterPropertyPageClass(CPropDatabase::kClsid); }
} g_pageClass;

CQuadrilleCtrl* EmbeddedGrid(const CWnd& page, int nID)
{
    if (!page.m_hWnd)
        return nullptr;
    IDispatch* p = mx::ui::GetControlDispatch(::GetDlgItem(page.m_hWnd, nID));
    return p ? static_cast<CQuadrilleCtrl*>(COleControl::FromDispatch(p)) : nullptr;
}

bool IsPlainName(const CString& s)
{
    const std::string n = s.GetString();
    if (n.empty() || !(std::isalpha(static_cast<unsigned char>(n[0])) || n[0] == '_'))
        return false;
    for (unsigned char c : n)
        if (!(std::isalnum(c) || c == '_'))
            return false;
    return true;
}

// A name as it stands when it is a plain identifier, else in double quotes
// (a quote inside doubled); a dotted table name part by part.
CString SqlName(const CString& s, bool bDotted)
{
    if (IsPlainName(s))
        return s;
    std::string out, part;
    const std::string n = s.GetString();
    auto flush = [&] {
        if (!out.empty())
            out += ".";
        if (IsPlainName(part.c_str())) {
            out += part;
        } else {
            out += '"';
            for (char c : part)
                out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
        }
        part.clear();
    };
    for (char c : n) {
        if (bDotted && c == '.')
            flush();
        else
            part += c;
    }
    flush();
    return out.c_str();
}

BSTR Bstr(const CString& s) { return const_cast<BSTR>(s.GetString()); }

}  // namespace

CPropDatabase::CPropDatabase() : COlePropertyPage(IDD) {}

CPropDatabase::~CPropDatabase()
{
    if (m_pConnection)
        m_pConnection->Release();
}

CString CPropDatabase::BuildSelect(const std::vector<std::pair<CString, CString>>& fields, const CString& strTable)
{
    CString s = "SELECT ";
    bool bFirst = true;
    for (const auto& [name, shown] : fields) {
        if (!bFirst)
            s += ",";
        bFirst = false;
        s += SqlName(name, false);
        if (!shown.IsEmpty() && shown != name)
            s += " AS " + SqlName(shown, false);
    }
    return s + " FROM " + SqlName(strTable, true);
}

CQuadrilleCtrl* CPropDatabase::TableGrid() const { return EmbeddedGrid(*this, IDC_TABLES); }

CQuadrilleCtrl* CPropDatabase::FieldGrid() const { return EmbeddedGrid(*this, IDC_FIELDS); }

LONG CPropDatabase::Option(LONG lOption)
{
    VARIANT arg, result;
    arg.vt = VT_I4;
    arg.lVal = lOption;
    VariantInit(&result);
    LONG v = 0;
    if (InvokeByName("GetOption", &arg, 1, &result) && (result.vt == VT_I4 || result.vt == VT_BOOL))
        v = result.vt == VT_I4 ? result.lVal : result.boolVal;
    VariantClear(&result);
    return v;
}

void CPropDatabase::SetGridOption(LONG lOption, BOOL bOn)
{
    VARIANT args[2];
    args[0].vt = VT_I4;
    args[0].lVal = lOption;
    args[1].vt = VT_I4;
    args[1].lVal = bOn ? 1 : 0;
    InvokeByName("SetOption", args, 2, nullptr);
}

BOOL CPropDatabase::OnInitDialog()
{
    const BOOL r = COlePropertyPage::OnInitDialog();
    CheckDlgButton(IDC_FIELDNAMES, Option(OP_DB_DISFIELDNAME) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SAVEPWD, Option(OP_DB_SAVEPWD) ? BST_CHECKED : BST_UNCHECKED);
    if (!m_pConnection)
        m_pConnection = mxgrid::CreateGridDbConnection();
    const LONG bAsk = Option(OP_DB_ASKPWD);
    CheckDlgButton(IDC_ASKPWD, bAsk ? BST_CHECKED : BST_UNCHECKED);
    if (m_pConnection) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = bAsk ? 1 : 0;
        m_pConnection->SetOption(GRIDDB_OPT_ASKPWD, v);
    }
    // The two grids: a table column, and field, display name, show and key.
    if (CQuadrilleCtrl* t = TableGrid()) {
        t->SetColCount(1);
        t->SetRowCount(1);
        t->SetFixedRowCount(1);
        t->SetCellText(0, 0, "表名");
        t->SetColumnWidth(0, 150);
        t->SetReadOnly(TRUE);
    }
    if (CQuadrilleCtrl* f = FieldGrid()) {
        f->SetColCount(4);
        f->SetRowCount(1);
        f->SetFixedRowCount(1);
        const char* heads[] = {"字段", "显示名称", "显示", "关键字段?"};
        const LONG widths[] = {80, 80, 40, 74};
        for (LONG c = 0; c < 4; ++c) {
            f->SetCellText(0, c, heads[c]);
            f->SetColumnWidth(c, widths[c]);
        }
    }
    if (CQuadrilleCtrl* t = TableGrid()) {
        mx::CEventSink* tableSink = mx::CEventSink::Create();
        tableSink->On(mxgrid::EV_SELECTCELL, [this](VARIANT* a, UINT n) {
            if (n >= 2)
                ListFields(a[0].lVal, a[1].lVal);
            return S_OK;
        });
        t->EventSource().Advise(tableSink, &m_dwTableCookie);
        tableSink->Release();
    }
    if (CQuadrilleCtrl* f = FieldGrid()) {
        mx::CEventSink* fieldSink = mx::CEventSink::Create();
        fieldSink->On(mxgrid::EV_GRIDEDITED, [this](VARIANT*, UINT) {
            RebuildSelect();
            return S_OK;
        });
        f->EventSource().Advise(fieldSink, &m_dwFieldCookie);
        fieldSink->Release();
    }
    return r;
}

LRESULT CPropDatabase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        // The grids' event links go with the window; so does the connection.
        if (CQuadrilleCtrl* t = TableGrid())
            t->EventSource().Unadvise(m_dwTableCookie);
        if (CQuadrilleCtrl* f = FieldGrid())
            f->EventSource().Unadvise(m_dwFieldCookie);
        m_dwTableCookie = m_dwFieldCookie = 0;
        if (m_pConnection)
            m_pConnection->Release();
        m_pConnection = nullptr;
    }
    return COlePropertyPage::WindowProc(message, wParam, lParam);
}

void CPropDatabase::DoDataExchange(CDataExchange* pDX)
{
    COlePropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_USER, m_strUser);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_SQL, m_strSQL);
    if (pDX->m_bSaveAndValidate) {
        GetDlgItemText(IDC_SOURCE, m_strSource);
    } else if (!m_strSource.IsEmpty()) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SOURCE));
        if (combo->SelectString(-1, m_strSource) < 0)
            combo->SetCurSel(combo->AddString(m_strSource));
    }
}

void CPropDatabase::FillSources()
{
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SOURCE));
    combo->ResetContent();
    BSTR list = nullptr;
    if (!m_pConnection || !m_pConnection->ListDataSources(&list))
        return;
    for (const CString& name : mxgrid::SplitNameList(mxgrid::TakeBstr(list)))
        combo->AddString(name);
}

void CPropDatabase::ConnectAndListTables()
{
    CQuadrilleCtrl* t = TableGrid();
    if (!t)
        return;
    t->SetReadOnly(TRUE);
    t->SetColCount(1);
    t->SetRowCount(1);
    t->SetCurrentRow(-1);
    GetDlgItemText(IDC_SOURCE, m_strSource);
    GetDlgItemText(IDC_USER, m_strUser);
    GetDlgItemText(IDC_PASSWORD, m_strPassword);
    if (!m_pConnection ||
        !m_pConnection->Connect(Bstr(m_strSource), nullptr, Bstr(m_strUser), Bstr(m_strPassword)))
        return;
    BSTR list = nullptr;
    if (!m_pConnection->ListTables(Bstr(m_strSource), &list))
        return;
    const CString strList = mxgrid::TakeBstr(list);
    BSTR user = nullptr, password = nullptr;
    m_pConnection->GetLogin(&user, &password);
    m_strUser = mxgrid::TakeBstr(user);
    m_strPassword = mxgrid::TakeBstr(password);
    SetDlgItemText(IDC_USER, m_strUser);
    SetDlgItemText(IDC_PASSWORD, m_strPassword);
    for (const CString& name : mxgrid::SplitNameList(strList)) {
        const LONG r = t->GetRowCount();
        t->InsertRow(r - 1, 1);
        t->SetCellText(r, 0, name);
    }
}

void CPropDatabase::ListFields(LONG lRow, LONG lCol)
{
    CQuadrilleCtrl* t = TableGrid();
    CQuadrilleCtrl* f = FieldGrid();
    if (!t || !f || lRow < 1)
        return;
    CheckDlgButton(IDC_USEQUERY, BST_UNCHECKED);
    f->SetRowCount(1);
    f->SetTopFixedButtonStyle(1);
    f->SetFieldType(2, DATATYPE_BOOL);
    f->SetFieldType(3, DATATYPE_BOOL);
    const CString strTable = t->GetCellText(lRow, lCol);
    CString strName = strTable;
    const int dot = strTable.Find('.');
    if (dot > 0)
        strName = strTable.Mid(dot + 1);
    BSTR list = nullptr;
    if (!m_pConnection || !m_pConnection->ListFields(Bstr(m_strSource), Bstr(strName), &list))
        return;
    std::vector<std::pair<CString, CString>> fields;
    for (const CString& name : mxgrid::SplitNameList(mxgrid::TakeBstr(list))) {
        const LONG r = f->GetRowCount();
        f->InsertRow(r - 1, 1);
        f->SetCellText(r, 0, name);
        f->SetCellText(r, 1, name);
        f->SetCellText(r, 2, "1");
        f->SetCellText(r, 3, "0");
        fields.emplace_back(name, name);
    }
    SetSql(BuildSelect(fields, strTable));
}

void CPropDatabase::RebuildSelect()
{
    CQuadrilleCtrl* t = TableGrid();
    CQuadrilleCtrl* f = FieldGrid();
    if (!t || !f)
        return;
    CheckDlgButton(IDC_USEQUERY, BST_UNCHECKED);
    std::vector<std::pair<CString, CString>> fields;
    for (LONG i = 1; i < f->GetRowCount(); ++i)
        if (f->GetCellText(i, 2) == "1")
            fields.emplace_back(f->GetCellText(i, 0), f->GetCellText(i, 1));
    SetSql(BuildSelect(fields, t->GetCellText(t->GetCurrentRow(), 0)));
}

// The statement into its box without the box's change checking 284.
void CPropDatabase::SetSql(const CString& strSql)
{
    m_bSettingSql = TRUE;
    SetDlgItemText(IDC_SQL, strSql);
    m_bSettingSql = FALSE;
    SetControlStatus(IDC_SQL, TRUE);
    SetModified(TRUE);
}

void CPropDatabase::MoveField(bool bUp)
{
    CQuadrilleCtrl* f = FieldGrid();
    if (!f)
        return;
    const LONG c = f->GetCurrentRow(), n = f->GetRowCount();
    if (bUp ? (c < 2 || c >= n) : (c <= 0 || c >= n - 1))
        return;
    const LONG to = bUp ? c - 1 : c + 1;
    f->SwapRow(c, to);
    f->SetCurrentRow(to);
    f->SelectRow(to, FALSE);
    RebuildSelect();
}

BOOL CPropDatabase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
    switch (nID) {
    case IDC_SOURCE:
        if (nCode == CBN_DROPDOWN)
            FillSources();
        else if (nCode == CBN_SELCHANGE)
            ConnectAndListTables();
        break;
    case IDC_CONNECT:
        if (nCode == BN_CLICKED)
            ConnectAndListTables();
        break;
    case IDC_SAVEPWD:
    case IDC_FIELDNAMES:
        if (nCode == BN_CLICKED)
            SetGridOption(nID == IDC_SAVEPWD ? OP_DB_SAVEPWD : OP_DB_DISFIELDNAME, IsDlgButtonChecked(nID));
        break;
    case IDC_ASKPWD:
        if (nCode == BN_CLICKED && m_pConnection) {
            VARIANT v;
            v.vt = VT_I4;
            v.lVal = IsDlgButtonChecked(IDC_ASKPWD) ? 1 : 0;
            m_pConnection->SetOption(GRIDDB_OPT_ASKPWD, v);
        }
        break;
    case IDC_SQL:
        if (nCode == EN_CHANGE && !m_bSettingSql)
            CheckDlgButton(IDC_USEQUERY, BST_CHECKED);
        break;
    case ID_FIELD_UP:
    case ID_FIELD_DOWN:
        if (nCode == BN_CLICKED)
            MoveField(nID == ID_FIELD_UP);
        break;
    default: break;
    }
    return COlePropertyPage::OnCommand(wParam, lParam);
}

BOOL CPropDatabase::OnApply()
{
    GetDlgItemText(IDC_USER, m_strUser);
    GetDlgItemText(IDC_PASSWORD, m_strPassword);
    GetDlgItemText(IDC_SOURCE, m_strSource);
    GetDlgItemText(IDC_SQL, m_strSQL);
    CQuadrilleCtrl* t = TableGrid();
    CQuadrilleCtrl* f = FieldGrid();
    if (t && f) {
        VARIANT table;
        table.vt = VT_BSTR;
        const CString strTable = t->GetCellText(t->GetCurrentRow(), 0);
        table.bstrVal = SysAllocStringByteLen(strTable.GetString(), UINT(strTable.GetLength()));
        SetPropertyByName("strTableName", table);
        VariantClear(&table);
        for (LONG i = 1; i < f->GetRowCount(); ++i) {
            VARIANT args[2];
            const CString a = f->GetCellText(i, 0), b = f->GetCellText(i, 1);
            args[0].vt = args[1].vt = VT_BSTR;
            args[0].bstrVal = SysAllocStringByteLen(a.GetString(), UINT(a.GetLength()));
            args[1].bstrVal = SysAllocStringByteLen(b.GetString(), UINT(b.GetLength()));
            if (f->GetCellNumber(i, 2) != 0)
                InvokeByName("DBAddField", args, 2, nullptr);
            if (f->GetCellNumber(i, 3) != 0)
                InvokeByName("DBAddPrimaryKey", args, 2, nullptr);
            VariantClear(&args[0]);
            VariantClear(&args[1]);
        }
    }
    if (!IsDlgButtonChecked(IDC_USEQUERY))
        m_strSQL.Empty();
    SetGridOption(OP_DB_ASKPWD, IsDlgButtonChecked(IDC_ASKPWD));
    VARIANT open[5];
    const CString texts[5] = {"", m_strSource, m_strUser, m_strPassword, ""};
    for (int i = 0; i < 5; ++i) {
        open[i].vt = VT_BSTR;
        open[i].bstrVal = SysAllocStringByteLen(texts[i].GetString(), UINT(texts[i].GetLength()));
    }
    VARIANT result;
    VariantInit(&result);
    if (InvokeByName("OpenDatabase", open, 5, &result) && result.vt == VT_BOOL && result.boolVal) {
        VARIANT sql;
        sql.vt = VT_BSTR;
        sql.bstrVal = SysAllocStringByteLen(m_strSQL.GetString(), UINT(m_strSQL.GetLength()));
        InvokeByName("ExecSQL", &sql, 1, nullptr);
        VariantClear(&sql);
    }
    for (VARIANT& v : open)
        VariantClear(&v);
    VariantClear(&result);
    return COlePropertyPage::OnApply();
}

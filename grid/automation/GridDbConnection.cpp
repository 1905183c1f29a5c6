// The connection object on unixODBC: connects to a data source by name,
// asks for the login again in a small dialog when that fails and the option
// says so, lists data sources, tables and fields, and lends its handle as a
// number of the process's handle table. Errors are the driver's diagnostics.
#include <map>
#include <mutex>

#include "Controls.h"
#include "Dialog.h"
#include "GridDbInt.h"
#include "GridOdbcInt.h"
#include "MxCodePage.h"
#include "MxDispArgs.h"

namespace mxgrid::db {
namespace {

// ODBC handles are pointers; the interface carries 32-bit numbers.
struct HandleTable
{
    std::mutex lock;
    std::map<LONG, void*> handles;
    // Numbering starts at 1, which leaves 0 free to mean "no handle" in GetHandle and m_lHandleId.
    LONG nNext = 1;
} g_handles;

// The same pointer gets the same number as long as it is registered, so a connection that borrowed
// a handle reports the number its owner gave out. The search and the insertion share one lock, so
// two threads can't number a handle twice.
LONG NumberOf(void* h)
{
    std::lock_guard<std::mutex> guard(g_handles.lock);
    for (const auto& [n, p] : g_handles.handles)
        if (p == h)
            return n;
    const LONG n = g_handles.nNext++;
    g_handles.handles[n] = h;
    return n;
}

// An unknown or forgotten number gives null, which SetHandle turns into FALSE.
void* HandleOf(LONG n)
{
    std::lock_guard<std::mutex> guard(g_handles.lock);
    auto it = g_handles.handles.find(n);
    return it == g_handles.handles.end() ? nullptr : it->second;
}

void ForgetNumber(LONG n)
{
    std::lock_guard<std::mutex> guard(g_handles.lock);
    g_handles.handles.erase(n);
}

CString Text(BSTR b) { return CString(b ? b : ""); }

BSTR MakeBstr(const CString& s) { return SysAllocStringByteLen(s.GetString(), static_cast<UINT>(s.GetLength())); }

std::string Utf8(const CString& s) { return mx::ToUtf8(s.GetString()); }

// Joins in UTF-8 and converts once at the end: "a" and "b" give "a,b", and an empty list gives an
// empty string. The caller owns the returned string.
BSTR JoinNames(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ",") + n;
    return MakeBstr(mx::FromUtf8(out).c_str());
}

// The login dialog: the data source, the user name and a hidden password.
class CDbLoginDlg : public CDialog
{
public:
    enum { IDD = 236,
           IDC_USER = 233,
           IDC_PASSWORD = 330 };
    CString m_strSource, m_strUser, m_strPassword;
    INT_PTR DoModal() override
    {
        // Built once on the first call and kept for the life of the process, so the pointer passed
        // to InitModalIndirect stays valid and later dialogs reuse it.
        static const DLGTEMPLATEDATA t = [] {
            DLGTEMPLATEDATA d;
            d.nID = IDD;
            d.cx = 188;
            d.cy = 77;
            d.lpszCaption = "登录数据源";
            d.items.push_back(DlgGroupBox("", -1, 7, 4, 174, 46));
            d.items.push_back(DlgLText("用户名:", -1, 16, 17, 34, 8));
            d.items.push_back(DlgEditText(IDC_USER, 54, 15, 118, 12));
            d.items.push_back(DlgLText("口令：", -1, 16, 33, 34, 8));
            d.items.push_back(DlgEditText(IDC_PASSWORD, 54, 31, 118, 12, ES_AUTOHSCROLL | ES_PASSWORD));
            d.items.push_back(DlgDefPushButton("确定", IDOK, 74, 56, 50, 14));
            d.items.push_back(DlgPushButton("取消", IDCANCEL, 131, 56, 50, 14));
            return d;
        }();
        InitModalIndirect(&t);
        return CDialog::DoModal();
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetWindowText("登录数据源 " + m_strSource);
        // The user name is filled in from the last attempt; the password box starts empty and has
        // to be typed again.
        SetDlgItemText(IDC_USER, m_strUser);
        return TRUE;
    }
    void OnOK() override
    {
        // The texts are read before the base class closes the dialog, as Connect looks at the
        // members after DoModal, when the controls are gone.
        GetDlgItemText(IDC_USER, m_strUser);
        GetDlgItemText(IDC_PASSWORD, m_strPassword);
        CDialog::OnOK();
    }
};

HRESULT IsConnectedThunk(mx::CDispatchObject& self, mx::DispCall& call)
{
    call.result->vt = VT_BOOL;
    // The cast holds because this table is handed out by CGridDbConnection::GetDispTable, so self
    // is an object of that class.
    call.result->boolVal = static_cast<CGridDbConnection&>(self).IsConnected() ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

const mx::DispMember kMembers[] = {
    {"IsConnected", 10, DISPATCH_METHOD, VT_BOOL, &IsConnectedThunk, {}, 0},
};
const mx::DispTable kTable = MX_DISP_TABLE(kMembers, nullptr);

}  // namespace

void CGridDbConnection::SetError(const std::string& strText) { m_strError = mx::FromUtf8(strText); }

IDispatch* CGridDbConnection::CreateInstance() { return static_cast<mx::CDispatchObject*>(new CGridDbConnection); }

CGridDbConnection::CGridDbConnection() : m_hEnv(odbc::NewEnv()) {}

CGridDbConnection::~CGridDbConnection()
{
    // The connection is closed before the environment is freed, because ODBC connection handles
    // live inside their environment.
    Disconnect();
    odbc::FreeEnv(m_hEnv);
}

const mx::DispTable* CGridDbConnection::GetDispTable() const { return &kTable; }

HRESULT CGridDbConnection::QueryOtherInterface(REFIID riid, void** ppv)
{
    if (riid == IID_IGridDbConnection) {
        *ppv = static_cast<IGridDbConnection*>(this);
        AddRef();
        return S_OK;
    }
    return CDispatchObject::QueryOtherInterface(riid, ppv);
}

// An owned handle is taken out of the number table before it is closed, so its number can't be
// looked up afterwards. A borrowed one is just let go, with its number and connection left to the
// owner. The source name and login are kept, and EnsureSource uses them to connect again.
void CGridDbConnection::Disconnect()
{
    if (m_lHandleId && m_bOwned)
        ForgetNumber(m_lHandleId);
    m_lHandleId = 0;
    if (m_hDbc && m_bOwned)
        odbc::Disconnect(m_hDbc);
    m_hDbc = nullptr;
    m_bOwned = false;
    m_strQuote.clear();
}

void CGridDbConnection::TakeHandle(void* hDbc, bool bOwned)
{
    m_hDbc = hDbc;
    m_bOwned = bOwned;
    // The quote character depends on the driver, so it is asked for with each handle taken and
    // cleared by Disconnect.
    m_strQuote = odbc::QuoteChar(hDbc);
}

bool CGridDbConnection::TryConnect(const CString& strDsn, const CString& strUser, const CString& strPassword)
{
    std::string err;
    void* hDbc = odbc::Connect(m_hEnv, Utf8(strDsn), Utf8(strUser), Utf8(strPassword), err);
    // A failed attempt changes nothing but the error text; source and login are stored after
    // success, so they describe the last connect that worked.
    if (!hDbc) {
        SetError(err);
        return false;
    }
    TakeHandle(hDbc, true);
    m_strDataSource = strDsn;
    m_strUser = strUser;
    m_strPassword = strPassword;
    return true;
}

LONG CGridDbConnection::Connect(BSTR database, BSTR /*server*/, BSTR user, BSTR password)
{
    Disconnect();
    CString strUser = Text(user), strPassword = Text(password);
    const CString strDsn = Text(database);
    // The first round uses the login passed in. After a failure, and with the option on, the
    // dialog supplies the next login, until one works or the user cancels. The former connection
    // was closed at the start, so a FALSE result leaves the object unconnected.
    while (!TryConnect(strDsn, strUser, strPassword)) {
        if (!m_bAskLogin)
            return FALSE;
        CDbLoginDlg dlg;
        dlg.m_strSource = strDsn;
        dlg.m_strUser = strUser;
        if (dlg.DoModal() != IDOK)
            return FALSE;
        strUser = dlg.m_strUser;
        strPassword = dlg.m_strPassword;
    }
    return TRUE;
}

LONG CGridDbConnection::IsConnected() { return m_hDbc && !odbc::IsDead(m_hDbc) ? TRUE : FALSE; }

LPCSTR CGridDbConnection::GetLastErrorText(LONG) { return m_strError.c_str(); }

LONG CGridDbConnection::GetLogin(BSTR* user, BSTR* password)
{
    // Either pointer may be null to skip that part. The strings returned are new ones for the
    // caller to free, as TakeBstr does.
    if (user)
        *user = MakeBstr(m_strUser);
    if (password)
        *password = MakeBstr(m_strPassword);
    return TRUE;
}

LONG CGridDbConnection::ListDataSources(BSTR* list)
{
    // Needs the ODBC environment alone, so the sources can be listed before a connection is made.
    if (!list || !m_hEnv)
        return FALSE;
    *list = JoinNames(odbc::DataSources(m_hEnv));
    return TRUE;
}

// Connected to dataSource (or the source already open when it is empty),
// with the login last used.
bool CGridDbConnection::EnsureSource(BSTR dataSource)
{
    const CString strDsn = Text(dataSource);
    // With "Sales" open, an empty name or "Sales" keeps the connection, while "Stock" closes it
    // and connects with the last login. A connection found dead is opened again too.
    if (IsConnected() && (strDsn.IsEmpty() || strDsn == m_strDataSource))
        return true;
    const CString strUser = m_strUser, strPassword = m_strPassword;
    return Connect(dataSource, nullptr, const_cast<BSTR>(strUser.GetString()),
                   const_cast<BSTR>(strPassword.GetString())) != 0;
}

LONG CGridDbConnection::ListTables(BSTR dataSource, BSTR* list)
{
    if (!list || !EnsureSource(dataSource))
        return FALSE;
    std::vector<std::string> names;
    std::string err;
    if (!odbc::Tables(m_hDbc, names, err)) {
        SetError(err);
        return FALSE;
    }
    *list = JoinNames(names);
    return TRUE;
}

LONG CGridDbConnection::ListFields(BSTR dataSource, BSTR table, BSTR* list)
{
    if (!list || !EnsureSource(dataSource))
        return FALSE;
    std::vector<std::string> names;
    std::string err;
    if (!odbc::Columns(m_hDbc, Utf8(Text(table)), names, err)) {
        SetError(err);
        return FALSE;
    }
    // A query for columns that succeeds but finds none is reported as a missing table, with its
    // own error text instead of a driver message.
    if (names.empty()) {
        m_strError = "没有这个表: " + std::string(Text(table).GetString());
        return FALSE;
    }
    *list = JoinNames(names);
    return TRUE;
}

LONG CGridDbConnection::SetOption(LONG lOption, VARIANT value)
{
    if (lOption != GRIDDB_OPT_ASKPWD)
        return FALSE;
    // VT_I4 and VT_BOOL values are understood; a value of another type turns the login dialog off
    // and still returns TRUE.
    m_bAskLogin = value.vt == VT_I4 ? value.lVal != 0 : value.vt == VT_BOOL ? value.boolVal != 0
                                                                            : false;
    return TRUE;
}

LONG CGridDbConnection::GetHandle()
{
    if (!m_hDbc)
        return 0;
    // The number is given out on the first request and kept until Disconnect, so a connection
    // whose handle is not asked for stays out of the table.
    if (!m_lHandleId)
        m_lHandleId = NumberOf(m_hDbc);
    return m_lHandleId;
}

LONG CGridDbConnection::SetHandle(LONG hHandle)
{
    void* h = HandleOf(hHandle);
    if (!h)
        return FALSE;
    // Setting the handle already in use must end here: going on would close an owned connection
    // and then take the closed handle back. An unknown number was refused above, with the current
    // connection untouched.
    if (h == m_hDbc)
        return TRUE;
    Disconnect();
    TakeHandle(h, false);
    return TRUE;
}

}  // namespace mxgrid::db

namespace mxgrid {

// Takes over a string returned by an interface call: copies it, frees it and clears the caller's
// variable, so it can't be freed twice. Null gives an empty string.
CString TakeBstr(BSTR& bstr)
{
    CString s(bstr ? bstr : "");
    SysFreeString(bstr);
    bstr = nullptr;
    return s;
}

std::vector<CString> SplitNameList(const CString& strList)
{
    std::vector<CString> out;
    std::string s = strList.GetString(), cur;
    // The added comma makes the loop store the last name as well. Empty parts are skipped: "a,,b"
    // gives "a" and "b", and an empty list gives no names. Spaces are kept as part of a name.
    for (char c : s + ",") {
        if (c == ',') {
            if (!cur.empty())
                out.emplace_back(cur.c_str());
            cur.clear();
        } else {
            cur += c;
        }
    }
    return out;
}

}  // namespace mxgrid

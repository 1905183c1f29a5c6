// The host window, the form files and the fixture of the entry-handler tests.
#include "HandlerTestSupport.h"

#include <cstdio>

#include "OleDateTime.h"


namespace handlertest {

namespace {

// One cell of a form file: kind, name, place.
void AddCell(CTableCtrl& ctrl, BYTE kind, const CString& name, int x, int y, int cx, int cy = 20)
{
    CTableCell* c = CTableCell::CreateKind(kind, &ctrl, ctrl.NextCellId(), "", CRect(x, y, x + cx, y + cy));
    c->m_sName = name;
    ctrl.AddCell(c);
}

// The cells of the voucher forms: the header, five line rows (with the
// foreign amount, currency and rate columns in the foreign layout), totals,
// page marks, auxiliary and signature cells.
bool WriteForm(const std::string& path, bool foreign)
{
    auto* ctrl = new CTableCtrl;
    const char* head[] = {"03", "Y1", "Y2", "Y3", "Y4", "Y5", "Z0", "Flag", "UP", "DW"};
    int x = 0;
    for (const char* n : head) {
        AddCell(*ctrl, CELLKIND_EDIT, n, x, 0, 60);
        x += 62;
    }
    for (int r = 1; r <= 5; ++r) {
        const int y = 30 + (r - 1) * 22;
        x = 0;
        auto put = [&](char col, BYTE kind, int cx, bool button) {
            CString name;
            name.Format("%c%d", col, r);
            AddCell(*ctrl, kind, name, x, y, cx);
            x += cx + 2;
            if (button) {
                AddCell(*ctrl, CELLKIND_BUTTON, name + "B", x, y, 14);
                x += 16;
            }
        };
        put('A', CELLKIND_EDIT, 90, true);
        put('B', CELLKIND_EDIT, 90, false);
        put('C', CELLKIND_EDIT, 110, true);
        if (foreign) {
            put('F', CELLKIND_MONEY, 90, false);
            put('G', CELLKIND_EDIT, 40, false);
            put('H', CELLKIND_EDIT, 60, true);
        }
        put('D', CELLKIND_MONEY, 100, false);
        put('E', CELLKIND_MONEY, 100, false);
    }
    x = 0;
    const char* foot[] = {"U1", "U2"};
    for (const char* n : foot) {
        AddCell(*ctrl, CELLKIND_MONEY, n, x, 145, 100);
        x += 102;
    }
    for (int i = 0; i <= 9; ++i) {
        CString n;
        n.Format("W%d", i);
        AddCell(*ctrl, CELLKIND_EDIT, n, (i % 5) * 80, 170 + (i / 5) * 22, 78);
    }
    for (int i = 1; i <= 5; ++i) {
        CString n;
        n.Format("X%d", i);
        AddCell(*ctrl, CELLKIND_EDIT, n, (i - 1) * 80, 216, 78);
    }
    const BOOL ok = ctrl->SaveFile(path.c_str());
    ctrl->Release();
    return ok != FALSE;
}

void EndWith(CWnd* d, int id) { d->PostMessage(WM_COMMAND, id, 0); }

}  // namespace

void PrepareForms(std::string& normalPath, std::string& foreignPath)
{
    static std::string s_normal, s_foreign;
    if (s_normal.empty()) {
        DLGTEMPLATEDATA d;
        d.nID = IDD_HANDLER_HOST;
        d.cx = 525, d.cy = 343;
        d.lpszCaption = "填制凭证";
        d.items = {
            DlgGroupBox("", IDC_GROUP, 5, 25, 515, 290),
            DlgControl("", IDC_NORMAL, MXFORM_CONTROL_CLSID, WS_TABSTOP | WS_VISIBLE, 10, 35, 500, 260),
            DlgControl("", IDC_FOREIGN, MXFORM_CONTROL_CLSID, WS_TABSTOP | WS_VISIBLE, 10, 35, 500, 260),
            DlgLText("", IDC_PROMPT, 5, 325, 515, 12),
        };
        mx::ui::AddDialogTemplate(nullptr, d);
        const std::string folder = t::OutputFolder();
        s_normal = folder + "/HandlerNormal.tbl";
        s_foreign = folder + "/HandlerForeign.tbl";
        EXPECT_TRUE(WriteForm(s_normal, false));
        EXPECT_TRUE(WriteForm(s_foreign, true));
    }
    normalPath = s_normal;
    foreignPath = s_foreign;
}

void CHandlerTest::SetUp()
{
    mx::ui::InitApplication();
    if (GetParam() == EngineKind::Postgres)
        DBTEST_NEED_POSTGRES();
    m_boxes = std::make_unique<mx::CMessageBoxResponder>([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    DefaultScripts();
}

void CHandlerTest::DefaultScripts()
{
    // Every dialog the handler opens is noted and cancelled unless a test
    // answers it otherwise (its script set before Run).
    for (UINT id : {IDD_ASSISTANT, IDD_CHOOSE_CODE, IDD_OVERDRAFT, IDD_SELL_INFO})
        t::SetDialogScript(id, [this, id](CWnd* d) {
            m_opened.push_back(std::to_string(id));
            EndWith(d, IDCANCEL);
        });
}

void CHandlerTest::TearDown()
{
    t::ClearDialogScripts();
    m_boxes.reset();
    m_set.LogOut();
}

void CHandlerTest::Make(int year)
{
    ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), year)) << m_set.Year().GetErrorInfo();
    std::string error;
    ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
}

void CHandlerTest::Run(const std::function<void()>& script)
{
    std::string normal, foreign;
    PrepareForms(normal, foreign);
    m_host = std::make_unique<CHandlerHostDlg>();
    t::SetDialogScript(IDD_HANDLER_HOST, [&](CWnd* d) {
        m_handler = std::make_unique<CCertificMakeoddHandle>(&m_host->m_normal, &m_host->m_foreign);
        m_handler->InintMakeCertificDisplay(m_model, normal.c_str(), foreign.c_str(), m_host.get());
        m_handler->InintCertificDisplay(g_pDB, g_lpszMqZwDBName, "lTieId <> 0", -1);
        // A new voucher of one empty page, dated in the business month.
        auto* v = new CCertificInfo;
        v->m_byState = kCertificNew;
        v->Add(new CCertificSubPageInfo);
        std::snprintf(v->m_mainInfo.sSign, sizeof v->m_mainInfo.sSign, "%s", "记");
        v->m_mainInfo.byPeroid = static_cast<BYTE>(g_tmLogonTime.wMonth);
        v->m_mainInfo.dtBill = COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, 15, 0, 0, 0).m_dt;
        v->m_mainInfo.lUBill = g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0;
        delete m_model->m_pCurCertific;
        m_model->m_pCurCertific = v;
        m_model->m_pCurSubPage = v->GetAt(0);
        m_model->DisplayACertific(nullptr, TRUE);
        CString date;
        date.Format("%02d/15/%04d", g_tmLogonTime.wMonth, g_tmLogonTime.wYear);
        Put("Y2", date.GetString());
        Put("Y3", "记");
        mx::ui::PumpMessages();
        script();
        m_handler->DeinintMakeCertific();
        m_model = nullptr;
        EndWith(d, IDOK);
    });
    m_host->DoModal();
    t::ClearDialogScripts();
    DefaultScripts();
    m_handler.reset();
    m_host.reset();
}

bool CHandlerTest::Locked(const char* cell)
{
    CTableCtrl* ctrl = ControlOf(Form());
    if (!ctrl)
        return false;
    VARIANT v;
    VariantInit(&v);
    ctrl->GetCellProperty(cell, kFormPropEditLock, &v);
    const bool locked = (v.vt == VT_I4 && v.lVal != 0) || (v.vt == VT_BOOL && v.boolVal) || (v.vt == VT_UI1 && v.bVal) ||
                        (v.vt == VT_I2 && v.iVal);
    VariantClear(&v);
    return locked;
}

void CHandlerTest::TypeAccount(int row, const char* text)
{
    CString cell;
    cell.Format("C%d", row);
    Put(cell.GetString(), text);
    m_handler->FillCaseCode(cell.GetString());
    m_handler->SpyStatusWhenCaseKillFocus(m_host.get(), cell.GetString());
}

}  // namespace handlertest

// The host window, the form files and the fixture of the entry-handler tests.
#include "HandlerTestSupport.h"

#include <cstdio>

#include "OleDateTime.h"
#include "SheetView.h"


namespace handlertest {

namespace {

// Posting queues the command, so the running script returns before the dialog handles it and ends.
void EndWith(CWnd* d, int id) { d->PostMessage(WM_COMMAND, id, 0); }

}  // namespace

void PrepareForms(std::string& normalPath, std::string& foreignPath)
{
    // The paths are built on the first call and kept for the process; a later change of the
    // program folder does not alter them. The non-empty normal path also keeps the template from
    // being added twice.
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
        // The forms the entry window loads, generated into the program's TablF.
        s_normal = std::string(g_lpszAppRootPath) + "\\TablF\\MkJzPz.tbl";
        s_foreign = std::string(g_lpszAppRootPath) + "\\TablF\\MkJPFR.tbl";
    }
    normalPath = s_normal;
    foreignPath = s_foreign;
}

void CHandlerTest::SetUp()
{
    mx::ui::InitApplication();
    SheetRegisterControlWindows();  // the rate and summary pickers hold the sheet control
    if (GetParam() == EngineKind::Postgres)
        DBTEST_NEED_POSTGRES();
    // An unexpected message box fails the test with its text.
    m_boxes = std::make_unique<mx::CMessageBoxResponder>([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    DefaultScripts();
    // An ASSERT in a helper leaves only that helper, so a failure has to be looked up here before
    // the derived set-up runs.
    if (!IsSkipped() && !HasFatalFailure())
        SetUpCase();
}

void CHandlerTest::DefaultScripts()
{
    // Every dialog the handler opens is noted and cancelled unless a test
    // answers it otherwise (its script set before Run).
    for (UINT id : {IDD_ASSISTANT, IDD_CHOOSE_CODE, IDD_OVERDRAFT, IDD_SELL_INFO})
        t::SetDialogScript(id, [this, id](CWnd* d) {
            // Ids are noted as decimal text, so IDD_OVERDRAFT becomes "1091". The list is not
            // emptied between runs of one test.
            m_opened.push_back(std::to_string(id));
            EndWith(d, IDCANCEL);
        });
}

void CHandlerTest::TearDown()
{
    // The scripts capture this fixture and must not outlive it.
    t::ClearDialogScripts();
    m_boxes.reset();
    m_set.LogOut();
}

void CHandlerTest::Make(int year)
{
    // A failed ASSERT returns from Make alone; the caller has to check HasFatalFailure before
    // going on.
    ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), year)) << m_set.Year().GetErrorInfo();
    std::string error;
    ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
}

void CHandlerTest::Run(const std::function<void()>& script)
{
    std::string normal, foreign;
    PrepareForms(normal, foreign);
    m_host = std::make_unique<CHandlerHostDlg>();
    // Capturing locals by reference works because DoModal returns before they go out of scope.
    t::SetDialogScript(IDD_HANDLER_HOST, [&](CWnd* d) {
        m_handler = std::make_unique<CCertificMakeoddHandle>(&m_host->m_normal, &m_host->m_foreign);
        m_handler->InintMakeCertificDisplay(m_model, normal.c_str(), foreign.c_str(), m_host.get());
        m_handler->InintCertificDisplay(g_pDB, g_lpszMqZwDBName, "lTieId <> 0", -1);
        // A new voucher of one empty page, dated in the business month.
        CCertificInfo* v = m_model->CreateCertific();
        // Day 15 exists in every month. The cell text below puts the month first: March 2003 gives
        // "03/15/2003".
        v->m_mainInfo.dtBill = COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, 15, 0, 0, 0).m_dt;
        std::snprintf(v->m_mainInfo.sSign, sizeof v->m_mainInfo.sSign, "%s", "记");
        m_model->DisplayACertific(nullptr, TRUE);
        CString date;
        date.Format("%02d/15/%04d", g_tmLogonTime.wMonth, g_tmLogonTime.wYear);
        Put("Y2", date.GetString());
        Put("Y3", "记");
        mx::ui::PumpMessages();
        script();
        m_handler->DeinintMakeCertific();
        // Form, Text, Put and Line go through m_model, so they are usable only inside the script.
        m_model = nullptr;
        EndWith(d, IDOK);
    });
    m_host->DoModal();
    t::ClearDialogScripts();
    DefaultScripts();
    // The handler holds pointers to the host's forms and therefore goes first.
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
    // The lock flag may arrive in several variant types; any other type, like a missing control,
    // counts as unlocked.
    const bool locked = (v.vt == VT_I4 && v.lVal != 0) || (v.vt == VT_BOOL && v.boolVal) || (v.vt == VT_UI1 && v.bVal) ||
                        (v.vt == VT_I2 && v.iVal);
    VariantClear(&v);
    return locked;
}

void CHandlerTest::TypeAccount(int row, const char* text)
{
    CString cell;
    cell.Format("C%d", row);
    // The text goes in first because the handler calls receive only the cell's name, "C2" for row
    // 2.
    Put(cell.GetString(), text);
    m_handler->FillCaseCode(cell.GetString());
    m_handler->SpyStatusWhenCaseKillFocus(m_host.get(), cell.GetString());
}

}  // namespace handlertest

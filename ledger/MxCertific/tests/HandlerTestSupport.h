// What the entry-handler tests share: a host window with the two voucher
// forms, the group box and the prompt line (recording what the handler
// shows), the account set of the case logged in through the gateway in this
// process, a new voucher on the normal form of the generated voucher forms,
// and helpers that type into cells and read them back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificMakeoddHandle.h"
#include "ControlHost.h"
#include "Dialog.h"
#include "GetData.h"
#include "MxFormCtl.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SqlTestSupport.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"

namespace handlertest {

namespace t = mx::ui::test;
using localsql::EngineKind;

enum { IDD_HANDLER_HOST = 4987,
       IDC_GROUP = 8001,
       IDC_NORMAL = 8138,
       IDC_FOREIGN = 8154,
       IDC_PROMPT = 8171 };

// The dialogs the handler and its checks open.
enum { IDD_ASSISTANT = 1032,
       IDD_CHOOSE_CODE = 1088,
       IDD_OVERDRAFT = 1091,
       IDD_SELL_INFO = 133 };

struct CPromptLine
{
    std::string text;
    COLORREF colour;
};

// The host: what the entry window is to the handler.
class CHandlerHostDlg : public CDialog, public CCertificPromptHost
{
public:
    CHandlerHostDlg() : CDialog(IDD_HANDLER_HOST, nullptr) {}
    void SetPrompt1Text(const char* lpszText, COLORREF crText) override
    {
        prompts.push_back({lpszText ? lpszText : "", crText});
    }
    // The last text shown that is not a clearing.
    std::string LastPrompt() const
    {
        for (auto it = prompts.rbegin(); it != prompts.rend(); ++it)
            if (!it->text.empty())
                return it->text;
        return std::string();
    }
    CMxForm m_normal, m_foreign;
    std::vector<CPromptLine> prompts;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_NORMAL, m_normal);
        DDX_Control(pDX, IDC_FOREIGN, m_foreign);
    }
};

// The control behind a form wrapper.
inline CTableCtrl* ControlOf(CMxForm& form)
{
    IDispatch* disp = mx::ui::GetControlDispatch(form.m_hWnd);
    return disp ? dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)) : nullptr;
}

// Registers the host template once; the paths of the two generated voucher
// forms (after a login, which sets the program folder).
void PrepareForms(std::string& normalPath, std::string& foreignPath);

class CHandlerTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // Final: a case skipped for a missing PostgreSQL server runs no setting
    // up of a derived fixture.
    void SetUp() final;
    void TearDown() override;
    // A derived fixture's own setting up, in place of SetUp: runs last, and
    // only when nothing before skipped the case or failed.
    virtual void SetUpCase() {}
    // The scripts that note and cancel the dialogs the handler opens.
    void DefaultScripts();
    // Makes the set (year), logs in; false stops the test.
    void Make(int year = 2003);
    // Runs the host with a bound handler and a new voucher of one empty
    // page on the normal form; the script does the test's work. Scripts set
    // for dialogs before it hold for this run only.
    void Run(const std::function<void()>& script);

    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    LONG CodeId(const char* code) { return std::stol(Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'")); }
    void Voucher(const std::string& text)
    {
        std::string error;
        ASSERT_NE(0, m_set.AddVoucher(text, error)) << error;
    }
    // Reloads the account-set record of the cache after a change of zAccountM.
    void ReloadSet() { CGetData::LoadzAccountMMemoryMapTable(g_lpszMqZwDBName); }

    // The form the model shows, its cells, and typing as a user leaves a cell.
    CMxForm& Form() { return *m_model->GetCurrentTable(); }
    std::string Text(const char* cell) { return Form().GetCellContent(cell).GetString(); }
    void Put(const char* cell, const char* text) { Form().SetCellContent(cell, text); }
    // Whether a cell of the shown form is locked against editing.
    bool Locked(const char* cell);
    // The line of a row (1 to 5) of the current page, or null.
    CCertificSubItemInfo* Line(int row)
    {
        CCertificSubPageInfo* page = m_model->GetCurrentSubPage();
        return page ? page->GetAt(row - 1) : nullptr;
    }
    // Types an account into a row's account cell and leaves it, as the
    // window's leave-cell step does.
    void TypeAccount(int row, const char* text);

    basetest::CAccountSet m_set;
    std::unique_ptr<CHandlerHostDlg> m_host;
    std::unique_ptr<CCertificMakeoddHandle> m_handler;
    CMakeCertific* m_model = nullptr;
    std::unique_ptr<mx::CMessageBoxResponder> m_boxes;
    std::vector<std::string> m_opened;  // templates of the dialogs the handler opened, in order
};

}  // namespace handlertest

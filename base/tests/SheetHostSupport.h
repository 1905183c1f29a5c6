// A dialog holding the spreadsheet control as item 3000 beside its
// placeholder 8001, as the base module's windows do, recording the control's
// events in their order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ControlHost.h"
#include "Dialog.h"
#include "SheetView.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"
#include "VCF1.h"

namespace sheettest {

enum { IDD_SHEET_TABLE = 4970,
       IDD_SHEET_BOOK = 4971,
       IDC_SHEET = 3000,
       IDC_HOLDER = 8001 };

// Handlers append to events in the order the control fires them, so a test can compare whole
// sequences. The handlers are reached through the event sink map, which is defined in a source
// file.
class CSheetHostDlg : public CDialog
{
public:
    explicit CSheetHostDlg(UINT nID = IDD_SHEET_TABLE) : CDialog(nID) {}
    CVCF1 m_vcf;
    std::vector<std::string> events;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_SHEET, m_vcf); }
    // Goes by the window handle, so it works only after DDX_Control has attached m_vcf, that is,
    // while the dialog is open. The cast is unchecked and relies on item 3000 being a CSheetView.
    CSheetView* View() { return static_cast<CSheetView*>(mx::ui::GetControlWindow(m_vcf.m_hWnd)); }
    CSheetControl& Control() { return View()->Control(); }

    void OnStartEdit(BSTR* text, SHORT*) { events.push_back("StartEdit " + std::string(*text)); }
    void OnEndEdit(BSTR* text, SHORT* cancel)
    {
        events.push_back("EndEdit " + std::string(*text));
        // This one text makes the handler set the cancel flag, which lets a test try a refused
        // edit.
        if (std::string(*text) == "拒绝")
            *cancel = 1;
    }
    void OnCancelEdit() { events.push_back("CancelEdit"); }
    void OnSelChange() { events.push_back("SelChange"); }
    void OnClick(LONG row, LONG col) { events.push_back("Click " + std::to_string(row) + "," + std::to_string(col)); }
    void OnDblClick(LONG row, LONG col) { events.push_back("DblClick " + std::to_string(row) + "," + std::to_string(col)); }
    // Moves are kept out of events and only the last y is stored; -1 means that none has arrived.
    void OnMouseMove(SHORT, SHORT, LONG, LONG y) { lastMouseY = y; }
    LONG lastMouseY = -1;
    DECLARE_EVENTSINK_MAP()
};

// Both templates are alike except for the control's class id, so the same test body can run
// against either.
inline void AddTemplates()
{
    for (UINT id : {IDD_SHEET_TABLE, IDD_SHEET_BOOK}) {
        DLGTEMPLATEDATA d;
        d.nID = id;
        d.cx = 330, d.cy = 180;
        d.lpszCaption = "汇率参照";
        d.items = {
            DlgGroupBox("", IDC_HOLDER, 4, 4, 322, 150),
            DlgControl("", IDC_SHEET, id == IDD_SHEET_TABLE ? SHEET_CLSID_TABLE : SHEET_CLSID_BOOK,
                       WS_TABSTOP | WS_VISIBLE, 10, 10, 120, 60),
            DlgDefPushButton("确定", IDOK, 220, 160, 50, 14),
            DlgPushButton("取消", IDCANCEL, 276, 160, 50, 14),
        };
        mx::ui::AddDialogTemplate(nullptr, d);
    }
}

// Runs body on a shown dialog of the template, then closes it.
inline void WithSheet(UINT nID, const std::function<void(CSheetHostDlg&)>& body)
{
    CSheetHostDlg dlg(nID);
    // The script must be set before DoModal, which does not return until the dialog is closed.
    // Body therefore runs inside the modal loop, with the control already created.
    mx::ui::test::SetDialogScript(nID, [&](CWnd* d) {
        body(dlg);
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    dlg.DoModal();
    mx::ui::test::ClearDialogScripts();
}

}  // namespace sheettest

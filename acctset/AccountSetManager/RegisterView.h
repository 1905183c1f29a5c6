// CRegisterView, the system state view: the running module sessions of the
// settings database's RegisterModul rows, and for the selected module on its
// machine the set, year, operator and function of each row; refreshed every
// second while every load succeeds.
#pragma once

#include <string>
#include <vector>

#include "ControlHost.h"
#include "ErpMagDialog.h"
#include "MxGrid.h"

class MX_API CRegisterView : public CErpMagDialog
{
public:
    enum { IDD = 132 };
    CRegisterView();

    CMxGrid m_modules;  // 1007
    CMxGrid m_detail;   // 1017
    UINT_PTR m_nTimer = 0;

    // The module grid from the sessions the gateway still hears (all of them
    // where it cannot tell); its station column names the machine and the
    // operator; false when the query failed.
    bool LoadModules();
    // The machine tag of a row of the module grid ("" past its rows).
    CString TagOf(LONG lRow) const;
    // The detail grid for a module name on a machine tag; false on failure
    // (the error shown).
    bool ShowDetails(const CString& module, const CString& machine);
    // One tick of the timer.
    void Refresh();
    // The module grid's cell selected: the details of that row's module.
    void OnSelectCell(LONG lRow, LONG lCol);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR nIDEvent);
    void OnDblClick(LONG nFlags, LONG lRow, LONG lCol);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    std::vector<std::string> m_tags;  // the machine tag of each module row
};

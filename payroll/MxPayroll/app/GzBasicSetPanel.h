// The basic settings panel (command 0 基础设置, dialog 388): eight hot areas
// from the skin that open the settings of the open wage set through
// OpenBasicSettingsDialog. A function whose window another part of the
// payroll brings is greyed until that part fills it with
// SetGzBasicSettingsAction, as the main window's command table does.
#pragma once

#include <functional>
#include <vector>

#include "NDialog.h"
#include "RgnStatic.h"

enum : UINT {
    IDD_GZ_BASICSET = 388,
    WM_GZ_PANELAREA = 0x0860,
};

// The functions of the panel, its hot areas in this order.
enum : UINT {
    kGzSetDepartments = 0,
    kGzSetPersonTypes,
    kGzSetPersonInfo,
    kGzSetTaxRates,
    kGzSetWageItems,
    kGzSetMergeForTax,
    kGzSetParameters,
    kGzSetClose,
    kGzSetCount
};

using GzBasicSettingsAction = std::function<void(HWND hPanel)>;
// Fills (or greys, with an empty action) a function; answers the one before.
GzBasicSettingsAction SetGzBasicSettingsAction(UINT nType, GzBasicSettingsAction action);
// Runs function nType of the panel hPanel; 0.
int OpenBasicSettingsDialog(UINT nType, HWND hPanel);

class CGzBasicSetPanel : public CNDialog
{
public:
    explicit CGzBasicSetPanel(CWnd* pParent = nullptr);
    ~CGzBasicSetPanel() override;

    struct HotArea
    {
        CRgnStatic* pArea;
        int x, y;
    };
    const std::vector<HotArea>& HotAreas() const { return m_areas; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DestroyHotAreas();

    std::vector<HotArea> m_areas;
};

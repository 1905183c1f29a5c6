// Resource ids of the general-ledger shell: the desktop template with its
// close and minimise pictures, the icons, the backgrounds, the status-bar
// indicators, the operator dialog, and the desktop's commands.
#pragma once

#define IDD_ERP_MAIN 102
#define IDC_ERP_CLOSE 1021
#define IDC_ERP_MIN 1022

#define IDI_ERP_MAIN 128    // the application icon
#define IDI_ERP_ACTIVE 129  // mark of the active input method
#define IDI_ERP_IME 130     // an input method without an icon of its own
#define IDB_ERP_BACK 141    // the desktop's background
#define IDB_ERP_BACK_V 153  // the background of the edition with "Vesk" in its title
#define IDB_ERP_MIN 144
#define IDB_ERP_CLOSE 145

#define ID_ERP_PANE0 881
#define ID_ERP_PANE1 882
#define ID_ERP_PANE2 883
#define ID_ERP_PANE3 884
#define ID_ERP_STATUSBAR 59393

#define IDD_OPERATOR_LOGIN 481

// Commands of the desktop's images and pop-up menu.
#define ID_ERP_CERTIFIC 32771
#define ID_ERP_DEBTNOTE 1017
#define ID_ERP_BANKCASH 1016
#define ID_ERP_TERMDEAL 1007
#define ID_ERP_REPORT 32773
#define ID_ERP_ACCOUNTM 32780
#define ID_ERP_ASSISTANT 32772
#define ID_ERP_SELLMANAGE 32783
#define ID_ERP_SETTING 1011
#define ID_ERP_RELOGIN 1010
#define ID_ERP_MINIMIZE 32782
#define ID_ERP_ABOUT 390
#define ID_ERP_HELP 32781
#define ID_ERP_EXIT 1002
#define ID_ERP_HELP_CMD 57670  // the framework's help command

// The desktop's pop-up menu in the base module's resources (its first sub-menu).
#define IDR_ERP_POPUP 130

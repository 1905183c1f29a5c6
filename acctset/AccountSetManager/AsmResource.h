// Resource ids of AccountSetManager: dialog templates, pictures, the main
// window's commands, the management windows' tool-bar commands and the
// controls the Parts of the program name.
#pragma once

// Dialog templates.
#define IDD_MANAGER_MAIN 197
#define IDD_MANAGEMENT 200
#define IDD_REGISTER_VIEW 132
#define IDD_USER_MANAGEMENT 133
#define IDD_AUTH_MANAGEMENT 136
#define IDD_LOG 131
#define IDD_OPERATOR_EDIT 135
#define IDD_USER_AUTHORIZE 139
#define IDD_MANAGE_LOGIN 145
#define IDD_ACCOUNT_INOUT 1296
#define IDD_DELETE_ACCOUNT 192

// Main window: the close and minimise pictures, the icon, the background.
#define IDC_MAIN_CLOSE 1020
#define IDC_MAIN_MIN 1021
#define IDB_MAIN_CLOSE 145
#define IDB_MAIN_MIN 144
#define IDI_MANAGER 128
#define IDR_MANAGER_MAIN 202

// Command-image strips of the main window (two frames: normal, lit).
#define IDB_CMD_STATE 220
#define IDB_CMD_OPERATORS 218
#define IDB_CMD_NEWSET 219
#define IDB_CMD_BLANK 233
#define IDB_CMD_RIGHTS 143
#define IDB_CMD_LOG 221
#define IDB_CMD_INOUT 222
#define IDB_CMD_DELETESET 223
#define IDB_CMD_HELP 134
#define IDB_CMD_ABOUT 132
#define IDB_CMD_EXIT 133

// Main window commands.
#define ID_MAIN_STATE 2125
#define ID_MAIN_OPERATORS 2126
#define ID_MAIN_NEWSET 2127
#define ID_MAIN_RIGHTS 2128
#define ID_MAIN_LOG 2129
#define ID_MAIN_INOUT 2130
#define ID_MAIN_DELETESET 2131
#define ID_MAIN_HELP 2133
#define ID_MAIN_ABOUT 2134
#define ID_MAIN_EXIT 2135

// Framework commands.
#define ID_APP_ABOUT_CMD 57664
#define ID_HELP_CMD 57670
#define ID_MGR_EXIT 61447

// Tool-bar commands that the management window passes to its child.
#define ID_AUTH_REFRESH 32777
#define ID_AUTH_ADD 32778
#define ID_AUTH_DELETE 32779
#define ID_LOG_DELETE 32781
#define ID_LOG_PRINT 32782
#define ID_LOG_PREVIEW 32783
#define ID_MGR_RESERVED 32790
#define ID_LOG_REFRESH 32793
#define ID_USER_PRINT 32794
#define ID_USER_PREVIEW 32795
#define ID_USER_REFRESH 32797
#define ID_USER_DELETE 32799
#define ID_LOG_OUTPUT 32801
#define ID_USER_ADD 32802

// Management window: the group box its child is placed on.
#define IDC_MGR_GROUP 1030

// Grids of the child dialogs.
#define IDC_LOG_GRID 1002
#define IDC_USER_GRID 1002
#define IDC_STATE_MODULES 1007
#define IDC_STATE_DETAIL 1017
#define IDC_AUTH_SETS 1015
#define IDC_AUTH_USERS 1017
#define IDC_AUTH_RIGHTS 1018
#define IDC_AUTH_MASTER 1011

// Operator dialog.
#define IDC_OP_ID 1017
#define IDC_OP_NAME 1004
#define IDC_OP_PASSWORD 1005
#define IDC_OP_CHECK 1010
#define IDC_OP_FIRST 1006
#define IDC_OP_PREV 1007
#define IDC_OP_NEXT 1008
#define IDC_OP_LAST 1009

// Grant dialog.
#define IDC_GRANT_MODULES 1019
#define IDC_GRANT_DETAIL 1020
#define IDC_GRANT_SETS 1021
#define IDC_GRANT_USERS 1022

// Administrator login.
#define IDC_LOGIN_USER 1016
#define IDC_LOGIN_PASSWORD 1011
#define IDC_LOGIN_CHANGE 1012
#define IDC_LOGIN_NEW 1013
#define IDC_LOGIN_VERIFY 1014
#define IDC_LOGIN_LINE 1015

// The application raises every help context by this much.
#define MANAGER_HELP_BASE 0x300000u
#define MANAGER_HELP_RESOURCE 0x20000u

// The backup and restore dialog (1296).
#define IDC_INOUT_TITLE 1038
#define IDC_INOUT_EXPORT 1039
#define IDC_INOUT_IMPORT 1040
#define IDC_INOUT_SETS 1022
#define IDC_INOUT_YEARS 1028
#define IDC_INOUT_SAVEPATH 1035
#define IDC_INOUT_BROWSE_SAVE 1044
#define IDC_INOUT_FILE 1025
#define IDC_INOUT_BROWSE_FILE 1043
#define IDC_INOUT_CONFIRM 1001
#define IDC_INOUT_LINE 1045

// The delete dialog (192).
#define IDC_DEL_SETS 1021
#define IDC_DEL_YEARS 1025
#define IDC_DEL_MASTERS 1026
#define IDC_DEL_PASSWORD 1027

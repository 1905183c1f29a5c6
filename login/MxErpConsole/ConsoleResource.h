// Resource ids of the launcher console: its desktop template with the close
// and minimise pictures, the background, the command-image strips, the icon,
// and the commands of the images.
#pragma once

#define IDD_CONSOLE 102
#define IDC_CONSOLE_CLOSE 1020
#define IDC_CONSOLE_MIN 1021

#define IDR_CONSOLE_MAIN 156  // the background, 800 x 600
#define IDI_CONSOLE 167       // the icon, 32 x 32
#define IDB_CONSOLE_CLOSE 145
#define IDB_CONSOLE_MIN 144

// Strips of two frames side by side: normal, hot.
#define IDB_CONSOLE_BASIC 140
#define IDB_CONSOLE_LEDGER 141
#define IDB_CONSOLE_PAYROLL 138
#define IDB_CONSOLE_ASSETS 171
#define IDB_CONSOLE_REPORT 172
#define IDB_CONSOLE_SYSADMIN 173
#define IDB_CONSOLE_ABOUT 132
#define IDB_CONSOLE_HELP 134
#define IDB_CONSOLE_EXIT 133

#define ID_CONSOLE_BASIC 1126
#define ID_CONSOLE_LEDGER 1127
#define ID_CONSOLE_PAYROLL 1128
#define ID_CONSOLE_HELP 1130
#define ID_CONSOLE_ABOUT 1131
#define ID_CONSOLE_EXIT 1132
#define ID_CONSOLE_ASSETS 1135
// 系统管理: the account-set manager, with its own administrator login.
#define ID_CONSOLE_SYSADMIN 1136
// 报表处理: the report program on the launcher's set and year.
#define ID_CONSOLE_REPORT 1137

// The framework's help command.
#define ID_CONSOLE_HELP_CMD 57670
// The launcher's help contexts lie this far above those of the other programs.
#define CONSOLE_HELP_BASE 0x400000u

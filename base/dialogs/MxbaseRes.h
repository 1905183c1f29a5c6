// Resource ids of the base module's progress, wait and about windows.
#pragma once

#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128
#define IDR_AVI_WAIT 131
#define IDB_ABOUT_BAND 132
#define IDB_ABOUT_BANNER 133
#define IDB_ABOUT_LOGO 196
#define IDB_ABOUT_TITLE 1417

#define IDD_WAITDLG 1029
#define IDC_WAIT_ANIMATE 1000
#define IDC_WAIT_TOTAL 1002
#define IDC_WAIT_DONE 1003

#define IDD_GENERAL 1054
#define IDC_GENERAL_ANIMATE 8211
#define IDC_GENERAL_PROGRESS 8212
#define IDC_GENERAL_TEXT 8213

// Posted to the wait dialog: wParam the kind, lParam the value.
#define WM_WAITDLG_MSG (WM_USER + 700)

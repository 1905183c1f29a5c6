// Resource ids of the basic-data program: the desktop with its pictures and
// commands, the parameter sheet and its pages, the cash-flow windows.
#pragma once

#define IDD_MXBASIC 102
#define IDC_MXBASIC_CLOSE 1020
#define IDC_MXBASIC_MIN 1021

#define IDI_MXBASIC 128        // the application icon
#define IDB_MXBASIC_129 129    // loaded with the desktop
#define IDB_MXBASIC_MIN 144    // the minimise glyph
#define IDB_MXBASIC_CLOSE 145  // the close glyph
#define IDB_MXBASIC_BACK 148   // the 800 x 600 background

// Desktop commands (the hot images).
#define ID_MXBASIC_PARAM 10001
#define ID_MXBASIC_BURSAR 10002
#define ID_MXBASIC_EXCHANGE 10003
#define ID_MXBASIC_SIGN 10004
#define ID_MXBASIC_SETTLE 10005
#define ID_MXBASIC_DEPT 10006
#define ID_MXBASIC_PERSON 10007
#define ID_MXBASIC_UNIT 10008
#define ID_MXBASIC_PROJECT 10009
#define ID_MXBASIC_IOCASH 10011
#define ID_MXBASIC_ABOUT 10012
#define ID_MXBASIC_HELP 10013
#define ID_MXBASIC_EXIT 10014
#define ID_MXBASIC_HELP_CMD 57670  // the framework's help command

// The account-set parameter sheet (template 582) and its pages.
#define IDD_ACCOUNTM_PARAM 582
#define IDC_PARAM_OK 1009
#define IDC_PARAM_TAB 5000
#define IDD_PARAM_PAGE1 583
#define IDD_PARAM_PAGE2 584
#define IDD_PARAM_PAGE3 585
#define IDD_PARAM_PAGE4 1996
// page 1
#define IDC_P1_DATEORDER 1022
#define IDC_P1_DEFICIT 1023
#define IDC_P1_PLANCTRL 1024
#define IDC_P1_PREPRINT 1025
#define IDC_P1_VOICE 1026
#define IDC_P1_FOOTNAME 1027
#define IDC_P1_FOREIGN 1028
#define IDC_P1_FIXED 8008
#define IDC_P1_FLOATING 1030
#define IDC_P1_BYMONTH 2463
#define IDC_P1_BYYEAR 1032
#define IDC_P1_NUMDEC 8003
#define IDC_P1_PRICEDEC 1034
// page 2
#define IDC_P2_YEAR 1033
#define IDC_P2_PERIOD 1034
#define IDC_P2_YEAR_SPIN 8012
#define IDC_P2_PERIOD_SPIN 8013
#define IDC_P2_SHEET 3000
#define IDC_P2_HOLDER 8001
// page 3
#define IDC_P3_ACCNAME 1033
#define IDC_P3_UNITNAME 2115
#define IDC_P3_TRADE 8029
#define IDC_P3_MASTER 8009
#define IDC_P3_PATH 10670
#define IDC_P3_ROWS 1038
#define IDC_P3_LEVEL1 1039  // 1039 to 1044: levels 1 to 6
#define IDC_P3_MONEYID 2106
#define IDC_P3_MONEYNAME 2111
// page 4
#define IDC_P4_DEPT1 8317
#define IDC_P4_DEPT2 8318
#define IDC_P4_DEPT3 10335
#define IDC_P4_DEPT4 8319
#define IDC_P4_DEPT5 10334
#define IDC_P4_PERSON 1014

// Cash-flow windows.
#define IDD_IOCASH_SETUP 134
#define IDD_IOCASH_CLASS 140
#define IDD_IOCASH_GRADE 141
#define IDD_IOCASH_ITEM 143
#define IDC_IOCASH_TREE 1021
#define IDC_IOCASH_GRID 8310
#define IDC_IOCASH_SCHEME 1022
#define IDC_IOCASH_CODE 1023
#define IDC_IOCASH_NAME 2111
#define IDC_IOCASH_INUSE 1004
#define IDB_IOCASH_INUSE 1024
#define IDC_IOCASH_LEVEL1 1039
#define IDC_IOCASH_LEVEL2 1040
#define ID_IOCASH_GRADE 50088
#define ID_IOCASH_CLASSES 50089
#define ID_IOCASH_ITEMS 50090
#define ID_IOCASH_NEW 50002
#define ID_IOCASH_DELETE 50003
#define ID_IOCASH_SAVE 50041
#define ID_IOCASH_CLOSE 50010

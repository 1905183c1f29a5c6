// Resource ids of the fixed-assets program: the desktop with its pictures and
// commands, the setup wizard's pages, the panels.
#pragma once

#define IDD_ASSETS_MAIN 106
#define IDC_ASSETS_CLOSE 1021
#define IDC_ASSETS_MIN 1086
#define ID_ASSETS_STATUSBAR 0xE801

#define IDI_ASSETS 128
#define IDB_ASSETS_BACK 130
#define IDB_ASSETS_MIN 144
// The close glyph; the parameter panel's strip holds 145.
#define IDB_ASSETS_CLOSE 1145

// Desktop commands and their strips.
#define ID_ASSETS_BASE 34465
#define ID_ASSETS_CARDS 34466
#define ID_ASSETS_REPORTS 34467
#define ID_ASSETS_MONTHEND 34468
#define ID_ASSETS_PARAMS 34469
#define ID_ASSETS_ABOUT 34470
#define ID_ASSETS_HELP 34471
#define ID_ASSETS_EXIT 34472
#define ID_ASSETS_HELP_CMD 50009

// The setup wizard "Wizard" and its five pages.
#define IDD_SETUP_ASSETS1 593
#define IDD_SETUP_ASSETS2 594
#define IDD_SETUP_ASSETS3 595
#define IDD_SETUP_ASSETS4 596
#define IDD_SETUP_ASSETS5 597
#define IDC_SA_TITLE 10640
#define IDC_SA_MONTH 1024   // page 1: the start month; page 2: the method; page 3: the scheme
#define IDC_SA_DEPR 1039    // page 2: depreciation on; page 3: level 1
#define IDC_SA_PERIOD 1040  // page 2: the allocation period; page 3: level 2
#define IDC_SA_MAKEUP 1041  // page 2: the last month's remainder; page 3: level 3
#define IDC_SA_NEXT 1042    // page 2: the next allocation month; page 3: level 4
#define IDC_SA_MANUAL 1044
#define IDC_SA_AUTO 1045
#define IDC_SA_SEQLEN 1046
#define IDC_SA_SEQSPIN 1047
#define IDC_SA_RECONCILE 1048
#define IDC_SA_FIXEDCODE 1049
#define IDC_SA_DEPRCODE 1050
#define IDC_SA_UNEQUAL 1051
#define IDC_SA_PICKFIXED 1018
#define IDC_SA_PICKDEPR 1019
#define IDC_SA_SUMMARY 1053   // 1053 to 1064: the summary's twelve texts
#define IDC_SA_STEP 1301      // 1301 to 1305: the step pictures
#define IDC_SA_STEPTEXT 1306  // 1306 to 1310: their labels
// 2401 to 2415: current, finished and coming steps; apart from the panels'
// pictures (the parameter panel's background is 210, its 选项 211).
#define IDB_SA_STEP 2400

// The panels (templates, backgrounds, commands).
#define IDD_ASSETS_BASEPANEL 598
#define IDD_ASSETS_PARAMPANEL 603
#define IDD_ASSETS_CARDPANEL 133
#define IDD_ASSETS_REPORTPANEL 604

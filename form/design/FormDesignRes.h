// Resource numbers of the form control's design windows: the cell property
// sheet and its pages, the special sheet's pages, the control chooser, the
// new-form dialog and the about box, with the strings they load.
#pragma once

// Templates.
#define IDD_ABOUTBOX_MXFORM 1
#define IDD_NORMAL_COMPONENT 139
#define IDD_CASE_OPTION 203
#define IDD_CASE_CODE 219
#define IDD_NEW_TABLE 222
#define IDD_CASE_PRINT 223
#define IDD_NORMAL_EDIT 224
#define IDD_NORMAL_BUTTON 225
#define IDD_NORMAL_CHECK 226
#define IDD_NORMAL_COMBO 227
#define IDD_NORMAL_MONEY 228
#define IDD_NORMAL_PIC 229
#define IDD_CASE_NORMAL 451

// Pictures of the about box, drawn by code.
#define IDB_MXFORM_ABOUT1 201
#define IDB_MXFORM_ABOUT2 199
#define IDB_MXFORM_ABOUT3 196
#define IDB_MXFORM_ABOUT4 197
#define IDI_MXFORM_ABOUT 200
#define IDC_ABOUT_NOTICE 203

// General page.
#define IDC_CASE_ORDER 1202
#define IDC_CASE_NAME 1203
#define IDC_CASE_WLEFT 1204
#define IDC_CASE_WTOP 1205
#define IDC_CASE_WRIGHT 1206
#define IDC_CASE_WBOTTOM 1207
#define IDC_CASE_WOBL45 1208
#define IDC_CASE_WOBL135 1209
#define IDC_CASE_CONTENT 1210
#define IDC_CASE_BACK 2000
#define IDC_CASE_CLEFT 2001
#define IDC_CASE_CTOP 2002
#define IDC_CASE_CRIGHT 2003
#define IDC_CASE_CBOTTOM 2004
#define IDC_CASE_COBL45 2005
#define IDC_CASE_FONT 2007
#define IDC_CASE_SPIN_LEFT 2008
#define IDC_CASE_SPIN_OBL135 2013
#define IDC_CASE_SPECIAL 2014
#define IDC_CASE_HALIGN 2015
#define IDC_CASE_VALIGN 2016
#define IDC_CASE_KIND 2017
#define IDC_CASE_COBL135 2018

// Options page.
#define IDC_OPT_READONLY 224
#define IDC_OPT_FOCUSRECT 225
#define IDC_OPT_DEFAULT 226
#define IDC_OPT_RUNSCRIPT 227
#define IDC_OPT_LENLIMIT 228
#define IDC_OPT_VALIDATE 229
#define IDC_OPT_INVISIBLE 230
#define IDC_OPT_SHOWTIP 231
#define IDC_OPT_NOFOCUS 232
#define IDC_OPT_TIPTEXT 233
#define IDC_OPT_MINLEN 234
#define IDC_OPT_3D 235
#define IDC_OPT_FITRECT 236
#define IDC_OPT_MAXLEN 239
#define IDC_OPT_HIDDEN 300
#define IDC_OPT_SWATCH 301

// Print page.
#define IDC_PRN_BORDER 231
#define IDC_PRN_CONTENT 232
#define IDC_PRN_CHECK 233
#define IDC_PRN_BACK 234
#define IDC_PRN_OFFX 238
#define IDC_PRN_OFFY 239
#define IDC_PRN_RATIOX 240
#define IDC_PRN_RATIOY 241

// Code page.
#define IDC_CODE_EVENT 220
#define IDC_CODE_TEXT 222

// Control chooser.
#define IDC_COMP_BROWSE 257
#define IDC_COMP_LIST 285
#define IDC_COMP_GROUP 5326
#define IDC_COMP_PATH 5327

// New-form dialog.
#define IDC_NEW_COLUMNS 202
#define IDC_NEW_ROWS 210

// Strings.
#define IDS_SPEC_SHEET 11001
#define IDS_KIND_FIRST 20101
#define IDS_DATATYPE_FIRST 20131
#define IDS_HALIGN_FIRST 20201
#define IDS_VALIGN_FIRST 20206
#define IDS_CASE_SHEET 20701
#define IDS_COMP_SERVERKEY 32913
#define IDS_COMP_FILTER 32914
#define IDS_COMP_NOTCONTROL 32915
#define IDS_COMP_CANTLOAD 32916

// Ids of the picture-desktop command images of the base module: strips of two
// 64 x 64 frames (normal, lit).
#pragma once

#define IDB_MXIMG_VOUCHER 1352
#define IDB_MXIMG_LEDGER 1353
#define IDB_MXIMG_REPORT 1354
#define IDB_MXIMG_CASHIER 1355
#define IDB_MXIMG_PAYROLL 1356
#define IDB_MXIMG_ASSETS 1357
#define IDB_MXIMG_PERIOD 1358
#define IDB_MXIMG_SYSTEM 1359

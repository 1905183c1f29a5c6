// The templates of the fixed-asset report windows.
#pragma once

enum : unsigned {
    IDD_ASSETS_LEDGER = 183,
    IDD_ASSETS_STATISTICS = 185,
    IDD_ASSETS_DEPRLIST = 171,
    IDD_ASSETS_DEPRRESULT = 199,
    IDD_ASSETS_DEPRALLOC = 1997,
    IDD_ASSETS_DEPRDETAIL = 174,
    IDD_ASSETS_DEPRDETAIL_QUERY = 188,
};

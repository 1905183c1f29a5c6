// The templates of the fixed-asset report windows.
#pragma once

enum : unsigned {
    IDD_ASSETS_LEDGER = 183,
    IDD_ASSETS_STATISTICS = 185,
};

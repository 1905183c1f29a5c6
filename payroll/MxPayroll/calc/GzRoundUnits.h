// The rounding units of net pay (扣零), one row per unit: the code a wage set
// stores (GzAccount.lKouVal, Template.ini's KL_VAL), the unit's value, its
// caption, the denominations a set rounding to it pays, and where those stop.
// Every reader of the code reads its row; a new unit is a new row.
#pragma once

#include <cstddef>

#include "MxMoney.h"
#include "MxWinTypes.h"

struct GzRoundUnit
{
    LONG lCode;                 // as stored in GzAccount.lKouVal
    mx::CMoney unit;            // net pay is cut toward zero to a multiple of it
    const char* lpszCaption;    // as the parameter window shows it
    LONG lSelectMoney;          // GzAccount.lSelectMoney of a set rounding to it
    int nFirstDenominationOff;  // the first denomination (GzDenominations' order) below the unit
};

// The rows in code order (a row's index is its code): 0 the fen, 1 the
// jiao, 2 the yuan.
inline constexpr GzRoundUnit kGzRoundUnits[] = {
    {0, mx::CMoney::FromCents(10), "扣零至分", 8184, 9},
    {1, mx::CMoney::FromCents(100), "扣零至角", 8128, 6},
    {2, mx::CMoney::FromCents(1000), "扣零至元", 7680, 3},
};
inline constexpr std::size_t kGzRoundUnitCount = sizeof(kGzRoundUnits) / sizeof(kGzRoundUnits[0]);

// The denominations of a set that does not round.
inline constexpr LONG kGzSelectMoneyAll = 8191;

// The row of a stored code; nullptr for a code no row has.
inline const GzRoundUnit* GzRoundUnitOf(LONG lCode)
{
    for (const GzRoundUnit& u : kGzRoundUnits)
        if (u.lCode == lCode)
            return &u;
    return nullptr;
}

// The row of a code read from a dialog or a file that names none: the jiao.
inline const GzRoundUnit& GzRoundUnitOrDefault(LONG lCode)
{
    const GzRoundUnit* u = GzRoundUnitOf(lCode);
    return u ? *u : kGzRoundUnits[1];
}

// What a host of the property-list control implements and hands it: the
// row record PropItemInfo, whose field order and alignment both modules
// share, its kinds and flags, and the data interface IPropEditorData that
// answers the row count, the record of a row and the news of a change.
#pragma once

#include <cstddef>

#include "OleAuto.h"
#include "OleCurrency.h"

// Editor kinds (PropItemInfo::byKind); 9-11 and 14-255 are not used.
enum : BYTE {
    PIK_TEXT = 0,
    PIK_INTEGER = 1,
    PIK_SWITCH = 2,
    PIK_REAL = 3,
    PIK_LIST = 4,
    PIK_FONT = 5,
    PIK_COLOR = 6,
    PIK_DATE = 7,
    PIK_MONEY = 8,
    PIK_PATH = 12,
    PIK_BUTTON = 13
};

// PropItemInfo::dwFlags.
constexpr DWORD PIF_READONLY = 0x00000001u;
constexpr DWORD PIF_DIGITSONLY = 0x80000000u;  // text kind: digits only

// A button row's callback: (row, 0, nullptr).
using PropButtonFn = void (*)(LONG lRow, LONG lReserved, char* pszReserved);

// One row, owned by the host. bstrValue is replaced by the control (the old
// string freed with SysFreeString); pszList of a PIK_FONT row is replaced
// by a new 150-byte buffer from operator new after the old one is released
// with operator delete.
struct PropItemInfo
{
    char* pszName;
    BSTR bstrValue;
    BYTE byKind;
    DWORD dwFlags;
    LONG lMaxLen;  // text: greatest length in bytes, -1 for none
    LONG lMin;
    double dMin;
    CY cyMin;
    LONG lMax;
    double dMax;
    CY cyMax;
    PropButtonFn pfnButton;
    char* pszList;  // list items "a;b;c", a font description, or a file filter
};

static_assert(offsetof(PropItemInfo, pszName) == 0);
static_assert(offsetof(PropItemInfo, bstrValue) == sizeof(void*));
static_assert(offsetof(PropItemInfo, byKind) == 2 * sizeof(void*));
static_assert(offsetof(PropItemInfo, dwFlags) == 2 * sizeof(void*) + 4);
static_assert(offsetof(PropItemInfo, lMaxLen) == 2 * sizeof(void*) + 8);
static_assert(offsetof(PropItemInfo, lMin) == 2 * sizeof(void*) + 12);
static_assert(offsetof(PropItemInfo, dMin) == 2 * sizeof(void*) + 16);
static_assert(offsetof(PropItemInfo, cyMin) == 2 * sizeof(void*) + 24);
static_assert(offsetof(PropItemInfo, lMax) == 2 * sizeof(void*) + 32);
static_assert(offsetof(PropItemInfo, dMax) == 2 * sizeof(void*) + 40);
static_assert(offsetof(PropItemInfo, cyMax) == 2 * sizeof(void*) + 48);
static_assert(offsetof(PropItemInfo, pfnButton) == 2 * sizeof(void*) + 56);
static_assert(offsetof(PropItemInfo, pszList) == 3 * sizeof(void*) + 56);
static_assert(sizeof(PropItemInfo) == 4 * sizeof(void*) + 56);
static_assert(sizeof(LONG) == 4 && sizeof(CY) == 8);

// The host's object. The control never calls the IUnknown slots; it keeps
// the pointer without a reference until Clear or its own end, and asks for
// each record anew. Every result is ignored.
struct IPropEditorData : IUnknown
{
    // Always writes the count (0 or more).
    virtual HRESULT GetPropCount(LONG* plCount) = 0;
    // The record of row lIndex, or null (also outside 0..count-1).
    virtual HRESULT GetPropItem(LONG lIndex, PropItemInfo** ppItem) = 0;
    // Told after the control has rewritten the record of row lIndex.
    virtual HRESULT PropChanged(LONG lIndex) = 0;

protected:
    ~IPropEditorData() = default;
};

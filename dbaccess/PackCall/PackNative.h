// Native forms of packed items: the argument structures that bridge
// functions receive, and the one-allocation result blocks that a received
// table or array is resolved into. A block starts with a private header; the
// cells pointer handed out lies just past it, so releasing needs only that
// pointer. Texts inside a block are laid out as BSTRs (byte count before,
// two NULs after), so VT_BSTR cells work with SysStringByteLen.
#pragma once

#include "OleAuto.h"
#include "PackStream.h"

// Argument structures (payloads of out placeholders and arrays).
struct PackTable
{
    int cols;
    int rows;
    void* cells;  // char** or tagVARIANT**
};
struct PackBinTable
{
    int cols;
    int rows;
    int nBinary;
    int* binaryCols;
    char** cells;
};
struct PackIntArray
{
    int count;
    int* values;
};
struct PackTextList
{
    int count;
    const char** items;
};
struct PackVariantList
{
    int count;
    const tagVARIANT** items;
};

// Serializes one VARIANT (NULL gives the marker 13). A type outside the
// wire's list is written as a VT_EMPTY image and false is returned; the
// stream stays readable either way.
bool PackWriteVariant(PackStream& s, const tagVARIANT* v, bool& ok);
bool PackWriteVariantArray(PackStream& s, int count, const tagVARIANT* const* values);
bool PackWriteVariantTable(PackStream& s, int cols, int rows, const tagVARIANT* const* cells);

// Resolves a received string/VARIANT array or table, or a mixed table, into
// a new block. Arrays give cols = count, rows = 1. Returns the cells pointer
// (char** or tagVARIANT** as the item's kind says; never NULL on success,
// also for 0 cells) or NULL when the item is malformed or memory runs out.
// binaryCols/nBinary are set for a mixed table (NULL, 0 otherwise).
void* PackResolveCells(const BYTE* item, int& cols, int& rows, int*& binaryCols, int& nBinary);
// Resolves a PIT_INT_ARRAY into a block of count values; NULL on failure.
int* PackResolveInts(const BYTE* item, int& count);
// Frees a block from either resolver, destroying the byte SAFEARRAYs that
// resolution created. NULL is ignored.
void PackFreeCells(void* cells);

// Builds a block of count texts copied from texts (each may be NULL); the
// field-information flattening of the bridge uses it. NULL on failure.
char** PackNewTextBlock(int count, const char* const* texts);
// A block of count zeroed integers; NULL on failure.
int* PackNewIntBlock(int count);

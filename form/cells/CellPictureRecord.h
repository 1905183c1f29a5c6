// The picture records of form cells read by their own kind word (1 packed
// pixels with width and height, 2 JPEG bytes), whatever kind the owner
// stores with them; every count is checked against the bytes there are.
#pragma once

#include <cstddef>

#include "MxExport.h"
#include "MxWinTypes.h"
#include "PictureData.h"

// Reads one "PICTURE" record at p (n bytes left) into pic. Answers the bytes
// the record takes, or 0 with *ppszError saying why (a wrong tag or version,
// a kind other than 1 and 2, a count past the end, a width × height that
// does not give the count); pic is empty then. *pnKind gets the kind read.
MX_API size_t ReadPictureRecord(const BYTE* p, size_t n, CPictureData& pic, int* pnKind, const char** ppszError);

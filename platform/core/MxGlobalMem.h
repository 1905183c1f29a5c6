// Global-memory blocks behind handle numbers: the system passes HGLOBALs
// through clipboard-like and stream calls and reaches the bytes only between
// GlobalLock and GlobalUnlock. Every handle, fixed or moveable, is a number
// from one thread-safe table, never the block's address.
#pragma once

#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GMEM_INVALID_HANDLE 0x8000
#define GMEM_LOCKCOUNT 0x00FF

MX_API HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// The block's bytes, valid until the matching GlobalUnlock; each call counts
// one more lock.
MX_API LPVOID GlobalLock(HGLOBAL hMem);
// TRUE while locks remain; FALSE with NO_ERROR when the last was released.
MX_API BOOL GlobalUnlock(HGLOBAL hMem);
// The size asked for (at least the bytes requested); 0 for a bad handle.
MX_API SIZE_T GlobalSize(HGLOBAL hMem);
// Resizes in place or moves the block; keeps the handle. A locked block is
// moved only with GMEM_MOVEABLE. GMEM_ZEROINIT zeroes bytes added.
MX_API HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// NULL on success, the handle when it was not valid.
MX_API HGLOBAL GlobalFree(HGLOBAL hMem);
MX_API UINT GlobalFlags(HGLOBAL hMem);
// The handle of a block from a pointer GlobalLock gave, or NULL.
MX_API HGLOBAL GlobalHandle(LPCVOID pMem);

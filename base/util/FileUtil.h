// Whole-file reads and appends, a file test and folder creation by system
// name, exported for the accounting modules.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

// Creation dispositions of WriteBuffer, with Win32's values.
#ifndef CREATE_NEW
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#endif

// Reads the whole file into a new[] buffer the caller deletes (also after a
// failed read); buffer is null when nothing was allocated. Bytes read, 0 when
// the file cannot be opened, sized or read.
MX_API DWORD ReadBuffer(unsigned char*& buffer, const char* path);
// The same with one more byte, a zero after the data; bytes without the zero.
MX_API DWORD ReadStringBuffer(char*& buffer, const char* path);
// Opens the file by the creation disposition, writes the bytes at its end;
// bytes written, 0 on failure.
MX_API DWORD WriteBuffer(const unsigned char* data, DWORD length, const char* path, DWORD creation);
// 1 when a file or folder matches the path or wildcard pattern.
MX_API int IsFileExist(const char* path);
// Creates every missing folder of the folder part of path ("D:\X\Y\Z"
// creates D:\X\Y, "D:\X\Y\Z\" creates D:\X\Y\Z); 1 when they all exist,
// 0 for a folder part shorter than two bytes or a failed creation. The
// current folder is never changed.
MX_API int MakeDirectory(const char* path);

// Mutexes with Windows semantics, shared between processes by name: a
// robust, recursive, process-shared pthread mutex in named shared memory.
// When its owner dies holding it, the next waiter gets it with
// WAIT_ABANDONED and the mutex is whole again. Wait with WaitForSingleObject.
#pragma once

#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

#define SYNCHRONIZE 0x00100000
#define MUTEX_ALL_ACCESS 0x1F0001

// The last error is ERROR_ALREADY_EXISTS when a live process already had the
// name (the single-instance check), else ERROR_SUCCESS. Names are
// case-sensitive; "Global\" and "Local\" prefixes are ignored.
MX_API HANDLE CreateMutex(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCTSTR lpName);
// NULL with ERROR_FILE_NOT_FOUND when no live process holds the name.
MX_API HANDLE OpenMutex(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCTSTR lpName);
// FALSE with ERROR_NOT_OWNER when the calling thread does not own it.
MX_API BOOL ReleaseMutex(HANDLE hMutex);

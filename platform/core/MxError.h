// The calling thread's last error code and the ERROR_ codes the system's code
// compares against.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

#define ERROR_SUCCESS 0
#define NO_ERROR 0
#define ERROR_INVALID_FUNCTION 1
#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_OUTOFMEMORY 14
#define ERROR_NO_MORE_FILES 18
#define ERROR_WRITE_FAULT 29
#define ERROR_READ_FAULT 30
#define ERROR_SHARING_VIOLATION 32
#define ERROR_HANDLE_EOF 38
#define ERROR_FILE_EXISTS 80
#define ERROR_INVALID_PARAMETER 87
#define ERROR_BROKEN_PIPE 109
#define ERROR_DISK_FULL 112
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_INVALID_NAME 123
#define ERROR_MOD_NOT_FOUND 126
#define ERROR_PROC_NOT_FOUND 127
#define ERROR_DIR_NOT_EMPTY 145
#define ERROR_ALREADY_EXISTS 183
#define ERROR_ENVVAR_NOT_FOUND 203
#define ERROR_MORE_DATA 234
#define ERROR_NO_MORE_ITEMS 259
#define ERROR_NOT_OWNER 288
#define ERROR_NOT_LOCKED 158
#define ERROR_BUFFER_OVERFLOW 111
#define ERROR_BADKEY 1010
#define ERROR_CANTWRITE 1013
#define ERROR_KEY_DELETED 1018

MX_API DWORD GetLastError();
MX_API void SetLastError(DWORD dwErrCode);

namespace mx {

// The ERROR_ code for an errno value of a failed OS call.
MX_API DWORD ErrorFromErrno(int nErrno);
// Sets the last error from errno and returns it.
MX_API DWORD SetLastErrorFromErrno();

}  // namespace mx

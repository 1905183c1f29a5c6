// Per-thread last error and the mapping of errno values to ERROR_ codes.
#include "MxError.h"

#include <cerrno>

namespace {
// Holds a separate code for each thread, which stays until that thread stores another; reading it
// does not clear it.
thread_local DWORD t_dwLastError = 0;
}

DWORD GetLastError() { return t_dwLastError; }
void SetLastError(DWORD dwErrCode) { t_dwLastError = dwErrCode; }

namespace mx {

// Several errno values share one code, so the mapping cannot be reversed. A value without a case,
// such as EIO, becomes ERROR_WRITE_FAULT, never success.
DWORD ErrorFromErrno(int nErrno)
{
    switch (nErrno) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case EBUSY:
    case ETXTBSY: return ERROR_SHARING_VIOLATION;
    default: return ERROR_WRITE_FAULT;
    }
}

DWORD SetLastErrorFromErrno()
{
    // Call this straight after the failed OS call, since any library call in between may overwrite
    // errno.
    const DWORD dw = ErrorFromErrno(errno);
    SetLastError(dw);
    return dw;
}

}  // namespace mx

// Messages and causes of the framework's exception objects.
#include "MxException.h"

#include "MxCodePage.h"

#include <cerrno>
#include <cstring>

CException::~CException() = default;

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (lpszError && nMaxError > 0)
        lpszError[0] = '\0';
    return FALSE;
}

int CFileException::CauseFromErrno(int nErrno)
{
    switch (nErrno) {
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case EBADF: return invalidFile;
    case ENOSPC:
    case EDQUOT: return diskFull;
    case EINVAL: return badSeek;
    case EIO: return hardIO;
    case EBUSY:
    case ETXTBSY: return sharingViolation;
    default: return genericException;
    }
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    static const char* const kText[] = {
        "没有错误", "未知错误", "找不到文件", "路径无效", "打开的文件太多", "拒绝访问", "文件句柄无效",
        "不能删除当前目录", "目录已满", "定位错误", "硬件输入输出错误", "共享冲突", "锁定冲突", "磁盘已满",
        "已到文件尾"};
    const int cause = m_cause >= 0 && m_cause <= endOfFile ? m_cause : genericException;
    CString s(kText[cause]);
    if (!m_strFileName.IsEmpty())
        s = "\"" + m_strFileName + "\": " + s;
    std::string_view v(s);
    const size_t n = mx::CutLength(v, nMaxError - 1);
    std::memcpy(lpszError, v.data(), n);
    lpszError[n] = '\0';
    return TRUE;
}

void ThrowFileException(int nErrno, LPCTSTR lpszFileName)
{
    throw new CFileException(CFileException::CauseFromErrno(nErrno), nErrno, lpszFileName);
}

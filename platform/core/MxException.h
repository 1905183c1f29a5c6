// The framework's exception objects. They are thrown by pointer and released
// with Delete(), as the system's handlers (catch (CFileException* e)) expect.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class MX_API CException
{
public:
    virtual ~CException();
    void Delete() { delete this; }
    // Copies the message into the buffer (at most nMaxError - 1 bytes).
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
};

class MX_API CFileException : public CException
{
public:
    enum { none,
           genericException,
           fileNotFound,
           badPath,
           tooManyOpenFiles,
           accessDenied,
           invalidFile,
           removeCurrentDir,
           directoryFull,
           badSeek,
           hardIO,
           sharingViolation,
           lockViolation,
           diskFull,
           endOfFile };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszFileName = nullptr)
        : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    // The cause for an errno value.
    static int CauseFromErrno(int nErrno);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

// Throws a new CFileException for errno value nErrno.
[[noreturn]] MX_API void ThrowFileException(int nErrno, LPCTSTR lpszFileName);

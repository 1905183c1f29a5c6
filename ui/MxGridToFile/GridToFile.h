// CGridToFile saves the contents of a grid to a file of the user's choice:
// it asks for the file and the format in a save dialog, then lets one of six
// writers (text, web page, dBase and FoxPro tables, an SQLite database in
// place of Access, an Excel workbook) write it. Writers read the grid only
// through CMxGrid and write beside the target, renaming over it on success.
#pragma once

#include <functional>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMxGrid;
class CWnd;

class MX_API CGridToFile
{
public:
    CGridToFile();
    CGridToFile(CMxGrid* pGrid, CWnd* pParentWnd);
    CGridToFile(const CGridToFile&) = default;
    CGridToFile& operator=(const CGridToFile&) = default;

    // Asks for the file and the format and runs the writer for it. TRUE when
    // the writer wrote the file; FALSE when the dialog was cancelled, the
    // format is not one of the listed ones or the writer failed (the old
    // file is then left as it was).
    virtual BOOL CreateFileA();
    virtual ~CGridToFile();

    void SetFileName(const char* lpszFileName) { m_strFileName = lpszFileName; }
    void SetXlsFormatMoney(const char* lpszMoney) { m_strMoney = lpszMoney; }
    int GetFileType() const { return m_nFileType; }

    // Whether title cell nIndex lies in the current header group or opens
    // one (a group title: the next title cell lies under it).
    BOOL IsUnderChildHead(int nIndex);

    int m_nFileType = 0;
    CMxGrid* m_pGrid = nullptr;
    CString m_strFileName;
    CString m_strPathName;
    int m_nGroupRight = 0;
    int m_nGroupLeft = 0;
    CString m_strMoney;
    CWnd* m_pParentWnd = nullptr;
    // When set, the text format is written by it (the chosen path given)
    // in place of the text writer: a file whose layout its caller owns,
    // such as a bank's fixed fields. It answers whether the file was written.
    std::function<BOOL(const CString& strPathName)> m_textWriter;
    // A group is current: [m_nGroupLeft, m_nGroupRight) holds its span. Kept
    // apart from the edges so that a group title at x = 0 is a group.
    bool m_bInGroup = false;

protected:
    void ResetGroup() { m_nGroupLeft = m_nGroupRight = 0, m_bInGroup = false; }
};

// The writers: each replaces CreateFileA by writing its format to
// m_strPathName and answers whether the file was written.
class MX_API CGridToText : public CGridToFile
{
public:
    BOOL CreateFileA() override;
};

class MX_API CGridToHtml : public CGridToFile
{
public:
    BOOL CreateFileA() override;
};

// The dBase III table (.dbf with .DBT) and the FoxPro 2 table (.dbf with
// .FPT): one algorithm, a row of differences each.
class MX_API CGridToDBase : public CGridToFile
{
public:
    BOOL CreateFileA() override;
};

class MX_API CGridToFoxPro : public CGridToFile
{
public:
    BOOL CreateFileA() override;
};

// An SQLite database file with one table holding the grid, in place of the
// Access database of the Windows system.
class MX_API CGridToAccess : public CGridToFile
{
public:
    BOOL CreateFileA() override;

private:
    void* m_pDatabase = nullptr;  // the sqlite3 connection while the export runs
};

// An Excel workbook (.xlsx). m_pWnd set: the forms the spreadsheet control
// wrote under the host's window; unset: the forms Excel wrote by automation.
class MX_API CGridToExcel : public CGridToFile
{
public:
    explicit CGridToExcel(CWnd* pWnd = nullptr) : m_pWnd(pWnd) {}
    BOOL CreateFileA() override;

private:
    CWnd* m_pWnd;
};

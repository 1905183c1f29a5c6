// CPropDatabase: the grid's data-source page. The designer picks an ODBC
// data source (listed and connected through the page's own connection
// object), a table from the table grid and the fields to show and key from
// the field grid; the page writes the SELECT statement, and Apply hands the
// choices to the grid (strTableName, DBAddField, DBAddPrimaryKey, the ask-
// password option, OpenDatabase, ExecSQL) through its dispatch interface.
#pragma once

#include <utility>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "PropertyFrame.h"

class IGridDbConnection;
class CQuadrilleCtrl;

class MX_API CPropDatabase : public COlePropertyPage
{
public:
    enum {
        IDD = 106,
        IDC_SOURCE = 274,
        IDC_TABLES = 275,
        IDC_FIELDS = 276,
        IDC_FIELDLABEL = 282,
        IDC_SQL = 283,
        IDC_USEQUERY = 284,
        IDC_SAVEPWD = 289,
        IDC_FIELDNAMES = 290,
        IDC_USER = 295,
        IDC_PASSWORD = 211,
        IDC_ASKPWD = 296,
        IDC_CONNECT = 297,
        ID_FIELD_UP = 34124,
        ID_FIELD_DOWN = 34125,
    };
    static constexpr const char* kClsid = "{85CB797A-1D3E-410F-B564-BD6A0497468C}";
    static constexpr const char* kProgId = "ChQuadrille.CPropDatabase";

    CPropDatabase();
    ~CPropDatabase() override;

    // The SELECT statement of the chosen fields: a field whose display name
    // differs gets " AS " and that name; names that are no plain identifier
    // are quoted, so the text stays valid SQL.
    static CString BuildSelect(const std::vector<std::pair<CString, CString>>& fields, const CString& strTable);

    // The two embedded grids (null before the page window exists).
    CQuadrilleCtrl* TableGrid() const;
    CQuadrilleCtrl* FieldGrid() const;

    // What the events of the controls and grids do.
    void FillSources();
    void ConnectAndListTables();
    void ListFields(LONG lRow, LONG lCol);
    void RebuildSelect();
    void MoveField(bool bUp);

    CString m_strSQL, m_strSource, m_strUser, m_strPassword;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnApply() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LONG Option(LONG lOption);
    void SetGridOption(LONG lOption, BOOL bOn);
    void SetSql(const CString& strSql);
    IGridDbConnection* m_pConnection = nullptr;
    DWORD m_dwTableCookie = 0, m_dwFieldCookie = 0;
    BOOL m_bSettingSql = FALSE;
};

// Inside the grid's database objects: the connection class (the recordset
// runs its statements on its ODBC handle and leaves its errors there) and
// the ODBC helpers both use.
#pragma once

#include <string>

#include "GridDbObjects.h"

namespace mxgrid::db {

class CGridDbConnection : public mx::CDispatchObject, public IGridDbConnection
{
public:
    static IDispatch* CreateInstance();

    // IUnknown and IDispatch come from CDispatchObject.
    HRESULT QueryInterface(REFIID riid, void** ppv) override { return CDispatchObject::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return CDispatchObject::AddRef(); }
    ULONG Release() override { return CDispatchObject::Release(); }
    HRESULT GetIDsOfNames(LPOLESTR* n, UINT c, DISPID* d) override { return CDispatchObject::GetIDsOfNames(n, c, d); }
    HRESULT Invoke(DISPID id, WORD f, DISPPARAMS* p, VARIANT* r, EXCEPINFO* e, UINT* a) override
    {
        return CDispatchObject::Invoke(id, f, p, r, e, a);
    }
    const mx::DispTable* GetDispTable() const override;

    LONG Connect(BSTR database, BSTR server, BSTR user, BSTR password) override;
    LONG IsConnected() override;
    LPCSTR GetLastErrorText(LONG lReserved) override;
    LONG GetLogin(BSTR* user, BSTR* password) override;
    LONG ListDataSources(BSTR* list) override;
    LONG ListTables(BSTR dataSource, BSTR* list) override;
    LONG ListFields(BSTR dataSource, BSTR table, BSTR* list) override;
    LONG SetOption(LONG lOption, VARIANT value) override;
    LONG GetHandle() override;
    LONG SetHandle(LONG hHandle) override;

    void* Dbc() const { return m_hDbc; }
    // strText in the driver's UTF-8.
    void SetError(const std::string& strText);
    // The driver's identifier quote character ("" when it has none).
    const std::string& QuoteChar() const { return m_strQuote; }

protected:
    HRESULT QueryOtherInterface(REFIID riid, void** ppv) override;
    ~CGridDbConnection() override;

private:
    CGridDbConnection();
    bool EnsureSource(BSTR dataSource);
    bool TryConnect(const CString& strDsn, const CString& strUser, const CString& strPassword);
    void Disconnect();
    void TakeHandle(void* hDbc, bool bOwned);

    void* m_hEnv = nullptr;
    void* m_hDbc = nullptr;
    bool m_bOwned = false;     // the handle is ours to disconnect and free
    LONG m_lHandleId = 0;      // its number in the handle table
    bool m_bAskLogin = false;  // option 0
    CString m_strDataSource, m_strUser, m_strPassword;
    std::string m_strError;
    std::string m_strQuote;
};

}  // namespace mxgrid::db

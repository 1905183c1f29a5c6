// The exported pick functions over the caller's connections.
#include "PickFunctions.h"

#include "ObjectReferenceDlg.h"
#include "PickEditors.h"
#include "ReferenceDlgs.h"

namespace {

// Runs the account picker on the caller's connections and joins the results, such as name 现金 and
// code 101, into "现金(101)". detailOnly 1 makes the dialog itself refuse non-detail accounts, so no
// check is needed after IDOK.
CString PickAccount(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId, int detailOnly)
{
    CObjectReferenceDlg dlg(pDataDB, pSetDB, lAccountId);
    dlg.m_bDetailOnly = detailOnly;
    if (dlg.DoModal() != IDOK)
        return CString();
    return dlg.m_strCodeName + "(" + dlg.m_strCode + ")";
}

}  // namespace

extern "C" int DeptDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId)
{
    PickEditor open = GetPickEditor(PickEditorKind::Department);
    if (!open)
        return -1;
    // strClassCode stays empty, as it matters only to the project item archive. bOwnConnections
    // tells the opener to work on the connections given here.
    CPickEditContext context;
    context.pDataDB = pDataDB;
    context.pSetDB = pSetDB;
    context.lAccountId = lAccountId;
    context.bOwnConnections = TRUE;
    return static_cast<int>(open(context));
}

extern "C" int DeptReferenceDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId)
{
    CDeptReferenceDlg dlg(pDataDB, pSetDB, lAccountId);
    // ChooseDepartment also accepts OK with nothing selected; the result is then the initial
    // m_lDeptId, not -1.
    return dlg.DoModal() == IDCANCEL ? -1 : static_cast<int>(dlg.m_lDeptId);
}

extern "C" CString ObjectReferenceDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId)
{
    return PickAccount(pDataDB, pSetDB, lAccountId, 1);
}

CString DeptReferenceDlgEx(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId)
{
    CDeptReferenceDlg dlg(pDataDB, pSetDB, lAccountId);
    return dlg.DoModal() == IDCANCEL ? CString() : dlg.m_strDeptName;
}

CString DeptReferenceDlgEx2(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId)
{
    CDeptReferenceDlg dlg(pDataDB, pSetDB, lAccountId);
    // Returns the item text as shown in the tree, code included, where DeptReferenceDlgEx returns
    // the part after "|".
    return dlg.DoModal() == IDCANCEL ? CString() : dlg.m_strItemText;
}

CString ObjectReferenceDlg0(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId)
{
    return PickAccount(pDataDB, pSetDB, lAccountId, 0);
}

CInterface::CInterface() = default;
CInterface::~CInterface() = default;

// Installs the department, person and unit directories as the openers of the pick
// dialogs' "编辑" buttons when the base module loads.
#include "BranchMDirectoryDlg.h"
#include "PersonCDirectoryDlg.h"
#include "PickEditors.h"
#include "UnitComeDirectoryDlg.h"

namespace {

INT_PTR OpenDepartments(const CPickEditContext& context)
{
    if (context.bOwnConnections && context.pDataDB) {
        CBranchMDirectoryDlg dlg(context.pDataDB, context.pSetDB, context.lAccountId);
        return dlg.DoModal();
    }
    CBranchMDirectoryDlg dlg;
    return dlg.DoModal();
}

// The person directory works on the module's current database.
INT_PTR OpenPersons(const CPickEditContext&)
{
    CPersonCDirectoryDlg dlg;
    return dlg.DoModal();
}

INT_PTR OpenUnits(const CPickEditContext&)
{
    CUnitComeDirectoryDlg dlg;
    return dlg.DoModal();
}

const bool kInstalled = [] {
    SetPickEditor(PickEditorKind::Department, &OpenDepartments);
    SetPickEditor(PickEditorKind::Person, &OpenPersons);
    SetPickEditor(PickEditorKind::Unit, &OpenUnits);
    return true;
}();

}  // namespace

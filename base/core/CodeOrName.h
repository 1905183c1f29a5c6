// The one lookup of a directory object by the text a user typed where a
// picker offers codes and names alike (units, departments, project items):
// the row whose code is the text, else the first row (by lId) whose name is.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CMqCwDB;

namespace mx::directory {

enum class EDirectory { Unit,
                        Dept };

struct CDirectoryMatch
{
    LONG lId = 0;   // the row's lId
    LONG lKey = 0;  // the key lines carry (lEnterId, lDeptId; a project item's lId)
    CString sCode, sName;
};

// On the current database of pDB (the year's); false when nothing matches or
// the read failed. A text that is empty matches nothing.
MX_API bool FindByCodeOrName(CMqCwDB* pDB, EDirectory dir, const CString& text, CDirectoryMatch& out);
// A project item of class classCode (its item table), by Field0 or Field1.
MX_API bool FindItemByCodeOrName(CMqCwDB* pDB, const CString& classCode, const CString& text, CDirectoryMatch& out);

}  // namespace mx::directory

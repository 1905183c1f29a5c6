// The text export of a voucher (the entry window's command 50020): the
// comma-separated text of its lines in the system code page.
#pragma once

#include <string>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CCertificInfo;

namespace mx::certific {

// The operator, department, person and unit names the export writes for an
// id; empty when the id is unknown.
struct CExportNames
{
    virtual ~CExportNames() = default;
    virtual CString User(LONG lUserId) const = 0;
    virtual CString Dept(LONG lId) const = 0;
    virtual CString Person(LONG lId) const = 0;
    virtual CString Enter(LONG lId) const = 0;
    virtual CString Code(LONG lCodeId) const = 0;
};

// The names from the base-data cache of the logged-on session.
MX_API const CExportNames& CacheExportNames();

// The export text of a voucher: the header line and one line per voucher
// line, page by page, CR LF after each; texts quoted with their double
// quotes doubled, so commas and line breaks inside stay in their field.
MX_API std::string BuildCertificExportText(const CCertificInfo& certific, const CExportNames& names);

}  // namespace mx::certific

// Export of a sheet to a file: written with the export step of the books
// module; until then nothing is written.
#include "BooksShared.h"

BOOL ExportVcfToFile(CVCF1& /*sheet*/, CWnd* /*pOwner*/) { return FALSE; }

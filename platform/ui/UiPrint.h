// Printers of the machine and the virtual PDF printer: their names, the
// default one, the folder of the virtual printer's files, and a DEVMODE with
// the defaults (A4 portrait, one copy).
#pragma once

#include <string>
#include <vector>

#include "DC.h"

namespace mx::ui {

// CUPS printers and, last, the virtual PDF printer (always present).
MX_API std::vector<std::string> PrinterNames();
// The CUPS default printer, or the virtual one when there is none.
MX_API std::string DefaultPrinterName();
MX_API std::string VirtualPrinterName();
// Where the virtual printer writes: $MX_PRINT_FOLDER, else $CORVENDA_HOME/print,
// else ~/corvenda-print.
MX_API std::string VirtualPrinterFolder();
// The next free file of the virtual printer for a document name
// ("<folder>/<name>.pdf", then "<name>-2.pdf" …; "print" without a name).
MX_API std::string NextVirtualPdfName(const char* lpszDocName);
// The PDF file a DC of the virtual printer wrote (after StartDoc).
MX_API std::string LastPrintedFile(HDC hdc);
// The printer a printer DC was made for (empty for other DCs).
MX_API std::string PrinterOfDC(HDC hdc);
MX_API void DefaultDevMode(DEVMODE* pDevMode);

}  // namespace mx::ui

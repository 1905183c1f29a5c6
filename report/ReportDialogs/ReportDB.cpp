// The shared database object and the dialogs' one read helper.
#include "ReportDB.h"

#include "MqCwDB.h"
#include "ReportDialogsInt.h"

CMqCwDB* g_pReportDB = nullptr;

namespace reportdlg {

bool ReadRows(const CString& sql, std::vector<std::vector<std::string>>& rows)
{
    rows.clear();
    if (!g_pReportDB)
        return false;
    char** cells = nullptr;
    int cols = 0, n = 0;
    if (g_pReportDB->QRYGetData(sql, cells, cols, n) != 0) {
        g_pReportDB->QRYReleaseBuffer(cells, cols, n);
        return false;
    }
    for (int r = 0; r < n; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < cols; ++c) {
            const char* p = cells[r * cols + c];
            row.emplace_back(p ? p : "");
        }
        rows.push_back(std::move(row));
    }
    g_pReportDB->QRYReleaseBuffer(cells, cols, n);
    return true;
}

}  // namespace reportdlg

// The shared pieces of the list windows: locks, usage tests, list texts, the
// in-use stamp picture and the help finder.
#include "ListSupport.h"

#include <string>

#include "DC.h"
#include "Help.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"
#include "WinApp.h"

namespace mx::setting {

CListLock::CListLock(const char* first, int firstMode, const char* second, int secondMode)
    : CMqCwLocks(g_pDB, {{first, firstMode}, {second, secondMode}})
{
}

void OpenHelpFinder()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_FINDER);
    else
        ::WinHelp(nullptr, nullptr, HELP_FINDER, 0);
}

const char* LockRefusedText() { return "数据表正被其他用户使用,请稍后再试!"; }

bool ValueInUse(std::initializer_list<std::pair<const char*, const char*>> tableColumns, const char* value)
{
    if (!g_pDB)
        return true;
    const CString quoted = CMqCwDB::SQLQuote(value);
    for (const auto& [table, column] : tableColumns) {
        // One row tells: a category or settlement in use on a year's lines
        // would otherwise bring every one of them back.
        const std::string sql =
            std::string("SELECT lId FROM ") + table + " WHERE " + column + " = " + quoted.GetString() + " LIMIT 1";
        std::vector<std::string> row;
        bool bFound = false;
        // A failed read counts as in use: nothing is deleted on a guess.
        if (!MqCwQueryRow(g_pDB, sql.c_str(), row, &bFound) || bFound)
            return true;
    }
    return false;
}

void SplitListText(const CString& text, CString& code, CString& name)
{
    const int at = text.Find(' ');
    code = at < 0 ? text : text.Left(at);
    name = at < 0 ? CString() : text.Mid(at + 1);
}

void RegisterListPictures()
{
    static const bool once = [] {
        mx::ui::AddBitmapPainter(MX_THIS_MODULE(), kInUsePicture, 40, 20, [](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
            CPen pen(PS_SOLID, 2, RGB(200, 40, 30));
            CPen* op = dc.SelectObject(&pen);
            dc.MoveTo(1, 1);
            dc.LineTo(cx - 1, 1);
            dc.LineTo(cx - 1, cy - 1);
            dc.LineTo(1, cy - 1);
            dc.LineTo(1, 1);
            dc.SelectObject(op);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RGB(200, 40, 30));
            CRect rc(0, 0, cx, cy);
            dc.DrawText("已使用", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        });
        return true;
    }();
    (void)once;
}

}  // namespace mx::setting

// The tool bars and pop-up menus of the payroll windows. A tool bar is a
// table of buttons (a command id and its text, 0 a separator) whose
// commands are the window menu's: a button is enabled exactly when its
// item of the menu is. A pop-up menu repeats sub-menus of the window menu
// with the states their items have at that moment.
#pragma once

#include <initializer_list>
#include <vector>

#include "GzApp.h"
#include "Menu.h"
#include "NControls.h"

// The bar of the table under pParent, moved to (x, y); FALSE when it
// cannot be made.
BOOL CreateGzToolBar(CNToolBar& bar, const NTOOLBARENTRY* pEntries, int nCount, UINT nBitmapID, CWnd* pParent, int x,
                     int y);
// Each button enabled as its command's item of the menu (a command the
// menu lacks stays enabled).
void SyncGzToolBar(CNToolBar& bar, const NTOOLBARENTRY* pEntries, int nCount, const CMenu& menu);
// Every item of the sub-menus (by position) of the menu, with its text,
// command, check mark and grey state, a separator after each sub-menu.
BOOL BuildGzPopupMenu(const CMenu& menu, std::initializer_list<int> subMenus, CMenu& popup);
// The pop-up built and tracked at a point of the screen ((-1, -1), from
// the keyboard: the cursor's); the chosen command reaches pWnd.
void TrackGzPopupMenu(CWnd* pWnd, const CMenu& menu, std::initializer_list<int> subMenus, CPoint point);

// The items of a window menu's template.
namespace gzmenu {
inline MENUITEMDATA Cmd(const char* text, UINT id) { return {text, id, 0, {}}; }
inline MENUITEMDATA Sep() { return {nullptr, 0, 0, {}}; }
inline MENUITEMDATA Pop(const char* text, std::vector<MENUITEMDATA> items) { return {text, 0, MF_POPUP, std::move(items)}; }
// The file menu a window menu opens with: print, the preview (its text as
// the window names it), output and close.
inline MENUITEMDATA FilePop(const char* preview)
{
    return Pop("文件(&F)", {Cmd("打印(&P)", ID_GZ_PRINT), Cmd(preview, ID_GZ_PREVIEW), Cmd("数据输出(&O)", ID_GZ_OUTPUT),
                            Sep(), Cmd("退出(&X)", ID_GZ_CLOSE)});
}
// The help menu it closes with: the contents, with bFull also the index
// and the about box.
inline MENUITEMDATA HelpPop(bool bFull)
{
    if (!bFull)
        return Pop("帮助(&H)", {Cmd("帮助目录(&C)", ID_GZ_HELP)});
    return Pop("帮助(&H)", {Cmd("帮助目录(&C)", ID_GZ_HELP), Cmd("帮助索引(&I)", ID_GZ_HELPINDEX),
                            Cmd("关于工资系统...(&A)", ID_GZ_ABOUT)});
}
}  // namespace gzmenu

// Menus as the layer's own items (text, id, flags, sub-menus) behind menu
// handles; pop-up menus are shown with Qt and their choice comes back as
// WM_COMMAND, or through a test answer when a test has queued one.
#include <QtGui/QActionGroup>
#include <QtGui/QAction>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QMenu>

#include <cctype>
#include <cstring>
#include <string>
#include <deque>
#include <unordered_map>

#include "Menu.h"
#include "MxCodePage.h"
#include "OwnerDrawMenuInt.h"
#include "UiInt.h"
#include "UiResource.h"

namespace {

// Keeps menus as vectors of items in a table keyed by handle, and carries out the menu calls as
// lookups and edits of that table. Calls that name an item by position or command go through
// Locate, which also tells which menu holds it, because a command may lie in a sub-menu. Qt comes
// in when a menu is shown or rendered: Build fills a temporary QMenu from the items, so later
// edits do not reach one already built. TrackPopupMenu turns the choice into a return value or a
// posted message. Destroying a menu destroys its sub-menus too, so a sub-menu belongs to the one
// item it hangs on.
struct Item
{
    std::string text;
    UINT_PTR id = 0;
    UINT flags = 0;
    HMENU sub = nullptr;
};

// An item's place in the vector is its position, counted from zero with separators included.
struct Menu
{
    std::vector<Item> items;
    bool popup = false;
};

// Elements of an unordered_map stay where they are when others are added, so a Menu pointer holds
// until that menu is erased. An Item pointer is shorter-lived: it ends when its vector grows or
// shrinks.
std::unordered_map<std::uintptr_t, Menu>& Menus()
{
    static auto* m = new std::unordered_map<std::uintptr_t, Menu>;  // outlives static destructors
    return *m;
}

// The wrappers that CMenu::FromHandle gives out, at most one for a handle; the table owns them, so
// callers must not delete them.
std::unordered_map<std::uintptr_t, std::unique_ptr<CMenu>>& TempMenus()
{
    static auto* m = new std::unordered_map<std::uintptr_t, std::unique_ptr<CMenu>>;  // outlives static destructors
    return *m;
}

std::map<HWND, HMENU>& Bars()
{
    static auto* m = new std::map<HWND, HMENU>;  // outlives static destructors
    return *m;
}

std::map<HWND, HMENU>& SysMenus()
{
    static auto* m = new std::map<HWND, HMENU>;  // outlives static destructors
    return *m;
}

Menu* FindMenu(HMENU h)
{
    auto it = Menus().find(reinterpret_cast<std::uintptr_t>(h));
    return it == Menus().end() ? nullptr : &it->second;
}

HMENU NewMenu(bool popup)
{
    // Handles run 0x40000, 0x40004 and so on and are not given out again, so the handle of a
    // destroyed menu finds nothing instead of some newer menu.
    static std::uintptr_t next = 0x40000;
    std::uintptr_t k = next;
    next += 4;
    Menus()[k] = Menu{{}, popup};
    return reinterpret_cast<HMENU>(k);
}

// The item addressed by position or command (searching sub-menus for commands).
Item* Locate(HMENU h, UINT pos, UINT flags, Menu** owner = nullptr, size_t* index = nullptr)
{
    Menu* m = FindMenu(h);
    if (!m)
        return nullptr;
    // A position counts in this menu alone. owner and index are written only when an item is
    // found.
    if (flags & MF_BYPOSITION) {
        if (pos >= m->items.size())
            return nullptr;
        if (owner)
            *owner = m;
        if (index)
            *index = pos;
        return &m->items[pos];
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        Item& it = m->items[i];
        // Popup items and separators cannot be found by command, so they have to be addressed by
        // position. The search goes depth first and the first match wins: with a popup holding 10
        // and 11 before a plain item 11, the one inside the popup is found, and owner is the
        // sub-menu.
        if (!it.sub && !(it.flags & MF_SEPARATOR) && it.id == pos) {
            if (owner)
                *owner = m;
            if (index)
                *index = i;
            return &it;
        }
        if (it.sub)
            if (Item* r = Locate(it.sub, pos, flags, owner, index))
                return r;
    }
    return nullptr;
}

Item MakeItem(UINT flags, UINT_PTR id, LPCSTR text)
{
    Item it;
    // MF_BYPOSITION only says how the caller addressed an item and must not be stored as part of
    // its state.
    it.flags = flags & ~(MF_BYPOSITION | MF_POPUP);
    // For a popup the id argument carries the sub-menu's handle, so its id stays 0.
    if (flags & MF_POPUP)
        it.sub = reinterpret_cast<HMENU>(id);
    else
        it.id = id;
    if (flags & MF_POPUP)
        it.flags |= MF_POPUP;
    // With MF_BITMAP or MF_OWNERDRAW the pointer need not be a string, so it is not read.
    if (!(flags & MF_SEPARATOR) && text && !(flags & (MF_BITMAP | MF_OWNERDRAW)))
        it.text = text;
    return it;
}

// Owner-drawn items are pictures their owner draws; without an owner they
// stay empty.
void Build(QMenu& qm, HMENU h, HWND owner = nullptr, UINT* chosen = nullptr)
{
    Menu* m = FindMenu(h);
    if (!m)
        return;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const Item& it = m->items[i];
        if (owner && (it.flags & MF_OWNERDRAW) && !it.sub) {
            std::vector<UINT_PTR> run;
            // Neighbouring owner-drawn items are handed over as one run. For items 2 to 4 the
            // inner loop stops at 5, the step back gives 4, and the outer loop goes on with 5;
            // without it, item 5 would be skipped.
            for (; i < m->items.size() && (m->items[i].flags & MF_OWNERDRAW) && !m->items[i].sub; ++i)
                run.push_back(m->items[i].id);
            --i;
            mx::ui::AddOwnerDrawnItems(qm, owner, run, chosen);
            continue;
        }
        if (it.flags & MF_SEPARATOR) {
            qm.addSeparator();
            continue;
        }
        QString t = mx::ui::ToQ(it.text);
        t.replace(QLatin1Char('\t'), QLatin1String("\t"));
        if (it.sub) {
            QMenu* sub = qm.addMenu(t);
            Build(*sub, it.sub, owner, chosen);
            sub->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
            continue;
        }
        QAction* a = qm.addAction(t);
        // TrackPopupMenu reads the command back from this data.
        a->setData(QVariant::fromValue<qulonglong>(it.id));
        a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
        if (it.flags & MF_CHECKED) {
            // Qt ignores setChecked on an action that is not checkable, so this comes first.
            a->setCheckable(true);
            a->setChecked(true);
            if (it.flags & MFT_RADIOCHECK) {
                // An exclusive group draws the check as a radio mark.
                auto* group = new QActionGroup(a);
                // The group is a child of the action and goes away with it.
                group->addAction(a);
            }
        }
    }
}

// Answers are used up in the order they were queued, one for each TrackPopupMenu call on an
// existing menu.
std::deque<UINT>& PopupAnswers()
{
    static auto* q = new std::deque<UINT>;  // outlives static destructors
    return *q;
}

}  // namespace

namespace mx::ui::test {
// A test's answer for the next pop-up menu: the command chosen (0: none).
MX_API void QueuePopupMenuAnswer(UINT nID) { PopupAnswers().push_back(nID); }

// The pop-up as the user would see it, with its grey and checked items.
MX_API bool RenderMenuToPng(HMENU hMenu, LPCSTR lpszPath, HWND hOwner)
{
    if (!FindMenu(hMenu) || !lpszPath)
        return false;
    QMenu qm;
    Build(qm, hMenu, hOwner);
    qm.ensurePolished();
    // The menu is never shown, so it has to be given its size here before it is grabbed.
    qm.adjustSize();
    const QString path = mx::ui::ToQ(lpszPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return qm.grab().save(path, "PNG");
}

MX_API bool RenderMenuToPng(HMENU hMenu, LPCSTR lpszPath) { return RenderMenuToPng(hMenu, lpszPath, nullptr); }
}  // namespace mx::ui::test

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU h)
{
    Menu* m = FindMenu(h);
    if (!m)
        return FALSE;
    // The sub-menu handles are copied out because the erase frees the items. Since the menu leaves
    // the table before the recursion, a handle that leads back to it is simply not found.
    std::vector<HMENU> subs;
    for (Item& it : m->items)
        if (it.sub)
            subs.push_back(it.sub);
    Menus().erase(reinterpret_cast<std::uintptr_t>(h));
    for (HMENU s : subs)
        DestroyMenu(s);
    return TRUE;
}

BOOL IsMenu(HMENU h) { return FindMenu(h) != nullptr; }

BOOL AppendMenu(HMENU h, UINT flags, UINT_PTR id, LPCSTR text)
{
    Menu* m = FindMenu(h);
    if (!m)
        return FALSE;
    m->items.push_back(MakeItem(flags, id, text));
    return TRUE;
}

BOOL InsertMenu(HMENU h, UINT pos, UINT flags, UINT_PTR id, LPCSTR text)
{
    Menu* m = FindMenu(h);
    if (!m)
        return FALSE;
    size_t at = m->items.size();
    // A position past the end appends: 9 in a menu of three items becomes 3.
    if (flags & MF_BYPOSITION)
        at = std::min<size_t>(pos, m->items.size());
    else {
        Menu* owner = nullptr;
        size_t idx = 0;
        // By command the new item goes in front of the one found, in whichever sub-menu that is;
        // if the command is not found, it is appended to h itself.
        if (Locate(h, pos, flags, &owner, &idx)) {
            owner->items.insert(owner->items.begin() + static_cast<long>(idx), MakeItem(flags, id, text));
            return TRUE;
        }
    }
    m->items.insert(m->items.begin() + static_cast<long>(at), MakeItem(flags, id, text));
    return TRUE;
}

BOOL ModifyMenu(HMENU h, UINT pos, UINT flags, UINT_PTR id, LPCSTR text)
{
    // The item is replaced as a whole, so a check or grey state that is not in the new flags is
    // gone afterwards.
    Item* it = Locate(h, pos, flags);
    if (!it)
        return FALSE;
    *it = MakeItem(flags, id, text);
    return TRUE;
}

BOOL RemoveMenu(HMENU h, UINT pos, UINT flags)
{
    Menu* owner = nullptr;
    size_t idx = 0;
    if (!Locate(h, pos, flags, &owner, &idx))
        return FALSE;
    // Only the item goes; a sub-menu it held stays alive under its handle, unlike in DeleteMenu.
    owner->items.erase(owner->items.begin() + static_cast<long>(idx));
    return TRUE;
}

BOOL DeleteMenu(HMENU h, UINT pos, UINT flags)
{
    Menu* owner = nullptr;
    size_t idx = 0;
    Item* it = Locate(h, pos, flags, &owner, &idx);
    if (!it)
        return FALSE;
    // Read before the erase, which leaves the item pointer dangling.
    HMENU sub = it->sub;
    owner->items.erase(owner->items.begin() + static_cast<long>(idx));
    if (sub)
        DestroyMenu(sub);
    return TRUE;
}

UINT EnableMenuItem(HMENU h, UINT id, UINT enable)
{
    // The one argument carries both the new state and, through MF_BYPOSITION, the way to address
    // the item.
    Item* it = Locate(h, id, enable);
    if (!it)
        return static_cast<UINT>(-1);
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    // Other bits are kept: a checked item with flags 0x8 that is greyed gets 0x9, and the call
    // returns its former state, 0.
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return old;
}

DWORD CheckMenuItem(HMENU h, UINT id, UINT check)
{
    Item* it = Locate(h, id, check);
    if (!it)
        return static_cast<DWORD>(-1);
    DWORD old = it->flags & MF_CHECKED;
    // The radio mark is left alone, so an item marked by CheckMenuRadioItem is still drawn as a
    // radio item when it is checked again here.
    it->flags = (it->flags & ~MF_CHECKED) | (check & MF_CHECKED);
    return old;
}

// Radio items: the range lies in the menu that holds the checked item (by
// command, searched through the sub-menus as CheckMenuItem does); items of
// the range lose the check and the radio mark, the chosen one gets both.
BOOL CheckMenuRadioItem(HMENU h, UINT first, UINT last, UINT check, UINT flags)
{
    if (check < first || check > last)
        return FALSE;
    Menu* owner = nullptr;
    size_t index = 0;
    if (!Locate(h, check, flags, &owner, &index) || !owner)
        return FALSE;
    const bool byPos = (flags & MF_BYPOSITION) != 0;
    for (size_t i = 0; i < owner->items.size(); ++i) {
        Item& it = owner->items[i];
        if (it.sub || (it.flags & MF_SEPARATOR))
            continue;
        const UINT key = byPos ? static_cast<UINT>(i) : static_cast<UINT>(it.id);
        if (key < first || key > last)
            continue;
        it.flags &= ~(MF_CHECKED | MFT_RADIOCHECK);
        // Compared by position and not by id, so that only one item gets the mark even if an id
        // occurs twice in the range.
        if (i == index)
            it.flags |= MF_CHECKED | MFT_RADIOCHECK;
    }
    return TRUE;
}

UINT GetMenuState(HMENU h, UINT id, UINT flags)
{
    Item* it = Locate(h, id, flags);
    if (!it)
        return static_cast<UINT>(-1);
    // A popup packs its number of entries above the low byte: flags 0x10 with three entries give
    // 0x310.
    if (it->sub)
        return (it->flags & 0xFF) | (static_cast<UINT>(GetMenuItemCount(it->sub)) << 8);
    return it->flags;
}

int GetMenuItemCount(HMENU h)
{
    Menu* m = FindMenu(h);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU h, int pos)
{
    Menu* m = FindMenu(h);
    if (!m || pos < 0 || pos >= static_cast<int>(m->items.size()))
        return static_cast<UINT>(-1);
    const Item& it = m->items[static_cast<size_t>(pos)];
    // Popups answer -1, like a position out of range, and separators answer 0.
    return it.sub ? static_cast<UINT>(-1) : (it.flags & MF_SEPARATOR) ? 0
                                                                      : static_cast<UINT>(it.id);
}

HMENU GetSubMenu(HMENU h, int pos)
{
    Menu* m = FindMenu(h);
    if (!m || pos < 0 || pos >= static_cast<int>(m->items.size()))
        return nullptr;
    return m->items[static_cast<size_t>(pos)].sub;
}

int GetMenuString(HMENU h, UINT id, LPSTR s, int n, UINT flags)
{
    Item* it = Locate(h, id, flags);
    if (!it)
        return 0;
    // Without a buffer the answer is the full length in bytes, not counting the terminator;
    // CMenu::GetMenuString sizes its buffer this way.
    if (!s || n <= 0)
        return static_cast<int>(it->text.size());
    // One byte of the buffer is set aside for the terminator, so n = 1 yields an empty string.
    std::string t = mx::CutBytes(it->text, static_cast<size_t>(n - 1));
    std::memcpy(s, t.c_str(), t.size() + 1);
    return static_cast<int>(t.size());
}

HMENU GetMenu(HWND h)
{
    auto it = Bars().find(h);
    return it == Bars().end() || !IsWindow(h) ? nullptr : it->second;
}

BOOL SetMenu(HWND h, HMENU m)
{
    mx::ui::Window* w = mx::ui::Find(h);
    if (!w || (w->style & WS_CHILD))
        return FALSE;
    // The table serves GetMenu and w->menu serves the window; both must name the same menu, and be
    // set before the geometry is worked out. The menu set before is not destroyed.
    Bars()[h] = m;
    w->menu = m;
    mx::ui::SyncGeometry(*w);
    return TRUE;
}

BOOL DrawMenuBar(HWND h) { return IsWindow(h); }

int MenuMnemonicEntry(HMENU menu, UINT nChar)
{
    // Mnemonics are matched within ASCII only; a larger character matches no entry.
    if (!menu || nChar == 0 || nChar > 0x7F)
        return -1;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        const std::string t = text;
        for (size_t k = 0; k + 1 < t.size(); ++k)
            if (t[k] == '&' && t[k + 1] != '&') {
                if (std::tolower(static_cast<unsigned char>(t[k + 1])) == std::tolower(static_cast<int>(nChar)))
                    return i;
                // Only the first mnemonic of an entry counts.
                break;
            }
    }
    return -1;
}

BOOL OpenMenuEntryByKey(HWND hTop, UINT nChar)
{
    HMENU menu = GetMenu(hTop);
    const int entry = MenuMnemonicEntry(menu, nChar);
    HMENU sub = entry >= 0 ? GetSubMenu(menu, entry) : nullptr;
    if (!sub)
        return FALSE;
    // Sent before the menu is built, so that the window can still grey, check or change the items
    // about to be shown.
    SendMessage(hTop, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), static_cast<LPARAM>(entry));
    POINT at{0, 0};
    ClientToScreen(hTop, &at);
    const UINT chosen = static_cast<UINT>(TrackPopupMenu(sub, TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, hTop, nullptr));
    // The window may have been destroyed while the pop-up was open. Even if nothing was chosen the
    // function returns TRUE, since the key did belong to an entry.
    if (chosen && IsWindow(hTop))
        SendMessage(hTop, WM_COMMAND, chosen, 0);
    return TRUE;
}

HMENU GetSystemMenu(HWND h, BOOL revert)
{
    if (!IsWindow(h))
        return nullptr;
    auto& sm = SysMenus();
    auto it = sm.find(h);
    if (it != sm.end() && !revert)
        return it->second;
    // Reverting drops the window's changed menu and returns null; the standard items are built
    // anew by the next call. Without a stored menu, both kinds of call build one.
    if (it != sm.end()) {
        DestroyMenu(it->second);
        sm.erase(it);
        return nullptr;
    }
    HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, SC_RESTORE, "还原(&R)");
    AppendMenu(m, MF_STRING, SC_MOVE, "移动(&M)");
    AppendMenu(m, MF_STRING, SC_SIZE, "大小(&S)");
    AppendMenu(m, MF_STRING, SC_MINIMIZE, "最小化(&N)");
    AppendMenu(m, MF_STRING, SC_MAXIMIZE, "最大化(&X)");
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING, SC_CLOSE, "关闭(&C)\tAlt+F4");
    sm[h] = m;
    return m;
}

BOOL TrackPopupMenu(HMENU h, UINT flags, int x, int y, int, HWND hWnd, const RECT*)
{
    if (!FindMenu(h))
        return FALSE;
    UINT chosen = 0;
    // A queued answer is taken as it is, without showing a menu or checking that the command is in
    // it.
    if (!PopupAnswers().empty()) {
        chosen = PopupAnswers().front();
        PopupAnswers().pop_front();
    } else {
        QMenu qm;
        UINT picked = 0;
        Build(qm, h, hWnd, &picked);
        QAction* a = qm.exec(QPoint(x, y));
        // exec returns null when no action was triggered; picked then holds what the owner-drawn
        // items stored, or 0 if the menu was dismissed.
        chosen = a ? static_cast<UINT>(a->data().value<qulonglong>()) : picked;
    }
    // Takes precedence over notifying: the caller gets the id and no message is posted.
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && hWnd && !(flags & TPM_NONOTIFY)) {
        // A choice from the window's own system menu goes out as WM_SYSCOMMAND. count comes first
        // because operator[] would add an entry for the window.
        bool sys = SysMenus().count(hWnd) && SysMenus()[hWnd] == h;
        PostMessage(hWnd, sys ? WM_SYSCOMMAND : WM_COMMAND, chosen, 0);
    }
    return chosen != 0;
}

// ---- CMenu ----

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    // A handle that has a wrapper in TempMenus is left alone. Otherwise the menu goes with the
    // object, so a menu that has to live on must be detached first.
    if (m_hMenu && TempMenus().count(reinterpret_cast<std::uintptr_t>(m_hMenu)) == 0)
        DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU h)
{
    if (!h || !FindMenu(h))
        return nullptr;
    auto& p = TempMenus()[reinterpret_cast<std::uintptr_t>(h)];
    if (!p) {
        p = std::make_unique<CMenu>();
        p->m_hMenu = h;
    }
    return p.get();
}

BOOL CMenu::Attach(HMENU h)
{
    if (!h)
        return FALSE;
    // A handle held before is overwritten and not destroyed, so it has to be detached or destroyed
    // beforehand.
    m_hMenu = h;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detaching first leaves the object empty, so a second call, or the destructor, has nothing
    // more to destroy.
    HMENU h = Detach();
    return ::DestroyMenu(h);
}

namespace {
void AddItems(HMENU h, const std::vector<MENUITEMDATA>& items)
{
    for (const MENUITEMDATA& it : items) {
        // Tested before the text, so a popup without text does not turn into a separator. MF_POPUP
        // without children gives an empty popup that can be filled at run time.
        if (!it.children.empty() || (it.nFlags & MF_POPUP)) {
            HMENU sub = CreatePopupMenu();
            AddItems(sub, it.children);
            AppendMenu(h, MF_POPUP | it.nFlags, reinterpret_cast<UINT_PTR>(sub), it.lpszText);
        } else if (!it.lpszText)
            AppendMenu(h, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenu(h, MF_STRING | it.nFlags, it.nID, it.lpszText);
    }
}
}  // namespace

BOOL CMenu::LoadMenuIndirect(const MENUTEMPLATEDATA& t)
{
    if (!CreateMenu())
        return FALSE;
    AddItems(m_hMenu, t.items);
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT id)
{
    // An unknown id returns FALSE and leaves the current handle untouched.
    const MENUTEMPLATEDATA* t = mx::ui::FindMenuTemplate(id);
    return t ? LoadMenuIndirect(*t) : FALSE;
}

int CMenu::GetMenuString(UINT id, CString& s, UINT flags) const
{
    int n = ::GetMenuString(m_hMenu, id, nullptr, 0, flags);
    // The extra byte is for the terminator that the second call writes; the resize below takes it
    // off again. A missing item has length 0 and gives an empty string.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    ::GetMenuString(m_hMenu, id, buf.data(), n + 1, flags);
    buf.resize(static_cast<size_t>(n));
    s = CString(std::move(buf));
    return n;
}

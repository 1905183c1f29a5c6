// Window resources per module (dialog templates, menu templates, pictures)
// and their lookup along the module chain: the current resource module, the
// program, then the modules in the order they registered resources.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <map>

#include "DC.h"
#include "MxCodePage.h"
#include "MxResource.h"
#include "UiInt.h"
#include "UiResource.h"

namespace {

// Either a file or a painter: when paint is set, MakeBitmap draws with it and ignores path. Width
// and height count only for painted pictures and stay 0 for files.
struct Picture
{
    std::string path;
    int width = 0, height = 0;
    std::function<void(CDC&, int, int)> paint;
};

struct Resources
{
    // Each module once, in the order of its first registration; Note keeps it so, and Chain and
    // ListDialogTemplates depend on it.
    std::vector<HINSTANCE> order;
    std::map<HINSTANCE, std::map<UINT, DLGTEMPLATEDATA>> dialogs;
    std::map<HINSTANCE, std::map<UINT, MENUTEMPLATEDATA>> menus;
    std::map<HINSTANCE, std::map<UINT, TOOLBARDATA>> toolBars;
    std::map<HINSTANCE, std::map<UINT, Picture>> pictures;
    std::map<HINSTANCE, std::map<std::string, UINT>> pictureNames;
};

Resources& R()
{
    static auto* r = new Resources;  // outlives static destructors
    return *r;
}

// Maps null to the program's handle, so that resources registered with either end up in the same
// table.
HINSTANCE ModuleKey(HINSTANCE h) { return h ? h : AfxGetInstanceHandle(); }

void Note(HINSTANCE h)
{
    auto& o = R().order;
    if (std::find(o.begin(), o.end(), h) == o.end())
        o.push_back(h);
}

// Built anew for each lookup, because the current resource module may have changed since the last
// one. Null handles and repeats are dropped: with resource module B, program A and registration
// order A, C, B the chain is B, A, C.
std::vector<HINSTANCE> Chain()
{
    std::vector<HINSTANCE> c;
    auto add = [&](HINSTANCE h) {
        if (h && std::find(c.begin(), c.end(), h) == c.end())
            c.push_back(h);
    };
    add(AfxGetResourceHandle());
    add(AfxGetInstanceHandle());
    for (HINSTANCE h : R().order)
        add(h);
    return c;
}

// A module that has a table but not this id does not end the search. The answer points into a
// std::map node, so it stays valid while other entries are added; registering the same id again
// for that module overwrites what it points to.
template <class M>
auto FindIn(M& tables, UINT id) -> decltype(&tables.begin()->second.begin()->second)
{
    for (HINSTANCE h : Chain()) {
        auto t = tables.find(h);
        if (t == tables.end())
            continue;
        auto it = t->second.find(id);
        if (it != t->second.end())
            return &it->second;
    }
    return nullptr;
}

}  // namespace

namespace mx::ui {

void AddDialogTemplate(HINSTANCE h, const DLGTEMPLATEDATA& t)
{
    h = ModuleKey(h);
    Note(h);
    R().dialogs[h][t.nID] = t;
}

void AddMenuTemplate(HINSTANCE h, const MENUTEMPLATEDATA& t)
{
    h = ModuleKey(h);
    Note(h);
    R().menus[h][t.nID] = t;
}

// The file is not opened here: an unreadable path shows only when the bitmap is loaded. The empty
// painter marks the picture as one from a file.
void AddBitmapFile(HINSTANCE h, UINT id, LPCSTR path)
{
    h = ModuleKey(h);
    Note(h);
    R().pictures[h][id] = Picture{path ? path : "", 0, 0, {}};
}

void AddBitmapPainter(HINSTANCE h, UINT id, int w, int hgt, std::function<void(CDC&, int, int)> paint)
{
    h = ModuleKey(h);
    Note(h);
    R().pictures[h][id] = Picture{"", w, hgt, std::move(paint)};
}

const DLGTEMPLATEDATA* FindDialogTemplate(UINT id) { return FindIn(R().dialogs, id); }
const MENUTEMPLATEDATA* FindMenuTemplate(UINT id) { return FindIn(R().menus, id); }

// Within a module the templates come in ascending id order, that of the map. The pointers refer to
// the registered templates themselves, not to copies.
std::vector<std::pair<HINSTANCE, const DLGTEMPLATEDATA*>> ListDialogTemplates()
{
    std::vector<std::pair<HINSTANCE, const DLGTEMPLATEDATA*>> all;
    for (HINSTANCE h : R().order) {
        auto t = R().dialogs.find(h);
        if (t != R().dialogs.end())
            for (const auto& [id, tmpl] : t->second)
                all.emplace_back(h, &tmpl);
    }
    return all;
}

void AddToolBarTemplate(HINSTANCE h, const TOOLBARDATA& t)
{
    h = ModuleKey(h);
    Note(h);
    R().toolBars[h][t.nID] = t;
}

const TOOLBARDATA* FindToolBarTemplate(UINT id) { return FindIn(R().toolBars, id); }

// CORVENDA_RESOURCES is taken without checking that the folder exists, so "/opt/r" gives
// "/opt/r/ui"; CORVENDA_HOME counts only when its resources/ui folder is there.
CString ResourceFolder()
{
    QByteArray env = qgetenv("CORVENDA_RESOURCES");
    if (!env.isEmpty())
        return CString(mx::FromUtf8(env.toStdString()) + "/ui");
    QByteArray home = qgetenv("CORVENDA_HOME");
    if (!home.isEmpty() && QDir(QString::fromUtf8(home) + QStringLiteral("/resources/ui")).exists())
        return CString(mx::FromUtf8(home.toStdString()) + "/resources/ui");
#ifdef MX_UI_SOURCE_RESOURCES
    return CString(mx::FromUtf8(MX_UI_SOURCE_RESOURCES));
#else
    return CString("resources/ui");
#endif
}

// A new bitmap of the picture (drawn now, or read from its file); nullptr
// when there is no picture or its file cannot be read.
static HBITMAP MakeBitmap(const Picture* p)
{
    if (!p)
        return nullptr;
    if (p->paint) {
        // A QImage with a zero side is null, so each side is at least 1; the painter still gets
        // the registered size.
        QImage img(std::max(1, p->width), std::max(1, p->height), QImage::Format_RGB32);
        img.fill(Qt::white);
        HBITMAP hb = CreateBitmapFromImage(img);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ old = dc.SelectObject(hb);
        p->paint(dc, p->width, p->height);
        // The bitmap must be out of the DC before the DC goes and the handle is passed on, since a
        // bitmap can be selected into only one DC at a time.
        dc.SelectObject(old);
        dc.DeleteDC();
        return hb;
    }
    QString path = ToQ(p->path);
    if (QFileInfo(path).isRelative())
        path = ToQ(ResourceFolder().str()) + QLatin1Char('/') + path;
    QImage img(path);
    return img.isNull() ? nullptr : CreateBitmapFromImage(img);
}

HBITMAP LoadBitmapResource(UINT id) { return MakeBitmap(FindIn(R().pictures, id)); }

void AddBitmapName(HINSTANCE h, LPCSTR name, UINT id)
{
    h = ModuleKey(h);
    Note(h);
    if (name && *name)
        R().pictureNames[h][name] = id;
}

// Only the name is looked up along the chain here. The first module that knows it decides the id,
// and that module's own pictures are then tried before the others'.
HBITMAP LoadBitmapResource(LPCSTR name)
{
    if (!name || !*name)
        return nullptr;
    for (HINSTANCE h : Chain()) {
        auto t = R().pictureNames.find(h);
        if (t == R().pictureNames.end())
            continue;
        if (auto it = t->second.find(name); it != t->second.end())
            return LoadBitmapResource(h, it->second);
    }
    return nullptr;
}

// Goes on to the chain only when the module has no picture of this id. If it has one whose file
// cannot be read, the answer is nullptr and no other module is asked.
HBITMAP LoadBitmapResource(HINSTANCE h, UINT id)
{
    auto t = R().pictures.find(ModuleKey(h));
    if (t != R().pictures.end())
        if (auto it = t->second.find(id); it != t->second.end())
            return MakeBitmap(&it->second);
    return LoadBitmapResource(id);
}

}  // namespace mx::ui

BOOL CBitmap::LoadBitmap(UINT nID)
{
    HBITMAP h = mx::ui::LoadBitmapResource(nID);
    return h ? Attach(h) : FALSE;
}

BOOL CBitmap::LoadBitmap(LPCSTR name)
{
    // A MAKEINTRESOURCE value is an id in a pointer's clothes, so it must be recognised before
    // anything reads it as a string.
    if (name && IS_INTRESOURCE(name))
        return LoadBitmap(static_cast<UINT>(LOWORD(reinterpret_cast<ULONG_PTR>(name))));
    HBITMAP h = mx::ui::LoadBitmapResource(name);
    return h ? Attach(h) : FALSE;
}

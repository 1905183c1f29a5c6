// The date picker ("SysDateTimePick32") on a QDateTimeEdit and the month
// calendar ("SysMonthCal32") on a QCalendarWidget, with their SYSTEMTIME
// messages and DTN_/MCN_ notifications (and NM_DBLCLK for a day
// double-clicked in the calendar).
#include <QtGui/QPalette>
#include <QtCore/QDate>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>

#include "CommonControlsInt.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"

namespace mx::ui {
namespace {

SYSTEMTIME ToSys(const QDate& d)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(d.year());
    st.wMonth = static_cast<WORD>(d.month());
    st.wDay = static_cast<WORD>(d.day());
    // Qt counts Monday as 1 to Sunday as 7, SYSTEMTIME counts Sunday as 0 to Saturday as 6. The
    // remainder turns 7 into 0 and leaves the other days alone.
    st.wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);
    return st;
}

// A null pointer or an impossible date, such as 31 April, gives an invalid QDate, which the two
// set messages test for and refuse.
QDate FromSys(const SYSTEMTIME* st) { return st ? QDate(st->wYear, st->wMonth, st->wDay) : QDate(); }

struct DateData : Guarded
{
    // The "no date" state lives here because QDateTimeEdit always holds a date. Setting it leaves
    // the widget's date alone; a valid DTM_SETSYSTEMTIME or a change by the user clears it.
    bool none = false;
};

void NotifyDate(HWND h, const QDate& d)
{
    NMDATETIMECHANGE nm{};
    nm.dwFlags = GDT_VALID;
    nm.st = ToSys(d);
    // The header is the structure's first member, so the parent can cast the pointer it receives
    // back to NMDATETIMECHANGE.
    NotifyParent(h, DTN_DATETIMECHANGE, &nm.nmhdr);
}

}  // namespace

LRESULT DatePickProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* de = qobject_cast<QDateTimeEdit*>(w.widget.data());
    DateData& d = Data<DateData>(w);
    switch (msg) {
    case DTM_GETSYSTEMTIME: {
        // The caller's SYSTEMTIME is left unwritten in this case, so the return value has to be
        // checked before it is read.
        if (d.none)
            return GDT_NONE;
        SYSTEMTIME st = ToSys(de->date());
        QTime t = de->time();
        st.wHour = static_cast<WORD>(t.hour());
        st.wMinute = static_cast<WORD>(t.minute());
        st.wSecond = static_cast<WORD>(t.second());
        *reinterpret_cast<SYSTEMTIME*>(lp) = st;
        return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
        // setDateTime emits dateTimeChanged before it returns. The guard makes the handler
        // connected in CreateDatePick ignore it, so a date set by the program sends no
        // DTN_DATETIMECHANGE.
        GuardScope g(d.guard);
        if (wp == GDT_NONE) {
            d.none = true;
            return TRUE;
        }
        auto* st = reinterpret_cast<SYSTEMTIME*>(lp);
        QDate date = FromSys(st);
        // This also catches a null st, which is why the time fields can be read from it below.
        if (!date.isValid())
            return FALSE;
        d.none = false;
        de->setDateTime(QDateTime(date, QTime(st->wHour, st->wMinute, st->wSecond)));
        return TRUE;
    }
    case DTM_SETRANGE: {
        auto* st = reinterpret_cast<SYSTEMTIME*>(lp);
        // The array has fixed places: the minimum is st[0] and the maximum st[1], even when only
        // one of the flags is given.
        if (wp & GDTR_MIN)
            de->setMinimumDate(FromSys(&st[0]));
        if (wp & GDTR_MAX)
            de->setMaximumDate(FromSys(&st[1]));
        return TRUE;
    }
    case DTM_SETFORMAT: {
        // The window system's format letters (yyyy, MM, dd, HH, mm, ss) are Qt's too.
        QString f = lp ? ToQ(reinterpret_cast<const char*>(lp)) : QStringLiteral("yyyy-MM-dd");
        f.replace(QLatin1Char('\''), QLatin1Char('\''));
        de->setDisplayFormat(f);
        return TRUE;
    }
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateDatePick(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* de = new QDateTimeEdit(QDate::currentDate(), parent);
    // DTS_TIMEFORMAT has several bits and shares one with DTS_UPDOWN, so all of them are compared;
    // a plain nonzero test would take an up-down date picker for a time picker.
    bool time = (w.style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
    de->setDisplayFormat(time ? QStringLiteral("HH:mm:ss") : QStringLiteral("yyyy-MM-dd"));
    de->setCalendarPopup(!time && !(w.style & DTS_UPDOWN));
    Data<DateData>(w);
    // The handler captures the handle, not the Window reference, and looks it up at each change,
    // so a signal that comes after the window is gone does nothing.
    QObject::connect(de, &QDateTimeEdit::dateTimeChanged, de, [h](const QDateTime& dt) {
        Window* w = Find(h);
        if (!w || Data<DateData>(*w).guard)
            return;
        Data<DateData>(*w).none = false;
        NotifyDate(h, dt.date());
    });
    return de;
}

LRESULT MonthCalProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window& w = Get(h);
    auto* cal = qobject_cast<QCalendarWidget*>(w.widget.data());
    Guarded& d = Data<Guarded>(w);
    switch (msg) {
    case MCM_GETCURSEL: *reinterpret_cast<SYSTEMTIME*>(lp) = ToSys(cal->selectedDate()); return TRUE;
    case MCM_SETCURSEL: {
        QDate date = FromSys(reinterpret_cast<SYSTEMTIME*>(lp));
        if (!date.isValid())
            return FALSE;
        // As in the date picker, the guard keeps the selectionChanged raised by setSelectedDate
        // from reaching the parent as MCN_SELCHANGE.
        GuardScope g(d.guard);
        cal->setSelectedDate(date);
        return TRUE;
    }
    case MCM_GETTODAY: *reinterpret_cast<SYSTEMTIME*>(lp) = ToSys(QDate::currentDate()); return TRUE;
    case MCM_SETCOLOR:
    case MCM_GETCOLOR: {
        // The calendar's background is the palette's window colour, the
        // month's days its base colour; other parts are not kept apart.
        const QPalette::ColorRole role = wp == MCSC_MONTHBK ? QPalette::Base : QPalette::Window;
        // Other parts are refused before the palette is touched; the role chosen above is not used
        // for them.
        if (wp != MCSC_BACKGROUND && wp != MCSC_MONTHBK)
            return static_cast<LRESULT>(-1);
        QPalette pal = cal->palette();
        // Read before any change, so MCM_SETCOLOR returns the previous colour and MCM_GETCOLOR the
        // current one.
        const QColor old = pal.color(role);
        if (msg == MCM_SETCOLOR) {
            const COLORREF c = static_cast<COLORREF>(lp);
            // A COLORREF keeps red in its low byte, unlike Qt's packed colours, so it is taken
            // apart by channel: 0x000000FF is pure red.
            pal.setColor(role, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
            cal->setPalette(pal);
            // Without this the widget need not fill its own background, and a new window colour
            // might not show.
            cal->setAutoFillBackground(true);
        }
        return static_cast<LRESULT>(RGB(old.red(), old.green(), old.blue()));
    }
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

QWidget* CreateMonthCal(Window& w, QWidget* parent)
{
    HWND h = w.h;
    auto* cal = new QCalendarWidget(parent);
    cal->setGridVisible(false);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Data<Guarded>(w);
    // Shared by both selection signals, which differ only in the code sent. The date is read from
    // the widget at that moment, and start and end are equal because one day is selected at a
    // time.
    auto sel = [h](UINT code) {
        Window* w = Find(h);
        if (!w || Data<Guarded>(*w).guard)
            return;
        NMSELCHANGE nm{};
        nm.stSelStart = nm.stSelEnd = ToSys(static_cast<QCalendarWidget*>(w->widget.data())->selectedDate());
        NotifyParent(h, code, &nm.nmhdr);
    };
    QObject::connect(cal, &QCalendarWidget::selectionChanged, cal, [sel]() { sel(MCN_SELCHANGE); });
    // A click on the day already selected changes no selection, so it sends MCN_SELECT alone;
    // moving the selection by keyboard sends MCN_SELCHANGE without it.
    QObject::connect(cal, &QCalendarWidget::clicked, cal, [sel](QDate) { sel(MCN_SELECT); });
    // A double-click (or Enter) on the selected day.
    QObject::connect(cal, &QCalendarWidget::activated, cal, [h](QDate) {
        NMHDR nm{};
        if (Find(h))
            NotifyParent(h, NM_DBLCLK, &nm);
    });
    return cal;
}

}  // namespace mx::ui

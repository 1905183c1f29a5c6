// The calendar component over the platform's month calendar: its dispatch
// members, its factory entry under the calendar class id, and its window
// side (a site child holding a CMonthCalCtrl that reports picked days and
// double-clicks back to the component).
#include "CalendarControl.h"

#include <QtCore/QLocale>
#include <QtGui/QPalette>
#include <QtWidgets/QWidget>

#include "ControlHost.h"
#include "Controls.h"
#include "MxClock.h"
#include "MxCommCtrl.h"
#include "OleDateTime.h"
#include "UiInt.h"

namespace mx::ui {

class CCalendarWnd : public CWnd
{
public:
    explicit CCalendarWnd(CCalendarControl* pCtl) : m_pCtl(pCtl) { m_pCtl->AddRef(); }
    ~CCalendarWnd() override { m_pCtl->Release(); }

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParent)
    {
        if (!CWnd::Create(nullptr, "", dwStyle | WS_CHILD, rect, pParent, 1))
            return FALSE;
        CRect client;
        GetClientRect(&client);
        if (!m_cal.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, this, 1)) {
            DestroyWindow();
            return FALSE;
        }
        if (QWidget* w = WidgetOf(m_cal.m_hWnd))
            w->setLocale(QLocale(QLocale::Chinese, QLocale::China));
        m_pCtl->Attach(this);
        return TRUE;
    }

    void ShowDate(int y, int m, int d, DWORD color)
    {
        SYSTEMTIME st{};
        st.wYear = static_cast<WORD>(y);
        st.wMonth = static_cast<WORD>(m);
        st.wDay = static_cast<WORD>(d);
        m_cal.SetCurSel(&st);
        if (QWidget* w = WidgetOf(m_cal.m_hWnd)) {
            QPalette pal = w->palette();
            const QColor c(GetRValue(color), GetGValue(color), GetBValue(color));
            pal.setColor(QPalette::Window, c);
            pal.setColor(QPalette::Base, c);
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
    }

    HWND CalendarWindow() const { return m_cal.m_hWnd; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override
    {
        if (msg == WM_SIZE && m_cal.m_hWnd)
            m_cal.MoveWindow(0, 0, LOWORD(lp), HIWORD(lp));
        if (msg == WM_NOTIFY) {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
            if (hdr->hwndFrom == m_cal.m_hWnd && (hdr->code == MCN_SELCHANGE || hdr->code == MCN_SELECT)) {
                const auto* sel = reinterpret_cast<const NMSELCHANGE*>(lp);
                m_pCtl->OnPicked(static_cast<SHORT>(sel->stSelStart.wYear), static_cast<SHORT>(sel->stSelStart.wMonth),
                                 static_cast<SHORT>(sel->stSelStart.wDay));
                return 0;
            }
            if (hdr->hwndFrom == m_cal.m_hWnd && hdr->code == NM_DBLCLK) {
                m_pCtl->FireDblClick();
                return 0;
            }
        }
        if (msg == WM_DESTROY)
            m_pCtl->Attach(nullptr);
        return CWnd::WindowProc(msg, wp, lp);
    }

private:
    CCalendarControl* m_pCtl;
    CMonthCalCtrl m_cal;
};

namespace {

// The last day a day of the month may be; a month outside 1..12 limits none
// below 31.
int DaysIn(int y, int m) { return m >= 1 && m <= 12 ? mx::DaysInMonth(y, m) : 31; }

CCalendarControl& Self(mx::CDispatchObject& o) { return static_cast<CCalendarControl&>(o); }

HRESULT PutShort(DispCall& c, void (CCalendarControl::*set)(SHORT), mx::CDispatchObject& o, int lo, int hi)
{
    const SHORT v = c.args[0].iVal;
    if (v < lo || v > hi)
        return mx::DispError(c, "value out of range", nullptr, E_INVALIDARG);
    (Self(o).*set)(v);
    return S_OK;
}

#define THUNK(name) HRESULT name([[maybe_unused]] mx::CDispatchObject& o, [[maybe_unused]] DispCall& c)

THUNK(GetYear)
{
    c.result->vt = VT_I2, c.result->iVal = Self(o).Year();
    return S_OK;
}
THUNK(PutYear) { return PutShort(c, &CCalendarControl::SetYear, o, 100, 9999); }
THUNK(GetMonth)
{
    c.result->vt = VT_I2, c.result->iVal = Self(o).Month();
    return S_OK;
}
THUNK(PutMonth) { return PutShort(c, &CCalendarControl::SetMonth, o, 1, 12); }
THUNK(GetDay)
{
    c.result->vt = VT_I2, c.result->iVal = Self(o).Day();
    return S_OK;
}
THUNK(PutDay) { return PutShort(c, &CCalendarControl::SetDay, o, 1, 31); }
THUNK(GetBackColor)
{
    c.result->vt = VT_I4, c.result->lVal = static_cast<LONG>(Self(o).BackColor());
    return S_OK;
}
THUNK(PutBackColor)
{
    Self(o).SetBackColor(static_cast<DWORD>(c.args[0].lVal));
    return S_OK;
}
THUNK(GetValue)
{
    c.result->vt = VT_DATE, c.result->date = Self(o).Value();
    return S_OK;
}
THUNK(PutValue)
{
    return Self(o).SetValue(c.args[0].date) ? S_OK : mx::DispError(c, "not a valid date", nullptr, E_INVALIDARG);
}

constexpr WORD G = DISPATCH_PROPERTYGET, P = DISPATCH_PROPERTYPUT;
const mx::DispMember kMembers[] = {
    {"Value", kCalDispValue, G, VT_DATE, GetValue, {}, 0},
    {"Value", kCalDispValue, P, VT_EMPTY, PutValue, {VT_DATE}, 0},
    {"Year", kCalDispYear, G, VT_I2, GetYear, {}, 0},
    {"Year", kCalDispYear, P, VT_EMPTY, PutYear, {VT_I2}, 0},
    {"Month", kCalDispMonth, G, VT_I2, GetMonth, {}, 0},
    {"Month", kCalDispMonth, P, VT_EMPTY, PutMonth, {VT_I2}, 0},
    {"Day", kCalDispDay, G, VT_I2, GetDay, {}, 0},
    {"Day", kCalDispDay, P, VT_EMPTY, PutDay, {VT_I2}, 0},
    {"BackColor", kCalDispBackColor, G, VT_I4, GetBackColor, {}, 0},
    {"BackColor", kCalDispBackColor, P, VT_EMPTY, PutBackColor, {VT_I4}, 0},
};
const mx::DispTable kTable = MX_DISP_TABLE(kMembers, nullptr);

IDispatch* CreateComponent() { return CCalendarControl::Create(); }

CWnd* MakeWindow(IDispatch* pCtl, DWORD dwStyle, const RECT& rect, CWnd* pParent, bool* pbAutoDelete)
{
    // Registered for the calendar's class id only, so the object is a CCalendarControl.
    auto* w = new CCalendarWnd(static_cast<CCalendarControl*>(pCtl));
    if (!w->Create(dwStyle, rect, pParent)) {
        delete w;
        return nullptr;
    }
    *pbAutoDelete = false;
    return w;
}

mx::CEventSource* Events(IDispatch* pCtl) { return &static_cast<CCalendarControl*>(pCtl)->Events(); }

}  // namespace

CCalendarControl::CCalendarControl()
{
    const SYSTEMTIME now = mx::Now();
    m_year = static_cast<SHORT>(now.wYear);
    m_month = static_cast<SHORT>(now.wMonth);
    m_day = static_cast<SHORT>(now.wDay);
}

CCalendarControl::~CCalendarControl() { m_events.UnadviseAll(); }

CCalendarControl* CCalendarControl::Create() { return new CCalendarControl; }

const mx::DispTable* CCalendarControl::GetDispTable() const { return &kTable; }

void CCalendarControl::Attach(CCalendarWnd* pWnd)
{
    m_pWnd = pWnd;
    Show();
}

void CCalendarControl::Show()
{
    if (m_pWnd)
        m_pWnd->ShowDate(m_year, m_month, std::min<int>(m_day, DaysIn(m_year, m_month)), m_backColor);
}

void CCalendarControl::SetYear(SHORT y)
{
    m_year = y;
    Show();
}

void CCalendarControl::SetMonth(SHORT m)
{
    m_month = m;
    Show();
}

void CCalendarControl::SetDay(SHORT d)
{
    m_day = d;
    Show();
}

void CCalendarControl::SetBackColor(DWORD c)
{
    m_backColor = c;
    Show();
}

DATE CCalendarControl::Value() const
{
    return COleDateTime(m_year, m_month, std::min<int>(m_day, DaysIn(m_year, m_month)), 0, 0, 0).m_dt;
}

BOOL CCalendarControl::SetValue(DATE d)
{
    const COleDateTime t(d);
    if (t.GetStatus() != COleDateTime::valid)
        return FALSE;
    m_year = static_cast<SHORT>(t.GetYear());
    m_month = static_cast<SHORT>(t.GetMonth());
    m_day = static_cast<SHORT>(t.GetDay());
    Show();
    return TRUE;
}

void CCalendarControl::OnPicked(SHORT y, SHORT m, SHORT d)
{
    m_year = y, m_month = m, m_day = d;
}

void CCalendarControl::FireDblClick() { m_events.FireEvent(kCalEvDblClick); }

void RegisterCalendarControl()
{
    static const bool once = [] {
        mx::RegisterClassFactory(CALENDAR_CLSID, nullptr, &CreateComponent);
        RegisterControlWindow(CALENDAR_CLSID, &MakeWindow, &Events);
        return true;
    }();
    (void)once;
}

namespace {
const bool g_registered = (RegisterCalendarControl(), true);
}

}  // namespace mx::ui

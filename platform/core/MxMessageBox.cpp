// Message boxes routed to the presenter, the test responder or the event log.
#include "MxMessageBox.h"

#include <algorithm>
#include <mutex>

#include "MxEventLog.h"
#include "MxFormat.h"

namespace {

// Process-wide state shared by the box functions, guarded by its mutex. The mutex is recursive
// because Show calls the responder while holding it, and a failure callback may come back into
// these functions on the same thread.
struct BoxState
{
    std::recursive_mutex mutex;
    mx::MessageBoxPresenter presenter;
    mx::CMessageBoxResponder* responder = nullptr;
    CString appName;
};

BoxState& State()
{
    static BoxState* s = new BoxState;  // outlives static destructors
    return *s;
}

// Picks who answers: an installed responder first, then the presenter, else the log with the
// default button.
int Show(HWND hWnd, const CString& text, const CString& caption, UINT nType)
{
    BoxState& s = State();
    mx::MessageBoxPresenter presenter;
    {
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        if (s.responder)
            return s.responder->Answer(text, caption, nType);
        // Copied so that the box is shown with the lock released; other threads can still use the
        // state while a presenter waits for its user.
        presenter = s.presenter;
    }
    if (presenter)
        return presenter(hWnd, text, caption, nType);
    const UINT icon = nType & MB_ICONMASK;
    // Question boxes and boxes without an icon are logged as information.
    const WORD type = icon == MB_ICONHAND ? EVENTLOG_ERROR_TYPE : icon == MB_ICONEXCLAMATION ? EVENTLOG_WARNING_TYPE
                                                                                             : EVENTLOG_INFORMATION_TYPE;
    const int answer = mx::MessageBoxDefault(nType);
    mx::CEventLog(caption.IsEmpty() ? CString("MessageBox") : caption)
        .Write(type, CString(text) + mx::Format("  [no window: answered %d]", answer));
    return answer;
}

}  // namespace

namespace mx {

std::vector<int> MessageBoxButtons(UINT nType)
{
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int MessageBoxDefault(UINT nType)
{
    const std::vector<int> buttons = MessageBoxButtons(nType);
    // The default button field counts from 0 in bits 8 to 11: MB_YESNO | MB_DEFBUTTON2 is 0x104,
    // index 1, so IDNO. With MB_DEFBUTTON3 the index 2 is past the two buttons and the first,
    // IDYES, is taken.
    const size_t index = (nType & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons[0];
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter)
{
    BoxState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // After the swap the parameter holds the former presenter, which is returned so a caller can
    // put it back later.
    std::swap(s.presenter, presenter);
    return presenter;
}

void SetAppName(LPCTSTR lpszName)
{
    BoxState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.appName = lpszName;
}

CString GetAppName()
{
    BoxState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.appName;
}

// Responders stack through m_pPrevious, so they must end in the reverse order of their creation.
CMessageBoxResponder::CMessageBoxResponder(FailureCallback onFailure) : m_onFailure(std::move(onFailure))
{
    BoxState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    m_pPrevious = s.responder;
    s.responder = this;
}

CMessageBoxResponder::~CMessageBoxResponder()
{
    {
        BoxState& s = State();
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        s.responder = m_pPrevious;
    }
    // Reported after the lock is released and the previous responder is back in place.
    if (!m_answers.empty() && m_onFailure)
        m_onFailure(Format("%d message box answer(s) never used", static_cast<int>(m_answers.size())));
}

void CMessageBoxResponder::Push(int nAnswer) { m_answers.push_back(nAnswer); }

int CMessageBoxResponder::Answer(const CString& text, const CString& caption, UINT nType)
{
    int answer = IDCANCEL;
    CString problem;
    if (m_answers.empty()) {
        problem = "unanswered message box: " + text;
    } else {
        answer = m_answers.front();
        m_answers.pop_front();
        const std::vector<int> buttons = MessageBoxButtons(nType);
        // A queued answer the box has no button for is used up all the same, and IDCANCEL replaces
        // it.
        if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
            problem = Format("answer %d is not a button of the box: ", answer) + text;
            answer = IDCANCEL;
        }
    }
    // Recorded before the callback runs, with the answer actually returned rather than the
    // rejected one.
    m_boxes.push_back({text, caption, nType, answer});
    if (!problem.IsEmpty() && m_onFailure)
        m_onFailure(problem);
    return answer;
}

}  // namespace mx

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return Show(nullptr, lpszText ? lpszText : "", mx::GetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    if (!text.LoadString(nIDPrompt))
        mx::CEventLog("MessageBox").Warning(mx::Format("string resource %u is missing", nIDPrompt));
    // The default help id, (UINT)-1, is replaced by the prompt's own id; the text overload ignores
    // the value.
    return AfxMessageBox(text, nType, nIDHelp == (UINT)-1 ? nIDPrompt : nIDHelp);
}

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType)
{
    return Show(hWnd, lpText ? lpText : "", lpCaption ? CString(lpCaption) : CString("错误"), uType);
}

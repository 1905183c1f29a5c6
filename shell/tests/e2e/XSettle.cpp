// XSettle WINDOW [ROUNDS] [SECONDS]: waits until the program that owns the
// X window WINDOW has handled every input sent to it before. The question is
// a drag's position (XdndPosition, each after an XdndEnter offering no data,
// an XdndLeave at the end): a program answers it (XdndStatus) from its event
// loop, in turn with the key and pointer events queued before it, so the
// answers to ROUNDS questions in a row (default 3) say that the input before
// them and the work it posted for the next turns of the loop are done. (The
// window manager's ping would say the same, but the window layer's toolkit
// leaves it unanswered.) Exit 0 when every question is answered or the
// window is gone or hidden (nothing is left on it to wait for: a program
// that hides its window while another program runs may not answer until
// that one ends), 1 when an answer has not come within SECONDS (default 90)
// in all.
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// Whether the window exists and is shown.
bool Shown(xcb_connection_t* c, xcb_window_t w)
{
    xcb_get_window_attributes_reply_t* r = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool shown = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(r);
    return shown;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: XSettle WINDOW [ROUNDS] [SECONDS]\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 90;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "XSettle: no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // The window's end is told by its destroy and unmap notices.
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    if (!Shown(c, window))
        return 0;
    xcb_translate_coordinates_reply_t* at =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, screen->root, 1, 1), nullptr);
    if (!at)
        return 0;
    const uint32_t point = (static_cast<uint32_t>(static_cast<uint16_t>(at->dst_x)) << 16) |
                           static_cast<uint16_t>(at->dst_y);
    std::free(at);
    // The drag's source: a window of this run's own, never shown.
    const xcb_window_t source = xcb_generate_id(c);
    xcb_create_window(c, 0, source, screen->root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual,
                      0, nullptr);
    const xcb_atom_t enter = Atom(c, "XdndEnter"), position = Atom(c, "XdndPosition"), status = Atom(c, "XdndStatus"),
                     leave = Atom(c, "XdndLeave"), copy = Atom(c, "XdndActionCopy"),
                     none = Atom(c, "application/x-corvenda-settle");
    auto send = [&](xcb_atom_t type, uint32_t d1, uint32_t d2, uint32_t d3, uint32_t d4) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = window;
        e.type = type;
        e.data.data32[0] = source;
        e.data.data32[1] = d1;
        e.data.data32[2] = d2;
        e.data.data32[3] = d3;
        e.data.data32[4] = d4;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        xcb_flush(c);
    };
    // A run's leave can reach the program after the next run's enter, when
    // the server reads the two connections in the other order, and the late
    // leave ends the new drag: positions of an ended drag go unanswered. So
    // a question not answered within a second is asked again after a new
    // enter, until the answer or the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int result = 0;
    for (int round = 1; round <= rounds && result == 0; ++round) {
        bool answered = false;
        while (!answered && result == 0) {
            send(enter, 5u << 24, none, 0, 0);
            send(position, 0, point, XCB_CURRENT_TIME, copy);
            const auto again = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            bool gone = false;
            while (!answered && !gone) {
                xcb_generic_event_t* ev;
                while (!answered && !gone && (ev = xcb_poll_for_event(c))) {
                    const uint8_t type = ev->response_type & 0x7f;
                    if (type == XCB_CLIENT_MESSAGE) {
                        const auto* m = reinterpret_cast<xcb_client_message_event_t*>(ev);
                        answered = m->type == status && m->window == source && m->data.data32[0] == window;
                    } else if (type == XCB_DESTROY_NOTIFY) {
                        gone = reinterpret_cast<xcb_destroy_notify_event_t*>(ev)->window == window;
                    } else if (type == XCB_UNMAP_NOTIFY) {
                        gone = reinterpret_cast<xcb_unmap_notify_event_t*>(ev)->window == window;
                    }
                    std::free(ev);
                }
                if (gone || xcb_connection_has_error(c)) {
                    send(leave, 0, 0, 0, 0);
                    xcb_disconnect(c);
                    return 0;
                }
                const auto now = std::chrono::steady_clock::now();
                if (answered || now >= again)
                    break;
                if (now >= deadline) {
                    std::fprintf(stderr, "XSettle: window 0x%x gave no answer within %d s\n", window, seconds);
                    result = Shown(c, window) ? 1 : 0;
                    break;
                }
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(again - now);
                pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
                poll(&p, 1, static_cast<int>(left.count()) + 1);
            }
            if (!answered && result == 0 && !Shown(c, window))
                break;
        }
    }
    send(leave, 0, 0, 0, 0);
    xcb_disconnect(c);
    return result;
}

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// An X11 owner of the clipboard and the primary selection, for the paste
// tests: x11owner silent | trickle | text TEXT. It takes both selections
// and says "owned" on its output once it holds them; then
//   silent   never answers a request at all;
//   trickle  answers at once what it offers (UTF8_STRING), then hands the
//            text over in parts (INCR), a few bytes every 300 ms, with the
//            end a minute away;
//   text     hands over TEXT in one piece, as any small owner does.
// It runs until it is ended.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_connection_t *connection;

xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

void notify(const xcb_selection_request_event_t &request, xcb_atom_t property)
{
    xcb_selection_notify_event_t event = {};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request.time;
    event.requestor = request.requestor;
    event.selection = request.selection;
    event.target = request.target;
    event.property = property;
    xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
}

// A transfer in parts under way: the next part goes once the requestor
// has deleted the last and 300 ms have passed.
struct Transfer
{
    xcb_window_t requestor;
    xcb_atom_t property;
    bool deleted = false;
    Clock::time_point next;
    int parts = 0;
};

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "silent" && mode != "trickle" && !(mode == "text" && argc > 2)) {
        std::fprintf(stderr, "usage: x11owner silent | trickle | text TEXT\n");
        return 2;
    }
    const std::string text = mode == "text" ? argv[2] : "";
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x11owner: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = atom("CLIPBOARD"), targets = atom("TARGETS"),
                     utf8 = atom("UTF8_STRING"), incr = atom("INCR");
    for (const xcb_atom_t selection : {clipboard, xcb_atom_t(XCB_ATOM_PRIMARY)}) {
        xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
        xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, selection), nullptr);
        const bool held = owner && owner->owner == window;
        std::free(owner);
        if (!held) {
            std::fprintf(stderr, "x11owner: could not take the selections\n");
            return 1;
        }
    }
    std::printf("owned\n");
    std::fflush(stdout);

    std::vector<Transfer> transfers;
    pollfd wait = {xcb_get_file_descriptor(connection), POLLIN, 0};
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            const int type = event->response_type & ~0x80;
            if (type == XCB_SELECTION_REQUEST && mode != "silent") {
                const auto &request = *reinterpret_cast<xcb_selection_request_event_t *>(event);
                const xcb_atom_t property =
                    request.property != XCB_ATOM_NONE ? request.property : request.target;
                if (request.target == targets) {
                    const xcb_atom_t offered[] = {targets, utf8};
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor,
                                        property, XCB_ATOM_ATOM, 32, 2, offered);
                    notify(request, property);
                } else if (request.target == utf8 && mode == "text") {
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor,
                                        property, utf8, 8, static_cast<uint32_t>(text.size()),
                                        text.data());
                    notify(request, property);
                } else if (request.target == utf8) {
                    const uint32_t size = 100000;
                    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
                    xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK,
                                                 &mask);
                    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor,
                                        property, incr, 32, 1, &size);
                    notify(request, property);
                    transfers.push_back({request.requestor, property, false, Clock::now(), 0});
                } else {
                    notify(request, XCB_ATOM_NONE);
                }
            } else if (type == XCB_PROPERTY_NOTIFY) {
                const auto &change = *reinterpret_cast<xcb_property_notify_event_t *>(event);
                for (Transfer &transfer : transfers) {
                    if (change.window == transfer.requestor && change.atom == transfer.property &&
                        change.state == XCB_PROPERTY_DELETE) {
                        transfer.deleted = true;
                        transfer.next = Clock::now() + std::chrono::milliseconds(300);
                    }
                }
            }
            std::free(event);
        }
        const Clock::time_point now = Clock::now();
        for (Transfer &transfer : transfers) {
            if (!transfer.deleted || now < transfer.next)
                continue;
            transfer.deleted = false;
            // 200 parts: a minute. Then the empty part that ends it.
            const bool last = ++transfer.parts > 200;
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, transfer.requestor,
                                transfer.property, utf8, 8, last ? 0 : 4, "7777");
        }
        xcb_flush(connection);
        if (xcb_connection_has_error(connection))
            return 0;
        poll(&wait, 1, 50);
    }
}

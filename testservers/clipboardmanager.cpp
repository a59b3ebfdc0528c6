// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "testservers/clipboardmanager.h"

#include "testservers/xwindows.h"

#include <QByteArray>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace testservers {

namespace {

// Plays the clipboard manager on an X display, so that text copied in a program can outlive it.
// start() opens a connection, claims the CLIPBOARD_MANAGER selection for an unmapped window and
// hands the connection to a thread; stop() ends that thread before disconnecting. In run(), a
// SAVE_TARGETS request makes it fetch the current clipboard text, take over CLIPBOARD and only
// then answer. Later requests for the text are served from its own copy, with notify() sending the
// replies.
void notify(xcb_connection_t *c, const xcb_selection_request_event_t *request, xcb_atom_t property)
{
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request->time;
    event.requestor = request->requestor;
    event.selection = request->selection;
    event.target = request->target;
    event.property = property;
    // With an empty event mask the server delivers the event to the client that created the
    // requestor window.
    xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

} // namespace

bool ClipboardManager::start(const QString &display)
{
    m_connection = xcb_connect(qPrintable(display), nullptr);
    if (xcb_connection_has_error(m_connection))
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    xcb_set_selection_owner(m_connection, m_window, internAtom(m_connection, "CLIPBOARD_MANAGER"),
                            XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    // From here on the connection belongs to the thread, until stop() has joined it.
    m_thread = std::thread([this] { run(); });
    return true;
}

void ClipboardManager::stop()
{
    if (!m_thread.joinable())
        return;
    // The thread sees the flag between events or 2 ms naps. It must be joined before the
    // disconnect, since run() uses the connection to its end.
    m_stopping = true;
    m_thread.join();
    xcb_disconnect(m_connection);
    m_connection = nullptr;
}

void ClipboardManager::run()
{
    xcb_connection_t *c = m_connection;
    const xcb_atom_t manager = internAtom(c, "CLIPBOARD_MANAGER");
    const xcb_atom_t clipboard = internAtom(c, "CLIPBOARD");
    const xcb_atom_t saveTargets = internAtom(c, "SAVE_TARGETS");
    const xcb_atom_t targets = internAtom(c, "TARGETS");
    const xcb_atom_t utf8 = internAtom(c, "UTF8_STRING");
    const xcb_atom_t saved = internAtom(c, "COLORPALETTE_TEST_SAVED");
    QByteArray text;
    bool haveText = false;
    xcb_selection_request_event_t pendingSave{};
    bool savePending = false;

    while (!m_stopping) {
        // Polls instead of waiting, because a blocking wait would not notice m_stopping on a quiet
        // display.
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        // The top bit marks events sent by other clients, as an owner's SelectionNotify is;
        // unmasked, it would match no type below.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const auto *request = reinterpret_cast<xcb_selection_request_event_t *>(event);
            // Older clients may leave the property empty; by convention the target's atom then
            // names it.
            const xcb_atom_t property = request->property ? request->property : request->target;
            if (request->selection == manager && request->target == saveTargets) {
                // Fetch the text from the exiting owner, then answer.
                pendingSave = *request;
                // The request is copied because its event is freed at the end of this pass, while
                // the answer waits for the owner's SelectionNotify.
                savePending = true;
                xcb_convert_selection(c, m_window, clipboard, utf8, saved, request->time);
                xcb_flush(c);
            } else if (request->selection == clipboard && haveText && request->target == targets) {
                const xcb_atom_t offered[] = {targets, utf8, XCB_ATOM_STRING};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                    XCB_ATOM_ATOM, 32, 3, offered);
                notify(c, request, property);
            } else if (request->selection == clipboard && haveText &&
                       (request->target == utf8 || request->target == XCB_ATOM_STRING)) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                    request->target, 8, static_cast<uint32_t>(text.size()),
                                    text.constData());
                notify(c, request, property);
            } else {
                // A reply without a property is a refusal, so the requestor doesn't wait in vain.
                notify(c, request, XCB_ATOM_NONE);
            }
        } else if (type == XCB_SELECTION_NOTIFY && savePending) {
            const auto *reply = reinterpret_cast<xcb_selection_notify_event_t *>(event);
            if (reply->property != XCB_ATOM_NONE) {
                // The 1 deletes the property once it is read to its end; the length counts 4-byte
                // units, so 1 << 20 allows 4 MiB.
                xcb_get_property_reply_t *value = xcb_get_property_reply(
                    c,
                    xcb_get_property(c, 1, m_window, saved, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 20),
                    nullptr);
                if (value) {
                    text = QByteArray(static_cast<const char *>(xcb_get_property_value(value)),
                                      xcb_get_property_value_length(value));
                    haveText = true;
                    free(value);
                }
            }
            savePending = false;
            // Ownership comes before the answer: the exiting program may quit as soon as it is
            // answered, and pastes must reach this window by then.
            xcb_set_selection_owner(c, m_window, clipboard, XCB_CURRENT_TIME);
            notify(c, &pendingSave, haveText ? pendingSave.property : xcb_atom_t(XCB_ATOM_NONE));
            if (haveText)
                ++m_saves;
        }
        free(event);
    }
}

} // namespace testservers

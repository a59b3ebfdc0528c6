// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "waylandselection.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <wayland-client.h>

namespace platform {
namespace {

// The text types an owner may offer, best first. A colour text is ASCII,
// so each is read as UTF-8.
constexpr const char *TextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                     "TEXT", "STRING"};

struct Offer
{
    wl_data_offer *offer;
    std::vector<std::string> types;
};

// Our objects on Qt's connection, on a queue of their own, so that Qt
// never dispatches their events and we dispatch no one else's.
struct Connection
{
    wl_display *display = nullptr;
    wl_event_queue *queue = nullptr;
    wl_data_device_manager *manager = nullptr;
    wl_seat *seat = nullptr;
    // What the compositor told the data device of the current request.
    std::vector<Offer> offers;
    wl_data_offer *selection = nullptr;
    bool selectionTold = false;
};

void global(void *data, wl_registry *registry, uint32_t name, const char *interface,
            uint32_t version)
{
    auto *connection = static_cast<Connection *>(data);
    // Version 2 is the first whose data device can be released: one left
    // behind would go on taking drags meant for Qt's.
    if (!connection->manager && version >= 2 &&
        std::strcmp(interface, wl_data_device_manager_interface.name) == 0) {
        connection->manager = static_cast<wl_data_device_manager *>(wl_registry_bind(
            registry, name, &wl_data_device_manager_interface, std::min<uint32_t>(version, 3)));
    } else if (!connection->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        // The first seat, as Qt's own default; none of its events is read.
        connection->seat =
            static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

void globalRemoved(void *, wl_registry *, uint32_t) {}

const wl_registry_listener RegistryListener = {global, globalRemoved};

void offered(void *data, wl_data_offer *offer, const char *type)
{
    auto *connection = static_cast<Connection *>(data);
    for (Offer &known : connection->offers) {
        if (known.offer == offer)
            known.types.emplace_back(type);
    }
}

void sourceActions(void *, wl_data_offer *, uint32_t) {}
void action(void *, wl_data_offer *, uint32_t) {}

const wl_data_offer_listener OfferListener = {offered, sourceActions, action};

void dataOffer(void *data, wl_data_device *, wl_data_offer *offer)
{
    auto *connection = static_cast<Connection *>(data);
    connection->offers.push_back({offer, {}});
    wl_data_offer_add_listener(offer, &OfferListener, connection);
}

// A drag passing over the window while the device lives: Qt's own device
// is told of it too, and destroying our offer would cancel the drag for
// both, so the offer is left as it is.
void enter(void *, wl_data_device *, uint32_t, wl_surface *, wl_fixed_t, wl_fixed_t,
           wl_data_offer *)
{
}
void leave(void *, wl_data_device *) {}
void motion(void *, wl_data_device *, uint32_t, wl_fixed_t, wl_fixed_t) {}
void drop(void *, wl_data_device *) {}

void selection(void *data, wl_data_device *, wl_data_offer *offer)
{
    auto *connection = static_cast<Connection *>(data);
    connection->selection = offer;
    connection->selectionTold = true;
}

const wl_data_device_listener DeviceListener = {dataOffer, enter, leave, motion, drop, selection};

// Qt's display connection, with what we bound on it; null off Wayland or
// where the compositor offers no data devices we can let go of.
Connection *connection()
{
    // Only the structure is freed at exit: its proxies went with Qt's
    // connection, which is gone by then.
    static std::unique_ptr<Connection> current;
    if (!qGuiApp || !QGuiApplication::platformName().startsWith(u"wayland"))
        return nullptr;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *display = native ? static_cast<wl_display *>(native->nativeResourceForIntegration(
                                 QByteArrayLiteral("wl_display")))
                           : nullptr;
    if (!display)
        return nullptr;
    if (!current || current->display != display) {
        current = std::make_unique<Connection>();
        current->display = display;
        current->queue = wl_display_create_queue(display);
        auto *wrapped = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapped), current->queue);
        wl_registry *registry = wl_display_get_registry(wrapped);
        wl_proxy_wrapper_destroy(wrapped);
        wl_registry_add_listener(registry, &RegistryListener, current.get());
        wl_display_roundtrip_queue(display, current->queue);
    }
    return current->manager && current->seat ? current.get() : nullptr;
}

const char *bestTextType(const Offer &offer)
{
    for (const char *type : TextTypes) {
        if (std::find(offer.types.begin(), offer.types.end(), type) != offer.types.end())
            return type;
    }
    return nullptr;
}

} // namespace

SelectionPipe ReceiveSelectionText()
{
    Connection *c = connection();
    if (!c)
        return {};
    c->offers.clear();
    c->selection = nullptr;
    c->selectionTold = false;
    // wlroots tells a new device of the selection at once; a compositor
    // that waits for the next change of focus tells it nothing, and Qt's
    // clipboard is read there. The round trip waits on the compositor
    // alone, never on the owner.
    wl_data_device *device = wl_data_device_manager_get_data_device(c->manager, c->seat);
    wl_data_device_add_listener(device, &DeviceListener, c);
    const int answered = wl_display_roundtrip_queue(c->display, c->queue);
    wl_data_device_release(device);
    wl_display_flush(c->display);
    if (answered < 0 || !c->selectionTold)
        return {};

    SelectionPipe pipe;
    pipe.status = SelectionPipe::NoText;
    if (!c->selection)
        return pipe;
    const auto selected = std::find_if(c->offers.begin(), c->offers.end(), [c](const Offer &offer) {
        return offer.offer == c->selection;
    });
    const char *type = selected != c->offers.end() ? bestTextType(*selected) : nullptr;
    int ends[2] = {-1, -1};
    if (type && pipe2(ends, O_CLOEXEC) == 0) {
        // Only our end waits on nothing; the owner's stays as it expects.
        fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        // The request carries a copy of the descriptor.
        wl_data_offer_receive(c->selection, type, ends[1]);
        close(ends[1]);
        pipe.status = SelectionPipe::Receiving;
        pipe.fd = ends[0];
    }
    // The owner goes on writing into the pipe once the offer is gone.
    wl_data_offer_destroy(c->selection);
    wl_display_flush(c->display);
    c->selection = nullptr;
    c->offers.clear();
    return pipe;
}

} // namespace platform

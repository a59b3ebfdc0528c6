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
#include <primary-selection-client.h>
#include <string>
#include <vector>
#include <wayland-client.h>

namespace input {
namespace {

// The text types an owner may offer, best first. A colour text is ASCII,
// so each is read as UTF-8.
constexpr const char *TextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                     "TEXT", "STRING"};

// A data offer or a primary selection offer, by its proxy.
struct Offer
{
    void *offer;
    std::vector<std::string> types;
};

// Our objects on Qt's connection, on a queue of their own, so that Qt
// never dispatches their events and we dispatch no one else's.
struct Connection
{
    wl_display *display = nullptr;
    wl_event_queue *queue = nullptr;
    wl_data_device_manager *manager = nullptr;
    // Null where the compositor has no primary selection.
    zwp_primary_selection_device_manager_v1 *primaryManager = nullptr;
    wl_seat *seat = nullptr;
    // What the compositor told the device of the current request.
    std::vector<Offer> offers;
    void *selection = nullptr;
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
    } else if (!connection->primaryManager &&
               std::strcmp(interface, zwp_primary_selection_device_manager_v1_interface.name) ==
                   0) {
        // A binding of our own beside Qt's, which keeps one device for
        // the seat all along: the compositor tells each device apart, and
        // ours hears of nothing once it is gone.
        connection->primaryManager =
            static_cast<zwp_primary_selection_device_manager_v1 *>(wl_registry_bind(
                registry, name, &zwp_primary_selection_device_manager_v1_interface, 1));
    } else if (!connection->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
        // The first seat, as Qt's own default; none of its events is read.
        connection->seat =
            static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

void globalRemoved(void *, wl_registry *, uint32_t) {}

const wl_registry_listener RegistryListener = {global, globalRemoved};

void offeredType(Connection *connection, void *offer, const char *type)
{
    for (Offer &known : connection->offers) {
        if (known.offer == offer)
            known.types.emplace_back(type);
    }
}

void offered(void *data, wl_data_offer *offer, const char *type)
{
    offeredType(static_cast<Connection *>(data), offer, type);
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

void primaryOffered(void *data, zwp_primary_selection_offer_v1 *offer, const char *type)
{
    offeredType(static_cast<Connection *>(data), offer, type);
}

const zwp_primary_selection_offer_v1_listener PrimaryOfferListener = {primaryOffered};

void primaryDataOffer(void *data, zwp_primary_selection_device_v1 *,
                      zwp_primary_selection_offer_v1 *offer)
{
    auto *connection = static_cast<Connection *>(data);
    connection->offers.push_back({offer, {}});
    zwp_primary_selection_offer_v1_add_listener(offer, &PrimaryOfferListener, connection);
}

void primarySelection(void *data, zwp_primary_selection_device_v1 *,
                      zwp_primary_selection_offer_v1 *offer)
{
    auto *connection = static_cast<Connection *>(data);
    connection->selection = offer;
    connection->selectionTold = true;
}

const zwp_primary_selection_device_v1_listener PrimaryDeviceListener = {primaryDataOffer,
                                                                        primarySelection};

// Asks a new device of our own what the selection is, and lets it go once
// the compositor has answered; false where it said nothing of it.
bool askSelection(Connection *c, Selection which)
{
    c->offers.clear();
    c->selection = nullptr;
    c->selectionTold = false;
    int answered = -1;
    // wlroots tells a new device of the selection at once; a compositor
    // that waits for the next change of focus tells it nothing, and Qt's
    // clipboard is read there. The round trip waits on the compositor
    // alone, never on the owner.
    if (which == Selection::Primary) {
        zwp_primary_selection_device_v1 *device =
            zwp_primary_selection_device_manager_v1_get_device(c->primaryManager, c->seat);
        zwp_primary_selection_device_v1_add_listener(device, &PrimaryDeviceListener, c);
        answered = wl_display_roundtrip_queue(c->display, c->queue);
        zwp_primary_selection_device_v1_destroy(device);
    } else {
        wl_data_device *device = wl_data_device_manager_get_data_device(c->manager, c->seat);
        wl_data_device_add_listener(device, &DeviceListener, c);
        answered = wl_display_roundtrip_queue(c->display, c->queue);
        wl_data_device_release(device);
    }
    wl_display_flush(c->display);
    return answered >= 0 && c->selectionTold;
}

// Asks the owner of the selection's offer to write the text of type into
// fd, and lets the offer go: the owner goes on writing into the pipe once
// it is gone. Every other primary selection offer goes too; a data offer
// that is not the selection is a drag, Qt's too, and stays.
void receiveAndLetGo(Connection *c, Selection which, const char *type, int fd)
{
    for (const Offer &offer : c->offers) {
        if (which == Selection::Primary) {
            auto *primary = static_cast<zwp_primary_selection_offer_v1 *>(offer.offer);
            if (type && offer.offer == c->selection)
                zwp_primary_selection_offer_v1_receive(primary, type, fd);
            zwp_primary_selection_offer_v1_destroy(primary);
        } else if (offer.offer == c->selection) {
            auto *data = static_cast<wl_data_offer *>(offer.offer);
            if (type)
                wl_data_offer_receive(data, type, fd);
            wl_data_offer_destroy(data);
        }
    }
    wl_display_flush(c->display);
    c->selection = nullptr;
    c->offers.clear();
}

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

SelectionPipe ReceiveSelectionText(Selection which)
{
    Connection *c = connection();
    if (!c || (which == Selection::Primary && !c->primaryManager))
        return {};
    if (!askSelection(c, which))
        return {};

    SelectionPipe pipe;
    pipe.status = SelectionPipe::NoText;
    const auto selected = std::find_if(c->offers.begin(), c->offers.end(), [c](const Offer &offer) {
        return c->selection && offer.offer == c->selection;
    });
    const char *type = selected != c->offers.end() ? bestTextType(*selected) : nullptr;
    int ends[2] = {-1, -1};
    if (type && pipe2(ends, O_CLOEXEC) == 0) {
        // Only our end waits on nothing; the owner's stays as it expects.
        fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
        pipe.status = SelectionPipe::Receiving;
        pipe.fd = ends[0];
    } else {
        type = nullptr;
    }
    // The request carries a copy of the descriptor.
    receiveAndLetGo(c, which, type, ends[1]);
    if (ends[1] >= 0)
        close(ends[1]);
    return pipe;
}

} // namespace input

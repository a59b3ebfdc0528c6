// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The protocol side of the language server: JSON-RPC messages in and out,
// the life cycle (initialize, shutdown, exit), the capabilities, and
// positions in the encoding agreed with the client. What a message asks
// is answered by ColorService in offsets and texts; this class only
// translates. Nothing here reads or writes a descriptor: bodies come in
// through handle(), and what is to be sent goes to the sender given.
#pragma once

#include "colorservice.h"
#include "scan/lineindex.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace lsp {

class LanguageServer
{
public:
    struct Callbacks
    {
        // One message, framed for the wire.
        std::function<void(const QByteArray &)> send;
        // The client asked to exit, with the status the protocol gives.
        std::function<void(int status)> exit;
        // The user's copy formats, read when first needed.
        std::function<QStringList()> copyFormats;
    };

    LanguageServer(ColorService &service, Callbacks callbacks);

    // One message's body, as the framing gave it.
    void handle(const QByteArray &body);
    // A message the framing could not read.
    void refused(const QString &why);

    bool shutdownRequested() const { return m_shutdown; }

private:
    void dispatchRequest(const QJsonValue &id, const QString &method, const QJsonValue &params);
    void dispatchNotification(const QString &method, const QJsonValue &params);
    void handleResponse(const QJsonObject &message);

    // A result as a value, or already written as JSON text.
    struct Reply
    {
        Reply(const QJsonValue &value) : value(value) {}
        Reply(const QJsonObject &object) : value(object) {}
        Reply(const QJsonArray &array) : value(array) {}
        Reply(QJsonValue::Type null) : value(null) {}
        explicit Reply(QByteArray json) : json(std::move(json)) {}
        QJsonValue value;
        QByteArray json;
    };

    Reply initialize(const QJsonObject &params);
    Reply documentColor(const QJsonObject &params);
    Reply colorPresentation(const QJsonObject &params);
    Reply hover(const QJsonObject &params);
    Reply codeAction(const QJsonObject &params);

    void didOpen(const QJsonObject &params);
    void didChange(const QJsonObject &params);
    void didClose(const QJsonObject &params);
    void didChangeConfiguration(const QJsonObject &params);

    void applySettings(const QJsonValue &settings);
    void askForConfiguration();
    void publish(const QString &uri);
    void publishAll();
    void leftOut(const QString &uri, const QString &what);

    void send(const QJsonObject &message);
    void showMessage(int type, const QString &text);

    // Positions and ranges in the client's encoding.
    QJsonObject position(const Document &document, qsizetype offset) const;
    QJsonObject range(const Document &document, qsizetype begin, qsizetype end) const;
    void appendRange(std::string &out, const Document &document, qsizetype begin,
                     qsizetype end) const;
    qsizetype offsetOf(const Document &document, const QJsonValue &position) const;
    std::pair<qsizetype, qsizetype> rangeOf(const Document &document,
                                            const QJsonValue &range) const;

    const Document *openDocument(const QJsonObject &params) const;

    ColorService &m_service;
    Callbacks m_callbacks;
    bool m_initialized = false;
    bool m_shutdown = false;
    bool m_configurationRequests = false;
    bool m_copyFormatsRead = false;
    scan::LineIndex::Unit m_unit = scan::LineIndex::Unit::Utf16;
    int m_nextId = 1;
    // Our requests the client has yet to answer, by id.
    QHash<int, std::function<void(const QJsonValue &)>> m_pending;
    // The documents whose answers were cut short, each told of once.
    QSet<QString> m_toldLeftOut;
};

// How the server names an outside text in a message: short, one line.
QString shownText(const QString &outside);

} // namespace lsp

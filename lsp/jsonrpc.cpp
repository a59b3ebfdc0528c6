// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "jsonrpc.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace lsp {

namespace {

// response, errorResponse and notification add their members to this object. framedResponse and
// framedNotification write the same "jsonrpc" member as text, so a change here must be made there
// too.
QJsonObject message()
{
    return QJsonObject{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")}};
}

} // namespace

QJsonObject response(const QJsonValue &id, const QJsonValue &result)
{
    QJsonObject m = message();
    m.insert(QStringLiteral("id"), id);
    m.insert(QStringLiteral("result"), result);
    return m;
}

QJsonObject errorResponse(const QJsonValue &id, ErrorCode code, const QString &text)
{
    QJsonObject m = message();
    m.insert(QStringLiteral("id"), id);
    m.insert(QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), static_cast<int>(code)},
                                                  {QStringLiteral("message"), text}});
    return m;
}

QJsonObject notification(const QString &method, const QJsonValue &params)
{
    QJsonObject m = message();
    m.insert(QStringLiteral("method"), method);
    m.insert(QStringLiteral("params"), params);
    return m;
}

// A notification with an id added: the id is what obliges the receiver to answer.
QJsonObject request(const QJsonValue &id, const QString &method, const QJsonValue &params)
{
    QJsonObject m = notification(method, params);
    m.insert(QStringLiteral("id"), id);
    return m;
}

namespace {

// The length is in bytes of the UTF-8 body, not in characters: an "é" in a message counts as two.
QByteArray withHeader(const QByteArray &body)
{
    return "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// One value as JSON text: the array around it written and cut off.
QByteArray jsonText(const QJsonValue &value)
{
    // QJsonDocument takes an array or an object at the top, not a bare value. The number 7 becomes
    // "[7]", and mid(1, 1) leaves "7".
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

} // namespace

QByteArray framed(const QJsonObject &m)
{
    return withHeader(QJsonDocument(m).toJson(QJsonDocument::Compact));
}

// resultJson is pasted in as it stands, so it must be one complete JSON value. The id goes through
// jsonText, which quotes and escapes a string id.
QByteArray framedResponse(const QJsonValue &id, const QByteArray &resultJson)
{
    return withHeader(R"({"jsonrpc":"2.0","id":)" + jsonText(id) + R"(,"result":)" + resultJson +
                      '}');
}

QByteArray framedNotification(const QString &method, const QByteArray &paramsJson)
{
    return withHeader(R"({"jsonrpc":"2.0","method":)" + jsonText(method) + R"(,"params":)" +
                      paramsJson + '}');
}

} // namespace lsp

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// JSON-RPC 2.0 as the Language Server Protocol uses it: the error codes,
// and the messages written compact and framed for the wire.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace lsp {

enum class ErrorCode
{
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    InternalError = -32603,
    ServerNotInitialized = -32002,
    RequestFailed = -32803,
};

// Thrown while a request's parameters are read; the dispatcher answers it
// as InvalidParams and goes on.
struct ParamsError
{
    QString why;
};

QJsonObject response(const QJsonValue &id, const QJsonValue &result);
QJsonObject errorResponse(const QJsonValue &id, ErrorCode code, const QString &message);
QJsonObject notification(const QString &method, const QJsonValue &params);
QJsonObject request(const QJsonValue &id, const QString &method, const QJsonValue &params);

// "Content-Length: N\r\n\r\n" and the message, compact.
QByteArray framed(const QJsonObject &message);
// The same for a result or parameters already written as JSON text: a
// list of thousands of colours is written straight, not built of
// QJsonObjects first.
QByteArray framedResponse(const QJsonValue &id, const QByteArray &resultJson);
QByteArray framedNotification(const QString &method, const QByteArray &paramsJson);

} // namespace lsp

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "languageserver.h"

#include "catalog/colortext.h"
#include "jsonrpc.h"
#include "palettefile/jsontext.h"
#include "text/excerpt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace lsp {

namespace {

// LSP's MessageType.
constexpr int ErrorMessage = 1;
constexpr int WarningMessage = 2;

// LSP's DiagnosticSeverity.
constexpr int Information = 3;

// The largest ΔE taken as a threshold: beyond it every colour is "near".
constexpr double MaxDeltaSetting = 100.0;

// A missing key reads as an undefined value, which is no object, so an absent member and one of
// the wrong type are refused with the same words. stringAt and numberAt do likewise.
QJsonObject objectAt(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isObject())
        throw ParamsError{QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key))};
    return value.toObject();
}

QString stringAt(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        throw ParamsError{QStringLiteral("\"%1\" must be a string").arg(QLatin1String(key))};
    return value.toString();
}

double numberAt(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        throw ParamsError{QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key))};
    return value.toDouble();
}

// An integer of the protocol's (uinteger, or a version): whole, in range.
int integerAt(const QJsonObject &object, const char *key)
{
    // The range is tested before the cast, since converting a double outside int's range is
    // undefined. Written as a negation, the test also refuses NaN, for which both comparisons are
    // false. 3.0 passes; 3.5 does not, as its floor is 3.
    const double value = numberAt(object, key);
    if (!(value >= 0 && value <= std::numeric_limits<int>::max()) || std::floor(value) != value)
        throw ParamsError{QStringLiteral("\"%1\" must be a whole number").arg(QLatin1String(key))};
    return static_cast<int>(value);
}

// A document's version: the protocol's integer, of 32 bits with a sign.
int versionAt(const QJsonObject &object, const char *key)
{
    // Unlike integerAt this lets negative numbers through: a version of -1 is read, a line of -1
    // is not.
    const double value = numberAt(object, key);
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) ||
        std::floor(value) != value)
        throw ParamsError{
            QStringLiteral("\"%1\" must be a whole number of 32 bits").arg(QLatin1String(key))};
    return static_cast<int>(value);
}

QString uriOf(const QJsonObject &params)
{
    return stringAt(objectAt(params, "textDocument"), "uri");
}

double channel(const QJsonObject &color, const char *key)
{
    // Both ends are allowed. The bound is what keeps colorPresentation's rounded bytes within 0 to
    // 255.
    const double value = numberAt(color, key);
    if (!(value >= 0 && value <= 1))
        throw ParamsError{QStringLiteral("\"%1\" must be from 0 to 1").arg(QLatin1String(key))};
    return value;
}

// An unknown name also returns Utf16, with *known set to false, so the caller must look at *known
// before it takes the unit as the client's choice.
scan::LineIndex::Unit unitNamed(const QString &name, bool *known)
{
    *known = true;
    if (name == u"utf-8")
        return scan::LineIndex::Unit::Utf8;
    if (name == u"utf-32")
        return scan::LineIndex::Unit::CodePoint;
    *known = name == u"utf-16";
    return scan::LineIndex::Unit::Utf16;
}

QString unitName(scan::LineIndex::Unit unit)
{
    // The inverse of unitNamed: the name sent back in the answer to initialize must be the one the
    // client offered for the same unit. Utf16 leaves the switch for the return below it.
    switch (unit) {
    case scan::LineIndex::Unit::Utf8:
        return QStringLiteral("utf-8");
    case scan::LineIndex::Unit::CodePoint:
        return QStringLiteral("utf-32");
    case scan::LineIndex::Unit::Utf16:
        break;
    }
    return QStringLiteral("utf-16");
}

} // namespace

// Text that came from the client, such as a URI, a method's name or a setting's value, passes
// through here before it is put into a message for people to read.
QString shownText(const QString &outside)
{
    return QString::fromStdString(text::VisibleExcerpt(outside.toStdString()));
}

LanguageServer::LanguageServer(ColorService &service, Callbacks callbacks)
    : m_service(service), m_callbacks(std::move(callbacks))
{
}

// For messages built as QJsonObjects. The long lists, already JSON text, are framed by
// framedResponse or framedNotification and handed to the callback directly.
void LanguageServer::send(const QJsonObject &message)
{
    m_callbacks.send(framed(message));
}

void LanguageServer::showMessage(int type, const QString &text)
{
    send(notification(
        QStringLiteral("window/showMessage"),
        QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("message"), text}}));
}

void LanguageServer::refused(const QString &why)
{
    // The id of what was refused is not known: JSON-RPC answers with null.
    send(errorResponse(QJsonValue::Null, ErrorCode::InvalidRequest, why));
}

// Takes the body of one message, without its header. The checks go from the outside in: JSON, an
// object, the version, a method, a usable id. The first that fails is answered with an error and
// ends the reading, so the dispatchers see only well-formed messages; params alone is left for
// them to check.
void LanguageServer::handle(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        send(errorResponse(QJsonValue::Null, ErrorCode::ParseError,
                           QStringLiteral("the message is no JSON: %1 at byte %2")
                               .arg(error.errorString())
                               .arg(error.offset)));
        return;
    }
    // This refuses an array as well, so JSON-RPC's batches are not read.
    if (!document.isObject()) {
        send(errorResponse(QJsonValue::Null, ErrorCode::InvalidRequest,
                           QStringLiteral("a message must be one JSON object")));
        return;
    }
    const QJsonObject message = document.object();
    const QJsonValue id = message.value(QLatin1String("id"));
    // Presence is kept apart from usability. An "id" of null is present but not usable, so such a
    // message is refused below and not taken for a notification.
    const bool hasId = message.contains(QLatin1String("id"));
    const bool idUsable = id.isString() || (id.isDouble() && std::isfinite(id.toDouble()));
    // Errors repeat the id only where it is a string or a finite number. For anything else the
    // reply carries null, as it does where no id was given.
    const QJsonValue replyId = idUsable ? id : QJsonValue(QJsonValue::Null);
    if (message.value(QLatin1String("jsonrpc")) != QLatin1String("2.0")) {
        send(errorResponse(replyId, ErrorCode::InvalidRequest,
                           QStringLiteral("\"jsonrpc\" must be \"2.0\"")));
        return;
    }
    if (!message.contains(QLatin1String("method"))) {
        // With no method, an id and a result or an error, the message is the client's answer to a
        // request this server sent, such as the one for its configuration.
        if (hasId && (message.contains(QLatin1String("result")) ||
                      message.contains(QLatin1String("error")))) {
            handleResponse(message);
            return;
        }
        send(errorResponse(replyId, ErrorCode::InvalidRequest,
                           QStringLiteral("a message must have a \"method\"")));
        return;
    }
    const QJsonValue method = message.value(QLatin1String("method"));
    if (!method.isString() || (hasId && !idUsable)) {
        send(errorResponse(replyId, ErrorCode::InvalidRequest,
                           !method.isString()
                               ? QStringLiteral("\"method\" must be a string")
                               : QStringLiteral("\"id\" must be a number or a string")));
        return;
    }
    const QJsonValue params = message.value(QLatin1String("params"));
    // The id alone decides: with one the sender waits for an answer, without one it must get none.
    if (hasId)
        dispatchRequest(id, method.toString(), params);
    else
        dispatchNotification(method.toString(), params);
}

// Each way out sends exactly one answer for the id, as a client may wait for it without end.
// Handlers only return a Reply or throw ParamsError; the answer itself is sent here.
void LanguageServer::dispatchRequest(const QJsonValue &id, const QString &method,
                                     const QJsonValue &paramsValue)
{
    // This holds for shutdown too: before initialize it is refused and m_shutdown stays false, so
    // an exit after it still reports 1.
    if (!m_initialized && method != u"initialize") {
        send(errorResponse(id, ErrorCode::ServerNotInitialized,
                           QStringLiteral("initialize comes first")));
        return;
    }
    if (m_shutdown) {
        send(errorResponse(id, ErrorCode::InvalidRequest,
                           QStringLiteral("the server is shutting down: only exit is read")));
        return;
    }
    using Handler = Reply (LanguageServer::*)(const QJsonObject &);
    // A new request needs a row here and a handler of this signature. shutdown is handled apart
    // because it takes no parameters and would fail the test for an object.
    const struct
    {
        const char16_t *method;
        Handler handler;
    } requests[] = {
        {u"initialize", &LanguageServer::initialize},
        {u"textDocument/documentColor", &LanguageServer::documentColor},
        {u"textDocument/colorPresentation", &LanguageServer::colorPresentation},
        {u"textDocument/hover", &LanguageServer::hover},
        {u"textDocument/codeAction", &LanguageServer::codeAction},
    };
    if (method == u"shutdown") {
        // From here on other requests are refused and notifications other than exit are dropped.
        // The flag also makes exit report 0 in place of 1.
        m_shutdown = true;
        send(response(id, QJsonValue::Null));
        return;
    }
    for (const auto &r : requests) {
        if (method != QStringView(r.method))
            continue;
        if (!paramsValue.isObject()) {
            send(errorResponse(id, ErrorCode::InvalidParams,
                               QStringLiteral("%1 takes its parameters as an object").arg(method)));
            return;
        }
        try {
            // The handler finishes before anything is sent as the result, so a ParamsError from
            // any depth of it gives an error answer and never half a result.
            const Reply reply = (this->*r.handler)(paramsValue.toObject());
            // A Reply holds either a value or finished JSON text. Empty text means the value is
            // meant; an empty list written as text is still "[]", so the two cannot be confused.
            if (reply.json.isEmpty())
                send(response(id, reply.value));
            else
                m_callbacks.send(framedResponse(id, reply.json));
        } catch (const ParamsError &error) {
            send(errorResponse(id, ErrorCode::InvalidParams,
                               QStringLiteral("%1: %2").arg(method, error.why)));
        }
        return;
    }
    send(errorResponse(id, ErrorCode::MethodNotFound,
                       QStringLiteral("no method %1").arg(shownText(method))));
}

void LanguageServer::dispatchNotification(const QString &method, const QJsonValue &paramsValue)
{
    // Tested before the checks on the server's state, so that a client can end the server at any
    // time, even one that never sent initialize.
    if (method == u"exit") {
        m_callbacks.exit(m_shutdown ? 0 : 1);
        return;
    }
    // Before initialize and after shutdown, notifications are dropped, as
    // the protocol says; so are those this server does not know.
    if (!m_initialized || m_shutdown)
        return;
    using Handler = void (LanguageServer::*)(const QJsonObject &);
    const struct
    {
        const char16_t *method;
        Handler handler;
    } notifications[] = {
        {u"textDocument/didOpen", &LanguageServer::didOpen},
        {u"textDocument/didChange", &LanguageServer::didChange},
        {u"textDocument/didClose", &LanguageServer::didClose},
        {u"workspace/didChangeConfiguration", &LanguageServer::didChangeConfiguration},
    };
    // The configuration is asked for only now, since the protocol keeps the server from sending
    // such requests before it has answered initialize.
    if (method == u"initialized") {
        if (m_configurationRequests)
            askForConfiguration();
        return;
    }
    // A method that matches no row runs off the end of the loop without a word.
    for (const auto &n : notifications) {
        if (method != QStringView(n.method))
            continue;
        try {
            if (!paramsValue.isObject())
                throw ParamsError{QStringLiteral("the parameters must be an object")};
            (this->*n.handler)(paramsValue.toObject());
        } catch (const ParamsError &error) {
            // A notification has no answer: the client is told in its log.
            send(notification(
                QStringLiteral("window/logMessage"),
                QJsonObject{{QStringLiteral("type"), WarningMessage},
                            {QStringLiteral("message"),
                             QStringLiteral("%1 was not read: %2").arg(method, error.why)}}));
        }
        return;
    }
}

// Answers that match no open request are ignored, as nobody waits for them. The ids this server
// gives are whole numbers from m_nextId, so a string id cannot be one of them.
void LanguageServer::handleResponse(const QJsonObject &message)
{
    const QJsonValue id = message.value(QLatin1String("id"));
    if (!id.isDouble())
        return;
    const auto pending = m_pending.find(id.toInt());
    if (pending == m_pending.end())
        return;
    // Copied out first because erasing the entry destroys the function held in it. With the entry
    // gone before the call, a second answer with the same id finds nothing and does not run it
    // twice.
    const std::function<void(const QJsonValue &)> then = pending.value();
    m_pending.erase(pending);
    // An error from the client also ends the wait, but its callback is not run: the settings stay
    // as they were.
    if (message.contains(QLatin1String("result")))
        then(message.value(QLatin1String("result")));
}

LanguageServer::Reply LanguageServer::initialize(const QJsonObject &params)
{
    // Refusing a second initialize keeps m_unit fixed, so that positions do not change their
    // meaning while documents are open.
    if (m_initialized)
        throw ParamsError{QStringLiteral("the server is initialized already")};
    // toObject, toArray and toBool give an empty or false value for anything missing or of another
    // type, so a client that leaves out part of this chain gets the defaults and no error.
    const QJsonObject capabilities = params.value(QLatin1String("capabilities")).toObject();
    // The client's encodings in its order of preference; UTF-16 where it
    // names none this server knows, as the protocol's default.
    const QJsonArray encodings = capabilities.value(QLatin1String("general"))
                                     .toObject()
                                     .value(QLatin1String("positionEncodings"))
                                     .toArray();
    m_unit = scan::LineIndex::Unit::Utf16;
    for (const QJsonValue &encoding : encodings) {
        bool known = false;
        const scan::LineIndex::Unit unit = unitNamed(encoding.toString(), &known);
        if (known) {
            m_unit = unit;
            // The first known name wins: ["utf-32", "utf-16"] gives utf-32, and an unknown name
            // before them is passed over.
            break;
        }
    }
    m_configurationRequests = capabilities.value(QLatin1String("workspace"))
                                  .toObject()
                                  .value(QLatin1String("configuration"))
                                  .toBool();
    m_initialized = true;
    // A complaint about these settings goes out before the answer to initialize. The protocol
    // allows window/showMessage at that point.
    applySettings(params.value(QLatin1String("initializationOptions")));

    // The encoding named here must be m_unit, in which all later positions are read and written. A
    // "change" of 2 asks for incremental edits, the ranges that didChange applies.
    const QJsonObject serverCapabilities{
        {QStringLiteral("positionEncoding"), unitName(m_unit)},
        {QStringLiteral("textDocumentSync"),
         QJsonObject{{QStringLiteral("openClose"), true}, {QStringLiteral("change"), 2}}},
        {QStringLiteral("colorProvider"), true},
        {QStringLiteral("hoverProvider"), true},
        {QStringLiteral("codeActionProvider"),
         QJsonObject{{QStringLiteral("codeActionKinds"), QJsonArray{QStringLiteral("quickfix")}}}},
    };
    return QJsonObject{{QStringLiteral("capabilities"), serverCapabilities},
                       {QStringLiteral("serverInfo"),
                        QJsonObject{{QStringLiteral("name"), QStringLiteral("colorpalette")}}}};
}

// Settings as an object of their own, or inside one under "colorpalette",
// as editors nest them; what is not given stays as it was.
void LanguageServer::applySettings(const QJsonValue &value)
{
    QJsonObject settings = value.toObject();
    if (settings.value(QLatin1String("colorpalette")).isObject())
        settings = settings.value(QLatin1String("colorpalette")).toObject();
    if (settings.isEmpty())
        return;
    // The checks work on a copy that is handed over once at the end, so a bad value leaves its old
    // one standing and the good ones still count. With maxDelta 150 and exactOnly true, the
    // threshold stays and exactOnly is set.
    ColorSettings next = m_service.settings();
    QStringList problems;
    if (settings.contains(QLatin1String("maxDelta"))) {
        const QJsonValue v = settings.value(QLatin1String("maxDelta"));
        // Both bounds are included. A maxDelta of 0 is a valid threshold, not a sign for "unset".
        if (v.isDouble() && v.toDouble() >= 0 && v.toDouble() <= MaxDeltaSetting)
            next.maxDelta = v.toDouble();
        else
            problems
                << QStringLiteral("maxDelta must be a number from 0 to %1").arg(MaxDeltaSetting);
    }
    const struct
    {
        const char *key;
        bool ColorSettings::*field;
    } switches[] = {{"exactOnly", &ColorSettings::exactOnly},
                    {"diagnostics", &ColorSettings::diagnostics}};
    // The table ties each key to its field by a member pointer. A number such as 1 is not taken
    // for true; it is reported as a problem.
    for (const auto &s : switches) {
        if (!settings.contains(QLatin1String(s.key)))
            continue;
        const QJsonValue v = settings.value(QLatin1String(s.key));
        if (v.isBool())
            next.*s.field = v.toBool();
        else
            problems << QStringLiteral("%1 must be true or false").arg(QLatin1String(s.key));
    }
    if (settings.contains(QLatin1String("background")) &&
        !settings.value(QLatin1String("background")).isString()) {
        problems << QStringLiteral("background must be a colour text");
    } else if (settings.contains(QLatin1String("background"))) {
        const QString text = settings.value(QLatin1String("background")).toString();
        try {
            // If this throws, the assignment does not happen and next keeps the background it was
            // copied with.
            next.background = catalog::ReadColorText(text.toStdString(), m_service.colors());
        } catch (const catalog::ColorTextError &) {
            problems << QStringLiteral("background \"%1\" is no colour").arg(shownText(text));
        }
    }
    m_service.setSettings(next);
    // All problems go into one message, joined by semicolons, so that a client with several bad
    // settings shows one notice and not one for each.
    if (!problems.isEmpty())
        showMessage(WarningMessage, QStringLiteral("Colour Palette settings: %1; the rest is used")
                                        .arg(problems.join(QStringLiteral("; "))));
}

// Sends a request and returns; the settings change later, when handleResponse finds the id in
// m_pending. Until then the old ones are used.
void LanguageServer::askForConfiguration()
{
    const int id = m_nextId++;
    // Stored before the request is sent, so that the answer finds its entry however soon it comes.
    m_pending.insert(id, [this](const QJsonValue &result) {
        // The protocol answers with one element for each item asked for. One section is asked for
        // below, so the first element is it; a null there, from a client without such a section,
        // changes nothing.
        const QJsonArray items = result.toArray();
        if (!items.isEmpty() && items.first().isObject()) {
            applySettings(items.first());
            publishAll();
        }
    });
    send(request(id, QStringLiteral("workspace/configuration"),
                 QJsonObject{{QStringLiteral("items"),
                              QJsonArray{QJsonObject{
                                  {QStringLiteral("section"), QStringLiteral("colorpalette")}}}}}));
}

// Clients differ: some send the new settings along, others only say that something changed. Where
// the section is in the message it is used at once; otherwise it is asked for, if the client said
// in initialize that it can answer.
void LanguageServer::didChangeConfiguration(const QJsonObject &params)
{
    const QJsonValue settings = params.value(QLatin1String("settings"));
    if (settings.toObject().value(QLatin1String("colorpalette")).isObject()) {
        applySettings(settings);
        publishAll();
    } else if (m_configurationRequests) {
        askForConfiguration();
    }
}

// The column is counted in the unit agreed in initialize, while offsets inside the server are
// UTF-16. For a character outside the BMP, the column after it is 4 higher in utf-8, 2 in utf-16
// and 1 in utf-32.
QJsonObject LanguageServer::position(const Document &document, qsizetype offset) const
{
    return QJsonObject{{QStringLiteral("line"), document.lines->line(offset)},
                       {QStringLiteral("character"), document.lines->column(offset, m_unit)}};
}

// Writes as text what range() builds as an object. The two must give the same members and numbers:
// codeAction compares a range() with the ranges of diagnostics that were published through here.
void LanguageServer::appendRange(std::string &out, const Document &document, qsizetype begin,
                                 qsizetype end) const
{
    const auto append = [&](qsizetype offset) {
        out += R"({"line":)";
        out += std::to_string(document.lines->line(offset));
        out += R"(,"character":)";
        out += std::to_string(document.lines->column(offset, m_unit));
        out += '}';
    };
    out += R"({"start":)";
    append(begin);
    out += R"(,"end":)";
    append(end);
    out += '}';
}

QJsonObject LanguageServer::range(const Document &document, qsizetype begin, qsizetype end) const
{
    return QJsonObject{{QStringLiteral("start"), position(document, begin)},
                       {QStringLiteral("end"), position(document, end)}};
}

// Turns a client's position into an offset in the document's present text, so it must be read
// against the text the client meant. It throws where the value is no object or its numbers are not
// whole and at least 0.
qsizetype LanguageServer::offsetOf(const Document &document, const QJsonValue &value) const
{
    if (!value.isObject())
        throw ParamsError{QStringLiteral("a position must be an object")};
    const QJsonObject p = value.toObject();
    const int line = integerAt(p, "line");
    const int character = integerAt(p, "character");
    // A line past the last is the text's end, as the protocol has a
    // position past a line's end be that end.
    if (line > document.lines->line(document.text.size()))
        return document.text.size();
    return document.lines->offsetOf(line, character, m_unit);
}

std::pair<qsizetype, qsizetype> LanguageServer::rangeOf(const Document &document,
                                                        const QJsonValue &value) const
{
    if (!value.isObject())
        throw ParamsError{QStringLiteral("a range must be an object")};
    const QJsonObject r = value.toObject();
    const qsizetype begin = offsetOf(document, r.value(QLatin1String("start")));
    const qsizetype end = offsetOf(document, r.value(QLatin1String("end")));
    // An empty range is allowed: it is an insertion in didChange and a bare cursor in codeAction.
    // A missing start or end has been refused already by offsetOf, as an undefined value is no
    // object.
    if (end < begin)
        throw ParamsError{QStringLiteral("a range must not end before it starts")};
    return {begin, end};
}

// The document a request names, or none where it is not one this server
// reads (another language, or refused as too large, which the editor was
// told): the request then has an empty answer, not an error an editor
// would show on every hover.
const Document *LanguageServer::openDocument(const QJsonObject &params) const
{
    return m_service.document(uriOf(params));
}

// Every member is read before the document is kept, save that an unknown language ends the reading
// before the text. A ParamsError therefore leaves nothing half opened.
void LanguageServer::didOpen(const QJsonObject &params)
{
    const QJsonObject item = objectAt(params, "textDocument");
    const QString uri = stringAt(item, "uri");
    const QString languageId = stringAt(item, "languageId");
    const int version = versionAt(item, "version");
    // The client's language id counts first; the URI is tried only where that id names no known
    // language.
    std::optional<scan::Language> language = scan::languageOfLspId(languageId);
    if (!language)
        language = scan::languageOf(uri);
    if (!language)
        return; // a document of a language no colour literal is read in
    QString text = stringAt(item, "text");
    // Measured before the text is moved into open(), because the message about a refusal needs the
    // size afterwards.
    const qsizetype bytes = ColorService::utf8Size(text);
    if (!m_service.open(uri, *language, std::move(text), version)) {
        showMessage(ErrorMessage,
                    QStringLiteral("Colour Palette does not read %1: its %2 MiB are over the "
                                   "%3 MiB it reads")
                        .arg(shownText(uri))
                        .arg(static_cast<double>(bytes) / (1024 * 1024), 0, 'f', 1)
                        .arg(ColorService::MaxDocumentBytes / (1024 * 1024)));
        return;
    }
    publish(uri);
}

// The changes apply one after another, each range counted in the text the earlier ones left. In
// "ab", inserting "X" at character 0 gives "Xab", so a next change at character 1 lies before the
// "a". Literals are searched for once, after the last change.
void LanguageServer::didChange(const QJsonObject &params)
{
    const QJsonObject item = objectAt(params, "textDocument");
    const QString uri = stringAt(item, "uri");
    const Document *document = m_service.document(uri);
    if (!document)
        return; // not one this server reads, or one refused as too large
    const QJsonValue changes = params.value(QLatin1String("contentChanges"));
    if (!changes.isArray())
        throw ParamsError{QStringLiteral("\"contentChanges\" must be an array")};
    // Read before any edit, so that a bad version refuses the whole notification with the text
    // untouched. A missing or null version is accepted and leaves the stored one.
    const std::optional<int> version =
        item.contains(QLatin1String("version")) && !item.value(QLatin1String("version")).isNull()
            ? std::optional<int>(versionAt(item, "version"))
            : std::nullopt;
    for (const QJsonValue &value : changes.toArray()) {
        bool kept = true;
        try {
            // A change that is no object becomes an empty one here, and stringAt then refuses it
            // for its missing "text".
            const QJsonObject change = value.toObject();
            const QString text = stringAt(change, "text");
            if (change.contains(QLatin1String("range"))) {
                // Looked up again for each change, so that the range is read against the text and
                // line index as the previous change left them.
                document = m_service.document(uri);
                const auto [begin, end] = rangeOf(*document, change.value(QLatin1String("range")));
                kept = m_service.replace(uri, begin, end, text);
            } else {
                // Without a range, the text given is the whole new document.
                kept = m_service.replaceAll(uri, text);
            }
        } catch (const ParamsError &) {
            // The changes before the bad one are in the text: its literals
            // are found anew, or every answer after would point at the
            // places they had before.
            m_service.analyse(uri);
            publish(uri);
            // Passed on so that dispatchNotification can write the reason to the client's log.
            throw;
        }
        if (!kept) {
            showMessage(ErrorMessage,
                        QStringLiteral("Colour Palette stops reading %1: it grew over the %2 "
                                       "MiB it reads")
                            .arg(shownText(uri))
                            .arg(ColorService::MaxDocumentBytes / (1024 * 1024)));
            // The service has closed the document by now, but an editor keeps showing diagnostics
            // until they are replaced. The empty list takes them away.
            send(notification(QStringLiteral("textDocument/publishDiagnostics"),
                              QJsonObject{{QStringLiteral("uri"), uri},
                                          {QStringLiteral("diagnostics"), QJsonArray{}}}));
            return;
        }
    }
    if (version)
        m_service.setVersion(uri, *version);
    // This must come before publish: until it has run, the findings still carry offsets into the
    // text before the edits.
    m_service.analyse(uri);
    publish(uri);
}

void LanguageServer::didClose(const QJsonObject &params)
{
    const QString uri = uriOf(params);
    // A document that is not held has no diagnostics to clear: it was never read, or they were
    // cleared when it grew too large.
    if (!m_service.document(uri))
        return;
    m_service.close(uri);
    // Forgotten on closing, so that the same document, opened again, is told once more if its
    // lists are cut.
    m_toldLeftOut.remove(uri);
    send(notification(
        QStringLiteral("textDocument/publishDiagnostics"),
        QJsonObject{{QStringLiteral("uri"), uri}, {QStringLiteral("diagnostics"), QJsonArray{}}}));
}

// Sends the complete list each time, as the protocol has a new list replace the one before. An
// empty list must therefore be sent too, or diagnostics that no longer hold would stay on the
// screen.
void LanguageServer::publish(const QString &uri)
{
    const Document *document = m_service.document(uri);
    if (!document)
        return;
    // One past the bound, to know the rest was left out.
    std::vector<TextDiagnostic> list =
        m_service.diagnostics(*document, ColorService::MaxListed + 1);
    // Exactly 100,000 diagnostics pass whole and without a notice; with 100,001 fetched, the last
    // is dropped and leftOut is told.
    if (list.size() > ColorService::MaxListed) {
        list.resize(ColorService::MaxListed);
        leftOut(uri, QStringLiteral("diagnostics"));
    }
    std::string out;
    // An estimate of 200 bytes for each diagnostic, to spare the string most of its growing. A
    // longer text still fits, as the string grows on its own.
    out.reserve(list.size() * 200 + uri.size() + 64);
    out += R"({"uri":)";
    // The URI and the messages go through jsonString because this JSON is put together by hand: a
    // bare quote or backslash in them would break it.
    out += jsonString(uri.toStdString());
    out += R"(,"version":)";
    out += std::to_string(document->version);
    out += R"(,"diagnostics":[)";
    for (const TextDiagnostic &d : list) {
        // A comma goes before each entry but the first, which is known by its address in the
        // vector.
        if (&d != list.data())
            out += ',';
        out += R"({"range":)";
        appendRange(out, *document, d.begin, d.end);
        out += R"(,"severity":)";
        out += std::to_string(Information);
        out += R"(,"source":"colorpalette","message":)";
        out += jsonString(d.message.toStdString());
        out += '}';
    }
    out += "]}";
    m_callbacks.send(framedNotification(QStringLiteral("textDocument/publishDiagnostics"),
                                        QByteArray::fromStdString(out)));
}

// Said once a document, in the client's log: the answers stay as they are.
void LanguageServer::leftOut(const QString &uri, const QString &what)
{
    // Kept by document, not by kind: once the cut in its colours was told, a cut in its
    // diagnostics or actions is not told until it has been closed.
    if (m_toldLeftOut.contains(uri))
        return;
    m_toldLeftOut.insert(uri);
    send(notification(QStringLiteral("window/logMessage"),
                      QJsonObject{{QStringLiteral("type"), WarningMessage},
                                  {QStringLiteral("message"),
                                   QStringLiteral("Colour Palette lists the first %1 %2 of %3, "
                                                  "and leaves the rest out")
                                       .arg(ColorService::MaxListed)
                                       .arg(what, shownText(uri))}}));
}

// Called after settings have arrived. The texts have not changed, so the documents are not
// analysed again; only the diagnostics are chosen anew from the findings.
void LanguageServer::publishAll()
{
    for (const QString &uri : m_service.uris())
        publish(uri);
}

LanguageServer::Reply LanguageServer::documentColor(const QJsonObject &params)
{
    const Document *open = openDocument(params);
    if (!open)
        return QJsonArray{};
    const Document &document = *open;
    std::string out;
    // About 150 bytes for each colour, counted up to the bound, so that a text with more findings
    // than are listed does not reserve room for all of them.
    out.reserve(std::min(document.findings.size(), ColorService::MaxListed) * 150 + 2);
    out += '[';
    std::size_t listed = 0;
    for (const scan::Finding &finding : document.findings) {
        const scan::Literal &literal = finding.literal;
        if (literal.systemColor)
            continue; // a system colour has no value of its own to show
        // Counted after the system colours are passed over, so these take no places in the list.
        // The test sees the count before it is raised: 100,000 colours are written, and the next
        // one ends the loop.
        if (listed++ == ColorService::MaxListed) {
            leftOut(uriOf(params), QStringLiteral("colours"));
            break;
        }
        // The opening bracket is one character, so anything longer already holds an entry and
        // needs a comma.
        if (out.size() > 1)
            out += ',';
        out += R"({"range":)";
        appendRange(out, document, literal.begin, literal.end);
        out += R"(,"color":{"red":)";
        // The protocol's channels run from 0 to 1: a byte of 51 is sent as 0.2, which
        // colorPresentation turns back into 51.
        out += jsonNumber(literal.color.red / 255.0);
        out += R"(,"green":)";
        out += jsonNumber(literal.color.green / 255.0);
        out += R"(,"blue":)";
        out += jsonNumber(literal.color.blue / 255.0);
        out += R"(,"alpha":)";
        // A literal without alpha is shown as opaque.
        out += jsonNumber(literal.alpha.value_or(1.0));
        out += "}}";
    }
    out += ']';
    return Reply(QByteArray::fromStdString(out));
}

LanguageServer::Reply LanguageServer::colorPresentation(const QJsonObject &params)
{
    const Document *open = openDocument(params);
    if (!open)
        return QJsonArray{};
    const Document &document = *open;
    const QJsonObject color = objectAt(params, "color");
    const auto byte = [&](const char *key) {
        // Rounded, not cut: a value that floating point leaves just under 51 must still give 51,
        // or a colour could shift by one when the picker hands it back. 0.5 gives 127.5 and so
        // 128.
        return static_cast<int>(std::lround(channel(color, key) * 255));
    };
    const catalog::Rgb picked{byte("red"), byte("green"), byte("blue")};
    const double alpha = channel(color, "alpha");
    const QJsonValue rangeValue = params.value(QLatin1String("range"));
    const auto [begin, end] = rangeOf(document, rangeValue);
    // The formats are fetched at the first request that needs them and kept from then on, so a
    // later change to them is not seen by this server. Without the callback the service keeps the
    // list it has.
    if (!m_copyFormatsRead && m_callbacks.copyFormats) {
        m_copyFormatsRead = true;
        m_service.setCopyFormats(m_callbacks.copyFormats());
    }
    QJsonArray list;
    // Each edit carries the client's own range back unchanged. rangeOf has checked it above, so
    // there is no need to convert the offsets into positions again.
    for (const Presentation &p : m_service.presentations(document, picked, alpha, begin, end))
        list.append(QJsonObject{
            {QStringLiteral("label"), p.text},
            {QStringLiteral("textEdit"), QJsonObject{{QStringLiteral("range"), rangeValue},
                                                     {QStringLiteral("newText"), p.text}}}});
    return list;
}

LanguageServer::Reply LanguageServer::hover(const QJsonObject &params)
{
    const Document *open = openDocument(params);
    if (!open)
        return QJsonValue::Null;
    const Document &document = *open;
    const qsizetype at = offsetOf(document, params.value(QLatin1String("position")));
    // An empty range, so a literal counts when the cursor is in it or at either of its ends.
    // Between two literals that touch, both are found, and the last in the list is shown.
    const std::vector<const scan::Finding *> found = m_service.findingsAt(document, at, at);
    if (found.empty())
        return QJsonValue::Null;
    const scan::Finding &finding = *found.back();
    return QJsonObject{
        {QStringLiteral("contents"),
         QJsonObject{{QStringLiteral("kind"), QStringLiteral("plaintext")},
                     {QStringLiteral("value"), m_service.hover(finding)}}},
        {QStringLiteral("range"), range(document, finding.literal.begin, finding.literal.end)}};
}

// Offers a replacement for each literal in the range that has one. Nothing is changed here: the
// edit travels with the action, and the client applies it and reports it back through didChange.
LanguageServer::Reply LanguageServer::codeAction(const QJsonObject &params)
{
    const Document *open = openDocument(params);
    if (!open)
        return QJsonArray{};
    const Document &document = *open;
    const auto [begin, end] = rangeOf(document, params.value(QLatin1String("range")));
    const QJsonObject context = params.value(QLatin1String("context")).toObject();
    // A client may ask for certain kinds only. With ["refactor"] the answer is empty, as quick
    // fixes are the one kind offered.
    if (context.contains(QLatin1String("only")) &&
        !context.value(QLatin1String("only")).toArray().contains(QStringLiteral("quickfix")))
        return QJsonArray{};
    const QString uri = uriOf(params);
    QJsonArray actions;
    for (const scan::Finding *finding : m_service.findingsAt(document, begin, end)) {
        const std::optional<QString> replacement = m_service.fix(document, *finding);
        if (!replacement)
            continue;
        // Tested once a further replacement is known to exist, so that exactly 100,000 actions do
        // not bring a notice that something was left out.
        if (static_cast<std::size_t>(actions.size()) == ColorService::MaxListed) {
            leftOut(uri, QStringLiteral("actions"));
            break;
        }
        const QJsonObject where = range(document, finding->literal.begin, finding->literal.end);
        // The diagnostics the client sent that this fix answers.
        QJsonArray answered;
        // Matched by range alone, and exactly: the client returns the ranges it was sent, so a
        // literal's diagnostic has the same start and end as the literal.
        for (const QJsonValue &d : context.value(QLatin1String("diagnostics")).toArray())
            if (d.toObject().value(QLatin1String("range")) == where)
                answered.append(d);
        QJsonObject action{
            {QStringLiteral("title"), QStringLiteral("Replace with %1").arg(*replacement)},
            {QStringLiteral("kind"), QStringLiteral("quickfix")},
            {QStringLiteral("isPreferred"), true},
            {QStringLiteral("edit"),
             QJsonObject{{QStringLiteral("changes"),
                          QJsonObject{{uri, QJsonArray{QJsonObject{
                                                {QStringLiteral("range"), where},
                                                {QStringLiteral("newText"), *replacement}}}}}}}}};
        // The member is left out, not sent empty, where no diagnostic matches. A literal can have
        // a replacement without the client having sent a diagnostic for it.
        if (!answered.isEmpty())
            action.insert(QStringLiteral("diagnostics"), answered);
        actions.append(action);
    }
    return actions;
}

} // namespace lsp

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "testservers/servers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace testservers {

namespace {

// Runs the helper programs the tests need (an X server, a window manager, a PulseAudio daemon with
// a recorder) as child processes, and gives tests ways to look at windows, sound, error output and
// memory use. Process wraps one child; XServer and SoundServer build on it, keep sockets and logs
// in a folder of their own, and publish their address in this process's environment, where later
// clients and children find it. Start-up goes in steps: launch, poll until the server really
// answers, then return true, or false with a reason. The window manager therefore needs the X
// server first, and a recording needs the sound server first. ClipboardManager answers X selection
// requests from a thread with its own connection, and findTones() turns recorded samples into
// tones.
void setError(QString *error, const QString &text)
{
    // A null error means the caller wants only the true or false result.
    if (error)
        *error = text;
}

// Polls ready about every 10 ms until it holds or the time is up. The deadline is checked only
// between calls, so a slow ready() can overrun it: with a 2 s probe and a 10 s limit, a probe
// begun just before the deadline plus the final one can bring the total to about 14 s.
template <typename Ready>
bool waitUntil(Ready ready, int timeoutMs)
{
    // The steady clock keeps the limit right when the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, so a condition that came true during the final sleep still counts, and a
    // timeout of 0 still tests once.
    return ready();
}

} // namespace

// Replaces any child this object already runs. The entries of environment ("NAME=value") are laid
// over the current environment, so a DISPLAY or PULSE_SERVER set earlier by qputenv() reaches the
// child too. An empty outFile leaves standard output on a pipe, which readLine() needs. False
// means the program could not be started within 5 s, and no process is kept.
bool Process::start(const QString &program, const QStringList &arguments,
                    const QStringList &environment, const QString &outFile, const QString &errFile)
{
    stop();
    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : environment) {
        // Splits at the first equals sign only, so a value may itself contain one: "A=b=c" sets A
        // to "b=c".
        const qsizetype equals = entry.indexOf(u'=');
        env.insert(entry.left(equals), entry.mid(equals + 1));
    }
    m_process->setProcessEnvironment(env);
    m_process->setStandardInputFile(QProcess::nullDevice());
    if (!outFile.isEmpty())
        m_process->setStandardOutputFile(outFile);
    // Appending keeps the log of earlier runs when the same file is given again, whereas the
    // standard output file is started anew each time.
    m_process->setStandardErrorFile(errFile.isEmpty() ? QProcess::nullDevice() : errFile,
                                    QIODevice::Append);
    m_process->start(program, arguments);
    if (m_process->waitForStarted(5000))
        return true;
    m_process.reset();
    return false;
}

// Gives the next line of the child's standard output without its line end or surrounding blanks.
// An empty result stands for no process, a timeout, output that ended without a full line, or a
// blank line; callers can't tell these apart.
QByteArray Process::readLine(int timeoutMs)
{
    if (!m_process)
        return {};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_process->canReadLine()) {
        // The remaining time is worked out anew on each pass, so output arriving in pieces doesn't
        // extend the limit: with 10000 ms and half a line after 3000 ms, the next wait lasts at
        // most 7000 ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !m_process->waitForReadyRead(static_cast<int>(left.count())))
            return {};
    }
    return m_process->readLine().trimmed();
}

// Asks the child to end, and kills it if it is still there after 5 s. Returns its exit code, or -1
// if there was no process or a signal ended it. The process object is gone afterwards, so a second
// call returns -1 and does nothing.
int Process::stop()
{
    if (!m_process)
        return -1;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }
    // Must be read before the reset below, which destroys the object holding the exit status.
    const int code = m_process->exitStatus() == QProcess::NormalExit ? m_process->exitCode() : -1;
    m_process.reset();
    return code;
}

// Waits for the child to end by itself. -2 means it is still running after timeoutMs and is kept,
// so the caller may wait again or call stop(); otherwise the result is that of stop(), which here
// only collects the exit code.
int Process::waitForExit(int timeoutMs)
{
    if (!m_process)
        return -1;
    // A process found ended meanwhile is no longer waited for: Qt says
    // it did not finish within the time given.
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(timeoutMs))
        return -2;
    return stop();
}

qint64 Process::pid() const
{
    // Without a process the result is -1; for a child that has already ended but wasn't collected
    // by stop(), Qt gives 0.
    return m_process ? m_process->processId() : -1;
}

// Starts Xvfb with one screen of 24-bit depth and points DISPLAY at it, so it has to run before
// this process or its children connect to X. It can take up to 10 s beyond the launch itself,
// waiting for the display number.
bool XServer::start(int width, int height, QString *error)
{
    if (!m_dir.isValid()) {
        setError(error, QStringLiteral("no private folder"));
        return false;
    }
    // Xvfb picks a free display number itself and reports it on standard
    // output once it takes connections.
    const QString screen = QStringLiteral("%1x%2x24").arg(width).arg(height);
    // The 1 after -displayfd is standard output, so the output file stays empty here to keep the
    // pipe that readLine() reads. With -noreset the server keeps its state when its last client
    // disconnects, as happens between tests that close their connection.
    const bool started = m_server.start(QStringLiteral("Xvfb"),
                                        {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                         QStringLiteral("-screen"), QStringLiteral("0"), screen,
                                         QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                         QStringLiteral("-noreset")},
                                        {}, {}, m_dir.filePath(QStringLiteral("xvfb.log")));
    const QByteArray number = started ? m_server.readLine(10000) : QByteArray();
    if (number.isEmpty()) {
        setError(error, QStringLiteral("Xvfb did not start (is it installed?)"));
        return false;
    }
    // Xvfb reports the bare number: "99" becomes the display name ":99".
    m_display = QStringLiteral(":") + QString::fromLatin1(number);
    qputenv("DISPLAY", m_display.toLatin1());
    return true;
}

// Needs start() to have succeeded, because openbox gets no display argument and finds the server
// through DISPLAY. Returns true only once the start-up command has created the marker file, within
// 10 s.
bool XServer::startWindowManager(QString *error)
{
    // openbox runs its start-up command once it manages windows: owning
    // the window manager selection comes before that, and a window mapped
    // in between may stay unmapped for good.
    const QString readyFile = m_dir.filePath(QStringLiteral("openbox-ready"));
    // A marker left by an earlier start would end the wait below at once.
    QFile::remove(readyFile);
    if (!m_windowManager.start(QStringLiteral("openbox"),
                               {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                                QStringLiteral("touch '%1'").arg(readyFile)},
                               {QStringLiteral("HOME=") + m_dir.path()}, {},
                               m_dir.filePath(QStringLiteral("openbox.log")))) {
        setError(error, QStringLiteral("openbox did not start"));
        return false;
    }
    const bool ready = waitUntil([&readyFile] { return QFile::exists(readyFile); }, 10000);
    if (!ready)
        setError(error, QStringLiteral("openbox did not take the screen"));
    return ready;
}

// Runs a PulseAudio daemon on a Unix socket in the private folder and sets PULSE_SERVER once it
// answers. Without withOutput no sink is loaded, which gives tests a server that has no output
// device; startRecording() then has nothing to record from.
bool SoundServer::start(QString *error, bool withOutput)
{
    if (!m_dir.isValid()) {
        setError(error, QStringLiteral("no private folder"));
        return false;
    }
    const QString run = m_dir.filePath(QStringLiteral("run"));
    const QString home = m_dir.filePath(QStringLiteral("home"));
    QDir().mkpath(run);
    QDir().mkpath(home);
    // The runtime folder is limited to its owner, as PulseAudio expects of it.
    QFile::setPermissions(run,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    // Home, configuration and runtime paths all lead into the private folder, so the user's own
    // PulseAudio settings and a running session daemon stay out of it.
    const QStringList environment{
        QStringLiteral("HOME=") + home, QStringLiteral("XDG_RUNTIME_DIR=") + run,
        QStringLiteral("PULSE_RUNTIME_PATH=") + run, QStringLiteral("XDG_CONFIG_HOME=") + home};
    // No default script: only a private socket and the null sink, nothing
    // that looks for hardware, a session bus or a desktop.
    QStringList arguments{
        QStringLiteral("-n"),
        QStringLiteral("--daemonize=no"),
        QStringLiteral("--exit-idle-time=-1"),
        QStringLiteral("--disable-shm=yes"),
        QStringLiteral("--use-pid-file=no"),
        QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket};
    // The sink's name matters: PulseAudio offers what is played into it as the source
    // "capture.monitor", which startRecording() names.
    if (withOutput)
        arguments.append(QStringLiteral("--load=module-null-sink sink_name=capture rate=44100"));
    if (!m_daemon.start(QStringLiteral("pulseaudio"), arguments, environment, {},
                        m_dir.filePath(QStringLiteral("pulseaudio.log")))) {
        setError(error, QStringLiteral("pulseaudio did not start"));
        return false;
    }
    // Set before the wait, since the probe below passes this address to pactl.
    m_server = "unix:" + QFile::encodeName(socket);
    // A started process needn't be listening yet, so the test is a real request: pactl info
    // succeeds only when the daemon answers. Each probe gets 2 s, and one still running then is
    // ended when its QProcess is destroyed.
    const bool ready = waitUntil(
        [this] {
            QProcess probe;
            probe.start(QStringLiteral("pactl"),
                        {QStringLiteral("--server=") + QString::fromLocal8Bit(m_server),
                         QStringLiteral("info")});
            return probe.waitForFinished(2000) && probe.exitCode() == 0;
        },
        10000);
    // The daemon's own log goes into the error text, because the reason for its silence, such as a
    // module that failed to load, is found only there.
    if (!ready) {
        QFile log(m_dir.filePath(QStringLiteral("pulseaudio.log")));
        log.open(QIODevice::ReadOnly);
        setError(error, QStringLiteral("pulseaudio did not answer: ") +
                            QString::fromLocal8Bit(log.readAll()));
        return false;
    }
    // Comes last, so clients are directed to the server only after it has answered.
    qputenv("PULSE_SERVER", m_server);
    return true;
}

// Records the sink's monitor into capture.raw as 16-bit little-endian mono at 44100 Hz. A new
// recording overwrites the previous one, so its samples have to be fetched first. The sample rate
// must match the one given to findTones(), or times and frequencies come out scaled.
bool SoundServer::startRecording(QString *error)
{
    const QString file = m_dir.filePath(QStringLiteral("capture.raw"));
    // A short latency, so the recording ends close to the last tone.
    if (!m_recorder.start(QStringLiteral("parec"),
                          {QStringLiteral("--server=") + QString::fromLocal8Bit(m_server),
                           QStringLiteral("--device=capture.monitor"),
                           QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                           QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10"),
                           QStringLiteral("--raw")},
                          {}, file, m_dir.filePath(QStringLiteral("parec.log")))) {
        setError(error, QStringLiteral("parec did not start"));
        return false;
    }
    // Recording has begun once samples arrive.
    const bool ready = waitUntil([file] { return QFileInfo(file).size() > 0; }, 5000);
    if (!ready)
        setError(error, QStringLiteral("parec records nothing"));
    return ready;
}

// Ends the recorder before reading, so the file no longer grows and the result is the whole
// recording.
std::vector<qint16> SoundServer::stopRecording()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let the last tone arrive
    m_recorder.stop();
    return recordedSoFar();
}

// May be called while the recorder is still writing, to look at the sound up to now. Without a
// readable file the result is empty.
std::vector<qint16> SoundServer::recordedSoFar() const
{
    QFile file(m_dir.filePath(QStringLiteral("capture.raw")));
    std::vector<qint16> samples;
    if (!file.open(QIODevice::ReadOnly))
        return samples;
    const QByteArray bytes = file.readAll();
    // A read during a write can end in the middle of a sample; the division drops the odd byte, so
    // 4411 bytes give 2205 samples.
    samples.resize(static_cast<std::size_t>(bytes.size()) / 2);
    // The bytes are taken as they lie, which fits the recorder's s16le format on a little-endian
    // machine.
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

// The recorder is a client of the daemon, so it ends first and isn't cut off by its server going
// away.
void SoundServer::stop()
{
    m_recorder.stop();
    m_daemon.stop();
}

// Finds a window whose WM_NAME contains name and which is viewable, or returns 0. It looks at the
// root's children and at their children: without a window manager a program's window lies directly
// under the root, with a reparenting one it lies inside a frame. Windows nested deeper aren't
// found.
xcb_window_t findMappedWindow(xcb_connection_t *connection, const QByteArray &name)
{
    auto children = [connection](xcb_window_t parent) {
        std::vector<xcb_window_t> list;
        if (xcb_query_tree_reply_t *tree =
                xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr)) {
            const xcb_window_t *w = xcb_query_tree_children(tree);
            list.assign(w, w + xcb_query_tree_children_length(tree));
            free(tree);
        }
        return list;
    };
    // A window may vanish between the queries; the missing reply then counts as no match. The
    // length 256 is in 32-bit units, so up to 1024 bytes of the title are compared.
    auto matches = [&](xcb_window_t w) {
        xcb_get_property_reply_t *title = xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr);
        const bool named =
            title && QByteArray(static_cast<const char *>(xcb_get_property_value(title)),
                                xcb_get_property_value_length(title))
                         .contains(name);
        free(title);
        if (!named)
            return false;
        xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, w), nullptr);
        // Viewable asks more than mapped: all the window's ancestors have to be mapped as well, so
        // a window in a hidden frame doesn't count.
        const bool mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        free(attributes);
        return mapped;
    };
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    for (xcb_window_t top : children(root)) {
        if (matches(top))
            return top;
        for (xcb_window_t w : children(top))
            if (matches(w))
                return w;
    }
    return 0;
}

// Gives the outer rectangle, in root coordinates, of the frame around a window, or of the window
// itself if nothing frames it. The result is a null rectangle if the window no longer exists.
QRect frameGeometry(xcb_connection_t *connection, xcb_window_t window)
{
    // Up to the window just below the root.
    for (;;) {
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return {};
        // Copied out because the reply is freed before they are used. A parent of none means the
        // window passed in is the root itself.
        const xcb_window_t parent = tree->parent, root = tree->root;
        free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            break;
        window = parent;
    }
    xcb_get_geometry_reply_t *g =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!g)
        return {};
    // X reports the size without the border but the position of the border's outer corner, so only
    // the size is corrected: a width of 300 with a border of 1 gives 302.
    const QRect frame(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    free(g);
    return frame;
}

// Reads the pixels the X server holds for area, given in the window's own coordinates. The image
// is null if the server refuses, as it does when the window isn't viewable or the area reaches
// beyond what it can read.
QImage grabWindow(xcb_connection_t *connection, xcb_window_t window, QRect area)
{
    const QSize size = area.size();
    xcb_get_image_reply_t *reply =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, area.x(),
                                          area.y(), size.width(), size.height(), ~0u),
                            nullptr);
    if (!reply)
        return {};
    // A 24-bit visual delivers 32-bit pixels, blue first: Qt's RGB32.
    QImage image =
        QImage(xcb_get_image_data(reply), size.width(), size.height(), QImage::Format_RGB32).copy();
    free(reply);
    return image;
}

namespace {

// Looks up an atom and creates it if the server doesn't know it yet. Each call waits for a reply
// from the server, and a failed one gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// Tells the requestor how its selection request ended: property names where the data was put, and
// XCB_ATOM_NONE means refused. The data has to be stored in the property before this is sent,
// since the requestor reads it on receipt.
void notify(xcb_connection_t *c, const xcb_selection_request_event_t *request, xcb_atom_t property)
{
    xcb_selection_notify_event_t event{};
    event.response_type = XCB_SELECTION_NOTIFY;
    event.time = request->time;
    event.requestor = request->requestor;
    event.selection = request->selection;
    event.target = request->target;
    event.property = property;
    // With an empty event mask the X server delivers the event to the client that created the
    // window, whatever events that client selected.
    xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
}

} // namespace

// Sends the message a window manager sends when the user clicks the close button. The program
// decides what to do with it, and this returns without waiting for the window to go.
void requestClose(xcb_connection_t *connection, xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = internAtom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = internAtom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

// Plays the clipboard manager of a desktop, which keeps copied text alive after its program has
// exited. It opens a connection of its own, so its thread doesn't take events from the test's
// connection.
bool ClipboardManager::start(const QString &display)
{
    m_connection = xcb_connect(qPrintable(display), nullptr);
    if (xcb_connection_has_error(m_connection))
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Never mapped: the window serves as the owner of the selections and as the place where
    // fetched text is delivered.
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    xcb_set_selection_owner(m_connection, m_window, internAtom(m_connection, "CLIPBOARD_MANAGER"),
                            XCB_CURRENT_TIME);
    // Sends the claim on the selection before the thread starts and before the caller goes on.
    xcb_flush(m_connection);
    m_thread = std::thread([this] { run(); });
    return true;
}

void ClipboardManager::stop()
{
    // Makes the call harmless if the thread was never started or has already been joined.
    if (!m_thread.joinable())
        return;
    m_stopping = true;
    // The thread uses the connection until it ends, so the join has to come before the disconnect.
    m_thread.join();
    xcb_disconnect(m_connection);
    m_connection = nullptr;
}

// Serves two selections. A SAVE_TARGETS request to CLIPBOARD_MANAGER makes it fetch the clipboard
// text from the current owner; the answer arrives later as a separate event, after which it takes
// over CLIPBOARD and hands out the kept text itself. The request is remembered in between, so the
// loop goes on handling other events.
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
        // Polls instead of blocking, so that m_stopping is noticed even when no event arrives.
        xcb_generic_event_t *event = xcb_poll_for_event(c);
        if (!event) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        // The top bit marks events sent by another client, as selection answers are: 159 becomes
        // 31, XCB_SELECTION_NOTIFY.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_REQUEST) {
            const auto *request = reinterpret_cast<xcb_selection_request_event_t *>(event);
            // Old clients may name no property; the convention is to use the target's atom in its
            // place.
            const xcb_atom_t property = request->property ? request->property : request->target;
            if (request->selection == manager && request->target == saveTargets) {
                // Fetch the text from the exiting owner, then answer.
                pendingSave = *request;
                savePending = true;
                // Asks the clipboard's owner to put its text, as UTF-8, into a property of
                // m_window. The exiting program is that owner and is still running, because it
                // waits for the answer to its save request.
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
                // A refusal is sent as well, since a requestor without any answer would wait until
                // its own timeout.
                notify(c, request, XCB_ATOM_NONE);
            }
        } else if (type == XCB_SELECTION_NOTIFY && savePending) {
            const auto *reply = reinterpret_cast<xcb_selection_notify_event_t *>(event);
            if (reply->property != XCB_ATOM_NONE) {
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
            // Ownership is taken before the exiting program is told, so the clipboard has a new
            // owner by the time that program quits.
            xcb_set_selection_owner(c, m_window, clipboard, XCB_CURRENT_TIME);
            notify(c, &pendingSave, haveText ? pendingSave.property : xcb_atom_t(XCB_ATOM_NONE));
            if (haveText)
                ++m_saves;
        }
        free(event);
    }
}

// Redirects descriptor 2 itself, not just the stream, so output from libraries and from children
// that inherit it is caught too. The path is built from m_dir, which therefore has to be declared
// before m_path.
CapturedStderr::CapturedStderr() : m_path(m_dir.filePath(QStringLiteral("stderr")))
{
    // Text still buffered belongs to the old destination and must leave before the switch; stop()
    // flushes for the same reason before switching back.
    std::fflush(stderr);
    m_saved = dup(2);
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_CREAT, 0600);
    dup2(fd, 2);
    ::close(fd);
}

// Restores the former standard error and returns what was written meanwhile. Setting m_saved to -1
// lets a later call skip the restoring and just read the file again.
QByteArray CapturedStderr::stop()
{
    if (m_saved >= 0) {
        std::fflush(stderr);
        dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QFile written(m_path);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// Takes the resident memory of a process from the kernel's status file: a line "VmRSS:   12345 kB"
// gives 12345. The result is -1 if the process is gone or its status has no such line.
long residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Splits a recording into runs of loud samples and gives each one's start and length in
// milliseconds and its frequency in hertz. Silence gives an empty list.
std::vector<Tone> findTones(const std::vector<qint16> &samples, int sampleRate)
{
    constexpr int threshold = 1000; // well above the null sink's silence
    // The quiet stretch that may lie inside one tone, 5 ms or 220 samples at 44100 Hz. A wave
    // drops below the threshold near each zero crossing, so without it one tone would fall apart;
    // two tones with a shorter pause between them are joined.
    const std::size_t gap = static_cast<std::size_t>(sampleRate) * 5 / 1000;
    std::vector<Tone> tones;
    std::size_t i = 0;
    while (i < samples.size()) {
        while (i < samples.size() && std::abs(samples[i]) <= threshold)
            ++i;
        if (i == samples.size())
            break;
        const std::size_t first = i;
        std::size_t last = i;
        // Ends once more than gap quiet samples follow the last loud one. The run is first to
        // last, so the trailing quiet part doesn't count towards its length.
        while (i < samples.size() && i - last <= gap) {
            if (std::abs(samples[i]) > threshold)
                last = i;
            ++i;
        }
        // Frequency from the rising zero crossings inside the run.
        std::vector<double> rises;
        // The crossing is placed between two samples by linear interpolation: values of -300 and
        // 100 put it 0.75 of a sample after the first. This matters for high tones, where one
        // period spans few samples.
        for (std::size_t k = first + 1; k <= last; ++k)
            if (samples[k - 1] < 0 && samples[k] >= 0)
                rises.push_back(static_cast<double>(k - 1) + static_cast<double>(-samples[k - 1]) /
                                                                 (samples[k] - samples[k - 1]));
        double frequency = 0;
        // A number of rises encloses one period fewer: 11 rises spread over 441 samples at 44100
        // Hz are 10 periods, so 1000 Hz. With fewer than two there is no period to measure, and
        // the frequency stays 0.
        if (rises.size() >= 2)
            frequency = (rises.size() - 1) * sampleRate / (rises.back() - rises.front());
        // Both ends of the run count: first 4410 and last 8819 at 44100 Hz give a start of 100 ms
        // and a length of 4410 samples, also 100 ms.
        tones.push_back(
            {1000.0 * first / sampleRate, 1000.0 * (last - first + 1) / sampleRate, frequency});
    }
    return tones;
}

} // namespace testservers

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "tapplication.h"

#include "beep.h"
#include "text/excerpt.h"
#include "tform.h"

#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QSocketNotifier>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// What a message keeps of one line of Qt's, which may quote the
// environment or the command line.
constexpr std::size_t QtMessageLineLength = 300;

// A text from the environment as a message shows it.
QString shownOutside(const QByteArray &text)
{
    return QString::fromStdString(text::VisibleExcerpt(text.toStdString()));
}

// Each line of a message of Qt's with its control and invisible
// characters made visible and cut short; joined by blanks where it is to
// be one line.
QString visibleLines(const QString &message, const QString &separator)
{
    QStringList lines;
    for (const QString &line : message.split(u'\n', Qt::SkipEmptyParts))
        lines << QString::fromStdString(
            text::VisibleExcerpt(line.trimmed().toStdString(), QtMessageLineLength));
    return lines.join(separator);
}

QtMessageHandler qtHandler = nullptr;

void visibleQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        const QString shown = visibleLines(message, QStringLiteral("\n"));
        if (qtHandler)
            qtHandler(type, context, shown);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, shown)));
        return;
    }
    // Qt would abort after this; a window that cannot start is status 1.
    std::fprintf(stderr, "colorpalette: the window cannot start: %s\n",
                 qPrintable(visibleLines(message, QStringLiteral(" "))));
    std::fflush(stderr);
    std::_Exit(1);
}

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("An unknown error occurred.");
    }
}

// The layout names the fonts of the system it was designed on; these are
// the nearest that a Linux desktop has. The narrow one keeps the check
// box's caption inside its designed width.
void substituteDesignFonts()
{
    const QStringList narrow{QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                             QStringLiteral("Sans Serif")};
    const QStringList regular{QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")};
    QFont::insertSubstitutions(QStringLiteral("WarpSans"), narrow);
    QFont::insertSubstitutions(QStringLiteral("WarpSans Bold"), narrow);
    QFont::insertSubstitutions(QStringLiteral("System Proportional"), regular);
}

// Qt looks for plugins in its own folder and in the program's; it takes
// the program's from argv[0] where /proc cannot be read, which makes it the
// current directory when the program was started by a bare name. The
// plugins the program loads later (image formats, styles, accessibility)
// come from Qt's installed folder and QT_PLUGIN_PATH only.
void keepInstalledPluginPaths()
{
    QStringList paths = QCoreApplication::libraryPaths();
    const QString installed = QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).canonicalPath();
    const QString programFolder = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    const QString current = QDir::current().canonicalPath();
    paths.removeIf([&](const QString &path) {
        const QString canonical = QDir(path).canonicalPath();
        return canonical != installed &&
               (QDir::isRelativePath(path) || canonical == programFolder || canonical == current);
    });
    QCoreApplication::setLibraryPaths(paths);
}

// A failure's text may quote what it failed on: plain text, never markup.
QMessageBox::StandardButton showError(QWidget *parent, const QString &text,
                                      QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton chosen)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text, buttons,
                    parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(chosen);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    keepInstalledPluginPaths();
    installEventFilter(this);
    quitOnTerminationSignals();
    substituteDesignFonts();
}

namespace {
int signalPipe[2] = {-1, -1};
// Read where input arrives: a handler may only write to a descriptor or a
// lock-free flag, and the descriptor is read only once the window system's
// queued events have all been delivered.
std::atomic<bool> terminationRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onTerminationSignal(int)
{
    terminationRequested.store(true, std::memory_order_relaxed);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace

// Once the program is to end, input still queued behind a long run of
// clicks would each start a sort before the loop could end: it is dropped,
// and the loop ends as soon as it is through. A request to close the
// window ends it the same way, once the request's own turn comes.
bool TApplication::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event->type())) {
        if (terminationRequested.load(std::memory_order_relaxed)) {
            QCoreApplication::quit();
            return true;
        }
        if (m_mainWindow && m_queuedClose.Requested(m_mainWindow->windowHandle()))
            return true;
    }
    return QApplication::eventFilter(watched, event);
}

void TApplication::quitOnTerminationSignals()
{
    // A signal handler may only write to a descriptor; the event loop reads
    // it and quits from ordinary code.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [] {
        char byte;
        [[maybe_unused]] const auto read = ::read(signalPipe[0], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int TApplication::Run(const std::function<TForm *()> &create)
{
    std::unique_ptr<TForm> mainWindow;
    try {
        mainWindow.reset(create());
        m_mainWindow = mainWindow.get();
        mainWindow->show();
        // Only now, with the window on its way to the screen: the sound
        // library is loaded on a thread of its own, but while it loads, the
        // controls being made would wait for the dynamic loader too. The
        // connection is still ready long before the first tone.
        PrepareBeep();
    } catch (...) {
        showError(nullptr,
                  tr("The program could not start:\n%1").arg(describe(std::current_exception())),
                  QMessageBox::Ok, QMessageBox::Ok);
        return EXIT_FAILURE;
    }
    return exec();
}

void TApplication::ReportHandlerError(const std::exception_ptr &error)
{
    static bool reporting = false;
    if (reporting) // one box at a time; a failure inside the box's own loop is dropped
        return;
    reporting = true;
    const auto answer =
        showError(QApplication::activeWindow(), tr("%1\n\nEnd the program?").arg(describe(error)),
                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    reporting = false;
    if (answer == QMessageBox::Yes)
        QCoreApplication::exit(EXIT_FAILURE);
}

namespace {

// The display the command line names for the X platform, as Qt reads it.
QByteArray displayArgument(int argc, char **argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-display") == 0 || qstrcmp(argv[i], "--display") == 0)
            return argv[i + 1];
    return {};
}

bool xDisplayOpens(const QByteArray &display, QString *why)
{
    if (display.isEmpty()) {
        *why = QStringLiteral("no display: DISPLAY is not set; start it from a desktop session");
        return false;
    }
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!ok)
        *why = QStringLiteral("cannot open display \"%1\"").arg(shownOutside(display));
    return ok;
}

// A Wayland display is a socket, named absolutely or in XDG_RUNTIME_DIR;
// it is open if a compositor accepts a connection on it.
bool waylandDisplayOpens(QByteArray display, QString *why)
{
    if (display.isEmpty())
        display = "wayland-0";
    QByteArray path = display;
    if (!path.startsWith('/'))
        path = qgetenv("XDG_RUNTIME_DIR") + '/' + display;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    bool ok = static_cast<std::size_t>(path.size()) < sizeof address.sun_path;
    if (ok) {
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    if (!ok)
        *why = QStringLiteral("cannot open Wayland display \"%1\"").arg(shownOutside(display));
    return ok;
}

bool waylandPluginInstalled()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                         QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*.so")}).isEmpty();
}

} // namespace

void ShowQtMessagesVisibly()
{
    static const bool installed = [] {
        qtHandler = qInstallMessageHandler(visibleQtMessage);
        return true;
    }();
    Q_UNUSED(installed);
}

bool DisplayAvailable(int argc, char **argv, QString *why)
{
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    QList<QByteArray> candidates = chosen.split(';');
    candidates.removeAll(QByteArray());
    if (candidates.isEmpty()) {
        // Qt's own choice: Wayland where a session offers it and the
        // platform plugin is there, the X server otherwise.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && waylandPluginInstalled())
            candidates.append("wayland");
        candidates.append("xcb");
    }
    QString first;
    for (const QByteArray &candidate : std::as_const(candidates)) {
        const QByteArray name = candidate.split(':').first(); // options follow a colon
        QString failure;
        bool opens = true;
        if (name == "xcb") {
            QByteArray display = displayArgument(argc, argv);
            if (display.isEmpty())
                display = qgetenv("DISPLAY");
            opens = xDisplayOpens(display, &failure);
        } else if (name.startsWith("wayland")) {
            opens = waylandDisplayOpens(qgetenv("WAYLAND_DISPLAY"), &failure);
        } // other platforms report their own failures
        if (opens) {
            // Qt takes the platform that was found to work, not another.
            if (chosen.isEmpty())
                qputenv("QT_QPA_PLATFORM", candidate);
            return true;
        }
        if (first.isEmpty())
            first = failure;
    }
    *why = first;
    return false;
}

} // namespace platform

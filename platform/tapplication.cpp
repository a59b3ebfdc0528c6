#include "tapplication.h"

#include "beep.h"
#include "tform.h"

#include <QFont>
#include <QMessageBox>
#include <QSocketNotifier>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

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

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    quitOnTerminationSignals();
    substituteDesignFonts();
}

namespace {
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}
} // namespace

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
    struct sigaction action
    {
    };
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
        mainWindow->show();
        // Only now, with the window on its way to the screen: the sound
        // library is loaded on a thread of its own, but while it loads, the
        // controls being made would wait for the dynamic loader too. The
        // connection is still ready long before the first tone.
        PrepareBeep();
    } catch (...) {
        QMessageBox::critical(
            nullptr, applicationDisplayName(),
            tr("The program could not start:\n%1").arg(describe(std::current_exception())));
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
        QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                              tr("%1\n\nEnd the program?").arg(describe(error)),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    reporting = false;
    if (answer == QMessageBox::Yes)
        QCoreApplication::exit(EXIT_FAILURE);
}

bool DisplayAvailable(QString *why)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true; // Qt reports its own failures there
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) {
        *why = QStringLiteral("no display: DISPLAY is not set; start it from a desktop session");
        return false;
    }
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool ok = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (!ok)
        *why = QStringLiteral("cannot open display \"%1\"").arg(QString::fromLocal8Bit(display));
    return ok;
}

} // namespace platform

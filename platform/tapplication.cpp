#include "tapplication.h"

#include "beep.h"
#include "tform.h"

#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>

#include <fontconfig/fontconfig.h>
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

// Reading the system's font configuration takes about as long as
// connecting to the display; started before the application object, on a
// thread of its own, the two overlap.
std::thread &fontConfigurationReader()
{
    static std::thread reader;
    return reader;
}

int &startReadingFontConfiguration(int &argc)
{
    fontConfigurationReader() = std::thread([] { FcInit(); });
    return argc;
}

} // namespace

TApplication::TApplication(int &argc, char **argv)
    : QApplication(startReadingFontConfiguration(argc), argv)
{
    fontConfigurationReader().join();
    m_fontDatabase = std::thread([] { QFontDatabase::families(); });
    substituteDesignFonts();
    // Connecting takes a few round trips; done now, on the sound thread,
    // it is ready long before the first tone and never delays the window.
    PrepareBeep();
}

TApplication::~TApplication()
{
    m_fontDatabase.join();
}

int TApplication::Run(const std::function<TForm *()> &create)
{
    std::unique_ptr<TForm> mainWindow;
    try {
        mainWindow.reset(create());
        mainWindow->show();
    } catch (...) {
        QMessageBox::critical(nullptr, applicationDisplayName(),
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

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportHandlerError(std::current_exception());
        return false;
    }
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

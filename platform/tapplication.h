// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The application object: creates the main window, runs the message loop
// and reports failures that escape an event handler or the start-up.
#pragma once

#include "queuedclose.h"

#include <QApplication>
#include <QPointer>

#include <exception>
#include <functional>

namespace platform {

class TForm;

class TApplication : public QApplication
{
    Q_OBJECT
public:
    // argv[0] must be the program's own path, not the name it was started
    // by: Qt looks for its first plugins beside it (see app/main.cpp).
    // From then on plugins come only from Qt's installed folder and
    // QT_PLUGIN_PATH.
    TApplication(int &argc, char **argv);

    // Creates the main window with create(), shows it and runs the message
    // loop. A failure while creating or setting up the window is shown in a
    // message box and ends the program with a non-zero code.
    int Run(const std::function<TForm *()> &create);

    // A handler's failure: shown with the offer to end the program.
    static void ReportHandlerError(const std::exception_ptr &error);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // SIGTERM and SIGINT end the message loop, as closing the window does,
    // so the program shuts down in order when the session ends.
    void quitOnTerminationSignals();

    QPointer<TForm> m_mainWindow;
    QueuedClose m_queuedClose;
};

// Runs an event handler so that no exception crosses the Qt event loop:
// a failure is reported with ReportHandlerError and the loop goes on.
template <typename Handler>
void Dispatch(Handler &&handler) noexcept
{
    try {
        handler();
    } catch (...) {
        TApplication::ReportHandlerError(std::current_exception());
    }
}

// True when a window system can be reached, so the program can fail with
// one clear line instead of Qt's abort when there is none. Honours
// QT_QPA_PLATFORM and the command line's -display as Qt will; when the
// platform is left to Qt, it is set to the one that was found to work.
bool DisplayAvailable(int argc, char **argv, QString *why);

// From now on Qt's messages show every control and invisible character
// visibly and are cut short, since they quote the environment (a platform
// named in QT_QPA_PLATFORM, say); a fatal one, Qt's word that the window
// cannot start, is one such line on standard error and status 1, not an
// abort.
void ShowQtMessagesVisibly();

} // namespace platform

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A window with its features, as the program opens it, whose copy
// formats a test drives from outside, a line at a time on standard input
// (fields split by tabs), each answered by one line on standard output:
//   menu                      the row menu's copy entries, tab-separated
//   add NAME TEMPLATE         "ok", or "no" and the reason
//   edit INDEX NAME TEMPLATE  the same
//   remove INDEX              the same
//   export                    "dialog" once the export's file dialog is
//                             shown (then cancelled)
// It says "ready" once its first rows are there. Its settings are where
// XDG_CONFIG_HOME says, as the program's are.
#include "composer.h"
#include "copyformats.h"
#include "paletteexport.h"
#include "platform/tapplication.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void answer(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void answer(bool done, const QString &why)
{
    answer(done ? QStringLiteral("ok") : QStringLiteral("no\t") + why);
}

} // namespace

int main(int argc, char *argv[])
{
    platform::TApplication application(argc, argv);
    TForm1 form;
    installFeatures(form);
    if (!fixture::started(form))
        return 3;
    auto *formats = form.findChild<CopyFormats *>(QStringLiteral("copyFormats"));
    if (!formats)
        return 3;
    answer(QStringLiteral("ready"));
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(u'\t');
        const QString &command = words.first();
        QString why;
        if (command == u"menu") {
            QMenu menu;
            formats->addMenuTo(menu);
            QStringList texts;
            for (const QAction *action : menu.actions())
                texts << action->text();
            answer(texts.join(u'\t'));
        } else if (command == u"add" && words.size() == 3) {
            answer(formats->add(CopyFormat{words[1], words[2]}, &why), why);
        } else if (command == u"edit" && words.size() == 4) {
            answer(formats->edit(words[1].toInt(), CopyFormat{words[2], words[3]}, &why), why);
        } else if (command == u"remove" && words.size() == 2) {
            answer(formats->remove(words[1].toInt(), &why), why);
        } else if (command == u"export") {
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &poll, [&poll] {
                if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                    poll.stop();
                    answer(QStringLiteral("dialog"));
                    dialog->reject();
                }
            });
            poll.start(10);
            form.findChild<PaletteExport *>()->action()->trigger();
        } else {
            answer(QStringLiteral("unknown\t") + QString::fromStdString(line));
        }
    }
    return 0;
}

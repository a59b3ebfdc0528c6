// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The window with every feature, as the program opens it, and what the
// feature tests read of it: the view model's current row and the rows'
// identifiers.
#pragma once

#include "composer.h"
#include "viewmodel.h"
#include "windowfixture.h"

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "qtext.h"
#endif

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace fixture {

// The user's settings of a test: a folder of its own, empty at its
// start, never the settings of whoever runs the suite.
inline QString privateSettings()
{
    static QTemporaryDir folder;
    static const bool set = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        // The desktop's folder for settings, where the copy formats are.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
        return true;
    }();
    Q_UNUSED(set);
    return folder.path();
}

// A window with its features, shown with its first rows.
inline std::unique_ptr<TForm1> startedWithFeatures(bool activate = true)
{
    privateSettings();
    auto form = std::make_unique<TForm1>();
    installFeatures(*form);
    return started(*form, activate) ? std::move(form) : nullptr;
}

inline ViewModel *model(const std::unique_ptr<TForm1> &form)
{
    return form->findChild<ViewModel *>(QStringLiteral("viewModel"));
}

inline QString identifier(const std::unique_ptr<TForm1> &form, int entry)
{
    return entry ? toQString(form->colors().Identifier(entry)) : QString();
}

inline int currentRow(const std::unique_ptr<TForm1> &form)
{
    return form->rows().rowOfEntry(model(form)->currentEntry());
}

inline QString currentIdentifier(const std::unique_ptr<TForm1> &form)
{
    return identifier(form, model(form)->currentEntry());
}

// The catalogue entry of an identifier, 0 for none.
inline int entryOf(const std::unique_ptr<TForm1> &form, const QString &name)
{
    for (int entry = 1; entry <= form->colors().Count(); ++entry)
        if (identifier(form, entry) == name)
            return entry;
    return 0;
}

// The row showing an identifier, 0 for none.
inline int rowOf(const std::unique_ptr<TForm1> &form, const QString &name)
{
    for (const ColorRow &row : form->rows().rows())
        if (identifier(form, row.entry) == name)
            return row.row;
    return 0;
}

} // namespace fixture

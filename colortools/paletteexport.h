// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// "Export palette..." in the row menu: the rows shown, in their order, as
// a GIMP palette, CSS, JSON or CSV file, chosen in the file dialog (the
// desktop's own where there is one, which asks before it replaces a
// file). A GIMP palette of filtered rows is named after the filter text. The file is written whole
// or not at all; a failure says which path and why, and leaves nothing behind.
#pragma once

#include <QObject>

class QAction;
class ViewModel;
enum class PaletteFormat;

class PaletteExport : public QObject
{
    Q_OBJECT
public:
    explicit PaletteExport(ViewModel &model);

    QAction *action() const { return m_action; }
    // Writes the rows shown to path; false with the reason, and no file
    // changed, where it cannot.
    bool exportTo(const QString &path, PaletteFormat format, QString *why) const;
    // The format a file dialog filter or a file name's suffix stands for.
    static PaletteFormat formatFor(const QString &filter, const QString &path);

private:
    void chooseAndExport();

    ViewModel &m_model;
    QAction *m_action;
};

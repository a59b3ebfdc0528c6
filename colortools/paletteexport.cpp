// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "paletteexport.h"

#include "catalog/colorcatalog.h"
#include "palettefile/palettefile.h"
#include "palettefile/settingsfile.h"
#include "palettefile/wholefile.h"
#include "rowtable.h"
#include "text/excerpt.h"
#include "viewmodel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include <cstdio>

namespace {

const struct
{
    const char *filter;
    const char *suffix;
    PaletteFormat format;
} Filters[] = {{"GIMP palette (*.gpl)", "gpl", PaletteFormat::Gpl},
               {"CSS (*.css)", "css", PaletteFormat::Css},
               {"JSON (*.json)", "json", PaletteFormat::Json},
               {"CSV (*.csv)", "csv", PaletteFormat::Csv}};

// As much of a path as a message shows.
constexpr std::size_t PathExcerptLength = 80;

} // namespace

PaletteExport::PaletteExport(ViewModel &model)
    : QObject(&model), m_model(model),
      m_action(new QAction(QStringLiteral("Export palette..."), this))
{
    setObjectName(QStringLiteral("paletteExport"));
    m_action->setObjectName(QStringLiteral("exportPalette"));
    connect(m_action, &QAction::triggered, this, &PaletteExport::chooseAndExport);
}

PaletteFormat PaletteExport::formatFor(const QString &filter, const QString &path)
{
    for (const auto &f : Filters)
        if (path.endsWith(u'.' + QLatin1String(f.suffix), Qt::CaseInsensitive))
            return f.format;
    for (const auto &f : Filters)
        if (filter == QLatin1String(f.filter))
            return f.format;
    return PaletteFormat::Gpl;
}

bool PaletteExport::exportTo(const QString &path, PaletteFormat format, QString *why) const
{
    std::vector<int> entries;
    for (const ColorRow &row : m_model.rows().rows())
        entries.push_back(row.entry);
    return writeWholeFile(
        path, paletteFile(m_model.colors(), entries, format, m_model.filterText()), why);
}

void PaletteExport::chooseAndExport()
{
    QStringList filters;
    for (const auto &f : Filters)
        filters << QString::fromLatin1(f.filter);
    QString filter = filters.first();
    // Qt's dialog reads Qt's own settings file first, and would wait on a
    // pipe put there.
    if (QString why; !SettingsFile::keepQtSettingsBounded(&why)) {
        static bool said = false;
        if (!said) {
            said = true;
            std::fprintf(stderr, "colorpalette: %s\n",
                         text::VisibleExcerpt(why.toStdString(), 1000).c_str());
        }
    }
    const QString path =
        QFileDialog::getSaveFileName(&m_model.window(), QStringLiteral("Export palette"),
                                     QDir::home().filePath(QStringLiteral("colour-palette.gpl")),
                                     filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    QString why;
    if (exportTo(path, formatFor(filter, path), &why))
        return;
    // The name as typed may be as long as the folder takes and hold any
    // byte: an excerpt of it, and the reason on a line of its own, keep the
    // box on the screen.
    const QString shownPath = QString::fromStdString(
        text::VisibleExcerpt(QFile::encodeName(path).toStdString(), PathExcerptLength));
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Export palette"),
        QStringLiteral("The palette could not be written to %1:\n%2").arg(shownPath, why),
        QMessageBox::Ok, &m_model.window());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "narrowing.h"

#include "catalog/colorcatalog.h"
#include "rowtable.h"
#include "text/excerpt.h"
#include "viewmodel.h"

namespace {

// " legible on white (AA)"; the background's name is the user's text
// where it is a colour text, so it is cut short as every outside text.
QString legibleOn(const ViewModel::Background &background, catalog::LegibleLevel level)
{
    return QStringLiteral(" legible on %1 (%2)")
        .arg(QString::fromStdString(text::VisibleExcerpt(background.name.toStdString())),
             QString::fromUtf8(catalog::LegibleLevelName(level)));
}

} // namespace

QString noMatchText(const ViewModel &model)
{
    // Typed or pasted, the text is the user's: cut short, its control
    // characters made visible.
    QString said = QStringLiteral("No colour");
    if (!model.filterText().isEmpty())
        said += QStringLiteral(" matches ") +
                QString::fromStdString(text::VisibleExcerpt(model.filterText().toStdString()));
    if (const std::optional<catalog::LegibleLevel> level = model.legibleLevel())
        said += legibleOn(model.background(), *level);
    return said;
}

QString shownText(const ViewModel &model)
{
    if (model.showsAll())
        return {};
    QString said =
        QStringLiteral("%1 of %2 colours").arg(model.rows().count()).arg(model.colors().Count());
    if (const std::optional<catalog::LegibleLevel> level = model.legibleLevel())
        said += legibleOn(model.background(), *level);
    return said;
}

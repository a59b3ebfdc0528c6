// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "viewmodel.h"

#include "catalog/colordistance.h"
#include "catalog/webnames.h"
#include "mainunit.h"
#include "qtext.h"
#include "text/excerpt.h"

#include <algorithm>

ViewModel::ViewModel(TForm1 &form) : QObject(&form), m_form(form)
{
    setObjectName(QStringLiteral("viewModel"));
    connect(&form, &TForm1::rowsRebuilt, this, &ViewModel::rowsRebuilt);
}

ViewModel::~ViewModel() = default;

namespace {

// Whether an entry passes the name filter (none when empty) and, with a
// least ratio, reaches it on the background.
bool passes(const catalog::ColorCatalog &colors, int entry, const std::string &filter,
            std::optional<double> ratio, const catalog::Rgb &background)
{
    if (!filter.empty() && !catalog::MatchesFilter(colors, entry, filter))
        return false;
    return !ratio || catalog::ReachesContrast(catalog::RgbOf(colors, entry), background, *ratio);
}

// " legible on white (AA)"; the background's name is the user's text
// where it is a colour text, so it is cut short as every outside text.
QString legibleOn(const ViewModel::Background &background, catalog::LegibleLevel level)
{
    return QStringLiteral(" legible on %1 (%2)")
        .arg(QString::fromStdString(text::VisibleExcerpt(background.name.toStdString())),
             QString::fromUtf8(catalog::LegibleLevelName(level)));
}

} // namespace

bool ViewModel::shows(int entry) const
{
    return passes(m_form.colors(), entry, m_filter.toStdString(), leastRatio(),
                  m_background.colour);
}

std::optional<double> ViewModel::leastRatio() const
{
    return m_legible ? std::optional(catalog::LeastRatio(*m_legible)) : std::nullopt;
}

QString ViewModel::noMatchText() const
{
    // Typed or pasted, the text is the user's: cut short, its control
    // characters made visible.
    QString text = QStringLiteral("No colour");
    if (!m_filter.isEmpty())
        text += QStringLiteral(" matches ") +
                QString::fromStdString(text::VisibleExcerpt(m_filter.toStdString()));
    if (m_legible)
        text += legibleOn(m_background, *m_legible);
    return text;
}

QString ViewModel::shownText() const
{
    if (showsAll())
        return {};
    QString text =
        QStringLiteral("%1 of %2 colours").arg(m_form.rows().count()).arg(m_form.colors().Count());
    if (m_legible)
        text += legibleOn(m_background, *m_legible);
    return text;
}

void ViewModel::setFilterText(const QString &text)
{
    if (text == m_filter)
        return;
    m_filter = text;
    showEntries();
}

void ViewModel::setLegibleLevel(std::optional<catalog::LegibleLevel> level)
{
    if (level == m_legible)
        return;
    m_legible = level;
    showEntries();
}

// The rows rebuilt for what the filter text and the legibility level let
// through, each worked out once for the rebuild.
void ViewModel::showEntries()
{
    if (showsAll()) {
        m_form.setShownEntries(nullptr);
    } else {
        m_form.setShownEntries([&colors = m_form.colors(), filter = m_filter.toStdString(),
                                ratio = leastRatio(), background = m_background.colour](int entry) {
            return passes(colors, entry, filter, ratio, background);
        });
    }
    emit filterChanged();
}

void ViewModel::setBackground(const Background &background)
{
    if (background == m_background)
        return;
    m_background = background;
    emit backgroundChanged();
    if (m_legible)
        showEntries();
}

ViewModel::Background ViewModel::backgroundOfEntry(int entry) const
{
    return {catalog::RgbOf(m_form.colors(), entry), entry,
            toQString(m_form.colors().Identifier(entry))};
}

int ViewModel::entryInView() const
{
    return m_current ? m_current : m_form.rows().entryAt(1);
}

void ViewModel::setCurrentEntry(int entry)
{
    if (!m_form.rows().rowOfEntry(entry))
        entry = 0;
    if (entry == m_current)
        return;
    m_current = entry;
    emit currentEntryChanged(entry);
}

void ViewModel::bringToView(int entry)
{
    if (!shows(entry))
        setFilterText(QString());
    if (!shows(entry))
        setLegibleLevel(std::nullopt);
    if (!m_form.rows().rowOfEntry(entry))
        return;
    if (entry != m_current) {
        m_current = entry;
        emit currentEntryChanged(entry);
    }
    emit entryBrought(entry);
}

void ViewModel::setMarkedEntry(int entry)
{
    if (entry == m_marked)
        return;
    m_marked = entry;
    emit markedEntryChanged();
}

void ViewModel::setVision(std::optional<catalog::Vision> vision)
{
    if (vision == m_vision)
        return;
    m_vision = vision;
    emit visionChanged();
}

void ViewModel::setSeverity(int tenths)
{
    tenths = std::clamp(tenths, 1, 10);
    if (tenths == m_severity)
        return;
    m_severity = tenths;
    emit visionChanged();
}

int ViewModel::simulatedTenths() const
{
    return m_vision == catalog::Vision::Achromat ? 10 : m_severity;
}

QString ViewModel::visionTitle(std::optional<catalog::Vision> vision, int tenths)
{
    if (!vision)
        return QStringLiteral("Normal vision");
    QString stem;
    switch (*vision) {
    case catalog::Vision::Protan:
        stem = QStringLiteral("Protan");
        break;
    case catalog::Vision::Deutan:
        stem = QStringLiteral("Deuteran");
        break;
    case catalog::Vision::Tritan:
        stem = QStringLiteral("Tritan");
        break;
    case catalog::Vision::Achromat:
        return QStringLiteral("Achromatopsia");
    }
    if (tenths >= 10)
        return stem + QStringLiteral("opia");
    return stem + QStringLiteral("omaly, severity 0.%1").arg(tenths);
}

const catalog::NearestColors &ViewModel::nearest()
{
    if (!m_nearest)
        m_nearest = std::make_unique<catalog::NearestColors>(m_form.colors());
    return *m_nearest;
}

// A rebuild keeps the current entry where it is still shown; where it is
// not (or none was), the first row is current, and none is when the list is
// empty.
void ViewModel::rowsRebuilt()
{
    const RowTable &rows = m_form.rows();
    if (!m_current || !rows.rowOfEntry(m_current))
        m_current = rows.entryAt(1);
    if (m_marked && !rows.rowOfEntry(m_marked))
        m_marked = 0;
    emit currentEntryChanged(m_current);
}

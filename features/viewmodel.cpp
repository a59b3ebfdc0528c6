// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "viewmodel.h"

#include "catalog/colordistance.h"
#include "catalog/webnames.h"
#include "mainunit.h"
#include "text/excerpt.h"

// Holds the state that the parts of the window share: the filter text, the current and the marked
// entry, and the simulated vision. Each setter returns early when its value is unchanged and
// otherwise stores it before it signals, so a slot reads the new state. Entry 0 stands for none.
// The rows themselves belong to the form, whose rowsRebuilt signal brings the current and marked
// entries back in line with what is shown.
ViewModel::ViewModel(TForm1 &form) : QObject(&form), m_form(form)
{
    setObjectName(QStringLiteral("viewModel"));
    connect(&form, &TForm1::rowsRebuilt, this, &ViewModel::rowsRebuilt);
}

ViewModel::~ViewModel() = default;

bool ViewModel::shows(int entry) const
{
    return m_filter.isEmpty() ||
           catalog::MatchesFilter(m_form.colors(), entry, m_filter.toStdString());
}

QString ViewModel::noMatchText() const
{
    // Typed or pasted, the text is the user's: cut short, its control
    // characters made visible.
    return QStringLiteral("No colour matches ") +
           QString::fromStdString(platform::VisibleExcerpt(m_filter.toStdString()));
}

void ViewModel::setFilterText(const QString &text)
{
    if (text == m_filter)
        return;
    m_filter = text;
    if (text.isEmpty()) {
        m_form.setShownEntries(nullptr);
    } else {
        const std::string wanted = text.toStdString();
        const catalog::ColorCatalog &colors = m_form.colors();
        // The predicate owns its copy of the text but only refers to the form's catalogue, so it
        // must not outlive that.
        m_form.setShownEntries(
            [&colors, wanted](int entry) { return catalog::MatchesFilter(colors, entry, wanted); });
    }
    emit filterChanged();
}

int ViewModel::entryInView() const
{
    return m_current ? m_current : m_form.rows().entryAt(1);
}

void ViewModel::setCurrentEntry(int entry)
{
    // An entry without a row, filtered out for instance, counts as none.
    if (!m_form.rows().rowOfEntry(entry))
        entry = 0;
    if (entry == m_current)
        return;
    m_current = entry;
    emit currentEntryChanged(entry);
}

void ViewModel::bringToView(int entry)
{
    // A filter that hides the entry is dropped first, or there would be no row to bring.
    if (!shows(entry))
        setFilterText(QString());
    if (!m_form.rows().rowOfEntry(entry))
        return;
    if (entry != m_current) {
        m_current = entry;
        emit currentEntryChanged(entry);
    }
    // Sent even when the entry was current already, so that asking again still brings it.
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

QString ViewModel::visionTitle(std::optional<catalog::Vision> vision)
{
    if (!vision)
        return QStringLiteral("Normal vision");
    switch (*vision) {
    case catalog::Vision::Protan:
        return QStringLiteral("Protanopia");
    case catalog::Vision::Deutan:
        return QStringLiteral("Deuteranopia");
    case catalog::Vision::Tritan:
        break;
    }
    return QStringLiteral("Tritanopia");
}

const catalog::NearestColors &ViewModel::nearest()
{
    // Built on the first call and kept for later ones.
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
    // Sent even if the entry is the same, unlike in setCurrentEntry.
    emit currentEntryChanged(m_current);
}

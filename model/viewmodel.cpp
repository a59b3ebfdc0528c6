// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "viewmodel.h"

#include "catalog/webnames.h"
#include "mainunit.h"
#include "qtext.h"

#include <algorithm>

// Holds the view's state and turns changes of it into rebuilt rows and signals. Setters return
// early on an equal value, so a handler that sets the same value again starts no loop. A new
// filter text or legibility level goes through showEntries, which hands the form a predicate; the
// form's rowsRebuilt then runs reconcile, which mends the current and marked entries before it
// emits this object's own rowsRebuilt. Features should therefore follow the model's signal, not
// the form's.
ViewModel::ViewModel(TForm1 &form) : QObject(&form), m_form(form), m_nearest(form.colors())
{
    setObjectName(QStringLiteral("viewModel"));
    connect(&form, &TForm1::rowsRebuilt, this, &ViewModel::reconcile);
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
    // Without a ratio the background plays no part.
    return !ratio || catalog::ReachesContrast(catalog::RgbOf(colors, entry), background, *ratio);
}

} // namespace

const catalog::ColorCatalog &ViewModel::colors() const
{
    return m_form.colors();
}

const RowTable &ViewModel::rows() const
{
    return m_form.rows();
}

void ViewModel::copyText(const QString &text) const
{
    m_form.copyText(text);
}

QWidget &ViewModel::window() const
{
    return m_form;
}

QRect ViewModel::topBarSpace() const
{
    return m_form.topBarSpace();
}

void ViewModel::setSidePane(QWidget *pane, int width)
{
    m_form.setSidePane(pane, width);
}

bool ViewModel::shows(int entry) const
{
    return passes(m_form.colors(), entry, m_filter.toStdString(), leastRatio(), m_background.color);
}

std::optional<double> ViewModel::leastRatio() const
{
    return m_legible ? std::optional(catalog::LeastRatio(*m_legible)) : std::nullopt;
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
        // Filter, ratio and background are captured by value, so the predicate keeps testing what
        // held at this call even after the members change.
        m_form.setShownEntries([&colors = m_form.colors(), filter = m_filter.toStdString(),
                                ratio = leastRatio(), background = m_background.color](int entry) {
            return passes(colors, entry, filter, ratio, background);
        });
    }
    emit filterChanged();
}

void ViewModel::setBackground(const Background &background)
{
    // Entry and name are compared too: the same colour under another name counts as a change.
    if (background == m_background)
        return;
    m_background = background;
    emit backgroundChanged();
    // Only a legibility level makes the shown entries depend on the background.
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
    // Turned to 0 before the comparison: asking for a hidden entry while none is current emits
    // nothing.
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
    // The level goes only where clearing the text was not enough.
    if (!shows(entry))
        setLegibleLevel(std::nullopt);
    if (!m_form.rows().rowOfEntry(entry))
        return;
    // Clearing a filter may have run reconcile and moved the current entry, so it is compared as
    // it stands now.
    if (entry != m_current) {
        m_current = entry;
        emit currentEntryChanged(entry);
    }
    // Sent even where the entry was already current, as its row may be out of view.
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
    // Clamped before the comparison: 15 at severity 10 changes nothing.
    tenths = std::clamp(tenths, 1, 10);
    if (tenths == m_severity)
        return;
    m_severity = tenths;
    emit visionChanged();
}

int ViewModel::simulatedTenths() const
{
    // The stored severity stays: at 4, achromatopsia gives 10, and another vision gives 4 again.
    return m_vision == catalog::Vision::Achromat ? 10 : m_severity;
}

// A rebuild keeps the current entry where it is still shown; where it is
// not (or none was), the first row is current, and none is when the list is
// empty.
void ViewModel::reconcile()
{
    const RowTable &rows = m_form.rows();
    if (!m_current || !rows.rowOfEntry(m_current))
        m_current = rows.entryAt(1);
    // A mark is dropped, never moved to another row.
    if (m_marked && !rows.rowOfEntry(m_marked))
        m_marked = 0;
    emit rowsRebuilt();
    // Sent even for an unchanged entry, since its row may have moved.
    emit currentEntryChanged(m_current);
}

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rowcolors.h"

#include "catalog/colorcatalog.h"
#include "catalog/colortext.h"
#include "platform/tscrollbox.h"
#include "rowtable.h"
#include "viewmodel.h"

RowColors::RowColors(ViewModel &model) : QObject(&model), m_model(model)
{
    setObjectName(QStringLiteral("rowColors"));
    // A rebuild makes the rows anew in their true colours and unmarked.
    connect(&model, &ViewModel::rowsRebuilt, this, [this] {
        // Forgets the old row number, or drawMarked() would return early when the marked entry
        // lands on the same row: marked 5 before and 5 after, the new row 5 would stay unmarked.
        m_markedRow = 0;
        if (m_model.vision())
            drawAll();
        drawMarked();
    });
    connect(&model, &ViewModel::visionChanged, this, &RowColors::drawAll);
    connect(&model, &ViewModel::markedEntryChanged, this, &RowColors::drawMarked);
}

// Starts from the catalog's colour each time, not the one on screen, so repeated simulations never
// add up and switching the vision off brings the true colour back.
void RowColors::draw(int row) const
{
    const ColorRow *shown = m_model.rows().row(row);
    if (!shown)
        return;
    catalog::Rgb color = catalog::RgbOf(m_model.colors(), shown->entry);
    if (const std::optional<catalog::Vision> vision = m_model.vision())
        color = catalog::Simulate(color, *vision, m_model.simulatedTenths());
    std::optional<QColor> caption;
    if (shown->entry == m_model.markedEntry())
        caption =
            m_model.rows().box()->palette().color(QPalette::Active, QPalette::HighlightedText);
    shown->setColors(QColor(color.red, color.green, color.blue), caption);
}

void RowColors::drawAll()
{
    for (int row = 1; row <= m_model.rows().count(); ++row)
        draw(row);
}

void RowColors::drawMarked()
{
    const int marked = m_model.rows().rowOfEntry(m_model.markedEntry());
    if (marked == m_markedRow)
        return;
    const int before = m_markedRow;
    // Both rows go through the same draw(), which asks the model which entry is marked: the old
    // row loses its caption colour there and the new one gains it.
    m_markedRow = marked;
    draw(before);
    draw(marked);
}

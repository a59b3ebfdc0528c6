// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "typeahead.h"

#include "catalog/colorcatalog.h"
#include "keyrouter.h"
#include "platform/tscrollbox.h"
#include "qtext.h"
#include "rowtable.h"
#include "viewmodel.h"

#include <QKeyEvent>

// Keys the router hands over reach takeKey, which edits the search text, and type, which tries
// that text grown by the new letter on the rows. findFrom walks the rows from the current one and
// brings the first match to view; only after a match is the grown text kept. The time of the last
// key decides whether the next letter extends the search or starts it again, so type asks paused
// before keyTyped stamps the clock.
TypeAhead::TypeAhead(ViewModel &model)
    : QObject(&model), m_model(model), m_rows(model.rows()), m_clock([] {
          return std::chrono::duration_cast<std::chrono::milliseconds>(
              std::chrono::steady_clock::now().time_since_epoch());
      })
{
    setObjectName(QStringLiteral("typeAhead"));
    KeyRouter::of(model).handle(
        KeyRouter::Handler::TypeAhead,
        [this](KeyRouter::Key, QKeyEvent &event, QWidget &) { return takeKey(event); });
}

bool TypeAhead::paused() const
{
    // A count below zero means no key has come yet, which counts as a pause.
    return m_lastTyped.count() < 0 || m_clock() - m_lastTyped > DefaultPause;
}

void TypeAhead::keyTyped()
{
    m_lastTyped = m_clock();
}

bool TypeAhead::findFrom(int row, const QString &text)
{
    const int rows = m_rows.count();
    const catalog::ColorCatalog &colors = m_model.colors();
    for (int i = 0; i < rows; ++i) {
        // Rows count from 1 and the walk wraps: from row 4 of 5 it tries 4, 5, 1, 2, 3.
        const int candidate = (row - 1 + i) % rows + 1;
        const QString identifier =
            toQString(colors.Identifier(m_rows.entryAt(candidate))).toLower();
        if (identifier.startsWith(text) ||
            (identifier.startsWith(u"cl") && identifier.mid(2).startsWith(text))) {
            m_model.bringToView(m_rows.entryAt(candidate));
            return true;
        }
    }
    return false;
}

void TypeAhead::type(const QString &typed)
{
    if (paused())
        m_search.clear();
    keyTyped();
    const QString text = m_search + typed.toLower();
    // A character that finds nothing is dropped; the row stays.
    const int current = m_rows.rowOfEntry(m_model.currentEntry());
    if (findFrom(std::max(1, current), text))
        m_search = text;
}

bool TypeAhead::takeKey(const QKeyEvent &event)
{
    // Row 0 means no current row; the key is then left unhandled.
    if (!m_rows.rowOfEntry(m_model.currentEntry()))
        return false;
    const QKeyEvent *key = &event;
    switch (key->key()) {
    case Qt::Key_Backspace:
        m_search.chop(1);
        keyTyped();
        return true;
    case Qt::Key_Escape:
        m_search.clear();
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        type(text);
        return true;
    }
    return false;
}

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// "Background" in the row menu: the colour contrast is judged on, white
// at every start, black, the current row's constant ("Use as
// background") or a colour text typed or pasted into a small field, read
// as every colour input is. And "Only legible on the background", which
// narrows the rows to the constants that reach a level on it (AA unless
// another is chosen), together with the filter text. The choice stays
// until changed; none is remembered across runs.
#pragma once

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/legibility.h"
#endif

#include <QObject>
#include <QPointer>

class QInputDialog;
class QMenu;
class ViewModel;

class BackgroundChoice : public QObject
{
    Q_OBJECT
public:
    explicit BackgroundChoice(ViewModel &model);

    // Adds the "Background" submenu to a row menu being opened; made anew
    // each time, so that its checks say what is chosen now.
    void addMenuTo(QMenu &menu);
    // The small field for a colour text; open until answered.
    void askForColorText();
    // A colour text as the background; false, with the reason, and
    // nothing changed, where it is no colour.
    bool useColorText(const QString &text, QString *why = nullptr);
    // The level the legibility filter narrows to when it is turned on.
    catalog::LegibleLevel level() const { return m_level; }

private:
    ViewModel &m_model;
    catalog::LegibleLevel m_level = catalog::LegibleLevel::AA;
    QPointer<QInputDialog> m_ask;
};

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The rows as a colour-blind eye sees them: while a simulation is chosen,
// every swatch and both samples of every row are drawn in the model's
// colour for that vision (full severity), the identifiers, captions and
// accessible names keep the true values, and a label in the top bar says
// which vision is simulated. Normal vision draws every row exactly as it
// was made. Chosen with Ctrl+0 to Ctrl+3 or the row menu's "Colour
// vision"; not remembered across runs.
#pragma once

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/colorvision.h"
#endif

#include <QObject>

#include <optional>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class TForm1;

class VisionSimulation : public QObject
{
    Q_OBJECT
public:
    explicit VisionSimulation(TForm1 *form);

    std::optional<catalog::Vision> vision() const { return m_vision; }
    void setVision(std::optional<catalog::Vision> vision);
    // "Deuteranopia" and so on; "Normal vision" for none.
    static QString visionTitle(std::optional<catalog::Vision> vision);
    // The "Colour vision" submenu, for the row menu.
    QAction *menuAction() const;

signals:
    void visionChanged();

private:
    void drawRows();

    TForm1 *m_form;
    std::optional<catalog::Vision> m_vision;
    QMenu *m_menu;
    QActionGroup *m_choices;
    QLabel *m_label;
};

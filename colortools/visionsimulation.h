// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The rows as a colour-blind eye sees them: Ctrl+0 to Ctrl+4 or the row
// menu's "Colour vision" set the view model's vision (Ctrl+4:
// achromatopsia), and for the three dichromacies a control at the right
// of the top bar sets the severity, 0.1 to 1.0 in steps of 0.1; the
// status line says which is simulated. What the rows and the details
// draw for it is theirs to follow. Not remembered across runs.
#pragma once

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/colorvision.h"
#endif

#include <QList>
#include <QObject>

#include <optional>

class QAction;
class QActionGroup;
class QDoubleSpinBox;
class QMenu;
class ViewModel;

class VisionSimulation : public QObject
{
    Q_OBJECT
public:
    explicit VisionSimulation(ViewModel &model);

    // Adds the "Colour vision" submenu to a row menu being opened.
    void addMenuTo(QMenu &menu);

private:
    void visionChanged();
    void showSeverity(bool shown);

    ViewModel &m_model;
    QActionGroup *m_choices;
    // Each made when first needed.
    QMenu *m_menu = nullptr;
    QDoubleSpinBox *m_severity = nullptr;
};

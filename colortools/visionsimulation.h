// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The rows as a colour-blind eye sees them: Ctrl+0 to Ctrl+4 or the row
// menu's "Colour vision" set the view model's vision (Ctrl+4:
// achromatopsia), a label in the top bar says which vision is simulated,
// and for the three dichromacies a control beside it sets the severity,
// 0.1 to 1.0 in steps of 0.1 ("Simulating deuteranomaly, severity 0.6").
// What the rows and the details draw for it is theirs to follow. Not
// remembered across runs.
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
class QLabel;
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
    QLabel *m_label = nullptr;
    QDoubleSpinBox *m_severity = nullptr;
};

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Everything about the current row's constant, beside the rows: its
// identifier and a large swatch in its true colour, its values (RGB
// triple, value text, decimal, web colour, CIE L*a*b*), its WCAG contrast
// on white and on black, the three nearest other constants and, while a
// colour-vision simulation is on, the simulated colour and the constants
// it becomes confusable with. It follows the view model: the current row
// of the list, the first row's while none is current, nothing while the
// list is empty. Shown in the window's side area with F9 or "Show
// details". Each line copies its value by a double click, or by Ctrl+C or
// Return once it has the focus, the way the window copies.
#pragma once

#include <QFrame>

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/colorvision.h"
#endif

#include <optional>
#include <vector>

class QVBoxLayout;
class ViewModel;
namespace platform {
class TShape;
}

class DetailsPane : public QFrame
{
    Q_OBJECT
public:
    static constexpr int Width = 260;

    DetailsPane(ViewModel &model, QWidget *parent);
    ~DetailsPane() override;

    // The lines shown, as they read.
    QStringList lines() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void addLine(const QString &text, const QString &copied, bool emphasised = false);

    ViewModel &m_model;
    platform::TShape *m_swatch;
    platform::TShape *m_simulatedSwatch;
    QVBoxLayout *m_lines;
    std::vector<catalog::ConfusablePair> m_pairs;
    std::optional<catalog::Vision> m_pairsVision;
};

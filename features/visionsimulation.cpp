// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "visionsimulation.h"

#include "mainunit.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>

namespace {

// In the top bar's free space, after the filter field, before the check
// box.
constexpr QRect LabelPlace(520, 17, 146, 20);

} // namespace

VisionSimulation::VisionSimulation(TForm1 *form)
    : QObject(form), m_form(form), m_menu(new QMenu(QStringLiteral("Colour vision"), form)),
      m_choices(new QActionGroup(this)), m_label(new QLabel(form))
{
    setObjectName(QStringLiteral("visionSimulation"));
    m_menu->setObjectName(QStringLiteral("colourVisionMenu"));
    const std::optional<catalog::Vision> visions[] = {
        std::nullopt, catalog::Vision::Protan, catalog::Vision::Deutan, catalog::Vision::Tritan};
    for (int i = 0; i < 4; ++i) {
        const std::optional<catalog::Vision> vision = visions[i];
        QAction *choice = m_menu->addAction(visionTitle(vision));
        choice->setCheckable(true);
        choice->setChecked(i == 0);
        choice->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + i)));
        choice->setShortcutVisibleInContextMenu(true);
        m_choices->addAction(choice);
        form->addAction(choice);
        connect(choice, &QAction::triggered, this, [this, vision] { setVision(vision); });
    }
    m_label->setObjectName(QStringLiteral("visionLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setGeometry(LabelPlace);
    m_label->hide();
    // A sort makes the rows anew in their true colours: drawn as the eye
    // sees them again before they reach the screen.
    connect(form->rowBox(), &platform::TScrollBox::WindowUpdateResumed, this, [this] {
        if (m_vision)
            drawRows();
    });
}

QString VisionSimulation::visionTitle(std::optional<catalog::Vision> vision)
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

QAction *VisionSimulation::menuAction() const
{
    return m_menu->menuAction();
}

void VisionSimulation::setVision(std::optional<catalog::Vision> vision)
{
    if (vision == m_vision)
        return;
    m_vision = vision;
    const int chosen = vision ? static_cast<int>(*vision) + 1 : 0;
    m_choices->actions().at(chosen)->setChecked(true);
    drawRows();
    if (vision) {
        m_label->setText(QStringLiteral("Simulating ") + visionTitle(vision).toLower());
        m_label->show();
        QAccessibleEvent shown(m_label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&shown);
    } else {
        m_label->hide();
    }
    emit visionChanged();
}

void VisionSimulation::drawRows()
{
    const catalog::ColorCatalog &colors = m_form->colors();
    for (const ColourRow &row : m_form->rows().rows()) {
        if (!row.whole())
            continue;
        catalog::Rgb color = catalog::RgbOf(colors, row.entry);
        if (m_vision)
            color = catalog::Simulate(color, *m_vision);
        const QColor shown(color.red, color.green, color.blue);
        row.swatch->setBrushColor(shown);
        row.onWhite->setPenColor(shown);
        row.onBlack->setPenColor(shown);
    }
}

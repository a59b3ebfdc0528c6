// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "visionsimulation.h"

#include "mainunit.h"
#include "viewmodel.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>

namespace {

// After the filter field in the top bar, level with the check box.
constexpr int LabelLeft = 128;
constexpr int LabelTop = 9;
constexpr int LabelHeight = 20;

// The position is both the digit of the shortcut and the index of the action, so visionChanged
// depends on this order.
const std::optional<catalog::Vision> Visions[] = {std::nullopt, catalog::Vision::Protan,
                                                  catalog::Vision::Deutan, catalog::Vision::Tritan};

} // namespace

VisionSimulation::VisionSimulation(ViewModel &model)
    : QObject(&model), m_model(model), m_choices(new QActionGroup(this))
{
    setObjectName(QStringLiteral("visionSimulation"));
    for (int i = 0; i < 4; ++i) {
        const std::optional<catalog::Vision> vision = Visions[i];
        auto *choice = new QAction(ViewModel::visionTitle(vision), m_choices);
        choice->setCheckable(true);
        choice->setChecked(i == 0);
        // The third choice, i = 2, gets Ctrl+2.
        choice->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + i)));
        choice->setShortcutVisibleInContextMenu(true);
        // An action in a menu alone has no shortcut until that menu exists; on the form it works
        // from the start.
        model.form().addAction(choice);
        // Only the user's choice sends triggered; the setChecked in visionChanged does not, so the
        // two cannot call each other in a loop.
        connect(choice, &QAction::triggered, &model, [&model, vision] { model.setVision(vision); });
    }
    connect(&model, &ViewModel::visionChanged, this, &VisionSimulation::visionChanged);
}

void VisionSimulation::addMenuTo(QMenu &menu)
{
    // One submenu, owned by the form, serves every call, as addMenu takes no ownership.
    if (!m_menu) {
        m_menu = new QMenu(QStringLiteral("Colour vision"), &m_model.form());
        m_menu->setObjectName(QStringLiteral("colourVisionMenu"));
        m_menu->addActions(m_choices->actions());
    }
    menu.addMenu(m_menu);
}

void VisionSimulation::visionChanged()
{
    const std::optional<catalog::Vision> vision = m_model.vision();
    // Place 0 is normal vision, so the enum's values move up by one: a value of 1 picks the action
    // at 2.
    const int chosen = vision ? static_cast<int>(*vision) + 1 : 0;
    // The group is exclusive, so this also unchecks the previous choice, whichever way the vision
    // was set.
    m_choices->actions().at(chosen)->setChecked(true);
    if (!vision) {
        if (m_label)
            m_label->hide();
        return;
    }
    if (!m_label) {
        TForm1 &form = m_model.form();
        m_label = new QLabel(&form);
        m_label->setObjectName(QStringLiteral("visionLabel"));
        m_label->setTextFormat(Qt::PlainText);
        const QRect space = form.topBarSpace();
        // The offset comes off the width too, to keep the right edge within the free space: 300
        // wide leaves 172.
        m_label->setGeometry(space.left() + LabelLeft, space.top() + LabelTop,
                             space.width() - LabelLeft, LabelHeight);
    }
    m_label->setText(QStringLiteral("Simulating ") + ViewModel::visionTitle(vision).toLower());
    m_label->show();
    QAccessibleEvent shown(m_label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&shown);
}

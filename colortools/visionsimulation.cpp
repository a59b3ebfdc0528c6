// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "visionsimulation.h"

#include "rowtable.h"
#include "viewmodel.h"
#include "visiontitle.h"

#include <QAction>
#include <QActionGroup>
#include <QDoubleSpinBox>
#include <QMenu>

namespace {

// At the right end of the top bar's free space.
constexpr int SeverityWidth = 64;
constexpr int SeverityHeight = 24;

// The place in this list is both the digit of the shortcut and the index of the action.
// visionChanged() finds the action as the enum value plus one, so the order here must follow that
// of catalog::Vision, with "none" first.
const std::optional<catalog::Vision> Visions[] = {std::nullopt, catalog::Vision::Protan,
                                                  catalog::Vision::Deutan, catalog::Vision::Tritan,
                                                  catalog::Vision::Achromat};

bool hasSeverity(std::optional<catalog::Vision> vision)
{
    return vision && *vision != catalog::Vision::Achromat;
}

} // namespace

VisionSimulation::VisionSimulation(ViewModel &model)
    : QObject(&model), m_model(model), m_choices(new QActionGroup(this))
{
    setObjectName(QStringLiteral("visionSimulation"));
    for (int i = 0; i < 5; ++i) {
        const std::optional<catalog::Vision> vision = Visions[i];
        auto *choice = new QAction(visionTitle(vision), m_choices);
        choice->setCheckable(true);
        choice->setChecked(i == 0);
        choice->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + i)));
        choice->setShortcutVisibleInContextMenu(true);
        model.window().addAction(choice);
        // Connected to triggered, which setChecked() does not emit, so the check mark set in
        // visionChanged() does not call setVision() again.
        connect(choice, &QAction::triggered, &model, [&model, vision] { model.setVision(vision); });
    }
    connect(&model, &ViewModel::visionChanged, this, &VisionSimulation::visionChanged);
}

void VisionSimulation::addMenuTo(QMenu &menu)
{
    // The submenu is made once and added to each row menu after that. It shows the group's own
    // actions, so its check marks are the ones visionChanged() sets.
    if (!m_menu) {
        m_menu = new QMenu(QStringLiteral("Colour vision"), &m_model.window());
        m_menu->setObjectName(QStringLiteral("colorVisionMenu"));
        m_menu->addActions(m_choices->actions());
    }
    menu.addMenu(m_menu);
}

void VisionSimulation::visionChanged()
{
    const std::optional<catalog::Vision> vision = m_model.vision();
    // No vision gives action 0, and an enum value of 1 gives action 2. Checking one action
    // unchecks the others, as the group is exclusive.
    const int chosen = vision ? static_cast<int>(*vision) + 1 : 0;
    m_choices->actions().at(chosen)->setChecked(true);
    showSeverity(hasSeverity(vision));
}

void VisionSimulation::showSeverity(bool shown)
{
    if (!shown) {
        if (m_severity)
            m_severity->hide();
        return;
    }
    if (!m_severity) {
        m_severity = new QDoubleSpinBox(&m_model.window());
        m_severity->setObjectName(QStringLiteral("severity"));
        m_severity->setAccessibleName(QStringLiteral("Severity"));
        m_severity->setRange(0.1, 1.0);
        m_severity->setSingleStep(0.1);
        m_severity->setDecimals(1);
        // "0.6" as the label says it, whatever the locale.
        m_severity->setLocale(QLocale::c());
        // Each step redraws the rows: typed digits wait for the whole value.
        m_severity->setKeyboardTracking(false);
        const QRect space = m_model.topBarSpace();
        // QRect::right() is one less than left plus width, hence the 1 added: a space from 100
        // with width 300 has right() 399, so the control starts at 336 and ends flush with the
        // space.
        m_severity->setGeometry(space.right() + 1 - SeverityWidth,
                                space.center().y() + 1 - SeverityHeight / 2, SeverityWidth,
                                SeverityHeight);
        // The model counts severity in whole tenths. Rounding keeps a product that falls just
        // under a whole number from being cut to the step below.
        connect(m_severity, &QDoubleSpinBox::valueChanged, &m_model,
                [this](double value) { m_model.setSeverity(qRound(value * 10)); });
    }
    // The value comes from the model here, so the signal is blocked; otherwise setValue() would
    // send the same severity back through setSeverity().
    const QSignalBlocker quiet(m_severity);
    m_severity->setValue(m_model.severity() / 10.0);
    m_severity->show();
}

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "detailspane.h"

#include "catalog/colordistance.h"
#include "catalog/contrast.h"
#include "catalog/webnames.h"
#include "mainunit.h"
#include "rownavigator.h"
#include "visionsimulation.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Below the top bar, level with the rows.
constexpr int Top = 54;
constexpr int Margin = 10;
const char *CopiedProperty = "copied";

QString contrastLine(const char *ground, const catalog::Rgb &color, const catalog::Rgb &on)
{
    const double ratio = catalog::ContrastRatio(color, on);
    QString grade = QString::fromLatin1(catalog::GradeName(catalog::GradeOf(ratio)));
    grade.replace(u'-', u' ');
    return QStringLiteral("On %1: %2:1, %3")
        .arg(QLatin1String(ground), QString::number(ratio, 'f', 2), grade);
}

} // namespace

DetailsPane::DetailsPane(TForm1 *form, RowNavigator *navigator, VisionSimulation *simulation)
    : QFrame(form), m_form(form), m_navigator(navigator), m_simulation(simulation),
      m_toggle(new QAction(QStringLiteral("Show details"), this)),
      m_swatch(new platform::TShape(this)), m_simulatedSwatch(new platform::TShape(this)),
      m_lines(new QVBoxLayout)
{
    setObjectName(QStringLiteral("detailsPane"));
    setAccessibleName(QStringLiteral("Details"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    m_swatch->setFixedHeight(60);
    m_swatch->setAccessibleName(QStringLiteral("Swatch"));
    m_simulatedSwatch->setFixedHeight(30);
    m_simulatedSwatch->setAccessibleName(QStringLiteral("Simulated swatch"));
    m_simulatedSwatch->hide();
    layout->addWidget(m_swatch);
    layout->addLayout(m_lines);
    layout->addWidget(m_simulatedSwatch);
    layout->addStretch();
    hide();

    m_toggle->setObjectName(QStringLiteral("showDetails"));
    m_toggle->setCheckable(true);
    m_toggle->setShortcut(QKeySequence(Qt::Key_F9));
    m_toggle->setShortcutVisibleInContextMenu(true);
    form->addAction(m_toggle);
    connect(m_toggle, &QAction::toggled, this, &DetailsPane::setShown);
    form->installEventFilter(this);
    connect(navigator, &RowNavigator::currentRowChanged, this, &DetailsPane::refresh);
    connect(simulation, &VisionSimulation::visionChanged, this, &DetailsPane::refresh);
}

DetailsPane::~DetailsPane() = default;

void DetailsPane::setShown(bool shown)
{
    if (shown == isVisible())
        return;
    // The window grows by the pane and shrinks back; the stored controls
    // keep their places.
    const int grow = shown ? Width : -Width;
    m_form->setSideArea(shown ? Width : 0);
    QRect frame = m_form->geometry().adjusted(0, 0, grow, 0);
    if (const QScreen *screen = m_form->screen()) {
        const QRect available = screen->availableGeometry();
        const int overflow = m_form->frameGeometry().right() + grow - available.right();
        if (overflow > 0)
            frame.moveLeft(std::max(
                available.left() + (m_form->geometry().left() - m_form->frameGeometry().left()),
                frame.left() - overflow));
    }
    m_form->setGeometry(frame);
    place();
    setVisible(shown);
    m_toggle->setChecked(shown);
    if (shown)
        refresh();
}

// In the strip the window grew by, level with the rows however the
// window is resized.
void DetailsPane::place()
{
    setGeometry(m_form->width() - Width, Top, Width - 20, m_form->rowBox()->height());
}

void DetailsPane::addLine(const QString &text, const QString &copied, bool emphasised)
{
    auto *line = new QLabel(text, this);
    line->setTextFormat(Qt::PlainText);
    line->setFocusPolicy(Qt::StrongFocus);
    line->setProperty(CopiedProperty, copied);
    line->setToolTip(QStringLiteral("Double click or Ctrl+C to copy %1").arg(copied));
    // Where the keyboard is, shown as a selection.
    line->setStyleSheet(QStringLiteral("QLabel:focus { background: palette(highlight); "
                                       "color: palette(highlighted-text); }"));
    if (emphasised) {
        QFont bold = line->font();
        bold.setBold(true);
        line->setFont(bold);
    }
    line->installEventFilter(this);
    m_lines->addWidget(line);
}

void DetailsPane::refresh()
{
    if (!isVisible())
        return;
    const catalog::ColorCatalog &colors = m_form->colors();
    int entry = m_navigator->currentEntry();
    if (!entry)
        entry = m_navigator->entryAt(1);
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!entry)
        return;
    const catalog::Rgb color = catalog::RgbOf(colors, entry);
    const QString identifier = m_navigator->fieldText(entry, RowNavigator::Field::Identifier);
    m_swatch->setBrushColor(QColor(color.red, color.green, color.blue));
    addLine(identifier, identifier, true);
    const QString triple = m_navigator->fieldText(entry, RowNavigator::Field::Triple);
    const QString value = m_navigator->fieldText(entry, RowNavigator::Field::ValueText);
    const QString decimal = m_navigator->fieldText(entry, RowNavigator::Field::Decimal);
    const QString web = m_navigator->fieldText(entry, RowNavigator::Field::WebColour);
    addLine(QStringLiteral("RGB: ") + triple, triple);
    addLine(QStringLiteral("Value: ") + value, value);
    addLine(QStringLiteral("Decimal: ") + decimal, decimal);
    addLine(QStringLiteral("Web: ") + web, web);
    const catalog::Lab lab = catalog::ToLab(color);
    const QString labText = QStringLiteral("%1, %2, %3")
                                .arg(lab.L, 0, 'f', 2)
                                .arg(lab.a, 0, 'f', 2)
                                .arg(lab.b, 0, 'f', 2);
    addLine(QStringLiteral("L*a*b*: ") + labText, labText);
    const catalog::CssCounterpart css = catalog::CounterpartOf(colors, entry);
    const QString cssName = QString::fromStdString(css.name);
    switch (css.status) {
    case catalog::CssStatus::Same:
        addLine(QStringLiteral("CSS %1, same value").arg(cssName), cssName);
        break;
    case catalog::CssStatus::Differs:
        addLine(QStringLiteral("CSS %1 is %2, ΔE %3")
                    .arg(cssName, QString::fromStdString(catalog::WebColor(css.color)))
                    .arg(css.deltaE, 0, 'f', 2),
                cssName);
        break;
    case catalog::CssStatus::SameValue:
        addLine(QStringLiteral("Same value as CSS %1").arg(cssName), cssName);
        break;
    case catalog::CssStatus::None:
        addLine(QStringLiteral("No CSS colour"), identifier);
        break;
    }
    for (const auto &[name, ground] :
         {std::pair{"white", catalog::White}, std::pair{"black", catalog::Black}})
        addLine(contrastLine(name, color, ground),
                QString::number(catalog::ContrastRatio(color, ground), 'f', 2));

    if (!m_nearest)
        m_nearest = std::make_unique<catalog::NearestColors>(colors);
    addLine(QStringLiteral("Nearest:"), identifier);
    int shown = 0;
    for (const catalog::Match &m : m_nearest->Nearest(color, 4)) {
        if (m.entry == entry || shown == 3)
            continue;
        ++shown;
        const QString other = QString::fromLatin1(colors.Identifier(m.entry).str());
        addLine(QStringLiteral("  %1, ΔE %2").arg(other).arg(m.deltaE, 0, 'f', 2), other);
    }

    const std::optional<catalog::Vision> vision = m_simulation->vision();
    m_simulatedSwatch->setVisible(vision.has_value());
    if (!vision)
        return;
    const catalog::Rgb seen = catalog::Simulate(color, *vision);
    m_simulatedSwatch->setBrushColor(QColor(seen.red, seen.green, seen.blue));
    const QString seenText = QString::fromStdString(catalog::WebColor(seen));
    addLine(VisionSimulation::visionTitle(vision) + QStringLiteral(": ") + seenText, seenText);
    int confusable = 0;
    // Worked out once a vision, not at every move of the current row.
    if (m_pairsVision != vision) {
        m_pairs = catalog::ConfusablePairs(colors, *vision);
        m_pairsVision = vision;
    }
    for (const catalog::ConfusablePair &p : m_pairs) {
        if (p.first != entry && p.second != entry)
            continue;
        ++confusable;
        const QString other =
            QString::fromLatin1(colors.Identifier(p.first == entry ? p.second : p.first).str());
        addLine(QStringLiteral("Confusable with %1, ΔE %2")
                    .arg(other)
                    .arg(p.simulatedDeltaE, 0, 'f', 2),
                other);
    }
    if (!confusable)
        addLine(QStringLiteral("Confusable with no other constant"), identifier);
}

QStringList DetailsPane::lines() const
{
    QStringList texts;
    for (int i = 0; i < m_lines->count(); ++i)
        if (auto *label = qobject_cast<QLabel *>(m_lines->itemAt(i)->widget()))
            texts.append(label->text());
    return texts;
}

bool DetailsPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form) {
        if (event->type() == QEvent::Resize && isVisible())
            place();
        return false;
    }
    const QString copied = watched->property(CopiedProperty).toString();
    if (copied.isEmpty())
        return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        m_navigator->copyText(copied);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            m_navigator->copyText(copied);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        return true;
    }
    return false;
}

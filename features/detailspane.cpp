// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "detailspane.h"

#include "catalog/colordistance.h"
#include "catalog/contrast.h"
#include "catalog/valuecaption.h"
#include "catalog/webnames.h"
#include "mainunit.h"
#include "qtext.h"
#include "viewmodel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shows one catalogue entry as a column of labels, rebuilt from nothing whenever the current entry
// or the simulated vision changes. refresh() does the whole job: it clears the column, reads the
// entry from the view model and calls addLine() for each fact. A hidden pane skips this work, and
// showEvent() catches up once the pane is on the screen. Each label carries the text it copies as
// a property, which the pane's event filter reads back when the label is double-clicked or gets a
// copy key.
constexpr int Margin = 10;
// Shared by addLine(), which sets the property, and eventFilter(), which knows the pane's lines by
// it.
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

DetailsPane::DetailsPane(ViewModel &model, QWidget *parent)
    : QFrame(parent), m_model(model), m_swatch(new platform::TShape(this)),
      m_simulatedSwatch(new platform::TShape(this)), m_lines(new QVBoxLayout)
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
    // Gives m_lines its parent; until here the layout made in the initialiser list has none.
    layout->addLayout(m_lines);
    layout->addWidget(m_simulatedSwatch);
    layout->addStretch();
    // Starts hidden, so the signals connected below cost next to nothing until the pane is shown.
    hide();
    connect(&model, &ViewModel::currentEntryChanged, this, &DetailsPane::refresh);
    connect(&model, &ViewModel::visionChanged, this, &DetailsPane::refresh);
}

DetailsPane::~DetailsPane() = default;

void DetailsPane::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // Qt marks a widget visible before it sends the show event, so the visibility test in
    // refresh() passes here and changes missed while hidden are made up for.
    refresh();
}

// Adds one label at the end of the column. The copied text must not be empty, or eventFilter()
// would take the label for a foreign widget and ignore its keys and clicks.
void DetailsPane::addLine(const QString &text, const QString &copied, bool emphasised)
{
    auto *line = new QLabel(text, this);
    line->setTextFormat(Qt::PlainText);
    // Focus by Tab and by click, which the copy keys depend on.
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
    // showEvent() runs this again, so nothing is lost by leaving early.
    if (!isVisible())
        return;
    const catalog::ColorCatalog &colors = m_model.form().colors();
    const int entry = m_model.entryInView();
    // takeAt() hands the item over, and deleting an item does not delete its widget, so both go
    // here. Otherwise the old labels would stay as children of the pane, under the new ones.
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // With no row in the list, no constant: neither its swatch.
    m_swatch->setVisible(entry != 0);
    m_simulatedSwatch->setVisible(entry != 0 && m_model.vision().has_value());
    // Entry 0 stands for none. The column is already cleared, so the pane is left blank.
    if (!entry)
        return;
    const catalog::Rgb color = catalog::RgbOf(colors, entry);
    auto field = [&](catalog::Field f) { return toQString(catalog::FieldText(colors, entry, f)); };
    const QString identifier = field(catalog::Field::Identifier);
    m_swatch->setBrushColor(QColor(color.red, color.green, color.blue));
    addLine(identifier, identifier, true);
    const QString triple = field(catalog::Field::Triple);
    const QString value = field(catalog::Field::ValueText);
    const QString decimal = field(catalog::Field::Decimal);
    const QString web = field(catalog::Field::WebColor);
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
        // With no CSS name to offer, the line copies the identifier, so that its copied text is
        // not empty.
        addLine(QStringLiteral("No CSS colour"), identifier);
        break;
    }
    for (const auto &[name, ground] :
         {std::pair{"white", catalog::White}, std::pair{"black", catalog::Black}})
        addLine(contrastLine(name, color, ground),
                QString::number(catalog::ContrastRatio(color, ground), 'f', 2));

    addLine(QStringLiteral("Nearest:"), identifier);
    int shown = 0;
    // Four are asked for because the entry itself, at distance 0, is normally one of them: entry,
    // a, b, c leaves a, b, c. Where other constants share its value it may be missing from the
    // four, and the count then stops the list at three.
    for (const catalog::Match &m : m_model.nearest().Nearest(color, 4)) {
        if (m.entry == entry || shown == 3)
            continue;
        ++shown;
        const QString other = toQString(colors.Identifier(m.entry));
        addLine(QStringLiteral("  %1, ΔE %2").arg(other).arg(m.deltaE, 0, 'f', 2), other);
    }

    const std::optional<catalog::Vision> vision = m_model.vision();
    // The lines below exist only while a vision is simulated. The pairs already worked out are
    // kept, so switching the same vision off and on again does not compute them twice.
    if (!vision)
        return;
    const catalog::Rgb seen = catalog::Simulate(color, *vision);
    m_simulatedSwatch->setBrushColor(QColor(seen.red, seen.green, seen.blue));
    const QString seenText = QString::fromStdString(catalog::WebColor(seen));
    addLine(ViewModel::visionTitle(vision) + QStringLiteral(": ") + seenText, seenText);
    int confusable = 0;
    // Worked out once a vision, not at every move of the current row.
    if (m_pairsVision != vision) {
        m_pairs = catalog::ConfusablePairs(colors, *vision);
        // Set after the list, so that a computation that throws is not remembered as done.
        m_pairsVision = vision;
    }
    for (const catalog::ConfusablePair &p : m_pairs) {
        // A pair names its two entries once, in either place: for entry 7 the pair 3, 7 counts and
        // names 3, and so does 7, 3.
        if (p.first != entry && p.second != entry)
            continue;
        ++confusable;
        const QString other = toQString(colors.Identifier(p.first == entry ? p.second : p.first));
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
    // Read back from the layout, so the order is that on the screen.
    for (int i = 0; i < m_lines->count(); ++i)
        if (auto *label = qobject_cast<QLabel *>(m_lines->itemAt(i)->widget()))
            texts.append(label->text());
    return texts;
}

bool DetailsPane::eventFilter(QObject *watched, QEvent *event)
{
    const QString copied = watched->property(CopiedProperty).toString();
    // An empty property means the widget is not one of the lines, and its event passes on.
    if (copied.isEmpty())
        return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        m_model.form().copyText(copied);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (key->matches(QKeySequence::Copy) || key->key() == Qt::Key_Return ||
            key->key() == Qt::Key_Enter) {
            m_model.form().copyText(copied);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        // Qt sends this event before it tries shortcuts. Accepting it makes Ctrl+C arrive as an
        // ordinary key press, handled above, instead of setting off a copy shortcut of the window.
        event->accept();
        return true;
    }
    return false;
}

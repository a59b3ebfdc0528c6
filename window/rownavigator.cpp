// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rownavigator.h"

#include "catalog/colortext.h"
#include "catalog/valuecaption.h"
#include "catalog/webnames.h"
#include "mainunit.h"
#include "platform/beep.h"
#include "rowaccessible.h"
#include "text/text.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int TypeAheadPauseMs = 1000;
// How far the mark reaches past a row's outer controls.
constexpr int MarkMargin = 3;

// The current row's mark: a band in the highlight colour beneath the row,
// so the identifier and value labels, which fill no background of their
// own, read as selected and the gaps between the controls as an outline,
// while the swatch and the samples, which cover every pixel of their own,
// stay exactly as they are. Drawn by us, not by the style, whose focus
// frame shows only after keyboard navigation and tints what lies under it.
class RowMark : public QWidget
{
public:
    explicit RowMark(QWidget *viewport) : QWidget(viewport)
    {
        setObjectName(QStringLiteral("currentRowMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
        painter.fillRect(rect(), highlight);
        painter.setPen(highlight.darker(150));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QString toQString(const platform::ShortString &text)
{
    return QString::fromLatin1(text.str());
}

} // namespace

RowNavigator::RowNavigator(TForm1 *form)
    : QObject(form), m_form(form), m_box(form->rowBox()), m_mark(new RowMark(m_box->viewport()))
{
    setObjectName(QStringLiteral("rowNavigator"));
    platform::TScrollBox *box = m_box;
    box->installEventFilter(this);
    box->Client()->installEventFilter(this);
    connect(box, &platform::TScrollBox::WindowUpdateResumed, this, &RowNavigator::rowsRebuilt);
    // After the event that moved it: a screen reader hears the row after
    // the scroll box itself has taken the focus.
    connect(
        this, &RowNavigator::currentRowChanged, this, [this] { AnnounceCurrentRow(this); },
        Qt::QueuedConnection);
    connect(box->verticalScrollBar(), &QScrollBar::valueChanged, this, &RowNavigator::placeMark);
    connect(box->horizontalScrollBar(), &QScrollBar::valueChanged, this, &RowNavigator::placeMark);
}

void RowNavigator::pressOnReturn(const QList<QAbstractButton *> &buttons)
{
    for (QAbstractButton *button : buttons) {
        button->installEventFilter(this);
        m_buttons.append(button);
    }
}

int RowNavigator::rowCount() const
{
    return m_form->rows().count();
}

int RowNavigator::entryAt(int row) const
{
    const ColourRow *shown = m_form->rows().row(row);
    return shown ? shown->entry : 0;
}

int RowNavigator::rowOfEntry(int entry) const
{
    return m_form->rows().rowOfEntry(entry);
}

int RowNavigator::currentRow() const
{
    return m_entry ? rowOfEntry(m_entry) : 0;
}

QString RowNavigator::fieldText(int entry, Field field) const
{
    const catalog::ColorCatalog &colors = m_form->colors();
    const catalog::ColorEntry &e = colors.Entry(entry);
    switch (field) {
    case Field::Identifier:
        return toQString(e.Identifier);
    case Field::Triple:
        return toQString(catalog::ComponentTriple(e));
    case Field::ValueText:
        return toQString(e.ValueText);
    case Field::Decimal:
        return toQString(platform::IntToStr(catalog::ColorNumber(e)));
    case Field::WebColour:
        return QString::fromStdString(catalog::WebColor({e.Red, e.Green, e.Blue}));
    case Field::CssName: {
        const catalog::CssCounterpart css = catalog::CounterpartOf(colors, entry);
        const bool sameValue =
            css.status == catalog::CssStatus::Same || css.status == catalog::CssStatus::SameValue;
        return sameValue ? QString::fromStdString(css.name) : QString();
    }
    }
    return {};
}

QString RowNavigator::rowName(int row) const
{
    const int entry = entryAt(row);
    if (!entry)
        return {};
    const catalog::ColorEntry &e = m_form->colors().Entry(entry);
    return QStringLiteral("%1, red %2, green %3, blue %4, %5, %6")
        .arg(fieldText(entry, Field::Identifier))
        .arg(e.Red)
        .arg(e.Green)
        .arg(e.Blue)
        .arg(fieldText(entry, Field::ValueText), fieldText(entry, Field::Decimal));
}

void RowNavigator::setCurrentRow(int row)
{
    row = std::clamp(row, 1, rowCount());
    const int entry = entryAt(row);
    if (!entry)
        return;
    const bool changed = entry != m_entry;
    m_entry = entry;
    ensureVisible(row);
    placeMark();
    if (changed)
        emit currentRowChanged(row);
}

bool RowNavigator::showEntry(int entry)
{
    const int row = rowOfEntry(entry);
    if (!row)
        return false;
    m_box->setFocus(Qt::OtherFocusReason);
    setCurrentRow(row);
    return true;
}

QPoint RowNavigator::currentRowTip() const
{
    const ColourRow *row = m_form->rows().row(currentRow());
    if (!row)
        return m_box->mapToGlobal(QPoint(m_box->width() / 2, m_box->height() / 2));
    // Just below the row's value label.
    return row->value->mapToGlobal(QPoint(0, row->value->height()));
}

// Just enough to show the whole row, as a list view scrolls.
void RowNavigator::ensureVisible(int row)
{
    QScrollBar *bar = m_box->verticalScrollBar();
    const int top = row * TForm1::RowPitch + ColourRow::BandTop;
    const int bottom = top + ColourRow::BandHeight;
    const int height = m_box->viewport()->height();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + height)
        bar->setValue(bottom - height);
}

int RowNavigator::rowsPerPage() const
{
    return std::max(1, m_box->viewport()->height() / TForm1::RowPitch);
}

void RowNavigator::placeMark()
{
    const ColourRow *row = m_box->hasFocus() ? m_form->rows().row(currentRow()) : nullptr;
    markLabels(row);
    if (!row) {
        m_mark->hide();
        return;
    }
    const QRect band = row->band().adjusted(-MarkMargin, 0, MarkMargin, 0);
    m_mark->setGeometry(
        QRect(m_box->Client()->mapTo(m_box->viewport(), band.topLeft()), band.size()));
    // Beneath the rows, never over them.
    m_mark->lower();
    m_mark->show();
}

// The identifier and value of the marked row in the selection's text
// colour; any other row's in the colours it was made with.
void RowNavigator::markLabels(const ColourRow *row)
{
    platform::TLabel *identifier = row ? row->identifier : nullptr;
    platform::TLabel *value = row ? row->value : nullptr;
    if (identifier == m_markedIdentifier && value == m_markedValue)
        return;
    for (platform::TLabel *label : {m_markedIdentifier.data(), m_markedValue.data()})
        if (label)
            label->setPalette(QPalette());
    m_markedIdentifier = identifier;
    m_markedValue = value;
    const QColor text = m_box->palette().color(QPalette::Active, QPalette::HighlightedText);
    for (platform::TLabel *label : {identifier, value})
        if (label)
            label->setPenColor(text);
}

// A sort has made the rows anew: the current row stays on its entry, at
// its new place, and the view stays where the sort left it.
void RowNavigator::rowsRebuilt()
{
    if (!m_entry || !rowOfEntry(m_entry))
        m_entry = entryAt(1);
    placeMark();
    if (const int row = currentRow())
        emit currentRowChanged(row);
}

// Under the middle of the current row, where a keyboard-opened menu goes.
QPoint RowNavigator::menuPosition() const
{
    return m_mark->mapToGlobal(QPoint(m_mark->width() / 2, m_mark->height()));
}

void RowNavigator::copy(Field field)
{
    if (m_entry)
        copyText(fieldText(m_entry, field));
}

void RowNavigator::copyText(const QString &text)
{
    platform::TEdit *edit = m_form->copyField();
    edit->setText(text);
    edit->setSelection(0, 255);
    edit->copy();
    platform::Beep(200, 20);
}

bool RowNavigator::findFrom(int row, const QString &text)
{
    const int rows = rowCount();
    for (int i = 0; i < rows; ++i) {
        const int candidate = (row - 1 + i) % rows + 1;
        const QString identifier = fieldText(entryAt(candidate), Field::Identifier).toLower();
        if (identifier.startsWith(text) ||
            (identifier.startsWith(u"cl") && identifier.mid(2).startsWith(text))) {
            setCurrentRow(candidate);
            return true;
        }
    }
    return false;
}

void RowNavigator::typeAhead(const QString &typed)
{
    if (!m_lastTyped.isValid() || m_lastTyped.elapsed() > TypeAheadPauseMs)
        m_search.clear();
    m_lastTyped.start();
    const QString text = m_search + typed.toLower();
    // A character that finds nothing is dropped; the row stays.
    if (findFrom(std::max(1, currentRow()), text))
        m_search = text;
}

void RowNavigator::openMenu(int row, const QPoint &globalPos)
{
    const int entry = entryAt(row);
    if (!entry)
        return;
    setCurrentRow(row);
    m_box->setFocus(Qt::PopupFocusReason);
    QMenu menu(m_form);
    menu.setObjectName(QStringLiteral("rowMenu"));
    const struct
    {
        const char *text;
        Field field;
    } entries[] = {{"Copy identifier", Field::Identifier}, {"Copy RGB triple", Field::Triple},
                   {"Copy value text", Field::ValueText},  {"Copy decimal", Field::Decimal},
                   {"Copy web colour", Field::WebColour},  {"Copy CSS name", Field::CssName}};
    for (const auto &e : entries) {
        QAction *action = menu.addAction(QString::fromLatin1(e.text));
        const Field field = e.field;
        action->setEnabled(!fieldText(entry, field).isEmpty());
        connect(action, &QAction::triggered, this, [this, field] { copy(field); });
        if (field == Field::ValueText) {
            action->setShortcut(QKeySequence::Copy);
            action->setShortcutVisibleInContextMenu(true);
        }
    }
    if (!m_menuActions.isEmpty()) {
        menu.addSeparator();
        menu.addActions(m_menuActions);
    }
    menu.exec(globalPos);
}

bool RowNavigator::keyPress(QKeyEvent *event)
{
    const int row = currentRow();
    if (!row)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
        setCurrentRow(row - 1);
        return true;
    case Qt::Key_Down:
        setCurrentRow(row + 1);
        return true;
    case Qt::Key_PageUp:
        setCurrentRow(row - rowsPerPage());
        return true;
    case Qt::Key_PageDown:
        setCurrentRow(row + rowsPerPage());
        return true;
    case Qt::Key_Home:
        setCurrentRow(1);
        return true;
    case Qt::Key_End:
        setCurrentRow(rowCount());
        return true;
    case Qt::Key_Backspace:
        m_search.chop(1);
        m_lastTyped.start();
        return true;
    case Qt::Key_Escape:
        m_search.clear();
        return true;
    case Qt::Key_Menu:
        openMenu(row, menuPosition());
        return true;
    case Qt::Key_F10:
        if (event->modifiers() == Qt::ShiftModifier) {
            openMenu(row, menuPosition());
            return true;
        }
        break;
    default:
        break;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy(Field::ValueText);
        return true;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        typeAhead(text);
        return true;
    }
    return false;
}

bool RowNavigator::eventFilter(QObject *watched, QEvent *event)
{
    platform::TScrollBox *box = m_box;
    if (watched == box) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::ShortcutOverride: {
            // Ours before any shortcut of the window's.
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Copy)) {
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::ContextMenu:
            // The Menu key is taken as it is pressed.
            return static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard;
        case QEvent::FocusIn:
            if (!m_entry)
                m_entry = entryAt(1);
            placeMark();
            if (const int row = currentRow())
                emit currentRowChanged(row);
            break;
        case QEvent::FocusOut:
        case QEvent::Resize:
            placeMark();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == box->Client()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (const int row = m_form->rows().rowOfControl(
                    box->Client()->childAt(mouse->position().toPoint()))) {
                setCurrentRow(row);
                box->setFocus(Qt::MouseFocusReason);
            }
        } else if (event->type() == QEvent::ContextMenu) {
            auto *menu = static_cast<QContextMenuEvent *>(event);
            QWidget *control = box->Client()->childAt(menu->pos());
            // A second-button double click on a value label copies: the
            // menu is for the row's other controls.
            const int row = m_form->rows().rowOfControl(control);
            if (row && control != m_form->rows().row(row)->value) {
                openMenu(row, menu->globalPos());
                return true;
            }
        }
        return false;
    }
    // A focused sort button: Return and Enter press it, as Space does.
    if (event->type() == QEvent::KeyPress && m_buttons.contains(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QAbstractButton *>(watched)->click();
            return true;
        }
    }
    return false;
}

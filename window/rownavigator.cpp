// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "rownavigator.h"

#include "catalog/colortext.h"
#include "catalog/valuecaption.h"
#include "mainunit.h"
#include "platform/beep.h"
#include "platform/text/text.h"
#include "rowaccessible.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>

namespace {

constexpr int ControlsPerRow = 5;
// A row's controls reach from 10 pixels above its reference line to 20
// below it, so rows a pitch apart tile the content without a gap.
constexpr int RowTop = -10, RowHeight = TForm1::RowPitch;
constexpr int TypeAheadPauseMs = 1000;

// The style's focus frame, drawn over a row; it takes no input.
class FocusFrame : public QWidget
{
public:
    explicit FocusFrame(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("rowFocusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
};

QString toQString(const platform::ShortString &text)
{
    return QString::fromLatin1(text.str());
}

int entryOfControl(const QObject *control)
{
    const QString name = control ? control->objectName() : QString();
    qsizetype digits = name.size();
    while (digits > 0 && name.at(digits - 1).isDigit())
        --digits;
    return digits < name.size() ? name.mid(digits).toInt() : 0;
}

} // namespace

RowNavigator::RowNavigator(TForm1 *form)
    : QObject(form), m_form(form), m_frame(new FocusFrame(form->ScrollBox1->viewport()))
{
    setObjectName(QStringLiteral("rowNavigator"));
    platform::TScrollBox *box = m_form->ScrollBox1;
    box->installEventFilter(this);
    box->Client()->installEventFilter(this);
    for (QWidget *button :
         {m_form->BitBtn_Rsort, m_form->BitBtn_Gsort, m_form->BitBtn_Bsort, m_form->BitBtn4})
        button->installEventFilter(this);
    connect(box, &platform::TScrollBox::WindowUpdateResumed, this, &RowNavigator::rowsRebuilt);
    // After the event that moved it: a screen reader hears the row after
    // the scroll box itself has taken the focus.
    connect(
        this, &RowNavigator::currentRowChanged, this, [this] { AnnounceCurrentRow(this); },
        Qt::QueuedConnection);
    connect(box->verticalScrollBar(), &QScrollBar::valueChanged, this, &RowNavigator::placeFrame);
    connect(box->horizontalScrollBar(), &QScrollBar::valueChanged, this, &RowNavigator::placeFrame);
}

int RowNavigator::rowCount() const
{
    return m_form->ScrollBox1->ControlCount() / ControlsPerRow;
}

int RowNavigator::entryAt(int row) const
{
    if (row < 1 || row > rowCount())
        return 0;
    return entryOfControl(m_form->ScrollBox1->Controls((row - 1) * ControlsPerRow));
}

int RowNavigator::rowOfEntry(int entry) const
{
    for (int row = 1; row <= rowCount(); ++row)
        if (entryAt(row) == entry)
            return row;
    return 0;
}

int RowNavigator::currentRow() const
{
    return m_entry ? rowOfEntry(m_entry) : 0;
}

// The row a control of the client area belongs to.
int RowNavigator::rowAt(QWidget *control) const
{
    const int position = control ? m_form->ScrollBox1->Client()->children().indexOf(control) : -1;
    return position < 0 ? 0 : position / ControlsPerRow + 1;
}

QString RowNavigator::fieldText(int entry, Field field) const
{
    const catalog::ColorCatalog &colors = m_form->Colors();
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
    }
    return {};
}

QString RowNavigator::rowName(int row) const
{
    const int entry = entryAt(row);
    if (!entry)
        return {};
    const catalog::ColorEntry &e = m_form->Colors().Entry(entry);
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
    placeFrame();
    if (changed)
        emit currentRowChanged(row);
}

bool RowNavigator::showEntry(int entry)
{
    const int row = rowOfEntry(entry);
    if (!row)
        return false;
    m_form->ScrollBox1->setFocus(Qt::OtherFocusReason);
    setCurrentRow(row);
    return true;
}

QPoint RowNavigator::currentRowTip() const
{
    platform::TScrollBox *box = m_form->ScrollBox1;
    const int row = currentRow();
    if (!row)
        return box->mapToGlobal(QPoint(box->width() / 2, box->height() / 2));
    // Just below the row's value label.
    const QWidget *value = box->Controls((row - 1) * ControlsPerRow + ControlsPerRow - 1);
    return value->mapToGlobal(QPoint(0, value->height()));
}

// Just enough to show the whole row, as a list view scrolls.
void RowNavigator::ensureVisible(int row)
{
    QScrollBar *bar = m_form->ScrollBox1->verticalScrollBar();
    const int top = row * TForm1::RowPitch + RowTop;
    const int bottom = top + RowHeight;
    const int height = m_form->ScrollBox1->viewport()->height();
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + height)
        bar->setValue(bottom - height);
}

int RowNavigator::rowsPerPage() const
{
    return std::max(1, m_form->ScrollBox1->viewport()->height() / TForm1::RowPitch);
}

void RowNavigator::placeFrame()
{
    platform::TScrollBox *box = m_form->ScrollBox1;
    const int row = currentRow();
    if (!row || !box->hasFocus()) {
        m_frame->hide();
        return;
    }
    QRect area;
    for (int i = 0; i < ControlsPerRow; ++i)
        area |= box->Controls((row - 1) * ControlsPerRow + i)->geometry();
    area.adjust(-3, 0, 3, 0);
    m_frame->setGeometry(QRect(box->Client()->mapTo(box->viewport(), area.topLeft()), area.size()));
    m_frame->raise();
    m_frame->show();
}

// A sort has made the rows anew: the current row stays on its entry, at
// its new place, and the view stays where the sort left it.
void RowNavigator::rowsRebuilt()
{
    if (!m_entry || !rowOfEntry(m_entry))
        m_entry = entryAt(1);
    placeFrame();
    if (const int row = currentRow())
        emit currentRowChanged(row);
}

void RowNavigator::copy(Field field)
{
    if (!m_entry)
        return;
    platform::TEdit *edit = m_form->Edit1;
    edit->setText(fieldText(m_entry, field));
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
    m_form->ScrollBox1->setFocus(Qt::PopupFocusReason);
    QMenu menu(m_form);
    menu.setObjectName(QStringLiteral("rowMenu"));
    const struct
    {
        const char *text;
        Field field;
    } entries[] = {{"Copy identifier", Field::Identifier},
                   {"Copy RGB triple", Field::Triple},
                   {"Copy value text", Field::ValueText},
                   {"Copy decimal", Field::Decimal},
                   {"Copy web colour", Field::WebColour}};
    for (const auto &e : entries) {
        QAction *action = menu.addAction(QString::fromLatin1(e.text));
        const Field field = e.field;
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
        openMenu(row, m_frame->mapToGlobal(QPoint(m_frame->width() / 2, m_frame->height())));
        return true;
    case Qt::Key_F10:
        if (event->modifiers() == Qt::ShiftModifier) {
            openMenu(row, m_frame->mapToGlobal(QPoint(m_frame->width() / 2, m_frame->height())));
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
    platform::TScrollBox *box = m_form->ScrollBox1;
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
            placeFrame();
            if (const int row = currentRow())
                emit currentRowChanged(row);
            break;
        case QEvent::FocusOut:
        case QEvent::Resize:
            placeFrame();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == box->Client()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (const int row = rowAt(box->Client()->childAt(mouse->position().toPoint()))) {
                setCurrentRow(row);
                box->setFocus(Qt::MouseFocusReason);
            }
        } else if (event->type() == QEvent::ContextMenu) {
            auto *menu = static_cast<QContextMenuEvent *>(event);
            QWidget *control = box->Client()->childAt(menu->pos());
            // A second-button double click on a value label copies: the
            // menu is for the row's other controls.
            if (control && !control->objectName().startsWith(u"Label4_Name")) {
                openMenu(rowAt(control), menu->globalPos());
                return true;
            }
        }
        return false;
    }
    // A focused sort button: Return and Enter press it, as Space does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QAbstractButton *>(watched)->click();
            return true;
        }
    }
    return false;
}

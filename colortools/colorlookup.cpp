// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colorlookup.h"

#include "catalog/colorcatalog.h"
#include "catalog/colordistance.h"
#include "catalog/colortext.h"
#include "input/clipboardreader.h"
#include "input/screenpicker.h"
#include "platform/tscrollbox.h"
#include "qtext.h"
#include "rowtable.h"
#include "viewmodel.h"

#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QShortcut>
#include <QTextDocument>
#include <QToolTip>

// Takes a colour from the clipboard, a drop or the screen and makes the nearest constant the
// current row. The constructor hooks the window: a paste shortcut, an action for the screen
// picker, and an event filter for drags and drops. Texts are read into a colour first, picked
// colours come as they are, and both end in show, which moves the current row and then reports in
// a tooltip. Every failure ends in tell alone, so the current row stays.
ColorLookup::ColorLookup(ViewModel &model)
    : QObject(&model), m_model(model), m_pick(new QAction(QStringLiteral("Pick from screen"), this))
{
    setObjectName(QStringLiteral("colorLookup"));
    QWidget &window = model.window();
    auto *paste = new QShortcut(QKeySequence::Paste, &window);
    connect(paste, &QShortcut::activated, this, &ColorLookup::paste);

    m_pick->setObjectName(QStringLiteral("pickFromScreen"));
    m_pick->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    m_pick->setShortcutVisibleInContextMenu(true);
    m_pick->setEnabled(input::ScreenPicker::isAvailable());
    // An action's shortcut works only once the action is on a widget; the row menu exists only
    // while it is open.
    window.addAction(m_pick);
    connect(m_pick, &QAction::triggered, this, &ColorLookup::pickFromScreen);

    // Without this the window is sent no drag or drop events, and the filter below would have none
    // to see.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
}

ColorLookup::~ColorLookup() = default;

void ColorLookup::paste()
{
    // Made and connected once: connecting at each paste would look the same text up several times.
    if (!m_clipboard) {
        m_clipboard = new input::ClipboardReader(this);
        connect(m_clipboard, &input::ClipboardReader::textRead, this,
                qOverload<const QString &>(&ColorLookup::lookUp));
        connect(m_clipboard, &input::ClipboardReader::noAnswer, this,
                [this] { tell(QStringLiteral("The clipboard's owner did not answer")); });
        connect(m_clipboard, &input::ClipboardReader::tooLong, this, [this] {
            tell(QStringLiteral("The clipboard holds far more text than a colour"));
        });
    }
    // The outcome arrives through one of the three signals above.
    m_clipboard->read();
}

void ColorLookup::pickFromScreen()
{
    // Callers can come here without going through the action, so its disabled state is checked
    // again.
    if (!m_pick->isEnabled())
        return;
    if (!m_picker) {
        m_picker = new input::ScreenPicker(&m_model.window());
        connect(m_picker, &input::ScreenPicker::picked, this,
                qOverload<const QColor &>(&ColorLookup::lookUp));
        connect(m_picker, &input::ScreenPicker::unavailable, this, &ColorLookup::tell);
    }
    m_picker->start();
}

void ColorLookup::lookUp(const QString &text)
{
    try {
        const catalog::ColorReading reading =
            catalog::ReadColor(text.toStdString(), m_model.colors());
        // The palette is opaque and sRGB: a text that asked for more hears
        // what was left out, rather than take the match for exact.
        QStringList notes;
        if (const std::string alpha = catalog::AlphaNote(reading); !alpha.empty())
            notes << QString::fromStdString(alpha);
        if (reading.mapped)
            notes << QStringLiteral("mapped into sRGB");
        show(reading.color.red, reading.color.green, reading.color.blue, notes);
    } catch (const catalog::ColorTextError &error) {
        tell(QString::fromStdString(error.what()));
    }
}

// Only red, green and blue are passed on, so a picked colour never gets a note on alpha.
void ColorLookup::lookUp(const QColor &color)
{
    show(color.red(), color.green(), color.blue());
}

void ColorLookup::show(int red, int green, int blue, const QStringList &notes)
{
    const catalog::ColorCatalog &colors = m_model.colors();
    // With no constants there would be no first match to take, and front() on an empty result is
    // undefined.
    if (colors.Count() == 0)
        return;
    const catalog::Match nearest = m_model.nearest().Nearest({red, green, blue}, 1).front();
    // Must come before tell, which places the tooltip by the current row.
    m_model.bringToView(nearest.entry);
    // Both texts go in with one arg call, so a "%" in the first is not taken for a place mark; the
    // distance then fills %3 with two decimals. The notes are added after that, each led by "; ".
    tell(QStringLiteral("Nearest to %1: %2, ΔE %3")
             .arg(QString::fromStdString(catalog::WebColor({red, green, blue})),
                  toQString(colors.Identifier(nearest.entry)))
             .arg(nearest.deltaE, 0, 'f', 2) +
         (notes.isEmpty() ? QString() : QStringLiteral("; ") + notes.join(QStringLiteral("; "))));
}

// Just below the current row's value label.
QPoint ColorLookup::currentRowTip() const
{
    const RowTable &rows = m_model.rows();
    // There may be no row for the current entry; the tip then goes to the middle of the scroll
    // box. Tooltips take screen coordinates, hence mapToGlobal.
    const ColorRow *row = rows.row(rows.rowOfEntry(m_model.currentEntry()));
    platform::TScrollBox *box = rows.box();
    if (!row)
        return box->mapToGlobal(QPoint(box->width() / 2, box->height() / 2));
    return row->value->mapToGlobal(QPoint(0, row->value->height()));
}

void ColorLookup::tell(const QString &tip)
{
    // Kept as plain text, before the conversion to markup below.
    m_lastTip = tip;
    // Plain text, whatever it quotes: left to guess, the tooltip would
    // take a pasted "<img src=...>" as markup and load what it names.
    // Wrapped, so that the list of colour forms stays on the screen.
    QToolTip::showText(currentRowTip(), Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal),
                       m_model.rows().box());
}

bool ColorLookup::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->mimeData()->hasText()) {
            drag->acceptProposedAction();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QMimeData *data = drop->mimeData();
        if (!data->hasText())
            return false;
        drop->acceptProposedAction();
        const input::DroppedText dropped = input::TakeDroppedText(*data);
        if (dropped.status == input::DroppedText::NoText)
            tell(QStringLiteral("A colour text was expected, not a link or a file"));
        else if (dropped.status == input::DroppedText::TooLong)
            tell(QStringLiteral("The drop holds far more text than a colour"));
        else
            lookUp(dropped.text);
        // True for refused texts too: the drop has been answered by a tooltip and must not reach
        // the window as well.
        return true;
    }
    default:
        return false;
    }
}

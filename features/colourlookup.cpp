// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "colourlookup.h"

#include "catalog/colordistance.h"
#include "catalog/colortext.h"
#include "clipboardreader.h"
#include "mainunit.h"
#include "rownavigator.h"
#include "screenpicker.h"

#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QShortcut>
#include <QTextDocument>
#include <QToolTip>

// Turns a colour from outside the window into the nearest catalogue entry. Pasted text, dropped
// text and a screen pick arrive by separate routes, meet in the two lookUp() overloads and go on
// to show(), which moves the current row and then has tell() name it in a tooltip. Failures go
// straight to tell(), so the current row stays where it was. The constructor wires the routes, and
// the object filters the form's events to catch drags.
ColourLookup::ColourLookup(TForm1 *form, RowNavigator *navigator)
    : QObject(form), m_form(form), m_navigator(navigator), m_picker(new ScreenPicker(form)),
      m_pick(new QAction(QStringLiteral("Pick from screen"), this))
{
    setObjectName(QStringLiteral("colourLookup"));
    auto *paste = new QShortcut(QKeySequence::Paste, form);
    auto *clipboard = new ClipboardReader(this);
    connect(paste, &QShortcut::activated, clipboard, &ClipboardReader::read);
    connect(clipboard, &ClipboardReader::textRead, this,
            qOverload<const QString &>(&ColourLookup::lookUp));
    connect(clipboard, &ClipboardReader::noAnswer, this,
            [this] { tell(QStringLiteral("The clipboard's owner did not answer")); });
    connect(clipboard, &ClipboardReader::tooLong, this,
            [this] { tell(QStringLiteral("The clipboard holds far more text than a colour")); });

    m_pick->setObjectName(QStringLiteral("pickFromScreen"));
    m_pick->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    m_pick->setShortcutVisibleInContextMenu(true);
    // Where no screen can be picked from, the action stays in the menu but is greyed, and its
    // shortcut does nothing.
    m_pick->setEnabled(ScreenPicker::isAvailable());
    // The form needs the action too, or the shortcut would work only through the menu.
    form->addAction(m_pick);
    connect(m_pick, &QAction::triggered, this, &ColourLookup::pickFromScreen);
    m_navigator->addMenuAction(m_pick);
    connect(m_picker, &ScreenPicker::picked, this,
            qOverload<const QColor &>(&ColourLookup::lookUp));
    connect(m_picker, &ScreenPicker::unavailable, this, &ColourLookup::tell);

    // Without this Qt sends the form no drag events, and the filter below would have nothing to
    // catch.
    form->setAcceptDrops(true);
    form->installEventFilter(this);
}

// Defined here, where NearestColors is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
ColourLookup::~ColourLookup() = default;

void ColourLookup::pickFromScreen()
{
    // Callers can come here without the action, so its enabled state is tested again.
    if (m_pick->isEnabled())
        m_picker->start();
}

void ColourLookup::lookUp(const QString &text)
{
    try {
        // Throws on text that is no colour, which skips show(); the exception's message becomes
        // the tooltip.
        const catalog::Rgb color = catalog::ReadColorText(text.toStdString(), m_form->colors());
        show(color.red, color.green, color.blue);
    } catch (const catalog::ColorTextError &error) {
        tell(QString::fromStdString(error.what()));
    }
}

void ColourLookup::lookUp(const QColor &color)
{
    show(color.red(), color.green(), color.blue());
}

void ColourLookup::show(int red, int green, int blue)
{
    // Guards front() below, which needs at least one match, and keeps the search table from being
    // built on an empty catalogue.
    if (m_form->colors().Count() == 0)
        return;
    if (!m_nearest)
        m_nearest = std::make_unique<catalog::NearestColors>(m_form->colors());
    const catalog::Match nearest = m_nearest->Nearest({red, green, blue}, 1).front();
    // Before tell(), which places the tooltip at the navigator's current row.
    m_navigator->showEntry(nearest.entry);
    tell(QStringLiteral("Nearest to %1: %2, ΔE %3")
             .arg(QString::fromStdString(catalog::WebColor({red, green, blue})),
                  QString::fromLatin1(m_form->colors().Identifier(nearest.entry).str()))
             .arg(nearest.deltaE, 0, 'f', 2));
}

void ColourLookup::tell(const QString &tip)
{
    m_lastTip = tip;
    // Plain text, whatever it quotes: left to guess, the tooltip would
    // take a pasted "<img src=...>" as markup and load what it names.
    QToolTip::showText(m_navigator->currentRowTip(), Qt::convertFromPlainText(tip),
                       m_form->rowBox());
}

bool ColourLookup::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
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
        // Accepted before the kind of text is known, since a link gets an answer as well: a
        // tooltip instead of a lookup.
        drop->acceptProposedAction();
        // Qt counts links as text, but a file or a link is no colour.
        if (!data->hasFormat(QStringLiteral("text/plain")))
            tell(QStringLiteral("A colour text was expected, not a link or a file"));
        else
            lookUp(data->text().left(ClipboardReader::MaxBytes));
        return true;
    }
    default:
        return false;
    }
}

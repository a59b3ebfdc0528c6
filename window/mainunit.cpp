// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "mainunit.h"

#include "catalog/builtincolors.h"
#include "catalog/valuecaption.h"
#include "platform/beep.h"
#include "qtext.h"
#include "rowgeometry.h"
#include "text/text.h"

#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

using platform::TLabel;
using platform::TShape;
using text::Copy;
using text::IntToStr;
using text::ShortString;

namespace {

// Shows the colour catalogue as rows of controls in a scroll box, sorts and filters them, and
// copies parts of a row's caption to the clipboard. Startup loads the catalogue and starts a
// timer, whose tick makes the first sort by name. Sorting and a changed filter both go through
// RebuildRows, which deletes the old controls and hands a callback to an ordering function; for
// each entry let through, ShowColorRow makes the controls and leaves them in m_made for the row
// table. A side pane can widen the window and follows its resizing.
QString controlName(const char *prefix, int index)
{
    return QLatin1String(prefix) + toQString(IntToStr(index));
}

} // namespace

TForm1::TForm1(QWidget *parent) : platform::TForm(parent), m_rows(nullptr)
{
    setupUi(this);
    // Taken after setupUi and before any rebuild, so the list holds the form's own widgets and no
    // row controls.
    m_stored = findChildren<QWidget *>();
    m_rows = RowTable(ScrollBox1);
    connect(ScrollBox1, &platform::TScrollBox::WindowUpdateResumed, this, &TForm1::rowsRebuilt);
}

void TForm1::TStartup_OnSetupShow(QObject *)
{
    m_colors = catalog::BuiltInCatalog();
    Timer1->start();
}

void TForm1::Timer1_OnTimer(QObject *)
{
    BitBtn_NameSort_OnClick(nullptr);
    // One tick is enough: the timer only puts off the first sort until after the setup handler has
    // returned.
    Timer1->stop();
}

void TForm1::BitBtn_NameSort_OnClick(QObject *)
{
    RebuildRows(
        [this](const catalog::PlaceAction &place) { catalog::OrderByName(m_colors, place); });
    setCursor(Qt::ArrowCursor);
    BeepAfterSorting();
}

void TForm1::BitBtn_Rsort_OnClick(QObject *)
{
    SortByChannel("R");
}

void TForm1::BitBtn_Gsort_OnClick(QObject *)
{
    SortByChannel("G");
}

void TForm1::BitBtn_Bsort_OnClick(QObject *)
{
    SortByChannel("B");
}

void TForm1::SortByChannel(std::string_view channel)
{
    // A copy: the order runs again later, when the shown entries change.
    RebuildRows([this, channel = std::string(channel)](const catalog::PlaceAction &place) {
        catalog::OrderByChannel(m_colors, channel, place);
    });
    BeepAfterSorting();
}

void TForm1::BeepAfterSorting()
{
    if (CheckBox_Beep->isChecked())
        platform::Beep(100, 50);
}

// The order comes by value because setShownEntries passes m_lastOrder itself, which is assigned
// again below.
template <typename Order>
void TForm1::RebuildRows(Order order)
{
    Label_loading->show();
    ScrollBox1->SetAutoScroll(false);
    ScrollBox1->EnableWindowUpdate(false);
    // Should a row fail half-way, the window must not stay frozen behind
    // the loading label: undo the three switches on every way out.
    struct Resume
    {
        TForm1 *form;
        ~Resume()
        {
            form->Label_loading->hide();
            form->ScrollBox1->SetAutoScroll(true);
            form->ScrollBox1->EnableWindowUpdate(true);
        }
    } resume{this};

    m_rows.clear();
    // Counting down keeps the remaining indexes valid while deletions shorten the list.
    for (int p = ScrollBox1->ControlCount() - 1; p >= 0; --p)
        delete ScrollBox1->Controls(p);

    m_lastOrder = order;
    // Controls are placed relative to the visible area, so the scroll offset is taken off each
    // row's y.
    const int scrolled = ScrollBox1->verticalScrollBar()->value();
    // Rows are numbered as they are shown: with every entry shown, as the
    // order numbers them.
    int shownRow = 0;
    // The order's own numbering is ignored: if it yields entries 7, 3, 9 and 3 is filtered out, 9
    // becomes row 2 and no gap is left.
    order([this, scrolled, &shownRow](int entry, int) {
        if (m_shown && !m_shown(entry))
            return;
        ++shownRow;
        m_made = {};
        ShowColorRow(entry, shownRow * rowgeometry::Pitch - scrolled);
        m_rows.record(entry, m_made);
    });
}

void TForm1::setShownEntries(EntryTest shown)
{
    // Kept even when nothing has been sorted yet; the first rebuild then applies it. An empty test
    // shows every entry.
    m_shown = std::move(shown);
    if (!m_lastOrder)
        return;
    // Back to the top before rebuilding, since the old offset may lie beyond a shorter list.
    ScrollBox1->verticalScrollBar()->setValue(0);
    RebuildRows(m_lastOrder);
}

void TForm1::ShowColorRow(int index, int y)
{
    QWidget *box = ScrollBox1->Client();
    const catalog::ColorEntry &entry = m_colors.Entry(index);

    auto *name = new TLabel(box);
    // Object names carry the catalogue index, not the display row, so an entry's controls keep
    // their names in every sort order.
    name->setObjectName(controlName("Label1_Name", index));
    name->setGeometry(rowgeometry::at(rowgeometry::Identifier, y));
    name->setText(toQString(entry.Identifier));

    const platform::TColor color = catalog::ColorNumber(entry);

    auto *swatch = new TShape(box);
    swatch->setObjectName(controlName("Shape_Name", index));
    swatch->setGeometry(rowgeometry::at(rowgeometry::Swatch, y));

    // The colour as text, on white and on black.
    auto sample = [&](const char *prefix, const QRect &place, platform::TColor background,
                      const QString &text) {
        auto *label = new TLabel(box);
        label->setObjectName(controlName(prefix, index));
        label->setGeometry(rowgeometry::at(place, y));
        label->setColor(platform::ToQColor(background));
        label->setText(text);
        return label;
    };
    TLabel *onWhite = sample("Label2_Name", rowgeometry::OnWhite, 0xFFFFFF, QStringLiteral("Text"));
    TLabel *onBlack =
        sample("Label3_Name", rowgeometry::OnBlack, 0x000000, QStringLiteral("sample"));

    auto *value = new TLabel(box);
    value->setObjectName(controlName("Label4_Name", index));
    value->setGeometry(rowgeometry::at(rowgeometry::Value, y));
    value->setText(toQString(catalog::ValueCaption(entry, color)));
    value->setToolTip(QStringLiteral("Double click to copy the value to the clipboard"));
    connect(value, &TLabel::OnMouseDblClick, this, &TForm1::ColorRow_OnMouseDblClick);
    value->setCursor(Qt::UpArrowCursor);

    // Row and entry stay 0 here; the caller passes the entry to m_rows.record along with this
    // record.
    m_made = {0, 0, name, swatch, onWhite, onBlack, value};
    m_made.setColors(platform::ToQColor(color));
}

void TForm1::ColorRow_OnMouseDblClick(QObject *Sender, Qt::MouseButton, Qt::KeyboardModifiers,
                                      int X, int)
{
    auto *label = qobject_cast<QLabel *>(Sender);
    if (!label)
        return;
    const ShortString caption = toShortString(label->text());
    // The click's x picks the part of the caption: characters 5 to 15, 20 to 28 or 33 to 40. Each
    // boundary belongs to the part on its left, so no two tests match.
    if (X >= 0 && X <= rowgeometry::TripleEnd)
        Edit1->setText(toQString(Copy(caption.view(), 5, 11)));
    if (X > rowgeometry::TripleEnd && X <= rowgeometry::ValueTextEnd)
        Edit1->setText(toQString(Copy(caption.view(), 20, 9)));
    if (X > rowgeometry::ValueTextEnd)
        Edit1->setText(toQString(Copy(caption.view(), 33, 8)));
    copyText(Edit1->text());
}

void TForm1::copyText(const QString &text)
{
    Edit1->setText(text);
    // copy() takes only the selected text, so the selection has to come first.
    Edit1->setSelection(0, 255);
    Edit1->copy();
    platform::Beep(200, 20);
}

QRect TForm1::topBarSpace() const
{
    // A gap as wide as the one between the row labels and the buttons'
    // edges on either side.
    constexpr int Gap = 12;
    const QRect buttons = BitBtn_Bsort->geometry();
    // QRect::right() is the last pixel inside, hence the 1: a button at 300 with width 40 gives
    // left 352.
    const int left = buttons.right() + 1 + Gap;
    const int right = CheckBox_Beep->geometry().left() - 2;
    return {left, buttons.top(), std::max(0, right - left), buttons.height()};
}

void TForm1::setSidePane(QWidget *pane, int width)
{
    // Only the difference is applied: replacing a 300 wide pane by one of 200 gives -100, and
    // removing it gives -300.
    const int grow = (pane ? width : 0) - m_sideWidth;
    // The former pane is hidden, not deleted; it stays with its owner.
    if (m_sidePane && m_sidePane != pane)
        m_sidePane->hide();
    m_sidePane = pane;
    // Set before setGeometry, whose resize event places the pane by this width.
    m_sideWidth = pane ? width : 0;
    setSideArea(m_sideWidth);
    if (grow) {
        QRect frame = geometry().adjusted(0, 0, grow, 0);
        if (const QScreen *screen = this->screen()) {
            const QRect available = screen->availableGeometry();
            // With the frame's right edge at 1900, 300 to grow and the screen ending at 1919, the
            // window moves 281 left, but never so far that its frame passes the screen's left
            // edge.
            const int overflow = frameGeometry().right() + grow - available.right();
            if (overflow > 0)
                frame.moveLeft(
                    std::max(available.left() + (geometry().left() - frameGeometry().left()),
                             frame.left() - overflow));
        }
        setGeometry(frame);
    }
    // Needed even without a resize event, as when a pane is swapped for one of equal width.
    placeSidePane();
    if (pane)
        pane->show();
}

// In the strip the window grew by, level with the rows however the window
// is resized.
void TForm1::placeSidePane()
{
    if (!m_sidePane)
        return;
    constexpr int Margin = 20;
    const QRect box = ScrollBox1->geometry();
    // In a window 1000 wide with a side width of 300, the pane starts at 700 and is 280 wide,
    // leaving the margin at the right.
    m_sidePane->setGeometry(width() - m_sideWidth, box.top(), m_sideWidth - Margin, box.height());
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    // The base class goes first, so the pane is measured against the scroll box after the form has
    // handled the resize.
    platform::TForm::resizeEvent(event);
    placeSidePane();
}

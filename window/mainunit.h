// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The palette window.
//
// How one event travels: a click on the "G" button reaches
// BitBtn_Gsort_OnClick through the binding in mainunit.ui; it calls
// SortByChannel("G"), which shows Label_loading, stops automatic scrolling
// and drawing of ScrollBox1, destroys every control of the previous rows and
// runs catalog::OrderByChannel. The order hands over the entries one by one,
// smallest key first, and each becomes a row through ShowColorRow at
// rowgeometry::Pitch x row number below the top of the content. Then the label goes, the
// scroll range follows the new rows, drawing resumes with one repaint and,
// while CheckBox_Beep is ticked, a 100 Hz tone of 50 ms sounds. A later
// double click on a row's value label runs ColorRow_OnMouseDblClick, which
// puts part of the caption into the hidden Edit1, copies it from there to
// the clipboard and sounds 200 Hz for 20 ms.
#pragma once

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/colorcatalog.h"
#include "catalog/displayorders.h"
#endif
#include "platform/controls.h"
#include "platform/tform.h"
#include "platform/tscrollbox.h"
#include "rowtable.h"
#include "ui_mainunit.h"

#include <QPointer>

#include <functional>
#include <string_view>

// The window as the layout describes it, and no more: whatever is added
// around it works through the seams below (its catalogue, its table of
// rows, the signal after each rebuild, which entries are shown, the one
// way a text is copied, the free part of the top bar and the side area).
// The stored controls are the form's own; tests find them by their object
// names.
class TForm1 : public platform::TForm, private Ui::TForm1
{
    Q_OBJECT
public:
    // Whether a catalogue entry gets a row.
    using EntryTest = std::function<bool(int entry)>;

    explicit TForm1(QWidget *parent = nullptr);

    // Builds the five controls of catalogue entry index, its reference line
    // y pixels below the top of the scroll box's client area.
    void ShowColorRow(int index, int y);
    void SortByChannel(std::string_view channel);

    catalog::ColorCatalog &colors() { return m_colors; }
    const catalog::ColorCatalog &colors() const { return m_colors; }
    // The rows of the last rebuild, in display order, and the scroll box
    // they stand in.
    const RowTable &rows() const { return m_rows; }

    // Rows only for the entries shown accepts, in the order last chosen,
    // scrolled to the top; no tone. Null shows every entry, as the sort
    // commands do by themselves.
    void setShownEntries(EntryTest shown);

    // The controls the layout made, for whatever orders them among the
    // controls added around them.
    const QList<QWidget *> &storedControls() const { return m_stored; }

    // Any text, the way every copy goes: through Edit1, with the copy tone.
    void copyText(const QString &text);

    // The top bar's free space, between the sort buttons and the check
    // box, for controls added there.
    QRect topBarSpace() const;

    // Shows pane in a strip of width pixels along the right edge, level
    // with the rows: the window grows by it, moved only as far as it must
    // to stay on its screen, and the stored controls keep their places.
    // Null takes the strip away again and the window shrinks back.
    void setSidePane(QWidget *pane, int width = 0);

signals:
    // A rebuild has made the rows anew, just before they are drawn.
    void rowsRebuilt();

public slots:
    void Timer1_OnTimer(QObject *Sender);
    void BitBtn_NameSort_OnClick(QObject *Sender);
    void BitBtn_Bsort_OnClick(QObject *Sender);
    void BitBtn_Gsort_OnClick(QObject *Sender);
    void BitBtn_Rsort_OnClick(QObject *Sender);
    void TStartup_OnSetupShow(QObject *Sender);
    void ColorRow_OnMouseDblClick(QObject *Sender, Qt::MouseButton Button,
                                  Qt::KeyboardModifiers Shift, int X, int Y);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    template <typename Order>
    void RebuildRows(Order order);
    void BeepAfterSorting();
    void placeSidePane();

    catalog::ColorCatalog m_colors;
    RowTable m_rows;
    // The controls ShowColorRow made last, for the rebuild to record.
    ColorRow m_made;
    std::function<void(const catalog::PlaceAction &)> m_lastOrder;
    EntryTest m_shown;
    QList<QWidget *> m_stored;
    QPointer<QWidget> m_sidePane;
    int m_sideWidth = 0;
};

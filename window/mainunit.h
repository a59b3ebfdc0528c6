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
// 30 x row number below the top of the content. Then the label goes, the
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

#include <functional>
#include <string_view>

class RowNavigator;

// The stored controls are the form's own: the additions below reach the
// rows through rows() and the few controls they share through the
// accessors, tests find the controls by their object names.
class TForm1 : public platform::TForm, private Ui::TForm1
{
    Q_OBJECT
public:
    // Row layout: reference lines are this far apart, the first at one step.
    static constexpr int RowPitch = 30;

    explicit TForm1(QWidget *parent = nullptr);

    // Builds the five controls of catalogue entry index, its reference line
    // y pixels below the top of the scroll box's client area.
    void ShowColorRow(int index, int y);
    void SortByChannel(std::string_view channel);

    catalog::ColorCatalog &colors() { return m_colors; }
    const catalog::ColorCatalog &colors() const { return m_colors; }
    // The rows of the last rebuild, in display order.
    const RowTable &rows() const { return m_rows; }
    platform::TScrollBox *rowBox() const { return ScrollBox1; }
    // The hidden field every copy goes through.
    platform::TEdit *copyField() const { return Edit1; }
    RowNavigator *navigator() const { return m_navigator; }
    // Rows only for the entries shown accepts, in the order last chosen,
    // scrolled to the top; no tone. Null shows every entry, as the sort
    // commands do by themselves.
    void showOnly(std::function<bool(int entry)> shown);
    bool showsAll() const { return !m_shown; }

public slots:
    void Timer1_OnTimer(QObject *Sender);
    void BitBtn_NameSort_OnClick(QObject *Sender);
    void BitBtn_Bsort_OnClick(QObject *Sender);
    void BitBtn_Gsort_OnClick(QObject *Sender);
    void BitBtn_Rsort_OnClick(QObject *Sender);
    void TStartup_OnSetupShow(QObject *Sender);
    void ColorRow_OnMouseDblClick(QObject *Sender, Qt::MouseButton Button,
                                  Qt::KeyboardModifiers Shift, int X, int Y);

private:
    template <typename Order>
    void RebuildRows(Order order);
    void BeepAfterSorting();

    catalog::ColorCatalog m_colors;
    RowTable m_rows;
    RowNavigator *m_navigator = nullptr;
    std::function<void(const catalog::PlaceAction &)> m_lastOrder;
    std::function<bool(int entry)> m_shown;
};

// The application's main window, set when the application creates it.
extern TForm1 *Form1;

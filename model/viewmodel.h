// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// What the user is looking at, shared by every feature around the window:
// the entries shown (all, or those a filter text names and, if asked, only
// those legible on the background), the current entry, which is always
// one of those shown, the vision the rows are drawn for and its severity,
// and the background contrast is judged on. Features change these here and
// follow the changes here, so the list, its current row and the details
// agree by construction; none of them calls another. The window stays
// behind the model: the features see of it only the seams below.
#pragma once

#include <QObject>
#include <QString>

// moc in Qt 6.4 cannot parse the C++20 standard headers these pull in.
#ifndef Q_MOC_RUN
#include "catalog/colortext.h"
#include "catalog/colorvision.h"
#include "catalog/legibility.h"
#endif

#include "nearestcache.h"

#include <QRect>

#include <optional>

namespace catalog {
class ColorCatalog;
class NearestColors;
} // namespace catalog
class QWidget;
class RowTable;
class TForm1;

class ViewModel : public QObject
{
    Q_OBJECT
public:
    explicit ViewModel(TForm1 &form);
    ~ViewModel() override;

    // The window's seams. The catalogue the rows show.
    const catalog::ColorCatalog &colors() const;
    // The rows of the last rebuild, in display order, and their scroll box.
    const RowTable &rows() const;
    // Copies a text the one way every copy goes, with the copy tone.
    void copyText(const QString &text) const;
    // The window as any widget: the parent of the controls, menus and
    // dialogs a feature adds, and where its shortcuts live.
    QWidget &window() const;
    // The top bar's free space, for controls added there.
    QRect topBarSpace() const;
    // The strip along the window's right edge (see TForm1::setSidePane).
    void setSidePane(QWidget *pane, int width = 0);

    // The shown entries: those whose identifier or CSS name contains the
    // filter text (case ignored); every entry while it is empty.
    QString filterText() const { return m_filter; }
    void setFilterText(const QString &text);
    bool showsAll() const { return m_filter.isEmpty() && !m_legible; }
    bool shows(int entry) const;

    // 0 while no row is current.
    int currentEntry() const { return m_current; }
    // The entry the details are of: the current one, or the first row's
    // while none is current; 0 while the list is empty.
    int entryInView() const;
    // Makes an entry current; 0, or an entry not shown, makes none current.
    void setCurrentEntry(int entry);
    // Brings an entry to the user: shown (the filters cleared if they hide
    // it), current, and its row in view with the focus.
    void bringToView(int entry);

    // The row whose identifier and value read as selected; 0 for none.
    int markedEntry() const { return m_marked; }
    void setMarkedEntry(int entry);

    // Only the entries whose contrast on the background reaches the level;
    // nothing shows every entry the filter text lets through.
    std::optional<catalog::LegibleLevel> legibleLevel() const { return m_legible; }
    void setLegibleLevel(std::optional<catalog::LegibleLevel> level);

    // The colour contrast is judged on: white at every start.
    struct Background
    {
        catalog::Rgb color{255, 255, 255};
        // The constant it is, 0 for white, black or a colour text.
        int entry = 0;
        // As the pane says it: "white", "black", "clNavy", "#123456".
        QString name = QStringLiteral("white");
        friend bool operator==(const Background &, const Background &) = default;
    };
    const Background &background() const { return m_background; }
    void setBackground(const Background &background);
    // The background that is an entry of the catalogue.
    Background backgroundOfEntry(int entry) const;

    std::optional<catalog::Vision> vision() const { return m_vision; }
    // The severity of the simulated deficiency in tenths, 1 to 10, 10 the
    // full dichromacy; kept across changes of vision, 10 at every start.
    int severity() const { return m_severity; }
    void setSeverity(int tenths);
    // The severity the vision is drawn at: the severity for the three
    // dichromacies, full for achromatopsia, which has no control.
    int simulatedTenths() const;
    void setVision(std::optional<catalog::Vision> vision);

    // The catalogue's nearest-colour search, worked out on first use.
    const catalog::NearestColors &nearest() { return m_nearest.get(); }

signals:
    // The rows are made anew, the current and marked entries already
    // reconciled with them, just before they are drawn; currentEntryChanged
    // follows.
    void rowsRebuilt();
    void filterChanged();
    void currentEntryChanged(int entry);
    // After currentEntryChanged, when bringToView asked for it.
    void entryBrought(int entry);
    void markedEntryChanged();
    // The vision or its severity.
    void visionChanged();
    void backgroundChanged();

private:
    void reconcile();
    void showEntries();
    // The legibility level's least ratio; nothing without one.
    std::optional<double> leastRatio() const;

    TForm1 &m_form;
    QString m_filter;
    int m_current = 0;
    int m_marked = 0;
    std::optional<catalog::LegibleLevel> m_legible;
    Background m_background;
    std::optional<catalog::Vision> m_vision;
    int m_severity = 10;
    NearestCache m_nearest;
};

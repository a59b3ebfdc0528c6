// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "composer.h"

#include "backgroundchoice.h"
#include "colorlookup.h"
#include "copyformats.h"
#include "currentrow.h"
#include "detailspane.h"
#include "mainunit.h"
#include "paletteexport.h"
#include "returnpress.h"
#include "rowaccessibility.h"
#include "rowcolors.h"
#include "rowfilter.h"
#include "rowmenu.h"
#include "taborder.h"
#include "typeahead.h"
#include "viewmodel.h"
#include "visionsimulation.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// "Show details" (F9): the pane is made the first time it is asked for,
// and the window's side area holds it while it is shown. The window
// grows to the right by the pane and keeps its place where the screen
// has room; where it has not, the window moves left only as far as it
// must to stay whole on the screen; and where the screen is narrower than
// the window and the pane together, the pane narrows to what is left
// (its lines wrap), never below its least width. Hidden again while the
// window is where F9 moved it, the window goes back.
QAction *detailsToggle(ViewModel &model)
{
    TForm1 &form = model.form();
    auto *toggle = new QAction(QStringLiteral("Show details"), &model);
    toggle->setObjectName(QStringLiteral("showDetails"));
    toggle->setCheckable(true);
    toggle->setShortcut(QKeySequence(Qt::Key_F9));
    toggle->setShortcutVisibleInContextMenu(true);
    form.addAction(toggle);
    struct Placement
    {
        QPointer<DetailsPane> pane;
        // Where the window stood before F9 moved it, and where it moved to.
        std::optional<std::pair<QPoint, QPoint>> moved;
    };
    QObject::connect(toggle, &QAction::toggled, &model,
                     [&model, &form, placed = Placement()](bool shown) mutable {
                         if (!shown) {
                             form.setSidePane(nullptr);
                             if (placed.moved && form.pos() == placed.moved->second)
                                 form.move(placed.moved->first);
                             placed.moved.reset();
                             return;
                         }
                         if (!placed.pane)
                             placed.pane = new DetailsPane(model, &form);
                         int width = DetailsPane::Width;
                         if (const QScreen *screen = form.screen()) {
                             const int room =
                                 screen->availableGeometry().width() - form.frameGeometry().width();
                             width =
                                 std::clamp(room, DetailsPane::MinimumWidth, DetailsPane::Width);
                         }
                         const QPoint before = form.pos();
                         form.setSidePane(placed.pane.data(), width);
                         if (form.pos() != before)
                             placed.moved = std::pair{before, form.pos()};
                     });
    return toggle;
}

} // namespace

void installFeatures(TForm1 &form)
{
    new TabOrder(form);
    auto *model = new ViewModel(form);
    new RowAccessibility(*model);
    new RowColors(*model);
    new CurrentRow(*model);
    new TypeAhead(*model);
    auto *menu = new RowMenu(*model);
    // The window's push buttons: the sort commands.
    QList<QAbstractButton *> buttons;
    for (QPushButton *button : form.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        buttons.append(button);
    new ReturnPress(buttons, model);

    auto *formats = new CopyFormats(*model);
    menu->addEntries([formats](QMenu &m) { formats->addMenuTo(m); });
    auto *lookup = new ColourLookup(*model);
    menu->addEntry(lookup->pickAction());
    menu->addEntry(detailsToggle(*model));
    auto *vision = new VisionSimulation(*model);
    menu->addEntries([vision](QMenu &m) { vision->addMenuTo(m); });
    auto *background = new BackgroundChoice(*model);
    menu->addEntries([background](QMenu &m) { background->addMenuTo(m); });
    // After the type-ahead, so that its "/" comes first. Its field is
    // made when first opened: a line edit brings the font set-up and the
    // style's parts of a text field, near a megabyte of the window's
    // private memory, which a window never filtered need not carry.
    new RowFilter(*model);
    menu->addEntry((new PaletteExport(*model))->action());
}

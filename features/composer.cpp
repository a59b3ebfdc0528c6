// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "composer.h"

#include "backgroundchoice.h"
#include "colourlookup.h"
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

namespace {

// "Show details" (F9): the pane is made the first time it is asked for,
// and the window's side area holds it while it is shown.
QAction *detailsToggle(ViewModel &model)
{
    TForm1 &form = model.form();
    auto *toggle = new QAction(QStringLiteral("Show details"), &model);
    toggle->setObjectName(QStringLiteral("showDetails"));
    toggle->setCheckable(true);
    toggle->setShortcut(QKeySequence(Qt::Key_F9));
    toggle->setShortcutVisibleInContextMenu(true);
    form.addAction(toggle);
    QObject::connect(toggle, &QAction::toggled, &model,
                     [&model, &form, pane = QPointer<DetailsPane>()](bool shown) mutable {
                         if (shown && !pane)
                             pane = new DetailsPane(model, &form);
                         form.setSidePane(shown ? pane.data() : nullptr, DetailsPane::Width);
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

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "composer.h"

#include "backgroundchoice.h"
#include "colorlookup.h"
#include "copyformats.h"
#include "currentrow.h"
#include "firstfocus.h"
#include "mainunit.h"
#include "paletteexport.h"
#include "panetoggle.h"
#include "returnpress.h"
#include "rowaccessibility.h"
#include "rowcolors.h"
#include "rowfilter.h"
#include "rowmenu.h"
#include "statusline.h"
#include "taborder.h"
#include "typeahead.h"
#include "viewmodel.h"
#include "visionsimulation.h"

#include <QMenu>
#include <QPushButton>

void installFeatures(TForm1 &form)
{
    new TabOrder(form, form.storedControls());
    auto *model = new ViewModel(form);
    new RowAccessibility(*model);
    new RowColors(*model);
    new CurrentRow(*model);
    new FirstFocus(*model);
    new TypeAhead(*model);
    auto *menu = new RowMenu(*model);
    // The window's push buttons: the sort commands.
    QList<QAbstractButton *> buttons;
    for (QPushButton *button : form.findChildren<QPushButton *>(Qt::FindDirectChildrenOnly))
        buttons.append(button);
    new ReturnPress(buttons, *model);

    auto *formats = new CopyFormats(*model);
    menu->addEntries([formats](QMenu &m) { formats->addMenuTo(m); });
    auto *lookup = new ColorLookup(*model);
    menu->addEntry(lookup->pickAction());
    menu->addEntry((new PaneToggle(*model))->action());
    auto *vision = new VisionSimulation(*model);
    menu->addEntries([vision](QMenu &m) { vision->addMenuTo(m); });
    auto *background = new BackgroundChoice(*model);
    menu->addEntries([background](QMenu &m) { background->addMenuTo(m); });
    // After the type-ahead, so that its "/" comes first. Its field is
    // made when first opened: a line edit brings the font set-up and the
    // style's parts of a text field, near a megabyte of the window's
    // private memory, which a window never filtered need not carry.
    new RowFilter(*model);
    new StatusLine(*model);
    menu->addEntry((new PaletteExport(*model))->action());
}

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "mainunit.h"

#include "catalog/builtincolors.h"
#include "catalog/valuecaption.h"
#include "colourlookup.h"
#include "detailspane.h"
#include "paletteexport.h"
#include "platform/beep.h"
#include "rowaccessible.h"
#include "rowfilter.h"
#include "rownavigator.h"
#include "text/text.h"
#include "visionsimulation.h"

#include <QScrollBar>

using platform::Copy;
using platform::IntToStr;
using platform::ShortString;
using platform::TLabel;
using platform::TShape;

TForm1 *Form1 = nullptr;

namespace {

QString toQString(const ShortString &text)
{
    return QString::fromLatin1(text.str());
}

ShortString toShortString(const QString &text)
{
    return text.toLatin1().toStdString();
}

QString controlName(const char *prefix, int index)
{
    return QLatin1String(prefix) + toQString(IntToStr(index));
}

} // namespace

TForm1::TForm1(QWidget *parent) : platform::TForm(parent)
{
    InstallRowAccessibility();
    setupUi(this);
    m_navigator = new RowNavigator(this);
    m_navigator->pressOnReturn({BitBtn_Rsort, BitBtn_Gsort, BitBtn_Bsort, BitBtn4});
    new ColourLookup(this, m_navigator);
    auto *simulation = new VisionSimulation(this);
    auto *details = new DetailsPane(this, m_navigator, simulation);
    m_navigator->addMenuAction(details->toggleAction());
    m_navigator->addMenuAction(simulation->menuAction());
    new RowFilter(this, m_navigator);
    m_navigator->addMenuAction((new PaletteExport(this))->action());
}

void TForm1::TStartup_OnSetupShow(QObject *)
{
    for (const catalog::NamedColor &color : catalog::BuiltInColors)
        m_colors.AddColor(color.identifier, color.valueText);
    Timer1->start();
}

void TForm1::Timer1_OnTimer(QObject *)
{
    BitBtn_NameSort_OnClick(nullptr);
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
    RebuildRows([this, channel](const catalog::PlaceAction &place) {
        catalog::OrderByChannel(m_colors, channel, place);
    });
    BeepAfterSorting();
}

void TForm1::BeepAfterSorting()
{
    if (CheckBox_Beep->isChecked())
        platform::Beep(100, 50);
}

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
    for (int p = ScrollBox1->ControlCount() - 1; p >= 0; --p)
        delete ScrollBox1->Controls(p);

    m_lastOrder = order;
    const int scrolled = ScrollBox1->verticalScrollBar()->value();
    // Rows are numbered as they are shown: with every entry shown, as the
    // order numbers them.
    int shownRow = 0;
    order([this, scrolled, &shownRow](int entry, int) {
        if (m_shown && !m_shown(entry))
            return;
        ++shownRow;
        ShowColorRow(entry, shownRow * RowPitch - scrolled);
        m_rows.recordLastRow(entry, *ScrollBox1);
    });
}

void TForm1::showOnly(std::function<bool(int entry)> shown)
{
    m_shown = std::move(shown);
    if (!m_lastOrder)
        return;
    ScrollBox1->verticalScrollBar()->setValue(0);
    RebuildRows(m_lastOrder);
}

void TForm1::ShowColorRow(int index, int y)
{
    QWidget *box = ScrollBox1->Client();
    const catalog::ColorEntry &entry = m_colors.Entry(index);

    auto *name = new TLabel(box);
    name->setObjectName(controlName("Label1_Name", index));
    name->setGeometry(25, y - 5, 150, 25);
    name->setText(toQString(entry.Identifier));

    const platform::TColor color = catalog::ColorNumber(entry);
    const QColor shown = platform::ToQColor(color);

    auto *swatch = new TShape(box);
    swatch->setObjectName(controlName("Shape_Name", index));
    swatch->setGeometry(180, y - 10, 150, 25);
    swatch->setBrushColor(shown);

    // The colour as text, on white and on black.
    auto sample = [&](const char *prefix, int left, int width, platform::TColor background,
                      const QString &text) {
        auto *label = new TLabel(box);
        label->setObjectName(controlName(prefix, index));
        label->setGeometry(left, y - 7, width, 20);
        label->setColor(platform::ToQColor(background));
        label->setPenColor(shown);
        label->setText(text);
    };
    sample("Label2_Name", 360, 26, 0xFFFFFF, QStringLiteral("Text"));
    sample("Label3_Name", 387, 42, 0x000000, QStringLiteral("sample"));

    auto *value = new TLabel(box);
    value->setObjectName(controlName("Label4_Name", index));
    value->setGeometry(470, y - 5, 260, 25);
    value->setText(toQString(catalog::ValueCaption(entry, color)));
    value->setToolTip(QStringLiteral("Double click to copy the value to the clipboard"));
    connect(value, &TLabel::OnMouseDblClick, this, &TForm1::ColorRow_OnMouseDblClick);
    value->setCursor(Qt::UpArrowCursor);
}

void TForm1::ColorRow_OnMouseDblClick(QObject *Sender, Qt::MouseButton, Qt::KeyboardModifiers,
                                      int X, int)
{
    auto *label = qobject_cast<QLabel *>(Sender);
    if (!label)
        return;
    const ShortString caption = toShortString(label->text());
    if (X >= 0 && X <= 112)
        Edit1->setText(toQString(Copy(caption.view(), 5, 11)));
    if (X >= 113 && X <= 186)
        Edit1->setText(toQString(Copy(caption.view(), 20, 9)));
    if (X >= 187)
        Edit1->setText(toQString(Copy(caption.view(), 33, 8)));
    Edit1->setSelection(0, 255);
    Edit1->copy();
    platform::Beep(200, 20);
}

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "backgroundchoice.h"

#include "catalog/colorcatalog.h"
#include "catalog/colortext.h"
#include "rowtable.h"
#include "text/excerpt.h"
#include "viewmodel.h"

#include <QActionGroup>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

namespace {

// Offers the background that contrast is judged on, and the legibility filter, as a submenu, and
// keeps hold of the field a colour text is typed in. The background itself lives in the model: the
// menu reads it there to set its checks, and each choice writes it back. Only the level the filter
// comes on with is kept here. White, black and typed colours carry entry 0, which tells them from
// a background taken from a constant.
const ViewModel::Background White{{255, 255, 255}, 0, QStringLiteral("white")};
const ViewModel::Background Black{{0, 0, 0}, 0, QStringLiteral("black")};

} // namespace

// The model is also the QObject parent, so it deletes this object and the reference to it stays
// good until then.
BackgroundChoice::BackgroundChoice(ViewModel &model) : QObject(&model), m_model(model)
{
    setObjectName(QStringLiteral("backgroundChoice"));
}

void BackgroundChoice::addMenuTo(QMenu &menu)
{
    QMenu *sub = menu.addMenu(QStringLiteral("Background"));
    sub->setObjectName(QStringLiteral("backgroundMenu"));
    // An action group is exclusive by default, so checking one background unchecks the others.
    auto *choices = new QActionGroup(sub);
    const ViewModel::Background &now = m_model.background();
    const auto choice = [&](const QString &text, bool checked, auto chosen) {
        QAction *action = sub->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        choices->addAction(action);
        connect(action, &QAction::triggered, this, chosen);
        return action;
    };
    choice(QStringLiteral("White"), now == White, [this] { m_model.setBackground(White); });
    choice(QStringLiteral("Black"), now == Black, [this] { m_model.setBackground(Black); });
    const int entry = m_model.currentEntry();
    // The test for a nonzero entry matters: white and black have entry 0 too, and with no current
    // row this choice would show as checked for them.
    choice(QStringLiteral("Use as background"), entry && now.entry == entry, [this, entry] {
        m_model.setBackground(m_model.backgroundOfEntry(entry));
    })->setEnabled(entry != 0);
    choice(QStringLiteral("Colour text..."), !now.entry && now != White && now != Black,
           [this] { askForColorText(); });

    sub->addSeparator();
    QAction *legible = sub->addAction(QStringLiteral("Only legible on the background"));
    legible->setCheckable(true);
    legible->setChecked(m_model.legibleLevel().has_value());
    // Connected after setChecked, so that building the menu does not itself set the filter.
    connect(legible, &QAction::toggled, this, [this](bool on) {
        m_model.setLegibleLevel(on ? std::optional(m_level) : std::nullopt);
    });
    // A group of its own, so that choosing a level leaves the background's check alone. The check
    // shows m_level even while the filter is off.
    auto *levels = new QActionGroup(sub);
    for (catalog::LegibleLevel level :
         {catalog::LegibleLevel::AA, catalog::LegibleLevel::AALarge, catalog::LegibleLevel::AAA}) {
        QAction *action = sub->addAction(QString::fromUtf8(catalog::LegibleLevelName(level)));
        action->setCheckable(true);
        action->setChecked(level == m_level);
        levels->addAction(action);
        // Choosing a level is asking for it: the filter comes on with it.
        connect(action, &QAction::triggered, this, [this, level] {
            m_level = level;
            m_model.setLegibleLevel(level);
        });
    }
}

void BackgroundChoice::askForColorText()
{
    // The dialog deletes itself on closing and the QPointer then turns null, so a pointer that is
    // set means the field is still there: it is brought forward, not made twice.
    if (m_ask) {
        m_ask->raise();
        m_ask->activateWindow();
        return;
    }
    m_ask = new QInputDialog(&m_model.window());
    m_ask->setObjectName(QStringLiteral("backgroundText"));
    m_ask->setAttribute(Qt::WA_DeleteOnClose);
    m_ask->setWindowTitle(QStringLiteral("Background"));
    m_ask->setLabelText(QStringLiteral("Colour text:"));
    m_ask->setInputMode(QInputDialog::TextInput);
    if (auto *field = m_ask->findChild<QLineEdit *>())
        field->setMaxLength(static_cast<int>(catalog::MaxColorTextLength));
    // Sent only when the dialog is accepted, so cancelling leaves the background as it was.
    connect(m_ask, &QInputDialog::textValueSelected, this, [this](const QString &text) {
        QString why;
        if (useColorText(text, &why))
            return;
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Background"), why, QMessageBox::Ok,
                        &m_model.window());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    });
    // Returns at once; the answer comes through the signal connected above.
    m_ask->open();
}

bool BackgroundChoice::useColorText(const QString &text, QString *why)
{
    try {
        // Throws before setBackground is reached, so a text that is no colour changes nothing.
        const catalog::Rgb color = catalog::ReadColorText(text.toStdString(), m_model.colors());
        // Named as the pane names it: its web colour, which is what is
        // judged on, whatever notation it came in.
        m_model.setBackground({color, 0, QString::fromStdString(catalog::WebColor(color))});
        return true;
    } catch (const catalog::ColorTextError &error) {
        if (why)
            *why = QString::fromStdString(error.what());
        return false;
    }
}

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "statusline.h"

#include "catalog/colorcatalog.h"
#include "catalog/legibility.h"
#include "narrowing.h"
#include "platform/tscrollbox.h"
#include "rowtable.h"
#include "statustext.h"
#include "text/excerpt.h"
#include "viewmodel.h"
#include "visiontitle.h"

#include <QEvent>

namespace {

// Outside text (a typed or pasted filter, a colour text as the
// background's name) cut short and made visible.
QString visible(const QString &text)
{
    return QString::fromStdString(text::VisibleExcerpt(text.toStdString()));
}

} // namespace

StatusLine::StatusLine(ViewModel &model) : QObject(&model), m_model(model)
{
    setObjectName(QStringLiteral("statusLine"));
    connect(&model, &ViewModel::filterChanged, this, &StatusLine::update);
    connect(&model, &ViewModel::backgroundChanged, this, &StatusLine::update);
    connect(&model, &ViewModel::visionChanged, this, &StatusLine::update);
    // The rows are counted after each rebuild, whatever made it.
    connect(&model, &ViewModel::rowsRebuilt, this, &StatusLine::update);
}

QString StatusLine::textOf(const ViewModel &model)
{
    QStringList parts;
    if (!model.showsAll()) {
        const int shown = model.rows().count();
        if (shown == 0) {
            parts << noMatchText(model);
        } else {
            QString count =
                QStringLiteral("%1 of %2 colours").arg(shown).arg(model.colors().Count());
            if (!model.filterText().isEmpty())
                count += (shown == 1 ? QStringLiteral(" matches ") : QStringLiteral(" match ")) +
                         visible(model.filterText());
            if (const std::optional<catalog::LegibleLevel> level = model.legibleLevel())
                count += QStringLiteral(" legible on %1 (%2)")
                             .arg(visible(model.background().name),
                                  QString::fromUtf8(catalog::LegibleLevelName(*level)));
            parts << count;
        }
    }
    // The legibility part names the background already.
    if (!model.legibleLevel() && model.background() != ViewModel::Background())
        parts << QStringLiteral("Contrast on ") + visible(model.background().name);
    if (const std::optional<catalog::Vision> vision = model.vision())
        parts << QStringLiteral("Simulating ") +
                     visionTitle(vision, model.simulatedTenths()).toLower();
    // One sentence: each part after the first goes on in lower case.
    for (int i = 1; i < parts.size(); ++i)
        parts[i][0] = parts[i].at(0).toLower();
    return parts.join(QStringLiteral("; "));
}

void StatusLine::update()
{
    const QString text = textOf(m_model);
    if (!m_line) {
        if (text.isEmpty())
            return;
        m_line = new StatusText(&m_model.window());
        m_line->setObjectName(QStringLiteral("statusText"));
        // The rows follow the window's edges; the line follows the rows.
        m_model.rows().box()->installEventFilter(this);
        place();
    }
    m_line->setText(text);
    m_line->setVisible(!text.isEmpty());
}

// Between the top bar and the rows, as wide as the rows, however the
// window is resized.
void StatusLine::place()
{
    const QRect bar = m_model.topBarSpace();
    const QRect rows = m_model.rows().box()->geometry();
    const int top = bar.bottom() + 1;
    m_line->setGeometry(rows.left(), top, rows.width(), std::max(1, rows.top() - top));
}

bool StatusLine::eventFilter(QObject *, QEvent *event)
{
    if (m_line && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        place();
    return false;
}

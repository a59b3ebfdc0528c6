// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#include "statustext.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPainter>
#include <QTextDocument>

namespace {

class AccessibleStatusText : public QAccessibleWidget
{
public:
    explicit AccessibleStatusText(StatusText *status)
        : QAccessibleWidget(status, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // The whole text, cut or not: a screen reader has no ellipsis.
        if (t == QAccessible::Name)
            return static_cast<StatusText *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *statusFactory(const QString &, QObject *object)
{
    if (auto *status = qobject_cast<StatusText *>(object))
        return new AccessibleStatusText(status);
    return nullptr;
}

} // namespace

StatusText::StatusText(QWidget *parent) : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(&statusFactory);
        return true;
    }();
    Q_UNUSED(installed);
    followDesktopFont();
}

// The window's font is the rows' monospace, which every child takes by
// default; this line is the desktop's, and follows it when it changes.
void StatusText::followDesktopFont()
{
    QFont font = QApplication::font();
    // Set, not left to the window: the window's monospace hint would lead
    // the font matching to a monospace family.
    font.setStyleHint(font.styleHint(), font.styleStrategy());
    setFont(font);
}

void StatusText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateToolTip();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QString StatusText::shownText() const
{
    return fontMetrics().elidedText(m_text, Qt::ElideRight, contentsRect().width());
}

void StatusText::updateToolTip()
{
    // The text holds outside text (a pasted filter): a tooltip takes what
    // looks like markup as markup, so it is given as plain text.
    setToolTip(isCut() ? Qt::convertFromPlainText(m_text, Qt::WhiteSpacePre) : QString());
}

QSize StatusText::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(m_text), metrics.height()};
}

void StatusText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     shownText());
}

void StatusText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateToolTip();
}

void StatusText::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ApplicationFontChange)
        followDesktopFont();
    if (event->type() == QEvent::FontChange)
        updateToolTip();
}

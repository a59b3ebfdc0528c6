// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// One line of plain text in the desktop's own UI font, whatever font the
// window around it has: drawn whole where it fits, and otherwise cut with
// an ellipsis, the whole text then its tooltip, as plain text whatever it
// holds. A screen reader finds it
// as a status bar named by the whole text, and hears each change.
#pragma once

#include <QWidget>

class StatusText : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit StatusText(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    // What is drawn: the text, or as much of it as the width holds.
    QString shownText() const;
    bool isCut() const { return shownText() != m_text; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void followDesktopFont();
    void updateToolTip();

    QString m_text;
};

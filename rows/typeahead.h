// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Finding a row by typing while the rows have the focus: letters typed
// within a pause of each other go to the next row whose identifier starts
// with them, with or without "cl"; Backspace takes one back, Escape starts
// afresh, and a letter that finds nothing is dropped.
#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

class QKeyEvent;
class RowTable;
class ViewModel;

class TypeAhead : public QObject
{
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::milliseconds()>;
    static constexpr std::chrono::milliseconds DefaultPause{1000};

    explicit TypeAhead(ViewModel &model);

    QString searchText() const { return m_search; }
    // Where the time between two keys is read; the system's steady clock
    // unless set.
    void setClock(Clock clock) { m_clock = std::move(clock); }

private:
    // Letters, Backspace and Escape while a row is current.
    bool takeKey(const QKeyEvent &event);
    void type(const QString &typed);
    bool findFrom(int row, const QString &text);
    void keyTyped();
    bool paused() const;

    ViewModel &m_model;
    const RowTable &m_rows;
    QString m_search;
    Clock m_clock;
    std::chrono::milliseconds m_lastTyped{-1};
};

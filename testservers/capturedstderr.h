// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testservers {

// This process's standard error, written to a file while the object lives.
class CapturedStderr
{
    Q_DISABLE_COPY_MOVE(CapturedStderr)

public:
    CapturedStderr();
    ~CapturedStderr() { stop(); }
    // Puts standard error back; what was written meanwhile.
    QByteArray stop();

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_saved = -1;
};

} // namespace testservers

// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// The run-time's counted texts as Qt's strings and back. The catalogue's
// texts are Latin-1, as the run-time's are.
#pragma once

#include "text/text.h"

#include <QString>

#include <string>

inline QString toQString(const text::ShortString &text)
{
    return QString::fromLatin1(text.str());
}

inline QString toQString(const std::string &text)
{
    return QString::fromStdString(text);
}

inline text::ShortString toShortString(const QString &text)
{
    return text.toLatin1().toStdString();
}

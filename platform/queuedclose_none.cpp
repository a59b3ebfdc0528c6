// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// Built where Qt's private headers are missing: Qt's public interfaces
// cannot see into its event queues, so no request is found early.

#include "queuedclose.h"

namespace platform {

struct QueuedClose::Lookout
{
};

QueuedClose::QueuedClose() = default;

QueuedClose::~QueuedClose() = default;

bool QueuedClose::Requested(const QWindow *)
{
    return false;
}

} // namespace platform

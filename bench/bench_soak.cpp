// SPDX-FileCopyrightText: 2026 Colour Palette developers
// SPDX-License-Identifier: MIT

// A long session in one run: 2,000 sort commands in mixed orders and 2,000
// copies. Afterwards the scroll box must hold exactly the controls of 140
// rows, and resident memory after the warm-up may grow by less than 1 MiB.
#include "mainunit.h"
#include "platform/tapplication.h"
#include "storedcontrols.h"
#include "testservers/servers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <unistd.h>

#include <cstdio>

namespace {

double residentMiB()
{
    return testservers::residentKiB(getpid()) / 1024.0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PULSE_SERVER", "unix:/nonexistent");
    platform::TApplication application(argc, argv);
    TForm1 form;
    form.show();
    if (!QTest::qWaitFor([&] { return stored::ScrollBox1(&form)->ControlCount() == 700; }, 3000)) {
        std::fprintf(stderr, "bench_soak: no rows\n");
        return 1;
    }
    stored::CheckBox_Beep(&form)->setChecked(false);
    QWidget *buttons[] = {stored::BitBtn4(&form), stored::BitBtn_Rsort(&form),
                          stored::BitBtn_Gsort(&form), stored::BitBtn_Bsort(&form)};
    auto session = [&](int commands) {
        for (int i = 0; i < commands; ++i) {
            QTest::mouseClick(buttons[(i * 7 + i / 4) % 4], Qt::LeftButton);
            auto *value = stored::ScrollBox1(&form)->Client()->findChild<QWidget *>(
                QStringLiteral("Label4_Name%1").arg(1 + (i * 37) % 140),
                Qt::FindDirectChildrenOnly);
            QTest::mouseDClick(value, Qt::LeftButton, Qt::NoModifier, QPoint((i * 53) % 260, 12));
            QCoreApplication::processEvents();
        }
    };
    session(200); // warm-up: caches, allocator pools
    const double warm = residentMiB();
    session(2000);
    const double after = residentMiB();

    if (stored::ScrollBox1(&form)->ControlCount() != 700) {
        std::fprintf(stderr, "bench_soak: %d row controls after the session\n",
                     stored::ScrollBox1(&form)->ControlCount());
        return 1;
    }
    std::printf(
        "soak, 2000 sorts and 2000 copies: resident %.2f MiB after warm-up, %.2f MiB after; "
        "growth %.2f MiB (target below 1 MiB); 700 row controls\n",
        warm, after, after - warm);
    return after - warm < 1.0 ? 0 : 1;
}

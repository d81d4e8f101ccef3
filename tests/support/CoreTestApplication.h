// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one application object of a test binary that needs only an event loop
// (timers, queued calls), for suites run one case per process as well as whole.
// It is never destroyed: tests end with the process.
#include <QCoreApplication>

inline QCoreApplication& CoreTestApplication() {
    if (QCoreApplication* existing = QCoreApplication::instance()) return *existing;
    static int argc = 1;
    static char name[] = "brenvale_tests";
    static char* argv[] = {name, nullptr};
    return *new QCoreApplication(argc, argv);
}

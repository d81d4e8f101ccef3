// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A signal handler cannot reach the object, so the pipe's write end is kept here for it; the
// destructor sets it back to -1.
int WriteEnd = -1;
const int Handled[] = {SIGINT, SIGTERM, SIGHUP};

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent) : QObject(parent) {
    // If the pipe cannot be made, no notifier and no handler are set up, signals keep their usual
    // action, and the destructor does nothing.
    if (pipe2(FPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    WriteEnd = FPipe[1];
    FNotifier = std::make_unique<QSocketNotifier>(FPipe[0], QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        bool any = false;
        // The read end is non-blocking, so the loop ends once the pipe is empty; several signals
        // read together give one Received carrying the last number.
        while (read(FPipe[0], &number, 1) == 1) {
            FSignal = number;
            any = true;
        }
        if (any) emit Received(FSignal);
    });
    struct sigaction action {};
    // The handler calls only write(); because the write end is non-blocking, a full pipe makes the
    // write fail instead of stalling inside the handler.
    action.sa_handler = [](int number) {
        const unsigned char byte = static_cast<unsigned char>(number);
        [[maybe_unused]] const ssize_t written = write(WriteEnd, &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int number : Handled)
        sigaction(number, &action, nullptr);
}

TTerminationSignals::~TTerminationSignals() {
    // Handlers are set back to the default before the pipe is closed, so no handler writes to a
    // descriptor that has already gone.
    if (!FNotifier) return;
    for (const int number : Handled)
        std::signal(number, SIG_DFL);
    FNotifier.reset();
    WriteEnd = -1;
    close(FPipe[0]);
    close(FPipe[1]);
}

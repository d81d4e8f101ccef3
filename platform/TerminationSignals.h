// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGINT, SIGTERM and SIGHUP handed to the event loop instead of ending the
// program where it stands: the handler only writes the signal's number into a
// pipe, which the loop reads. The handler resets itself, so a second signal
// ends the program at once. One object at a time; the old handling comes back
// when it goes.
#include <QObject>

#include <memory>

class QSocketNotifier;

class TTerminationSignals : public QObject {
    Q_OBJECT

  public:
    explicit TTerminationSignals(QObject* parent = nullptr);
    ~TTerminationSignals() override;

    // The last signal received, or 0.
    int Signal() const { return FSignal; }

  signals:
    void Received(int number);

  private:
    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
    int FSignal = 0;
};

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run asks of the desktop session: that the machine neither suspends nor
// goes idle while it converts, and a notice when it ends where nobody sees it.
// The window and the background run talk to this interface only; the session
// bus answers it (platform/SessionBusDesktop.h), tests put a recorder in its place.
#include <QString>

struct TDesktopNotice {
    QString Summary; // "12 files converted, 1 failed"
    QString Body;    // plain text, never markup
    // Offered as "Open folder" when set.
    QString Folder;
    // The category hint: whether the work ended well ("transfer.complete") or not ("transfer.error").
    bool Failed = false;
};

class TDesktopSession {
  public:
    virtual ~TDesktopSession() = default;
    // Holds off suspend and idle until AllowSleep; `reason` is what the desktop
    // shows for it ("Converting 1,240 files"). A second call replaces the first.
    virtual void KeepAwake(const QString& reason) = 0;
    virtual void AllowSleep() = 0;
    virtual void Notify(const TDesktopNotice& notice) = 0;
    // Serves events while a notice that offers an action is still on the screen,
    // at most `milliseconds`: a program that ends first could not answer its button.
    virtual void WaitWhileNoticesOpen(int milliseconds) = 0;
};

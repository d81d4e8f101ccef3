// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/UpdateCheck.h"

#include "platform/ProgramVersion.h"
#include "uilib/animation/FXMainThread.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <thread>

// With QtWarningMsg as the threshold, warnings and worse are logged by default; debug and info
// messages are off unless logging rules turn them on.
Q_LOGGING_CATEGORY(updateLog, "formshift.update", QtWarningMsg)

TUpdateCheck::TUpdateCheck(TUpdateView& view, TUpdateService service)
    : FView(view), FService(std::move(service)) {
    // An empty user agent becomes "Formshift/" plus this build's version.
    if (FService.UserAgent.isEmpty()) FService.UserAgent = QStringLiteral("Formshift/") + ProgramVersion();
    FStartupTimer.setSingleShot(true);
    // The timer fires once. FStartupSetting is empty if ScheduleStartupCheck never stored one, and
    // then no check starts.
    connect(&FStartupTimer, &QTimer::timeout, this, [this] {
        if (FStartupSetting && FStartupSetting()) CheckForUpdates();
    });
}

// The flag is shared with any worker still running; its main-thread callback tests it before
// touching this object.
TUpdateCheck::~TUpdateCheck() {
    *FAlive = false;
}

VersionRec TUpdateCheck::AppVersion() {
    VersionRec version;
    ParseVersionText(version, ProgramVersion());
    return version;
}

// In a second copy nothing is scheduled and the setting is not kept. A later call replaces the
// setting and restarts the timer.
void TUpdateCheck::ScheduleStartupCheck(bool secondInstance, std::function<bool()> settingOn, int delayMs) {
    if (secondInstance) return;
    FStartupSetting = std::move(settingOn);
    FStartupTimer.start(delayMs);
}

void TUpdateCheck::CheckForUpdates() {
    // A call while a check runs does nothing and gets no CheckFinished of its own.
    if (FChecking) return;
    FChecking = true;
    // Stopping the timer lets a check started by hand replace the pending startup check.
    FStartupTimer.stop();
    FView.UpdateCheckStarted();
    // The worker hands its result to the main thread and waits for it there;
    // if the window has gone meanwhile, the result is dropped.
    std::thread([this, alive = FAlive, service = FService, version = FServerVersion]() mutable {
        QString error;
        try {
            GetNewestVersion(version, QStringLiteral("formshift"), service);
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
        FXMainThread::Synchronize([this, alive, version, error] {
            // Finish runs only while this object is still alive.
            if (*alive) Finish(version, error);
        });
    }).detach();
}

// On failure the view first gets "Unknown" through UpdateCheckEnded and then the reason, which
// UpdateCheckFailed appends to that text.
void TUpdateCheck::Finish(const VersionRec& version, const QString& error) {
    FChecking = false;
    if (!error.isEmpty()) {
        qCWarning(updateLog) << "update check failed:" << error;
        FView.UpdateCheckEnded(tr("Unknown"));
        FView.UpdateCheckFailed(error);
        emit CheckFinished(error);
        return;
    }
    // The server version is kept only after a successful check; a failed one leaves the previous
    // value.
    FServerVersion = version;
    FView.UpdateCheckEnded(VersionToText(FServerVersion, false));
    // An equal or older server version ends without an offer, but CheckFinished still follows with
    // an empty error.
    if (NewerThan(FServerVersion, AppVersion())) {
        TUpdateOffer offer{FServerVersion, {}, {}, {}};
        // "updateurl" counts only as a string. Otherwise the URL stays empty, and only a warning
        // is logged instead of an offer.
        const auto url = FServerVersion.Reply.find("updateurl");
        if (url != FServerVersion.Reply.end() && url->is_string())
            offer.DownloadURL = QString::fromStdString(url->get<std::string>());
        // A checksum fault is logged, but the offer still goes to the view together with that
        // fault.
        offer.Sha256 = PromisedSha256(FServerVersion.Reply, &offer.Sha256Fault);
        if (!offer.Sha256Fault.isEmpty()) qCWarning(updateLog) << offer.Sha256Fault;
        if (offer.DownloadURL.isEmpty())
            qCWarning(updateLog) << "version" << VersionToText(FServerVersion, true) << "names no installer";
        else
            FView.OfferUpdate(offer);
    }
    emit CheckFinished(QString());
}

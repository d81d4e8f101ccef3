// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/UpdateBinding.h"

#include "converter/app/About.h"
#include "converter/update/InstallerDownload.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXProgress.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/forms/FXFormUpdateTemplate.h"
#include <QCoreApplication>
#include <QIcon>
#include <QProcess>

// findChild gives null for a name the window lacks. The view and BindUpdateCheck use these
// pointers without a check, so the window must hold all four names.
TUpdatePage FindUpdatePage(const QWidget& window) {
    TUpdatePage page;
    page.VerServerText = window.findChild<FXTextBox*>(QStringLiteral("Ver_ServerText"));
    page.VerCheck = window.findChild<FXButton*>(QStringLiteral("Ver_Check"));
    page.VerAnim = window.findChild<FXProgress*>(QStringLiteral("Ver_Anim"));
    page.CheckUpdateStart = window.findChild<FXCheckBox*>(QStringLiteral("Set_CheckUpdateStart"));
    return page;
}

// The view keeps a reference to the window and must not outlive it.
TWindowUpdateView::TWindowUpdateView(QWidget& window, TUpdateService service)
    : FWindow(window), FPage(FindUpdatePage(window)), FService(std::move(service)) {
    // A failure's reason takes more than the line a version needs.
    FPage.VerServerText->setWordWrap(true);
}

void TWindowUpdateView::UpdateCheckStarted() {
    // The focus is read before the button is disabled, since disabling moves it away.
    FCheckHadFocus = FPage.VerCheck->hasFocus();
    FPage.VerCheck->setEnabled(false);
    FPage.VerCheck->setStateEnabled(true);
    FPage.VerAnim->show();
    FPage.VerServerText->setText(QObject::tr("checking..."));
}

void TWindowUpdateView::UpdateCheckEnded(const QString& serverVersionText) {
    FPage.VerCheck->setEnabled(true);
    FPage.VerCheck->setStateEnabled(false);
    FPage.VerAnim->hide();
    FPage.VerServerText->setText(serverVersionText);
    // Disabling the button sent the focus on; it comes back for the next try.
    if (FCheckHadFocus) FPage.VerCheck->setFocus(Qt::OtherFocusReason);
    // Reset so that a later end without a start does not pull the focus back.
    FCheckHadFocus = false;
}

// Finish shows "Unknown" through UpdateCheckEnded before calling this, so the text reads "Unknown:
// cannot reach the update service: " followed by the reason.
void TWindowUpdateView::UpdateCheckFailed(const QString& reason) {
    FPage.VerServerText->setText(FPage.VerServerText->Text() +
                                 QObject::tr(": cannot reach the update service: ") + reason);
}

// The view's own copy of the service goes along, so the download uses the same CA file and user
// agent as the check.
void TWindowUpdateView::OfferUpdate(const TUpdateOffer& offer) {
    ShowUpdatePage(&FWindow, offer, FService);
}

// The lambda holds check by reference, so the check must outlive the window's signals. The button
// is enabled only once it is connected. The checkbox is read when the startup timer fires, so a
// change made in the first seconds still counts.
void BindUpdateCheck(QWidget& window, bool secondInstance, TUpdateCheck& check) {
    const TUpdatePage page = FindUpdatePage(window);
    // Nothing answered the button until now.
    QObject::connect(page.VerCheck, &FXButton::OnClick, &window, [&check] { check.CheckForUpdates(); });
    page.VerCheck->setEnabled(true);
    FXCheckBox* startup = page.CheckUpdateStart;
    check.ScheduleStartupCheck(secondInstance, [startup] { return startup->Checked(); });
}

// Creates the page over the window, fills in the offer, installs the download and start callbacks,
// then shows it and returns it to the caller.
FXFormUpdateTemplate* ShowUpdatePage(QWidget* window, const TUpdateOffer& offer,
                                     const TUpdateService& service) {
    auto* page = FXFormUpdateTemplate::CreateNew(window);
    page->setAppName(QStringLiteral("Formshift"));
    page->setDownloadURL(offer.DownloadURL);
    page->setInstallParameters(QStringLiteral("-ad"));
    page->setAppIcon(ProductIcon().pixmap(50, 50));
    // The checksum and fault are copied into the callback because offer is only a reference and
    // may be gone when the download runs.
    const QString sha256 = offer.Sha256, fault = offer.Sha256Fault;
    // The caution appears only when the reply named neither a checksum nor a fault; a fault goes
    // to the download as ChecksumFault instead.
    if (sha256.isEmpty() && fault.isEmpty())
        page->setCaution(QCoreApplication::translate(
            "TUpdateCheck", "The update service names no checksum for this download: it comes over HTTPS "
                            "but will not be checked against a checksum."));
    page->setInstallerFetch(
        [service, sha256, fault](const QString& url, const FXFormUpdateTemplate::TProgress& progress) {
            TInstallerDownload download;
            download.Url = url;
            download.ExpectedSha256 = sha256;
            download.ChecksumFault = fault;
            download.CaFile = service.CaFile;
            download.UserAgent = service.UserAgent;
            return DownloadInstaller(download, progress);
        });
    // Started directly with its parameters: no shell reads the downloaded file's name or type.
    page->setInstallerStart([](const QString& path, const QString& parameters) {
        // splitCommand turns "-ad" into an argument list. A start that fails becomes an exception
        // naming the installer's path.
        if (!QProcess::startDetached(path, QProcess::splitCommand(parameters)))
            throw std::runtime_error(
                QCoreApplication::translate("TUpdateCheck", "The installer %1 could not be started.")
                    .arg(path)
                    .toStdString());
    });
    page->show();
    page->raise();
    return page;
}

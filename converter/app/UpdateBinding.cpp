#include "converter/app/UpdateBinding.h"

#include "converter/app/FormshiftMain.h"
#include "converter/update/InstallerDownload.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXProgress.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/forms/FXFormUpdateTemplate.h"

#include <QCoreApplication>
#include <QIcon>
#include <QProcess>

TWindowUpdateView::TWindowUpdateView(TFormshift& window, TUpdateService service)
    : FWindow(window), FService(std::move(service)) {}

void TWindowUpdateView::UpdateCheckStarted() {
    FWindow.VerCheck()->setEnabled(false);
    FWindow.VerCheck()->setStateEnabled(true);
    FWindow.VerAnim()->show();
    FWindow.VerServerText()->setText(QObject::tr("checking..."));
}

void TWindowUpdateView::UpdateCheckEnded(const QString& serverVersionText) {
    FWindow.VerCheck()->setEnabled(true);
    FWindow.VerCheck()->setStateEnabled(false);
    FWindow.VerAnim()->hide();
    FWindow.VerServerText()->setText(serverVersionText);
}

void TWindowUpdateView::OfferUpdate(const TUpdateOffer& offer) {
    ShowUpdatePage(&FWindow, offer, FService);
}

void BindUpdateCheck(TFormshift& window, TUpdateCheck& check) {
    window.setOnCheckForUpdates([&check] { check.CheckForUpdates(); });
    check.ScheduleStartupCheck(window.SecondInstance(),
                               [&window] { return window.CheckUpdateStart()->Checked(); });
}

FXFormUpdateTemplate* ShowUpdatePage(QWidget* window, const TUpdateOffer& offer,
                                     const TUpdateService& service) {
    auto* page = FXFormUpdateTemplate::CreateNew(window);
    page->setAppName(QStringLiteral("Formshift"));
    page->setDownloadURL(offer.DownloadURL);
    page->setInstallParameters(QStringLiteral("-ad"));
    page->setAppIcon(QIcon::fromTheme(QStringLiteral("com.brenvale.Formshift")).pixmap(50, 50));
    const QString sha256 = offer.Sha256, fault = offer.Sha256Fault;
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
        if (!QProcess::startDetached(path, QProcess::splitCommand(parameters)))
            throw std::runtime_error(
                QStringLiteral("The installer %1 could not be started.").arg(path).toStdString());
    });
    page->show();
    page->raise();
    return page;
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FXFormUpdateTemplate.h"

#include "uilib/controls/FXAnimatedTextBox.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXPanel.h"
#include "uilib/controls/FXProgress.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/controls/SymbolFont.h"
#include "uilib/legacy/CImage.h"
#include "uilib/theme/FXThemeManager.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <thread>

namespace {

// Builds a wrapping label at the given point size; automatic sizing is off, so the surrounding
// layout decides its size.
FXTextBox* Text(const QString& caption, int pointSize, QWidget* parent) {
    auto* label = new FXTextBox(parent);
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAutoSize(false);
    label->setText(caption);
    return label;
}

FXButton* Button(const QString& caption, FXButtonKind kind, QWidget* parent) {
    auto* button = new FXButton(parent);
    button->setText(caption);
    button->setButtonKind(kind);
    // Every dialog button gets the same fixed 200 by 50 size.
    button->setFixedSize(200, 50);
    return button;
}

QString ErrorText(const std::exception_ptr& failure) {
    // Rethrowing is how the stored exception is inspected: a std::exception yields its what() text
    // read as UTF-8, and anything else yields a translated generic message.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QCoreApplication::translate("FXFormUpdateTemplate", "An unknown error occurred.");
    }
}

} // namespace

FXFormUpdateTemplate* FXFormUpdateTemplate::CreateNew(QWidget* parentForm) {
    return new FXFormUpdateTemplate(parentForm);
}

FXFormUpdateTemplate::FXFormUpdateTemplate(QWidget* parentForm)
    : FXFillForm(parentForm, FXFormCloseAction::Free) {
    // The page is built completely and then themed once, so every control created here gets the
    // current colours.
    InitializeNewForm();
    UpdateTheme(true);
}

void FXFormUpdateTemplate::InitializeNewForm() {
    // Stacks, top to bottom: icon and texts, a hidden error panel, a stretch, a hidden download
    // area, the offer buttons and a hidden error button bar. Stages switch between these by
    // showing and hiding them, never by rebuilding.
    auto* content = Container();
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(5, 50, 5, 0);
    layout->setSpacing(10);

    auto* top = new QHBoxLayout;
    top->setSpacing(20);
    FIcon = new CImage(content);
    FIcon->setFixedSize(50, 50);
    FIcon->setDrawMode(TDrawMode::CenterFit);
    top->addWidget(FIcon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    FTitle = Text(QString(), 18, content);
    FNote = Text(
        tr("On mobile network, data charges may occur. Any charges are not calculated. After the update, "
           "the application will re-open automatically."),
        12, content);
    // The caution line stays hidden until setCaution gives it text.
    FCautionText = Text(QString(), 12, content);
    FCautionText->hide();
    texts->addWidget(FTitle);
    texts->addWidget(FNote);
    texts->addWidget(FCautionText);
    top->addLayout(texts, 1);
    layout->addLayout(top);

    FErrorPanel = new QWidget(content);
    FErrorPanel->setMinimumHeight(150);
    auto* errorLayout = new QHBoxLayout(FErrorPanel);
    auto* glyph = Text(QString(), 40, FErrorPanel);
    // The error glyph needs the theme manager's icon font; without a theme manager it stays empty.
    if (ThemeManager) {
        QFont symbols = glyph->font();
        symbols.setFamily(ThemeManager->IconFont());
        glyph->setFont(symbols);
        glyph->setText(SymbolText(QString(QChar(0xE783)), ThemeManager->IconFont()));
    }
    glyph->setFixedSize(60, 60);
    glyph->setAccessibleName(tr("Error"));
    errorLayout->addWidget(glyph, 0, Qt::AlignTop);
    auto* errorTexts = new QVBoxLayout;
    errorTexts->addWidget(Text(tr("An error occurred"), 18, FErrorPanel));
    errorTexts->addWidget(
        Text(tr("Unfortunately an error occurred and the installation will not be able to continue."), 14,
             FErrorPanel));
    // The reason itself, so nobody has to paste it somewhere to learn what went wrong.
    FErrorReason = Text(QString(), 10, FErrorPanel);
    errorTexts->addWidget(FErrorReason);
    errorTexts->addStretch();
    errorLayout->addLayout(errorTexts, 1);
    FErrorPanel->hide();
    layout->addWidget(FErrorPanel);
    layout->addStretch(1);

    FDownloadArea = new QWidget(content);
    auto* downloadLayout = new QVBoxLayout(FDownloadArea);
    downloadLayout->setContentsMargins(0, 0, 0, 0);
    FDownloadText = new FXAnimatedTextBox(FDownloadArea);
    QFont downloadFont = FDownloadText->font();
    downloadFont.setPointSize(12);
    FDownloadText->setFont(downloadFont);
    FDownloadText->setLayoutHorizontal(FXLayout::Center);
    FDownloadText->setAdderMode(true);
    FDownloadText->setAdderText(tr("Downloading Updates"));
    FDownloadText->setDelay(400);
    // The four items grow from empty to three dots.
    FDownloadText->setItems({QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("...")});
    downloadLayout->addWidget(FDownloadText);
    FProgress = new FXProgress(FDownloadArea);
    // The bar stays indeterminate until a progress report with a known total arrives.
    FProgress->setProgressKind(FXProgressKind::Intermediate);
    FProgress->setAccessibleName(tr("Download progress"));
    downloadLayout->addWidget(FProgress);
    FDownloadArea->hide();
    layout->addWidget(FDownloadArea);

    FButtonBar = new QWidget(content);
    auto* buttons = new QHBoxLayout(FButtonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    FDownload = Button(tr("Download"), FXButtonKind::Accent, FButtonBar);
    FSnooze = Button(tr("Snooze"), FXButtonKind::Normal, FButtonBar);
    buttons->addWidget(FSnooze);
    buttons->addWidget(FDownload);
    layout->addWidget(FButtonBar);
    // Download and Snooze drive the offer; Copy error and Close appear only after a failure.
    connect(FDownload, &FXButton::OnClick, this, &FXFormUpdateTemplate::StartDownload);
    connect(FSnooze, &FXButton::OnClick, this, &FXFormUpdateTemplate::Snooze);

    FErrorBar = new QWidget(content);
    auto* errorButtons = new QHBoxLayout(FErrorBar);
    errorButtons->setContentsMargins(0, 0, 0, 0);
    errorButtons->addStretch();
    FCopyError = Button(tr("Copy error"), FXButtonKind::Normal, FErrorBar);
    FCopyError->setStateText(tr("Copied!"));
    FCopyError->setAutoStateToggle(true);
    FClose = Button(tr("Close"), FXButtonKind::Accent, FErrorBar);
    errorButtons->addWidget(FCopyError);
    errorButtons->addWidget(FClose);
    FErrorBar->hide();
    layout->addWidget(FErrorBar);
    connect(FCopyError, &FXButton::OnClick, this, &FXFormUpdateTemplate::CopyError);
    connect(FClose, &FXButton::OnClick, this, &QWidget::close);

    // Fills the title from the name held so far.
    setAppName(FAppName);
    FDownload->setFocus();
}

void FXFormUpdateTemplate::setAppName(const QString& value) {
    FAppName = value;
    // The title is filled only once the label exists.
    if (FTitle)
        FTitle->setText(tr("%1 needs an update. Would you like to download the update now?").arg(value));
}

void FXFormUpdateTemplate::setAllowSnooze(bool value) {
    if (FAllowSnooze == value) return;
    FAllowSnooze = value;
    // Snoozing is turned off by disabling the button, not by hiding it.
    FSnooze->setEnabled(value);
}

void FXFormUpdateTemplate::setCaution(const QString& value) {
    FCaution = value;
    FCautionText->setText(value);
    // An empty caution hides the line.
    FCautionText->setVisible(!value.isEmpty());
}

void FXFormUpdateTemplate::setAppIcon(const QPixmap& value) {
    FIcon->setPicture(value);
}

void FXFormUpdateTemplate::setDelays(int beforeDownload, int beforeInstall, int beforeClose) {
    // All three are in milliseconds: the first is slept on the worker thread before fetching, and
    // the other two are single-shot timer delays.
    FBeforeDownload = beforeDownload;
    FBeforeInstall = beforeInstall;
    FBeforeClose = beforeClose;
}

void FXFormUpdateTemplate::setStage(FXUpdateStage value) {
    // StageChanged is emitted only when the stage actually changes.
    if (FStage == value) return;
    FStage = value;
    emit StageChanged(value);
}

void FXFormUpdateTemplate::StartDownload() {
    // Only an offered update can start, so a second click is ignored once downloading has begun.
    if (FStage != FXUpdateStage::Offer) return;
    FButtonBar->hide();
    FDownloadArea->show();
    FProgress->setProgressKind(FXProgressKind::Intermediate);
    setStage(FXUpdateStage::Downloading);
    // Without a fetch function, the stage still passes through Downloading before it becomes
    // Failed.
    if (!FFetch) {
        DownloadFailed(tr("This program cannot download its installer."));
        return;
    }
    // The worker reports back through queued calls, which do nothing once the page is gone.
    QPointer<FXFormUpdateTemplate> page = this;
    // The fetch function, URL and delay are copied for the worker, which otherwise reaches the
    // page only through the guarded pointer.
    TInstallerFetch fetch = FFetch;
    const QString url = FDownloadURL;
    const int pause = FBeforeDownload;
    // The thread is detached. Its progress and result are handed to the page's thread with
    // invokeMethod, where they are checked against a destroyed page.
    std::thread([page, fetch, url, pause] {
        if (pause > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        const TProgress progress = [page](qint64 received, qint64 total) {
            QMetaObject::invokeMethod(page.data(), [page, received, total] {
                if (page) page->DownloadProgressed(received, total);
            });
        };
        QString path;
        std::exception_ptr failure;
        // An exception from the fetch is kept and reported as the failure reason; an empty path
        // without an exception also counts as a failure.
        try {
            path = fetch(url, progress);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(page.data(), [page, path, failure] {
            if (!page) return;
            if (failure)
                page->DownloadFailed(ErrorText(failure));
            else if (path.isEmpty())
                page->DownloadFailed(tr("The file could not be downloaded."));
            else
                page->DownloadFinished(path);
        });
    }).detach();
}

void FXFormUpdateTemplate::DownloadProgressed(qint64 received, qint64 total) {
    // A total of zero or less means the size is unknown, so the bar stays indeterminate. Example:
    // 512 received of 2048 sets the value to 25.
    if (total <= 0) return;
    FProgress->setProgressKind(FXProgressKind::Normal);
    FProgress->setValue(float(100.0 * double(received) / double(total)));
}

void FXFormUpdateTemplate::DownloadFinished(const QString& path) {
    setStage(FXUpdateStage::Installing);
    FDownloadText->setAdderText(tr("Installing"));
    QPointer<FXFormUpdateTemplate> page = this;
    // Waits FBeforeInstall ms, then starts the installer with the stored parameters. A missing
    // start function throws, so it takes the same failure path as a start that throws.
    QTimer::singleShot(FBeforeInstall, this, [page, path] {
        if (!page) return;
        try {
            if (!page->FStart) throw std::runtime_error("This program cannot start its installer.");
            page->FStart(path, page->FInstallParameters);
        } catch (...) {
            page->DownloadFailed(ErrorText(std::current_exception()));
            return;
        }
        // After a successful start, the page moves to Closing and, FBeforeClose ms later, closes
        // the window of its parent form if it still has one.
        page->setStage(FXUpdateStage::Closing);
        page->FDownloadText->setAdderText(tr("Closing"));
        QTimer::singleShot(page->FBeforeClose, page, [page] {
            if (page && page->ParentForm()) page->ParentForm()->window()->close();
        });
    });
}

void FXFormUpdateTemplate::DownloadFailed(const QString& reason) {
    // The text is kept for Copy error. Both the download area and the offer buttons are hidden
    // because a failure can happen before or during the download.
    FLastErrorText = reason;
    FDownloadArea->hide();
    FButtonBar->hide();
    FErrorPanel->show();
    FErrorBar->show();
    FErrorReason->setText(reason);
    setStage(FXUpdateStage::Failed);
    // Close takes the focus so the failed page can be dismissed from the keyboard.
    FClose->setFocus();
}

void FXFormUpdateTemplate::CopyError() {
    // The clipboard is used only if the application provides one.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(FLastErrorText);
}

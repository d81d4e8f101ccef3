// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// formshift-screenshots: renders the main window without a display, light and
// dark, during a run and with the settings open, for people to look at.
// Not installed; scripts/screenshots builds and runs it.
#include "converter/app/About.h"
#include "converter/app/Converters.h"
#include "converter/app/FileListBox.h"
#include "converter/app/FormshiftMain.h"
#include "converter/app/HistoryViewer.h"
#include "converter/app/LabelButton.h"
#include "converter/app/PackagedUpdates.h"
#include "converter/app/PresetPicker.h"
#include "converter/app/ResumeOffer.h"
#include "converter/app/TypePicker.h"
#include "platform/Translations.h"
#include "uilib/legacy/CProgress.h"
#include "uilib/theme/FXThemeManager.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

bool Save(QWidget& window, const QString& folder, const QString& name) {
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (window.grab().save(path)) {
        std::printf("%s\n", qPrintable(path));
        return true;
    }
    std::fprintf(stderr, "formshift-screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // In the environment's language, as the program would show it.
    InstallTranslations(QStringLiteral("formshift"));
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: formshift-screenshots OUTPUT-FOLDER SAMPLE-FOLDER\n", stderr);
        return 2;
    }
    const QString output = arguments[1];
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "formshift-screenshots: cannot create %s\n", qPrintable(output));
        return 1;
    }
    // A private data folder: the user's settings neither show nor change.
    QTemporaryDir data;
    InitializeUILibrary();
    TFormshift window(data.path() + QLatin1Char('/'));
    window.setAllowThemeChangeAnimation(false);
    InstallConverters(window.Driver().Converters);
    window.setWindowTitle(QStringLiteral("Formshift"));
    window.resize(1035, 629);
    window.show();
    bool saved = true;
    const auto both = [&](const QString& name, const std::function<void()>& prepare) {
        for (const auto& [mode, suffix] : {std::pair{FXDarkSetting::ForceLight, QStringLiteral("light")},
                                           std::pair{FXDarkSetting::ForceDark, QStringLiteral("dark")}}) {
            ThemeManager->setDarkThemeMode(mode);
            window.UpdateTheme(true);
            if (prepare) prepare();
            saved = Save(window, output, name + QLatin1Char('-') + suffix) && saved;
        }
    };
    // An empty list shows the drop zone.
    both(QStringLiteral("empty"), nullptr);
    // At a start after a run that a kill ended, the strip that offers to resume it.
    auto* offer = window.findChild<TResumeOffer*>(QStringLiteral("ResumeOffer"));
    offer->Offer({QDateTime::currentDateTime().addSecs(-3600).toString(Qt::ISODate), 5, 8});
    offer->ResumeButton()->setFocus(Qt::TabFocusReason);
    both(QStringLiteral("resume-offer"), nullptr);
    offer->hide();

    QStringList samples;
    const QDir sampleFolder(arguments[2]);
    for (const QString& name : sampleFolder.entryList(QDir::Files, QDir::Name))
        samples << sampleFolder.filePath(name);
    window.AddFiles(samples);
    window.Driver().ExportPath = data.path();
    window.UpdatePathCaption();

    both(QStringLiteral("window"), nullptr);
    // A long export folder in the narrowest window: the caption gives up its middle.
    const QString longFolder =
        QDir(data.path())
            .filePath(QStringLiteral(
                "Holiday pictures from the summer at the coast, converted for the family album"));
    QDir().mkpath(longFolder);
    window.resize(window.minimumSize().expandedTo(QSize(800, 500)));
    window.ExportFolder().SelectPath(longFolder, true);
    both(QStringLiteral("narrow-long-folder"), nullptr);
    window.resize(1035, 629);
    window.ExportFolder().SelectPath(data.path(), true);
    // The convert button's option panel, opened as its button opens it.
    QMetaObject::invokeMethod(window.findChild<QObject*>(QStringLiteral("Label7")), "clicked");
    both(QStringLiteral("options"), nullptr);
    window.findChild<QWidget*>(QStringLiteral("ExtraConvert"))->hide();

    // A real run, photographed from inside the conversion of one file: the
    // files before it have finished (one of them failed, another cannot be
    // converted to PNG at all), this one shows its percentage, the rest wait.
    const QString damaged = QDir(data.path()).filePath(QStringLiteral("damaged.png"));
    {
        QFile file(damaged);
        if (file.open(QIODevice::WriteOnly)) file.write("not a picture");
    }
    QStringList runFiles = samples;
    runFiles.insert(std::min<qsizetype>(1, runFiles.size()), damaged);
    window.Jobs().Clear();
    window.AddFiles(runFiles);
    window.Driver().Settings.DoneConvert = static_cast<int>(DoneAction::DoNothing);
    window.Driver().TargetFormat = FormatTag::PNG;
    window.SyncVarNames();
    const QString pauseAt = QStringLiteral("sunset.png");
    const Converter image = window.Driver().Converters.Image;
    window.Driver().Converters.Image = [&](const ConversionJob& job) {
        if (QFileInfo(job.SourcePath).fileName() == pauseAt) {
            job.SetItemPercent(60);
            const auto shoot = [&] {
                // The bar walks to the run's position; photograph it where it arrives.
                auto* progress = window.findChild<CProgress*>(QStringLiteral("ProgressStat"));
                while (progress && progress->Position() != progress->TargetPosition())
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
                for (const auto& [mode, suffix] :
                     {std::pair{FXDarkSetting::ForceLight, QStringLiteral("light")},
                      std::pair{FXDarkSetting::ForceDark, QStringLiteral("dark")}}) {
                    ThemeManager->setDarkThemeMode(mode);
                    window.UpdateTheme(true);
                    saved = Save(window, output, QStringLiteral("running-") + suffix) && saved;
                }
            };
            // The photograph is taken where the window lives, whichever thread converts.
            if (QThread::currentThread() == app.thread())
                shoot();
            else
                QMetaObject::invokeMethod(&app, shoot, Qt::BlockingQueuedConnection);
        }
        return image(job);
    };
    window.Driver().ConvertAll();
    while (window.Driver().RunState() != RunStateKind::Idle)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.Driver().Converters.Image = image;
    both(QStringLiteral("finished"), nullptr);

    // Ten thousand rows, the current one in the middle, chosen by the keyboard.
    QStringList many;
    for (int i = 0; i < 10000; ++i)
        many << QStringLiteral("/pictures/holiday %1.jpg").arg(i + 1, 5, 10, QLatin1Char('0'));
    window.Jobs().Clear();
    window.Jobs().Append(many);
    auto* list = window.findChild<TFileListBox*>(QStringLiteral("ItemsFiles"));
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentRow(5000);
    both(QStringLiteral("long-list"), nullptr);
    window.Jobs().Clear();
    window.Jobs().Append(runFiles);

    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("SettingsPages"));
    window.findChild<QWidget*>(QStringLiteral("SettingsBt"))->setFocus();
    QMetaObject::invokeMethod(window.findChild<QObject*>(QStringLiteral("SettingsBt")), "clicked");
    for (int page = 0; pages && page < pages->count(); ++page)
        // Named by the page, not its caption: the same files in every language.
        both(QStringLiteral("settings-") + pages->widget(page)->objectName().mid(4).toLower(),
             [pages, page] { pages->setCurrentIndex(page); });
    // The update page as a distribution's build, without the update check, shows it.
    if (pages) {
        ShowUpdatesFromPackageManager(window);
        both(QStringLiteral("settings-update-packaged"),
             [pages] { pages->setCurrentWidget(pages->findChild<QWidget*>(QStringLiteral("PageUpdate"))); });
    }

    // The resize field holding a size that is none, and the note an icon target brings.
    if (pages) {
        auto* size = window.findChild<QLineEdit*>(QStringLiteral("Set_Resize"));
        size->setText(QStringLiteral("800x"));
        window.Driver().TargetFormat = FormatTag::ICO;
        window.SyncVarNames();
        both(QStringLiteral("settings-resize-warnings"), [pages] {
            pages->setCurrentWidget(pages->findChild<QWidget*>(QStringLiteral("PageConversion")));
        });
        size->clear();
        window.Driver().TargetFormat = FormatTag::PNG;
        window.SyncVarNames();
    }
    // A preset picked, which set the target and the controls.
    window.Presets().Pick(0);
    both(QStringLiteral("preset-picked"),
         [pages] { pages->setCurrentWidget(pages->findChild<QWidget*>(QStringLiteral("PageConversion"))); });

    // The format picker and the folder history, popups of their own, as the keyboard opens them.
    const auto popup = [&](QWidget& shown, const QString& name) {
        for (const auto& [mode, suffix] : {std::pair{FXDarkSetting::ForceLight, QStringLiteral("light")},
                                           std::pair{FXDarkSetting::ForceDark, QStringLiteral("dark")}}) {
            ThemeManager->setDarkThemeMode(mode);
            window.UpdateTheme(true);
            saved = Save(shown, output, name + QLatin1Char('-') + suffix) && saved;
        }
        shown.hide();
    };
    window.Types().PickItem(window.findChild<TLabelButton*>(QStringLiteral("BtTo")),
                            static_cast<int>(window.Driver().TargetFormat));
    popup(window.Types(), QStringLiteral("picker"));
    window.ExportFolder().HistView().AddHistory(data.path());
    window.ExportFolder().HistView().OpenAbove(window.findChild<QWidget*>(QStringLiteral("dirlabel")));
    popup(window.ExportFolder().HistView(), QStringLiteral("history"));

    auto* presetButton = window.findChild<QWidget*>(QStringLiteral("PresetMenuBt"));
    window.Presets().Menu().popup(presetButton->mapToGlobal(QPoint(0, presetButton->height())));
    popup(window.Presets().Menu(), QStringLiteral("preset-menu"));

    TAboutForm* about = TAboutForm::Open();
    about->setAllowThemeChangeAnimation(false);
    for (const auto& [mode, suffix] : {std::pair{FXDarkSetting::ForceLight, QStringLiteral("light")},
                                       std::pair{FXDarkSetting::ForceDark, QStringLiteral("dark")}}) {
        ThemeManager->setDarkThemeMode(mode);
        saved = Save(*about, output, QStringLiteral("about-") + suffix) && saved;
    }
    return saved ? 0 : 1;
}

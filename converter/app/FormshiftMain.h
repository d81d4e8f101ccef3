// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The converter's main window: the file list with its states, the format
// buttons, "Convert All" / "Stop", the settings panel, and the parts it owns:
// the export folder, file intake, the settings binding, running copies.
#include "converter/app/DropHandling.h"
#include "converter/app/ExportFolder.h"
#include "converter/app/FileIntake.h"
#include "converter/app/FormshiftDialogs.h"
#include "converter/app/RunningCopies.h"
#include "converter/app/SettingsPanel.h"
#include "converter/engine/ConversionDriver.h"
#include "converter/engine/JobList.h"
#include "platform/DesktopSession.h"
#include "uilib/forms/FXForm.h"

#include <QHash>
#include <QVariant>
#include <memory>

namespace Ui {
class Formshift;
}
class TFileCatcher;
class TTypes;
class TRunControls;
class TPresetPicker;
class TResumeOffer;
class QLabel;

class TFormshift : public FXForm, private TDriverView, private TRunningCopiesHost {
    Q_OBJECT

  public:
    // Builds the window and loads the settings; `dataFolder` ends in "/".
    explicit TFormshift(const QString& dataFolder, QWidget* parent = nullptr);
    ~TFormshift() override;

    TConversionDriver& Driver() { return FDriver; }
    TJobList& Jobs() { return FJobs; }
    TExportFolder& ExportFolder() { return *FExportFolder; }
    const TSettingsControls& SettingsControls() const { return FSettings->Controls(); }
    TPresetPicker& Presets() { return *FPresets; }
    const QString& DataFolder() const { return FDataFolder; }
    TFormshiftDialogs Dialogs;

    // What runs ask of the desktop: the machine kept awake, and a notice when one
    // ends behind other windows. The session bus's unless replaced.
    void UseDesktopSession(std::unique_ptr<TDesktopSession> session);

    // Running copies: a second copy hands its files to the first one, which from
    // StartInstanceChannel on answers other copies under its caption.
    bool HandOverToFirstCopy(const QStringList& files) { return FCopies.HandOver(files); }
    void StartInstanceChannel() { FCopies.Start(); }
    TRunningCopies& Copies() { return FCopies; }

    // File intake; folders among the paths are listed to the depth of "Sub-folder
    // levels", and `done` runs once their files are in the list.
    void AddFiles(const QStringList& list) override { FIntake.AddFiles(list); }
    void AddFiles(const QStringList& list, std::function<void()> done) {
        FIntake.AddFiles(list, std::move(done));
    }
    TFileIntake& Intake() { return FIntake; }
    // Options the command line gives for this session only: shown and used, but the
    // stored settings keep what they held.
    void OverrideForSession(const QString& controlName, const QVariant& value);
    void GuessSourceFormat();
    void OpenFiles();
    void DropFiles(const TFileCatcher& catcher);
    TDropZoneFlash& DropFlash() { return FDropZone->Flash(); }

    // The export folder's caption and the top bar's texts, which follow the window's width.
    void UpdatePathCaption();
    // Opens a new about window (the version label, "About Formshift", F1).
    void Label3Click();
    // The format buttons' captions.
    void SyncVarNames();
    TTypes& Types();

    // Reads or writes "setings.ini" and "window.ini"; returns the reasons a
    // write failed (empty on success).
    QStringList ExchangeSettings(bool Load);
    // What the session manager asks for before the session ends: the first copy
    // saves what closing it would save, and carries on should the logout be cancelled.
    void SaveForSessionEnd();
    void FormResize();

    // Follows the theme manager's colours (light/dark and accent); the plain
    // widgets of the window, which the theme manager does not reach, with it.
    void UpdateTheme(bool UpdateChildren) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void ListChanged() override;
    void RowsInserted(int first, int last) override;
    void RowsRemoved(int first, int last) override;
    void ProgressChanged(int overall) override;
    void RunStarted() override;
    void RunFinished() override;
    QString ProvideExportPath() override;
    void CloseMainWindow() override;
    QString OptionsProblem() const override;
    // Shows why, and the field to correct.
    void RunRefused(const QString& why) override;

    void BindControls();
    void BindShortcuts();
    void FillDesignedTexts();
    void SetTabOrder();
    void ArrangePanels();
    void ShowListOrDropZone();
    void SettingsBtClick();
    void ToggleExtraConvert();
    void ClearAllClick();
    // "Undo last run": takes back the run that started last, also one of an earlier
    // session or a background run, and names what it could not undo.
    void UndoLastRunClick();
    // At the first showing: a run of an earlier session that a kill, a crash or a power
    // cut ended is offered for resuming.
    void OfferResume();
    // Converts the files the cut-short run did not get to, with its folder, formats and placement.
    void ResumeLastRun();
    // Leaves the cut-short run as it ended, marked so it is not offered again; it can still be undone.
    void DismissLastRun();
    void DeleteRow(int row);
    void SaveRow(int row);
    void FormCloseQuery();
    // Writes the settings, the window's place and the folder history; the reasons writes failed.
    QStringList SaveState();
    void ReportError(const QString& text) override;
    QString Caption() const override { return windowTitle(); }
    void SetCaption(const QString& caption) override { setWindowTitle(caption); }
    void BringToFront() override;
    bool Unattended() const override { return FDriver.BackgroundMode; }

    std::unique_ptr<Ui::Formshift> FUi;
    QString FDataFolder;
    TJobList FJobs;
    TFinishingActions FActions;
    TConversionDriver FDriver;
    TRunningCopies FCopies;
    TFileIntake FIntake;
    TExportFolder* FExportFolder = nullptr;
    TDropZone* FDropZone = nullptr;
    TSettingsPanel* FSettings = nullptr;
    TPresetPicker* FPresets = nullptr;
    TRunControls* FRunControls = nullptr;
    std::unique_ptr<TDesktopSession> FDesktop;
    bool FClosed = false;
    TTypes* FTypes = nullptr;
    QLabel* FListingNote = nullptr;
    TResumeOffer* FResumeOffer = nullptr;
    bool FResumeLooked = false;
    // Control name -> what the stored settings held, for options given for this session.
    QHash<QString, QVariant> FStoredBeforeOverride;
    // The value the command line gave, so a change by the user afterwards is kept.
    QHash<QString, QVariant> FOverrides;
};

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/FormshiftMain.h"

#include "converter/app/About.h"
#include "converter/app/ConsoleRun.h"
#include "converter/app/FileCatching.h"
#include "converter/app/HandOver.h"
#include "converter/app/HistoryViewer.h"
#include "converter/app/LabelButton.h"
#include "converter/app/MessageDisplay.h"
#include "converter/app/PresetPicker.h"
#include "converter/app/ResumeOffer.h"
#include "converter/app/RunControls.h"
#include "converter/app/RunNotice.h"
#include "converter/app/SettingsBinding.h"
#include "converter/app/SettingsTable.h"
#include "converter/app/TypePicker.h"
#include "converter/engine/FormatSignature.h"
#include "converter/engine/OutputPath.h"
#include "converter/engine/RunJournal.h"
#include "converter/engine/RunTally.h"
#include "converter/engine/RunUndo.h"
#include "platform/LauncherProgress.h"
#include "platform/ProgramVersion.h"
#include "platform/SessionBusDesktop.h"
#include "sysutil/ShellHelpers.h"
#include "ui_Formshift.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXPanel.h"
#include "uilib/controls/FXProgress.h"
#include "uilib/controls/FXSlider.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/legacy/CProgress.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXThemeManager.h"
#include "uilib/theme/PlainPalette.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QShortcut>
#include <QStyle>
#include <algorithm>
#include <stdexcept>

TFormshift::TFormshift(const QString& dataFolder, QWidget* parent)
    : FXForm(parent), FUi(new Ui::Formshift), FDataFolder(dataFolder), FDriver(FJobs, *this, FActions, this),
      FCopies(*this, dataFolder + QStringLiteral("Send/"), this),
      FIntake(FJobs, Dialogs, [this](const QString& text) { ReportError(text); }) {
    LoadDesign(*FUi);
    PaceHighlightPerFrame(*FUi->ProgressStat);
    FExportFolder = new TExportFolder(FDriver.ExportPath, FUi->dirlabel, FUi->Set_HistView,
                                      dataFolder + QStringLiteral("folderhistory.txt"), Dialogs, this);
    FSettings = new TSettingsPanel(*this, FDriver);
    FPresets = new TPresetPicker(*FUi->PresetList, *FUi->PresetMenuBt, FSettings->Controls(), Dialogs,
                                 dataFolder + PresetsFileName,
                                 {[this] { return FDriver.TargetFormat; },
                                  [this](FormatTag target) {
                                      FDriver.TargetFormat = target;
                                      SyncVarNames();
                                  }},
                                 *this);
    FRunControls = new TRunControls({FUi->ConvertBt, FUi->StopBt, FUi->MenuTop, FUi->ExtraConvert,
                                     FUi->ProgressStat, FUi->WorkPaneLayout, FUi->labelhistory},
                                    this);
    FDropZone = new TDropZone(
        FUi->DropZonePanel, FUi->CenterPn, {FUi->CenterPn, FUi->CImage1, FUi->Label5},
        [this] { return FUi->ItemsHold->palette().color(QPalette::Window); }, this);
    // What a folder being listed has brought so far, beside the export folder.
    FListingNote = new QLabel(FUi->labelhistory->parentWidget());
    FListingNote->setObjectName(QStringLiteral("ListingProgress"));
    FListingNote->hide();
    FUi->WorkPaneLayout->insertWidget(FUi->WorkPaneLayout->indexOf(FUi->labelhistory) + 1, FListingNote);
    FIntake.setFolderDepth([this] { return FDriver.Settings.FolderDepth; });
    FResumeOffer = new TResumeOffer(FUi->ItemsHold);
    FUi->ItemsHoldLayout->insertWidget(FUi->ItemsHoldLayout->indexOf(FUi->ListArea), FResumeOffer);
    FillDesignedTexts();
    FDriver.DataFolder = dataFolder;
    FDriver.DescribeSettings = DescribeRunSettings;
    Dialogs = SystemDialogs();
    FDesktop = std::make_unique<TSessionBusDesktop>(QString::fromLatin1(DesktopAppName),
                                                    QString::fromLatin1(DesktopEntryName));

    BindControls();
    BindShortcuts();
    SetTabOrder();
    FDropZone->ShowNormal();
    ExchangeSettings(true);
    FSettings->ReadOptions();
    setAcceptDrops(true);
    FDriver.SourceFormat = FormatTag::AUTO;
    FDriver.TargetFormat = FormatTag::PNG;
    ShowListOrDropZone();
    SyncVarNames();
    ArrangePanels();
}

TFormshift::~TFormshift() {
    // Closing the window moves the focus, and the focus watch below must not
    // see a window whose members are already gone.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void TFormshift::BindControls() {
    FUi->ItemsFiles->setJobs(&FJobs, [this] { return FDriver.RunState() == RunStateKind::Idle; });
    connect(FUi->ItemsFiles, &TFileListBox::DeleteRequested, this, &TFormshift::DeleteRow);
    connect(FUi->ItemsFiles, &TFileListBox::SaveRequested, this, &TFormshift::SaveRow);
    connect(FDropZone, &TDropZone::OpenRequested, this, &TFormshift::OpenFiles);
    // Each row tells where its output goes, as a run started now would write it.
    FUi->ItemsFiles->setOutputTip([this](int row) -> QString {
        if (row < 0 || row >= FJobs.Count()) return QString();
        if (FJobs.ItemStatus[row] == TModifyProgress::Finalised && !FJobs.ItemOutput.value(row).isEmpty())
            return QCoreApplication::translate("TFormshift", "Written to ") +
                   QDir::toNativeSeparators(FJobs.ItemOutput[row]);
        if (FDriver.RunState() != RunStateKind::Idle) return QString();
        return PlanTip(FDriver.PlannedOutput(row));
    });
    connect(&FIntake, &TFileIntake::ListingProgress, this, [this](const QString& text) {
        FListingNote->setText(text);
        FListingNote->setAccessibleName(text);
        FListingNote->setVisible(!text.isEmpty());
    });

    connect(FUi->BtFrom, &TLabelButton::clicked, this,
            [this] { Types().PickItem(FUi->BtFrom, int(FDriver.SourceFormat)); });
    connect(FUi->BtTo, &TLabelButton::clicked, this,
            [this] { Types().PickItem(FUi->BtTo, int(FDriver.TargetFormat)); });
    connect(FUi->ConvertBt, &TLabelButton::clicked, this, [this] { FDriver.ConvertAll(); });
    connect(FUi->StopBt, &TLabelButton::clicked, this, [this] { FDriver.StopConversion(); });
    connect(FUi->ClearAll, &TLabelButton::clicked, this, &TFormshift::ClearAllClick);
    connect(FRunControls->UndoButton(), &TLabelButton::clicked, this, &TFormshift::UndoLastRunClick);
    connect(FResumeOffer, &TResumeOffer::ResumeRequested, this, &TFormshift::ResumeLastRun);
    connect(FResumeOffer, &TResumeOffer::DismissRequested, this, &TFormshift::DismissLastRun);
    // A run of an earlier session can be undone as well.
    FRunControls->OfferUndo(CanUndoLastRun(FDataFolder));
    connect(FUi->Label7, &TLabelButton::clicked, this, &TFormshift::ToggleExtraConvert);
    connect(FUi->Label6, &TLabelButton::clicked, this, &TFormshift::OpenFiles);
    connect(FUi->dirlabel, &TLabelButton::released, FExportFolder, &TExportFolder::ButtonReleased);
    connect(FUi->labelhistory, &TLabelButton::clicked, this,
            [this] { FExportFolder->HistView().OpenAbove(FUi->dirlabel); });
    connect(FUi->SettingsBt, &TLabelButton::clicked, this, &TFormshift::SettingsBtClick);
    connect(FUi->Set_HistView, &FXCheckBox::OnChange, this, &TFormshift::FormResize);
    connect(FUi->Set_OverideFrom, &FXCheckBox::OnChange, this, &TFormshift::FormResize);
    connect(FUi->AboutBt, &FXButton::OnClick, this, &TFormshift::Label3Click);
    connect(FUi->Label3, &FXButton::OnClick, this, &TFormshift::Label3Click);
    connect(FUi->Label4, &FXButton::OnClick, this, [] { ShellOpen(MakerWebAddress()); });

    // The option panel closes as soon as the focus leaves it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        QWidget* panel = FUi->ExtraConvert;
        if (panel->isVisible() && now != panel && !panel->isAncestorOf(now)) panel->hide();
    });
}

void TFormshift::BindShortcuts() {
    // Window-wide, so they work wherever the focus stands; each does what its button does.
    const auto bind = [this](const QKeySequence& keys, auto action) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    bind(QKeySequence::Open, [this] {
        if (FDriver.RunState() == RunStateKind::Idle) OpenFiles();
    });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        bind(keys, [this] {
            if (FDriver.RunState() == RunStateKind::Idle) FDriver.ConvertAll();
        });
    bind(QKeySequence(Qt::Key_Escape), [this] {
        if (FDriver.RunState() != RunStateKind::Idle)
            FDriver.StopConversion();
        else if (FUi->ExtraConvert->isVisible())
            FUi->ExtraConvert->hide();
    });
    bind(QKeySequence(Qt::Key_F1), &TFormshift::Label3Click);
    // Delete and Ctrl+S belong to the list: they act on its current row only
    // while it has the focus, never on a file the user is not looking at.
}

void TFormshift::SetTabOrder() {
    // The order the eye reads the window: top bar, list, bottom bar, then the settings.
    const QList<QWidget*> chain{FUi->BtFrom,
                                FUi->BtTo,
                                FUi->PresetList,
                                FUi->PresetMenuBt,
                                FUi->ClearAll,
                                FUi->ConvertBt,
                                FUi->Label7,
                                FResumeOffer->ResumeButton(),
                                FResumeOffer->DismissButton(),
                                FUi->CenterPn,
                                FUi->ItemsFiles,
                                FUi->Label6,
                                FUi->dirlabel,
                                FUi->labelhistory,
                                FRunControls->UndoButton(),
                                FUi->StopBt,
                                FUi->SettingsBt,
                                FUi->SettingsPages};
    // Each page's controls follow the tabs, in the order they stand; Tab passes over those
    // of the pages not shown. Without this the page's controls came after the window's last.
    QList<QWidget*> order = chain;
    for (int page = 0; page < FUi->SettingsPages->count(); ++page) {
        QWidget* top = FUi->SettingsPages->widget(page);
        for (QWidget* control : top->findChildren<QWidget*>()) {
            bool part = false; // a piece of a compound control, which keeps its own order
            for (QWidget* up = control->parentWidget(); up && up != top && !part; up = up->parentWidget())
                part = up->focusPolicy() & Qt::TabFocus;
            if ((control->focusPolicy() & Qt::TabFocus) && !control->focusProxy() && !part) order << control;
        }
    }
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- Layout -------------------------------------------------------------------

void TFormshift::ArrangePanels() {
    // The settings panel sits at the right; the working area takes the rest.
    QWidget* settings = FUi->SettingsHold;
    const int settingsWidth = settings->isVisibleTo(this) ? settings->width() : 0;
    // Both stand below the title bar.
    const int top = contentsRect().top();
    settings->setGeometry(width() - settings->width(), top, settings->width(), height() - top);
    FUi->ItemsHold->setGeometry(0, top, width() - settingsWidth, height() - top);
}

void TFormshift::resizeEvent(QResizeEvent* event) {
    // The form stretches its title bar over the new width.
    FXForm::resizeEvent(event);
    if (isVisible()) FormResize();
    ArrangePanels();
}

void TFormshift::showEvent(QShowEvent* event) {
    // The form sets up its title bar and starts watching its edges for resizing.
    FXForm::showEvent(event);
    // The first size arrives before the window counts as visible.
    FormResize();
    if (!FResumeLooked) {
        FResumeLooked = true;
        OfferResume();
    }
}

void TFormshift::FormResize() {
    if (width() < FUi->SettingsHold->width() + 700) FUi->SettingsHold->hide();
    FUi->labelhistory->setVisible(FUi->Set_HistView->Checked());
    UpdatePathCaption();
    ArrangePanels();
}

void TFormshift::SettingsBtClick() {
    FUi->ExtraConvert->hide();
    const int wanted = FUi->SettingsHold->width() + 700;
    if (width() < wanted) resize(wanted, height());
    FUi->SettingsHold->setVisible(!FUi->SettingsHold->isVisibleTo(this));
    FormResize();
}

void TFormshift::ToggleExtraConvert() {
    QWidget* panel = FUi->ExtraConvert;
    QWidget* button = FUi->Label7;
    panel->adjustSize();
    panel->move(button->mapTo(this, QPoint(button->width() - panel->width(), button->height())));
    panel->setVisible(!panel->isVisible());
    if (panel->isVisible()) {
        panel->raise();
        panel->setFocus();
    }
}

// ---- Job list and run -----------------------------------------------------------

void TFormshift::ShowListOrDropZone() {
    // The one behind would still take the focus and be read aloud, so only the
    // one in front is shown.
    const bool empty = FJobs.IsEmpty();
    FUi->DropZonePanel->setVisible(empty);
    FUi->ItemsFiles->setVisible(!empty);
}

void TFormshift::ListChanged() {
    ShowListOrDropZone();
    FUi->ItemsFiles->Refresh();
    UpdatePathCaption();
}

void TFormshift::RowsInserted(int first, int last) {
    FRunControls->ForgetSummary();
    FUi->ItemsFiles->RowsInserted(first, last);
    ListChanged();
}

void TFormshift::RowsRemoved(int first, int last) {
    FRunControls->ForgetSummary();
    FUi->ItemsFiles->RowsRemoved(first, last);
    ListChanged();
}

void TFormshift::ProgressChanged(int overall) {
    // A row's percentage may move without the list changing otherwise.
    FUi->ItemsFiles->Refresh();
    FUi->ProgressStat->setPosition(overall);
    SetLauncherProgress(QStringLiteral("com.brenvale.Formshift.desktop"), overall, true);
}

void TFormshift::RunStarted() {
    // The run started now is the last one from here on.
    FResumeOffer->hide();
    // A new run starts from an empty bar, not by walking back from the last one's end.
    FUi->ProgressStat->SetValue(0, true);
    FRunControls->Started();
    FDesktop->KeepAwake(KeepAwakeReason(int(FDriver.RunQueue().size())));
}

void TFormshift::RunFinished() {
    FDesktop->AllowSleep();
    const TRunTally tally = TallyRun(FJobs, FDriver.RunQueue(), FDriver.LastRunStopped());
    FRunControls->Finished(RunSummaryText(tally));
    FRunControls->OfferUndo(CanUndoLastRun(FDataFolder));
    SetLauncherProgress(QStringLiteral("com.brenvale.Formshift.desktop"), 0, false);
    // The window in front shows the same; the list there says why files failed.
    if (!isActiveWindow()) FDesktop->Notify(RunEndNotice(tally, FDriver.ExportPath));
}

void TFormshift::UseDesktopSession(std::unique_ptr<TDesktopSession> session) {
    if (FDesktop) FDesktop->AllowSleep();
    FDesktop = std::move(session);
}

void TFormshift::UndoLastRunClick() {
    if (FDriver.RunState() != RunStateKind::Idle) return;
    const TUndoReport report = UndoLastRun(FDataFolder);
    if (MarkUndoneRows(FJobs, report) > 0) ListChanged();
    FRunControls->Summary()->setText(report.Summary());
    FRunControls->Summary()->show();
    // What is left can be tried again once the user has seen to it.
    FRunControls->OfferUndo(CanUndoLastRun(FDataFolder));
    if (!report.NotUndone.isEmpty())
        ReportError(QCoreApplication::translate("TFormshift", "Not undone, and left as it is:\n") +
                    report.NotUndone.join(QLatin1Char('\n')));
}

void TFormshift::OfferResume() {
    // A background start shows no window to offer it in, and a run started meanwhile
    // (the command line's) is the last run now.
    if (FDriver.BackgroundMode || FDriver.RunState() != RunStateKind::Idle) return;
    const QString latest = LatestJournal(JournalFolder(FDataFolder));
    if (latest.isEmpty()) return;
    const TJournalContents run = ReadJournal(latest);
    if (run.Path.isEmpty() || run.Ended || run.Pid == QCoreApplication::applicationPid()) return;
    TBackgroundPlan plan;
    if (!PlanResumedRun(FDataFolder, plan).isEmpty() || plan.Files.isEmpty()) return;
    FResumeOffer->Offer({run.Started, int(plan.Files.size()), int(run.Queued.size())});
}

void TFormshift::ResumeLastRun() {
    if (FDriver.RunState() != RunStateKind::Idle) return;
    FResumeOffer->hide();
    // What the run recorded of its settings over the window's; runs of older versions
    // recorded only where their outputs go.
    TBackgroundPlan plan;
    plan.Settings = FDriver.Settings;
    const QString why = PlanResumedRun(FDataFolder, plan);
    if (!why.isEmpty()) {
        ReportError(QCoreApplication::translate("TFormshift", "The last run cannot be resumed: ") + why);
        return;
    }
    // Its settings for this session only; the stored settings keep their own.
    for (const TSettingEntry& entry : SettingsTable()) {
        const QVariant value = RunValue(entry, plan.Settings);
        if (value.isValid() && entry.ControlName && value != RunValue(entry, FDriver.Settings))
            OverrideForSession(QString::fromLatin1(entry.ControlName), value);
    }
    FDriver.SourceFormat = plan.From;
    FDriver.TargetFormat = plan.To;
    SyncVarNames();
    if (!plan.ExportFolder.isEmpty() && QFileInfo(plan.ExportFolder).isDir())
        FExportFolder->SelectPath(plan.ExportFolder, true);
    // Files already in the list stay as they are and out of the run.
    std::vector<int> items;
    for (qsizetype i = 0; i < plan.Files.size(); ++i) {
        FJobs.Append(QStringList{plan.Files[i]}, plan.Roots.value(i));
        items.push_back(FJobs.Count() - 1);
    }
    FUi->ItemsFiles->setFocus();
    FDriver.ResumesJournal = plan.ResumesJournal;
    FDriver.ConvertItems(items);
}

void TFormshift::DismissLastRun() {
    FResumeOffer->hide();
    const QString latest = LatestJournal(JournalFolder(FDataFolder));
    TRunJournal journal;
    QString why;
    if (latest.isEmpty() || !journal.Append(latest, &why) || !journal.Finish(RunEnd::Dismissed))
        ReportError(QCoreApplication::translate(
                        "TFormshift", "The last run could not be marked as dismissed, so it will be offered "
                                      "again: ") +
                    why);
    // The strip's button had the focus; it goes on to what the window shows next.
    (FJobs.IsEmpty() ? static_cast<QWidget*>(FUi->CenterPn) : FUi->ItemsFiles)->setFocus();
}

QString TFormshift::ProvideExportPath() {
    return FExportFolder->SelectPath(QString(), false) ? FDriver.ExportPath : QString();
}

void TFormshift::CloseMainWindow() {
    close();
    QCoreApplication::quit();
}

QString TFormshift::OptionsProblem() const {
    const QString resize = FSettings->ResizeProblem();
    if (resize.isEmpty()) return QString();
    return QCoreApplication::translate(
               "TFormshift", "Nothing was converted: the resize size cannot be acted on (%1). Correct it, or "
                             "empty the field to keep the pictures' sizes (Settings, Conversion).")
        .arg(resize);
}

void TFormshift::RunRefused(const QString& why) {
    // The field to correct is shown and takes the focus once the message is read.
    if (!FUi->SettingsHold->isVisibleTo(this)) SettingsBtClick();
    FUi->SettingsPages->setCurrentWidget(FUi->PageConversion);
    ShowErrorMessage(this, why);
    FSettings->Controls().Resize->setFocus(Qt::OtherFocusReason);
}

void TFormshift::ClearAllClick() {
    if (FDriver.RunState() != RunStateKind::Idle) return;
    FJobs.Clear();
    FUi->ClearAll->hide();
}

void TFormshift::DeleteRow(int row) {
    if (FDriver.RunState() != RunStateKind::Idle || row < 0 || row >= FJobs.Count()) return;
    FJobs.Remove(row);
}

void TFormshift::SaveRow(int row) {
    if (FDriver.RunState() != RunStateKind::Idle || row < 0 || row >= FJobs.Count()) return;
    const FormatTag target = FDriver.TargetFormat;
    const QString extension = FormatExtension(target);
    const QStringList filters{
        QCoreApplication::translate("TFormshift", "%1 File (*%2)").arg(FormatName(target), extension),
        QCoreApplication::translate("TFormshift", "All Files (*)")};
    // The name a run would give it, in the export folder or, before one is chosen, beside the source.
    const QString source = FJobs.FileList()[row];
    const FormatTag from =
        FDriver.SourceFormat == FormatTag::AUTO ? FormatOfFile(source) : FDriver.SourceFormat;
    const QString folder =
        FDriver.ExportPath.isEmpty() ? QFileInfo(source).absolutePath() : FDriver.ExportPath;
    const QString suggested = FormOutputPath(source, from, target, QString(), folder);
    bool firstFilter = true;
    QString name = Dialogs.ChooseSaveFile(this, suggested, filters, firstFilter);
    if (name.isEmpty()) return;
    if (firstFilter && !name.endsWith(extension, Qt::CaseSensitive)) name += extension;
    FDriver.ConvertSingle(row, name);
}

void TFormshift::Label3Click() {
    TAboutForm::Open(this);
}

// ---- Formats ----------------------------------------------------------------------

void TFormshift::SyncVarNames() {
    FUi->BtFrom->setText(FormatName(FDriver.SourceFormat));
    FUi->BtTo->setText(FormatName(FDriver.TargetFormat));
    FUi->BtFrom->setAccessibleName(QCoreApplication::translate("TFormshift", "Convert from ") +
                                   FormatName(FDriver.SourceFormat));
    FUi->BtTo->setAccessibleName(QCoreApplication::translate("TFormshift", "Convert to ") +
                                 FormatName(FDriver.TargetFormat));
    FSettings->ShowTarget(FDriver.TargetFormat);
    // The preset the target and the controls match, if any.
    FPresets->Refresh();
}

TTypes& TFormshift::Types() {
    if (!FTypes) {
        FTypes = new TTypes(this);
        connect(FTypes, &TTypes::Picked, this, [this](int changeId, int tag) {
            if (changeId == PickSource) FDriver.SourceFormat = static_cast<FormatTag>(tag);
            if (changeId == PickTarget) FDriver.TargetFormat = static_cast<FormatTag>(tag);
            SyncVarNames();
        });
    }
    return *FTypes;
}

// ---- Export folder ----------------------------------------------------------------

void TFormshift::UpdatePathCaption() {
    // The room beside the settings, where they are open, is what the captions have.
    const int settings = FUi->SettingsHold->isVisibleTo(this) ? FUi->SettingsHold->width() : 0;
    const bool wide = width() - settings >= 800;
    FUi->Label9->setText(wide ? QCoreApplication::translate("TFormshift", "Convert from")
                              : QCoreApplication::translate("TFormshift", "From"));
    if (!wide) {
        FUi->ClearAll->hide();
    } else if (!FJobs.IsEmpty()) {
        FUi->ClearAll->show();
    }
    FExportFolder->ShowCaption(wide);
}

// ---- Settings -------------------------------------------------------------------------

namespace {

QVariant ControlValue(const QObject* control) {
    if (const auto* list = qobject_cast<const QComboBox*>(control)) return list->currentIndex();
    if (const auto* line = qobject_cast<const QLineEdit*>(control)) return line->text();
    if (const auto* slider = qobject_cast<const FXSlider*>(control)) return int(slider->Position());
    if (const auto* check = qobject_cast<const FXCheckBox*>(control)) return check->Checked();
    return QVariant();
}

void SetControlValue(QObject* control, const QVariant& value) {
    if (auto* list = qobject_cast<QComboBox*>(control)) list->setCurrentIndex(value.toInt());
    if (auto* line = qobject_cast<QLineEdit*>(control)) line->setText(value.toString());
    if (auto* slider = qobject_cast<FXSlider*>(control)) slider->setPosition(value.toInt());
    if (auto* check = qobject_cast<FXCheckBox*>(control)) check->setChecked(value.toBool());
}

} // namespace

void TFormshift::OverrideForSession(const QString& controlName, const QVariant& value) {
    QObject* control = findChild<QObject*>(controlName);
    if (!control) return;
    if (!FStoredBeforeOverride.contains(controlName))
        FStoredBeforeOverride.insert(controlName, ControlValue(control));
    FOverrides.insert(controlName, value);
    SetControlValue(control, value);
}

QStringList TFormshift::ExchangeSettings(bool Load) {
    // What the command line set for this session goes back to what was stored, unless
    // the user chose something else since.
    if (!Load) {
        for (auto it = FOverrides.cbegin(); it != FOverrides.cend(); ++it) {
            QObject* control = findChild<QObject*>(it.key());
            if (control && ControlValue(control) == it.value())
                SetControlValue(control, FStoredBeforeOverride.value(it.key()));
        }
    }
    QString lastPath = FDriver.ExportPath;
    const QStringList errors =
        ExchangeWindowSettings(*this, FDataFolder, FSettings->Controls(),
                               Load ? SettingsDirection::Load : SettingsDirection::Save, lastPath);
    // Restored without a history entry: the folder was chosen in an earlier session.
    if (Load && FUi->Set_ReloadPath->Checked() && !lastPath.isEmpty() && QFileInfo(lastPath).isDir())
        FExportFolder->SelectPath(lastPath, true);
    return errors;
}

// ---- Closing --------------------------------------------------------------------------

void TFormshift::closeEvent(QCloseEvent* event) {
    FormCloseQuery();
    event->accept();
    // The program ends with its main window: an about window left open would keep it running.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TAboutForm*>(window)) window->close();
}

void TFormshift::FormCloseQuery() {
    if (FClosed) return;
    FClosed = true;
    if (windowTitle() != TRunningCopies::PrimaryCaption) return;
    // Stop answering as the first copy before a clone takes the role, so that no
    // hand-over reaches a window that is going away.
    FCopies.Close();
    SendToInstance(QStringLiteral("primary"), TRunningCopies::CloneCaption);
    const QStringList errors = SaveState();
    // Reported once; the window closes all the same.
    if (!errors.isEmpty()) ReportError(errors.join(QLatin1Char('\n')));
}

QStringList TFormshift::SaveState() {
    QStringList errors = ExchangeSettings(false);
    const QString error = FExportFolder->SaveHistory();
    if (!error.isEmpty()) errors << error;
    return errors;
}

void TFormshift::SaveForSessionEnd() {
    if (FClosed || windowTitle() != TRunningCopies::PrimaryCaption) return;
    // A dialog now would hold up the end of the session; the log keeps the reasons.
    for (const QString& error : SaveState())
        qWarning("formshift: %s", qUtf8Printable(error));
}

void TFormshift::ReportError(const QString& text) {
    ShowErrorMessage(this, text);
}

// ---- Theme ------------------------------------------------------------------------------

void TFormshift::UpdateTheme(bool UpdateChildren) {
    FXForm::UpdateTheme(UpdateChildren);
    if (!ThemeManager || !FDropZone) return;
    ApplyThemedPlainPalette(*this);
    // The working area and the settings panel stand on the interior colour.
    for (QWidget* area : {static_cast<QWidget*>(FUi->ItemsHold), static_cast<QWidget*>(FUi->SettingsPages)}) {
        QPalette own = area->palette();
        own.setColor(QPalette::Window, ThemedInteriorColor());
        area->setPalette(own);
    }
    CProgressColors progress = FUi->ProgressStat->Colors();
    progress.Background = ThemeManager->SystemColor()->BackGroundInterior();
    FUi->ProgressStat->setColors(progress);
    FDropZone->ShowNormal();
    // Its mark is mixed from the colours just set.
    FSettings->ShowResizeProblem();
    update();
}

// ---- Running copies -------------------------------------------------------------------

void TFormshift::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowTitleChange) FCopies.CaptionChanged();
    QWidget::changeEvent(event);
}

void TFormshift::BringToFront() {
    if (!isVisible()) return;
    raise();
    activateWindow();
    FlashApplication();
    setFocus();
}

// ---- File intake ----------------------------------------------------------------------

void TFormshift::GuessSourceFormat() {
    const FormatTag candidate = ::GuessSourceFormat(FJobs.FileList());
    if (candidate != FormatTag::Unknown) FDriver.SourceFormat = candidate;
    SyncVarNames();
}

void TFormshift::OpenFiles() {
    FIntake.OpenFiles(this);
}

void TFormshift::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFormshift::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFormshift::dropEvent(QDropEvent* event) {
    const TFileCatcher catcher(*event);
    DropFiles(catcher);
    event->acceptProposedAction();
}

void TFormshift::DropFiles(const TFileCatcher& catcher) {
    // The zone and the list share one place, so a drop on the list counts too.
    const QWidget* area = FUi->ListArea;
    const QRect bounds(area->mapTo(this, QPoint(0, 0)), area->size());
    if (!bounds.contains(catcher.DropPoint())) {
        FDropZone->FlashMissed();
        return;
    }
    const bool wasEmpty = FJobs.IsEmpty() && !FIntake.Listing();
    FUi->ClearAll->show();
    FIntake.AddFiles(DroppedPaths(catcher), [this, wasEmpty] {
        if (wasEmpty && FUi->Set_OverideFrom->Checked()) GuessSourceFormat();
    });
}

void TFormshift::FillDesignedTexts() {
    FUi->Ver_Text->setText(ProgramVersion());
    // The footer names the version that runs, not the one the layout was drawn for.
    FUi->Label3->setText(QCoreApplication::translate("TFormshift", "Version ") + ProgramVersion());
    FUi->BannerImage->setPicture(
        AboutPicture(QStringLiteral(":/about/banner.svg"), FUi->BannerImage->size(), devicePixelRatioF()));
    // Nothing answers the button until the update check is bound to it.
    FUi->Ver_Check->setEnabled(false);
    // The settings take their designed width, or what the longest of their
    // choices needs in the language they are shown in; the pages' layouts are
    // not active yet, so the room around a list is added up from their margins.
    QWidget* settings = FUi->SettingsHold;
    const auto across = [](const QLayout* layout) {
        const QMargins margins = layout ? layout->contentsMargins() : QMargins();
        return margins.left() + margins.right();
    };
    const int frame = 2 * FUi->SettingsPages->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    int wanted = settings->width();
    for (const QComboBox* list : settings->findChildren<QComboBox*>())
        wanted = std::max(wanted, list->sizeHint().width() + across(list->parentWidget()->layout()) + frame +
                                      across(settings->layout()));
    settings->resize(wanted, settings->height());
}

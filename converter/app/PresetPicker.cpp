// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/PresetPicker.h"

#include "converter/app/LabelButton.h"
#include "converter/app/MessageDisplay.h"
#include "converter/app/SettingsBinding.h"
#include "converter/engine/ResizeRule.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace {

QString Title() {
    // The title of the information box shown when the built-in presets need no restoring.
    return QCoreApplication::translate("TPresetPicker", "Presets");
}

// Why nothing is saved while the file that exists could not be read.
QString UnreadableFileError(const QString& readError) {
    return readError +
           QCoreApplication::translate("TPresetPicker", "\nPresets are not saved until it can be read.");
}

} // namespace

TPresetPicker::TPresetPicker(QComboBox& list, TLabelButton& menuButton, const TSettingsControls& controls,
                             TFormshiftDialogs& dialogs, const QString& fileName, TTargetAccess target,
                             QWidget& window)
    : QObject(&window), FList(list), FMenuButton(menuButton), FControls(controls), FDialogs(dialogs),
      FFileName(fileName), FTarget(std::move(target)), FWindow(window) {
    // A failed read leaves an empty list. FReadError is kept and makes Store refuse every save, so
    // the unreadable file is never replaced by that empty list.
    if (!ReadPresets(FFileName, FPresets, &FReadError)) FPresets.clear();
    FMenu = new QMenu(&FWindow);
    FMenu->setObjectName(QStringLiteral("PresetMenu"));
    // Object names let the actions be found by name. Rename and Delete keep their actions so they
    // can be enabled only while a preset is picked.
    const auto add = [this](const char* name, const QString& text, void (TPresetPicker::*slot)()) {
        QAction* action = FMenu->addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("PresetSave", QCoreApplication::translate("TPresetPicker", "&Save as preset…"),
        &TPresetPicker::SaveAs);
    FRename = add("PresetRename", QCoreApplication::translate("TPresetPicker", "&Rename preset…"),
                  &TPresetPicker::RenameCurrent);
    FDelete = add("PresetDelete", QCoreApplication::translate("TPresetPicker", "&Delete preset…"),
                  &TPresetPicker::DeleteCurrent);
    FMenu->addSeparator();
    add("PresetRestore", QCoreApplication::translate("TPresetPicker", "Restore &built-in presets…"),
        &TPresetPicker::RestoreBuiltIns);
    connect(&FMenuButton, &TLabelButton::clicked, this, &TPresetPicker::ShowMenu);
    // The closed list may clip a long name; its tip names the preset whole.
    connect(&FList, &QComboBox::currentIndexChanged, this, [this, about = FList.toolTip()](int index) {
        // The lambda captures the list's own tooltip once. Index −1 (no preset) gets that tooltip
        // back alone.
        FList.setToolTip(index < 0 ? about : FList.itemText(index) + QLatin1Char('\n') + about);
    });

    FList.setPlaceholderText(QCoreApplication::translate("TPresetPicker", "No preset"));
    // −1 starts with the "No preset" placeholder and Rename and Delete disabled.
    Fill(-1);
    // Picking the shown preset again sets the controls back to it.
    connect(&FList, &QComboBox::activated, this, &TPresetPicker::Pick);
    // Each change of a preset-scoped option calls Refresh, which shows the preset matching the
    // controls.
    WatchRunOptions(
        FControls, this, [this] { Refresh(); }, OptionScope::Preset);
    if (!FReadError.isEmpty()) ShowErrorMessage(&FWindow, UnreadableFileError(FReadError));
}

int TPresetPicker::Current() const {
    return FList.currentIndex();
}

void TPresetPicker::Fill(int current) {
    FList.clear();
    // The list is rebuilt from FPresets, so list indexes and preset indexes stay the same.
    for (const TPreset& preset : FPresets)
        FList.addItem(preset.Name);
    // The closed list elides a long name where the top bar is narrow; its popup and
    // each item's tip show it whole.
    int widest = 0;
    for (int i = 0; i < FList.count(); ++i) {
        FList.setItemData(i, FList.itemText(i), Qt::ToolTipRole);
        widest = std::max(widest, FList.fontMetrics().horizontalAdvance(FList.itemText(i)));
    }
    // Example: with the widest name at 200 px and an average character of 7 px, the popup is at
    // least 228 px wide.
    FList.view()->setMinimumWidth(widest + FList.fontMetrics().averageCharWidth() * 4);
    FList.setCurrentIndex(current);
    FRename->setEnabled(current >= 0);
    FDelete->setEnabled(current >= 0);
}

void TPresetPicker::Pick(int index) {
    if (index < 0 || index >= FPresets.size()) return;
    const TPreset& preset = FPresets[index];
    // Each control Pick sets triggers Refresh. FApplying keeps those calls from dropping the
    // selection while the controls are only partly set.
    FApplying = true;
    // A target this version cannot write stays as it is.
    if (IsTargetFormat(preset.Target)) FTarget.Set(preset.Target);
    ShowPresetOptions(FControls, preset.Options);
    FApplying = false;
    FList.setCurrentIndex(index);
    FRename->setEnabled(true);
    FDelete->setEnabled(true);
}

TPreset TPresetPicker::Shown(const QString& name) const {
    ConversionSettings settings;
    ReadRunOptions(FControls, settings);
    return MakePreset(name, FTarget.Get(), settings);
}

void TPresetPicker::Refresh() {
    if (FApplying) return;
    const TPreset shown = Shown(QString());
    const int current = FList.currentIndex();
    // The picked preset is kept while it still matches, so of two equal presets the chosen one
    // stays. Otherwise the first match in list order is shown, and −1 when none matches.
    int matching = current >= 0 && SameContents(FPresets[current], shown) ? current : -1;
    for (int i = 0; matching < 0 && i < FPresets.size(); ++i)
        if (SameContents(FPresets[i], shown)) matching = i;
    FList.setCurrentIndex(matching);
    FRename->setEnabled(matching >= 0);
    FDelete->setEnabled(matching >= 0);
}

void TPresetPicker::ShowMenu() {
    FRename->setEnabled(Current() >= 0);
    FDelete->setEnabled(Current() >= 0);
    FMenu->popup(FMenuButton.mapToGlobal(QPoint(0, FMenuButton.height())));
}

QString TPresetPicker::AskName(const QString& title, const QString& start, int except) {
    QString prompt = QCoreApplication::translate("TPresetPicker", "Name of the preset:");
    QString name = start;
    for (;;) {
        // A null result means the dialog was cancelled. After a rejected name, the typed name is
        // offered again with the problem above the prompt.
        name = FDialogs.AskText(&FWindow, title, prompt, name);
        if (name.isNull()) return name;
        // except excludes that index from the name check, so a preset being renamed can keep a
        // name that differs only in what PresetName changes.
        const QString problem = PresetNameProblem(FPresets, name, except);
        if (problem.isEmpty()) return PresetName(name);
        prompt = problem + QCoreApplication::translate("TPresetPicker", "\nName of the preset:");
    }
}

bool TPresetPicker::Store(const TPresetList& before) {
    QString error =
        FReadError.isEmpty() ? WritePresets(FFileName, FPresets) : UnreadableFileError(FReadError);
    if (error.isEmpty()) return true;
    // On failure the list goes back to the state before the change, so memory never differs from
    // the file.
    FPresets = before;
    ShowErrorMessage(&FWindow, error);
    return false;
}

void TPresetPicker::SaveAs() {
    // The size as typed is what would be saved; one that is no size would be saved as none.
    QString why;
    // An empty size is allowed. Text that does not parse as a resize rule stops the save before
    // any name is asked.
    if (FControls.Resize && !FControls.Resize->text().trimmed().isEmpty() &&
        !ParseResizeRule(FControls.Resize->text(), &why)) {
        ShowErrorMessage(
            &FWindow, QCoreApplication::translate("TPresetPicker",
                                                  "The preset is not saved: the resize size \"%1\" cannot be "
                                                  "acted on (%2).")
                          .arg(FControls.Resize->text(), why));
        return;
    }
    const int current = Current();
    const QString start = current >= 0 ? FPresets[current].Name : QString();
    // A name that exists replaces that preset, once the user agrees.
    QString name =
        FDialogs.AskText(&FWindow, QCoreApplication::translate("TPresetPicker", "Save as preset"),
                         QCoreApplication::translate("TPresetPicker", "Name of the preset:"), start);
    // Repeats until the name is not empty after PresetName, or until the user cancels.
    while (!name.isNull() && PresetName(name).isEmpty())
        name = FDialogs.AskText(
            &FWindow, QCoreApplication::translate("TPresetPicker", "Save as preset"),
            QCoreApplication::translate("TPresetPicker", "A preset needs a name.\nName of the preset:"),
            name);
    if (name.isNull()) return;
    // A name equal to an existing preset, as FindPreset matches it, means replacing that preset
    // after confirmation.
    const int existing = FindPreset(FPresets, name);
    if (existing >= 0 &&
        !FDialogs.Confirm(&FWindow, QCoreApplication::translate("TPresetPicker", "Save as preset"),
                          QCoreApplication::translate(
                              "TPresetPicker", "Replace the preset \"%1\" with the settings shown now?")
                              .arg(FPresets[existing].Name),
                          QCoreApplication::translate("TPresetPicker", "Replace")))
        return;
    const TPresetList before = FPresets;
    TPreset preset = Shown(name);
    int at = existing;
    if (existing >= 0) {
        // A built-in preset stays one, so restoring can bring back how it came.
        preset.BuiltIn = FPresets[existing].BuiltIn;
        preset.Foreign = FPresets[existing].Foreign;
        FPresets[existing] = preset;
    } else {
        FPresets.append(preset);
        at = int(FPresets.size()) - 1;
    }
    // Example: with three presets a new one goes to index 3 and is shown on success. On failure
    // the list is back to three entries, so the previous index is shown instead.
    Fill(Store(before) ? at : current);
}

void TPresetPicker::RenameCurrent() {
    const int current = Current();
    if (current < 0) return;
    const QString name = AskName(QCoreApplication::translate("TPresetPicker", "Rename preset"),
                                 FPresets[current].Name, current);
    // A cancelled dialog or an unchanged name writes nothing.
    if (name.isNull() || name == FPresets[current].Name) return;
    const TPresetList before = FPresets;
    FPresets[current].Name = name;
    Store(before);
    // Fill runs whether the store worked or not; after a failure the list shows the old name
    // again.
    Fill(current);
}

void TPresetPicker::DeleteCurrent() {
    const int current = Current();
    if (current < 0) return;
    const TPreset& preset = FPresets[current];
    const QString question =
        preset.BuiltIn.isEmpty()
            ? QCoreApplication::translate("TPresetPicker",
                                          "Delete the preset \"%1\"? It cannot be brought back.")
                  .arg(preset.Name)
            : QCoreApplication::translate(
                  "TPresetPicker",
                  "Delete the preset \"%1\"? It came with Formshift: \"Restore built-in presets\" "
                  "brings it back.")
                  .arg(preset.Name);
    if (!FDialogs.Confirm(&FWindow, QCoreApplication::translate("TPresetPicker", "Delete preset"), question,
                          QCoreApplication::translate("TPresetPicker", "Delete")))
        return;
    const TPresetList before = FPresets;
    FPresets.removeAt(current);
    // After a successful delete no preset is shown. After a failure the list is restored, so
    // current is still valid.
    Fill(Store(before) ? -1 : current);
}

void TPresetPicker::RestoreBuiltIns() {
    TPresetList restored = FPresets;
    // Works on a copy, so refusing the confirmation leaves FPresets untouched. Zero means nothing
    // was brought back or set back.
    if (RestoreBuiltInPresets(restored) == 0) {
        ShowInformation(&FWindow, Title(),
                        QCoreApplication::translate("TPresetPicker",
                                                    "The built-in presets are all there, as they came."));
        return;
    }
    // Bringing back a deleted one loses nothing; setting back a changed one loses the change.
    QStringList changed;
    // Only presets changed from their built-in form are listed. Restoring presets that were only
    // deleted asks nothing.
    for (const TPreset& preset : FPresets)
        if (ChangedFromBuiltIn(preset)) changed << QLatin1Char('"') + preset.Name + QLatin1Char('"');
    if (!changed.isEmpty() &&
        !FDialogs.Confirm(
            &FWindow, QCoreApplication::translate("TPresetPicker", "Restore built-in presets"),
            QCoreApplication::translate("TPresetPicker",
                                        "Set %1 back to how they came with Formshift? The changes made to "
                                        "them are lost; your own presets stay as they are.")
                .arg(changed.join(QStringLiteral(", "))),
            QCoreApplication::translate("TPresetPicker", "Restore")))
        return;
    const TPresetList before = FPresets;
    FPresets = restored;
    Store(before);
    Fill(-1);
    // Fill(−1) clears the selection, and Refresh then shows the preset matching the controls, if
    // there is one.
    Refresh();
}

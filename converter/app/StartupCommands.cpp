// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/StartupCommands.h"

#include "converter/app/CommandLine.h"
#include "converter/app/FormshiftMain.h"
#include "converter/app/MessageDisplay.h"
#include "converter/app/PresetPicker.h"
#include "uilib/controls/FXCheckBox.h"

#include <QFileInfo>

// The steps run in a fixed order: help, usage error, folders, hand-over in a second copy, preset,
// single overrides, export folder from the files, formats, then listing the files. Each later step
// can overrule what an earlier one set.
StartOutcome ObeyCommandLine(TFormshift& window, const QStringList& parameters, bool secondInstance) {
    using Outcome = StartOutcome;
    TConversionDriver& driver = window.Driver();
    const TCommandLine line = ParseCommandLine(parameters);
    // Help is shown, and the rest of the command line is still carried out.
    if (line.Help) ShowInformation(&window, QStringLiteral("Formshift"), HelpText());
    // Converting to a format the user did not ask for would be worse than nothing.
    if (!line.UsageError.isEmpty()) {
        ShowErrorMessage(&window, line.UsageError);
        // Apart from the help text, nothing has been changed yet when a usage error returns.
        return Outcome::UsageError;
    }
    for (const QString& folder : line.Directories)
        window.ExportFolder().SelectPath(folder, false);

    // A list that cannot be handed over stays in this window, which carries on as an ordinary one.
    if (secondInstance) {
        // The files are added here before the hand-over, so they are already listed if it fails.
        // Unnamable files are never handed over. A second copy applies no preset and no override.
        window.AddFiles(line.Files + line.UnnamableFiles + line.Folders);
        return window.HandOverToFirstCopy(line.Files + line.Folders) ? Outcome::HandedOver : Outcome::Run;
    }
    // For this session: the stored settings keep their own.
    if (!line.Preset.isNull()) {
        const TPresetList& presets = window.Presets().Presets();
        const int found = FindNamedPreset(presets, line.Preset);
        // FindNamedPreset gives a negative index when no preset has the name.
        if (found < 0) {
            ShowErrorMessage(&window, QStringLiteral("There is no preset named \"%1\"; the presets are: %2")
                                          .arg(line.Preset, PresetNames(presets)));
            return Outcome::UsageError;
        }
        const TPreset& preset = presets[found];
        // Overrides are keyed by the row's control name. Only rows marked Preset are used, and
        // each of those has a run member.
        for (const TSettingEntry& entry : SettingsTable()) {
            if (!entry.Preset) continue;
            const QString control = QLatin1String(entry.ControlName);
            if (entry.RunFlag) window.OverrideForSession(control, preset.Options.*entry.RunFlag);
            if (entry.RunNumber) window.OverrideForSession(control, preset.Options.*entry.RunNumber);
            if (entry.RunText) window.OverrideForSession(control, preset.Options.*entry.RunText);
        }
        // A preset target that is not a target format leaves the current one in place.
        if (IsTargetFormat(preset.Target)) driver.TargetFormat = preset.Target;
    }
    // These come after the preset's overrides, so where both name a control, the command-line
    // value is set later. A negative Placement or Existing means the option was not given.
    if (line.Placement >= 0) window.OverrideForSession(QStringLiteral("Set_Placement"), line.Placement);
    if (!line.SubfolderName.isEmpty())
        window.OverrideForSession(QStringLiteral("Set_SubfolderName"), line.SubfolderName);
    if (line.Existing >= 0) window.OverrideForSession(QStringLiteral("Set_Existing"), line.Existing);
    if (line.FolderDepth > 0) window.OverrideForSession(QStringLiteral("Set_FolderDepth"), line.FolderDepth);
    // The check is isNull rather than isEmpty, so a size that was given but is empty is still
    // passed on.
    if (!line.Resize.isNull()) window.OverrideForSession(QStringLiteral("Set_Resize"), line.Resize);
    // This option can only turn "Never enlarge" off; nothing here turns it on.
    if (line.Enlarge) window.OverrideForSession(QStringLiteral("Set_NeverEnlarge"), false);
    if (line.TrashOriginals) window.OverrideForSession(QStringLiteral("Set_TrashOriginals"), true);
    if (line.NoCheck) window.OverrideForSession(QStringLiteral("Set_CheckOutputs"), false);

    // Only the first file's folder is used, and only if it is a folder that exists.
    if (window.SettingsControls().ExportPathOnOpen->Checked() && !line.Files.isEmpty()) {
        const QString folder = QFileInfo(line.Files.first()).absolutePath();
        if (QFileInfo(folder).isDir()) window.ExportFolder().SelectPath(folder, false);
    }
    driver.SourceFormat = line.From != FormatTag::Unknown ? line.From : FormatTag::AUTO;
    // A target named on the command line is set after the preset's, so it wins over it. Without
    // one, the preset's or the stored target stays.
    if (line.To != FormatTag::Unknown) driver.TargetFormat = line.To;
    window.SyncVarNames();
    // Unattended runs never come here (DecideStart): the window converts in sight,
    // once the folders named are listed.
    window.AddFiles(line.Files + line.UnnamableFiles + line.Folders, [&driver, convert = line.ConvertNow] {
        // `convert` is captured by value; the callback runs only once the listing has finished.
        if (convert) driver.ConvertAll();
    });
    return Outcome::Run;
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The presets beside the format buttons: a list to pick one from, which sets the
// target format and the option controls (they stay what a run reads), and a menu to
// save what the controls show as a preset, rename or delete the picked one and
// restore the built-in ones. Every change is written to "presets.ini" at once.
#include "converter/app/FormshiftDialogs.h"
#include "converter/app/Presets.h"
#include "converter/app/SettingsTable.h"

#include <QObject>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QWidget;
class TLabelButton;

// The window's target format, which the picker reads and sets.
struct TTargetAccess {
    std::function<FormatTag()> Get;
    std::function<void(FormatTag)> Set;
};

class TPresetPicker : public QObject {
  public:
    // Reads `fileName`; a file that cannot be read is reported and never written over.
    TPresetPicker(QComboBox& list, TLabelButton& menuButton, const TSettingsControls& controls,
                  TFormshiftDialogs& dialogs, const QString& fileName, TTargetAccess target, QWidget& window);

    const TPresetList& Presets() const { return FPresets; }
    // The preset the controls show, -1 when they show none.
    int Current() const;
    // Sets the target and the controls from the preset.
    void Pick(int index);
    // Shows the preset the controls now match, if any; the window calls it when the
    // target changes, the option controls tell it themselves.
    void Refresh();

    // The menu's actions, each asking what it needs.
    void SaveAs();
    void RenameCurrent();
    void DeleteCurrent();
    void RestoreBuiltIns();
    QMenu& Menu() { return *FMenu; }

  private:
    TPreset Shown(const QString& name) const;
    // Writes the list; on failure the error is shown and the list is put back as it was.
    bool Store(const TPresetList& before);
    void Fill(int current);
    void ShowMenu();
    // A name asked until it is usable or the user cancels (null).
    QString AskName(const QString& title, const QString& start, int except);

    QComboBox& FList;
    TLabelButton& FMenuButton;
    const TSettingsControls& FControls;
    TFormshiftDialogs& FDialogs;
    QString FFileName;
    TTargetAccess FTarget;
    QWidget& FWindow;
    TPresetList FPresets;
    // Why the file could not be read; nothing is written over it then.
    QString FReadError;
    bool FApplying = false;
    QMenu* FMenu = nullptr;
    QAction* FRename = nullptr;
    QAction* FDelete = nullptr;
};

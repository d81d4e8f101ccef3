// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "setings.ini" (the name is kept, as existing profiles hold it): the options
// of the settings panel and of the convert button's option panel, read into
// their controls at start and written from them when the first copy closes,
// as the settings table lists them.
#include "converter/app/SettingsTable.h"

#include <QString>

#include <functional>

class QObject;
class QWidget;

enum class SettingsDirection : bool { Load, Save };

// Loading sets every control from its key, its designed state where the key
// is missing, and hands back the stored "Last Path"; saving writes every key
// and "Last Path" = lastPath. Returns why the file could not be written, or
// an empty text.
QString ExchangeSettingsFile(const QString& fileName, const TSettingsControls& controls,
                             SettingsDirection direction, QString& lastPath);

// "window.ini" (the window's place and size) and "setings.ini" in `dataFolder`, as
// ExchangeSettingsFile does; a loaded window is fitted onto a screen. Returns the
// reasons a write failed.
QStringList ExchangeWindowSettings(QWidget& window, const QString& dataFolder,
                                   const TSettingsControls& controls, SettingsDirection direction,
                                   QString& lastPath);

// The option controls of a window, found by the table's object names.
TSettingsControls FindSettingsControls(const QObject& window);
// What the controls show, copied into the options a run reads.
void ReadRunOptions(const TSettingsControls& controls, ConversionSettings& settings);
// Which options: every one a run reads, or those a preset holds.
enum class OptionScope { Run, Preset };
// Calls `changed` whenever a control of the scope changes.
void WatchRunOptions(const TSettingsControls& controls, QObject* receiver,
                     const std::function<void()>& changed, OptionScope scope = OptionScope::Run);
// The controls of the options a preset holds set to what `settings` holds.
void ShowPresetOptions(const TSettingsControls& controls, const ConversionSettings& settings);

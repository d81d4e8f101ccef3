// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/SettingsBinding.h"

#include "converter/app/IniDocument.h"
#include "converter/app/WindowPlacement.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXSlider.h"
#include "uilib/forms/FormPosition.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

namespace {

// Loads one table entry into the control it names. The branches test check box, slider, list and
// then text, and the first one whose control was found wins. Each read falls back on what the
// control already shows, so a key missing from the file leaves the control as it was.
void LoadEntry(const TIniDocument& ini, const TSettingEntry& entry, const TSettingsControls& controls) {
    const QString section = QLatin1String(entry.Section);
    const QString key = QLatin1String(entry.Key);
    if (FXCheckBox* box = entry.Check ? controls.*entry.Check : nullptr) {
        box->setChecked(ini.ReadBool(section, key, box->Checked()));
    } else if (FXSlider* slider = entry.Slider ? controls.*entry.Slider : nullptr) {
        // The slider holds the value inside its range as a run does.
        slider->setPosition(WithinRange(entry, ini.ReadInteger(section, key, int(slider->Position()))));
    } else if (QComboBox* list = entry.List ? controls.*entry.List : nullptr) {
        // An index the list does not have selects nothing, so no choice of it applies.
        const int index = ini.ReadInteger(section, key, list->currentIndex());
        // With five items, a stored 4 selects the last one, while a stored 5 or -2 becomes -1.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    } else if (QLineEdit* line = entry.Text ? controls.*entry.Text : nullptr) {
        // ValidText gets the stored text and the field's current text. A stored name it rejects
        // leaves the field unchanged, the same fallback ReadRunOptions uses for a run.
        line->setText(ValidText(entry, ini.ReadString(section, key, line->text()), line->text()));
    }
}

// Writes the current state of one entry's control under its section and key. A list with nothing
// selected is written as -1, which LoadEntry reads back as no selection.
void SaveEntry(TIniDocument& ini, const TSettingEntry& entry, const TSettingsControls& controls) {
    const QString section = QLatin1String(entry.Section);
    const QString key = QLatin1String(entry.Key);
    if (FXCheckBox* box = entry.Check ? controls.*entry.Check : nullptr)
        ini.WriteBool(section, key, box->Checked());
    else if (FXSlider* slider = entry.Slider ? controls.*entry.Slider : nullptr)
        ini.WriteInteger(section, key, int(slider->Position()));
    else if (QComboBox* list = entry.List ? controls.*entry.List : nullptr)
        ini.WriteInteger(section, key, list->currentIndex());
    else if (QLineEdit* line = entry.Text ? controls.*entry.Text : nullptr)
        ini.WriteString(section, key, line->text());
}

// Finds a child of the window by object name and type. A missing name, or one of another type,
// gives null, and every function here tests for that before using the control.
template <class Control> Control* Find(const QObject& window, const char* name) {
    return window.findChild<Control*>(QLatin1String(name));
}

} // namespace

// Reads or writes one settings file by walking the settings table. It returns an empty string on
// success, or the text of a failed save. The file is loaded in both directions, so a save writes
// the table's keys into what was read, and a load never reports an error.
QString ExchangeSettingsFile(const QString& fileName, const TSettingsControls& controls,
                             SettingsDirection direction, QString& lastPath) {
    const bool load = direction == SettingsDirection::Load;
    TIniDocument ini;
    ini.Load(fileName);
    for (const TSettingEntry& entry : SettingsTable()) {
        // The last-path entry has no control and travels through `lastPath` instead. A load
        // overwrites it, with an empty string when the key is missing.
        if (entry.IsLastPath()) {
            const QString section = QLatin1String(entry.Section);
            const QString key = QLatin1String(entry.Key);
            if (load)
                lastPath = ini.ReadString(section, key, QString());
            else
                ini.WriteString(section, key, lastPath);
        } else if (load) {
            LoadEntry(ini, entry, controls);
        } else {
            SaveEntry(ini, entry, controls);
        }
    }
    QString error;
    // A save whose document gave no message still gets a generic "Cannot write" text.
    if (load || ini.Save(fileName, &error)) return QString();
    return error.isEmpty() ? QCoreApplication::translate("TSettingsBinding", "Cannot write %1").arg(fileName)
                           : error;
}

// Sets each member that an entry names to the window's child with that entry's control name.
// Members no entry names keep their default value.
TSettingsControls FindSettingsControls(const QObject& window) {
    TSettingsControls controls;
    for (const TSettingEntry& entry : SettingsTable()) {
        if (entry.Check) controls.*entry.Check = Find<FXCheckBox>(window, entry.ControlName);
        if (entry.Slider) controls.*entry.Slider = Find<FXSlider>(window, entry.ControlName);
        if (entry.List) controls.*entry.List = Find<QComboBox>(window, entry.ControlName);
        if (entry.Text) controls.*entry.Text = Find<QLineEdit>(window, entry.ControlName);
    }
    return controls;
}

// Copies control values into the run's settings. Only entries that name both a run field and a
// control that was found take part.
void ReadRunOptions(const TSettingsControls& controls, ConversionSettings& settings) {
    for (const TSettingEntry& entry : SettingsTable()) {
        if (entry.RunFlag && entry.Check && controls.*entry.Check)
            settings.*entry.RunFlag = (controls.*entry.Check)->Checked();
        if (entry.RunNumber && entry.Slider && controls.*entry.Slider)
            settings.*entry.RunNumber = int((controls.*entry.Slider)->Position());
        // The list index goes into the number as is, so no selection gives -1.
        if (entry.RunNumber && entry.List && controls.*entry.List)
            settings.*entry.RunNumber = (controls.*entry.List)->currentIndex();
        // A name that cannot be one is not taken; the run keeps the last good one.
        if (entry.RunText && entry.Text && controls.*entry.Text)
            settings.*entry.RunText =
                ValidText(entry, (controls.*entry.Text)->text(), settings.*entry.RunText);
    }
}

// Connects each control that feeds the run to `changed`, with `receiver` as the context, so the
// connections end when it is destroyed. With OptionScope::Preset, only entries marked Preset are
// watched. A second call connects again, so `changed` would then run twice for each edit.
void WatchRunOptions(const TSettingsControls& controls, QObject* receiver,
                     const std::function<void()>& changed, OptionScope scope) {
    for (const TSettingEntry& entry : SettingsTable()) {
        if (!entry.RunFlag && !entry.RunNumber && !entry.RunText) continue;
        if (scope == OptionScope::Preset && !entry.Preset) continue;
        if (entry.Check && controls.*entry.Check)
            QObject::connect(controls.*entry.Check, &FXCheckBox::OnChange, receiver, changed);
        if (entry.Slider && controls.*entry.Slider)
            QObject::connect(controls.*entry.Slider, &FXSlider::OnChangeValue, receiver, changed);
        if (entry.List && controls.*entry.List)
            QObject::connect(controls.*entry.List, &QComboBox::currentIndexChanged, receiver, changed);
        if (entry.Text && controls.*entry.Text)
            QObject::connect(controls.*entry.Text, &QLineEdit::textChanged, receiver, changed);
    }
}

// The reverse of ReadRunOptions, limited to preset entries. It clamps slider values with
// WithinRange and turns a list index outside the list into no selection.
void ShowPresetOptions(const TSettingsControls& controls, const ConversionSettings& settings) {
    for (const TSettingEntry& entry : SettingsTable()) {
        if (!entry.Preset) continue;
        if (entry.RunFlag && entry.Check && controls.*entry.Check)
            (controls.*entry.Check)->setChecked(settings.*entry.RunFlag);
        if (entry.RunNumber && entry.Slider && controls.*entry.Slider)
            (controls.*entry.Slider)->setPosition(WithinRange(entry, settings.*entry.RunNumber));
        if (entry.RunNumber && entry.List && controls.*entry.List) {
            QComboBox* list = controls.*entry.List;
            const int index = settings.*entry.RunNumber;
            list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
        }
        if (entry.RunText && entry.Text && controls.*entry.Text)
            (controls.*entry.Text)->setText(settings.*entry.RunText);
    }
}

// Exchanges the window placement through window.ini and the controls through setings.ini. Both
// names are appended directly to `dataFolder`, so it must end with a separator. Because
// ExchangeSettingsFile reports nothing on a load, a load always returns an empty list.
QStringList ExchangeWindowSettings(QWidget& window, const QString& dataFolder,
                                   const TSettingsControls& controls, SettingsDirection direction,
                                   QString& lastPath) {
    const bool load = direction == SettingsDirection::Load;
    QStringList errors;
    const QString positions = dataFolder + QStringLiteral("window.ini");
    // Only a failed save is reported; a load that finds no placement adds no error.
    if (!PersistFormPosition(&window, positions, load, true) && !load)
        errors << QCoreApplication::translate("TSettingsBinding", "Cannot write %1").arg(positions);
    if (load) FitOntoScreen(&window);
    const QString error =
        ExchangeSettingsFile(dataFolder + QStringLiteral("setings.ini"), controls, direction, lastPath);
    if (!error.isEmpty()) errors << error;
    return errors;
}

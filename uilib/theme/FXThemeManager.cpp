// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXThemeManager.h"

#include "platform/DesktopAppearance.h"
#include "uilib/controls/FXControl.h"
#include "uilib/controls/SymbolFont.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXColorSet.h"
#include "uilib/theme/FXColorSets.h"
#include "uilib/theme/FXColorizationEvent.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXSingleColorStateSet.h"
#include "uilib/theme/FXSingleColorStateSets.h"
#include "uilib/theme/SystemTheme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>

// Set by InitializeUILibrary and cleared by FinalizeUILibrary; code that reads it must cope with
// null before initialisation and after finalisation.
FXThemeManager* ThemeManager = nullptr;

FXThemeManager::FXThemeManager() {
    FDesigning = IsDesignEnvironment();
    if (FDesigning) {
        // FDarkTheme is stored before setDarkThemeMode, so the mode setter sees no change and
        // returns before UpdateSettings, which would reach the palettes that are only created
        // below.
        FDarkTheme = false;
        setDarkThemeMode(FXDarkSetting::ForceLight);
    } else {
        FDarkTheme = ReadSystemDarkMode();
        setDarkThemeMode(FXDarkSetting::Auto);
    }
    FDarkThemeMode = FXDarkSetting::Auto;
    FAutoAccentColor = true;
    FLegacyFontColor = false;
    FLastUpdate = FXClock::Now();

    LoadFontSettings();

    // The palette must exist before the resolved set, which is loaded from it for the current
    // theme.
    FSystemColorSet = std::make_unique<FXCompleteColorSets>();
    FSystemColor = std::make_unique<FXCompleteColorSet>(*FSystemColorSet, FDarkTheme);
    FSystemGrayControl = std::make_unique<FXSingleColorStateSets>();
    FSystemAccentInteractStates = std::make_unique<FXSingleColorStateSet>(*FSystemGrayControl, FDarkTheme);

    // Rebuilds both resolved sets with the accent: the system colours take it as their accent, and
    // the interaction states become the accent and two lightness shifts of it.
    UpdateColors();

    // UpdateColors never touches this palette, so it keeps its defaults.
    FSystemToolTip = std::make_unique<FXCompleteColorSets>();

    if (!FDesigning) {
        FRegistryMonitor = std::make_unique<QTimer>();
        // Polls every 100 ms; each tick reads the system dark mode only while the mode is Auto.
        FRegistryMonitor->setInterval(100);
        connect(FRegistryMonitor.get(), &QTimer::timeout, this, &FXThemeManager::RegistryMonitorTick);
        FRegistryMonitor->start();
        // The desktop's colourisation notice reaches the forms as the same event
        // everywhere; each form recomputes (at most once a second) and repaints.
        connect(DesktopAppearance::Instance(), &DesktopAppearance::AppearanceChanged, this,
                &FXThemeManager::BroadcastColorization);
    }
}

FXThemeManager::~FXThemeManager() {
    if (FRegistryMonitor) FRegistryMonitor->stop();
    FRegistryMonitor.reset();
    FSystemToolTip.reset();
    FSystemColor.reset();
    FSystemColorSet.reset();
    FSystemGrayControl.reset();
}

void FXThemeManager::setDarkTheme(bool value) {
    // An unchanged value does nothing, so repeated ticks that see the same system mode cause no
    // update.
    if (FDarkTheme == value) return;
    FDarkTheme = value;
    UpdateSettings();
}

void FXThemeManager::setDarkThemeMode(FXDarkSetting value) {
    FDarkThemeMode = value;
    // Only the forced modes pick a value; Auto keeps the current theme, which the monitor tick
    // then follows.
    bool wanted = FDarkTheme;
    if (value == FXDarkSetting::ForceDark) wanted = true;
    if (value == FXDarkSetting::ForceLight) wanted = false;
    if (wanted == FDarkTheme) return;
    FDarkTheme = wanted;
    UpdateSettings();
}

void FXThemeManager::setAccentColor(TColor value) {
    // An explicit accent turns the automatic accent off, so later UpdateColors calls keep this
    // value instead of re-reading the system.
    FAutoAccentColor = false;
    FAccentColor = value;
    UpdateSettings();
}

void FXThemeManager::setAutoAccentColor(bool value) {
    // Turning the automatic accent off keeps the last accent and updates nothing; turning it on
    // re-reads the system accent at once.
    FAutoAccentColor = value;
    if (value) UpdateSettings();
}

void FXThemeManager::LoadColorSet(FXColorSet& Target) const {
    // Resolved targets copy from the resolved system colours and palette targets copy from the
    // system palette; Assign matches them by property name.
    Target.Assign(FSystemColor.get());
}
void FXThemeManager::LoadColorSet(FXCompleteColorSet& Target) const {
    Target.Assign(FSystemColor.get());
}
void FXThemeManager::LoadColorSet(FXColorSets& Target) const {
    Target.Assign(FSystemColorSet.get());
}
void FXThemeManager::LoadColorSet(FXCompleteColorSets& Target) const {
    Target.Assign(FSystemColorSet.get());
}

TColor FXThemeManager::GetThemePrimaryColor() const {
    // Black for dark and white for light, regardless of the palettes.
    return FDarkTheme ? 0x000000 : 0xFFFFFF;
}

void FXThemeManager::LoadFontSettings() {
    FIconFont = ChooseIconFont();
    // The desktop's own UI font stands in where "Segoe UI" is not installed.
    FFormFont = QStringLiteral("Segoe UI");
    // QFontDatabase needs a GUI application; without one, the font name stays as set above.
    if (qGuiApp != nullptr && !QFontDatabase::families().contains(FFormFont, Qt::CaseInsensitive))
        FFormFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    FFormFontHeight = -16;
    FLargeFontHeight = -20;
}

void FXThemeManager::UpdateColors() {
    // The set is replaced, not reloaded, so the new object reflects the palette and FDarkTheme as
    // they are now.
    FSystemColor = std::make_unique<FXCompleteColorSet>(*FSystemColorSet, FDarkTheme);
    // With the automatic accent off, FAccentColor keeps the value stored by setAccentColor or by
    // the last read.
    if (FAutoAccentColor) FAccentColor = ReadSystemAccentColor(true);
    FSystemColor->setAccent(FAccentColor);
    // The palette and the gray-control palette get the same accent, so sets loaded or assigned
    // from them later carry it too.
    FSystemColorSet->SetColor(FXColorSets::AccentIndex, FAccentColor);
    FSystemGrayControl->setAccent(FAccentColor);
    // None is the accent itself; Hover and Press shift its lightness by 25 and -25.
    FSystemAccentInteractStates = std::make_unique<FXSingleColorStateSet>(
        FAccentColor, ChangeLightness(FAccentColor, 25), ChangeLightness(FAccentColor, -25));
}

void FXThemeManager::UpdateSettings() {
    // The timestamp is taken first, so MeasuredUpdateSettings measures its one-second gap from the
    // start of this update.
    FLastUpdate = FXClock::Now();
    LoadFontSettings();
    UpdateColors();
    NotifyUpdate();
}

void FXThemeManager::MeasuredUpdateSettings() {
    using namespace std::chrono;
    // Whole seconds truncate: 0.9 s after the last update counts as 0 and the call is skipped, so
    // a burst of colourisation events causes at most one update a second.
    if (duration_cast<seconds>(FXClock::Now() - FLastUpdate).count() >= 1) UpdateSettings();
}

void FXThemeManager::NotifyUpdate() {
    // Without a QApplication there are no widgets to update.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    // A form's update may open or close windows: walk a guarded snapshot.
    QList<QPointer<QWidget>> forms;
    for (QWidget* widget : QApplication::topLevelWidgets())
        forms.append(widget);
    for (const QPointer<QWidget>& form : forms) {
        // A window closed by an earlier form's update reads as null through its QPointer and is
        // skipped; only top-level widgets that are FXControl objects are updated.
        if (auto* control = dynamic_cast<FXControl*>(form.data())) control->UpdateTheme(true);
    }
}

void FXThemeManager::UpdateThemeInformation() {
    const bool dark = ReadSystemDarkMode();
    // Changing the theme through setDarkTheme runs the full update and notifies every form.
    if (dark != FDarkTheme) setDarkTheme(dark);
}

void FXThemeManager::BroadcastColorization() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    for (QWidget* widget : QApplication::topLevelWidgets())
        QCoreApplication::postEvent(widget, new FXColorizationEvent);
}

void FXThemeManager::RegistryMonitorTick() {
    // The forced modes ignore the system setting, so the tick does nothing for them.
    if (FDarkThemeMode == FXDarkSetting::Auto) UpdateThemeInformation();
}

void InitializeUILibrary() {
    // Repeated calls return early while a manager exists.
    if (ThemeManager != nullptr) return;
    ThemeManager = new FXThemeManager;
    // Windows and timers die with the application object; the manager, whose
    // timer lives in the application's thread, goes with them at the latest.
    static bool routineAdded = false;
    // The post routine is registered once per process, and only when an application object exists;
    // otherwise nothing frees the manager until FinalizeUILibrary is called.
    if (!routineAdded && QCoreApplication::instance() != nullptr) {
        qAddPostRoutine(FinalizeUILibrary);
        routineAdded = true;
    }
}

void FinalizeUILibrary() {
    // Deleting null is harmless, so a second call does nothing; clearing the pointer lets
    // InitializeUILibrary create a new manager.
    delete ThemeManager;
    ThemeManager = nullptr;
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/TUninstallerApp.h"

#include "uninstaller/InvokingUserFolders.h"
#include "uninstaller/ShowDialog.h"

#include "platform/ProgramVersion.h"
#include "platform/Translations.h"
#include "platform/WindowsEnvironment.h"
#include "sysutil/CommandParams.h"
#include "sysutil/ShellHelpers.h"
#include "sysutil/TWinRegistry.h"
#include "uilib/theme/FXThemeManager.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    if (AnswerVersionRequest(argc, argv, "brenvale-uninstaller")) return 0;
    // A run over SSH or from a service has no display; the program then works
    // on Qt's offscreen platform and writes its messages instead of showing them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before anything reads a folder: an elevated copy works in the folders of
    // the user who asked for it.
    const QString userProblem = ActForInvokingUser();
    EnsureWindowsEnvironment();

    QApplication application(argc, argv);
    // A relocated copy runs as "uninstaller_temp": windows, dialogs and the desktop
    // name the program, not the file.
    QApplication::setApplicationName(QStringLiteral("Brenvale Uninstaller"));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.brenvale.BrenvaleUninstaller"));
    InstallTranslations(QStringLiteral("brenvale-uninstaller"));
    // The installed theme's icon, or the program's own where it was built or copied.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.brenvale.BrenvaleUninstaller"),
                                                 QIcon(QStringLiteral(":/icons/uninstaller.svg"))));
    // The theme manager exists before the first dialog or window, and ends with the program.
    InitializeUILibrary();
    struct UILibraryScope {
        ~UILibraryScope() { FinalizeUILibrary(); }
    } uiLibrary;
    SetRegistryErrorPresenter(
        [](const QString& message) { ShowDialog(QApplication::applicationName(), message); });
    if (!userProblem.isEmpty()) {
        ShowDialog(QStringLiteral("Error"), QStringLiteral("<!> Error: ") + userProblem);
        return ExitUnknownUser;
    }
    const bool isElevated = RunningAsAdministrator();
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << ParamText(index);
    TUninstallerApp uninstaller(arguments, isElevated);
    return uninstaller.Run();
}

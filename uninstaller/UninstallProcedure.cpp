// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/UninstallProcedure.h"

#include "uninstaller/FolderRemoval.h"
#include "uninstaller/RemovalSafety.h"
#include "uninstaller/UninstallLog.h"

#include "platform/CommandLine.h"
#include "platform/ProcessTable.h"
#include "sysutil/SpecialFolders.h"
#include "sysutil/TWinRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool EntryExists(const QString& path) {
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool IsFile(const QString& path, const struct stat& wanted) {
    struct stat info;
    return !path.isEmpty() && stat(QFile::encodeName(path).constData(), &info) == 0 &&
           info.st_dev == wanted.st_dev && info.st_ino == wanted.st_ino;
}

// A program that runs the script its command line names. Versions are part of
// some names ("python3.11", "lua5.4"); they do not change what the program is.
bool IsScriptInterpreter(const QString& programPath) {
    static const QSet<QString> interpreters = {
        QStringLiteral("sh"),      QStringLiteral("bash"),   QStringLiteral("dash"),
        QStringLiteral("zsh"),     QStringLiteral("ksh"),    QStringLiteral("mksh"),
        QStringLiteral("fish"),    QStringLiteral("csh"),    QStringLiteral("tcsh"),
        QStringLiteral("busybox"), QStringLiteral("python"), QStringLiteral("pypy"),
        QStringLiteral("perl"),    QStringLiteral("ruby"),   QStringLiteral("node"),
        QStringLiteral("nodejs"),  QStringLiteral("java"),   QStringLiteral("mono"),
        QStringLiteral("dotnet"),  QStringLiteral("lua"),    QStringLiteral("luajit"),
        QStringLiteral("php"),     QStringLiteral("tclsh"),  QStringLiteral("wish"),
        QStringLiteral("Rscript"), QStringLiteral("pwsh"),   QStringLiteral("gjs"),
        QStringLiteral("wine"),    QStringLiteral("wine64"),
    };
    static const QRegularExpression version(QStringLiteral("[0-9.]+$"));
    QString name = programPath.section(u'/', -1);
    name.remove(QStringLiteral(" (deleted)")); // upgraded while it runs
    // The dynamic loader runs the program it is given, as some launchers start theirs.
    if (name.startsWith(QLatin1String("ld-linux")) || name.startsWith(QLatin1String("ld.so"))) return true;
    return interpreters.contains(name) || interpreters.contains(name.remove(version));
}

// Whether the process runs the file: as its executable, or as the program or
// script its command line names. An interpreter ("python3 app.py", "sh -e
// launcher") takes its script as the first argument that is no option; later
// arguments are data. Any other program (an editor, a pager, "tail -f") that
// merely opened the file is no copy: closing it could lose the user's work.
bool RunsFile(const ProcessEntry& entry, const struct stat& wanted) {
    const QString folder = QStringLiteral("/proc/%1/").arg(entry.Pid);
    if (IsFile(folder + QStringLiteral("exe"), wanted)) return true;
    const QString workingFolder = folder + QStringLiteral("cwd/");
    const auto names = [&](const QString& argument) {
        if (argument.isEmpty()) return false;
        return IsFile(QDir::isAbsolutePath(argument) ? argument : workingFolder + argument, wanted);
    };
    if (entry.Arguments.isEmpty()) return false;
    if (names(entry.Arguments.constFirst())) return true;
    // The program file tells, where it may be read; another user's process only its first argument.
    if (!IsScriptInterpreter(entry.ExecutablePath.isEmpty() ? entry.Arguments.constFirst()
                                                            : entry.ExecutablePath))
        return false;
    for (qsizetype i = 1; i < entry.Arguments.size(); ++i) {
        const QString& argument = entry.Arguments[i];
        if (argument.startsWith(u'-')) continue;
        return names(argument);
    }
    return false;
}

} // namespace

void TUninstallProcedure::setUninstallStep(int step) {
    if (step > FUninstallStep) FUninstallStep = step;
}

QString TUninstallProcedure::Refusal() {
    if (!FRefusal) {
        // Opened first and checked after, so the check speaks of what was opened:
        // a folder swapped in the meantime no longer stands at its path.
        FInstallFolder = TOpenedFolder::Open(FOptions.InstallPath);
        FDataFolder = TOpenedFolder::Open(FOptions.AppDataPath);
        FRefusal = RefusalReason(FOptions);
        const struct {
            const char* What;
            const TOpenedFolder& Folder;
            const QString& Path;
        } folders[] = {{"install", FInstallFolder, FOptions.InstallPath},
                       {"data", FDataFolder, FOptions.AppDataPath}};
        for (const auto& folder : folders) {
            if (!FRefusal->isEmpty() || folder.Path.isEmpty()) continue;
            if (!folder.Folder.Error().isEmpty())
                FRefusal = QStringLiteral("the %1 path %2: %3")
                               .arg(QLatin1String(folder.What), folder.Folder.Error(), folder.Path);
            else if (folder.Folder.IsOpen() && !folder.Folder.IsStillAt(folder.Path))
                FRefusal = QStringLiteral("the %1 path changed while it was checked: %2")
                               .arg(QLatin1String(folder.What), folder.Path);
        }
        if (!FRefusal->isEmpty()) {
            qCInfo(removeLog).noquote() << "refused the report:" << *FRefusal;
            Log(QStringLiteral("<!> Error: the install report is refused, ") + *FRefusal);
        }
    }
    return *FRefusal;
}

void TUninstallProcedure::RunUninstallStep(int step) {
    if (step < 1 || step > 3) return;
    if (!Refusal().isEmpty()) {
        if (FFailures.isEmpty()) FFailures << QStringLiteral("the install report is refused, ") + *FRefusal;
        FUninstallFailed = true;
        return;
    }
    qCInfo(removeLog) << "step" << step << "of" << FOptions.AppName;
    switch (step) {
    case 1:
        RemoveShortcuts();
        break;
    case 2:
        RemoveFolders();
        break;
    case 3:
        RemoveRegistryRecord();
        break;
    }
}

void TUninstallProcedure::RemoveShortcuts() {
    const struct {
        UserFolderKind Kind;
        bool Created;
    } shortcuts[] = {{UserFolderKind::Programs, FOptions.CreateStartMenu},
                     {UserFolderKind::Desktop, FOptions.CreateDesktop}};
    for (const auto& shortcut : shortcuts) {
        const QString path = ShortcutPath(UserShellFolder(shortcut.Kind), FOptions.AppName, shortcut.Created);
        if (path.isEmpty() || !EntryExists(path) || QFileInfo(path).isDir()) continue;
        // Checked again as it is removed: a file put there since the report was
        // checked is not the application's because it has its name.
        if (const QString why = ShortcutRefusal(path, FOptions.InstallPath); !why.isEmpty()) {
            Fail(QStringLiteral("the shortcut %1 was left: it %2").arg(path, why));
            continue;
        }
        // A shortcut that stays behind is a failed removal like a folder that stays.
        QFile file(path);
        if (!file.remove())
            Fail(QStringLiteral("the shortcut %1 could not be deleted: %2").arg(path, file.errorString()));
    }
}

void TUninstallProcedure::RemoveFolders() {
    if (FBeforeFolderRemoval) FBeforeFolderRemoval();
    // The report names an installation that is not there: a wrong report, or one
    // run already. Removing nothing of it is no successful uninstall. A data
    // folder, by contrast, exists only once the application has run.
    RemoveFolder("install", FInstallFolder, FOptions.InstallPath, true);
    if (FOptions.RemoveProgramData) RemoveFolder("data", FDataFolder, FOptions.AppDataPath, false);
}

TOpenedFolder& TUninstallProcedure::CheckedFolder(TOpenedFolder& opened, const QString& path,
                                                  QString& refusal) {
    if (opened.IsOpen() || !opened.Error().isEmpty()) return opened;
    opened = TOpenedFolder::Open(path);
    if (opened.IsOpen()) {
        refusal = RefusalReason(FOptions);
        if (refusal.isEmpty() && !opened.IsStillAt(path))
            refusal = QStringLiteral("it changed while it was checked");
    }
    return opened;
}

void TUninstallProcedure::RemoveFolder(const char* what, TOpenedFolder& opened, const QString& path,
                                       bool missingFails) {
    if (path.isEmpty()) return;
    QString refusal;
    TOpenedFolder& folder = CheckedFolder(opened, path, refusal);
    if (!refusal.isEmpty()) {
        Fail(QStringLiteral("the %1 folder %2 was left: %3").arg(QLatin1String(what), path, refusal));
        return;
    }
    if (folder.IsMissing()) {
        if (missingFails)
            Fail(QStringLiteral("the %1 folder does not exist: %2").arg(QLatin1String(what), path));
        return;
    }
    if (!folder.IsOpen()) {
        Fail(QStringLiteral("the %1 folder %2 could not be opened: %3")
                 .arg(QLatin1String(what), path, folder.Error()));
        return;
    }
    // What stays behind (a file in use, someone else's, immutable, a mount) does
    // not stop the walk, but the uninstall did not remove the application.
    const QStringList left = folder.Remove();
    if (!left.isEmpty())
        Fail(QStringLiteral("the %1 folder %2 could not be removed completely; left: %3")
                 .arg(QLatin1String(what), path, left.join(QStringLiteral("; "))));
}

void TUninstallProcedure::RemoveRegistryRecord() {
    if (RegistryKeyElements(FOptions.RegistryRecord).isEmpty()) return;
    TWinRegistry registry;
    // A silent run has nobody to show a registry message to; failures are counted instead.
    registry.setErrorKind(TRegistryErrorKind::Disabled);
    registry.SetNewRegistryMode(TRegistryMode::Windows64);
    registry.setManualHive(TWinRegistry::StringToHive(FOptions.RegistryHIVE, HKEY_CURRENT_USER));
    const bool exists = registry.KeyExists(FOptions.RegistryRecord);
    // A store that cannot be read, or a record that stays, is no successful removal.
    if (registry.LastError() != TRegistryError::None) {
        Fail(QStringLiteral("the registry could not be read: ") + RegistryErrorMessage(registry.LastError()));
        return;
    }
    if (exists &&
        (!registry.DeleteKey(FOptions.RegistryRecord) || registry.KeyExists(FOptions.RegistryRecord)))
        Fail(QStringLiteral("the registry record %1 could not be removed").arg(FOptions.RegistryRecord));
}

void TUninstallProcedure::Fail(const QString& reason) {
    FUninstallFailed = true;
    FFailures << reason;
    qCInfo(removeLog).noquote() << "failed:" << reason;
    Log(QStringLiteral("<!> Error: ") + reason);
}

bool TUninstallProcedure::FindRunningProcess() {
    const QFileInfo executable(FOptions.ExeLocation);
    if (FOptions.ExeLocation.isEmpty() || !executable.exists() || executable.fileName().isEmpty())
        return false;
    const QString name = executable.fileName();
    struct stat wanted;
    if (stat(QFile::encodeName(FOptions.ExeLocation).constData(), &wanted) != 0) return false;
    for (const ProcessEntry& entry : SnapshotProcesses()) {
        if (entry.Pid == quint32(getpid())) continue;
        if (entry.Name == name || RunsFile(entry, wanted)) {
            FFoundProcess = ToProcess(entry);
            return true;
        }
    }
    return false;
}

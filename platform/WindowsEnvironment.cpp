// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowsEnvironment.h"

#include "platform/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

QString UserTempFolder() {
    const QString folder = XdgCacheHome() + QStringLiteral("/tmp");
    // Only a folder created here is made private. mkpath creates any missing parents with the
    // usual mode.
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

QList<QPair<QString, QString>> WindowsEnvironmentDefaults() {
    // TEMP and TMP get the same folder, worked out once.
    const QString temp = UserTempFolder();
    return {
        {QStringLiteral("LOCALAPPDATA"), XdgDataHome()},
        {QStringLiteral("APPDATA"), XdgConfigHome()},
        {QStringLiteral("TEMP"), temp},
        {QStringLiteral("TMP"), temp},
        {QStringLiteral("USERPROFILE"), HomeFolder()},
        {QStringLiteral("SYSTEMROOT"), QStringLiteral("/")},
    };
}

void EnsureWindowsEnvironment() {
    for (const auto& [name, value] : WindowsEnvironmentDefaults()) {
        const QByteArray key = name.toLatin1();
        // A name that is unset or set to empty gets the default; the value goes in using the
        // file-name encoding.
        if (qEnvironmentVariableIsEmpty(key.constData())) qputenv(key.constData(), QFile::encodeName(value));
    }
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/Instances.h"

#include "converter/app/FullProgram.h"
#include "converter/app/InstanceLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Example: "/usr/bin/formshift" has no "." or ":", and each "/" becomes "_", giving
// "_usr_bin_formshift". A path longer than 100 characters keeps its end, where the program's own
// file name is.
QString InstanceNameFor(const QString& programPath) {
    QString name = programPath;
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.remove(QLatin1Char(':'));
    return name.size() > 100 ? name.right(100) : name;
}

QString InstanceName() {
    // formshift-full runs in the place of formshift, the file the copies are named after.
    const QString started = qEnvironmentVariable(ProgramFileVariable);
    // Static, so only the first call reads the program path. A later change to the environment
    // variable no longer changes the name.
    static const QString name =
        InstanceNameFor(started.isEmpty() ? QCoreApplication::applicationFilePath() : started);
    return name;
}

QString RuntimeFolder() {
    // The variable is used only when it names a folder that exists. Otherwise Qt's runtime
    // location is used, and the temporary folder when Qt has none.
    const QString fromEnvironment = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!fromEnvironment.isEmpty() && QFileInfo(fromEnvironment).isDir())
        return QDir::cleanPath(fromEnvironment);
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir::cleanPath(folder);
}

bool HasOtherInstance() {
    // Static, so the lock stays open until the process ends. Acquire releases first, so each call
    // drops this copy's lock and takes it again.
    static TInstanceLock lock;
    return lock.Acquire(RuntimeFolder() + QLatin1Char('/') + InstanceName());
}

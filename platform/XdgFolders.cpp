// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <pwd.h>
#include <unistd.h>

namespace {

// An XDG variable counts only when it holds an absolute path, as the base
// directory specification requires.
QString AbsoluteFromEnvironment(const char* name) {
    const QString value = qEnvironmentVariable(name);
    // cleanPath drops a trailing '/' and resolves "..", e.g. "/home/u/data/" becomes
    // "/home/u/data". A relative or empty value gives an empty string, so the caller falls back.
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

QString BaseFolder(const char* name, const QString& fallbackBelowHome) {
    const QString value = AbsoluteFromEnvironment(name);
    // With XDG_DATA_HOME unset and home "/home/u", this gives "/home/u/.local/share".
    return value.isEmpty() ? HomeFolder() + u'/' + fallbackBelowHome : value;
}

} // namespace

QString HomeFolder() {
    // HOME counts only when it is absolute; otherwise the password database entry of the effective
    // user is used, and "/" is the last resort.
    QString home = AbsoluteFromEnvironment("HOME");
    if (!home.isEmpty()) return home;
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir)
        return QDir::cleanPath(QString::fromLocal8Bit(entry->pw_dir));
    return QStringLiteral("/");
}

QString XdgDataHome() {
    return BaseFolder("XDG_DATA_HOME", QStringLiteral(".local/share"));
}
QString XdgConfigHome() {
    return BaseFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}
QString XdgCacheHome() {
    return BaseFolder("XDG_CACHE_HOME", QStringLiteral(".cache"));
}
QString XdgStateHome() {
    return BaseFolder("XDG_STATE_HOME", QStringLiteral(".local/state"));
}

QString XdgUserFolder(const QString& key) {
    static const QHash<QString, QString> conventional = {
        {QStringLiteral("DESKTOP"), QStringLiteral("Desktop")},
        {QStringLiteral("DOCUMENTS"), QStringLiteral("Documents")},
        {QStringLiteral("DOWNLOAD"), QStringLiteral("Downloads")},
        {QStringLiteral("MUSIC"), QStringLiteral("Music")},
        {QStringLiteral("PICTURES"), QStringLiteral("Pictures")},
        {QStringLiteral("VIDEOS"), QStringLiteral("Videos")},
        {QStringLiteral("TEMPLATES"), QStringLiteral("Templates")},
        {QStringLiteral("PUBLICSHARE"), QStringLiteral("Public")},
    };
    const QString home = HomeFolder();
    // user-dirs.dirs holds lines of the form XDG_DESKTOP_DIR="$HOME/Desktop"; only
    // "$HOME/" may begin a relative entry, anything else must be absolute.
    QFile file(XdgConfigHome() + QStringLiteral("/user-dirs.dirs"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The key "DESKTOP" becomes "XDG_DESKTOP_DIR".
        const QString wanted = QStringLiteral("XDG_%1_DIR").arg(key);
        QString found;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            // Comment lines are skipped; blank lines have no '=' and are skipped by the next
            // check.
            if (line.startsWith(u'#')) continue;
            const qsizetype equals = line.indexOf(u'=');
            // The loop reads to the end and each usable match replaces found, so the last valid
            // entry in the file wins.
            if (equals < 0 || line.left(equals).trimmed() != wanted) continue;
            QString value = line.mid(equals + 1).trimmed();
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            // mid(5) keeps the slash: "$HOME/Desktop" becomes home + "/Desktop".
            if (value.startsWith(QStringLiteral("$HOME/")))
                value = home + value.mid(5);
            else if (value == QStringLiteral("$HOME"))
                value = home;
            // A value that is neither absolute nor based on $HOME is ignored, and any earlier
            // match stays.
            if (QDir::isAbsolutePath(value)) found = QDir::cleanPath(value);
        }
        if (!found.isEmpty()) return found;
    }
    const QString name = conventional.value(key);
    // A key that is not in the table gives the home folder itself.
    return name.isEmpty() ? home : home + u'/' + name;
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/InvokingUser.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Only a process running as effective root has an invoking user. pkexec's variable is tried before
// sudo's, and one that is unset or not a whole number is skipped, so a PKEXEC_UID of "x" falls
// through to SUDO_UID.
std::optional<uint> InvokingUserId() {
    if (geteuid() != 0) return std::nullopt;
    for (const char* name : {"PKEXEC_UID", "SUDO_UID"}) {
        bool ok = false;
        const uint user = qEnvironmentVariable(name).toUInt(&ok);
        if (ok) return user;
    }
    return std::nullopt;
}

std::optional<UserAccount> LookUpUser(uint uid) {
    const passwd* entry = getpwuid(uid_t(uid));
    if (!entry) return std::nullopt;
    UserAccount account;
    account.Uid = uid;
    account.Name = QFile::decodeName(entry->pw_name);
    // A home that is missing or relative is left empty rather than guessed; cleanPath turns
    // "/home/u/" into "/home/u".
    if (entry->pw_dir && *entry->pw_dir == '/')
        account.Home = QDir::cleanPath(QFile::decodeName(entry->pw_dir));
    return account;
}

bool IsFolderOwnedBy(const QString& path, uint uid) {
    // A relative path is refused before any file call; stat follows links, so a link counts by the
    // owner of the folder it points to.
    if (!QDir::isAbsolutePath(path)) return false;
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == uid_t(uid);
}

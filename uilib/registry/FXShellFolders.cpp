// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/registry/FXShellFolders.h"

#include "uilib/registry/FXQuickReg.h"

namespace FXShellFolders {

// Profile comes from expanding %USERPROFILE%, not from the registry. Every other kind reads the
// User Shell Folders value named by UserFolderValueName(kind) and expands it.
QString UserShellFolder(UserFolderKind kind) {
    if (kind == UserFolderKind::Profile) {
        QString profile = ExpandDefaultPaths(QStringLiteral("%USERPROFILE%"));
        // Only one trailing '/' is removed, so "D:/Profile/" becomes "D:/Profile". The size check
        // keeps a lone "/" as it is.
        if (profile.size() > 1 && profile.endsWith(u'/')) profile.chop(1);
        return profile;
    }
    const QString value = FXQuickReg::GetStringValue(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"),
        UserFolderValueName(kind));
    return ExpandDefaultPaths(value);
}

} // namespace FXShellFolders

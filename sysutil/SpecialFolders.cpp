// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/SpecialFolders.h"

#include "platform/WindowsEnvironment.h"
#include "platform/XdgFolders.h"
#include "sysutil/PathVariables.h"
#include "sysutil/TWinRegistry.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Creates the folder and any missing parents, and leaves a folder that is already there as it is;
// a failure to create throws std::filesystem::filesystem_error out to the caller.
void CreateFolder(const QString& folder) {
    if (QFileInfo(folder).isDir()) return;
    // QFile::encodeName gives the byte form of the name that Qt itself uses for files, and
    // std::filesystem receives those bytes.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()));
}

} // namespace

// Profile has no value name because UserShellFolder reads it from %USERPROFILE% instead of the
// registry.
QString UserFolderValueName(UserFolderKind kind) {
    switch (kind) {
    case UserFolderKind::Profile:
        return {};
    case UserFolderKind::AppData:
        return QStringLiteral("AppData");
    case UserFolderKind::LocalAppData:
        return QStringLiteral("Local AppData");
    case UserFolderKind::Documents:
        return QStringLiteral("Personal");
    case UserFolderKind::Pictures:
        return QStringLiteral("My Pictures");
    case UserFolderKind::Desktop:
        return QStringLiteral("Desktop");
    case UserFolderKind::Music:
        return QStringLiteral("My Music");
    case UserFolderKind::Videos:
        return QStringLiteral("My Video");
    case UserFolderKind::NetHood:
        return QStringLiteral("NetHood");
    case UserFolderKind::Recent:
        return QStringLiteral("Recent");
    case UserFolderKind::StartMenu:
        return QStringLiteral("Start Menu");
    case UserFolderKind::Startup:
        return QStringLiteral("Startup");
    case UserFolderKind::Downloads:
        // Downloads is the one kind whose value is named by an identifier rather than a word.
        return QStringLiteral("{374DE290-123F-4565-9164-39C4925E467B}");
    case UserFolderKind::Programs:
        return QStringLiteral("Programs");
    }
    // Reached only for a value outside the listed kinds, for instance one cast from an integer,
    // and gives an empty name.
    return {};
}

QString UserShellFolder(UserFolderKind kind) {
    if (kind == UserFolderKind::Profile) return ExpandPathVariables(QStringLiteral("%USERPROFILE%"));
    TWinRegistry registry;
    // Every other kind comes from the current user's User Shell Folders key, under the name that
    // UserFolderValueName gives.
    const QString value = registry.GetStringValue(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"),
        UserFolderValueName(kind));
    // Registry values may hold %NAME% or shell: names, so the text is expanded; a missing value
    // gives empty text, which expands to itself.
    return ExpandPathVariables(value);
}

QString SystemDrivePath() {
    // The expansion first sets the Windows names of WindowsEnvironment when they are missing, then
    // replaces %SYSTEMDRIVE% with its value.
    return ExpandEnvironmentNames(QStringLiteral("%SYSTEMDRIVE%"));
}

// Callers gate features on this number (the custom title bar needs 6 or more).
// The kernel's version means nothing here: the stand-ins offer what Windows 10
// offers, so that is the version reported.
double GetWindowsVersion() {
    return 10.0;
}

QString CurrentUserName() {
    // sysconf returns -1 when the limit is not fixed, and 16384 bytes are used then as a first
    // guess.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    // getpwuid_r reports ERANGE when the buffer is too small, so the buffer is doubled and the
    // lookup repeated: 16384, then 32768, and so on.
    while ((error = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
        buffer.resize(buffer.size() * 2);
    // The lookup uses the effective user id, not the login id. A zero error with no entry means
    // the id has no passwd entry, and that case is thrown as ENOENT.
    if (found && found->pw_name) return QString::fromLocal8Bit(found->pw_name);
    throw std::system_error(error ? error : ENOENT, std::generic_category(), "CurrentUserName");
}

QString AppDataFolderForVersion(double windowsVersion, const QString& appName, bool withMakerFolder,
                                bool createIfMissing, AppDataKind kind) {
    QString root;
    // Below 6.0 the root follows the old profile layout, built from the system drive and the user
    // name, and `kind` is ignored: version 5.1 gives <drive>/Documents and
    // Settings/<user>/Application Data/ as the root. CurrentUserName may throw here.
    if (windowsVersion < 6.0) {
        root = SystemDrivePath() + QStringLiteral("/Documents and Settings/") + CurrentUserName() +
               QStringLiteral("/Application Data/");
    } else {
        // From 6.0 on, Local and Roaming expand %LOCALAPPDATA% and %APPDATA%, which the expansion
        // sets first when they are missing; each root ends in "/" so names can be appended.
        switch (kind) {
        case AppDataKind::Local:
            root = ExpandPathVariables(QStringLiteral("%LOCALAPPDATA%/"));
            break;
        case AppDataKind::Roaming:
            root = ExpandPathVariables(QStringLiteral("%APPDATA%/"));
            break;
        // There is no low-integrity data here; the state folder is the nearest kin.
        case AppDataKind::LocalLow:
            root = XdgStateHome() + u'/';
            break;
        }
    }
    // With createIfMissing the maker folder and then the app folder are created, each one only if
    // it is not already a folder.
    if (withMakerFolder) {
        root += QStringLiteral("BrenvaleSoftware/");
        if (createIfMissing) CreateFolder(root);
    }
    // The result always ends in "/": AppDataFolderForVersion(10.0, "Tool", true, false, Roaming)
    // is the %APPDATA% value, then the maker folder, then "Tool/".
    const QString result = root + appName + u'/';
    if (createIfMissing) CreateFolder(result);
    return result;
}

QString AppDataFolder(const QString& appName, bool withMakerFolder, bool createIfMissing, AppDataKind kind) {
    // GetWindowsVersion always gives 10.0, so the old profile layout is reached only through
    // AppDataFolderForVersion.
    return AppDataFolderForVersion(GetWindowsVersion(), appName, withMakerFolder, createIfMissing, kind);
}

QString ExpandDefaultPaths(const QString& path) {
    // The home and temp folders are looked up once per call and shared by the entries that use
    // them.
    const QString home = HomeFolder();
    const QString temp = UserTempFolder();
    const QList<QPair<QString, QString>> table = {
        {QStringLiteral("%AppData%"), XdgConfigHome()},
        {QStringLiteral("%LocalAppData%"), XdgDataHome()},
        {QStringLiteral("%Public%"), XdgUserFolder(QStringLiteral("PUBLICSHARE"))},
        {QStringLiteral("%Temp%"), temp},
        {QStringLiteral("%Tmp%"), temp},
        {QStringLiteral("%HomePath%"), home + u'/'},
        {QStringLiteral("%UserProfile%"), home + u'/'},
        {QStringLiteral("%AllUsersProfile%"), QStringLiteral("/var/lib")},
        {QStringLiteral("%CommonProgramFiles%"), QStringLiteral("/usr/lib")},
        {QStringLiteral("%CommonProgramFiles(x86)%"), QStringLiteral("/usr/lib")},
        {QStringLiteral("%HomeDrive%"), QStringLiteral("/")},
        {QStringLiteral("%ProgramData%"), QStringLiteral("/var/lib")},
        {QStringLiteral("%ProgramFiles%"), QStringLiteral("/opt")},
        {QStringLiteral("%ProgramFiles(x86)%"), QStringLiteral("/opt")},
        // The drive is the empty prefix of "/": "%SystemDrive%/x" is "/x".
        {QStringLiteral("%SystemDrive%"), QString()},
        {QStringLiteral("%SystemRoot%"), QStringLiteral("/")},
        {QStringLiteral("%OneDrive%"), home + QStringLiteral("/OneDrive/")},
        {QStringLiteral("%OneDriveConsumer%"), home + QStringLiteral("/OneDrive/")},
        {QStringLiteral("%WindowsApps%"), QStringLiteral("/var/lib/flatpak/exports/bin")},
        {QStringLiteral("%UserWindowsApps%"), home + QStringLiteral("/.local/bin/")},
    };
    QString result = path;
    // Quotes are removed before any replacement, so a quoted "%Temp%" loses its quotes and comes
    // out as the bare temp folder.
    result.remove(u'"');
    // Tokens are replaced in table order and without regard to case: "%userprofile%Docs" becomes
    // the home folder plus "/Docs". "%ProgramFiles(x86)%" is not hit by "%ProgramFiles%", because
    // that token needs its closing "%" right after "Files".
    for (const auto& [token, replacement] : table)
        result.replace(token, replacement, Qt::CaseInsensitive);
    return result;
}

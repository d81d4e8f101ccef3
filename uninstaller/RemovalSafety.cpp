// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/RemovalSafety.h"

#include "platform/InvokingUser.h"
#include "sysutil/SpecialFolders.h"
#include "sysutil/TWinRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Trees of the system: nothing at or below them belongs to one application, except
// where a tree keeps a place for installed applications (below).
const char* const SystemTrees[] = {
    "/usr",    "/etc", "/var",  "/boot", "/lib", "/lib32", "/lib64",
    "/libx32", "/bin", "/sbin", "/proc", "/sys", "/dev",   "/run",
};

// The places inside the system trees that applications are installed into.
constexpr const char* OptionalPackages = "/var/opt";
// Its length plus one skips "/usr/local/" when IsNamedAfterApplication splits the elements below
// it.
constexpr const char* LocalHierarchy = "/usr/local";

// A home's folders that hold much more than one application.
const char* const HomeFolderNames[] = {
    ".local",       ".local/bin", ".local/share", ".local/share/applications",
    ".local/state", ".config",    ".cache",       "Apps",
    "Desktop",      "Documents",  "Downloads",    "Music",
    "Pictures",     "Public",     "Templates",    "Videos",
};

// Through IsProtectedFolder, each of these is refused when named, and so is any folder that holds
// one. Folders below them are judged by IsInSystemTree instead.
const char* const SystemFolders[] = {
    "/bin",
    "/boot",
    "/dev",
    "/etc",
    "/home",
    "/lib",
    "/lib32",
    "/lib64",
    "/libx32",
    "/lost+found",
    "/media",
    "/mnt",
    "/opt",
    "/proc",
    "/root",
    "/run",
    "/sbin",
    "/snap",
    "/srv",
    "/sys",
    "/tmp",
    "/usr",
    "/var",
    "/etc/xdg",
    "/usr/bin",
    "/usr/games",
    "/usr/include",
    "/usr/lib",
    "/usr/lib32",
    "/usr/lib64",
    "/usr/libexec",
    "/usr/libx32",
    "/usr/local",
    "/usr/local/bin",
    "/usr/local/etc",
    "/usr/local/games",
    "/usr/local/include",
    "/usr/local/lib",
    "/usr/local/sbin",
    "/usr/local/share",
    "/usr/local/src",
    "/usr/sbin",
    "/usr/share",
    "/usr/share/applications",
    "/usr/src",
    "/var/cache",
    "/var/lib",
    "/var/local",
    "/var/log",
    "/var/mail",
    "/var/opt",
    "/var/spool",
    "/var/tmp",
};

// Keys that hold records of the whole system or of every application of one
// vendor, compared without regard to case as the registry compares key names.
const char* const SystemKeys[] = {
    "Software\\BrenvaleSoftware",
    "Software\\Wow6432Node",
    "Software\\Wow6432Node\\BrenvaleSoftware",
    "Software\\Classes",
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
    "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
    "Software\\Microsoft\\Windows\\DWM",
    "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
};

// Only an absolute value counts; an unset or relative one, such as "share", gives the fallback.
QString EnvironmentFolder(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : fallback;
}

// Entries are split at ':', empty ones are dropped, and the rest are added as written.
void AddEnvironmentList(QStringList& folders, const char* name) {
    for (const QString& folder : qEnvironmentVariable(name).split(u':', Qt::SkipEmptyParts))
        folders << folder;
}

// Two spellings of one folder: as written (cleaned) and with links resolved.
QStringList Spellings(const QString& path) {
    // canonicalFilePath is empty for a path that does not exist, so such a path has only its
    // cleaned spelling. "/home/u/link" pointing at "/data/u" gives both.
    QStringList spellings{QDir::cleanPath(path)};
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && canonical != spellings.front()) spellings << canonical;
    return spellings;
}

// True when folder is "/", equals other, or lies above it. "/opt" holds "/opt/x" but, thanks to
// the added '/', not "/optx".
bool Holds(const QString& folder, const QString& other) {
    if (folder == QLatin1String("/")) return true;
    return other == folder || other.startsWith(folder + u'/');
}

// Any character in delimiters splits, and empty elements are dropped, so doubled, leading or
// trailing delimiters change nothing.
QStringList KeyElements(const QString& record, const QString& delimiters) {
    QStringList elements;
    QString current;
    for (const QChar c : record) {
        if (delimiters.contains(c)) {
            if (!current.isEmpty()) elements << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty()) elements << current;
    // The registry wrapper drops a leading "Computer" element before anything else.
    if (!elements.isEmpty() && elements.front() == QLatin1String("Computer")) elements.removeFirst();
    return elements;
}

// The key, or a key above it, holds records that are not one application's.
bool HoldsSystemKey(const QStringList& elements) {
    // True when the joined key is a listed one or lies above one, compared without case. For
    // example, "Software\Microsoft" lies above the listed Uninstall key and counts.
    const QString joined = elements.join(u'\\');
    for (const char* key : SystemKeys) {
        const QString system = QString::fromLatin1(key);
        if (system.compare(joined, Qt::CaseInsensitive) == 0 ||
            system.startsWith(joined + u'\\', Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Unlike Holds, here the first argument is the one that lies at or below the second.
bool IsAtOrBelow(const QString& path, const QString& folder) {
    if (folder == QLatin1String("/")) return true;
    return path == folder || path.startsWith(folder + u'/');
}

// Strictly below: the folder itself does not count.
bool IsBelow(const QString& path, const QString& folder) {
    return path.startsWith(folder + u'/');
}

// Names compared as installers spell them: "Brenvale Demo", "brenvale-demo" and
// "BrenvaleDemo" are one application.
QString NameKey(const QString& name) {
    // Keeps letters and digits only, case-folded: "My-App 2" becomes "myapp2".
    QString key;
    for (const QChar c : name)
        if (c.isLetterOrNumber()) key += c.toCaseFolded();
    return key;
}

// Below /usr/local only a folder named after the application is the application's.
bool IsNamedAfterApplication(const QString& path, const QString& appName) {
    const QString key = NameKey(appName);
    // A name without letters or digits matches no folder.
    if (key.isEmpty()) return false;
    // Any element below /usr/local may match. With the name "MyApp", "/usr/local/share/myapp" and
    // "/usr/local/MyApp/bin" are the application's, while "/usr/local/bin/tool" is not.
    const QStringList elements =
        path.mid(qsizetype(qstrlen(LocalHierarchy)) + 1).split(u'/', Qt::SkipEmptyParts);
    for (const QString& element : elements)
        if (NameKey(element) == key) return true;
    return false;
}

bool IsInSystemTree(const QString& path, const QString& appName) {
    // The two exceptions come first, since /var and /usr in the loop below would catch them. As
    // IsBelow is strict, /var/opt and /usr/local themselves still count as the system's.
    if (IsBelow(path, QLatin1String(OptionalPackages))) return false;
    if (IsBelow(path, QLatin1String(LocalHierarchy))) return !IsNamedAfterApplication(path, appName);
    for (const char* tree : SystemTrees)
        if (IsAtOrBelow(path, QLatin1String(tree))) return true;
    return false;
}

QString UserHome(uid_t user) {
    // Empty when the password database has no entry or no home for the user.
    const passwd* entry = getpwuid(user);
    return entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString();
}

// Folders that are nobody's home however the user database names them.
bool IsSharedFolder(const QString& home) {
    // An exact comparison, so a folder below /tmp is not shared.
    return home == QLatin1String("/") || home == QLatin1String("/tmp") || home == QLatin1String("/var/tmp");
}

// Gathers /root, every folder in /home (hidden ones too) and every absolute home in the password
// database, cleaned. setpwent starts the walk at the first entry.
QStringList AllHomes() {
    QStringList homes{QStringLiteral("/root")};
    for (const QString& name :
         QDir(QStringLiteral("/home")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        homes << QStringLiteral("/home/") + name;
    setpwent();
    while (const passwd* entry = getpwent())
        if (entry->pw_dir && *entry->pw_dir == '/')
            homes << QDir::cleanPath(QFile::decodeName(entry->pw_dir));
    endpwent();
    homes.removeDuplicates();
    return homes;
}

// The keys that hold the vendor's applications' records, one key per application.
const char* const VendorKeys[] = {
    "Software\\BrenvaleSoftware",
    "Software\\Wow6432Node\\BrenvaleSoftware",
};

// Only double quotes count, and only one pair spanning the whole token.
QString WithoutQuotes(QString token) {
    if (token.size() >= 2 && token.front() == u'"' && token.back() == u'"')
        token = token.mid(1, token.size() - 2);
    return token;
}

// The tokens of a desktop entry's Exec line, quotes taken off.
QStringList ExecTokens(const QString& exec) {
    // A double quote toggles quoting and is dropped. Inside quotes a backslash takes the next
    // character literally; outside, it is kept. Unquoted white space splits tokens: the Exec value
    // "/opt/my app/run" %f gives /opt/my app/run and %f.
    QStringList tokens;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted && c == u'\\' && i + 1 < exec.size()) {
            current += exec[++i];
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c.isSpace() && !quoted) {
            if (!current.isEmpty()) tokens << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty()) tokens << current;
    return tokens;
}

// The Exec and Path values of a desktop entry's main group.
QStringList DesktopEntryTargets(const QByteArray& bytes) {
    // Only the group headed exactly [Desktop Entry] counts, and keys are compared exactly, so
    // Exec[de] is not read. Every Exec token is a target, arguments included.
    QStringList targets;
    bool inMainGroup = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup) continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Exec"))
            targets << ExecTokens(value);
        else if (key == QLatin1String("Path"))
            targets << WithoutQuotes(value);
    }
    return targets;
}

} // namespace

// An empty path names nothing. "/" passes here and is left to FolderRefusal, which finds it
// protected.
QString PlainPathRefusal(const QString& path) {
    if (path.isEmpty()) return QString();
    if (!path.startsWith(u'/')) return QStringLiteral("is not a full path");
    if (path == QLatin1String("/")) return QString();
    const QStringList elements = path.mid(1).split(u'/');
    // "/opt//x", "/opt/x/" and "/opt/../usr" are refused before anything on disk is examined.
    for (const QString& element : elements) {
        if (element.isEmpty() || element == QLatin1String(".") || element == QLatin1String(".."))
            return QStringLiteral(
                "is not written plainly: it holds an empty, \".\" or \"..\" element or ends "
                "in a delimiter");
    }
    QString prefix;
    // Each prefix is examined with lstat from the top down, so a symbolic link at any level, the
    // last one included, is refused.
    for (const QString& element : elements) {
        prefix += u'/' + element;
        struct stat info;
        if (lstat(QFile::encodeName(prefix).constData(), &info) != 0) {
            // What does not exist yet holds no link, and nothing of it is removed.
            if (errno == ENOENT) return QString();
            // Any other failure, such as a denied permission, refuses, because the path cannot be
            // judged.
            return QStringLiteral("cannot be examined at %1: %2")
                .arg(prefix, QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (S_ISLNK(info.st_mode))
            return QStringLiteral("reaches the folder through the symbolic link ") + prefix;
    }
    return QString();
}

// Accepted only strictly below the install path or strictly below one of dataHomes (cleaned). A
// path equal to one of them, or lying elsewhere, is refused.
QString DataFolderRefusal(const QString& path, const QString& installPath, const QStringList& dataHomes) {
    struct stat info;
    // A data folder that is not there is not removed, and is checked again if it
    // appears before the removal.
    if (path.isEmpty() || lstat(QFile::encodeName(path).constData(), &info) != 0) return QString();
    if (!installPath.isEmpty() && IsBelow(path, installPath)) return QString();
    for (const QString& home : dataHomes) {
        if (IsBelow(path, QDir::cleanPath(home))) return QString();
    }
    return QStringLiteral("lies outside the user's data, configuration, cache and state folders and outside "
                          "the install folder");
}

// The folder "/home/u/Desktop/" with the name "MyApp" gives "/home/u/Desktop/MyApp.desktop". An
// empty result is passed over by ShortcutRefusal.
QString ShortcutPath(const QString& folder, const QString& appName, bool created) {
    // Without a name the path would be a hidden ".desktop" that is not ours.
    if (!created || folder.isEmpty() || appName.isEmpty()) return QString();
    return QDir::cleanPath(folder) + u'/' + appName + QStringLiteral(".desktop");
}

QString ShortcutRefusal(const QString& path, const QString& installPath) {
    struct stat info;
    // lstat does not follow links, so a symbolic link in the shortcut's place is refused as no
    // regular file. A missing shortcut is not refused.
    if (path.isEmpty() || lstat(QFile::encodeName(path).constData(), &info) != 0) return QString();
    if (!S_ISREG(info.st_mode)) return QStringLiteral("is not a regular file");
    QFile file(path);
    // A desktop entry is a few kilobytes; a larger file is none.
    constexpr qint64 MaxEntrySize = 1024 * 1024;
    if (info.st_size > MaxEntrySize || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read as a desktop entry");
    // With no install path nothing can match, so an existing shortcut is refused.
    if (!installPath.isEmpty()) {
        for (const QString& target : DesktopEntryTargets(file.readAll())) {
            const QString clean = QDir::cleanPath(target);
            // Targets are cleaned before comparing, while installPath is used as given. A relative
            // target never matches.
            if (QDir::isAbsolutePath(target) && (clean == installPath || IsBelow(clean, installPath)))
                return QString();
        }
    }
    return QStringLiteral("starts nothing in the install folder, so it is another application's");
}

QString RegistryRecordRefusal(const TAppOptions& options) {
    // Accepted only as a direct child of a vendor key (compared without case) whose last element
    // matches the application name by NameKey. With the name "My App", a last element "my-app"
    // matches. No '/' may appear anywhere in the record.
    const QStringList elements = RegistryKeyElements(options.RegistryRecord);
    if (elements.isEmpty()) return QString(); // Names no key, so nothing is deleted.
    const QString parent = QStringList(elements.mid(0, elements.size() - 1)).join(u'\\');
    bool belowVendor = false;
    for (const char* key : VendorKeys)
        belowVendor = belowVendor || parent.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
    const QString name = NameKey(elements.back());
    if (!belowVendor || options.RegistryRecord.contains(u'/') || name.isEmpty() ||
        name != NameKey(options.AppName))
        return QStringLiteral("is not the application's own key below %1").arg(QLatin1String(VendorKeys[0]));

    // When the key exists with a non-empty InstallLocation, that location, cleaned, must equal the
    // install path. A missing key or value, or an empty install path, leaves the record accepted.
    TWinRegistry registry;
    registry.setErrorKind(TRegistryErrorKind::Disabled);
    registry.SetNewRegistryMode(TRegistryMode::Windows64);
    // The hive comes from RegistryHIVE, with HKEY_CURRENT_USER given to StringToHive as its second
    // argument.
    registry.setManualHive(TWinRegistry::StringToHive(options.RegistryHIVE, HKEY_CURRENT_USER));
    const QString location = QStringLiteral("InstallLocation");
    if (!options.InstallPath.isEmpty() && registry.KeyExists(options.RegistryRecord) &&
        registry.GetValueExists(options.RegistryRecord, location)) {
        const QString installedIn = registry.GetStringValue(options.RegistryRecord, location);
        if (!installedIn.isEmpty() && QDir::cleanPath(installedIn) != options.InstallPath)
            return QStringLiteral("belongs to the application installed in ") + installedIn;
    }
    return QString();
}

QStringList RegistryKeyElements(const QString& record) {
    return KeyElements(record, QStringLiteral("\\"));
}

// Each entry is refused as a removal target, and so is every folder that holds one. The list
// starts with "/", the fixed system folders and every folder at the top of the file system.
QStringList ProtectedFolders() {
    QStringList folders{QStringLiteral("/")};
    for (const char* folder : SystemFolders)
        folders << QString::fromLatin1(folder);
    // Whatever stands at the top of the file system belongs to the system.
    for (const QString& name :
         QDir(QStringLiteral("/")).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
        folders << u'/' + name;

    // QDir::homePath follows HOME. Each XDG folder falls back to its usual place below that home.
    const QString home = QDir::homePath();
    const QString dataHome = EnvironmentFolder("XDG_DATA_HOME", home + QLatin1String("/.local/share"));
    const QString configHome = EnvironmentFolder("XDG_CONFIG_HOME", home + QLatin1String("/.config"));
    const QString cacheHome = EnvironmentFolder("XDG_CACHE_HOME", home + QLatin1String("/.cache"));
    folders << home << home + QLatin1String("/.local") << home + QLatin1String("/.local/bin") << dataHome
            << configHome << EnvironmentFolder("XDG_STATE_HOME", home + QLatin1String("/.local/state"))
            << dataHome + QLatin1String("/applications") << cacheHome
            << cacheHome + QLatin1String("/tmp")
            // Every application of the maker keeps its data below these, and the
            // registry store its hives.
            << dataHome + QLatin1String("/BrenvaleSoftware")
            << configHome + QLatin1String("/BrenvaleSoftware")
            << dataHome + QLatin1String("/BrenvaleRegistry") << QStringLiteral("/var/lib/BrenvaleRegistry");
    const QString registryRoot = qEnvironmentVariable("BRENVALE_REGISTRY_ROOT");
    if (QDir::isAbsolutePath(registryRoot)) folders << registryRoot;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime)) folders << runtime;
    AddEnvironmentList(folders, "XDG_DATA_DIRS");
    AddEnvironmentList(folders, "XDG_CONFIG_DIRS");

    // Only absolute answers are kept; a location that does not resolve is left out.
    const QStandardPaths::StandardLocation userLocations[] = {
        QStandardPaths::DesktopLocation,      QStandardPaths::DocumentsLocation,
        QStandardPaths::DownloadLocation,     QStandardPaths::MusicLocation,
        QStandardPaths::PicturesLocation,     QStandardPaths::MoviesLocation,
        QStandardPaths::PublicShareLocation,  QStandardPaths::TemplatesLocation,
        QStandardPaths::ApplicationsLocation, QStandardPaths::FontsLocation,
        QStandardPaths::TempLocation,
    };
    for (const auto location : userLocations) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (QDir::isAbsolutePath(folder)) folders << folder;
    }
    // Each known home, including those of this process and its invoking user, is protected with
    // its common subfolders. A shared folder such as /tmp is not treated as a home, so no
    // subfolders are added for it.
    for (const QString& home : AllHomes() + OwnHomes()) {
        if (IsSharedFolder(home)) continue;
        folders << home;
        for (const char* name : HomeFolderNames)
            folders << home + u'/' + QLatin1String(name);
    }
    folders.removeDuplicates();
    return folders;
}

// Takes HOME, the effective user's home from the password database and the invoking user's home.
// Empty and "." results are dropped.
QStringList OwnHomes() {
    QStringList homes{QDir::cleanPath(QDir::homePath()), QDir::cleanPath(UserHome(geteuid()))};
    if (const auto user = InvokingUserId()) homes << QDir::cleanPath(UserHome(uid_t(*user)));
    homes.removeAll(QString());
    homes.removeAll(QStringLiteral("."));
    homes.removeDuplicates();
    return homes;
}

// Built anew on each call, so it reflects the environment and the password database at that
// moment.
TRemovalScope CurrentRemovalScope() {
    TRemovalScope scope;
    scope.ProtectedFolders = ProtectedFolders();
    const QStringList own = OwnHomes();
    // A home counts as another user's unless it matches an own home, either as written or through
    // links in either direction. Shared folders never count.
    for (const QString& home : AllHomes()) {
        bool mine = false;
        for (const QString& ownHome : own) {
            for (const QString& spelling : Spellings(ownHome))
                mine = mine || spelling == home || QFileInfo(home).canonicalFilePath() == spelling;
        }
        if (!mine && !IsSharedFolder(home)) scope.OtherHomes << home;
    }
    // Both the effective user and the user who asked for the rights may own the folders removed.
    scope.Owners << uint(geteuid());
    if (const auto user = InvokingUserId()) scope.Owners << *user;
    const QString home = QDir::homePath();
    scope.DataHomes = {
        EnvironmentFolder("XDG_DATA_HOME", home + QLatin1String("/.local/share")),
        EnvironmentFolder("XDG_CONFIG_HOME", home + QLatin1String("/.config")),
        EnvironmentFolder("XDG_CACHE_HOME", home + QLatin1String("/.cache")),
        EnvironmentFolder("XDG_STATE_HOME", home + QLatin1String("/.local/state")),
        // An elevated removal keeps root's cache as its own; the user's is the usual one.
        home + QLatin1String("/.cache"),
    };
    scope.DataHomes.removeDuplicates();
    scope.MenuFolder = UserShellFolder(UserFolderKind::Programs);
    scope.DesktopFolder = UserShellFolder(UserFolderKind::Desktop);
    return scope;
}

// Checks in order: a relative path, then a path that is or holds a protected folder, then a place
// in a system tree, then a place at or in another user's home (each in both spellings). The owner
// comes last.
QString FolderRefusal(const QString& path, const QString& appName, const TRemovalScope& scope) {
    if (path.isEmpty()) return QString();
    if (!QDir::isAbsolutePath(path)) return QStringLiteral("is not a full path");
    if (IsProtectedFolder(path, scope.ProtectedFolders))
        return QStringLiteral("is a home, system or desktop folder, or holds one");
    for (const QString& spelling : Spellings(path)) {
        if (IsInSystemTree(spelling, appName)) return QStringLiteral("lies in a folder of the system");
        for (const QString& home : scope.OtherHomes) {
            for (const QString& homeSpelling : Spellings(home))
                if (IsAtOrBelow(spelling, homeSpelling))
                    return QStringLiteral("lies in another user's home folder");
        }
    }
    struct stat info;
    // lstat reads the owner of a link itself, not its target. A path that does not exist yet
    // passes.
    if (lstat(QFile::encodeName(path).constData(), &info) == 0 && !scope.Owners.contains(uint(info.st_uid)))
        return QStringLiteral("belongs to another user");
    return QString();
}

// A relative path counts as protected. Both sides are compared in both spellings, so a link to a
// protected folder, or the target behind one, is still caught.
bool IsProtectedFolder(const QString& path, const QStringList& protectedFolders) {
    if (path.isEmpty()) return false;
    if (!QDir::isAbsolutePath(path)) return true;
    for (const QString& candidate : Spellings(path)) {
        for (const QString& folder : protectedFolders) {
            for (const QString& spelling : Spellings(folder)) {
                if (Holds(candidate, spelling)) return true;
            }
        }
    }
    return false;
}

bool IsProtectedRegistryRecord(const QString& record) {
    // A "/" is part of a key name to the store, but reading it as a delimiter too
    // is the stricter reading, and the stricter reading decides.
    const QStringList strict = KeyElements(record, QStringLiteral("\\/"));
    const QStringList loose = RegistryKeyElements(record);
    if (strict.isEmpty() && loose.isEmpty()) return false; // Names no key at all, so nothing will be deleted.
    // A single element in either reading is refused: "Software" alone, or "Software/Classes",
    // whose loose reading is one element.
    if (strict.size() < 2 || loose.size() < 2) return true;
    return HoldsSystemKey(strict) || HoldsSystemKey(loose);
}

// Builds the scope from the current process and environment on every call.
QString RefusalReason(const TAppOptions& options) {
    return RefusalReason(options, CurrentRemovalScope());
}

QString RefusalReason(const TAppOptions& options, const TRemovalScope& scope) {
    // Checked first, because the name becomes part of each shortcut path below.
    if (options.AppName.contains(u'/'))
        return QStringLiteral("the application name is no file name: ") + options.AppName;
    const struct {
        const char* What;
        const QString& Path;
    } folders[] = {{"install path", options.InstallPath}, {"data path", options.AppDataPath}};
    // A path holding a link or a ".." element is refused before the folder checks judge it. The
    // first refusal found is the answer.
    for (const auto& folder : folders) {
        QString why = PlainPathRefusal(folder.Path);
        if (why.isEmpty()) why = FolderRefusal(folder.Path, options.AppName, scope);
        if (!why.isEmpty())
            return QStringLiteral("the %1 %2: %3").arg(QLatin1String(folder.What), why, folder.Path);
    }
    // Runs after the folder checks, so it only judges a data path that passed them.
    const QString data = DataFolderRefusal(options.AppDataPath, options.InstallPath, scope.DataHomes);
    if (!data.isEmpty()) return QStringLiteral("the data path %1: %2").arg(data, options.AppDataPath);
    // A shortcut is examined only when the report says it was created.
    for (const QString& shortcut :
         {ShortcutPath(scope.MenuFolder, options.AppName, options.CreateStartMenu),
          ShortcutPath(scope.DesktopFolder, options.AppName, options.CreateDesktop)}) {
        const QString why = ShortcutRefusal(shortcut, options.InstallPath);
        if (!why.isEmpty()) return QStringLiteral("the shortcut %1: %2").arg(why, shortcut);
    }
    // The broad record check comes before RegistryRecordRefusal, which also reads the registry.
    if (IsProtectedRegistryRecord(options.RegistryRecord))
        return QStringLiteral("the registry record is not one application's key: ") + options.RegistryRecord;
    const QString record = RegistryRecordRefusal(options);
    if (!record.isEmpty())
        return QStringLiteral("the registry record %1: %2").arg(record, options.RegistryRecord);
    // Empty: every check passed.
    return QString();
}

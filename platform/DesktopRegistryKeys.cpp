// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopRegistryKeys.h"

#include "platform/DesktopAppearance.h"
#include "platform/XdgFolders.h"

#include <QtEndian>

namespace {

// Chooses which value list a key answers; Values switches on it.
enum class KeyKind { Personalize, Dwm, UserFolders, MachineFolders };

struct DesktopKey {
    HKEY Hive;
    QStringList Path;
    KeyKind Kind;
};

// The table is built once, on the first call, as a function-local static. Both Explorer folder
// keys under HKEY_CURRENT_USER use the UserFolders kind, so they answer the same list.
const QList<DesktopKey>& DesktopKeys() {
    static const QStringList explorer = {QStringLiteral("Software"), QStringLiteral("Microsoft"),
                                         QStringLiteral("Windows"), QStringLiteral("CurrentVersion"),
                                         QStringLiteral("Explorer")};
    static const QList<DesktopKey> keys = {
        {HKEY_CURRENT_USER,
         {QStringLiteral("Software"), QStringLiteral("Microsoft"), QStringLiteral("Windows"),
          QStringLiteral("CurrentVersion"), QStringLiteral("Themes"), QStringLiteral("Personalize")},
         KeyKind::Personalize},
        {HKEY_CURRENT_USER,
         {QStringLiteral("Software"), QStringLiteral("Microsoft"), QStringLiteral("Windows"),
          QStringLiteral("DWM")},
         KeyKind::Dwm},
        {HKEY_CURRENT_USER, explorer + QStringList{QStringLiteral("User Shell Folders")},
         KeyKind::UserFolders},
        {HKEY_CURRENT_USER, explorer + QStringList{QStringLiteral("Shell Folders")}, KeyKind::UserFolders},
        {HKEY_LOCAL_MACHINE, explorer + QStringList{QStringLiteral("Shell Folders")},
         KeyKind::MachineFolders},
    };
    return keys;
}

// Registry names compare without regard to case: for example, "software" matches "Software".
bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether `prefix` equals the first elements of `path`.
bool StartsWith(const QStringList& path, const QStringList& prefix) {
    // A prefix longer than the path cannot match. An empty prefix matches every path, so
    // IsKey(hive, {}) is true for each hive in the table.
    if (prefix.size() > path.size()) return false;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        if (!SameName(path[i], prefix[i])) return false;
    return true;
}

// The list is rebuilt on every call from the current XDG folders, so a moved folder shows up on
// the next read. Every value is REG_SZ text.
QList<NamedRegistryValue> UserFolderValues() {
    using DesktopRegistryKeys::TextValue;
    const QString data = XdgDataHome();
    const QString config = XdgConfigHome();
    // Start Menu and Programs are the same folder here: the launcher entries of
    // ~/.local/share/applications, where shortcuts (.desktop files) belong.
    return {
        {QStringLiteral("AppData"), TextValue(config)},
        {QStringLiteral("Local AppData"), TextValue(data)},
        {QStringLiteral("Personal"), TextValue(XdgUserFolder(QStringLiteral("DOCUMENTS")))},
        {QStringLiteral("My Pictures"), TextValue(XdgUserFolder(QStringLiteral("PICTURES")))},
        {QStringLiteral("Desktop"), TextValue(XdgUserFolder(QStringLiteral("DESKTOP")))},
        {QStringLiteral("My Music"), TextValue(XdgUserFolder(QStringLiteral("MUSIC")))},
        {QStringLiteral("My Video"), TextValue(XdgUserFolder(QStringLiteral("VIDEOS")))},
        {QStringLiteral("Start Menu"), TextValue(data + QStringLiteral("/applications"))},
        {QStringLiteral("Programs"), TextValue(data + QStringLiteral("/applications"))},
        {QStringLiteral("Startup"), TextValue(config + QStringLiteral("/autostart"))},
        {QStringLiteral("{374DE290-123F-4565-9164-39C4925E467B}"),
         TextValue(XdgUserFolder(QStringLiteral("DOWNLOAD")))},
        {QStringLiteral("Templates"), TextValue(XdgUserFolder(QStringLiteral("TEMPLATES")))},
        {QStringLiteral("Fonts"), TextValue(data + QStringLiteral("/fonts"))},
        {QStringLiteral("Cache"), TextValue(XdgCacheHome())},
    };
}

QList<NamedRegistryValue> MachineFolderValues() {
    using DesktopRegistryKeys::TextValue;
    // These system paths are fixed strings; nothing here reads the XDG system directories.
    return {
        {QStringLiteral("Common Start Menu"), TextValue(QStringLiteral("/usr/share/applications"))},
        {QStringLiteral("Common Programs"), TextValue(QStringLiteral("/usr/share/applications"))},
        {QStringLiteral("Common Startup"), TextValue(QStringLiteral("/etc/xdg/autostart"))},
    };
}

// Without a reported scheme the key answers no values. NoPreference and PreferLight both give 1,
// and only PreferDark gives 0. Both names always carry the same number.
QList<NamedRegistryValue> PersonalizeValues() {
    const DesktopAppearance::State state = DesktopAppearance::Current();
    if (!state.Scheme) return {};
    const std::uint32_t light = *state.Scheme == DesktopAppearance::ColorScheme::PreferDark ? 0 : 1;
    return {{QStringLiteral("AppsUseLightTheme"), DesktopRegistryKeys::DwordValue(light)},
            {QStringLiteral("SystemUsesLightTheme"), DesktopRegistryKeys::DwordValue(light)}};
}

// Without an accent the key answers nothing. For an accent of (0x12, 0x34, 0x56), AccentColor
// becomes 0xFF563412 and ColorizationColor 0xC4123456. The channels are widened to uint32 before
// shifting.
QList<NamedRegistryValue> DwmValues() {
    const DesktopAppearance::State state = DesktopAppearance::Current();
    if (!state.Accent) return {};
    const std::uint32_t red = state.Accent->Red, green = state.Accent->Green, blue = state.Accent->Blue;
    // AccentColor is 0xAABBGGRR, ColorizationColor 0xAARRGGBB, as Windows keeps them.
    return {{QStringLiteral("AccentColor"),
             DesktopRegistryKeys::DwordValue(0xFF000000u | blue << 16 | green << 8 | red)},
            {QStringLiteral("ColorizationColor"),
             DesktopRegistryKeys::DwordValue(0xC4000000u | red << 16 | green << 8 | blue)}};
}

} // namespace

namespace DesktopRegistryKeys {

// Returns true for a desktop key itself and for every ancestor of one. For example, {"Software",
// "Microsoft"} is a key under both hives, because HKEY_LOCAL_MACHINE has an Explorer entry. A key
// below a table path gives false.
bool IsKey(HKEY hive, const QStringList& key) {
    for (const DesktopKey& desktopKey : DesktopKeys())
        if (desktopKey.Hive == hive && StartsWith(desktopKey.Path, key)) return true;
    return false;
}

// For each longer table path under `key`, the element right after `key` is collected. Under
// HKEY_CURRENT_USER, the Explorer key yields "User Shell Folders" and then "Shell Folders".
// Duplicates are dropped without regard to case, keeping table order and the first spelling.
QStringList ChildNames(HKEY hive, const QStringList& key) {
    QStringList names;
    for (const DesktopKey& desktopKey : DesktopKeys()) {
        if (desktopKey.Hive != hive || desktopKey.Path.size() <= key.size() ||
            !StartsWith(desktopKey.Path, key))
            continue;
        // This index is in range because the path was checked to be longer than `key`.
        const QString& child = desktopKey.Path[key.size()];
        if (!names.contains(child, Qt::CaseInsensitive)) names.append(child);
    }
    return names;
}

// Only an exact match of length and prefix answers values, so ancestors and unknown keys get an
// empty list. The first matching table entry decides.
QList<NamedRegistryValue> Values(HKEY hive, const QStringList& key) {
    for (const DesktopKey& desktopKey : DesktopKeys()) {
        if (desktopKey.Hive != hive || desktopKey.Path.size() != key.size() ||
            !StartsWith(desktopKey.Path, key))
            continue;
        switch (desktopKey.Kind) {
        case KeyKind::Personalize:
            return PersonalizeValues();
        case KeyKind::Dwm:
            return DwmValues();
        case KeyKind::UserFolders:
            return UserFolderValues();
        case KeyKind::MachineFolders:
            return MachineFolderValues();
        }
    }
    return {};
}

RegistryValue TextValue(const QString& text, std::uint32_t type) {
    // The byte array holds only the UTF-8 bytes; no terminating zero is added here.
    return {type, text.toUtf8()};
}

RegistryValue DwordValue(std::uint32_t value) {
    // qToLittleEndian writes all four bytes, so the uninitialised buffer is fully overwritten. For
    // example, 1 becomes the bytes 01 00 00 00.
    QByteArray data(4, Qt::Uninitialized);
    qToLittleEndian(value, data.data());
    return {REG_DWORD, data};
}

} // namespace DesktopRegistryKeys

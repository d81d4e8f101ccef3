// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopRegistryKeys.h"
#include "platform/RegistryStore.h"
#include "platform/XdgFolders.h"

#include "tests/support/TempProfile.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The key path, one component per element, for the per-user shell folder values.
const QStringList UserShellFolders = {"Software",       "Microsoft", "Windows",
                                      "CurrentVersion", "Explorer",  "User Shell Folders"};

// Reads through a read-only RegistryStore and decodes the stored bytes as UTF-8. A missing value
// becomes "<missing>", so absence shows up in an equality check.
QString ValueText(const QStringList& key, const QString& name, HKEY hive = HKEY_CURRENT_USER) {
    RegistryStore store(hive, RegistryStore::Access::Read);
    const auto value = store.ReadValue(key, name);
    return value ? QString::fromUtf8(value->Data) : QStringLiteral("<missing>");
}

// Writes user-dirs.dirs under the profile's home. The ASSERT in this void helper only returns from
// the helper, not from the calling test.
void WriteUserDirs(const TempProfile& profile, const QByteArray& text) {
    QDir().mkpath(profile.Home() + "/.config");
    QFile file(profile.Home() + "/.config/user-dirs.dirs");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A $HOME prefix expands to the profile's home, and an absolute path is kept as written. A
// relative entry is dropped, so My Music falls back to the default Music folder. A folder missing
// from the file, such as Personal, also gets its default. The value named by the GUID takes
// XDG_DOWNLOAD_DIR. AppData and Local AppData follow the config and data homes, and NetHood has no
// value at all.
TEST(DesktopRegistryKeysTest, UserFoldersComeFromUserDirs) {
    TempProfile profile;
    WriteUserDirs(profile, "# written by xdg-user-dirs-update\n"
                           "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                           "XDG_DOWNLOAD_DIR=\"/srv/downloads\"\n"
                           "XDG_MUSIC_DIR=\"relative/ignored\"\n");
    EXPECT_EQ(ValueText(UserShellFolders, "Desktop"), profile.Home() + "/Schreibtisch");
    EXPECT_EQ(ValueText(UserShellFolders, "{374DE290-123F-4565-9164-39C4925E467B}"), "/srv/downloads");
    EXPECT_EQ(ValueText(UserShellFolders, "My Music"), profile.Home() + "/Music");
    EXPECT_EQ(ValueText(UserShellFolders, "Personal"), profile.Home() + "/Documents");
    EXPECT_EQ(ValueText(UserShellFolders, "Local AppData"), profile.Home() + "/.local/share");
    EXPECT_EQ(ValueText(UserShellFolders, "AppData"), profile.Home() + "/.config");
    EXPECT_EQ(ValueText(UserShellFolders, "Programs"), profile.Home() + "/.local/share/applications");
    EXPECT_EQ(ValueText(UserShellFolders, "NetHood"), "<missing>");
}

// The folders are worked out from the environment on every call. After HOME changes, with
// XDG_DATA_HOME unset, both the desktop and the data home move under the new home.
TEST(DesktopRegistryKeysTest, FoldersFollowAChangedHome) {
    TempProfile profile;
    EXPECT_EQ(XdgUserFolder("DESKTOP"), profile.Home() + "/Desktop");
    profile.Set("HOME", profile.Root() + "/other");
    profile.Unset("XDG_DATA_HOME");
    EXPECT_EQ(XdgUserFolder("DESKTOP"), profile.Root() + "/other/Desktop");
    EXPECT_EQ(XdgDataHome(), profile.Root() + "/other/.local/share");
}

// A relative XDG_CONFIG_HOME is ignored and the default $HOME/.config is used.
TEST(DesktopRegistryKeysTest, RelativeXdgVariablesAreIgnored) {
    TempProfile profile;
    profile.Set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(XdgConfigHome(), profile.Home() + "/.config");
}

// The machine-wide Shell Folders key exists only under HKEY_LOCAL_MACHINE. The same path under
// HKEY_CLASSES_ROOT is not a key.
TEST(DesktopRegistryKeysTest, MachineShellFoldersNameTheSystemLaunchers) {
    TempProfile profile;
    const QStringList key = {"SOFTWARE",       "Microsoft", "Windows",
                             "CurrentVersion", "Explorer",  "Shell Folders"};
    EXPECT_EQ(ValueText(key, "Common Programs", HKEY_LOCAL_MACHINE), "/usr/share/applications");
    EXPECT_TRUE(DesktopRegistryKeys::IsKey(HKEY_LOCAL_MACHINE, key));
    EXPECT_FALSE(DesktopRegistryKeys::IsKey(HKEY_CLASSES_ROOT, key));
}

TEST(DesktopRegistryKeysTest, LightSchemesAndNoPreferenceReadAsLight) {
    TempProfile profile;
    const QStringList personalize = {"Software",       "Microsoft", "Windows",
                                     "CurrentVersion", "Themes",    "Personalize"};
    // Each pair is a scheme and the number the first Personalize value must hold: 1 for no
    // preference and for light, 0 for dark.
    for (auto [scheme, expected] : {std::pair{DesktopAppearance::ColorScheme::NoPreference, 1u},
                                    std::pair{DesktopAppearance::ColorScheme::PreferLight, 1u},
                                    std::pair{DesktopAppearance::ColorScheme::PreferDark, 0u}}) {
        DesktopAppearance::SetOverride(DesktopAppearance::State{scheme, std::nullopt});
        const auto values = DesktopRegistryKeys::Values(HKEY_CURRENT_USER, personalize);
        ASSERT_EQ(values.size(), 2);
        // Comparing the encoded bytes of DwordValue checks both the number and its storage format.
        EXPECT_EQ(values[0].Value.Data, DesktopRegistryKeys::DwordValue(expected).Data);
    }
}

} // namespace

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopWallpaper.h"
#include "tests/support/TempProfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Placement = DesktopWallpaper::Placement;
using Rgb = DesktopWallpaper::Rgb;
using Scheme = DesktopWallpaper::Scheme;
using Setting = DesktopWallpaper::Setting;

// A sample of gsettings list-recursively output. Each line holds the schema, the key and a
// GVariant text value. Light and dark pictures differ, placement is zoom, and the primary colour
// is #241f31.
const QByteArray GnomeListing =
    "org.gnome.desktop.background picture-opacity 100\n"
    "org.gnome.desktop.background picture-options 'zoom'\n"
    "org.gnome.desktop.background picture-uri 'file:///usr/share/backgrounds/gnome/blobs-l.svg'\n"
    "org.gnome.desktop.background picture-uri-dark 'file:///usr/share/backgrounds/gnome/blobs-d.svg'\n"
    "org.gnome.desktop.background primary-color '#241f31'\n"
    "org.gnome.desktop.background secondary-color '#000000'\n"
    "org.gnome.desktop.background color-shading-type 'solid'\n"
    "org.gnome.desktop.background show-desktop-icons false\n";

// Replaces the whole line for key, including its newline, or appends a new line if the key is
// absent. For picture-options with 'none', the span runs from the prefix to just past the next
// '\n'. This relies on every line ending in '\n'. The listing is taken by value, so GnomeListing
// itself never changes.
QByteArray WithLine(QByteArray listing, const QByteArray& key, const QByteArray& value) {
    const QByteArray prefix = "org.gnome.desktop.background " + key + ' ';
    const qsizetype at = listing.indexOf(prefix);
    const QByteArray line = prefix + value + '\n';
    if (at < 0) return listing + line;
    return listing.replace(at, listing.indexOf('\n', at) + 1 - at, line);
}

// Creates missing parent folders and truncates, so a second write replaces the old content instead
// of keeping its tail.
void WriteFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// Builds a minimal appletsrc with one desktop containment that uses plugin. The general lines go
// into that plugin's Wallpaper General group, which is the group the parser is expected to read.
QByteArray KdeDesktop(const QByteArray& general, const QByteArray& plugin = "org.kde.image") {
    return "[Containments][1]\nactivityId=a\nformfactor=0\nlastScreen=0\nplugin=org.kde.plasma.folder\n"
           "wallpaperplugin=" +
           plugin + "\n\n[Containments][1][Wallpaper][" + plugin + "][General]\n" + general + "\n";
}

class DesktopWallpaperTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Only one QCoreApplication may exist in a process, so one is created only if none exists
        // yet.
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "platform_wallpaper_tests";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }

    void SetUp() override {
        QDir().mkpath(EmptyBin());
        // No real gsettings and no real desktop unless a test puts them there.
        FProfile.Set("PATH", EmptyBin());
        FProfile.Unset("XDG_CURRENT_DESKTOP");
        // The data folders are confined to the profile, so the search for wallpaper packages sees
        // only what a test writes.
        FProfile.Set("XDG_DATA_DIRS", FProfile.Root() + "/share");
    }

    QString EmptyBin() const { return FProfile.Root() + "/empty-bin"; }

    // A gsettings on PATH that prints Listing for the background schema and
    // fails like the real tool for anything else.
    void InstallGSettings(const QByteArray& listing, int exitCode = 0) {
        // The stub prints the listing file line by line. For any other arguments it prints to
        // stderr and exits with 2. exitCode lets a test make it fail after printing a full
        // listing.
        const QString bin = FProfile.Root() + "/stub-bin";
        WriteFile(FProfile.Root() + "/listing.txt", listing);
        WriteFile(bin + "/gsettings",
                  "#!/bin/sh\n"
                  "if [ \"$1\" != list-recursively ] || [ \"$2\" != org.gnome.desktop.background ]; then\n"
                  "  echo \"unexpected: $*\" >&2; exit 2\n"
                  "fi\n"
                  "while IFS= read -r line; do printf '%s\\n' \"$line\"; done < '" +
                      FProfile.Root().toUtf8() +
                      "/listing.txt'\n"
                      "exit " +
                      QByteArray::number(exitCode) + "\n");
        // Without the owner execute bit the shell script could not run from PATH.
        QFile::setPermissions(bin + "/gsettings", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // PATH now holds only the stub folder, so no other gsettings can be found.
        FProfile.Set("PATH", bin);
    }

    // The file goes to the same path that DesktopWallpaper reads, wherever the profile puts it.
    void InstallAppletsrc(const QByteArray& content) {
        WriteFile(DesktopWallpaper::KdeAppletsrcPath(), content);
    }

    TempProfile FProfile;
};

// The light scheme takes picture-uri and the dark scheme takes picture-uri-dark. 'zoom' maps to
// Zoom, and primary-color '#241f31' gives the three bytes 0x24, 0x1f, 0x31.
TEST_F(DesktopWallpaperTest, GnomeListingGivesTheLightOrDarkPictureAndItsColour) {
    const auto light = DesktopWallpaper::ParseGnomeListing(GnomeListing, Scheme::Light);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->Picture, "/usr/share/backgrounds/gnome/blobs-l.svg");
    EXPECT_EQ(light->Fill, Placement::Zoom);
    EXPECT_EQ(light->Color, (Rgb{0x24, 0x1f, 0x31}));

    const auto dark = DesktopWallpaper::ParseGnomeListing(GnomeListing, Scheme::Dark);
    ASSERT_TRUE(dark);
    EXPECT_EQ(dark->Picture, "/usr/share/backgrounds/gnome/blobs-d.svg");
}

// An empty dark URI falls back to the light picture.
TEST_F(DesktopWallpaperTest, GnomeDarkSchemeWithoutDarkPictureShowsTheLightOne) {
    const auto setting =
        DesktopWallpaper::ParseGnomeListing(WithLine(GnomeListing, "picture-uri-dark", "''"), Scheme::Dark);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Picture, "/usr/share/backgrounds/gnome/blobs-l.svg");
}

// The 'none' option clears the picture even though a URI is still set, and the colour stays.
TEST_F(DesktopWallpaperTest, GnomePictureOptionNoneLeavesOnlyTheColour) {
    const auto setting = DesktopWallpaper::ParseGnomeListing(
        WithLine(GnomeListing, "picture-options", "'none'"), Scheme::Light);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Fill, Placement::None);
    EXPECT_TRUE(setting->Picture.isEmpty());
    EXPECT_EQ(setting->Color, (Rgb{0x24, 0x1f, 0x31}));
}

// value is the raw GVariant text put into picture-uri, and picture is the path expected back,
// empty for none.
struct GnomeValueCase {
    const char* value;
    const char* picture;
};

class GnomePictureValueTest : public testing::TestWithParam<GnomeValueCase> {};

TEST_P(GnomePictureValueTest, QuotedUriOrPathBecomesALocalPath) {
    const auto setting = DesktopWallpaper::ParseGnomeListing(
        WithLine(GnomeListing, "picture-uri", GetParam().value), Scheme::Light);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Picture, QString::fromUtf8(GetParam().picture));
    // The placement depends on whether a picture survived: Zoom from the listing if one did, None
    // if the value gave no path.
    EXPECT_EQ(setting->Fill, setting->Picture.isEmpty() ? Placement::None : Placement::Zoom);
}

// The cases cover percent-decoding (%20 becomes a space), double quotes around an apostrophe, a
// backslash-escaped apostrophe inside single quotes, a bare path with no scheme, a non-file URI
// and an empty string.
INSTANTIATE_TEST_SUITE_P(
    Values, GnomePictureValueTest,
    testing::Values(GnomeValueCase{"'file:///home/ada/Pictures/Lake%20Bled.jpg'",
                                   "/home/ada/Pictures/Lake Bled.jpg"},
                    // GVariant switches to double quotes for a value with an apostrophe.
                    GnomeValueCase{"\"file:///home/ada/Ada's.png\"", "/home/ada/Ada's.png"},
                    GnomeValueCase{"'file:///home/ada/it\\'s.png'", "/home/ada/it's.png"},
                    GnomeValueCase{"'/usr/share/backgrounds/plain.jpg'", "/usr/share/backgrounds/plain.jpg"},
                    // Only local files can be shown.
                    GnomeValueCase{"'https://example.com/wall.jpg'", ""}, GnomeValueCase{"''", ""}));

// Output without a picture-uri line is no answer, whether it is an error message or nothing at
// all.
TEST_F(DesktopWallpaperTest, GnomeListingWithoutThePictureKeyIsNoAnswer) {
    EXPECT_FALSE(DesktopWallpaper::ParseGnomeListing("No such schema “org.gnome.desktop.background”\n",
                                                     Scheme::Light));
    EXPECT_FALSE(DesktopWallpaper::ParseGnomeListing("", Scheme::Light));
}

// A picture that is a slideshow XML file stands for the file of its first static entry. When that
// entry lists several sizes, the largest is taken even though it is listed second.
TEST_F(DesktopWallpaperTest, GnomeSlideshowStandsForItsFirstPicture) {
    const QString plain = FProfile.Root() + "/timed.xml";
    WriteFile(plain,
              "<background><starttime><year>2011</year></starttime>"
              "<static><duration>3600.0</duration><file>/usr/share/backgrounds/morning.jpg</file></static>"
              "<transition><duration>5.0</duration><from>/usr/share/backgrounds/morning.jpg</from>"
              "<to>/usr/share/backgrounds/noon.jpg</to></transition>"
              "<static><duration>3600.0</duration><file>/usr/share/backgrounds/noon.jpg</file></static>"
              "</background>");
    auto setting = DesktopWallpaper::ParseGnomeListing(
        WithLine(GnomeListing, "picture-uri", "'file://" + plain.toUtf8() + "'"), Scheme::Light);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Picture, "/usr/share/backgrounds/morning.jpg");

    const QString sized = FProfile.Root() + "/sized.xml";
    WriteFile(sized, "<background><static><duration>60</duration><file>"
                     "<size width=\"1024\" height=\"768\">/w/small.jpg</size>"
                     "<size width=\"3840\" height=\"2160\">/w/large.jpg</size>"
                     "<size width=\"1920\" height=\"1080\">/w/medium.jpg</size>"
                     "</file></static></background>");
    setting = DesktopWallpaper::ParseGnomeListing(
        WithLine(GnomeListing, "picture-uri", "'" + sized.toUtf8() + "'"), Scheme::Light);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Picture, "/w/large.jpg");
}

// The light and dark choice works the same when the listing comes from running the gsettings found
// on PATH.
TEST_F(DesktopWallpaperTest, GnomeIsAskedThroughGSettings) {
    InstallGSettings(GnomeListing);
    const auto setting = DesktopWallpaper::ReadGnome(Scheme::Dark);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Picture, "/usr/share/backgrounds/gnome/blobs-d.svg");
}

// The first read has no gsettings on PATH. The second gets a full listing but a nonzero exit, and
// both give no answer.
TEST_F(DesktopWallpaperTest, GSettingsThatFailsOrIsMissingIsNoAnswer) {
    EXPECT_FALSE(DesktopWallpaper::ReadGnome(Scheme::Light));
    InstallGSettings(GnomeListing, 1);
    EXPECT_FALSE(DesktopWallpaper::ReadGnome(Scheme::Light));
}

// The fixture under the source tree must yield the Lake Bled picture, the Scaled placement and the
// colour 30, 40, 50.
TEST_F(DesktopWallpaperTest, KdeDesktopOfThePrimaryScreenIsRead) {
    const auto setting = DesktopWallpaper::ReadKde(
        QStringLiteral(BRENVALE_SOURCE_DIR
                       "/tests/platform/fixtures/plasma-org.kde.plasma.desktop-appletsrc"),
        Scheme::Light);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Picture, "/home/ada/Pictures/Lake Bled.jpg");
    EXPECT_EQ(setting->Fill, Placement::Scaled);
    EXPECT_EQ(setting->Color, (Rgb{30, 40, 50}));
}

// A missing file gives no answer. So does a file whose only containment is a panel (formfactor 2,
// plugin org.kde.panel), even though it names a wallpaper plugin.
TEST_F(DesktopWallpaperTest, KdeWithoutTheFileOrADesktopIsNoAnswer) {
    EXPECT_FALSE(DesktopWallpaper::ReadKde(FProfile.Root() + "/none", Scheme::Light));
    EXPECT_FALSE(DesktopWallpaper::ParseKdeAppletsrc("[Containments][2]\nformfactor=2\nplugin=org.kde.panel\n"
                                                     "wallpaperplugin=org.kde.image\n",
                                                     Scheme::Light));
}

// An Image ending in '/' names a package folder. Light takes the largest of contents/images by the
// size in its file name (3840x2160 over 1920x1080 and 640x480). Dark takes the largest of
// contents/images_dark (2560x1440).
TEST_F(DesktopWallpaperTest, KdeWallpaperPackageGivesItsLargestPictureForTheScheme) {
    const QString package = FProfile.Root() + "/share/wallpapers/Autumn";
    for (const char* name :
         {"contents/images/640x480.jpg", "contents/images/3840x2160.png", "contents/images/1920x1080.jpg",
          "contents/images_dark/1920x1080.jpg", "contents/images_dark/2560x1440.jpg"})
        WriteFile(package + '/' + name, "x");
    const QByteArray content = KdeDesktop("Image=" + package.toUtf8() + "/");
    EXPECT_EQ(DesktopWallpaper::ParseKdeAppletsrc(content, Scheme::Light)->Picture,
              package + "/contents/images/3840x2160.png");
    EXPECT_EQ(DesktopWallpaper::ParseKdeAppletsrc(content, Scheme::Dark)->Picture,
              package + "/contents/images_dark/2560x1440.jpg");

    // Without an Image entry Plasma's stock package is shown, found among the data folders.
    const QString stock = FProfile.Root() + "/share/wallpapers/Next";
    WriteFile(stock + "/contents/images/1920x1080.png", "x");
    EXPECT_EQ(DesktopWallpaper::ParseKdeAppletsrc(KdeDesktop("FillMode=2"), Scheme::Light)->Picture,
              stock + "/contents/images/1920x1080.png");
}

// The plain-colour plugin gives no picture and placement None, and Color=#102030 becomes 0x10,
// 0x20, 0x30.
TEST_F(DesktopWallpaperTest, KdePlainColourPluginHasNoPicture) {
    const auto setting =
        DesktopWallpaper::ParseKdeAppletsrc(KdeDesktop("Color=#102030", "org.kde.color"), Scheme::Light);
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->Fill, Placement::None);
    EXPECT_TRUE(setting->Picture.isEmpty());
    EXPECT_EQ(setting->Color, (Rgb{0x10, 0x20, 0x30}));
}

TEST_F(DesktopWallpaperTest, KdeFillModesMapToPlacements) {
    // FillMode 3, 4 and 5 all mean Tiled, and a value that is not a known number falls back to
    // Zoom.
    const std::pair<const char*, Placement> modes[] = {
        {"0", Placement::Stretched}, {"1", Placement::Scaled}, {"2", Placement::Zoom},
        {"3", Placement::Tiled},     {"4", Placement::Tiled},  {"5", Placement::Tiled},
        {"6", Placement::Centered},  {"x", Placement::Zoom},
    };
    for (const auto& [mode, placement] : modes) {
        const auto setting = DesktopWallpaper::ParseKdeAppletsrc(
            KdeDesktop(QByteArray("Image=file:///w/a.jpg\nFillMode=") + mode), Scheme::Light);
        ASSERT_TRUE(setting);
        EXPECT_EQ(setting->Fill, placement) << mode;
    }
}

// XDG_CURRENT_DESKTOP decides which source Read asks first, even though both the appletsrc and
// gsettings are present. The colon-separated "ubuntu:GNOME" still counts as GNOME. A dark override
// through DesktopAppearance switches Read to the dark GNOME picture.
TEST_F(DesktopWallpaperTest, CurrentDesktopIsAskedFirst) {
    InstallGSettings(GnomeListing);
    InstallAppletsrc(KdeDesktop("Image=file:///w/kde.jpg"));
    FProfile.Set("XDG_CURRENT_DESKTOP", "KDE");
    EXPECT_EQ(DesktopWallpaper::Read().Picture, "/w/kde.jpg");
    FProfile.Set("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    EXPECT_EQ(DesktopWallpaper::Read().Picture, "/usr/share/backgrounds/gnome/blobs-l.svg");
    DesktopAppearance::SetOverride(DesktopAppearance::State{DesktopAppearance::ColorScheme::PreferDark, {}});
    EXPECT_EQ(DesktopWallpaper::Read().Picture, "/usr/share/backgrounds/gnome/blobs-d.svg");
}

// With GNOME named but no gsettings on PATH, Read falls back to an empty picture, Zoom and no
// colour, and PictureFileSize reports -1.
TEST_F(DesktopWallpaperTest, WithoutAnyDesktopSettingThereIsNoPictureAndNoColour) {
    FProfile.Set("XDG_CURRENT_DESKTOP", "GNOME");
    EXPECT_EQ(DesktopWallpaper::Read(), (Setting{QString(), Placement::Zoom, std::nullopt}));
    EXPECT_EQ(DesktopWallpaper::PictureFileSize(), -1);
}

// PictureFileSize reads the setting and the file again on each call. It gives 1234, then 99 after
// the setting changes, and 100 after the same file is rewritten. It gives -1 once the picture is
// deleted and -1 again once the appletsrc is gone.
TEST_F(DesktopWallpaperTest, PictureFileSizeFollowsTheSettingAndThePicture) {
    const QString first = FProfile.Root() + "/first.jpg";
    const QString second = FProfile.Root() + "/second.jpg";
    WriteFile(first, QByteArray(1234, 'a'));
    WriteFile(second, QByteArray(99, 'b'));
    FProfile.Set("XDG_CURRENT_DESKTOP", "KDE");

    InstallAppletsrc(KdeDesktop("Image=file://" + first.toUtf8()));
    EXPECT_EQ(DesktopWallpaper::PictureFileSize(), 1234);
    InstallAppletsrc(KdeDesktop("Image=file://" + second.toUtf8() + "\nFillMode=1"));
    EXPECT_EQ(DesktopWallpaper::PictureFileSize(), 99);
    WriteFile(second, QByteArray(100, 'b'));
    EXPECT_EQ(DesktopWallpaper::PictureFileSize(), 100);
    QFile::remove(second);
    EXPECT_EQ(DesktopWallpaper::PictureFileSize(), -1);
    QFile::remove(DesktopWallpaper::KdeAppletsrcPath());
    EXPECT_EQ(DesktopWallpaper::PictureFileSize(), -1);
}

} // namespace

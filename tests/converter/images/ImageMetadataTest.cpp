// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// What photographs carry besides pixels survives conversion: orientation, EXIF, XMP and
// colour profile, checked with exiftool and ImageMagick, readers independent of ours.
#include "converter/images/ImageConverter.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/MetadataTestTools.h"
#include "tests/support/RunTool.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>
#include <lcms2.h>

using namespace imagetest;

namespace {

// A picture a viewer shows as 32 x 16 with four differently coloured quarters, so any
// turn or mirror shows.
const QColor TopLeft(220, 30, 30), TopRight(30, 30, 220), BottomLeft(30, 200, 30), BottomRight(240, 240, 40);

// Quarters split at x = 16 and y = 8, so each colour fills a 16 x 8 block.
QImage Upright() {
    QImage image(32, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            image.setPixelColor(x, y,
                                y < 8 ? (x < 16 ? TopLeft : TopRight) : (x < 16 ? BottomLeft : BottomRight));
    return image;
}

// The pixels a camera would store for a picture meant to be seen upright with `orientation`.
QImage Stored(const QImage& upright, int orientation) {
    // Returns the inverse of what a viewer applies for each EXIF orientation; for example 6, which
    // the viewer turns a quarter clockwise, is stored turned 270 degrees, and a 32 x 16 picture is
    // then stored as 16 x 32.
    const auto turned = [&](int degrees) { return upright.transformed(QTransform().rotate(degrees)); };
    switch (orientation) {
    case 2:
        return upright.mirrored(true, false);
    case 3:
        return turned(180);
    case 4:
        return upright.mirrored(false, true);
    case 5:
        return turned(90).mirrored(true, false);
    case 6:
        return turned(270);
    case 7:
        return turned(270).mirrored(true, false);
    case 8:
        return turned(90);
    // Orientation 1, and any value outside 2 to 8, is stored as seen.
    default:
        return upright;
    }
}

// Compares the three colour channels separately and ignores alpha.
bool Near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A HEIC output is read through the decoding tool, which gives its pixels as stored.
QImage ReadOutput(const QString& path, FormatTag format, const QString& folder) {
    // Other formats are read by Qt; HEIC goes through heif-convert into a PNG next to it.
    if (format != FormatTag::HEIC) return QtReadFile(path);
    const QString png = folder + QStringLiteral("/check.png");
    // Removing the previous PNG first means a failed run of the tool cannot leave an older
    // target's pixels to be read.
    QFile::remove(png);
    // A null image fails the size assertion that follows.
    if (!RunTool(QStringLiteral("heif-convert"), {path, png})) return QImage();
    return QtReadFile(png);
}

struct TOrientationCase {
    FormatTag Source;
    int Orientation;
};

class ImageOrientation : public testing::TestWithParam<TOrientationCase> {};

TEST_P(ImageOrientation, EveryTargetComesOutUprightWithOrientationOne) {
    const auto [source, orientation] = GetParam();
    if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    // heifTools also decides below whether HEIC is a target, so JPEG and PNG sources still run
    // without libheif's tools.
    const bool heic = source == FormatTag::HEIC;
    const bool heifTools = HaveTool("heif-enc") && HaveTool("heif-convert");
    if (heic && !heifTools) GTEST_SKIP() << "libheif's tools are not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();

    // JPEG at its best quality keeps the flat quarters close to their colours.
    const QString jpeg = folder + QStringLiteral("/source.jpg");
    const QString png = folder + QStringLiteral("/source.png");
    // PNG sources are saved as PNG; JPEG and HEIC sources both start from the JPEG, which the HEIC
    // case encodes further.
    ASSERT_TRUE(Stored(Upright(), orientation).save(source == FormatTag::PNG ? png : jpeg, nullptr, 100));
    const QString tagged = source == FormatTag::PNG ? png : jpeg;
    // In exiftool, "#=" writes the number itself rather than a printed name, and
    // -overwrite_original leaves no backup copy beside the file.
    ASSERT_TRUE(
        RunTool(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                             QStringLiteral("-Orientation#=%1").arg(orientation), tagged}));
    QString sourcePath = tagged;
    if (heic) {
        // heif-enc keeps the EXIF orientation without turning the picture itself.
        sourcePath = folder + QStringLiteral("/source.heic");
        // Encoded from the JPEG only after it has been tagged, so the HEIC carries the orientation
        // being tested.
        ASSERT_TRUE(RunTool(QStringLiteral("heif-enc"), {QStringLiteral("-q"), QStringLiteral("95"), jpeg,
                                                         QStringLiteral("-o"), sourcePath}));
    }

    std::vector<FormatTag> targets = {FormatTag::PNG, FormatTag::JPEG, FormatTag::BMP, FormatTag::GIF};
    if (heifTools) targets.push_back(FormatTag::HEIC);
    for (FormatTag target : targets) {
        SCOPED_TRACE(FormatName(target).toStdString());
        const ConversionJob job = Job(sourcePath, source, target, folder);
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);

        const QImage out = ReadOutput(job.OutputPath, target, folder);
        // Orientations 5 to 8 store 16 x 32 pixels, so this size already shows that the picture
        // was turned upright.
        ASSERT_EQ(out.size(), QSize(32, 16));
        // HEIC and JPEG blur the borders between quarters; their middles stay.
        EXPECT_TRUE(Near(out.pixelColor(8, 4), TopLeft, 40)) << out.pixelColor(8, 4).name().toStdString();
        EXPECT_TRUE(Near(out.pixelColor(24, 4), TopRight, 40)) << out.pixelColor(24, 4).name().toStdString();
        EXPECT_TRUE(Near(out.pixelColor(8, 12), BottomLeft, 40))
            << out.pixelColor(8, 12).name().toStdString();
        EXPECT_TRUE(Near(out.pixelColor(24, 12), BottomRight, 40))
            << out.pixelColor(24, 12).name().toStdString();
        // Only these three targets are asked for the Orientation tag; GIF and BMP are judged by
        // their pixels alone.
        if (target == FormatTag::PNG || target == FormatTag::JPEG || target == FormatTag::HEIC) {
            EXPECT_EQ(ExifTool(job.OutputPath, {QStringLiteral("Orientation")}).value("Orientation").toInt(),
                      1);
        }
    }
}

// Three sources times eight orientations gives 24 cases.
std::vector<TOrientationCase> OrientationCases() {
    std::vector<TOrientationCase> cases;
    for (FormatTag source : {FormatTag::JPEG, FormatTag::PNG, FormatTag::HEIC})
        for (int orientation = 1; orientation <= 8; ++orientation)
            cases.push_back({source, orientation});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllEight, ImageOrientation, testing::ValuesIn(OrientationCases()),
                         [](const testing::TestParamInfo<TOrientationCase>& info) {
                             // Names are the source format and the orientation joined by an
                             // underscore.
                             return FormatName(info.param.Source).toStdString() + "_" +
                                    std::to_string(info.param.Orientation);
                         });

// The EXIF thumbnail is stored as the camera saw it: it goes when the picture is turned
// upright (it would show turned under orientation 1), and stays when nothing is turned.
TEST(ImageThumbnail, GoesWithATurnedPictureAndStaysWithAnUprightOne) {
    if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    const QString thumbnail = folder + QStringLiteral("/thumb.jpg");
    // The thumbnail is drawn upright at 16 x 8, so once the main picture is turned upright, only
    // orientation 1 leaves it matching.
    ASSERT_TRUE(Upright().scaled(16, 8).save(thumbnail, nullptr, 90));

    const struct {
        int Orientation;
        bool Kept;
    } cases[] = {{1, true}, {6, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Orientation);
        const QString source = folder + QStringLiteral("/source%1.jpg").arg(c.Orientation);
        ASSERT_TRUE(Stored(Upright(), c.Orientation).save(source, nullptr, 95));
        ASSERT_TRUE(
            RunTool(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                 QStringLiteral("-Orientation#=%1").arg(c.Orientation),
                                                 QStringLiteral("-ThumbnailImage<=") + thumbnail, source}));
        // Without a thumbnail in the source, the cases expecting it to be dropped would pass
        // without testing anything.
        ASSERT_GT(ExifTool(source, {QStringLiteral("ThumbnailLength")}).value("ThumbnailLength").toInt(), 0);
        for (FormatTag target : {FormatTag::JPEG, FormatTag::PNG}) {
            SCOPED_TRACE(FormatName(target).toStdString());
            QStringList losses;
            ConversionJob job = Job(source, FormatTag::JPEG, target, folder, &losses);
            // Removing any earlier output first means the tags read below can only come from this
            // conversion.
            QFile::remove(job.OutputPath);
            ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
            const QJsonObject tags =
                ExifTool(job.OutputPath, {QStringLiteral("Orientation"), QStringLiteral("ThumbnailLength")});
            EXPECT_EQ(tags.value("Orientation").toInt(), 1);
            // Kept must match both whether a thumbnail is present and, below, whether the loss is
            // named.
            EXPECT_EQ(tags.value("ThumbnailLength").toInt() > 0, c.Kept);
            EXPECT_EQ(
                losses.contains(QStringLiteral("EXIF thumbnail dropped: it shows the picture unturned")),
                !c.Kept)
                << losses.join(QLatin1String("; ")).toStdString();
        }
    }
}

// Serialises the sRGB profile that Little CMS builds, for embedding and as ImageMagick's target.
QByteArray SrgbProfile() {
    return ProfileBytes(cmsCreate_sRGBProfile());
}

// Four flat colours, each filling a 16 pixel wide strip of the 64 x 16 test picture.
const std::array<QColor, 4> Patches = {QColor(50, 150, 80), QColor(200, 60, 40), QColor(40, 90, 190),
                                       QColor(170, 170, 60)};

// A photograph of four flat patches, with camera data, a place, XMP and Adobe RGB.
class ImageMetadataCarry : public testing::Test {
  protected:
    // A skip in SetUp also skips the test body.
    void SetUp() override {
        if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
        ASSERT_TRUE(FDir.isValid());
        QImage image(64, 16, QImage::Format_RGB32);
        for (int x = 0; x < 64; ++x)
            for (int y = 0; y < 16; ++y)
                image.setPixelColor(x, y, Patches[std::size_t(x / 16)]);
        FSource = Path("photo.jpg");
        ASSERT_TRUE(image.save(FSource, "JPEG", 100));
        FProfile = AdobeRgbProfile();
        ASSERT_TRUE(WriteFile(Path("adobe.icc"), FProfile));
        // Camera make and model, capture time, GPS place, an XMP title and the Adobe RGB profile
        // are all written into the one source JPEG.
        ASSERT_TRUE(RunTool(QStringLiteral("exiftool"),
                            {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                             QStringLiteral("-Make=Formcam"), QStringLiteral("-Model=FX 1"),
                             QStringLiteral("-DateTimeOriginal=2021:06:05 04:03:02"),
                             QStringLiteral("-GPSLatitude=48.2"), QStringLiteral("-GPSLatitudeRef=N"),
                             QStringLiteral("-GPSLongitude=16.37"), QStringLiteral("-GPSLongitudeRef=E"),
                             QStringLiteral("-XMP-dc:Title=Lake at dawn"),
                             QStringLiteral("-ICC_Profile<=") + Path("adobe.icc"), FSource}));
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
    QString FSource;
    QByteArray FProfile;
};

TEST_F(ImageMetadataCarry, JpegAndPngKeepCameraDataPlaceXmpAndTheProfileAsItWas) {
    for (FormatTag target : {FormatTag::JPEG, FormatTag::PNG}) {
        SCOPED_TRACE(FormatName(target).toStdString());
        QStringList losses;
        const ConversionJob job = Job(FSource, FormatTag::JPEG, target, FDir.path(), &losses);
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        const QJsonObject tags = ExifTool(job.OutputPath, {"Make", "Model", "DateTimeOriginal", "GPSLatitude",
                                                           "GPSLongitude", "Title", "ProfileDescription"});
        EXPECT_EQ(tags.value("Make").toString(), "Formcam");
        EXPECT_EQ(tags.value("Model").toString(), "FX 1");
        EXPECT_EQ(tags.value("DateTimeOriginal").toString(), "2021:06:05 04:03:02");
        // exiftool reports the coordinates as numbers here, so a small tolerance absorbs rounding
        // in how EXIF stores them.
        EXPECT_NEAR(tags.value("GPSLatitude").toDouble(), 48.2, 1e-4);
        EXPECT_NEAR(tags.value("GPSLongitude").toDouble(), 16.37, 1e-4);
        EXPECT_EQ(tags.value("Title").toString(), "Lake at dawn");
        // The description comes from the profile that AdobeRgbProfile built, so it shows which
        // profile reached the output.
        EXPECT_EQ(tags.value("ProfileDescription").toString(), "Test Adobe RGB");
        // -b extracts the raw profile bytes; equality with FProfile shows the profile was carried
        // unchanged rather than rebuilt.
        const auto profile = RunTool(QStringLiteral("exiftool"),
                                     {QStringLiteral("-b"), QStringLiteral("-ICC_Profile"), job.OutputPath});
        ASSERT_TRUE(profile);
        EXPECT_EQ(*profile, FProfile);
        // A target that holds all of this should report nothing lost.
        EXPECT_TRUE(losses.isEmpty()) << losses.join('\n').toStdString();
    }
}

// Most cameras embed sRGB itself: its pixels are what GIF and BMP hold anyway, so nothing
// is converted and no loss is named for the profile.
TEST(ImageSrgbProfile, GifAndBmpKeepSrgbPixelsAsTheyAreAndNameNoLoss) {
    if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain.jpg"));
    const QString tagged = dir.filePath(QStringLiteral("tagged.jpg"));
    QImage image(64, 16, QImage::Format_RGB32);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 16; ++y)
            image.setPixelColor(x, y, Patches[std::size_t(x / 16)]);
    ASSERT_TRUE(image.save(plain, "JPEG", 100));
    // Both files carry the same compressed pixels, so any difference between their outputs can
    // only come from the embedded sRGB profile.
    ASSERT_TRUE(QFile::copy(plain, tagged));
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("srgb.icc")), SrgbProfile()));
    ASSERT_TRUE(RunTool(QStringLiteral("exiftool"),
                        {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                         QStringLiteral("-ICC_Profile<=") + dir.filePath("srgb.icc"), tagged}));

    for (FormatTag target : {FormatTag::GIF, FormatTag::BMP}) {
        SCOPED_TRACE(FormatName(target).toStdString());
        QStringList losses;
        ConversionJob withProfile = Job(tagged, FormatTag::JPEG, target, dir.path(), &losses);
        ConversionJob without = Job(plain, FormatTag::JPEG, target, dir.path());
        // The second conversion is given its own output file so that the comparison reads two
        // separate results.
        without.OutputPath = dir.filePath(QStringLiteral("plain") + FormatExtension(target));
        ASSERT_EQ(ConvertImage(withProfile), TModifyProgress::Finalised);
        ASSERT_EQ(ConvertImage(without), TModifyProgress::Finalised);
        EXPECT_TRUE(losses.isEmpty()) << losses.join('\n').toStdString();
        // Equal images show the sRGB profile led to no colour conversion at all.
        EXPECT_EQ(QtReadFile(withProfile.OutputPath), QtReadFile(without.OutputPath));
    }
}

TEST_F(ImageMetadataCarry, GifAndBmpGetSrgbPixelsThatLookAsTheSourceDoesAndSayWhatWasDropped) {
    if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    // How a colour-managed viewer shows the source on an sRGB screen, by ImageMagick.
    ASSERT_TRUE(WriteFile(Path("srgb.icc"), SrgbProfile()));
    // ImageMagick converts from the embedded Adobe RGB to sRGB with perceptual intent, giving a
    // reference from a reader independent of ours.
    ASSERT_TRUE(RunTool(QStringLiteral("convert"),
                        {FSource, QStringLiteral("-intent"), QStringLiteral("Perceptual"),
                         QStringLiteral("-profile"), Path("srgb.icc"), Path("viewed.png")}));
    const QImage viewed = QtReadFile(Path("viewed.png"));
    ASSERT_EQ(viewed.size(), QSize(64, 16));

    for (FormatTag target : {FormatTag::GIF, FormatTag::BMP}) {
        const QString name = FormatName(target);
        SCOPED_TRACE(name.toStdString());
        QStringList losses;
        const ConversionJob job = Job(FSource, FormatTag::JPEG, target, FDir.path(), &losses);
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        // The two losses must appear in exactly this order and wording, each naming the target
        // format.
        EXPECT_EQ(losses.join('\n'), QStringLiteral("colour profile converted to sRGB: %1 holds no profile\n"
                                                    "EXIF and XMP dropped: %1 holds neither")
                                         .arg(name))
            << losses.join('\n').toStdString();
        const QImage out = QtReadFile(job.OutputPath);
        ASSERT_EQ(out.size(), QSize(64, 16));
        int moved = 0;
        for (int patch = 0; patch < 4; ++patch) {
            // Samples the centre of each patch; for example, patch 2 is read at x = 40, y = 8.
            const QColor expected = viewed.pixelColor(patch * 16 + 8, 8);
            const QColor got = out.pixelColor(patch * 16 + 8, 8);
            // Allows 4 per channel between our sRGB pixels and ImageMagick's.
            EXPECT_TRUE(Near(got, expected, 4))
                << patch << ": " << got.name().toStdString() << " for " << expected.name().toStdString();
            // Counts patches whose reference colour lies more than 8 away from the raw colour in
            // some channel, meaning the profile visibly changed them.
            if (!Near(expected, Patches[std::size_t(patch)], 8)) ++moved;
        }
        // Otherwise the check above could not tell a conversion from none.
        EXPECT_GE(moved, 2);
        // A Make tag that exiftool no longer finds shows the EXIF data was dropped.
        EXPECT_TRUE(ExifTool(job.OutputPath, {"Make"}).value("Make").isUndefined());
    }
}

TEST_F(ImageMetadataCarry, IconsSayWhatWasDropped) {
    QStringList losses;
    // ICO is expected to name the same two losses as GIF and BMP.
    ASSERT_EQ(ConvertImage(Job(FSource, FormatTag::JPEG, FormatTag::ICO, FDir.path(), &losses)),
              TModifyProgress::Finalised);
    EXPECT_EQ(losses.join('\n').toStdString(), "colour profile converted to sRGB: ICO holds no profile\n"
                                               "EXIF and XMP dropped: ICO holds neither");
}

TEST_F(ImageMetadataCarry, HeicKeepsCameraDataXmpAndTheProfileAlsoWhenThePictureIsTurned) {
    if (!HaveTool("heif-enc") || !HaveTool("heif-convert"))
        GTEST_SKIP() << "libheif's tools are not installed";
    // Upright, the source goes to the encoder as it is; turned, through a PNG of ours.
    for (int orientation : {1, 6}) {
        SCOPED_TRACE(orientation);
        ASSERT_TRUE(RunTool(QStringLiteral("exiftool"),
                            {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                             QStringLiteral("-Orientation#=%1").arg(orientation), FSource}));
        const ConversionJob job = Job(FSource, FormatTag::JPEG, FormatTag::HEIC, FDir.path());
        // Both passes write to the path Job gives, so removing it first keeps the first pass's
        // file from being read in the second.
        QFile::remove(job.OutputPath);
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        const QJsonObject tags =
            ExifTool(job.OutputPath, {"Make", "GPSLatitude", "Title", "ProfileDescription", "Orientation"});
        EXPECT_EQ(tags.value("Make").toString(), "Formcam");
        EXPECT_NEAR(tags.value("GPSLatitude").toDouble(), 48.2, 1e-4);
        EXPECT_EQ(tags.value("Title").toString(), "Lake at dawn");
        EXPECT_EQ(tags.value("ProfileDescription").toString(), "Test Adobe RGB");
        // The output is turned upright, so its tag must read 1 whichever orientation the source
        // carried.
        EXPECT_EQ(tags.value("Orientation").toInt(), 1);
    }
}

} // namespace

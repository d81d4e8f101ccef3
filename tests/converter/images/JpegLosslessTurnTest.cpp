// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// A large turned JPEG into JPEG has its blocks moved, not its pixels re-encoded: the picture
// comes out as the whole-picture way turns it, with orientation 1, its metadata and the same
// losses, stops and fails as the other ways do, and asks the budget for the transform's memory.
#include "converter/engine/StagedOutput.h"
#include "converter/images/ImageConverter.h"
#include "converter/images/ImageMetadata.h"
#include "converter/images/JpegCodec.h"
#include "converter/images/StreamedConversion.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/MetadataTestTools.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>

using namespace imagetest;

namespace {

const QString TurnedNote =
    QStringLiteral("turned without re-encoding: the source's quality and chroma were kept");

// The EXIF block of a camera that stored its picture turned: its maker and the orientation.
QByteArray CameraExif(int orientation) {
    QByteArray exif("II*\0", 4);
    const auto u16 = [&exif](quint16 value) {
        const quint16 le = qToLittleEndian(value);
        exif.append(reinterpret_cast<const char*>(&le), 2);
    };
    const auto u32 = [&exif](quint32 value) {
        const quint32 le = qToLittleEndian(value);
        exif.append(reinterpret_cast<const char*>(&le), 4);
    };
    u32(8); // the first directory
    u16(2);
    u16(0x010F); // Make, ASCII, its text after the directory
    u16(2);
    u32(8);
    u32(8 + 2 + 2 * 12 + 4);
    u16(0x0112); // Orientation, one SHORT
    u16(3);
    u32(1);
    u16(quint16(orientation));
    u16(0);
    u32(0); // no further directory
    exif.append("Formcam\0", 8);
    return exif;
}

// What our JPEG writer makes of the stored pixels, with the camera's EXIF and what else is given.
QByteArray TurnedJpeg(const QImage& stored, int orientation, JpegChroma chroma, const QByteArray& icc = {},
                      const QByteArray& xmp = {}) {
    TImageMetadata metadata;
    metadata.Exif = CameraExif(orientation);
    metadata.Icc = icc;
    metadata.Xmp = xmp;
    const QByteArray jpeg = EncodeJpeg(RasterOf(stored), 92, chroma);
    const TMetadataInsert insert = JpegMetadataInsert(jpeg, metadata, [](const QString&) {});
    return jpeg.left(insert.At) + insert.Bytes + jpeg.mid(insert.At);
}

// Every picture counts as large, restored after each case.
class LosslessTurn : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        SetStreamingThreshold(1);
    }
    void TearDown() override { SetStreamingThreshold(FThreshold); }
    static void WholePicture() { SetStreamingThreshold(std::numeric_limits<qint64>::max()); }
    QString Path(const QString& name) const { return FDir.filePath(name); }
    QString Folder(const QString& name) const {
        QDir().mkpath(Path(name));
        return Path(name);
    }

    QTemporaryDir FDir;
    qint64 FThreshold = StreamingThreshold();
};

struct TTurnCase {
    const char* Name;
    int Width, Height;
    JpegChroma Chroma; // Full: blocks of 8 × 8; Quarter: MCUs of 16 × 16
    bool Grey;
    int Orientation;
    bool Turned; // its blocks moved whole; otherwise it goes the whole-picture way
};

class LosslessTurnCase : public LosslessTurn, public testing::WithParamInterface<TTurnCase> {};

// The picture as the whole-picture way turns it, within a JPEG generation (that way encodes
// again), and written upright: no viewer turns it a second time.
TEST_P(LosslessTurnCase, ComesOutAsTheWholePictureWayTurnsIt) {
    const TTurnCase& c = GetParam();
    QImage stored = PhotoLike(c.Width, c.Height);
    if (c.Grey) stored = stored.convertToFormat(QImage::Format_Grayscale8);
    const QString source = Path("source.jpg");
    ASSERT_TRUE(WriteFile(source, TurnedJpeg(stored, c.Orientation, c.Chroma)));

    QStringList turnedLosses, wholeLosses;
    std::vector<int> percents;
    ConversionJob turned = Job(source, FormatTag::JPEG, FormatTag::JPEG, Folder("turned"), &turnedLosses);
    turned.SetItemPercent = [&percents](int percent) { percents.push_back(percent); };
    QSize reported;
    turned.ReportPictureSize = [&reported](QSize size) { reported = size; };
    EXPECT_EQ(StreamedMemory(turned).has_value(), c.Turned);
    ASSERT_EQ(ConvertImage(turned), TModifyProgress::Finalised);
    WholePicture();
    const ConversionJob whole = Job(source, FormatTag::JPEG, FormatTag::JPEG, Folder("whole"), &wholeLosses);
    ASSERT_EQ(ConvertImage(whole), TModifyProgress::Finalised);

    const bool sideways = c.Orientation >= 5;
    const QSize upright = sideways ? QSize(c.Height, c.Width) : QSize(c.Width, c.Height);
    QImageReader reader(turned.OutputPath);
    reader.setAutoTransform(false);
    EXPECT_EQ(reader.size(), upright);
    // What "Check each output" expects the file to declare.
    EXPECT_EQ(reported, upright);
    EXPECT_EQ(reader.transformation(), QImageIOHandler::TransformationNone);
    const QImage fromTurn = QtReadFile(turned.OutputPath), fromWhole = QtReadFile(whole.OutputPath);
    ASSERT_EQ(fromWhole.size(), upright);
    const TDiff diff = Compare(fromTurn, fromWhole);
    if (c.Turned) {
        EXPECT_LE(diff.Mean, 1.0);
        EXPECT_LE(diff.Max, 16);
        wholeLosses.append(TurnedNote);
        ASSERT_FALSE(percents.empty());
        EXPECT_EQ(percents.back(), 100);
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    } else {
        EXPECT_EQ(diff.Max, 0);
    }
    EXPECT_EQ(turnedLosses, wholeLosses);
}

// 96 × 64 is whole MCUs either way; 100 × 70 is neither, 96 × 70 is whole columns only.
std::vector<TTurnCase> TurnCases() {
    std::vector<TTurnCase> cases;
    static const char* const names[] = {"",           "",          "Mirrored",    "UpsideDown",   "Flipped",
                                        "Transposed", "Clockwise", "Transversed", "Anticlockwise"};
    for (int orientation = 2; orientation <= 8; ++orientation)
        cases.push_back({names[orientation], 96, 64, JpegChroma::Quarter, false, orientation, true});
    cases.push_back({"TransposedPartialEdges", 100, 70, JpegChroma::Quarter, false, 5, true});
    cases.push_back({"MirroredPartialColumns", 100, 70, JpegChroma::Quarter, false, 2, false});
    cases.push_back({"UpsideDownPartialEdges", 100, 70, JpegChroma::Quarter, false, 3, false});
    cases.push_back({"TransversedPartialRows", 96, 70, JpegChroma::Quarter, false, 7, false});
    cases.push_back({"ClockwisePartialRows", 96, 70, JpegChroma::Quarter, false, 6, false});
    cases.push_back({"AnticlockwiseWholeColumns", 96, 70, JpegChroma::Quarter, false, 8, true});
    // Full chroma turned holds more coefficients than the whole picture holds pixels twice;
    // mirrored left to right, it turns within the source's.
    cases.push_back({"FullChromaClockwise", 104, 72, JpegChroma::Full, false, 6, false});
    cases.push_back({"FullChromaMirrored", 104, 72, JpegChroma::Full, false, 2, true});
    cases.push_back({"GreyMirroredPartialColumns", 100, 72, JpegChroma::Full, true, 2, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Orientations, LosslessTurnCase, testing::ValuesIn(TurnCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Camera data, XMP and the colour profile go with the turned picture, read back by exiftool,
// with orientation 1 in both EXIF and XMP.
TEST_F(LosslessTurn, CarriesTheMetadataWithOrientationOne) {
    if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    const QByteArray profile = AdobeRgbProfile();
    const QByteArray xmp =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
        "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
        "<rdf:Description rdf:about=\"\" xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" tiff:Orientation=\"6\"><dc:title><rdf:Alt>"
        "<rdf:li xml:lang=\"x-default\">Lake at dawn</rdf:li></rdf:Alt></dc:title></rdf:Description>"
        "</rdf:RDF></x:xmpmeta>";
    const QString source = Path("source.jpg");
    ASSERT_TRUE(WriteFile(source, TurnedJpeg(PhotoLike(96, 64), 6, JpegChroma::Quarter, profile, xmp)));
    ASSERT_EQ(ExifTool(source, {"EXIF:Orientation"}).value("Orientation").toInt(), 6);
    QStringList losses;
    const ConversionJob job = Job(source, FormatTag::JPEG, FormatTag::JPEG, FDir.path(), &losses);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    ASSERT_TRUE(losses.contains(TurnedNote)) << losses.join('\n').toStdString();
    const QJsonObject read = ExifTool(job.OutputPath, {"Make", "Title", "ProfileDescription", "ImageWidth"});
    EXPECT_EQ(read.value("Make").toString(), "Formcam");
    EXPECT_EQ(read.value("Title").toString(), "Lake at dawn");
    EXPECT_EQ(read.value("ProfileDescription").toString(), "Test Adobe RGB");
    EXPECT_EQ(read.value("ImageWidth").toInt(), 64);
    EXPECT_EQ(ExifTool(job.OutputPath, {"EXIF:Orientation"}).value("Orientation").toInt(1), 1);
    EXPECT_EQ(ExifTool(job.OutputPath, {"XMP-tiff:Orientation"}).value("Orientation").toInt(1), 1);
    const auto icc = RunTool(QStringLiteral("exiftool"),
                             {QStringLiteral("-b"), QStringLiteral("-ICC_Profile"), job.OutputPath});
    ASSERT_TRUE(icc);
    EXPECT_EQ(*icc, profile);
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A stop seen as the turned blocks are handed over ends it, with nothing at the output.
TEST_F(LosslessTurn, AStopEndsItWithNothingWritten) {
    const QString source = Path("source.jpg");
    ASSERT_TRUE(WriteFile(source, TurnedJpeg(PhotoLike(96, 64), 6, JpegChroma::Quarter)));
    const QString folder = Folder("out");
    {
        StagedOutput staged(folder + QStringLiteral("/out.jpg"), StagedOutput::Kind::Unnamed);
        ConversionJob job = Job(source, FormatTag::JPEG, FormatTag::JPEG, folder);
        job.OutputPath = staged.StagingPath();
        int asked = 0, lastPercent = 0;
        job.CheckCancelled = [&asked] { return ++asked == 3; };
        job.SetItemPercent = [&lastPercent](int percent) { lastPercent = percent; };
        ASSERT_TRUE(StreamedMemory(job).has_value());
        EXPECT_EQ(ConvertImage(job), TModifyProgress::Cancelled);
        EXPECT_EQ(asked, 3);
        EXPECT_GT(lastPercent, 0);
        EXPECT_LT(lastPercent, 100);
    }
    EXPECT_TRUE(FilesIn(folder).isEmpty()) << FilesIn(folder).join(' ').toStdString();
}

struct TDamage {
    const char* Name;
    std::function<QByteArray(QByteArray)> Apply;
    const char* Reason; // empty: the whole-picture way converts it, as viewers show it
};

class LosslessTurnDamage : public LosslessTurn, public testing::WithParamInterface<TDamage> {};

TEST_P(LosslessTurnDamage, EndsAsTheOtherWaysEndIt) {
    const TDamage& damage = GetParam();
    const QString source = Path("source.jpg");
    ASSERT_TRUE(WriteFile(source, damage.Apply(TurnedJpeg(PhotoLike(96, 64), 6, JpegChroma::Quarter))));
    const QString folder = Folder("out");
    QStringList losses;
    {
        StagedOutput staged(folder + QStringLiteral("/out.jpg"), StagedOutput::Kind::Unnamed);
        ConversionJob job = Job(source, FormatTag::JPEG, FormatTag::JPEG, folder, &losses);
        job.OutputPath = staged.StagingPath();
        ASSERT_TRUE(StreamedMemory(job).has_value());
        if (*damage.Reason == 0) {
            EXPECT_EQ(ConvertImage(job), TModifyProgress::Finalised);
            EXPECT_FALSE(losses.contains(TurnedNote));
            return;
        }
        try {
            ConvertImage(job);
            ADD_FAILURE() << "a damaged file converted";
        } catch (const ConversionError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String(damage.Reason)))
                << error.what();
        }
    }
    EXPECT_TRUE(FilesIn(folder).isEmpty()) << FilesIn(folder).join(' ').toStdString();
    EXPECT_TRUE(losses.isEmpty()) << losses.join('\n').toStdString();
}

// The first Huffman table's code counts, the bytes after its class and number.
QByteArray BogusHuffmanTable(QByteArray file) {
    const qsizetype at = file.indexOf("\xFF\xC4");
    for (qsizetype i = at + 5; i < at + 5 + 16; ++i)
        file[i] = char(0xFF);
    return file;
}

// A restart marker in the middle of a scan that has no restart interval, as a bad sector can
// leave one: the rest of the scan is lost, and readers warn and show what came before it.
QByteArray GarbledScan(QByteArray file) {
    const qsizetype scan = file.indexOf("\xFF\xDA");
    const qsizetype at = scan + (file.size() - scan) / 2;
    file[at] = char(0xFF);
    file[at + 1] = char(0xD0);
    return file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, LosslessTurnDamage,
    testing::Values(TDamage{"CutShort", [](QByteArray file) { return file.left(file.size() * 3 / 5); },
                            "cut short"},
                    TDamage{"BogusHuffmanTable", BogusHuffmanTable, "Bogus Huffman table"},
                    TDamage{"GarbledScan", GarbledScan, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// The budget is asked for what the transform holds: the file read, the coefficients of the
// source and of the turned picture (a mirror left to right turns within the source's), and the
// file made; far from the three rasters of the whole-picture way.
TEST_F(LosslessTurn, AsksTheBudgetForTheCoefficientsItHolds) {
    struct {
        JpegChroma Chroma;
        int Orientation;
        qint64 BlocksPerMcu; // of 16 × 16 pixels
        int CoefficientSets;
    } cases[] = {
        {JpegChroma::Quarter, 6, 6, 2}, {JpegChroma::Full, 2, 12, 1}, {JpegChroma::Quarter, 2, 6, 1}};
    const int side = 1024;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.BlocksPerMcu * 10 + c.Orientation);
        const QString source = Path("source.jpg");
        ASSERT_TRUE(WriteFile(source, TurnedJpeg(PhotoLike(side, side), c.Orientation, c.Chroma)));
        const qint64 file = QFileInfo(source).size();
        const qint64 coefficients = qint64(side / 16) * (side / 16) * c.BlocksPerMcu * 64 * 2;
        const std::optional<qint64> memory =
            StreamedMemory(Job(source, FormatTag::JPEG, FormatTag::JPEG, FDir.path()));
        ASSERT_TRUE(memory);
        const qint64 least = 2 * file + coefficients * c.CoefficientSets;
        EXPECT_GE(*memory, least);
        EXPECT_LE(*memory, least + file + (8 << 20));
    }
}

} // namespace

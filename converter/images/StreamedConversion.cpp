// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/StreamedConversion.h"

#include "converter/engine/ResizeRule.h"
#include "converter/images/BmpRows.h"
#include "converter/images/ColourProfile.h"
#include "converter/images/ImageCodecs.h"
#include "converter/images/JpegImageCodec.h"
#include "converter/images/JpegLosslessTurn.h"
#include "converter/images/JpegRows.h"
#include "converter/images/MetadataFit.h"
#include "converter/images/PictureFile.h"
#include "converter/images/PngCodec.h"
#include "converter/images/PngRows.h"
#include "converter/images/TiffCodec.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

namespace {

// 16 megapixels: a photograph of today's cameras still goes the whole-picture way.
std::atomic<qint64> Threshold{qint64(1) << 24};
// A band is about this large: big enough for the codecs' loops, small enough that a stop
// is seen within some milliseconds.
constexpr qint64 BandBytes = 4 * 1024 * 1024;
constexpr int LeastBandRows = 16;
std::atomic<int> FixedBandRows{0};
// libjpeg's and libpng's own state, the file buffers, the metadata.
constexpr qint64 FixedBytes = 16 * 1024 * 1024;

struct TStreamSource {
    std::unique_ptr<TRowReader> Reader;
    TImageMetadata Metadata;
    int SampleBits = 8;
    // What reading the metadata found to name, named only once the picture streams.
    QStringList Losses;
};

bool StreamsTarget(FormatTag target) {
    return target == FormatTag::PNG || target == FormatTag::JPEG || target == FormatTag::BMP ||
           target == FormatTag::TIFF;
}

bool NotResized(const ConversionJob& job) {
    const std::optional<TResizeRule> rule = ParseResizeRule(job.Settings.Resize);
    return rule && rule->Mode == ResizeMode::None;
}

LossReport Collector(QStringList& losses) {
    return [&losses](const QString& loss) { losses.append(loss); };
}

std::uint32_t BigEndian(const QByteArray& data, qsizetype at) {
    return std::uint32_t(quint8(data[at])) << 24 | std::uint32_t(quint8(data[at + 1])) << 16 |
           std::uint32_t(quint8(data[at + 2])) << 8 | quint8(data[at + 3]);
}

// The size from the header chunk alone, before the file's chunks are walked.
bool LargeEnoughPng(const QString& path) {
    QFile file(path);
    const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(33) : QByteArray();
    return head.size() == 33 && LooksLikePng(head) &&
           qint64(BigEndian(head, 16)) * BigEndian(head, 20) >= Threshold.load();
}

std::optional<TStreamSource> OpenPng(const QString& path) {
    if (!LargeEnoughPng(path)) return std::nullopt;
    TPngSkeleton skeleton = ReadPngSkeleton(path);
    const std::optional<TPngStorage> storage = PngStorageOf(skeleton.Chunks);
    if (!storage || skeleton.Chunks.size() < 33 || storage->TransparencyChunk || storage->AnimationFrames > 0)
        return std::nullopt;
    const qint64 width = BigEndian(skeleton.Chunks, 16), height = BigEndian(skeleton.Chunks, 20);
    const bool interlaced = quint8(skeleton.Chunks[28]) != 0;
    if (interlaced || width <= 0 || height <= 0 || width * height < Threshold.load()) return std::nullopt;
    if (!PngDataCanFill(width, height, storage->BitDepth, storage->ColorType, skeleton.DataBytes))
        throw ConversionError("PNG: the image data is far too short for the picture's size");
    TStreamSource source;
    // A file cut short is found so when its rows are read; its metadata is read as it is.
    if (!skeleton.Whole) AppendPngChunk(skeleton.Chunks, "IEND", nullptr, 0);
    source.Metadata = ReadImageMetadata(skeleton.Chunks, Collector(source.Losses));
    if (source.Metadata.Orientation != 1) return std::nullopt;
    source.SampleBits = storage->BitDepth == 16 ? 16 : 8;
    source.Reader = std::make_unique<TPngRowReader>(path, MaxStreamedPixels());
    return source;
}

// The segments before the first scan, and an end-of-image marker: everything of a JPEG file
// but its pixels. Empty when the markers cannot be walked to a scan.
QByteArray JpegHead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray head = file.read(2);
    if (!head.startsWith("\xFF\xD8")) return {};
    for (;;) {
        QByteArray marker = file.read(2);
        while (marker.size() == 2 && quint8(marker[1]) == 0xFF)
            marker = marker.sliced(1) + file.read(1);
        if (marker.size() < 2 || quint8(marker[0]) != 0xFF) return {};
        if (quint8(marker[1]) == 0xDA) break;
        const QByteArray length = file.read(2);
        if (length.size() < 2) return {};
        const qint64 bytes = qint64(quint8(length[0])) << 8 | quint8(length[1]);
        if (bytes < 2 || head.size() > (64 << 20)) return {};
        const QByteArray body = file.read(bytes - 2);
        if (body.size() < bytes - 2) return {};
        head += marker + length + body;
    }
    return head + QByteArray("\xFF\xD9", 2);
}

// A turned JPEG into JPEG at its own size has its blocks moved rather than its pixels decoded.
std::optional<TLosslessTurn> LosslessTurnOf(const ConversionJob& job) {
    if (job.SourceFormat != FormatTag::JPEG || job.TargetFormat != FormatTag::JPEG || !NotResized(job) ||
        PictureFileFormat(job.SourcePath) != FormatTag::JPEG)
        return std::nullopt;
    const QByteArray head = JpegHead(job.SourcePath);
    if (head.isEmpty()) return std::nullopt;
    return PlanLosslessTurn(head, QFileInfo(job.SourcePath).size(), Threshold.load());
}

std::optional<TStreamSource> OpenJpeg(const QString& path) {
    auto reader = std::make_unique<TJpegRowReader>(path, MaxStreamedPixels());
    const TRowShape shape = reader->Shape();
    if (!reader->Sequential() || qint64(shape.Width) * shape.Height < Threshold.load()) return std::nullopt;
    const QByteArray head = JpegHead(path);
    if (head.isEmpty()) return std::nullopt;
    TStreamSource source;
    source.Metadata = ReadImageMetadata(head, Collector(source.Losses));
    if (source.Metadata.Orientation != 1) return std::nullopt;
    source.Reader = std::move(reader);
    return source;
}

std::optional<TStreamSource> OpenBmp(const QString& path) {
    auto reader = std::make_unique<TBmpRowReader>(path, MaxStreamedPixels());
    const TRowShape shape = reader->Shape();
    if (!reader->Streams() || qint64(shape.Width) * shape.Height < Threshold.load()) return std::nullopt;
    TStreamSource source;
    source.Reader = std::move(reader);
    return source;
}

std::optional<TStreamSource> OpenTiff(const QString& path) {
    auto reader = std::make_unique<TTiffRowReader>(path, MaxStreamedPixels());
    const TRowShape shape = reader->Shape();
    if (!reader->Streams() || qint64(shape.Width) * shape.Height < Threshold.load()) return std::nullopt;
    TStreamSource source;
    if (const int pages = reader->Pages(); pages > 1)
        source.Losses.append(QStringLiteral("only the first of %1 pages was converted").arg(pages));
    // The directories are read where they lie; the pixels between them are not touched.
    QFile file(path);
    const uchar* mapped = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
    if (!mapped) return std::nullopt;
    source.Metadata = ReadTiffMetadata(QByteArrayView(reinterpret_cast<const char*>(mapped), file.size()),
                                       Collector(source.Losses));
    // The directory's own orientation counts, and it is upright.
    source.Metadata.Orientation = 1;
    source.SampleBits = reader->SixteenBits() ? 16 : 8;
    source.Reader = std::move(reader);
    return source;
}

std::optional<TStreamSource> OpenSourceOf(const ConversionJob& job) {
    if (!StreamsTarget(job.TargetFormat) || !NotResized(job)) return std::nullopt;
    // The whole-picture way reads PNG, JPEG and BMP files as their extension names them;
    // so does this one.
    if (job.SourceFormat != FormatTag::TIFF && PictureFileFormat(job.SourcePath) != job.SourceFormat)
        return std::nullopt;
    try {
        switch (job.SourceFormat) {
        case FormatTag::PNG:
            return OpenPng(job.SourcePath);
        case FormatTag::JPEG:
            return OpenJpeg(job.SourcePath);
        case FormatTag::BMP:
            return OpenBmp(job.SourcePath);
        case FormatTag::TIFF:
            return OpenTiff(job.SourcePath);
        default:
            return std::nullopt;
        }
    } catch (const ConversionError&) {
        // The whole-picture way refuses the file with its reason, before it allocates.
        return std::nullopt;
    }
}

// A BMP file holds transparency in a layout of its own, chosen by whether any pixel uses
// it: only the whole picture can tell.
std::optional<TStreamSource> OpenSource(const ConversionJob& job) {
    std::optional<TStreamSource> source = OpenSourceOf(job);
    if (source && job.TargetFormat == FormatTag::BMP && source->Reader->Shape().HasAlpha) return std::nullopt;
    return source;
}

int BandRows(int width) {
    if (const int fixed = FixedBandRows.load(); fixed > 0) return fixed;
    return int(std::max<qint64>(LeastBandRows, BandBytes / (qint64(width) * 4)));
}

std::unique_ptr<TRowWriter> WriterFor(const ConversionJob& job, const TRowShape& shape,
                                      const TImageMetadata& metadata) {
    switch (job.TargetFormat) {
    case FormatTag::JPEG:
        return std::make_unique<TJpegRowWriter>(job.OutputPath, shape, job.Settings.JpegQuality,
                                                ChromaOf(job.Settings), metadata, job.ReportLoss);
    case FormatTag::BMP:
        return std::make_unique<TBmpRowWriter>(job.OutputPath, shape);
    case FormatTag::TIFF:
        return std::make_unique<TTiffRowWriter>(job.OutputPath, shape,
                                                static_cast<TiffCompression>(job.Settings.TiffCompression),
                                                metadata, job.ReportLoss);
    default:
        return std::make_unique<TPngRowWriter>(job.OutputPath, shape, metadata);
    }
}

bool AnyTransparency(const std::uint8_t* pixels, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i)
        if (pixels[i * 4 + 3] != 255) return true;
    return false;
}

TModifyProgress Stream(const ConversionJob& job, TStreamSource& source, int sourceBits) {
    for (const QString& loss : std::as_const(source.Losses))
        job.ReportLoss(loss);
    if (sourceBits > 0 && source.SampleBits > 8) source.SampleBits = sourceBits;
    if (source.SampleBits > 8)
        job.ReportLoss(QStringLiteral("%1-bit samples reduced to 8 bits").arg(source.SampleBits));
    TImageMetadata metadata = source.Metadata;
    std::unique_ptr<TSrgbConversion> toSrgb;
    if (FitMetadataToTarget(metadata, job.TargetFormat, job.ReportLoss) == TProfileFit::ConvertToSrgb)
        toSrgb = std::make_unique<TSrgbConversion>(metadata.Icc);
    if (!ImageCodecFor(job.TargetFormat)->HoldsMetadata()) metadata.Icc.clear();

    TRowReader& reader = *source.Reader;
    const TRowShape shape = reader.Shape();
    const TImageCodec* target = ImageCodecFor(job.TargetFormat);
    const bool flatten = shape.HasAlpha && target->Transparency() == TTransparency::None;
    TRowShape written = shape;
    if (flatten) written.HasAlpha = false;
    const std::unique_ptr<TRowWriter> writer = WriterFor(job, written, metadata);

    const int band = std::min(shape.Height, BandRows(shape.Width));
    // Two bands: the next one is read on a thread of its own while this one is encoded, as
    // decoding and encoding each keep a core busy.
    std::vector<std::uint8_t> bands[2] = {std::vector<std::uint8_t>(std::size_t(band) * shape.Width * 4),
                                          std::vector<std::uint8_t>(std::size_t(band) * shape.Width * 4)};
    bool transparent = false;
    const auto read = [&](int slot, int y) {
        const int count = std::min(band, shape.Height - y);
        std::uint8_t* rows = bands[slot].data();
        reader.ReadRows(rows, count);
        const qsizetype pixels = qsizetype(count) * shape.Width;
        if (shape.HasAlpha && !transparent) transparent = AnyTransparency(rows, pixels);
        if (flatten) FlattenPixelsOver(rows, pixels, 255, 255, 255);
        if (toSrgb)
            for (int i = 0; i < count; ++i)
                toSrgb->ConvertRow(rows + qsizetype(i) * shape.Width * 4, shape.Width);
    };
    int percent = -1;
    std::future<void> next = std::async(std::launch::async, read, 0, 0);
    for (int y = 0, slot = 0; y < shape.Height; y += band, slot ^= 1) {
        next.get();
        if (job.CheckCancelled()) return TModifyProgress::Cancelled;
        const int count = std::min(band, shape.Height - y);
        if (y + count < shape.Height) next = std::async(std::launch::async, read, slot ^ 1, y + count);
        writer->WriteRows(bands[slot].data(), count);
        const int done = int(qint64(y + count) * 100 / shape.Height);
        if (done != percent) job.SetItemPercent(percent = done);
    }
    reader.Finish();
    if (flatten && transparent)
        job.ReportLoss(QStringLiteral("transparency flattened onto white: %1 holds none")
                           .arg(FormatName(job.TargetFormat)));
    writer->Finish();
    return TModifyProgress::Finalised;
}

} // namespace

std::optional<TModifyProgress> ConvertStreamed(const ConversionJob& job, int sourceBits) {
    if (const std::optional<TLosslessTurn> turn = LosslessTurnOf(job))
        if (const std::optional<TModifyProgress> turned = TurnLosslessly(*turn, job)) return turned;
    std::optional<TStreamSource> source = OpenSource(job);
    if (!source) return std::nullopt;
    return Stream(job, *source, sourceBits);
}

std::optional<qint64> StreamedMemory(const ConversionJob& job) {
    if (const std::optional<TLosslessTurn> turn = LosslessTurnOf(job)) return turn->Memory;
    const std::optional<TStreamSource> source = OpenSource(job);
    if (!source) return std::nullopt;
    const TRowShape shape = source->Reader->Shape();
    const qint64 row = qint64(shape.Width) * 4;
    // Two bands (one read while the other is written), the PNG writer's filtered band and
    // its compressed parts, the rows a JPEG codec keeps for its chroma, and a TIFF writer's
    // strip of some hundred kilobytes, raw and compressed.
    return row * std::min(shape.Height, BandRows(shape.Width)) * 4 + row * 32 + FixedBytes;
}

qint64 StreamingThreshold() {
    return Threshold.load();
}

void SetStreamingThreshold(qint64 pixels) {
    Threshold.store(pixels);
}

qint64 MaxStreamedPixels() {
    return MaxPicturePixels() * 16;
}

void SetStreamingBandRows(int rows) {
    FixedBandRows.store(rows);
}

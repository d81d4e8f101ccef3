// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/PictureFile.h"

#include "converter/engine/ConversionJob.h"
#include "converter/engine/OutputFile.h"
#include "converter/images/Bitmap.h"
#include "converter/images/GifImage.h"
#include "converter/images/JpegImage.h"
#include "converter/images/PngImage.h"

#include <QFile>

namespace {

// Every file error here becomes a ConversionError whose text starts with the file's name, e.g.
// "photo.png: the file is too large for a picture".
[[noreturn]] void FailFile(const QFile& file, const QString& why) {
    throw ConversionError(QStringLiteral("%1: %2").arg(file.fileName(), why).toStdString());
}

} // namespace

// The reader's constructor has already refused anything over MaxPictureFileBytes, so one Read
// sized to the whole file is bounded by that limit.
QByteArray ReadPictureFile(const QString& path) {
    TPictureFileReader file(path);
    return file.Read(file.Size());
}

TPictureFileReader::TPictureFileReader(const QString& path) : FFile(path) {
    if (!FFile.open(QIODevice::ReadOnly)) FailFile(FFile, FFile.errorString());
    // The size is checked only after the open succeeds, so a missing file reports QFile's own
    // error text rather than a size.
    if (FFile.size() > MaxPictureFileBytes)
        FailFile(FFile, QStringLiteral("the file is too large for a picture"));
}

qint64 TPictureFileReader::Size() const {
    return FFile.size();
}

// The buffer is sized for the whole request, but QFile::read may return less per call, so reading
// loops. A zero return means end of file, and the array is cut to what arrived: asking for 100
// bytes with 60 left returns 60, and the next call returns none.
QByteArray TPictureFileReader::Read(qint64 bytes) {
    QByteArray data(bytes, Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes) {
        const qint64 n = FFile.read(data.data() + got, bytes - got);
        if (n < 0) FailFile(FFile, FFile.errorString());
        if (n == 0) break;
        got += n;
    }
    data.truncate(got);
    return data;
}

void WritePictureFile(const QString& path, QByteArrayView data) {
    WritePictureFile(path, {data});
}

// The parts go in order through one writer. An exception from any Write skips Finish and
// propagates to the caller.
void WritePictureFile(const QString& path, std::initializer_list<QByteArrayView> parts) {
    TPictureFileWriter file(path);
    for (const QByteArrayView data : parts)
        file.Write(data);
    file.Finish();
}

TPictureFileWriter::TPictureFileWriter(const QString& path) : FPath(path) {}

TPictureFileWriter::~TPictureFileWriter() = default;

// Every public call goes through Open, so the file is created by whichever call comes first.
// Finish alone still creates it, empty.
void TPictureFileWriter::Open() {
    if (!FFile) FFile = std::make_unique<TOutputFile>(FPath);
}

void TPictureFileWriter::Write(QByteArrayView data) {
    Open();
    FFile->Write(data);
}

void TPictureFileWriter::WriteAt(qint64 offset, QByteArrayView data) {
    Open();
    FFile->WriteAt(offset, data);
}

void TPictureFileWriter::Finish() {
    Open();
    FFile->Close();
}

// The text after the last dot counts as the extension only when that dot follows the last '/':
// "shots.v2/photo" has none and reads as BMP, while "a.JPEG" is lowercased and reads as JPEG.
FormatTag PictureFileFormat(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString ext = dot > slash ? path.mid(dot + 1).toLower() : QString();
    if (ext == QLatin1String("png")) return FormatTag::PNG;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return FormatTag::JPEG;
    if (ext == QLatin1String("gif")) return FormatTag::GIF;
    return FormatTag::BMP;
}

std::unique_ptr<TGraphic> PictureClassFor(const QString& path) {
    switch (PictureFileFormat(path)) {
    case FormatTag::PNG:
        return std::make_unique<TPngImage>();
    case FormatTag::JPEG:
        return std::make_unique<TJpegImage>();
    case FormatTag::GIF:
        return std::make_unique<TGifImage>();
    default:
        return std::make_unique<TBitmap>();
    }
}

// The class is picked by the name alone, not the bytes. A read failure throws before any decoding,
// and the decoder's own errors propagate from LoadFromBytes.
std::unique_ptr<TGraphic> LoadPictureFile(const QString& path) {
    auto picture = PictureClassFor(path);
    picture->LoadFromBytes(ReadPictureFile(path));
    return picture;
}

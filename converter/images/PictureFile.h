// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing whole picture files, and the choice of image class by extension.
#include "converter/engine/FormatCatalogue.h"
#include "converter/images/Graphic.h"

class TOutputFile;

#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>
#include <memory>

// The largest file a picture is read from; nothing we decode needs more.
constexpr qint64 MaxPictureFileBytes = qint64(1) << 31;

// Throws ConversionError when the file cannot be read or is larger than MaxPictureFileBytes.
QByteArray ReadPictureFile(const QString& path);
// A picture file read piece by piece, for decoders that take their input as it comes.
// Throws ConversionError when the file cannot be read or is larger than MaxPictureFileBytes.
class TPictureFileReader {
  public:
    explicit TPictureFileReader(const QString& path);
    qint64 Size() const;
    // The next `bytes` bytes, fewer only at the end of the file, none after it.
    QByteArray Read(qint64 bytes);

  private:
    QFile FFile;
};

// Creates or replaces the file with exactly `data`. Throws ConversionError.
void WritePictureFile(const QString& path, QByteArrayView data);
// The same for a file made of parts, written one after the other.
void WritePictureFile(const QString& path, std::initializer_list<QByteArrayView> parts);

// A picture file written piece by piece, for encoders that hand their output over as they
// make it instead of holding the whole file. The file is created or replaced by the first
// Write (or Finish), so an encoder that refuses the picture before its first piece leaves
// nothing behind. Every call throws ConversionError when the file cannot be written; the
// file is complete only after Finish.
class TPictureFileWriter {
  public:
    explicit TPictureFileWriter(const QString& path);
    ~TPictureFileWriter();
    void Write(QByteArrayView data);
    // Writes at `offset` from the start (TOutputFile::WriteAt).
    void WriteAt(qint64 offset, QByteArrayView data);
    void Finish();

  private:
    void Open();
    QString FPath;
    // Made with the first piece, so a picture refused before it leaves no file.
    std::unique_ptr<TOutputFile> FFile;
};

// The format a picture file is read as by its extension: PNG, JPEG ("jpg", "jpeg"), GIF,
// and BMP for "bmp" and anything else; compared ignoring case.
FormatTag PictureFileFormat(const QString& path);
// The class of PictureFileFormat(path).
std::unique_ptr<TGraphic> PictureClassFor(const QString& path);
// Reads the whole file and decodes it with the class its extension names.
std::unique_ptr<TGraphic> LoadPictureFile(const QString& path);

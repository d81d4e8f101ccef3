// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One codec per image format, as libvips keeps one loader and saver per format: the image
// converter finds it by tag in ImageCodecs.h and leaves the format's own ways to it.
#include "converter/engine/ConversionJob.h"
#include "converter/images/Graphic.h"
#include "converter/images/ImageMetadata.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

using LossReport = std::function<void(const QString&)>;

// Transparency a format holds: none, each pixel either transparent or opaque, or any degree.
enum class TTransparency { None, OnOrOff, Full };

// The frames of an animated source, of which the picture is one.
struct TAnimation {
    int Frames = 1;
    // Whether the picture is the animation's first frame rather than a still shown by
    // readers without animation (an animated PNG's may be either).
    bool StillIsFirstFrame = true;
};

// A source as it is meant to be seen, with what its file carries besides the pixels.
struct TDecodedPicture {
    std::unique_ptr<TGraphic> Picture;
    TImageMetadata Metadata;
    // Bits per sample of the source; pictures are held at eight.
    int SampleBits = 8;
    TAnimation Animation;
    // Given another size than the source's on the way: the source's own bytes no longer fit.
    bool Resized = false;
};

class TImageCodec {
  public:
    virtual ~TImageCodec() = default;

    virtual FormatTag Format() const = 0;
    virtual bool CanRead() const { return true; }
    virtual bool CanWrite() const { return true; }
    // Whether the format's files hold EXIF, XMP and a colour profile.
    virtual bool HoldsMetadata() const { return false; }
    // How much of a picture's transparency the format's files hold.
    virtual TTransparency Transparency() const { return TTransparency::Full; }
    // Whether this format's files keep every frame of the job's animated source.
    virtual bool KeepsAnimationOf(const ConversionJob&) const { return false; }

    // The picture in the file at `path`, upright. Throws ConversionError.
    virtual TDecodedPicture Decode(const QString& path, const LossReport& reportLoss) const = 0;
    // Writes the picture in this format at job.OutputPath; the pairing with
    // job.SourceFormat may change how. Throws ConversionError.
    virtual void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const = 0;
};

// Writes an encoded file with its metadata inserted, around the insert rather than
// through a copy of what may be a hundred megabytes.
void WriteWithInsert(const QString& path, const QByteArray& file,
                     const std::function<TMetadataInsert(const QByteArray&)>& insertFor);

// Assigns through a bitmap first, as some pairings do.
void AssignThroughBitmap(TGraphic& target, const TGraphic& picture, bool throughBitmap);

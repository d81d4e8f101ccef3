// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// libheif's two command-line tools: heif-convert decodes a HEIC file into PNG or
// JPEG, heif-enc encodes a PNG or JPEG file into HEIC. They are started directly
// with an argument vector, never through a shell, so any path works as it is.
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

// How long a tool may run before it is killed: a damaged file can keep one busy for
// good, and a larger picture takes longer.
struct THeifTimeLimit {
    std::chrono::milliseconds Base{10000};
    std::chrono::milliseconds PerMegapixel{2000};
    // The limit for a picture of `pixels` (0 when unknown); no picture counts beyond the
    // image converter's own pixel limit, so a header cannot lift the limit for good.
    std::chrono::milliseconds For(qint64 pixels) const;
};

// What decoding a file took that the caller names to the user.
struct THeifDecodeNotes {
    int Pictures = 1;            // the file's own pictures, of which the primary one was decoded
    bool ProfileLeftOut = false; // decoded without its colour profile, which the tool refused
};

class THeifTools {
  public:
    static constexpr const char* DecoderName = "heif-convert";
    static constexpr const char* EncoderName = "heif-enc";
    // When set, names the only folder the tools are looked for in (tests point it
    // at an empty folder to see how a machine without the tools behaves).
    static constexpr const char* FolderVariable = "FORMSHIFT_HEIF_TOOLS";

    THeifTools() = default;
    THeifTools(QString decoder, QString encoder);

    // Both tools, each beside the program first, then on PATH; a missing one is empty.
    static THeifTools Locate();
    static QStringList SearchFolders();
    // The first executable file called `name` in `folders`, or empty.
    static QString FindTool(const QString& name, const QStringList& folders);

    const THeifTimeLimit& TimeLimit() const { return FTimeLimit; }
    void SetTimeLimit(const THeifTimeLimit& limit) { FTimeLimit = limit; }

    const QString& Decoder() const { return FDecoder; }
    const QString& Encoder() const { return FEncoder; }
    bool HasDecoder() const { return !FDecoder.isEmpty(); }
    bool HasEncoder() const { return !FEncoder.isEmpty(); }

    // The tools' argument vectors: options, then the paths, made absolute so that a
    // name beginning with "-" is never taken for an option.
    static QStringList DecoderArguments(const QStringList& options, const QString& source,
                                        const QString& output);
    static QStringList EncoderArguments(const QStringList& options, const QString& input,
                                        const QString& output);

    // Decodes `source` into a PNG or JPEG file (chosen by the extension of `output`)
    // at `output`. The tool writes into a private folder made inside `scratchFolder`
    // and only its complete result is moved to `output`: a HEIC holding several
    // pictures makes it write numbered files, of which the primary picture's is taken.
    // A file the tool cannot decode with its colour profile is decoded again without.
    // True when `output` was written; false for a missing or failing tool, and when
    // `output` exists already, with the reason in `why` (the tool's own words where it
    // said any).
    // `cancelled` is asked while the tool runs; when it answers true the tool is
    // killed and nothing is written. So it is when the tool outlives the time limit
    // for a picture of `pixels`, which `why` then names.
    bool Decode(const QString& source, const QString& output, const QStringList& options,
                const QString& scratchFolder, const std::function<bool()>& cancelled = {},
                QString* why = nullptr, qint64 pixels = 0, THeifDecodeNotes* notes = nullptr) const;
    // Encodes the PNG or JPEG file `input` into HEIC at `output`, which must not exist
    // yet; true when written.
    bool Encode(const QString& input, const QString& output, const QStringList& options,
                const std::function<bool()>& cancelled = {}, QString* why = nullptr, qint64 pixels = 0) const;

  private:
    QString FDecoder;
    QString FEncoder;
    THeifTimeLimit FTimeLimit;
};

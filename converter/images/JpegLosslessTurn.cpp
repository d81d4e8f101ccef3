// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/JpegLosslessTurn.h"

#include "converter/images/JpegCodec.h"
#include "converter/images/MetadataFit.h"
#include "converter/images/PictureFile.h"
#include "converter/images/Raster.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <string>
#include <turbojpeg.h>
#include <vector>

namespace {

// The samplings TurboJPEG names (4:4:4, 4:2:2, 4:2:0, 4:4:0, 4:1:1); it refuses others.
bool KnownSampling(const TJpegFrame& frame) {
    if (frame.Components.size() == 1) return true;
    if (frame.Components.size() != 3) return false;
    for (std::size_t i = 1; i < 3; ++i)
        if (frame.Components[i].H != 1 || frame.Components[i].V != 1) return false;
    const int h = frame.Components[0].H, v = frame.Components[0].V;
    return (v == 1 && (h == 1 || h == 2 || h == 4)) || (v == 2 && (h == 1 || h == 2));
}

int OperationFor(int orientation) {
    switch (orientation) {
    case 2:
        return TJXOP_HFLIP;
    case 3:
        return TJXOP_ROT180;
    case 4:
        return TJXOP_VFLIP;
    case 5:
        return TJXOP_TRANSPOSE;
    case 6:
        return TJXOP_ROT90;
    case 7:
        return TJXOP_TRANSVERSE;
    case 8:
        return TJXOP_ROT270;
    default:
        return TJXOP_NONE;
    }
}

// Whether the turn moves every block whole, as libjpeg-turbo's own test for TJXOPT_PERFECT
// decides it: partial MCUs at the right or bottom edge cannot go to the left or top.
bool Perfect(int operation, int width, int height, int mcuWidth, int mcuHeight) {
    const bool wholeColumns = width % mcuWidth == 0, wholeRows = height % mcuHeight == 0;
    switch (operation) {
    case TJXOP_HFLIP:
    case TJXOP_ROT270:
        return wholeColumns;
    case TJXOP_VFLIP:
    case TJXOP_ROT90:
        return wholeRows;
    case TJXOP_ROT180:
    case TJXOP_TRANSVERSE:
        return wholeColumns && wholeRows;
    default:
        return true;
    }
}

// The file made is about as large as the file read; the buffer is given that much and a
// quarter more, which the system backs only as far as it is written.
qint64 OutputAllowance(qint64 fileBytes) {
    return fileBytes + fileBytes / 4 + 64 * 1024;
}

// TurboJPEG's state, the Huffman tables, the metadata.
constexpr qint64 FixedBytes = 4 * 1024 * 1024;
// Of the transform's time, about this share has passed when it hands over the first row of
// turned blocks: reading the source's coefficients and turning them (measured on 144 MP
// pictures of 4:2:0 and 4:4:4); writing the file takes the rest.
constexpr int ReadAndTurnedPercent = 80;

struct TFilterState {
    const ConversionJob* Job = nullptr;
    qint64 TotalBlocks = 1;
    qint64 DoneBlocks = 0;
    int Percent = -1;
    bool Cancelled = false;
    // Exceptions must not cross TurboJPEG's frames: kept and thrown after it returned.
    std::exception_ptr Failure;
};

// Called for each row of turned blocks of each component, after every coefficient was read and
// turned, before any is written: moves the row's percent, and a -1 stops the transform.
int OnBlockRow(short*, tjregion arrayRegion, tjregion, int, int, tjtransform* transform) {
    auto& state = *static_cast<TFilterState*>(transform->data);
    try {
        if (state.Job->CheckCancelled()) {
            state.Cancelled = true;
            return -1;
        }
        state.DoneBlocks += arrayRegion.w / 8;
        const int percent = int(std::min<qint64>(
            ReadAndTurnedPercent, state.DoneBlocks * ReadAndTurnedPercent / state.TotalBlocks));
        if (percent != state.Percent) state.Job->SetItemPercent(state.Percent = percent);
        return 0;
    } catch (...) {
        state.Failure = std::current_exception();
        return -1;
    }
}

struct TTurbo {
    tjhandle Handle = tjInitTransform();
    // The buffer handed to TurboJPEG, and the one it gives back: another when it had to grow.
    unsigned char* Given = nullptr;
    unsigned char* Output = nullptr;
    ~TTurbo() {
        if (Output != Given) tjFree(Output);
        tjFree(Given);
        if (Handle) tjDestroy(Handle);
    }
};

} // namespace

std::optional<TLosslessTurn> PlanLosslessTurn(QByteArrayView head, qint64 fileBytes, qint64 leastPixels) {
    const std::optional<TJpegFrame> frame = ReadJpegFrame(head);
    // Baseline and extended sequential Huffman-coded files of 8-bit samples, of light.
    if (!frame || (frame->Marker != 0xC0 && frame->Marker != 0xC1) || frame->Precision != 8 ||
        !KnownSampling(*frame) || frame->Width <= 0 || frame->Height <= 0)
        return std::nullopt;
    const qint64 pixels = qint64(frame->Width) * frame->Height;
    // The whole-picture way refuses what is beyond its limit or far larger than the file holds.
    if (pixels < leastPixels || pixels > MaxPicturePixels() || pixels / 1024 > fileBytes) return std::nullopt;
    TLosslessTurn turn;
    turn.Metadata = ReadImageMetadata(head, [&turn](const QString& loss) { turn.Losses.append(loss); });
    turn.Operation = OperationFor(turn.Metadata.Orientation);
    if (turn.Operation == TJXOP_NONE) return std::nullopt;
    int maxH = 1, maxV = 1;
    for (const TJpegFrame::TComponent& component : frame->Components) {
        maxH = std::max(maxH, component.H);
        maxV = std::max(maxV, component.V);
    }
    // A single component is stored in blocks of its own, whatever sampling it declares.
    if (frame->Components.size() == 1) maxH = maxV = 1;
    if (!Perfect(turn.Operation, frame->Width, frame->Height, 8 * maxH, 8 * maxV)) return std::nullopt;
    turn.Width = frame->Width;
    turn.Height = frame->Height;
    const qint64 mcuColumns = (frame->Width + 8 * maxH - 1) / (8 * maxH);
    const qint64 mcuRows = (frame->Height + 8 * maxV - 1) / (8 * maxV);
    for (const TJpegFrame::TComponent& component : frame->Components)
        turn.CoefficientBlocks += frame->Components.size() == 1
                                      ? mcuColumns * mcuRows
                                      : mcuColumns * component.H * mcuRows * component.V;
    // 64 coefficients of 2 bytes a block. A mirror left to right is made within the source's
    // blocks; every other turn writes into blocks of its own.
    const qint64 coefficients = turn.CoefficientBlocks * 128 * (turn.Operation == TJXOP_HFLIP ? 1 : 2);
    // Turned whole, the picture is held twice, decoded and turned: 8 bytes a pixel. Full
    // chroma's coefficients take more, so such a file goes that way, where it takes less.
    if (coefficients >= pixels * 8) return std::nullopt;
    turn.Memory = fileBytes + coefficients + OutputAllowance(fileBytes) + FixedBytes;
    return turn;
}

std::optional<TModifyProgress> TurnLosslessly(const TLosslessTurn& turn, const ConversionJob& job) {
    const QByteArray file = ReadPictureFile(job.SourcePath);
    TTurbo turbo;
    if (!turbo.Handle) throw ConversionError(std::string("JPEG: ") + tjGetErrorStr2(nullptr));
    TFilterState state;
    state.Job = &job;
    state.TotalBlocks = std::max<qint64>(1, turn.CoefficientBlocks);
    tjtransform transform{};
    transform.op = turn.Operation;
    transform.options = TJXOPT_PERFECT | TJXOPT_COPYNONE;
    transform.data = &state;
    transform.customFilter = OnBlockRow;
    unsigned long outputBytes = 0;
    if (const qint64 allowance = OutputAllowance(file.size()); allowance <= INT_MAX) {
        turbo.Given = tjAlloc(int(allowance));
        if (turbo.Given) outputBytes = static_cast<unsigned long>(allowance);
    }
    turbo.Output = turbo.Given;
    // The first warning stops it, so that a warning tells what went wrong.
    const int failed = tjTransform(turbo.Handle, reinterpret_cast<const unsigned char*>(file.constData()),
                                   static_cast<unsigned long>(file.size()), 1, &turbo.Output, &outputBytes,
                                   &transform, TJFLAG_STOPONWARNING);
    if (state.Failure) std::rethrow_exception(state.Failure);
    if (state.Cancelled) return TModifyProgress::Cancelled;
    if (failed) {
        const std::string why = tjGetErrorStr2(turbo.Handle);
        // Refusals before any data is read.
        if (why.find("not perfect") != std::string::npos || why.find("subsampling") != std::string::npos)
            return std::nullopt;
        if (tjGetErrorCode(turbo.Handle) == TJERR_WARNING) {
            if (why.find("Premature end of JPEG file") != std::string::npos)
                throw ConversionError("JPEG: the file is cut short");
            // Damaged data within the scan: the whole-picture way shows the picture as viewers
            // do. It reads the file again, past the budget taken for this way.
            return std::nullopt;
        }
        throw ConversionError("JPEG: " + why);
    }
    if (job.CheckCancelled()) return TModifyProgress::Cancelled;

    TImageMetadata metadata = turn.Metadata;
    for (const QString& loss : std::as_const(turn.Losses))
        job.ReportLoss(loss);
    FitMetadataToTarget(metadata, FormatTag::JPEG, job.ReportLoss);
    const QByteArray made =
        QByteArray::fromRawData(reinterpret_cast<const char*>(turbo.Output), qsizetype(outputBytes));
    const TMetadataInsert insert = JpegMetadataInsert(made, metadata, job.ReportLoss);
    TPictureFileWriter writer(job.OutputPath);
    writer.Write(QByteArrayView(made).first(insert.At));
    writer.Write(insert.Bytes);
    writer.Write(QByteArrayView(made).sliced(insert.At));
    writer.Finish();
    job.ReportLoss(QStringLiteral("turned without re-encoding: the source's quality and chroma were kept"));
    const bool sideways = turn.Operation == TJXOP_TRANSPOSE || turn.Operation == TJXOP_TRANSVERSE ||
                          turn.Operation == TJXOP_ROT90 || turn.Operation == TJXOP_ROT270;
    job.ReportPictureSize(sideways ? QSize(turn.Height, turn.Width) : QSize(turn.Width, turn.Height));
    job.SetItemPercent(100);
    return TModifyProgress::Finalised;
}

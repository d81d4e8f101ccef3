// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the engine on large inputs: Base64 of a multi-gigabyte file (speed and
// peak memory) and a job list of 100,000 files (adding, preparing, memory).
//   engine_bench base64 [size-in-MiB] [folder]
//   engine_bench joblist [count]
#include "converter/engine/Base64.h"
#include "converter/engine/ConversionDriver.h"
#include "converter/engine/JobList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <random>
#include <sys/resource.h>

namespace {

// Reads the resident size from a line such as VmRSS: 12345 kB; mid(6) drops the label, and
// trimming and splitting on spaces leave 12345. Returns -1 when the file cannot be opened or has
// no such line.
long CurrentRssKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// ru_maxrss is the highest resident size the process has reached so far, in KiB on Linux, so it
// never goes down.
long PeakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The fixed seed 42 gives the same bytes every time; each pass fills 1 << 17 words, 1 MiB, and
// writes only what is still due, so a 1.5 MiB file is written as 1048576 then 524288 bytes.
void WriteRandomFile(const QString& path, qint64 size) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    std::mt19937_64 random(42);
    std::vector<std::uint64_t> block(1 << 17);
    for (qint64 written = 0; written < size;) {
        for (auto& word : block)
            word = random();
        const qint64 chunk = std::min<qint64>(size - written, qint64(block.size() * 8));
        file.write(reinterpret_cast<const char*>(block.data()), chunk);
        written += chunk;
    }
}

int BenchBase64(qint64 mib, const QString& folder) {
    // The scratch folder and everything in it are removed when scratch goes out of scope.
    QTemporaryDir scratch(folder + "/engine-bench-XXXXXX");
    const QString source = scratch.filePath("data.bin");
    const QString text = scratch.filePath("data.bin.b64");
    const QString back = scratch.filePath("back.bin");
    // MiB to bytes: the default 1024 becomes 1073741824.
    const qint64 size = mib << 20;
    WriteRandomFile(source, size);
    // Taken after the source is written, so the figure for before the run already includes writing
    // it.
    const long baseline = PeakRssKiB();

    QElapsedTimer clock;
    clock.start();
    EncodeBase64File(source, text);
    const double encodeSeconds = clock.nsecsElapsed() / 1e9;
    clock.restart();
    DecodeBase64File(text, back);
    const double decodeSeconds = clock.nsecsElapsed() / 1e9;

    const long runPeak = PeakRssKiB();
    // The same bytes through memory only, and a plain copy: the I/O ceiling of this disk.
    QFile whole(source);
    whole.open(QIODevice::ReadOnly);
    const QByteArray first = whole.read(256 << 20);
    QByteArray encoded;
    // Room for four characters per three bytes, two more per 57 input bytes and 16 spare; for 256
    // MiB that is 357913940 + 9418786 + 16.
    encoded.reserve(first.size() / 3 * 4 + first.size() / 57 * 2 + 16);
    clock.restart();
    // Touch the output's pages first: measure encoding, not page faults.
    std::memset(encoded.data(), 0, encoded.capacity());
    clock.restart();
    Base64Encoder memoryEncoder;
    memoryEncoder.Update(first, encoded);
    memoryEncoder.Finish(encoded);
    const double memorySeconds = clock.nsecsElapsed() / 1e9;
    clock.restart();
    QFile::copy(source, scratch.filePath("copy.bin"));
    const double copySeconds = clock.nsecsElapsed() / 1e9;
    // The in-memory rate counts only the first 256 MiB read, less for a smaller file, while the
    // copy rate counts the whole file.
    std::printf("in memory: encode %.0f MB/s; plain file copy of the source %.0f MB/s\n",
                first.size() / memorySeconds / 1e6, size / copySeconds / 1e6);

    // Only the sizes of the source and the decoded file are compared, not their bytes.
    const bool same = QFileInfo(back).size() == size;
    std::printf("base64 %lld MiB: encode %.2f s (%.0f MB/s), decode %.2f s (%.0f MB/s of text), "
                "peak RSS %ld MiB (before the run %ld MiB), sizes %s\n",
                static_cast<long long>(mib), encodeSeconds, size / encodeSeconds / 1e6, decodeSeconds,
                QFileInfo(text).size() / decodeSeconds / 1e6, runPeak / 1024, baseline / 1024,
                same ? "match" : "DIFFER");
    return same ? 0 : 1;
}

struct QuietView : TDriverView {};

int BenchJobList(int count) {
    const long before = CurrentRssKiB();
    QElapsedTimer clock;
    clock.start();
    TJobList jobs;
    QStringList files;
    // Numbers are zero-padded to six digits, so row 42 is IMG_000042.JPG.
    for (int i = 0; i < count; ++i)
        files << QStringLiteral("/home/someone/Pictures/Holiday 2026/IMG_%1.JPG").arg(i, 6, 10, QChar('0'));
    jobs.Append(files);
    const double addSeconds = clock.nsecsElapsed() / 1e9;
    clock.restart();
    jobs.Append(QStringLiteral("/home/someone/Pictures/one more.JPG"));
    const double appendSeconds = clock.nsecsElapsed() / 1e9;
    clock.restart();
    jobs.Remove(0);
    const double removeSeconds = clock.nsecsElapsed() / 1e9;
    // The memory figure is the growth since the function began and still includes the files list,
    // which stays alive until the return.
    std::printf("job list of %d files: add %.1f ms, append one more %.3f ms, "
                "remove first row %.2f ms, memory %.1f MiB\n",
                count, addSeconds * 1e3, appendSeconds * 1e3, removeSeconds * 1e3,
                (CurrentRssKiB() - before) / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // No mode means joblist; base64 defaults to 1024 MiB in /tmp and joblist to 100000 files; any
    // other word prints the usage and exits with 2.
    const QString mode = argc > 1 ? argv[1] : "joblist";
    if (mode == "base64")
        return BenchBase64(argc > 2 ? std::atoll(argv[2]) : 1024, argc > 3 ? argv[3] : "/tmp");
    if (mode == "joblist") return BenchJobList(argc > 2 ? std::atoi(argv[2]) : 100000);
    std::fprintf(stderr, "usage: engine_bench base64 [MiB] [folder] | joblist [count]\n");
    return 2;
}

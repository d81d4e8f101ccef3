// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/FileIntake.h"

#include "converter/app/CommandLine.h"
#include "converter/engine/FolderListing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QMetaObject>
#include <array>

namespace {

// Files are handed to the list in pieces at least this far apart, so a huge folder
// grows the list a few times a second instead of once per sub-folder.
constexpr int HandOverMs = 100;
// Either bound triggers a hand-over, the elapsed time or a batch this large, whichever comes
// first.
constexpr qsizetype HandOverFiles = 20000;

} // namespace

TFileIntake::TFileIntake(TJobList& jobs, const TFormshiftDialogs& dialogs,
                         std::function<void(const QString&)> reportError, QObject* parent)
    : QObject(parent), FJobs(jobs), FDialogs(dialogs), FReportError(std::move(reportError)) {}

TFileIntake::~TFileIntake() {
    // The listing thread checks this flag between paths and in the folder callback, so the join
    // below does not wait for a whole folder to be read.
    FStop = true;
    if (FThread.joinable()) FThread.join();
}

void TFileIntake::AddFiles(const QStringList& paths, std::function<void()> done) {
    QStringList files, unnamable;
    qsizetype next = 0;
    // What comes before the first folder goes in at once, unless a listing runs,
    // which must keep the order of what was added before.
    for (; FPending == 0 && next < paths.size(); ++next) {
        const QString& path = paths[next];
        const QFileInfo file(path);
        // The first folder ends the direct part; it and everything after it go to the listing
        // thread, which keeps the order.
        if (!path.isEmpty() && file.isDir()) break;
        if (IsUnnamablePath(path)) unnamable << path;
        // Missing and empty paths fall out here; an unnamable name is reported, but its file is
        // still added if it exists.
        if (!path.isEmpty() && file.isFile()) files << file.absoluteFilePath();
    }
    FJobs.Append(files);
    ReportUnnamable(unnamable);
    // No folder was met, so everything is already in the list and done runs now.
    if (next >= paths.size()) {
        if (done) done();
        return;
    }
    // Counted on the window's thread before the request is queued; Finished counts it down again.
    ++FPending;
    // Something shows at once, also while one huge folder is still being read.
    emit ListingProgress(
        QCoreApplication::translate("TFileIntake", "Listing %1…").arg(QFileInfo(paths[next]).fileName()));
    {
        const std::lock_guard lock(FMutex);
        // The depth is read now, so a setting changed later does not affect this request.
        FRequests.push_back({paths.mid(next), FFolderDepth(), std::move(done)});
        // A thread already at work will take this request from the queue.
        if (FWorking) return;
        FWorking = true;
    }
    // The old thread left its loop when it cleared FWorking; it must be joined before a new
    // std::thread is assigned, since assigning over a joinable thread terminates the program.
    if (FThread.joinable()) FThread.join();
    FThread = std::thread([this] { Work(); });
}

void TFileIntake::Work() {
    for (;;) {
        TRequest request;
        {
            const std::lock_guard lock(FMutex);
            // FWorking is cleared under the same lock AddFiles checks it under, so a request
            // queued meanwhile is either taken here or starts a new thread.
            if (FRequests.empty() || FStop) {
                FWorking = false;
                return;
            }
            request = std::move(FRequests.front());
            FRequests.pop_front();
        }
        QStringList batch;
        QString batchRoot;
        qsizetype found = 0;
        QElapsedTimer sinceHandOver;
        sinceHandOver.start();
        const auto handOver = [&](const QString& progress) {
            if (batch.isEmpty()) return;
            // Queued, so Arrived runs on the intake's own thread rather than the listing thread;
            // the batch is moved into the call and a fresh list is started after the move.
            QMetaObject::invokeMethod(
                this,
                [this, files = std::move(batch), root = batchRoot, progress] {
                    Arrived(files, root, progress);
                },
                Qt::QueuedConnection);
            batch = QStringList();
            sinceHandOver.restart();
        };
        for (const QString& path : std::as_const(request.Paths)) {
            if (FStop) return;
            const QFileInfo info(path);
            if (path.isEmpty() || !info.isDir()) {
                // A plain path after a folder closes that folder's batch, because each batch
                // carries a single root.
                if (!batchRoot.isEmpty()) handOver(QString());
                batchRoot.clear();
                batch << path;
                continue;
            }
            const QString root = QDir::cleanPath(info.absoluteFilePath());
            // A new folder closes the batch of the one before it; the same folder named twice in a
            // row continues in one batch.
            if (batchRoot != root) handOver(QString());
            batchRoot = root;
            const QString name = info.fileName().isEmpty() ? root : info.fileName();
            ListFolderFiles(root, request.Depth, [&](const QStringList& files) {
                batch += files;
                found += files.size();
                if (sinceHandOver.elapsed() >= HandOverMs || batch.size() >= HandOverFiles)
                    handOver(QCoreApplication::translate("TFileIntake", "Listing %1: %2 files")
                                 .arg(name, QLocale().toString(found)));
                // Returning false stops the listing once the intake is being destroyed.
                return !FStop.load();
            });
        }
        handOver(QString());
        // Queued after the last batch, so done runs only once all its files are in the list.
        QMetaObject::invokeMethod(
            this, [this, done = std::move(request.Done)] { Finished(done); }, Qt::QueuedConnection);
    }
}

void TFileIntake::Arrived(const QStringList& files, const QString& root, const QString& progress) {
    QStringList kept;
    kept.reserve(files.size());
    for (const QString& path : files) {
        // Names that are not UTF-8 text are kept aside and reported together when the last listing
        // finishes.
        if (IsUnnamablePath(path)) {
            FUnnamable << path;
            continue;
        }
        // A plain path handed in beside the folders is checked as AddFiles checks it.
        if (root.isEmpty()) {
            const QFileInfo file(path);
            if (file.isFile()) kept << file.absoluteFilePath();
        } else {
            kept << path;
        }
    }
    FJobs.Append(kept, root);
    if (!progress.isEmpty()) emit ListingProgress(progress);
}

void TFileIntake::Finished(const std::function<void()>& done) {
    --FPending;
    // The progress line clears and the unnamable names are reported only when no request is left.
    if (FPending == 0) {
        emit ListingProgress(QString());
        ReportUnnamable(FUnnamable);
        FUnnamable.clear();
    }
    if (done) done();
}

void TFileIntake::ReportUnnamable(const QStringList& unnamable) {
    if (unnamable.isEmpty()) return;
    FReportError(QCoreApplication::translate(
                     "TFileIntake", "These files cannot be converted, as their names are not UTF-8 text; "
                                    "rename them to convert them:\n") +
                 unnamable.join(QLatin1Char('\n')));
}

void TFileIntake::OpenFiles(QWidget* parent) {
    AddFiles(FDialogs.ChooseFiles(parent));
}

FormatTag GuessSourceFormat(const QStringList& files) {
    const auto tagOf = [](const QString& path) { return FormatFromExtension(QFileInfo(path).suffix()); };
    // Beyond a hundred files only the first file's extension counts, so large lists skip the
    // counting.
    if (files.size() > 100) return tagOf(files.first());
    std::array<int, LastFormatTag + 1> counts{};
    for (const QString& path : files)
        ++counts[static_cast<std::size_t>(tagOf(path))];
    // Starting at tag 0 with a strict comparison, a tie keeps the lower tag, tag 0 included: two
    // files of one format and one of another give the first format.
    std::size_t best = 0;
    for (std::size_t tag = 1; tag < counts.size(); ++tag) {
        if (counts[tag] > counts[best]) best = tag;
    }
    return static_cast<FormatTag>(best);
}

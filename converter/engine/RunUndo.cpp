// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/RunUndo.h"

#include "converter/engine/JobList.h"
#include "converter/engine/RunJournal.h"
#include "platform/Trash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(undoLog, "formshift.undo", QtWarningMsg)

namespace {

// Why the file at `path` is not what the run wrote there; empty when it is.
QString ChangedSince(const QString& path, const TJournalEntry& entry) {
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? QStringLiteral("it is gone already")
                               : QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return QStringLiteral("it is no longer a file");
    if (info.st_size != entry.Size)
        return QStringLiteral("changed since the run (%1 bytes, the run wrote %2)")
            .arg(info.st_size)
            .arg(entry.Size);
    if (FileChecksum(path) != entry.Checksum)
        return QStringLiteral("changed since the run (its content differs)");
    return QString();
}

// Takes one entry back; returns why it could not.
QString UndoEntry(const TJournalEntry& entry) {
    if (entry.Action == JournalAction::Skipped) return QString();
    if (entry.Checksum.isEmpty()) return QStringLiteral("the run recorded no checksum for it");
    QStringList reasons;
    if (entry.Action == JournalAction::Written) {
        const QString changed = ChangedSince(entry.Output, entry);
        if (changed == QLatin1String("it is gone already")) {
            // Nothing of the run is left there.
        } else if (!changed.isEmpty()) {
            reasons << changed + QStringLiteral(", so it is kept");
        } else if (::unlink(QFile::encodeName(entry.Output).constData()) != 0) {
            reasons
                << QStringLiteral("cannot remove it: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
    } else {
        const QString changed = ChangedSince(entry.Output, entry);
        if (!changed.isEmpty() && changed != QLatin1String("it is gone already")) {
            reasons << changed +
                           QStringLiteral(", so it is kept and the file it replaced stays in the Trash");
        } else {
            // The old file takes its name back over the run's unchanged output in one rename.
            const QString why =
                RestoreFromTrash(entry.ReplacedTrash, entry.Output,
                                 changed.isEmpty() ? RestoreWay::ReplaceExisting : RestoreWay::NoReplace);
            if (!why.isEmpty()) reasons << QStringLiteral("the file it replaced cannot come back: ") + why;
        }
    }
    if (entry.Fate == SourceFate::Trashed) {
        const QString why = RestoreFromTrash(entry.SourceTrash, entry.Source, RestoreWay::NoReplace);
        if (!why.isEmpty())
            reasons << QStringLiteral("the original %1 cannot come back: %2").arg(entry.Source, why);
    }
    return reasons.join(QStringLiteral("; "));
}

// The output a placing record names, when it is the very file the run placed. Without
// the file's identity (journals of before it was recorded) size and checksum alone could
// name a file of the user's with the same bytes, so nothing is taken.
QString ProvablyPlaced(const TPlacing& placing) {
    return placing.Inode == 0 ? QString() : PlacedOutput(placing);
}

// Whether the folder the run made is there as it made it, and empty.
bool EmptyFolderOfTheRun(const TMadeFolder& folder) {
    struct stat info;
    if (::lstat(QFile::encodeName(folder.Path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (quint64(info.st_dev) != folder.Device || quint64(info.st_ino) != folder.Inode) return false;
    return QDir(folder.Path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

QString TUndoReport::Summary() const {
    if (!Error.isEmpty()) return Error;
    QString text = Undone == 1 ? QCoreApplication::translate("TUndoReport", "Undone: 1 file")
                               : QCoreApplication::translate("TUndoReport", "Undone: %1 files").arg(Undone);
    if (!NotUndone.isEmpty())
        text += QCoreApplication::translate("TUndoReport", ", %1 not undone").arg(NotUndone.size());
    if (AlreadyUndone > 0)
        text += QCoreApplication::translate("TUndoReport", ", %1 undone before").arg(AlreadyUndone);
    if (FoldersRemoved == 1) text += QCoreApplication::translate("TUndoReport", ", 1 empty folder removed");
    if (FoldersRemoved > 1)
        text += QCoreApplication::translate("TUndoReport", ", %1 empty folders removed").arg(FoldersRemoved);
    return text;
}

TUndoReport UndoRun(const QString& journalPath, int depth) {
    TUndoReport report;
    report.Journal = journalPath;
    const TJournalContents contents = ReadJournal(journalPath);
    if (contents.Path.isEmpty()) {
        report.Error = QStringLiteral("the record of the run cannot be read: %1").arg(journalPath);
        return report;
    }
    if (RunStillGoing(contents)) {
        report.Error =
            QStringLiteral("the last run is still going (process %1); stop it first").arg(contents.Pid);
        return report;
    }
    TRunJournal journal;
    QString error;
    if (!journal.Append(journalPath, &error)) {
        report.Error =
            QStringLiteral("nothing was undone, as the record of the run cannot be written: ") + error;
        return report;
    }
    // Outputs in place without their record get it now, as the worker would have written
    // it, and are undone with the others; their placing record proves them the run's.
    std::vector<TJournalEntry> entries = contents.Entries;
    for (const TPlacing& placing : contents.UnrecordedPlacings()) {
        const QString placed = ProvablyPlaced(placing);
        if (placed.isEmpty()) continue;
        TJournalEntry entry = JournalEntry(JournalAction::Written, placing.Source, placed);
        entry.Size = placing.Size;
        entry.Checksum = placing.Checksum;
        if (!journal.Record(entry)) {
            report.NotUndone << placed + QStringLiteral(
                                             ": the record of the run cannot be written, so it is kept");
            continue;
        }
        entries.push_back(entry);
    }
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        const TJournalEntry& entry = entries[size_t(i)];
        if (entry.Action == JournalAction::Skipped) continue;
        if (contents.UndoneAlready(i)) {
            ++report.AlreadyUndone;
            continue;
        }
        const QString why = UndoEntry(entry);
        journal.Record(TUndoMark{i, why.isEmpty(), why});
        if (why.isEmpty()) {
            ++report.Undone;
            report.UndoneOutputs << entry.Output;
        } else {
            qCInfo(undoLog).noquote() << entry.Output << "not undone:" << why;
            report.NotUndone << entry.Output + QStringLiteral(": ") + why;
        }
    }
    // Deepest first, as they were made from the top down. A folder that holds anything,
    // or is another than the run made, stays.
    for (auto folder = contents.Folders.rbegin(); folder != contents.Folders.rend(); ++folder) {
        if (contents.FoldersRemoved.contains(folder->Path) || !EmptyFolderOfTheRun(*folder)) continue;
        if (::rmdir(QFile::encodeName(folder->Path).constData()) == 0) {
            journal.RecordFolderRemoved(folder->Path);
            ++report.FoldersRemoved;
        } else {
            qCInfo(undoLog).noquote()
                << folder->Path << "kept:" << QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    // A resumed run and the killed run it finished are one batch to the user. A chain that
    // leads back to itself is not followed.
    if (!contents.Resumes.isEmpty() && contents.Resumes != journalPath && depth < 64) {
        const TUndoReport earlier = UndoRun(contents.Resumes, depth + 1);
        if (!earlier.Error.isEmpty()) {
            report.NotUndone << QStringLiteral("the run it resumed: ") + earlier.Error;
        } else {
            report.Undone += earlier.Undone;
            report.AlreadyUndone += earlier.AlreadyUndone;
            report.NotUndone << earlier.NotUndone;
            report.UndoneOutputs << earlier.UndoneOutputs;
            report.FoldersRemoved += earlier.FoldersRemoved;
        }
    }
    return report;
}

TUndoReport UndoLastRun(const QString& dataFolder) {
    const QString latest = LatestJournal(JournalFolder(dataFolder));
    if (latest.isEmpty()) {
        TUndoReport report;
        report.Error = QStringLiteral("there is no run to undo");
        return report;
    }
    return UndoRun(latest);
}

namespace {

bool CanUndo(const QString& journalPath, int depth) {
    const TJournalContents contents = ReadJournal(journalPath);
    for (int i = 0; i < int(contents.Entries.size()); ++i)
        if (contents.Entries[size_t(i)].Action != JournalAction::Skipped && !contents.UndoneAlready(i))
            return true;
    for (const TPlacing& placing : contents.UnrecordedPlacings())
        if (!ProvablyPlaced(placing).isEmpty()) return true;
    for (const TMadeFolder& folder : contents.Folders)
        if (!contents.FoldersRemoved.contains(folder.Path) && EmptyFolderOfTheRun(folder)) return true;
    return !contents.Resumes.isEmpty() && contents.Resumes != journalPath && depth < 64 &&
           CanUndo(contents.Resumes, depth + 1);
}

} // namespace

bool CanUndoLastRun(const QString& dataFolder) {
    const QString latest = LatestJournal(JournalFolder(dataFolder));
    return !latest.isEmpty() && CanUndo(latest, 0);
}

int MarkUndoneRows(TJobList& jobs, const TUndoReport& report) {
    int changed = 0;
    for (int row = 0; row < jobs.Count(); ++row) {
        if (jobs.ItemStatus[size_t(row)] != TModifyProgress::Finalised) continue;
        const QString output = jobs.ItemOutput.value(row);
        if (output.isEmpty() || !report.UndoneOutputs.contains(output)) continue;
        jobs.ItemStatus[size_t(row)] = TModifyProgress::Undone;
        jobs.ItemRemarks[row] = QStringLiteral("undone: its output %1 was taken back").arg(output);
        ++changed;
    }
    return changed;
}

bool RunStillGoing(const TJournalContents& contents) {
    if (contents.Ended || contents.Pid <= 0 || contents.Pid == ::getpid()) return false;
    QFile name(QStringLiteral("/proc/%1/comm").arg(contents.Pid));
    return name.open(QIODevice::ReadOnly) && name.readAll().startsWith("formshift");
}

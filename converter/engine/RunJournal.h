// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run did to the disk, file by file, kept in the data folder so the run can
// be undone later, also after a restart. One journal per run, an append-only text
// file: each record is one line written with a single write(), ending in its own
// check, so a kill -9 or a power cut at any moment leaves every earlier record
// readable and at worst one torn last line, which readers pass over.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <mutex>
#include <vector>

// What became of a file's output; stored as these words.
enum class JournalAction : std::uint8_t {
    Written,  // a new file at a free name
    Replaced, // over a file that went to the Trash
    Skipped,  // not converted, as its output's name exists
};

// What became of a file's source; stored as these words.
enum class SourceFate : std::uint8_t { Kept, Trashed };

struct TJournalEntry {
    JournalAction Action = JournalAction::Written;
    QString Source;
    QString Output;
    qint64 Size = -1;      // the output's, as written
    QByteArray Checksum;   // the output's BLAKE2b-256, in hex (the header names the kind)
    QString ReplacedTrash; // Replaced: the old file's name in the Trash's "files" folder
    SourceFate Fate = SourceFate::Kept;
    QString SourceTrash; // Trashed: the source's name in the Trash's "files" folder
};

inline TJournalEntry JournalEntry(JournalAction action, const QString& source, const QString& output) {
    TJournalEntry entry;
    entry.Action = action;
    entry.Source = source;
    entry.Output = output;
    return entry;
}

// What decides where a run's outputs go, so a killed run can be resumed as it began.
struct TJournalRules {
    int From = 0; // FormatTag numbers
    int To = 0;
    QString ExportPath;
    int Placement = 0;
    QString SubfolderName;
    int Existing = 0;
    bool TrashOriginals = false;
};

// One of the run's settings as the settings file names it ("File:WebP/Quality"), so a
// resumed run writes as the run began; the engine keeps them without reading them.
struct TJournalSetting {
    QString Key;
    QString Value;
};

// A file the run set out to convert, in list order.
struct TQueuedFile {
    QString Source;
    QString Root;   // the folder it was added with
    QString Target; // an explicit output path
};

// An output about to be put into place: a kill before its file record leaves the output
// there (perhaps under a counted name) without one, and a resumed run finds it by this.
struct TPlacing {
    QString Source;
    QString Wanted; // the output path before any counter
    qint64 Size = -1;
    QByteArray Checksum;
    // The staged file's device and inode, which the rename into place keeps: with them a
    // file of the user's that happens to hold the same bytes is never taken for it.
    // 0 in journals written before they were recorded.
    quint64 Device = 0;
    quint64 Inode = 0;
};

// A folder the run made for its outputs (a sub-folder, a mirrored one), recorded once it
// exists, so undo removes it when it is empty again and never one that was there before.
struct TMadeFolder {
    QString Path;
    quint64 Device = 0;
    quint64 Inode = 0;
};

// How a run ended; a journal without an end is of a run that was killed. Dismissed: the
// run was killed and the user chose not to resume it; what it wrote can still be undone.
enum class RunEnd : std::uint8_t { Finished, Stopped, Dismissed };

// The outcome of undoing one entry, appended to its journal so a second undo
// retries only what the first could not do.
struct TUndoMark {
    int Entry = -1;
    bool Done = false;
    QString Reason; // why it was not undone
};

struct TJournalContents {
    QString Path;
    QString Started; // ISO date of the run's start
    qint64 Pid = 0;  // the process that wrote the run
    bool Ended = false;
    RunEnd End = RunEnd::Finished;
    std::vector<TJournalEntry> Entries;
    bool HasRules = false;
    TJournalRules Rules;
    std::vector<TJournalSetting> Settings;
    // The journal of the killed run this one resumed; empty for a run of its own.
    QString Resumes;
    std::vector<TQueuedFile> Queued;
    std::vector<TPlacing> Placing;
    std::vector<TMadeFolder> Folders; // in the order they were made
    QStringList FoldersRemoved;       // by an undo
    std::vector<TUndoMark> Undo;      // in the order they were written
    int TornLines = 0;                // records cut short by a kill, passed over
    // Whether entry `index` was undone already.
    bool UndoneAlready(int index) const;
    // The placing records that no file record follows: outputs a kill may have left in
    // place without their record.
    std::vector<TPlacing> UnrecordedPlacings() const;
};

// Journals kept per data folder: undo only ever reads the newest, the others are there
// for whoever looks into a run afterwards.
constexpr int KeptJournals = 50;

class TRunJournal {
  public:
    TRunJournal() = default;
    ~TRunJournal();
    TRunJournal(const TRunJournal&) = delete;
    TRunJournal& operator=(const TRunJournal&) = delete;

    // Starts a new journal in `folder` (made when missing), removing the oldest beyond
    // the most recent KeptJournals; false with the reason.
    bool Create(const QString& folder, QString* error = nullptr);
    // Opens an existing journal to add to it; false with the reason.
    bool Append(const QString& path, QString* error = nullptr);
    const QString& Path() const { return FPath; }
    bool IsOpen() const { return FDescriptor >= 0; }

    // Any thread; each record reaches the file in one write. False when it could not be written.
    bool Record(const TJournalEntry& entry);
    bool Record(const TUndoMark& mark);
    bool Record(const TJournalRules& rules);
    bool Record(const TQueuedFile& file);
    bool Record(const TJournalSetting& setting);
    // This run takes up the files of the killed run recorded at `journalPath`.
    bool RecordResumes(const QString& journalPath);
    bool Record(const TPlacing& placing);
    bool Record(const TMadeFolder& folder);
    // An undo removed a folder the run made.
    bool RecordFolderRemoved(const QString& path);
    bool Finish(RunEnd end);

  private:
    bool WriteLine(const QStringList& fields);

    std::mutex FMutex;
    QString FPath;
    int FDescriptor = -1;
};

// The output a placing record names, when it is there as written (the same file, the
// same size and checksum): at the wanted path or one of its counted names; empty when
// there is none.
QString PlacedOutput(const TPlacing& placing);

// The journals of a data folder ("…/" + "Journal/").
QString JournalFolder(const QString& dataFolder);
// The journal of the run that started last, empty when there is none.
QString LatestJournal(const QString& folder);
// Reads a journal, passing over torn records; Path stays empty when it cannot be read.
TJournalContents ReadJournal(const QString& path);

// The BLAKE2b-256 of a file in hex and its size; empty and -1 when it cannot be read.
// BLAKE2b rather than SHA-256: Qt's own SHA-256 reads about a quarter as fast, and every
// output of a run is read once more for it.
QByteArray FileChecksum(const QString& path, qint64* size = nullptr);

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/RunJournal.h"

#include "converter/engine/OutputPath.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// First field of the header line. ReadJournal gives up on a file whose first whole line does not
// start with it.
const QByteArray Signature = "formshift-journal";
constexpr int FormatVersion = 1;
// Process-wide and atomic, so journals created from any thread get distinct name suffixes.
std::atomic<int> JournalsCreated = 0;

QString SystemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Tabs and line ends in a name would break the record apart; everything else
// outside plain ASCII is escaped too, so the file reads the same in any locale.
QByteArray Field(const QString& text) {
    // Tab and line-end characters are percent-encoded, so the reader can split a record on tabs
    // and lines without ambiguity. Text() undoes the encoding.
    return QUrl::toPercentEncoding(text, "/ :,()[]+=@!$&'*;");
}

QString Text(const QByteArray& field) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

// A record's own check, so a line cut short or left half written is told apart
// from a whole one.
QByteArray Check(const QByteArray& body) {
    // Qt's 16-bit CRC of the body, in hex padded to four digits. For example, a value of 0x3a is
    // written as "003a".
    return QByteArray::number(qChecksum(QByteArrayView(body)), 16).rightJustified(4, '0');
}

// A value outside the enum is written as "written".
const char* ActionWord(JournalAction action) {
    switch (action) {
    case JournalAction::Written:
        return "written";
    case JournalAction::Replaced:
        return "replaced";
    case JournalAction::Skipped:
        return "skipped";
    }
    return "written";
}

// An unknown word leaves `action` untouched and returns false, and ReadJournal then drops that
// file record.
bool ActionOf(const QByteArray& word, JournalAction& action) {
    for (const JournalAction a : {JournalAction::Written, JournalAction::Replaced, JournalAction::Skipped}) {
        if (word == ActionWord(a)) {
            action = a;
            return true;
        }
    }
    return false;
}

// Loops over partial writes and retries on EINTR. A zero-byte write counts as failure, so the loop
// cannot spin forever.
bool WriteAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        left -= n;
    }
    return true;
}

} // namespace

// Any "done" mark for the index counts, whatever marks for it came before or after.
bool TJournalContents::UndoneAlready(int index) const {
    for (const TUndoMark& mark : Undo)
        if (mark.Entry == index && mark.Done) return true;
    return false;
}

// Each file record cancels one placing of the same source, in order. For example, placings A, A, B
// with a single file record for A leave the second A and B unrecorded.
std::vector<TPlacing> TJournalContents::UnrecordedPlacings() const {
    // A file the run listed twice has one placing and one file record per output.
    QHash<QString, int> recorded;
    for (const TJournalEntry& entry : Entries)
        ++recorded[entry.Source];
    std::vector<TPlacing> unrecorded;
    for (const TPlacing& placing : Placing) {
        if (recorded.value(placing.Source) > 0)
            --recorded[placing.Source];
        else
            unrecorded.push_back(placing);
    }
    return unrecorded;
}

TRunJournal::~TRunJournal() {
    if (FDescriptor >= 0) ::close(FDescriptor);
}

bool TRunJournal::Create(const QString& folder, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) return fail(QStringLiteral("cannot make the folder %1").arg(folder));
    const QStringList old =
        QDir(folder).entryList({QStringLiteral("*.journal")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    // Leaves KeptJournals − 1 old journals, so there are KeptJournals once the new one exists. For
    // example, with 55 old files, i runs from 0 to 5 and the oldest six by name are removed.
    for (qsizetype i = 0; i + KeptJournals - 1 < old.size(); ++i)
        QFile::remove(QDir(folder).filePath(old[i]));
    // Names sort in the order the runs began, also two begun within one millisecond.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // The pid separates processes that start within the same millisecond.
    const QString base = QDir(folder).filePath(stamp + QLatin1Char('-') + QString::number(::getpid()));
    // O_EXCL never opens or truncates an existing file. A taken name moves on to the next counter
    // value, and any other error fails at once.
    for (int n = 0; n < 1000; ++n) {
        // The counter is zero-padded to four digits (7 becomes "0007"), so the names keep sorting
        // in creation order.
        const QString path =
            base + QStringLiteral("-%1.journal").arg(++JournalsCreated, 4, 10, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return fail(QStringLiteral("cannot write %1: %2").arg(path, SystemText(errno)));
        FDescriptor = fd;
        FPath = path;
        // Header fields in order: signature, format version, local start time, pid, and the
        // checksum kind. ReadJournal reads the time from field 2 and the pid from field 3.
        return WriteLine({QString::fromLatin1(Signature), QString::number(FormatVersion),
                          QDateTime::currentDateTime().toString(Qt::ISODate), QString::number(::getpid()),
                          QStringLiteral("blake2b-256")}) ||
               fail(QStringLiteral("cannot write %1: %2").arg(path, SystemText(errno)));
    }
    return fail(QStringLiteral("no free journal name in %1").arg(folder));
}

bool TRunJournal::Append(const QString& path, QString* error) {
    // O_NOFOLLOW refuses a symbolic link at the path. O_RDWR is there for the pread below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, SystemText(errno));
        return false;
    }
    // A record torn by a kill gets its line ended, so what follows stays whole.
    struct stat info;
    char last = '\n';
    // pread reads at an offset, not at the end-of-file position used for writes. A last byte other
    // than a line end means a torn record, which the newline turns into a line ReadJournal counts
    // as torn.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 &&
        last != '\n')
        WriteAll(fd, "\n");
    FDescriptor = fd;
    FPath = path;
    return true;
}

bool TRunJournal::WriteLine(const QStringList& fields) {
    // Each field is followed by a tab, and the check covers the body including its last tab. The
    // line is "f1⇥f2⇥…⇥CHECK⏎".
    QByteArray body;
    for (const QString& field : fields)
        body += Field(field) + '\t';
    const QByteArray line = body + Check(body) + '\n';
    // Encoding happens outside the lock. Only the write is serialized, so lines from different
    // threads never interleave.
    const std::lock_guard lock(FMutex);
    return FDescriptor >= 0 && WriteAll(FDescriptor, line);
}

bool TRunJournal::Record(const TJournalEntry& entry) {
    // Nine fields after encoding, which is the count ReadJournal requires for a file record.
    return WriteLine({QStringLiteral("file"), QString::fromLatin1(ActionWord(entry.Action)), entry.Source,
                      entry.Output, QString::number(entry.Size), QString::fromLatin1(entry.Checksum),
                      entry.ReplacedTrash,
                      entry.Fate == SourceFate::Trashed ? QStringLiteral("trashed") : QStringLiteral("kept"),
                      entry.SourceTrash});
}

bool TRunJournal::Record(const TUndoMark& mark) {
    return WriteLine({QStringLiteral("undo"), QString::number(mark.Entry),
                      mark.Done ? QStringLiteral("done") : QStringLiteral("kept"), mark.Reason});
}

bool TRunJournal::Record(const TJournalRules& rules) {
    // Enum values are stored as numbers, and TrashOriginals as "1" or "0".
    return WriteLine({QStringLiteral("rules"), QString::number(rules.From), QString::number(rules.To),
                      rules.ExportPath, QString::number(rules.Placement), rules.SubfolderName,
                      QString::number(rules.Existing), QString::number(int(rules.TrashOriginals))});
}

bool TRunJournal::Record(const TJournalSetting& setting) {
    return WriteLine({QStringLiteral("setting"), setting.Key, setting.Value});
}

bool TRunJournal::RecordResumes(const QString& journalPath) {
    return WriteLine({QStringLiteral("resumes"), journalPath});
}

bool TRunJournal::Record(const TQueuedFile& file) {
    return WriteLine({QStringLiteral("queued"), file.Source, file.Root, file.Target});
}

bool TRunJournal::Record(const TPlacing& placing) {
    // Seven fields. The reader also accepts five, leaving Device and Inode at 0.
    return WriteLine({QStringLiteral("placing"), placing.Source, placing.Wanted,
                      QString::number(placing.Size), QString::fromLatin1(placing.Checksum),
                      QString::number(placing.Device), QString::number(placing.Inode)});
}

bool TRunJournal::Record(const TMadeFolder& folder) {
    return WriteLine({QStringLiteral("folder"), folder.Path, QString::number(folder.Device),
                      QString::number(folder.Inode)});
}

bool TRunJournal::RecordFolderRemoved(const QString& path) {
    return WriteLine({QStringLiteral("folder-removed"), path});
}

bool TRunJournal::Finish(RunEnd end) {
    const QString word = end == RunEnd::Stopped     ? QStringLiteral("stopped")
                         : end == RunEnd::Dismissed ? QStringLiteral("dismissed")
                                                    : QStringLiteral("finished");
    const bool written = WriteLine({QStringLiteral("end"), word});
    // The run's record is complete: it is worth a flush to the disk once.
    const std::lock_guard lock(FMutex);
    // The only fdatasync in the journal: earlier records reach the disk when the system flushes
    // them. Returns false when either the end line or the sync fails.
    return written && FDescriptor >= 0 && ::fdatasync(FDescriptor) == 0;
}

QString JournalFolder(const QString& dataFolder) {
    // No separator is added: "…/data/" becomes "…/data/Journal/", so `dataFolder` must end in one.
    return dataFolder + QStringLiteral("Journal/");
}

QString LatestJournal(const QString& folder) {
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.journal")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    // The timestamped names sort by start time, so the last name is the newest. A missing or empty
    // folder gives an empty string.
    return names.isEmpty() ? QString() : QDir(folder).filePath(names.last());
}

TJournalContents ReadJournal(const QString& path) {
    TJournalContents contents;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return contents;
    // After a complete last record, the final element is empty. Otherwise it holds the torn
    // remainder.
    const QList<QByteArray> lines = file.readAll().split('\n');
    bool first = true;
    // The part after the last line end is a record the run had no time to finish.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty()) continue;
        const qsizetype tab = line.lastIndexOf('\t');
        // A line is whole only when a line end followed it, it has a tab after its first byte, and
        // the CRC of everything up to and including that tab matches the text after it. The final
        // element is never whole.
        const bool whole = i + 1 < lines.size() && tab > 0 && Check(line.left(tab + 1)) == line.mid(tab + 1);
        if (!whole) {
            ++contents.TornLines;
            continue;
        }
        // Dropping the tab before the check keeps the trailing tab from adding an empty field.
        const QList<QByteArray> f = line.left(tab).split('\t');
        if (first) {
            // The first whole line must be the header. Otherwise reading stops with Path empty,
            // although torn lines before it have already been counted.
            if (f.size() < 3 || f[0] != Signature) return contents;
            contents.Started = Text(f[2]);
            if (f.size() >= 4) contents.Pid = f[3].toLongLong();
            first = false;
            continue;
        }
        // Each kind needs at least its field count. Shorter records are passed over silently, like
        // unknown kinds.
        if (f[0] == "file" && f.size() >= 9) {
            TJournalEntry entry;
            if (!ActionOf(f[1], entry.Action)) continue;
            entry.Source = Text(f[2]);
            entry.Output = Text(f[3]);
            entry.Size = f[4].toLongLong();
            entry.Checksum = QByteArray::fromPercentEncoding(f[5]);
            entry.ReplacedTrash = Text(f[6]);
            // Any word other than "trashed" reads as Kept.
            entry.Fate = f[7] == "trashed" ? SourceFate::Trashed : SourceFate::Kept;
            entry.SourceTrash = Text(f[8]);
            contents.Entries.push_back(entry);
        } else if (f[0] == "undo" && f.size() >= 4) {
            contents.Undo.push_back({f[1].toInt(), f[2] == "done", Text(f[3])});
        } else if (f[0] == "rules" && f.size() >= 8) {
            contents.HasRules = true;
            contents.Rules = {f[1].toInt(), f[2].toInt(), Text(f[3]), f[4].toInt(),
                              Text(f[5]),   f[6].toInt(), f[7] == "1"};
        } else if (f[0] == "resumes" && f.size() >= 2) {
            contents.Resumes = Text(f[1]);
        } else if (f[0] == "setting" && f.size() >= 3) {
            contents.Settings.push_back({Text(f[1]), Text(f[2])});
        } else if (f[0] == "queued" && f.size() >= 4) {
            contents.Queued.push_back({Text(f[1]), Text(f[2]), Text(f[3])});
        } else if (f[0] == "placing" && f.size() >= 5) {
            TPlacing placing{Text(f[1]), Text(f[2]), f[3].toLongLong(),
                             QByteArray::fromPercentEncoding(f[4])};
            // Without the last two fields, Device and Inode stay 0, and PlacedOutput then compares
            // only size and checksum.
            if (f.size() >= 7) {
                placing.Device = f[5].toULongLong();
                placing.Inode = f[6].toULongLong();
            }
            contents.Placing.push_back(placing);
        } else if (f[0] == "folder" && f.size() >= 4) {
            contents.Folders.push_back({Text(f[1]), f[2].toULongLong(), f[3].toULongLong()});
        } else if (f[0] == "folder-removed" && f.size() >= 2) {
            contents.FoldersRemoved << Text(f[1]);
        } else if (f[0] == "end" && f.size() >= 2) {
            contents.Ended = true;
            // Any word other than "stopped" or "dismissed" reads as Finished.
            contents.End = f[1] == "stopped"     ? RunEnd::Stopped
                           : f[1] == "dismissed" ? RunEnd::Dismissed
                                                 : RunEnd::Finished;
        }
        // Records of kinds added later are passed over.
    }
    // Path is set only once a header was read, so an empty Path marks a file that is not a journal
    // or cannot be read.
    if (!first) contents.Path = path;
    return contents;
}

QByteArray FileChecksum(const QString& path, qint64* size) {
    if (size) *size = -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    qint64 total = 0;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(block.data(), block.size());
        // A read error returns empty, with size left at -1.
        if (n < 0) return QByteArray();
        if (n == 0) break;
        hash.addData(QByteArrayView(block.constData(), n));
        total += n;
    }
    if (size) *size = total;
    // The 32-byte digest is written as 64 hex characters.
    return hash.result().toHex();
}

QString PlacedOutput(const TPlacing& placing) {
    // The counted names are taken in order, so the first missing one ends the search.
    for (qint64 n = 0; n < 10000; ++n) {
        const QString path = n == 0 ? placing.Wanted : CounterCandidate(placing.Wanted, n);
        const QFileInfo info(path);
        // A dangling link makes exists() false but isSymLink() true, so it counts as a taken name
        // and the search goes on.
        if (!info.exists() && !info.isSymLink()) return QString();
        // Directories, links and files of another size are passed over without being read.
        if (!info.isFile() || info.isSymLink() || info.size() != placing.Size) continue;
        if (placing.Inode != 0) {
            struct stat there;
            // lstat does not follow a link. When a device and inode were recorded, any mismatch
            // rules the candidate out.
            if (::lstat(QFile::encodeName(path).constData(), &there) != 0 ||
                quint64(there.st_dev) != placing.Device || quint64(there.st_ino) != placing.Inode)
                continue;
        }
        // The checksum, the costly test, comes last and runs only on candidates that passed the
        // cheaper ones.
        if (FileChecksum(path) == placing.Checksum) return path;
    }
    return QString();
}

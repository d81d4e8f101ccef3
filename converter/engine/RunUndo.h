// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Takes a run back from its journal: outputs the run wrote go when they are the
// same as the run left them (size and checksum), files it replaced and originals
// it sent to the Trash come back from there. Anything changed since, or no longer
// in the Trash, is left as it is and named with the reason; nothing is removed
// that the run did not write exactly so.
#include <QString>
#include <QStringList>

struct TUndoReport {
    QString Journal;           // the journal undone; empty when there was none
    int Undone = 0;            // files taken back now
    int AlreadyUndone = 0;     // by an earlier undo
    QStringList NotUndone;     // "path: why", one per file left as it is
    QStringList UndoneOutputs; // the outputs taken back now, as the run named them
    int FoldersRemoved = 0;    // empty folders the run had made
    QString Error;             // why nothing could be done at all

    bool Complete() const { return Error.isEmpty() && NotUndone.isEmpty(); }
    // One line for a window or a terminal.
    QString Summary() const;
};

// Undoes the run recorded in the journal at `path`, its files in reverse order; then
// outputs a kill left in place before their record (found by their placing record:
// the same file, size and checksum), then the folders the run made, once empty.
// A run that resumed a killed one takes that one back with it (`depth` counts the chain).
TUndoReport UndoRun(const QString& journalPath, int depth = 0);
// Undoes the run that started last, of those recorded in `dataFolder`.
TUndoReport UndoLastRun(const QString& dataFolder);
// Whether the run that started last, of those recorded in `dataFolder`, changed
// something on the disk that has not been undone yet.
bool CanUndoLastRun(const QString& dataFolder);

class TJobList;
// Rows whose output `report` took back stop saying "Success": they become Undone, with
// the output named in their remarks. Returns how many rows changed.
int MarkUndoneRows(TJobList& jobs, const TUndoReport& report);

struct TJournalContents;
// Whether the run of `contents` is still going in another copy of the program: its
// journal has no end and its process lives.
bool RunStillGoing(const TJournalContents& contents);

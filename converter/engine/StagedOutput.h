// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A converter's output is written as a file without a name in its final folder and
// linked there only when complete, so a failed, stopped or killed conversion leaves
// nothing behind and a file that appeared meanwhile is never replaced. Where that
// cannot be (an outside tool names its output, a file system has no unnamed files)
// it is written under a private name that is recorded, so that only files this
// program made are ever swept up after a kill.
#include <QString>
#include <functional>

class StagedOutput {
  public:
    enum class Kind { Unnamed, Named };

    // Named: picks an unused, short hidden name in the final path's folder that names
    // this process and keeps the final extension (outside tools choose their format
    // by it); the file itself is not created. The name is recorded in `recordFolder`
    // (none when empty) until the output is committed or abandoned.
    // Unnamed: creates the file without a name; where the file system refuses, it is
    // Named after all. Throws ConversionError when the folder takes no file.
    StagedOutput(const QString& finalPath, Kind wanted, const QString& recordFolder = QString());
    explicit StagedOutput(const QString& finalPath) : StagedOutput(finalPath, Kind::Named) {}
    ~StagedOutput();
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;

    // Where the converter writes: the private name, or for an unnamed file a path
    // that opens it again (under /proc/self/fd).
    const QString& StagingPath() const { return FStagingPath; }
    bool Unnamed() const { return FDescriptor >= 0; }
    // Moves the staged file to the final path, or to its next free counter name
    // when that path is taken by now (skipping names `taken` answers true for, such
    // as those other conversions hold); returns the path used. Throws ConversionError.
    QString Commit(const std::function<bool(const QString&)>& taken = {});
    // Moves the staged file to the final path only while that name is free; false,
    // with the staged file left to go, when it is taken. Throws ConversionError.
    bool CommitIfFree();
    // Puts the staged file at the final path, replacing a file there: the new file is
    // named beside it first, the old one gets a second name in the Trash, and only then
    // the new one is renamed over it, so the name always holds a whole file and a kill
    // at any step loses neither. Where the disk has no hard links the old file is moved
    // to the Trash before the rename. A file `isProtected` answers true for (a source of
    // the run) and anything but a file are never replaced. Returns the old file's name
    // in the Trash, empty when the name was free by then. Throws ConversionError.
    QString CommitReplacing(const std::function<bool(const QString&)>& isProtected);
    // Gives the staged file the modification time of `source`, as copying tools keep
    // it; a failure only costs the date, which is named through `reportLoss`.
    void KeepDateOf(const QString& source, const std::function<void(const QString&)>& reportLoss) const;

    // Removes the named staging files recorded in `recordFolder` whose process has
    // ended (killed before it could clean up), with their records; only regular
    // files of this user that still carry a staging name. Returns how many went.
    static int RemoveStaleFiles(const QString& recordFolder);

  private:
    void PickName();
    void Record(const QString& recordFolder);
    // Links or moves the staged file to `target` without replacing anything; false
    // with errno set.
    bool PlaceNoReplace(const QString& target);

    QString FRecordFolder;

    QString FFinalPath;
    QString FStagingPath;
    QString FRecordPath;
    int FDescriptor = -1;
    bool FCommitted = false;
};

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Output files written with the system's own calls, so that a failure keeps its cause:
// a full disk must be reported as one, not as "Unknown error" or as a damaged source.
#include <QByteArrayView>
#include <QString>

// Why writing the file at `path` failed with the system error `error`, said of the
// folder that holds it: the file itself has no name yet, or a hidden staging name
// the user never chose.
QString WriteFailure(const QString& path, int error);

// A file created (or emptied) for writing. Every failure throws ConversionError with
// WriteFailure's reason; the file is closed by the destructor when Close was not reached.
class TOutputFile {
  public:
    explicit TOutputFile(const QString& path);
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    void Write(QByteArrayView data);
    // Writes at `offset` from the start, for formats whose rows are stored in another order
    // than they are made; the end of what Write writes does not move.
    void WriteAt(qint64 offset, QByteArrayView data);
    // Flushes the file to the disk and closes it: some file systems report a full
    // disk only then.
    void Close();

  private:
    [[noreturn]] void Fail(int error) const;
    // `write(bytes, count, done)` is one system call for the part after `done` bytes.
    template <typename Call> void WriteAll(QByteArrayView data, Call write);

    QString FPath;
    int FDescriptor = -1;
};

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <unistd.h>

namespace {

// Empty on any failure to open, which ReadProcess treats like a process that has ended.
QByteArray ReadSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return file.readAll();
}

QString ReadLink(const QString& path) {
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t length =
        ::readlink(QFile::encodeName(path).constData(), buffer.data(), size_t(buffer.size()));
    // Failure, for example on another user's process, gives an empty path; readlink adds no
    // terminator, so the length sets the size.
    if (length <= 0) return {};
    buffer.truncate(length);
    QString target = QFile::decodeName(buffer);
    // The kernel marks an executable that was replaced or removed while running.
    static const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted)) target.chop(deleted.size());
    return target;
}

QString FileNameOf(const QString& path) {
    // A path without a slash is returned whole: "bash" stays "bash", "/usr/bin/bash" gives "bash".
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

ProcessEntry ReadProcess(quint32 pid) {
    ProcessEntry entry;
    const QString folder = QStringLiteral("/proc/%1/").arg(pid);
    const QByteArray stat = ReadSmallFile(folder + QStringLiteral("stat"));
    // "pid (comm) state ppid ..."; the name may itself hold blanks and parentheses.
    const qsizetype open = stat.indexOf('(');
    // The last ")" is taken because the name may hold one: "12 (a) b) S 1 ..." gives the name "a)
    // b".
    const qsizetype close = stat.lastIndexOf(')');
    if (open < 0 || close < open) return entry;
    const QString comm = QString::fromUtf8(stat.mid(open + 1, close - open - 1));
    // close + 2 skips ") " so the fields start at the state.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // fields[0] is the state (field 3 of proc(5)), so field n is fields[n - 3].
    if (fields.size() < 18) return entry;
    entry.Pid = pid;
    entry.ParentPid = fields[1].toUInt();
    entry.Priority = fields[15].toInt();
    entry.Threads = fields[17].toUInt();
    entry.ExecutablePath = ReadLink(folder + QStringLiteral("exe"));
    // The command line is NUL-separated with a trailing NUL: "ls\0-l\0" gives "ls" and "-l" once
    // the empty last part is dropped.
    const QByteArray commandLine = ReadSmallFile(folder + QStringLiteral("cmdline"));
    if (!commandLine.isEmpty()) {
        QList<QByteArray> parts = commandLine.split('\0');
        if (commandLine.endsWith('\0')) parts.removeLast();
        for (const QByteArray& part : parts)
            entry.Arguments.append(QFile::decodeName(part));
    }
    // The name comes from the executable path, else the first argument, else the kernel's name
    // from stat.
    if (!entry.ExecutablePath.isEmpty())
        entry.Name = FileNameOf(entry.ExecutablePath);
    else if (!entry.Arguments.isEmpty() && !entry.Arguments.constFirst().isEmpty())
        entry.Name = FileNameOf(entry.Arguments.constFirst());
    else
        entry.Name = comm;
    return entry;
}

QList<ProcessEntry> SnapshotProcesses() {
    QList<quint32> ids;
    // Entries that are not numbers, such as "self", fail toUInt and are skipped.
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool ok = false;
        const uint pid = name.toUInt(&ok);
        if (ok && pid > 0) ids.append(pid);
    }
    // The listing order is not numeric, so the ids are sorted to give the ascending order the
    // snapshot promises.
    std::sort(ids.begin(), ids.end());
    QList<ProcessEntry> processes;
    processes.reserve(ids.size());
    for (quint32 pid : ids) {
        ProcessEntry entry = ReadProcess(pid);
        // A process that ended between the listing and the read is left out.
        if (entry.Pid != 0) processes.append(std::move(entry));
    }
    return processes;
}

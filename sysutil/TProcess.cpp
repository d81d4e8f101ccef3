// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/TProcess.h"

#include "platform/CommandLine.h"
#include "platform/ProcessSignal.h"
#include "platform/ProcessTable.h"
#include "sysutil/FileHelpers.h"

#include <QFileInfo>

bool TProcess::KillProcess() const {
    // Only the stored PID is used, and the result is the one RequestTermination gives.
    return RequestTermination(PID);
}

QIcon TProcess::GetIcon() const {
    // A folder, a missing path or an empty FileName gives a null icon before the type lookup;
    // otherwise the 32-pixel form is used.
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile()) return {};
    return ShellFileIcon(FileName, true);
}

TProcess ToProcess(const ProcessEntry& entry) {
    TProcess process;
    process.Module = entry.Name;
    process.FileName = entry.ExecutablePath;
    // The argument list is joined back into one command line by JoinCommandLine.
    process.Command = JoinCommandLine(entry.Arguments);
    process.PID = entry.Pid;
    process.ParentPID = entry.ParentPid;
    process.Threads = entry.Threads;
    // The priority is cast to quint32 as it stands; Modules and Flags keep their zero defaults.
    process.Priority = quint32(entry.Priority);
    return process;
}

QList<TProcess> ListProcesses() {
    QList<TProcess> processes;
    // Records come in the order SnapshotProcesses gives them, one per entry.
    for (const ProcessEntry& entry : SnapshotProcesses())
        processes.append(ToProcess(entry));
    return processes;
}

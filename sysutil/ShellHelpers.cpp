// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/ShellHelpers.h"

#include "platform/ChildProcess.h"
#include "platform/CommandLine.h"
#include "platform/ShellLaunch.h"
#include "platform/UserRights.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

void LaunchProgram(const QString& fileName, bool show, const QString& parameters, bool asAdministrator,
                   const QString& directory) {
    Q_UNUSED(show);
    // An empty name starts nothing and raises nothing.
    if (fileName.isEmpty()) return;
    // A name that IsLink accepts is never run as a program; the desktop opener handles it.
    if (IsLink(fileName)) {
        OpenWithDesktop(fileName);
        return;
    }
    // The split comes before the program lookup, so both branches below receive the same argument
    // list.
    const QStringList arguments = SplitCommandLine(parameters);
    const QString program = FindExecutable(fileName);
    // Elevation is requested only when asked for and the caller lacks it; a caller that is already
    // administrator starts the program directly.
    if (!program.isEmpty()) {
        if (asAdministrator && !IsAdministrator())
            StartAsAdministrator(program, arguments, directory);
        else
            StartDetached(program, arguments, directory);
        return;
    }
    // When no executable is found, an existing file or folder is opened with the desktop; a name
    // that matches nothing starts nothing.
    if (QFileInfo::exists(fileName)) OpenWithDesktop(fileName);
}

void ShellOpen(const QString& target, const QString& parameters) {
    LaunchProgram(target, true, parameters, false, QString());
}

QStringList TextLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF ends one line, not two: "a\r\nb\n" gives ["a", "b"], while
        // "a\n\nb" gives ["a", "", "b"].
        if (c == u'\r' && i + 1 < length && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    // Text after the last line end forms a final line; "\n" alone gives one empty line and ""
    // gives none.
    if (start < length) lines.append(text.mid(start));
    return lines;
}

QStringList RunPowerShell(const QString& command, bool showWindow, bool noMessagePump, bool captureOutput) {
    Q_UNUSED(showWindow);
    QString script = command;
    // The swap happens before the interpreter is chosen, so it applies under sh as well as pwsh.
    script.replace(u'"', u'\'');
    ChildProcessOptions options;
    const QString pwsh = FindExecutable(QStringLiteral("pwsh"));
    options.Program = pwsh.isEmpty() ? QStringLiteral("/bin/sh") : pwsh;
    options.Arguments = {QStringLiteral("-c"), script};
    options.Output =
        captureOutput ? ChildProcessOptions::Stream::Capture : ChildProcessOptions::Stream::Inherit;
    options.Errors =
        captureOutput ? ChildProcessOptions::Stream::Capture : ChildProcessOptions::Stream::Discard;
    if (!noMessagePump) {
        // Events are pumped only when the waiting caller is on the application's thread; called
        // from any other thread, the callback does nothing.
        options.WhileWaiting = [] {
            QCoreApplication* app = QCoreApplication::instance();
            if (app && QThread::currentThread() == app->thread()) QCoreApplication::processEvents();
        };
    }
    const ChildProcessResult result = RunChildProcess(options);
    // Without capture the result is dropped and the list is always empty.
    if (!captureOutput) return {};
    return TextLines(QString::fromLocal8Bit(result.Output));
}

int ExecuteAndWait(const QString& program, const QStringList& arguments) {
    ChildProcessOptions options;
    options.Program = program;
    options.Arguments = arguments;
    options.Output = ChildProcessOptions::Stream::Discard;
    options.Errors = ChildProcessOptions::Stream::Discard;
    const ChildProcessResult result = RunChildProcess(options);
    // ExitCode is returned only for a process that started; a failure to start gives -1.
    return result.Started ? result.ExitCode : -1;
}

int ExecuteAndWait(const QString& commandLine) {
    const QStringList parts = SplitCommandLine(commandLine);
    // When the split yields no parts, nothing is run and -1 comes back; otherwise the first part
    // is the program and the rest are its arguments.
    if (parts.isEmpty()) return -1;
    return ExecuteAndWait(parts.constFirst(), parts.mid(1));
}

bool RunningAsAdministrator() {
    return IsAdministrator();
}

void FlashApplication() {
    // Five flashes at 2000 ms.
    constexpr int FlashDurationMs = 5 * 2000;
    // Without a GUI application there are no windows to alert, so it returns early.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    // Hidden top-level windows are left alone; each visible one is alerted for the same ten
    // seconds.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible()) window->alert(FlashDurationMs);
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellLaunch.h"

#include "platform/ChildProcess.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

// A name with a slash is taken as a path, and QFileInfo resolves a relative one against the
// current directory before it is returned absolute. A bare name goes through the PATH lookup.
QString FindExecutable(const QString& name) {
    if (name.isEmpty()) return {};
    if (name.contains(u'/')) {
        const QFileInfo info(name);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(name);
}

bool IsLink(const QString& target) {
    // Absolute paths are never links. Example: "mailto:a@b" parses with scheme "mailto" and
    // counts, while "notes.txt" has no scheme and does not.
    if (target.startsWith(u'/')) return false;
    const QUrl url(target, QUrl::StrictMode);
    // One-letter schemes would be drive letters; links name a real scheme.
    return url.isValid() && url.scheme().size() > 1;
}

bool StartDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory) {
    return QProcess::startDetached(program, arguments, workingDirectory);
}

bool OpenWithDesktop(const QString& target) {
    const QString opener = FindExecutable(QStringLiteral("xdg-open"));
    // A missing xdg-open or an empty target answers false without starting anything.
    if (opener.isEmpty() || target.isEmpty()) return false;
    return StartDetached(opener, {target});
}

QStringList AdministratorCommand(const QString& program, const QStringList& arguments,
                                 const QString& workingDirectory, const QStringList& environment) {
    // Falls back to /usr/bin/env when PATH has none. The list still begins with the bare word
    // "pkexec", which the callers below strip off.
    QString env = FindExecutable(QStringLiteral("env"));
    if (env.isEmpty()) env = QStringLiteral("/usr/bin/env");
    QStringList command{QStringLiteral("pkexec"), env};
    if (!workingDirectory.isEmpty()) command.append(QStringLiteral("--chdir=") + workingDirectory);
    // Only variables that are set and non-empty here are passed on, each as NAME=value.
    // BRENVALE_REGISTRY_ROOT keeps the elevated program on the same registry databases.
    for (const char* name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                             "XDG_SESSION_TYPE", "QT_QPA_PLATFORM", "LANG", "BRENVALE_REGISTRY_ROOT"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            command.append(QString::fromLatin1(name) + u'=' + qEnvironmentVariable(name));
    }
    // Only entries with a name before "=" are kept. Example: "FOO=1" is kept, while "FOO" and "=1"
    // are dropped.
    for (const QString& assignment : environment)
        if (assignment.indexOf(u'=') > 0) command.append(assignment);
    // env would take a program path holding "=" for one more variable; a shell
    // starts such a program by position instead.
    if (program.contains(u'='))
        command << QStringLiteral("/bin/sh") << QStringLiteral("-c") << QStringLiteral("exec \"$0\" \"$@\"");
    // Resulting order: pkexec env [--chdir=dir] NAME=value... [/bin/sh -c script] program args.
    // With the shell, program becomes $0 and the arguments become $@.
    command.append(program);
    command.append(arguments);
    return command;
}

bool StartAsAdministrator(const QString& program, const QStringList& arguments,
                          const QString& workingDirectory) {
    const QString pkexec = FindExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty()) return false;
    QStringList command = AdministratorCommand(program, arguments, workingDirectory);
    // The leading "pkexec" word is dropped because the located pkexec path is passed as the
    // program instead.
    command.removeFirst();
    return StartDetached(pkexec, command);
}

AdministratorRun RunAsAdministrator(const QString& program, const QStringList& arguments,
                                    const QString& workingDirectory, const QStringList& environment) {
    AdministratorRun run;
    const QString pkexec = FindExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty()) {
        run.Result = AdministratorRun::Outcome::NoPkexec;
        return run;
    }
    ChildProcessOptions options;
    options.Program = pkexec;
    options.Arguments = AdministratorCommand(program, arguments, workingDirectory, environment);
    options.Arguments.removeFirst();
    const ChildProcessResult result = RunChildProcess(options);
    // A pkexec that could not be started keeps the default Failed outcome and ExitCode -1.
    if (!result.Started) return run;
    // pkexec answers 126 when the consent dialog was dismissed and 127 when it
    // could not authorise; any other status is the program's own.
    switch (result.ExitCode) {
    case 126:
        run.Result = AdministratorRun::Outcome::Cancelled;
        break;
    case 127:
        run.Result = AdministratorRun::Outcome::Refused;
        break;
    default:
        run.Result = AdministratorRun::Outcome::Ran;
        run.ExitCode = result.ExitCode;
    }
    return run;
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/CommandParams.h"

#include "platform/CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

QStringList ProgramArguments() {
    // With an application object, its argument list is used; otherwise the list comes from the
    // kernel's copy of the command line.
    if (QCoreApplication::instance()) return QCoreApplication::arguments();
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    const QByteArray data = file.readAll();
    // cmdline separates arguments with NUL and ends with one, so "prog\0-v\0" splits into "prog",
    // "-v" and an empty last part, which is dropped.
    QList<QByteArray> parts = data.split('\0');
    if (data.endsWith('\0')) parts.removeLast();
    QStringList arguments;
    for (const QByteArray& part : parts)
        arguments.append(QFile::decodeName(part));
    return arguments;
}

QString NormaliseParam(const QString& argument) {
    // A '/' parameter that is not an existing path is taken as a switch: "/quiet" becomes
    // "-quiet", while "/tmp" stays as it is. An empty string is returned unchanged.
    if (!argument.startsWith(u'/') || QFileInfo::exists(argument)) return argument;
    return u'-' + argument.mid(1);
}

QString JoinParams(const QStringList& arguments) {
    QStringList normalised;
    normalised.reserve(arguments.size());
    for (const QString& argument : arguments)
        normalised.append(NormaliseParam(argument));
    return JoinCommandLine(normalised);
}

QString ParamText(int index) {
    const QStringList arguments = ProgramArguments();
    // Index 0 is the program itself. An index out of range gives an empty string.
    if (index < 0 || index >= arguments.size()) return {};
    return NormaliseParam(arguments[index]);
}

QString ParamLine() {
    // mid(1) leaves out the program name, so only the parameters are joined.
    return JoinParams(ProgramArguments().mid(1));
}

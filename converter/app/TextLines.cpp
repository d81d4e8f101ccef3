// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/TextLines.h"

#include "platform/FileReplacement.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <stdexcept>

// Reads the whole file at once, decodes it, drops a leading byte-order mark and splits on any line
// end. A failure to open or to read becomes a std::runtime_error that names the path and Qt's
// error text.
QStringList LoadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QCoreApplication::translate("TTextLines", "Cannot read %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    const QByteArray bytes = file.readAll();
    // readAll can stop short on an error, so the device's error is checked as well; otherwise a
    // partial read would pass for the whole file.
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(QCoreApplication::translate("TTextLines", "Cannot read %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
    // encodingForData judges by a byte-order mark at the start; bytes without a recognised mark
    // are taken as UTF-8.
    QStringDecoder decoder(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
    QString text = decoder(bytes);
    // Any mark still at the start is removed so it never becomes part of the first entry.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // An empty file gives an empty list rather than one empty line.
    if (text.isEmpty()) return {};
    // "\r\n" comes first in the alternation so CR LF counts as one line end: "a\r\nb" gives
    // ["a","b"], not ["a","","b"].
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineEnd);
    // A final line end closes the last line; it does not start an empty one.
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Every line, the last included, gets CR LF; an empty list gives no bytes. So LoadLines reads back
// the same list for lines that hold no line breaks.
QByteArray LinesText(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

void SaveLines(const QString& path, const QStringList& lines) {
    QString error;
    // ReplaceFileContents reports failure through its return value and the error text; that text
    // becomes the exception's message.
    if (!ReplaceFileContents(path, LinesText(lines), &error)) throw std::runtime_error(error.toStdString());
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/IniDocument.h"

#include "platform/FileReplacement.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Section and key names match without regard to case everywhere in this document.
bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The text of a file in UTF-8, or in the Unicode encoding its byte-order mark names.
QString DecodeText(const QByteArray& bytes) {
    // encodingForData goes by the byte-order mark; data without one is read as UTF-8.
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    QString text = decoder(bytes);
    // A leading U+FEFF would otherwise stick to the first line and spoil its key or header.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // Qt's UTF-32 decoder turns a number beyond Unicode into a broken surrogate pair,
    // which would be written back as "?": it becomes the replacement character here.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A well-formed pair is stepped over as a whole; any lone high or low half left over is
        // replaced.
        const bool paired = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (paired)
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

} // namespace

// Both lists are emptied first, so a missing file loads as an empty document and reports success.
bool TIniDocument::Load(const QString& path, QString* error) {
    FPreamble.clear();
    FSections.clear();
    QFile file(path);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("TIniDocument", "Cannot read %1: %2")
                         .arg(path, file.errorString());
        return false;
    }
    const QString text = DecodeText(file.readAll());
    // Lines before the first header go to the preamble.
    QList<Line>* lines = &FPreamble;
    for (QString raw : text.split(QLatin1Char('\n'))) {
        // Splitting on LF and dropping a trailing CR reads both CRLF and LF files.
        if (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // "[ Main ]" becomes the section "Main"; a repeated header adds a second section of
            // the same name rather than merging.
            FSections.append(Section{trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            // The pointer is taken again after every append, because appending a section may move
            // the sections stored before it.
            lines = &FSections.last().Lines;
            continue;
        }
        const qsizetype equals = raw.indexOf(QLatin1Char('='));
        Line line{QString(), QString(), raw};
        // A line starting with "=" or ";" keeps no key and is written back unchanged. For "
        // Folder = /a b  ", the key is "Folder" and the value is "/a b  ".
        if (equals > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            line.Key = raw.left(equals).trimmed();
            // Leading blanks belong to the "key = value" layout; trailing ones may be
            // part of a folder name.
            QString value = raw.mid(equals + 1);
            qsizetype start = 0;
            while (start < value.size() &&
                   (value[start] == QLatin1Char(' ') || value[start] == QLatin1Char('\t')))
                ++start;
            line.Value = value.mid(start);
        }
        // Blank lines are dropped, so a saved file has none; keyless text lines are kept.
        if (line.Key.isEmpty() && trimmed.isEmpty()) continue;
        lines->append(line);
    }
    return true;
}

QString TIniDocument::Text() const {
    QString text;
    for (const Line& line : FPreamble)
        text += line.Raw + QLatin1String("\r\n");
    for (const Section& section : FSections) {
        text += QLatin1Char('[') + section.Name + QLatin1String("]\r\n");
        for (const Line& line : section.Lines) {
            // Key lines are rebuilt as "Key=Value", losing the original spacing around "=", while
            // every other line is written as read.
            text += line.Key.isEmpty() ? line.Raw : line.Key + QLatin1Char('=') + line.Value;
            text += QLatin1String("\r\n");
        }
    }
    return text;
}

bool TIniDocument::Save(const QString& path, QString* error) const {
    // The file is always written as UTF-8 without a byte-order mark, whatever encoding it was read
    // in.
    return ReplaceFileContents(path, Text().toUtf8(), error);
}

// All sections with the name are searched in file order, and the first matching key wins.
const TIniDocument::Line* TIniDocument::Find(const QString& section, const QString& key) const {
    for (const Section& s : FSections) {
        if (!SameName(s.Name, section)) continue;
        for (const Line& line : s.Lines) {
            if (!line.Key.isEmpty() && SameName(line.Key, key)) return &line;
        }
    }
    return nullptr;
}

QString TIniDocument::ReadString(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    const Line* line = Find(section, key);
    return line ? line->Value : defaultValue;
}

int TIniDocument::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    const Line* line = Find(section, key);
    if (!line) return defaultValue;
    bool ok = false;
    // Surrounding blanks are allowed: "  7 " gives 7, while "7x" or an empty value gives the
    // default.
    const int value = line->Value.trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TIniDocument::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    // Any nonzero number counts as true; a value that is not a number falls back to the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniDocument::WriteString(const QString& section, const QString& key, const QString& value) {
    // Line breaks would split the entry into lines of their own.
    QString flat = value;
    // For example, "a\r\nb" is stored as "a  b".
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section* target = nullptr;
    for (Section& s : FSections) {
        if (!SameName(s.Name, section)) continue;
        for (Line& line : s.Lines) {
            if (!line.Key.isEmpty() && SameName(line.Key, key)) {
                line.Value = flat;
                return;
            }
        }
        // If no section of this name holds the key, it is added to the first such section.
        if (!target) target = &s;
    }
    if (!target) {
        // A missing section is appended after all others.
        FSections.append(Section{section, {}});
        target = &FSections.last();
    }
    // Raw stays empty because Text rebuilds keyed lines from Key and Value.
    target->Lines.append(Line{key, flat, QString()});
}

void TIniDocument::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniDocument::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TIniDocument::SectionNames() const {
    QStringList names;
    for (const Section& s : FSections)
        names << s.Name;
    return names;
}

QStringList TIniDocument::Keys(const QString& section) const {
    QStringList keys;
    for (const Section& s : FSections) {
        if (!SameName(s.Name, section)) continue;
        for (const Line& line : s.Lines)
            if (!line.Key.isEmpty()) keys << line.Key;
        // Only the first section of the name is listed, unlike Find, which searches every section
        // of that name.
        break;
    }
    return keys;
}

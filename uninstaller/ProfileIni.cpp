// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/ProfileIni.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes off one pair of enclosing quotes only when both ends hold the same quote character, double
// or single. So "a b" gives a b, while 'x" and a lone " stay as they are.
QString Unquote(const QString& value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first) return value.mid(1, value.size() - 2);
    }
    return value;
}

bool IsUsable(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_size <= TProfileIni::MaxFileSize;
}

// The whole file, or nothing when it is no usable file. The type is checked on the
// opened handle, which a rename meanwhile cannot change, and opening does not wait
// for a FIFO's writer.
std::optional<QByteArray> ReadUsableFile(const QString& fileName) {
    // O_NONBLOCK makes opening a FIFO return at once instead of waiting. O_CLOEXEC keeps the
    // descriptor from child processes.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info;
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &info) == 0 && IsUsable(info)) {
        // The buffer is sized from fstat. If the file shrinks meanwhile, the loop stops at end of
        // file (read returns 0) and the resize keeps only the bytes read. If the file grows, only
        // the first st_size bytes are taken.
        QByteArray data(qsizetype(info.st_size), Qt::Uninitialized);
        qsizetype got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
            // A read interrupted by a signal is retried; any other failure ends the loop with what
            // was read so far.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        data.resize(got);
        bytes = data;
    }
    ::close(fd);
    return bytes;
}

} // namespace

// stat follows symbolic links, so a link to a regular file passes.
bool TProfileIni::IsUsableFile(const QString& fileName) {
    struct stat info;
    return !fileName.isEmpty() && ::stat(QFile::encodeName(fileName).constData(), &info) == 0 &&
           IsUsable(info);
}

// Loaded turns true only after decoding and parsing; an unusable file leaves no entries.
TProfileIni::TProfileIni(const QString& fileName) {
    const std::optional<QByteArray> bytes = ReadUsableFile(fileName);
    if (!bytes) return;
    Decode(*bytes);
    FLoaded = true;
}

void TProfileIni::Decode(const QByteArray& bytes) {
    // Without a byte-order mark the system code page applies, which is UTF-8 here.
    const auto encoding = QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8);
    QStringDecoder decoder(encoding);
    // Only a byte-order mark yields an encoding other than UTF-8. Such text is decoded in one
    // piece, and the line of the first error is found afterwards.
    if (encoding != QStringConverter::Utf8) {
        const QString text = decoder.decode(bytes);
        if (decoder.hasError()) {
            const qsizetype bad = text.indexOf(QChar::ReplacementCharacter);
            FUndecodableLine = int(QStringView(text).left(qMax<qsizetype>(bad, 0)).count(u'\n')) + 1;
        }
        Parse(text);
        return;
    }
    // A line feed never occurs inside a UTF-8 sequence, so decoding line by line
    // finds the line that holds the first bad byte.
    QString text;
    int line = 1;
    // One decoder serves every chunk. Each chunk runs up to and including its line feed, and line
    // counts the chunks from 1.
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        const qsizetype feed = bytes.indexOf('\n', start);
        const qsizetype end = feed < 0 ? bytes.size() : feed + 1;
        if (feed < 0) {
            // A sequence cut off by the end of the file would wait in the decoder
            // for bytes that never come; a line feed behind it makes it an error.
            text += decoder.decode(bytes.sliced(start) + '\n');
            text.chop(1);
        } else {
            text += decoder.decode(QByteArrayView(bytes).sliced(start, end - start));
        }
        // Only the first line with an error is recorded.
        if (decoder.hasError() && FUndecodableLine == 0) FUndecodableLine = line;
        start = end;
    }
    Parse(text);
}

// Lines end at LF, CR or CR LF. Running while start <= size reads a last line that has no break; a
// text ending in a break adds one empty line, which is skipped.
void TProfileIni::Parse(const QString& text) {
    QString section;
    bool inSection = false;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QString line = text.mid(start, end - start).trimmed();
        // CR LF ends a line once, not twice.
        start = end + 1;
        if (end < text.size() && text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;

        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // The name is the text between '[' and the first ']', or the rest of the line when no
            // ']' follows, trimmed. "[ Setup ] x" gives Setup.
            section = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed();
            inSection = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Entries before the first header, and lines without '=', are ignored.
        if (!inSection || equals < 0) continue;
        const QString key = line.left(equals).trimmed();
        if (key.isEmpty()) continue;
        // Splitting at the first '=' lets a value hold more: "Cmd=a=b" gives value a=b. Trimming
        // comes before unquoting, so spaces inside quotes stay.
        const QString value = Unquote(line.mid(equals + 1).trimmed());
        // Duplicates are stored too. A 2050-character value keeps 2047 characters and is marked
        // cut.
        FEntries.push_back({section, key, value.left(MaxValueLength), value.size() > MaxValueLength});
    }
}

const TProfileIni::TEntry* TProfileIni::Find(const QString& section, const QString& key) const {
    for (const TEntry& entry : FEntries) {
        if (entry.Section.compare(section, Qt::CaseInsensitive) == 0 &&
            entry.Key.compare(key, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

std::optional<QString> TProfileIni::Value(const QString& section, const QString& key) const {
    const TEntry* entry = Find(section, key);
    return entry ? std::optional<QString>(entry->Value) : std::nullopt;
}

bool TProfileIni::IsCut(const QString& section, const QString& key) const {
    const TEntry* entry = Find(section, key);
    return entry && entry->Cut;
}

QString TProfileIni::ReadString(const QString& section, const QString& key,
                                const QString& defaultValue) const {
    return Value(section, key).value_or(defaultValue);
}

// After "0x" (either case) the range is 0 to 0xFFFFFFFF; decimal takes the signed 32-bit range.
// "0xFFFFFFFF" gives 4294967295 and "-1" gives -1, while "4294967295" and a bare "0x" give
// nothing.
std::optional<qint64> TProfileIni::ParseInteger(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    if (trimmed.startsWith(u"0x", Qt::CaseInsensitive)) {
        const QString digits = trimmed.mid(2);
        // A sign after the prefix, as in "0x-1", is refused here.
        if (digits.isEmpty() || digits.startsWith(u'+') || digits.startsWith(u'-')) return std::nullopt;
        const qulonglong value = digits.toULongLong(&ok, 16);
        if (!ok || value > std::numeric_limits<quint32>::max()) return std::nullopt;
        return static_cast<qint64>(value);
    }
    const qlonglong value = trimmed.toLongLong(&ok, 10);
    if (!ok || value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

qint64 TProfileIni::ReadInteger(const QString& section, const QString& key, qint64 defaultValue) const {
    const auto text = Value(section, key);
    if (!text) return defaultValue;
    return ParseInteger(*text).value_or(defaultValue);
}

// The default passes through as 1 or 0. So "2" reads true, "0" reads false, and "true" gives the
// default.
bool TProfileIni::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"

namespace {
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}
} // namespace

// Walks the text once, where a blank outside quotes ends an argument. inArgument, not the length
// of current, decides whether an argument is appended, so a pair of quotes alone ("") still gives
// one empty argument.
QStringList SplitCommandLine(const QString& commandLine) {
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    const qsizetype length = commandLine.size();
    for (qsizetype i = 0; i < length;) {
        const QChar c = commandLine[i];
        if (!quoted && IsBlank(c)) {
            if (inArgument) arguments.append(current);
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        inArgument = true;
        // The whole run of backslashes is counted first, because their meaning depends on what
        // follows. For example, 4 backslashes before a quote give 2 backslashes and leave the
        // quote to toggle grouping, while 3 give 1 backslash and a literal quote that is consumed
        // here. A run not followed by a quote is copied as it stands.
        if (c == u'\\') {
            qsizetype run = 0;
            while (i < length && commandLine[i] == u'\\') {
                ++run;
                ++i;
            }
            if (i < length && commandLine[i] == u'"') {
                current += QString(run / 2, u'\\');
                if (run % 2 == 1) {
                    current += u'"';
                    ++i;
                }
            } else {
                current += QString(run, u'\\');
            }
            continue;
        }
        // The quote itself is never kept. Because inArgument was already set above, an opening
        // quote starts an argument even if nothing follows it.
        if (c == u'"') {
            quoted = !quoted;
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    if (inArgument) arguments.append(current);
    return arguments;
}

QString QuoteArgument(const QString& argument) {
    // An empty argument needs quotes, or joining would make it vanish. A backslash alone does not
    // need them, since outside a quote it is literal.
    bool needsQuotes = argument.isEmpty();
    for (QChar c : argument)
        if (IsBlank(c) || c == u'"') needsQuotes = true;
    if (!needsQuotes) return argument;
    QString quoted = QStringLiteral("\"");
    qsizetype backslashes = 0;
    for (QChar c : argument) {
        // Backslashes are held back until the next character shows whether they precede a quote.
        // For example, a\"b gives 1 held backslash, which becomes 3 before the quote, written as
        // a\\\"b inside the outer quotes.
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') {
            quoted += QString(backslashes * 2 + 1, u'\\');
            quoted += u'"';
        } else {
            quoted += QString(backslashes, u'\\');
            quoted += c;
        }
        backslashes = 0;
    }
    // Backslashes before the closing quote must not escape it.
    quoted += QString(backslashes * 2, u'\\');
    quoted += u'"';
    return quoted;
}

// Arguments are joined by a single space. Because each one goes through QuoteArgument,
// SplitCommandLine of the result gives back the same list.
QString JoinCommandLine(const QStringList& arguments) {
    QStringList quoted;
    quoted.reserve(arguments.size());
    for (const QString& argument : arguments)
        quoted.append(QuoteArgument(argument));
    return quoted.join(u' ');
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/TextHelpers.h"

// Each search starts just past the previous separator, so separators never overlap and two in a
// row give an empty part: "a,,b" split at "," gives "a", "" and "b".
QStringList SplitText(const QString& text, const QString& separator) {
    if (text.isEmpty()) return {};
    if (separator.isEmpty()) return {text};
    QStringList parts;
    qsizetype start = 0;
    for (;;) {
        const qsizetype found = text.indexOf(separator, start);
        if (found < 0) {
            parts.append(text.mid(start));
            return parts;
        }
        parts.append(text.mid(start, found - start));
        start = found + separator.size();
    }
}

QString RemoveRange(const QString& text, int from, int to) {
    if (from < 1 || from > text.size() || to < from) return text;
    QString result = text;
    // The end is clamped to the text, so `to` may lie past the end: "abcde" with from 4 and to 9
    // removes min(9,5)-4+1 = 2 characters from index 3, giving "abc".
    result.remove(from - 1, qMin<qsizetype>(to, text.size()) - from + 1);
    return result;
}

QString InsertAt(const QString& text, int position, const QString& insertion) {
    // The clamp also sends any position further past the end to the end, so it appends as well.
    const qsizetype index = qBound<qsizetype>(0, qsizetype(position) - 1, text.size());
    QString result = text;
    result.insert(index, insertion);
    return result;
}

void FillListFromArray(const QStringList& array, QStringList& list) {
    // Clearing first leaves list equal to array instead of adding to what it held.
    list.clear();
    list.append(array);
}

QString BooleanText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

int IndexOfText(const QString& text, const QStringList& array) {
    return int(array.indexOf(text));
}

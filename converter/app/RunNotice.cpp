// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/RunNotice.h"

#include <QCoreApplication>
#include <QLocale>

const char* const DesktopAppName = "Formshift";
const char* const DesktopEntryName = "com.brenvale.Formshift";

namespace {

// Counts with the reader's digit grouping; the texts are English, so are the
// numbers where the environment names no language.
QString Count(int number) {
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return locale.toString(number);
}

QString Files(int number) {
    return number == 1 ? QCoreApplication::translate("TRunNotice", "1 file")
                       : Count(number) + QCoreApplication::translate("TRunNotice", " files");
}

// A notice shows a few lines; the rest are said as a number.
constexpr int FailuresShown = 3;

} // namespace

QString KeepAwakeReason(int files) {
    return QCoreApplication::translate("TRunNotice", "Converting ") + Files(files);
}

TDesktopNotice RunEndNotice(const TRunTally& tally, const QString& folder, const QStringList& failures) {
    QStringList parts;
    const auto add = [&parts](int number, const char* what) {
        if (number <= 0) return;
        // The first count names what it counts: "12 files converted, 1 failed".
        parts << (parts.isEmpty() ? Files(number) : Count(number)) + QLatin1Char(' ') +
                     QCoreApplication::translate("TRunNotice", what);
    };
    add(tally.Converted, QT_TRANSLATE_NOOP("TRunNotice", "converted"));
    add(tally.Failed, QT_TRANSLATE_NOOP("TRunNotice", "failed"));
    add(tally.Stopped, QT_TRANSLATE_NOOP("TRunNotice", "stopped"));
    add(tally.Skipped, QT_TRANSLATE_NOOP("TRunNotice", "skipped"));

    TDesktopNotice notice;
    notice.Summary = parts.isEmpty() ? QCoreApplication::translate("TRunNotice", "Nothing converted")
                                     : parts.join(QStringLiteral(", "));
    notice.Failed = tally.Failed > 0;
    QStringList body;
    if (tally.Converted > 0 && !folder.isEmpty()) {
        notice.Folder = folder;
        body << QCoreApplication::translate("TRunNotice", "In ") + folder;
    }
    body << failures.mid(0, FailuresShown);
    if (failures.size() > FailuresShown)
        body << QCoreApplication::translate("TRunNotice", "and %1 more")
                    .arg(Files(int(failures.size()) - FailuresShown));
    notice.Body = body.join(QLatin1Char('\n'));
    return notice;
}

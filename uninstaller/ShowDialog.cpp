// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/ShowDialog.h"

#include "uilib/forms/FXDialog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <cstdio>

// The titles callers pass, for the translators.
[[maybe_unused]] const char* const DialogTitles[] = {QT_TRANSLATE_NOOP("ShowDialog", "Error"),
                                                     QT_TRANSLATE_NOOP("ShowDialog", "Help")};

bool DisplayAvailable() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void ShowDialog(const QString& title, const QString& text, QWidget* owner) {
    // The help text ends its lines in carriage returns; labels and terminals want line feeds.
    QString lines = text;
    lines.replace(u'\r', u'\n');
    if (!DisplayAvailable()) {
        if (!lines.endsWith(u'\n')) lines += u'\n';
        const QByteArray bytes = lines.toUtf8();
        std::FILE* stream = title == QLatin1String("Help") ? stdout : stderr;
        std::fwrite(bytes.constData(), 1, bytes.size(), stream);
        std::fflush(stream);
        return;
    }
    FXDialog dialog;
    // Callers name the title in English, as it also chooses the stream above.
    dialog.setTitle(QCoreApplication::translate("ShowDialog", title.toUtf8().constData()));
    dialog.setText(lines.trimmed());
    dialog.setButtons({FXMsgDlgBtn::OK});
    if (owner && owner->isVisible()) dialog.setParentForm(owner);
    dialog.Execute();
}

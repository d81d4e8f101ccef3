// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/MessageDisplay.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

namespace {

bool NoScreen() {
    // Only Qt's offscreen platform counts as having no screen; every other platform shows a box.
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

void Print(std::FILE* stream, QString text) {
    // "\r\n" is replaced before a lone "\r", so "a\r\nb" gives "a\nb" rather than "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

} // namespace

void ShowErrorMessage(QWidget* parent, const QString& text) {
    if (NoScreen()) {
        Print(stderr, QStringLiteral("formshift: ") + text);
        return;
    }
    QMessageBox::critical(parent, QStringLiteral("Formshift"), text);
}

void ShowInformation(QWidget* parent, const QString& title, const QString& text) {
    if (NoScreen()) {
        // Information goes to standard output without its title. Errors go to standard error with
        // the program prefix.
        Print(stdout, text);
        return;
    }
    QMessageBox::information(parent, title, text);
}

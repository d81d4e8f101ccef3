// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language of the texts follows the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), as QLocale::system() reads it.
#include <QLocale>
#include <QString>

// Installs the program's catalogue (":/i18n/<catalogue>_<language>.qm", built
// into the program) and Qt's own for its dialogs, for `locale`'s languages.
// Needs a QCoreApplication; English needs nothing and loads nothing.
// Returns whether the program's catalogue was found.
bool InstallTranslations(const QString& catalogue, const QLocale& locale = QLocale::system());

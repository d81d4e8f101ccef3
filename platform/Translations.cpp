// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QTranslator>

namespace {

Q_LOGGING_CATEGORY(lcTranslations, "brenvale.translations", QtWarningMsg)

bool Install(const QLocale& locale, const QString& catalogue, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Tries each of the user's languages in their order, "de_AT" before "de".
    if (!translator->load(locale, catalogue, QStringLiteral("_"), folder)) {
        qCDebug(lcTranslations) << "no" << catalogue << "for" << locale.uiLanguages() << "in" << folder;
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool InstallTranslations(const QString& catalogue, const QLocale& locale) {
    if (QCoreApplication::instance() == nullptr) return false;
    // Qt's catalogue speaks for its file dialogs and standard buttons; a
    // system without Debian's qt6-translations-l10n shows them in English.
    Install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return Install(locale, catalogue, QStringLiteral(":/i18n"));
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/FormshiftDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>

TFormshiftDialogs SystemDialogs() {
    TFormshiftDialogs dialogs;
    dialogs.ChooseFolder = [](QWidget* parent, const QString& start) {
        return QFileDialog::getExistingDirectory(
            parent, QCoreApplication::translate("TFormshift", "Export folder"), start);
    };
    dialogs.ChooseFiles = [](QWidget* parent) {
        return QFileDialog::getOpenFileNames(parent, QCoreApplication::translate("TFormshift", "Open files"));
    };
    dialogs.ChooseSaveFile = [](QWidget* parent, const QString& suggested, const QStringList& filters,
                                bool& firstFilter) {
        QString selected = filters.value(0);
        const QString name =
            QFileDialog::getSaveFileName(parent, QCoreApplication::translate("TFormshift", "Convert to"),
                                         suggested, filters.join(QStringLiteral(";;")), &selected);
        firstFilter = selected == filters.value(0);
        return name;
    };
    return dialogs;
}

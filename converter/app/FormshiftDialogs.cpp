// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/FormshiftDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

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
        // Starting on the first filter preselects the target format. value(0) yields an empty text
        // when no filters are given.
        QString selected = filters.value(0);
        const QString name =
            QFileDialog::getSaveFileName(parent, QCoreApplication::translate("TFormshift", "Convert to"),
                                         suggested, filters.join(QStringLiteral(";;")), &selected);
        // This compares the filter the dialog reports at close with the first one. Callers should
        // go by the returned name, which is empty on cancel.
        firstFilter = selected == filters.value(0);
        return name;
    };
    dialogs.AskText = [](QWidget* parent, const QString& title, const QString& prompt, const QString& text) {
        bool ok = false;
        const QString answer = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, text, &ok);
        // Cancelling gives a null text. An accepted but empty answer is turned into an empty
        // non-null text, so callers can tell the two apart.
        return ok ? (answer.isNull() ? QLatin1String("") : answer) : QString();
    };
    dialogs.Confirm = [](QWidget* parent, const QString& title, const QString& question,
                         const QString& action) {
        // Cancel is a standard button, and the agreeing button is added with the caller's caption.
        QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Cancel, parent);
        QPushButton* agree = box.addButton(action, QMessageBox::AcceptRole);
        // Nothing is lost by a stray Enter.
        box.setDefaultButton(QMessageBox::Cancel);
        box.exec();
        // Escape or closing the window never reports the added button, so only a click on it
        // agrees.
        return box.clickedButton() == agree;
    };
    return dialogs;
}

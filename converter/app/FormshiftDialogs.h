// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dialogs the window asks the user through; tests replace them.
#include <QStringList>
#include <functional>

class QWidget;

struct TFormshiftDialogs {
    // An existing folder, or an empty text when cancelled.
    std::function<QString(QWidget* parent, const QString& start)> ChooseFolder;
    // The files chosen to open, in the dialog's order; empty when cancelled.
    std::function<QStringList(QWidget* parent)> ChooseFiles;
    // The file to save one row's conversion to, and whether the first filter
    // (the target format's own) was selected; an empty name when cancelled. The
    // dialog opens on `suggested`, the name the file would get in a run.
    std::function<QString(QWidget* parent, const QString& suggested, const QStringList& filters,
                          bool& firstFilter)>
        ChooseSaveFile;
    // A line of text, starting from `text`; a null text when cancelled. `prompt` may say why
    // the last answer was refused.
    std::function<QString(QWidget* parent, const QString& title, const QString& prompt, const QString& text)>
        AskText;
    // Whether the user agrees to `question`; `action` is the caption of the button that agrees.
    std::function<bool(QWidget* parent, const QString& title, const QString& question, const QString& action)>
        Confirm;
};

// Qt's file dialogs.
TFormshiftDialogs SystemDialogs();

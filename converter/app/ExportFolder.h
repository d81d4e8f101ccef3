// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The export folder: the button that shows and chooses it, its history of
// recently used folders, and the folder the runs write into.
#include "converter/app/FormshiftDialogs.h"

#include <QObject>
#include <QString>

class FXCheckBox;
class THistView;
class TLabelButton;

class TExportFolder : public QObject {
  public:
    // `folder` is the run's export folder, kept current here; `keepHistory` is the
    // setting that says whether chosen folders enter the history in `historyFile`.
    TExportFolder(QString& folder, TLabelButton* button, FXCheckBox* keepHistory, QString historyFile,
                  const TFormshiftDialogs& dialogs, QWidget* window);

    // Takes `path` when it is a folder, else asks the user for one; a folder
    // chosen enters the history unless `noHistory` says it was chosen before.
    bool SelectPath(const QString& path, bool noHistory);
    // The button's caption: the whole path, or only the folder's name when the
    // path is long or the window narrow; kept for the folders chosen later.
    void ShowCaption(bool wide);
    // Left: choose another folder; middle: open it in the file manager.
    void ButtonReleased(Qt::MouseButton button);
    // The history popup, made on first use.
    THistView& HistView();
    bool HistoryCreated() const { return FHistView != nullptr; }
    // Writes the history when it was used; the reason it could not be written, or empty.
    QString SaveHistory();

  private:
    QString& FFolder;
    TLabelButton* FButton;
    FXCheckBox* FKeepHistory;
    QString FHistoryFile;
    const TFormshiftDialogs& FDialogs;
    QWidget* FWindow;
    // The tip the window designed; the chosen folder is added to it whole.
    QString FBaseTip;
    THistView* FHistView = nullptr;
    bool FWide = true;
};

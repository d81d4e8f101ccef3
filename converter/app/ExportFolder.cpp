// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/ExportFolder.h"

#include "converter/app/HistoryViewer.h"
#include "converter/app/LabelButton.h"
#include "sysutil/ShellHelpers.h"
#include "uilib/controls/FXCheckBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Only marked for translation here; it is translated where the caption is shown.
const char* const NoFolderCaption = QT_TRANSLATE_NOOP("TExportFolder", " 📁 Select Path ");

// A relative folder would mean something else once the program starts elsewhere.
QString Absolute(const QString& folder) {
    // Resolved against the current directory at the moment of choosing.
    return QDir::isRelativePath(folder) ? QDir::current().absoluteFilePath(folder) : folder;
}

} // namespace

// The base tip is read once, here, so that the folder can be appended to it each time without
// piling up.
TExportFolder::TExportFolder(QString& folder, TLabelButton* button, FXCheckBox* keepHistory,
                             QString historyFile, const TFormshiftDialogs& dialogs, QWidget* window)
    : QObject(window), FFolder(folder), FButton(button), FKeepHistory(keepHistory),
      FHistoryFile(std::move(historyFile)), FDialogs(dialogs), FWindow(window), FBaseTip(button->toolTip()) {
    // A folder's name may be longer than a narrow window has room for; its middle goes.
    FButton->setElideMode(Qt::ElideMiddle);
}

bool TExportFolder::SelectPath(const QString& path, bool noHistory) {
    bool result = false;
    // A given path that is a folder is taken without a dialog; anything else, empty included,
    // opens the dialog at the present folder.
    if (!path.isEmpty() && QFileInfo(path).isDir()) {
        FFolder = Absolute(path);
        result = true;
    } else {
        const QString chosen = FDialogs.ChooseFolder(FWindow, FFolder);
        // A cancelled dialog gives an empty string, which leaves the folder unchanged and the
        // result false.
        if (!chosen.isEmpty()) {
            FFolder = Absolute(chosen);
            result = QFileInfo(chosen).isDir();
        }
    }
    if (!result) return false;
    if (FKeepHistory->Checked() && !noHistory) HistView().AddHistory(FFolder);
    // Keeps whichever width mode the caption last had.
    ShowCaption(FWide);
    return true;
}

void TExportFolder::ShowCaption(bool wide) {
    FWide = wide;
    FButton->setAccessibleName(
        FFolder.isEmpty() ? QCoreApplication::translate("TExportFolder", "Choose export folder")
                          : QCoreApplication::translate("TExportFolder", "Export folder ") + FFolder);
    FButton->setToolTip(FFolder.isEmpty() ? FBaseTip : FBaseTip + QLatin1Char('\n') + FFolder);
    if (FFolder.isEmpty()) {
        // A folder sign alone would not say what the button is for.
        FButton->setText(QCoreApplication::translate("TExportFolder", NoFolderCaption));
    } else if (FFolder.size() > 55 || !wide) {
        // A path over 55 characters or a narrow window shows only its last part: "C:/Out/Photos/"
        // loses its trailing slash and shows "Photos".
        QString folder = FFolder;
        if (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
        const QString name = folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1);
        FButton->setText(QCoreApplication::translate("TExportFolder", " 📁 Export to: \"%1\" ").arg(name));
    } else {
        FButton->setText(QStringLiteral(" 📁 ") + FFolder + QLatin1Char(' '));
    }
}

void TExportFolder::ButtonReleased(Qt::MouseButton button) {
    if (button == Qt::MiddleButton) {
        // Does nothing before a folder has been chosen.
        if (!FFolder.isEmpty()) ShellOpen(FFolder);
    } else if (button == Qt::LeftButton) {
        SelectPath(QString(), false);
    }
}

THistView& TExportFolder::HistView() {
    if (!FHistView) {
        // A folder picked from the history goes through SelectPath like any other.
        FHistView = new THistView(FHistoryFile, FWindow);
        connect(FHistView, &THistView::PathChosen, this,
                [this](const QString& path) { SelectPath(path, false); });
    }
    return *FHistView;
}

QString TExportFolder::SaveHistory() {
    // Nothing is written while the setting is off or the popup was never made, and the result is
    // then empty.
    return FKeepHistory->Checked() && FHistView ? FHistView->SaveHistory() : QString();
}

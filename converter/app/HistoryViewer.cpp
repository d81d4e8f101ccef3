// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/HistoryViewer.h"

#include "converter/app/LabelButton.h"
#include "converter/app/MessageDisplay.h"
#include "converter/app/TextLines.h"
#include "ui_HistView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

// The history file is not read here; the list stays empty and unloaded until OpenAbove, AddHistory
// or ReLoadHistory first needs it.
THistView::THistView(const QString& historyFile, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), FUi(new Ui::HistView), FHistoryFile(historyFile) {
    FUi->setupUi(this);
    connect(FUi->dirlabel, &TLabelButton::clicked, this, &THistView::dirlabelClick);
    connect(FUi->HistoryBlock, &QListWidget::itemDoubleClicked, this, &THistView::HistoryBlockDblClick);
    // Enter on an entry; double-clicks are answered above already.
    connect(FUi->HistoryBlock, &QListWidget::itemActivated, this, [this] {
        // A double-click also activates the item, so without the check on held mouse buttons one
        // double-click would choose the path twice.
        if (!QApplication::mouseButtons()) HistoryBlockDblClick();
    });
    // Space and Escape reach eventFilter before the list's own key handling sees them.
    FUi->HistoryBlock->installEventFilter(this);
    setAccessibleName(QCoreApplication::translate("THistView", "Export folder history"));
    FUi->HistoryBlock->setAccessibleName(QCoreApplication::translate("THistView", "Recent export folders"));
    // An empty popup would be a blank box that explains nothing.
    FEmptyNote =
        new QLabel(QCoreApplication::translate(
                       "THistView", "No export folders yet.\nThe folders you convert into are listed here."),
                   FUi->HistoryBlock->viewport());
    FEmptyNote->setObjectName(QStringLiteral("EmptyNote"));
    FEmptyNote->setAlignment(Qt::AlignCenter);
    FEmptyNote->setWordWrap(true);
    FEmptyNote->setStyleSheet(QStringLiteral("color: white;"));
    // The layout lays the note over the whole visible area of the list, so it stays centred when
    // the popup is resized.
    auto* layout = new QVBoxLayout(FUi->HistoryBlock->viewport());
    layout->addWidget(FEmptyNote);
}

THistView::~THistView() = default;

void THistView::AddHistory(const QString& path) {
    // Loading first matters because SaveHistory writes nothing for an unloaded list; an entry
    // added before loading would otherwise be dropped when the file is later read.
    if (!FLoaded) ReLoadHistory();
    for (qsizetype i = 0; i < FHistory.size(); ++i) {
        // Only the first match is removed; adding "/data/out" when "/Data/Out" is listed drops the
        // old spelling and appends the new one as the newest entry.
        if (FHistory[i].compare(path, Qt::CaseInsensitive) == 0) {
            FHistory.removeAt(i);
            break;
        }
    }
    // The MaxLoaded limit applies only when the file is read, so the list can grow past it within
    // one session.
    FHistory.append(path);
}

void THistView::ReLoadHistory() {
    FLoaded = true;
    FReadFailed = false;
    FHistory.clear();
    if (QFileInfo::exists(FHistoryFile)) {
        try {
            FHistory = LoadLines(FHistoryFile);
        } catch (const std::exception& error) {
            FReadFailed = true;
            ShowErrorMessage(this, QString::fromStdString(error.what()));
        }
    }
    if (FHistory.size() > MaxLoaded) FHistory.remove(0, FHistory.size() - MaxLoaded);
}

QString THistView::SaveHistory() {
    // An unloaded list would blank the file, and a failed read would overwrite content that was
    // never shown.
    if (!FLoaded || FReadFailed) return QString();
    try {
        SaveLines(FHistoryFile, FHistory);
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    }
    return QString();
}

void THistView::SyncBlock() {
    if (!FLoaded) return;
    FUi->HistoryBlock->clear();
    FUi->HistoryBlock->addItems(FHistory);
    FEmptyNote->setVisible(FHistory.isEmpty());
}

void THistView::OpenAbove(QWidget* anchor) {
    if (!FLoaded) ReLoadHistory();
    SyncBlock();
    const QPoint topLeft = anchor->mapToGlobal(QPoint(0, 0));
    // This places the popup's bottom edge on the anchor's top edge, using the popup's current
    // height.
    move(topLeft.x(), topLeft.y() - height());
    FAnchor = anchor;
    show();
    raise();
    activateWindow();
    QListWidget* list = FUi->HistoryBlock;
    // The last row is the newest folder, since AddHistory appends.
    if (list->count() > 0) list->setCurrentRow(list->count() - 1);
    list->setFocus(Qt::PopupFocusReason);
}

void THistView::Close() {
    hide();
    // FAnchor is a QPointer, so a destroyed anchor is simply skipped.
    if (FAnchor) {
        FAnchor->activateWindow();
        FAnchor->setFocus(Qt::OtherFocusReason);
    }
}

bool THistView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FUi->HistoryBlock && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes the key, so the list does not also act on it.
        if (key == Qt::Key_Space) {
            HistoryBlockDblClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void THistView::dirlabelClick() {
    FHistory.clear();
    FLoaded = true;
    // Clearing is the user's explicit wish, also for a file that could not be read.
    FReadFailed = false;
    SyncBlock();
    // This writes the empty list, because the flags set above pass SaveHistory's check.
    const QString error = SaveHistory();
    if (!error.isEmpty()) ShowErrorMessage(this, error);
}

void THistView::HistoryBlockDblClick() {
    const QListWidgetItem* item = FUi->HistoryBlock->currentItem();
    // With no current item, or one that is not selected, nothing is chosen.
    if (!item || !item->isSelected()) return;
    const QString path = item->text();
    // The folder picker may open for a folder that is gone; the popup must not sit above it.
    Close();
    emit PathChosen(path);
}

void THistView::changeEvent(QEvent* event) {
    // Losing activation to another window hides the popup like a dropdown; it uses hide rather
    // than Close, so the focus is not pulled back to the anchor.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) hide();
    QWidget::changeEvent(event);
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery's message dialogs: pictures of open dialogs with one and with
// three buttons, drawn in the current theme.
#include "uilib/forms/FXDialog.h"
#include "uilib/gallery/GalleryWindow.h"
#include "uilib/legacy/CImage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Title and text stay untranslated literals and pass through tr each time a picture is drawn, so a
// refresh after a language change shows the new language.
struct DialogSample {
    const char* Title;
    const char* Text;
    FXMsgDlgButtons Buttons;
};

const DialogSample Samples[] = {
    {"Error", "The uninstaller cannot start as there is no install report file available", {FXMsgDlgBtn::OK}},
    {"Save changes?",
     "The list holds files that have not been converted yet. Closing the window now forgets them; "
     "the files themselves stay where they are.",
     {FXMsgDlgBtn::Yes, FXMsgDlgBtn::No, FXMsgDlgBtn::Cancel}},
};

} // namespace

// The section takes a new row across three columns. The pictures are created in the same order as
// Samples, so RefreshDialogPictures indexes both with i. The window then grows by the first
// picture's height plus 80 so the section fits.
void GalleryWindow::BuildDialogs() {
    const int row = FGrid->rowCount();
    QWidget* section = AddSection(tr("Message dialog (FXDialog)"), row, 0, 3);
    auto* pictures = new QHBoxLayout;
    pictures->setSpacing(24);
    for (std::size_t i = 0; i < std::size(Samples); ++i) {
        auto* shot = new CImage(section);
        shot->setDrawMode(TDrawMode::Normal);
        FDialogShots.push_back(shot);
        pictures->addWidget(shot, 0, Qt::AlignTop);
    }
    pictures->addStretch();
    static_cast<QVBoxLayout*>(section->layout())->addLayout(pictures);
    RefreshDialogPictures();
    resize(width(), height() + FDialogShots.front()->height() + 80);
}

// Each picture comes from a fresh FXDialog that is never shown. Calling this again after a theme
// change redraws them in the current theme, and each image's fixed size follows its new picture.
void GalleryWindow::RefreshDialogPictures() {
    for (std::size_t i = 0; i < FDialogShots.size(); ++i) {
        FXDialog dialog;
        dialog.setTitle(tr(Samples[i].Title));
        dialog.setText(tr(Samples[i].Text));
        dialog.setButtons(Samples[i].Buttons);
        const QPixmap picture = dialog.Picture();
        FDialogShots[i]->setPicture(picture);
        FDialogShots[i]->setFixedSize(picture.size());
    }
}

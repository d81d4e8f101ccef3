// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXIconSelect.h"

#include "uilib/controls/FXBufferedControl.h"
#include "uilib/controls/FXDrawing.h"

#include <QPainter>

// Keeps the owner in a QPointer, so once the owner is destroyed RepaintOwnerFor finds no control
// and does nothing.
FXIconSelect::FXIconSelect(QObject* AOwner) : QObject(AOwner), FOwner(AOwner) {}

void FXIconSelect::setEnabled(bool value) {
    // Enabled is not read by DrawIcon. RepaintOwnerFor(FType) always passes its own kind check, so
    // any real change repaints the owner.
    if (FEnabled == value) return;
    FEnabled = value;
    RepaintOwnerFor(FType);
}

void FXIconSelect::setIconType(FXIconType value) {
    if (FType == value) return;
    FType = value;
    RepaintOwnerFor(FType);
}

// Stores the picture without comparing it to the old one. The owner repaints only while Image is
// the kind in use, so a picture set for later use costs no repaint.
void FXIconSelect::setSelectPicture(const QPixmap& value) {
    FPicture = value;
    RepaintOwnerFor(FXIconType::Image);
}

void FXIconSelect::setSelectBitmap(const QImage& value) {
    FBitMap = value;
    RepaintOwnerFor(FXIconType::BitMap);
}

void FXIconSelect::setSelectSegoe(const QString& value) {
    if (FSegoeText == value) return;
    FSegoeText = value;
    RepaintOwnerFor(FXIconType::SegoeIcon);
}

void FXIconSelect::setSelectImageIndex(int value) {
    if (FImageIndex == value) return;
    FImageIndex = value;
    RepaintOwnerFor(FXIconType::ImageList);
}

// Copies every field but FOwner, so this object stays attached to its own owner, and then repaints
// that owner once for the copied kind.
void FXIconSelect::Assign(const FXIconSelect& Source) {
    FEnabled = Source.FEnabled;
    FType = Source.FType;
    FPicture = Source.FPicture;
    FBitMap = Source.FBitMap;
    FSegoeText = Source.FSegoeText;
    FImageIndex = Source.FImageIndex;
    RepaintOwnerFor(FType);
}

void FXIconSelect::FreeUnusedAssets() {
    // The symbol text and image index are always kept. Calling this before switching kinds loses
    // the picture or bitmap the new kind would need.
    if (FType != FXIconType::Image) FPicture = QPixmap();
    if (FType != FXIconType::BitMap) FBitMap = QImage();
}

namespace {

// Shrinks only, keeping proportions, then centres. For example, 64×32 in the area (0,0,32,32)
// scales to 32×16 and gives (0,8,32,16); 16×16 in the same area stays 16×16 at (8,8).
QRect FittedRect(const QSize& natural, const QRect& area) {
    QSize size = natural;
    if (size.width() > area.width() || size.height() > area.height())
        size.scale(area.size(), Qt::KeepAspectRatio);
    return QRect(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

} // namespace

void FXIconSelect::DrawIcon(QPainter& painter, const QRect& ARectangle) const {
    switch (FType) {
    case FXIconType::Image:
        if (!FPicture.isNull()) {
            // save/restore keeps the smooth-scaling hint from leaking into the caller's later
            // drawing.
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            // deviceIndependentSize divides by the device pixel ratio, so a high-DPI pixmap is
            // fitted by its logical size, not its pixel count.
            painter.drawPixmap(FittedRect(FPicture.deviceIndependentSize().toSize(), ARectangle), FPicture);
            painter.restore();
        }
        break;
    case FXIconType::BitMap:
        if (!FBitMap.isNull()) {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(FittedRect(FBitMap.deviceIndependentSize().toSize(), ARectangle), FBitMap);
            painter.restore();
        }
        break;
    case FXIconType::SegoeIcon:
        // The colour is taken from the painter's current pen, so the caller has to set the pen
        // before calling.
        DrawSymbol(painter, ARectangle, FSegoeText, painter.pen().color());
        break;
    case FXIconType::ImageList:
        break;
    }
}

// Only an owner that is an FXBufferedControl is invalidated; any other owner, or none, gets no
// repaint.
void FXIconSelect::RepaintOwnerFor(FXIconType kind) {
    if (kind != FType) return;
    if (auto* control = qobject_cast<FXBufferedControl*>(FOwner.data())) control->Invalidate();
}

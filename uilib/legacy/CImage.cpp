// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/legacy/CImage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QPainter>

#include <stdexcept>

// Works out where a picture of the given size is drawn inside an area for each draw mode; only
// Tile returns more than one rectangle. With no picture size it returns the whole area, which also
// keeps the Tile loops from stepping by zero. Example: a 200x100 picture in a 100x100 area gives
// 100x50 at the origin for Fit, 200x100 for Fill, the same shifted to x = -50 for CenterFill and
// to x = -33 for Center3Fill.
QVector<QRect> ImageDrawRects(TDrawMode mode, const QSize& picture, const QSize& area) {
    const int W = area.width(), H = area.height();
    const int w = picture.width(), h = picture.height();
    const QRect whole(0, 0, W, H);
    if (w <= 0 || h <= 0) return {whole};
    // Scales the picture to the area's width when that height fits (Fit) or covers (Fill) the
    // area, else scales it to the area's height; the other side is truncated to an int.
    const auto fitSize = [&](bool covering) {
        const double scaledHeight = h * (double(W) / w);
        const bool widthRules = covering ? scaledHeight >= H : scaledHeight <= H;
        return widthRules ? QSize(W, int(h * double(W) / w)) : QSize(int(w * double(H) / h), H);
    };
    switch (mode) {
    case TDrawMode::Stretch:
        return {whole};
    case TDrawMode::Fit:
        return {QRect(QPoint(0, 0), fitSize(false))};
    case TDrawMode::Fill:
        return {QRect(QPoint(0, 0), fitSize(true))};
    case TDrawMode::CenterFit: {
        const QSize size = fitSize(false);
        return {QRect(QPoint((W - size.width()) / 2, (H - size.height()) / 2), size)};
    }
    case TDrawMode::CenterFill:
    case TDrawMode::Center3Fill: {
        const QSize size = fitSize(true);
        const int divisor = mode == TDrawMode::CenterFill ? 2 : 3;
        return {QRect(QPoint(-(size.width() - W) / divisor, -(size.height() - H) / divisor), size)};
    }
    case TDrawMode::Center: {
        // Keeps the picture at its own size around the area's centre; for 40x20 in 100x100 the
        // rectangle runs from (30,40) to (69,59).
        const int cx = W / 2, cy = H / 2;
        return {QRect(QPoint(cx - w / 2, cy - h / 2), QPoint(cx + w / 2 - 1, cy + h / 2 - 1))};
    }
    case TDrawMode::Normal:
        return {QRect(0, 0, w, h)};
    case TDrawMode::Tile: {
        QVector<QRect> tiles;
        // Tiles start at the origin and step by the picture size; the last row and column may run
        // past the area.
        for (int y = 0; y < H; y += h)
            for (int x = 0; x < W; x += w)
                tiles.append(QRect(x, y, w, h));
        return tiles;
    }
    }
    // Reached only for a value outside the listed modes.
    return {whole};
}

CImage::CImage(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    resize(150, 100);
}

CImage::~CImage() = default;

void CImage::setPicture(const QPixmap& value) {
    setPicture(value.toImage());
}

// Any loaded animation is deleted first, so the still image is what gets drawn.
void CImage::setPicture(const QImage& value) {
    delete FMovie;
    FMovie = nullptr;
    FPicture = value;
    PictureChanged();
}

bool CImage::LoadFromFile(const QString& fileName) {
    QImageReader reader(fileName);
    // Only files with more than one frame go through QMovie; a single-frame file is read once as a
    // still image.
    if (reader.supportsAnimation() && reader.imageCount() > 1) {
        auto* movie = new QMovie(fileName, QByteArray(), this);
        // On an invalid animation the current picture and movie stay as they were, and the call
        // reports failure.
        if (!movie->isValid()) {
            delete movie;
            return false;
        }
        delete FMovie;
        FMovie = movie;
        // Frame 0 becomes the picture, so auto-size and the draw rectangles use the animation's
        // frame size.
        FMovie->jumpToFrame(0);
        FPicture = FMovie->currentImage();
        connect(FMovie, &QMovie::frameChanged, this, qOverload<>(&QWidget::update));
        PictureChanged();
        return true;
    }
    QImage image = reader.read();
    if (image.isNull()) return false;
    setPicture(image);
    return true;
}

void CImage::setDrawMode(TDrawMode value) {
    FDrawMode = value;
    PictureChanged();
}

void CImage::setOpacity(int value) {
    // Kept in 0..255; DrawPicture divides by 255 to get the painter's opacity.
    FOpacity = std::clamp(value, 0, 255);
    update();
}

void CImage::setSmooth(bool value) {
    FSmoothPicure = value;
    update();
}

void CImage::setTransparent(bool value) {
    if (FTransparent == value) return;
    FTransparent = value;
    PictureChanged();
}

void CImage::setTransparentGraphic(bool value) {
    FTransparentGraphic = value;
    PictureChanged();
}

void CImage::setInflationValue(int value) {
    FInflationValue = value;
    update();
}

void CImage::setDrawCache(bool value) {
    if (FDrawCache == value) return;
    FDrawCache = value;
    // Turning the cache on allocates a transparent buffer of the widget's current size; turning it
    // off releases it, and CachedCanvas then returns the picture.
    FCached = FDrawCache ? QImage(size(), QImage::Format_ARGB32_Premultiplied) : QImage();
    if (!FCached.isNull()) FCached.fill(Qt::transparent);
    update();
}

void CImage::setFlipX(bool value) {
    FFlipX = value;
    update();
}

void CImage::setFlipY(bool value) {
    FFlipY = value;
    update();
}

void CImage::setAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    PictureChanged();
}

void CImage::setGifSettings(const CImageGif& value) {
    FGifSettings = value;
    ApplyGifSettings();
}

void CImage::ApplyGifSettings() {
    if (FMovie == nullptr) return;
    FMovie->setSpeed(FGifSettings.AnimationSpeed);
    if (FGifSettings.Enable) {
        // Checking the state first means a repeated call does not restart a running animation.
        if (FMovie->state() != QMovie::Running) FMovie->start();
    } else {
        FMovie->stop();
        // A switched-off animation rests on its first frame.
        FMovie->jumpToFrame(0);
    }
}

QImage& CImage::Canvas() {
    // Frames of an animation cannot be edited, so asking for the canvas then throws.
    if (FMovie != nullptr) throw std::logic_error("Can only modify an image if it contains a bitmap");
    // An empty picture is replaced by a transparent one of the widget's size, so there is always
    // something to draw on.
    if (FPicture.isNull()) {
        FPicture = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        FPicture.fill(Qt::transparent);
    }
    return FPicture;
}

QImage& CImage::CachedCanvas() {
    return FCached.isNull() ? Canvas() : FCached;
}

void CImage::PictureChanged() {
    if (FAutoSize && FPicture.width() > 0 && FPicture.height() > 0) resize(FPicture.size());
    const bool graphicTransparent = FTransparentGraphic || FPicture.isNull() || FPicture.hasAlphaChannel();
    const QVector<QRect> rects = DrawRects();
    // The widget counts as opaque only when nothing shows through: no transparency requested, no
    // alpha in the picture, and a single draw rectangle covering the whole widget. A 200x100
    // picture fitted into 100x100 gets 100x50, so it is not opaque.
    FOpaque = !FTransparent && !graphicTransparent && rects.size() == 1 && rects.first().contains(rect());
    setAttribute(Qt::WA_OpaquePaintEvent, FOpaque);
    update();
    // Last, so a freshly loaded animation starts or stays on frame 0 according to the settings.
    ApplyGifSettings();
}

QVector<QRect> CImage::DrawRects() const {
    return ImageDrawRects(FDrawMode, FPicture.size(), size());
}

void CImage::Inflate(int up, int right, int left, int down) {
    // Each amount moves that edge outward; a negative amount moves it inward.
    setGeometry(geometry().adjusted(-left, -up, right, down));
}

QImage CImage::CurrentFrame() const {
    if (FMovie != nullptr && FGifSettings.Enable) return FMovie->currentImage();
    return FPicture;
}

void CImage::DrawPicture(QPainter& painter) const {
    const QImage frame = CurrentFrame();
    if (frame.isNull()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, FSmoothPicure);
    painter.setOpacity(FOpacity / 255.0);
    for (QRect target : DrawRects()) {
        // A negative inflation shrinks each target, and targets shrunk to nothing are skipped.
        target.adjust(-FInflationValue, -FInflationValue, FInflationValue, FInflationValue);
        if (target.isEmpty()) continue;
        painter.save();
        // Mirroring swaps the edges of the target, as drawing into a reversed rectangle does.
        painter.translate(target.center() + QPointF(0.5, 0.5));
        painter.scale(FFlipX ? -1 : 1, FFlipY ? -1 : 1);
        painter.translate(-(target.center() + QPointF(0.5, 0.5)));
        painter.drawImage(target, frame);
        painter.restore();
    }
}

void CImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawPicture(painter);
    if (!FCached.isNull()) {
        // The cache is cleared and redrawn on every paint, so it holds the last painted frame.
        FCached.fill(Qt::transparent);
        QPainter cache(&FCached);
        DrawPicture(cache);
    }
}

void CImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (FDrawCache) {
        // The cache is reallocated empty at the new size and refilled by the next paint.
        FCached = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        FCached.fill(Qt::transparent);
    }
    PictureChanged();
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/blur/DesktopCaptureCache.h"

#include "uilib/blur/BlurFunctions.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <chrono>

namespace {

using Placement = DesktopWallpaper::Placement;

// Each blur works on a copy reduced by its factor. A 1920x1080 wallpaper is blurred at 192x108
// with radius 8, which spreads over about 80 pixels once it is drawn back. The screenshot keeps
// more detail (factor 8, radius 3).
constexpr int WallpaperFactor = 10;
constexpr double WallpaperRadius = 8.0;
constexpr int ScreenFactor = 8;
constexpr double ScreenRadius = 3.0;
// IsOutdated treats a blurred screenshot older than this as outdated.
constexpr auto ScreenMaxAge = std::chrono::seconds(1);

// Captures are 32 bits a pixel: the format Qt copies and scales fastest, which
// every paint of a material benefits from.
constexpr QImage::Format CaptureFormat = QImage::Format_RGB32;

// Raised for the length of one capture and lowered on every way out, also when
// a source throws, so materials never wait for a capture that has ended.
class CaptureScope {
  public:
    // Holds a reference, so the flag must outlive the scope. Copying is deleted so that no second
    // destructor can lower the flag while a capture still runs.
    explicit CaptureScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~CaptureScope() { FFlag = false; }
    CaptureScope(const CaptureScope&) = delete;
    CaptureScope& operator=(const CaptureScope&) = delete;

  private:
    bool& FFlag;
};

// The union of all monitors, gaps included. Monitors (-1920,0 1920x1080) and (0,0 2560x1440) give
// (-1920,0 4480x1440). An empty list gives a null rectangle, which callers treat as empty and
// return on.
QRect Bounds(const QList<QRect>& monitors) {
    QRect bounds;
    for (const QRect& monitor : monitors)
        bounds |= monitor;
    return bounds;
}

QList<QRect> ApplicationMonitors() {
    QList<QRect> monitors;
    // Without a QGuiApplication there are no screens to ask about, so the desktop comes out empty.
    if (qGuiApp == nullptr) return monitors;
    for (const QScreen* screen : QGuiApplication::screens())
        monitors.append(screen->geometry());
    return monitors;
}

// Only X11 lets any client read the screen; Wayland compositors hand it out
// through an interactive portal dialog, and the offscreen platform has none.
// Under XWayland the root window holds no picture of the desktop, only black.
bool ScreenCanBeGrabbed() {
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QStringLiteral("xcb")) return false;
    return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariable("XDG_SESSION_TYPE") != QStringLiteral("wayland");
}

QImage GrabApplicationScreens(const QRect& desktop) {
    if (!ScreenCanBeGrabbed()) return {};
    // Parts of the bounding rectangle that no screen covers keep the fallback colour.
    QImage result(desktop.size(), CaptureFormat);
    result.fill(DesktopCaptureCache::FallbackColor);
    QPainter painter(&result);
    bool grabbed = false;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QPixmap shot = screen->grabWindow(0);
        if (shot.isNull()) continue;
        // Screen geometry is in desktop coordinates, and the image's origin is the desktop's
        // top-left. In the example above, the screen at x = -1920 lands at x = 0.
        painter.drawPixmap(QRect(screen->geometry().topLeft() - desktop.topLeft(), screen->geometry().size()),
                           shot);
        grabbed = true;
    }
    // Null when no screen gave a picture, so that CaptureScreen falls back to the wallpaper.
    return grabbed ? result : QImage();
}

QImage LoadPicture(const QString& path) {
    if (path.isEmpty()) return {};
    QImageReader reader(path);
    // Applies the orientation stored in the file. A missing or unreadable file gives a null image.
    reader.setAutoTransform(true);
    return reader.read();
}

// Integer halves of the difference. A picture larger than the area gets a negative offset and is
// cropped evenly on both sides, for example x - 540 for a width of 3000 in an area 1920 wide.
QRect Centred(QSize size, const QRect& area) {
    return QRect(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                 size.width(), size.height());
}

QSize ScaledBy(QSize size, double scale) {
    return QSize(std::max(1, qRound(size.width() * scale)), std::max(1, qRound(size.height() * scale)));
}

void PlacePicture(QPainter& painter, const QRect& area, const QImage& picture, Placement fill) {
    // The caller passes only a picture that is not null, so neither division is by zero.
    const double scaleX = area.width() / double(picture.width());
    const double scaleY = area.height() / double(picture.height());
    QRect target;
    switch (fill) {
    case Placement::None:
        return;
    case Placement::Stretched:
        target = area;
        break;
    // Zoom and Spanned cover the whole area with the larger scale and crop the overflow; Scaled
    // fits inside with the smaller scale and leaves bars of the fill colour. A 1600x1200 picture
    // on 1920x1080 becomes 1920x1440 at y - 180, or 1440x1080 at x + 240.
    case Placement::Zoom:
    case Placement::Spanned:
        target = Centred(ScaledBy(picture.size(), std::max(scaleX, scaleY)), area);
        break;
    case Placement::Scaled:
        target = Centred(ScaledBy(picture.size(), std::min(scaleX, scaleY)), area);
        break;
    case Placement::Centered:
        target = Centred(picture.size(), area);
        break;
    case Placement::Tiled:
        // Tiles keep their natural size from the area's top-left. The last row and column overhang
        // the area; the per-monitor clip in RenderDesktop stops them there.
        for (int y = area.top(); y <= area.bottom(); y += picture.height())
            for (int x = area.left(); x <= area.right(); x += picture.width())
                painter.drawImage(QPoint(x, y), picture);
        return;
    }
    // High quality averages every source pixel when the picture shrinks, and mirrored edges keep
    // the border colour up to the edge of the target.
    DrawBitmap(painter, QRectF(target), picture, FXBitmapEdges::Mirrored, FXBitmapQuality::High, 255);
}

} // namespace

DesktopCaptureCache& DesktopCaptureCache::Instance() {
    static DesktopCaptureCache cache;
    return cache;
}

const QImage& DesktopCaptureCache::Image(FXBlurVersion version) const {
    // For None the reference points to a null image that lives as long as the program, so the
    // returned reference stays valid.
    static const QImage none;
    switch (version) {
    case FXBlurVersion::WallpaperBlurred:
        return FWallpaperBlurred;
    case FXBlurVersion::Wallpaper:
        return FWallpaper;
    case FXBlurVersion::Screenshot:
        return FScreenshotBlurred;
    case FXBlurVersion::None:
        break;
    }
    return none;
}

QRect DesktopCaptureCache::ImageRect(FXBlurVersion version) const {
    switch (version) {
    case FXBlurVersion::WallpaperBlurred:
    case FXBlurVersion::Wallpaper:
        return FWallpaperRect;
    case FXBlurVersion::Screenshot:
        return FScreenshotRect;
    case FXBlurVersion::None:
        break;
    }
    return {};
}

QImage DesktopCaptureCache::Section(FXBlurVersion version, const QRect& screenRect) const {
    const QImage& image = Image(version);
    if (image.isNull() || screenRect.isEmpty()) return {};
    // screenRect is in desktop coordinates; moving it by the image's origin turns it into image
    // coordinates.
    return image.copy(screenRect.translated(-ImageRect(version).topLeft()));
}

QImage DesktopCaptureCache::RenderDesktop(const DesktopWallpaper::Setting& setting,
                                          const QList<QRect>& monitors) {
    const QRect desktop = Bounds(monitors);
    if (desktop.isEmpty()) return {};
    QImage image(desktop.size(), CaptureFormat);
    image.fill(setting.Color ? qRgb(setting.Color->Red, setting.Color->Green, setting.Color->Blue)
                             : FallbackColor);
    const QImage picture = setting.Fill == Placement::None ? QImage() : LoadPicture(setting.Picture);
    if (picture.isNull()) return image;

    QPainter painter(&image);
    // Lets the monitor rectangles, which are in desktop coordinates, be painted as they stand.
    painter.translate(-desktop.topLeft());
    // Spanned places one picture over the whole bounding rectangle. The other modes place a
    // picture per monitor, clipped so that a zoomed or tiled picture cannot spill onto a
    // neighbouring monitor.
    if (setting.Fill == Placement::Spanned) {
        PlacePicture(painter, desktop, picture, Placement::Spanned);
        return image;
    }
    for (const QRect& monitor : monitors) {
        painter.save();
        painter.setClipRect(monitor);
        PlacePicture(painter, monitor, picture, setting.Fill);
        // Restoring drops this monitor's clip before the next one is set.
        painter.restore();
    }
    return image;
}

void DesktopCaptureCache::TakeWallpaper() {
    // Read before the picture: a change during the capture then shows up as a
    // difference at the next check instead of being taken for captured.
    const qint64 fileSize =
        FSources.WallpaperFileSize ? FSources.WallpaperFileSize() : DesktopWallpaper::PictureFileSize();
    // An empty member of FSources falls back to the application's own source.
    const QList<QRect> monitors = FSources.Monitors ? FSources.Monitors() : ApplicationMonitors();
    const QImage plain =
        RenderDesktop(FSources.Wallpaper ? FSources.Wallpaper() : DesktopWallpaper::Read(), monitors);
    // A separate copy, so the plain wallpaper stays unblurred. A null render reaches FastBlur,
    // which returns at once.
    QImage blurred = plain.copy();
    FastBlur(blurred, WallpaperFactor, FXBlurReduction::Plain, WallpaperRadius);

    // The members are assigned only after both images are done. If rendering or blurring throws,
    // the previous capture stays whole.
    FWallpaper = plain;
    FWallpaperBlurred = blurred;
    FWallpaperRect = Bounds(monitors);
    // IsOutdated compares only this size, so a new picture file of the same size is not noticed.
    FWallpaperFileSize = fileSize;
    FLastCapture = FXClock::Now();
}

void DesktopCaptureCache::CaptureWallpaper() {
    CaptureScope capturing(FCapturing);
    TakeWallpaper();
}

void DesktopCaptureCache::CaptureScreen() {
    CaptureScope capturing(FCapturing);
    QRect desktop = Bounds(FSources.Monitors ? FSources.Monitors() : ApplicationMonitors());
    // An empty desktop skips grabbing entirely, and a GrabScreen source takes the place of the
    // application's own grab.
    QImage shot = desktop.isEmpty()     ? QImage()
                  : FSources.GrabScreen ? FSources.GrabScreen(desktop)
                                        : GrabApplicationScreens(desktop);
    if (shot.isNull()) {
        // What lies behind the windows, less the other windows.
        if (FWallpaper.isNull() || IsOutdated(FXBlurVersion::Wallpaper)) TakeWallpaper();
        shot = FWallpaper.copy();
        desktop = FWallpaperRect;
    } else if (shot.size() != desktop.size()) {
        // A source may return a picture of another size; scaling it to the desktop keeps Section's
        // coordinates right.
        shot = shot.scaled(desktop.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    FastBlur(shot, ScreenFactor, FXBlurReduction::Plain, ScreenRadius);

    FScreenshotBlurred = shot;
    FScreenshotRect = desktop;
    FLastCapture = FXClock::Now();
}

// Both wallpaper versions come from one capture, so rebuilding either one refreshes both.
void DesktopCaptureCache::Rebuild(FXBlurVersion version) {
    switch (version) {
    case FXBlurVersion::WallpaperBlurred:
    case FXBlurVersion::Wallpaper:
        CaptureWallpaper();
        break;
    case FXBlurVersion::Screenshot:
        CaptureScreen();
        break;
    case FXBlurVersion::None:
        break;
    }
}

bool DesktopCaptureCache::IsOutdated(FXBlurVersion version) const {
    switch (version) {
    case FXBlurVersion::WallpaperBlurred:
    case FXBlurVersion::Wallpaper: {
        const qint64 size =
            FSources.WallpaperFileSize ? FSources.WallpaperFileSize() : DesktopWallpaper::PictureFileSize();
        // Calls the size source on every check, and compares it with the size read before the last
        // capture.
        return size != FWallpaperFileSize;
    }
    case FXBlurVersion::Screenshot:
        // A screenshot captured 1.5 seconds ago counts as outdated; one captured half a second ago
        // does not.
        return FScreenshotBlurred.isNull() || FXClock::Now() - FLastCapture > ScreenMaxAge;
    case FXBlurVersion::None:
        break;
    }
    return false;
}

void DesktopCaptureCache::SetSources(Sources sources) {
    FSources = std::move(sources);
}

void DesktopCaptureCache::Clear() {
    FWallpaper = {};
    FWallpaperBlurred = {};
    FScreenshotBlurred = {};
    FWallpaperRect = {};
    FScreenshotRect = {};
    // After Clear the wallpaper counts as outdated, unless the size source itself reports -1.
    FWallpaperFileSize = -1;
    FLastCapture = {};
    // Also lowers the capture flag.
    FCapturing = false;
}

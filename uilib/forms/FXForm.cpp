// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FXForm.h"

#include "sysutil/SpecialFolders.h"
#include "uilib/animation/TIntAni.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/forms/FXCustomTooltip.h"
#include "uilib/forms/FXFormEvents.h"
#include "uilib/forms/FXTitleBar.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXColorSet.h"
#include "uilib/theme/FXColorSets.h"
#include "uilib/theme/FXColorizationEvent.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {
// Alpha of the black overlay fill, out of 255, applied each time the smoke effect turns on.
constexpr int SmokeAlpha = 150;
// Width in pixels of the band along each edge where the pointer counts as being on the resize
// border.
constexpr int ResizeBorder = 6;
} // namespace

// With custom colours enabled, the dark or light pair is chosen by the theme manager's current
// mode; otherwise the system colour set is used. Both paths dereference ThemeManager, so it must
// exist.
void LoadFormColors(const FXColorSets& custom, FXColorSet& draw) {
    const bool dark = ThemeManager->DarkTheme();
    if (custom.Enabled()) {
        draw.setBackGround(dark ? custom.DarkBackGround() : custom.LightBackGround());
        draw.setForeGround(dark ? custom.DarkForeGround() : custom.LightForeGround());
    } else {
        draw.setBackGround(ThemeManager->SystemColor()->BackGround());
        draw.setForeGround(ThemeManager->SystemColor()->ForeGround());
    }
}

// Each shift is -30 for a colour of brightness 100 or more and +30 below it. For example, a
// background of brightness 200 gets a pressed shade 30 darker. A foreground of brightness 20 gets
// inactive and pressed text 30 lighter, and both hover tones shift by 15, half the foreground's
// shift.
TitleBarColors FormTitleBarColors(TColor background, TColor foreground) {
    const int backgroundShift = GetBrightness(background) >= 100 ? -30 : 30;
    const int foregroundShift = GetBrightness(foreground) >= 100 ? -30 : 30;
    const int half = foregroundShift / 2;
    TitleBarColors colors;
    colors.Background = colors.InactiveBackground = colors.ButtonBackground =
        colors.ButtonInactiveBackground = ToQColor(background);
    colors.ButtonHoverBackground = ToQColor(ChangeLightness(background, half));
    colors.ButtonPressedBackground = ToQColor(ChangeLightness(background, backgroundShift));
    colors.Foreground = colors.ButtonForeground = ToQColor(foreground);
    colors.ButtonHoverForeground = ToQColor(ChangeLightness(foreground, half));
    colors.InactiveForeground = colors.ButtonInactiveForeground = colors.ButtonPressedForeground =
        ToQColor(ChangeLightness(foreground, foregroundShift));
    return colors;
}

// Starts hidden, and strong focus lets setSmokeEffect move the keyboard onto it while the form is
// dimmed.
FXSmoke::FXSmoke(QWidget* form) : QWidget(form) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Busy"));
    hide();
}

void FXSmoke::setAlpha(int value) {
    // An unchanged alpha causes no repaint, which matters because the fade calls this on every
    // step.
    if (FAlpha == value) return;
    FAlpha = value;
    update();
}

void FXSmoke::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, FAlpha));
}

// While refusing, a close request aimed at the overlay is ignored.
void FXSmoke::closeEvent(QCloseEvent* event) {
    if (FRefuseClose) event->ignore();
}

namespace {

// Without its own interface a form is a "client" area to assistive tools, not the
// window or dialog it is.
class FXAccessibleForm : public QAccessibleWidget {
  public:
    explicit FXAccessibleForm(QWidget* form) : QAccessibleWidget(form, QAccessible::Window) {}
    QAccessible::Role role() const override {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }
    QString text(QAccessible::Text t) const override {
        // With no accessible name set, the window title serves as the name.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return widget()->windowTitle();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* AccessibleForm(const QString&, QObject* object) {
    // Only top-level FXForm instances get this interface; returning null lets Qt try its other
    // factories.
    auto* form = qobject_cast<FXForm*>(object);
    return form && form->isWindow() ? new FXAccessibleForm(form) : nullptr;
}

} // namespace

FXForm::FXForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    // The function-local static installs the factory once per process, on the first form
    // constructed.
    static const bool accessible = [] {
        QAccessible::installFactory(AccessibleForm);
        return true;
    }();
    (void)accessible;
    FCustomColors = new FXColorSets(this, false);
    FDrawColors = std::make_unique<FXColorSet>();
    // Draw colours start from the system colour set, so a form has usable colours before
    // UpdateTheme runs.
    if (ThemeManager != nullptr)
        FDrawColors->LoadFrom(*ThemeManager->SystemColorSet(), ThemeManager->DarkTheme());
    InitForm();
    // The built-in title bar is created only when GetWindowsVersion reports 6 or more. Without it,
    // the title bar counts as initialised, so showEvent does not try to set one up.
    FEnableTitlebar = GetWindowsVersion() >= 6;
    if (FEnableTitlebar) {
        FTitleBar = new FXTitleBar(this);
        FTitleBar->setResizable(FResizable);
        // The top margin keeps layouts from placing content under the title bar.
        setContentsMargins(0, FTitleBar->height(), 0, 0);
    } else {
        FTitlebarInitialized = true;
    }
    setMouseTracking(true);
    UpdateTheme(true);
}

FXForm::~FXForm() {
    if (FSmokeAnimation) FSmokeAnimation->WaitFor();
    // Bumping the generation makes the callbacks of any theme fade still running treat themselves
    // as stale.
    ++FThemeGeneration;
}

void FXForm::InitForm() {
    if (ThemeManager != nullptr) setFont(FXFont(ThemeManager->FormFont(), ThemeManager->FormFontHeight()));
    setAutoFillBackground(true);
    setMicaEffect(true);
    // Every form owns one overlay. Later code dereferences FSmoke without checking, so it must be
    // created here.
    FSmoke = new FXSmoke(this);
    FAllowThemeChangeAnim = true;
    FTitlebarInitialized = false;
}

void FXForm::InitializeTitlebar() {
    // A title-bar panel from the window's layout replaces the default one.
    for (QObject* child : children()) {
        // Only the first FXTitleBar child other than the current one is adopted. The default bar
        // is deleted, and the designed one takes over the resizable setting.
        auto* designed = qobject_cast<FXTitleBar*>(child);
        if (designed == nullptr || designed == FTitleBar) continue;
        delete FTitleBar;
        FTitleBar = designed;
        FTitleBar->setResizable(FResizable);
        break;
    }
    // Margins, full-width geometry and raising are redone because the adopted bar may differ in
    // height and stacking from the default one.
    setContentsMargins(0, FTitleBar->height(), 0, 0);
    FTitleBar->setGeometry(0, 0, width(), FTitleBar->height());
    FTitleBar->raise();
    FTitlebarInitialized = true;
    // Recolours without touching children, so the adopted bar gets the form's colours.
    UpdateTheme(false);
}

void FXForm::setMicaEffect(bool value) {
    FMicaEffect = value;
    // Turning mica on sets the window opacity to 251/255, about 0.984; turning it off makes the
    // window opaque.
    setWindowOpacity(value ? 251 / 255.0 : 1.0);
}

void FXForm::StopSmokeFade() {
    // Stops a running fade and waits for it, so its callbacks cannot lower the alpha or hide the
    // overlay after this point.
    if (FSmokeAnimation && FSmokeAnimation->Running()) {
        FSmokeAnimation->Terminate();
        FSmokeAnimation->WaitFor();
    }
}

void FXForm::setSmokeEffect(bool value) {
    if (value) {
        StopSmokeFade();
        FSmokeEffect = true;
        FSmoke->setRefuseClose(true);
        // The size limits are saved so that turning the effect off restores them exactly.
        FMinimumBeforeSmoke = minimumSize();
        FMaximumBeforeSmoke = maximumSize();
        // The window keeps its size while the overlay is up.
        setFixedSize(size());
        FSmoke->setGeometry(rect());
        FSmoke->setAlpha(SmokeAlpha);
        FSmoke->raise();
        FSmoke->show();
        // Focus goes to the overlay only if the window is active; event() moves it back on later
        // activation. The overlay's focusNextPrevChild returns false, which keeps Tab from leaving
        // it.
        if (isActiveWindow()) FSmoke->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Turning the effect off when it is already off does nothing, so the saved limits are never
    // applied twice.
    if (!FSmokeEffect) return;
    StopSmokeFade();
    FSmokeEffect = false;
    FSmoke->setRefuseClose(false);
    setMinimumSize(FMinimumBeforeSmoke);
    setMaximumSize(FMaximumBeforeSmoke);
    // The animation callbacks hold a guarded pointer, so they do nothing once the overlay is
    // destroyed.
    QPointer<FXSmoke> smoke = FSmoke;
    // Animates the overlay's alpha starting from its current value over 100 ms, then hides it. The
    // animation object is kept in FSmokeAnimation until the next change.
    FSmokeAnimation = std::make_unique<TIntAni>(
        false, TAniKind::akIn, TAniFunctionKind::afkLinear, FSmoke->Alpha(), -FSmoke->Alpha(),
        [smoke](int value) {
            if (smoke) smoke->setAlpha(value);
        },
        [smoke] {
            if (smoke) smoke->hide();
        });
    FSmokeAnimation->setDuration(100);
    FSmokeAnimation->Start();
}

void FXForm::setFullScreen(bool value) {
    // Repeated calls with the same value are ignored, so the saved geometry is not overwritten
    // with the full-screen one.
    if (FFullScreen == value) return;
    FFullScreen = value;
    if (value) {
        FRestoredPosition = geometry();
        // Remembering whether the title bar was visible lets leaving full screen show it again
        // only if it had been shown.
        FRestoredBorder = FTitleBar != nullptr && FTitleBar->isVisible();
        if (FTitleBar) FTitleBar->hide();
        setContentsMargins(0, 0, 0, 0);
        // Fills the screen the window is on, or the primary screen if it has none yet.
        const QRect monitor = (screen() ? screen() : QGuiApplication::primaryScreen())->geometry();
        setWindowState(windowState() | Qt::WindowFullScreen);
        setGeometry(monitor);
        return;
    }
    if (FTitleBar && FRestoredBorder) {
        FTitleBar->show();
        setContentsMargins(0, FTitleBar->height(), 0, 0);
    }
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    setGeometry(FRestoredPosition);
}

void FXForm::setWindowUpdateLocked(bool value) {
    if (FWindowUpdateLock == value) return;
    FWindowUpdateLock = value;
    setUpdatesEnabled(!value);
}

void FXForm::setResizable(bool value) {
    if (FResizable == value) return;
    FResizable = value;
    if (FTitleBar) FTitleBar->setResizable(value);
}

int FXForm::GetTitlebarHeight() const {
    // Counts any FXTitleBar child, not only FTitleBar; if there are several, the last one in child
    // order wins.
    FXTitleBar* last = nullptr;
    for (QObject* child : children())
        if (auto* bar = qobject_cast<FXTitleBar*>(child)) last = bar;
    return last ? last->height() : 0;
}

void FXForm::SetTitleBarColors(TColor background, TColor foreground) {
    if (FTitleBar) FTitleBar->setColors(FormTitleBarColors(background, foreground));
}

void FXForm::SetCustomTitleBarColors(const TitleBarColors& colors) {
    if (FTitleBar) FTitleBar->setColors(colors);
}

TColor FXForm::Background() {
    return FDrawColors->BackGround();
}

void FXForm::setFormColor(TColor value) {
    // FFormColor tracks the colour actually painted. The fade reads it back, and UpdateTheme
    // compares against it.
    FFormColor = value;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(value));
    setPalette(colours);
}

void FXForm::ApplyFormColors(TColor background, TColor foreground) {
    setFormColor(background);
    if (FEnableTitlebar) SetTitleBarColors(background, foreground);
}

void FXForm::UpdateTheme(bool UpdateChildren) {
    if (ThemeManager == nullptr) return;
    const bool dark = ThemeManager->DarkTheme();
    LoadFormColors(*FCustomColors, *FDrawColors);
    const TColor background = FDrawColors->BackGround();
    const TColor foreground = FDrawColors->ForeGround();
    const TColor previous = FFormColor;
    // A background equal to the colour now painted means only a redraw; any other value counts as
    // an application theme change.
    const FXThemeType kind = previous == background ? FXThemeType::Redraw : FXThemeType::AppTheme;

    // Each call takes a new generation, and a fade's callbacks act only while their generation is
    // still the latest. Example: a call taking generation 4 starts a fade, and a second call takes
    // 5. From then on, the first fade's steps and end do nothing, though its end still lowers the
    // running count.
    const int generation = ++FThemeGeneration;
    // Only a visible form that allows the animation fades; otherwise the new colours are applied
    // at once.
    if (isVisible() && FAllowThemeChangeAnim) {
        QPointer<FXForm> self = this;
        const auto current = [self, generation] { return self && self->FThemeGeneration == generation; };
        ++FThemeAnimations;
        auto* fade = new TIntAni(
            true, TAniKind::akIn, TAniFunctionKind::afkLinear, 25, 100,
            [self, current, previous, background, foreground](int value) {
                if (!current()) return;
                // Each step paints a blend of the old and new backgrounds at the step's value,
                // then recolours the title bar from that blended colour.
                self->setFormColor(BlendColors(previous, background, value));
                if (self->FEnableTitlebar) self->SetTitleBarColors(self->FFormColor, foreground);
            },
            [self, current, background, foreground] {
                // The counter drops for every fade that ends, stale or not, so
                // ThemeAnimationRunning turns false once all have finished.
                if (self) --self->FThemeAnimations;
                // The end sets the target colours directly, so the form ends on them rather than
                // on the last blended step.
                if (current()) self->ApplyFormColors(background, foreground);
            });
        fade->setDuration(200);
        fade->setStep(6);
        fade->Start();
    } else {
        ApplyFormColors(background, foreground);
    }

    // Tooltips and the text colour follow the theme immediately, without waiting for the fade.
    SetApplicationTooltip(dark ? FXTooltipKind::Dark : FXTooltipKind::Light);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ToQColor(foreground));
    setPalette(colours);
    emit OnThemeChange(kind, dark, ThemeManager->AccentColor());

    if (!UpdateChildren) return;
    // Painting is locked while the controls update, and the earlier lock state is restored, so a
    // caller that had locked the window keeps its lock.
    const bool wasLocked = FWindowUpdateLock;
    setWindowUpdateLocked(true);
    // Every themed component of this window, nested ones included; windows of their own update themselves.
    QList<QPointer<QWidget>> owned;
    // Widgets that belong to another top-level window are left out. Guarded pointers are collected
    // first, so a control destroyed while another one updates is skipped.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->window() == this && dynamic_cast<FXControl*>(child) != nullptr) owned.append(child);
    for (const QPointer<QWidget>& child : owned)
        if (child) dynamic_cast<FXControl*>(child.data())->UpdateTheme(UpdateChildren);
    setWindowUpdateLocked(wasLocked);
}

void FXForm::BroadcastToChildren(QEvent::Type type) {
    for (QObject* child : children()) {
        // Only direct widget children are notified. A fresh event is built for each one, since a
        // receiver may accept or change it.
        if (!child->isWidgetType()) continue;
        QEvent notice(type);
        QCoreApplication::sendEvent(child, &notice);
    }
}

bool FXForm::event(QEvent* event) {
    if (event->type() == FXColorizationEvent::Type()) {
        // A colorization event refreshes the theme manager's settings and the theme of the whole
        // window, and is consumed here.
        if (ThemeManager) ThemeManager->MeasuredUpdateSettings();
        UpdateTheme(true);
        return true;
    }
    const bool handled = QWidget::event(event);
    // After normal handling, activating the window hands focus back to a visible overlay.
    if (event->type() == QEvent::WindowActivate && FSmoke->isVisible())
        FSmoke->setFocus(Qt::ActiveWindowFocusReason);
    // A recreated native window needs the edge filter installed on its new handle.
    if (event->type() == QEvent::WinIdChange) WatchWindowEdges();
    return handled;
}

void FXForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    WatchWindowEdges();
    // The title bar is set up on the first show, after any designed layout has added its children.
    if (!FTitlebarInitialized) InitializeTitlebar();
}

void FXForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // After every resize, the title bar keeps the full width and the overlay keeps covering the
    // whole form.
    if (FTitleBar) FTitleBar->setGeometry(0, 0, width(), FTitleBar->height());
    FSmoke->setGeometry(rect());
    BroadcastToChildren(FXFormResizedEvent::Type());
}

void FXForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    emit OnMove();
    BroadcastToChildren(FXFormMovedEvent::Type());
}

void FXForm::WatchWindowEdges() {
    QWindow* handle = windowHandle();
    // Does nothing before a native window exists or when that window is already watched. A
    // previously watched handle loses the filter first.
    if (handle == nullptr || handle == FWatchedWindow) return;
    if (FWatchedWindow) FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = handle;
    handle->installEventFilter(this);
}

Qt::Edges FXForm::EdgesAt(const QPoint& point) const {
    Qt::Edges edges;
    // There are no resize edges while the form is not resizable, dimmed, full screen or maximised.
    if (!FResizable || FSmokeEffect || FFullScreen || isMaximized()) return edges;
    // Example on an 800 by 600 form: the point (797, 3) has x of at least 794 and y below 6,
    // giving the right and top edges.
    if (point.x() < ResizeBorder) edges |= Qt::LeftEdge;
    if (point.x() >= width() - ResizeBorder) edges |= Qt::RightEdge;
    if (point.y() < ResizeBorder) edges |= Qt::TopEdge;
    if (point.y() >= height() - ResizeBorder) edges |= Qt::BottomEdge;
    return edges;
}

// The window has no frame of its own: the outermost pixels of the form act as
// its resizing border. Watching the native window sees the pointer before
// the child control under it does.
bool FXForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FWatchedWindow) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Moves with a button held are skipped, so the cursor shape does not change during a drag.
        if (mouse->buttons() != Qt::NoButton) break;
        const Qt::Edges edges = EdgesAt(mouse->position().toPoint());
        Qt::CursorShape shape = Qt::ArrowCursor;
        // Opposite corners share a diagonal cursor; a single vertical or horizontal edge gives a
        // straight one.
        if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
            shape = Qt::SizeFDiagCursor;
        else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
            shape = Qt::SizeBDiagCursor;
        else if (edges & (Qt::LeftEdge | Qt::RightEdge))
            shape = Qt::SizeHorCursor;
        else if (edges & (Qt::TopEdge | Qt::BottomEdge))
            shape = Qt::SizeVerCursor;
        // The override cursor is pushed once on entering the border, changed while the pointer
        // stays inside and popped once on leaving, so the application's override stack stays
        // balanced.
        if (edges && !FEdgeCursor) {
            QGuiApplication::setOverrideCursor(shape);
            FEdgeCursor = true;
        } else if (edges && FEdgeCursor) {
            QGuiApplication::changeOverrideCursor(shape);
        } else if (!edges && FEdgeCursor) {
            QGuiApplication::restoreOverrideCursor();
            FEdgeCursor = false;
        }
        break;
    }
    case QEvent::Leave:
        if (FEdgeCursor) {
            QGuiApplication::restoreOverrideCursor();
            FEdgeCursor = false;
        }
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::Edges edges = EdgesAt(mouse->position().toPoint());
        // A left press on a border starts a system resize and is consumed if that call succeeds;
        // otherwise the press continues normally.
        if (mouse->button() == Qt::LeftButton && edges && StartSystemResize(this, edges)) return true;
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FXTitleBar.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWindow>

namespace {
// The width of each window button in pixels, the same as the button's size hint. Both the layout
// and the caption rectangle step by it.
constexpr int ButtonWidth = 46;

// The same translated name serves as each button's accessible name and its tooltip. A kind outside
// the switch gives an empty string.
QString ButtonName(FXTitleBarButtonKind kind) {
    switch (kind) {
    case FXTitleBarButtonKind::Minimise:
        return QObject::tr("Minimise");
    case FXTitleBarButtonKind::Maximise:
        return QObject::tr("Maximise");
    case FXTitleBarButtonKind::Restore:
        return QObject::tr("Restore");
    case FXTitleBarButtonKind::Close:
        return QObject::tr("Close");
    }
    return {};
}
} // namespace

// Gives false with no widget, with no native window handle yet, or when the platform declines the
// move.
bool StartSystemMove(QWidget* window) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle != nullptr && handle->startSystemMove();
}

bool StartSystemResize(QWidget* window, Qt::Edges edges) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle != nullptr && handle->startSystemResize(edges);
}

// The bar starts 32 pixels high and as wide as its parent, or 400 without one. The filter sits on
// the top-level window so that state, activation and title changes reach eventFilter. Without a
// parent, changeEvent installs it once the bar is reparented.
FXTitleBar::FXTitleBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TitleBar"));
    resize(parent ? parent->width() : 400, 32);
    FMinimise = new FXTitleBarButton(FXTitleBarButtonKind::Minimise, this);
    FMaximise = new FXTitleBarButton(FXTitleBarButtonKind::Maximise, this);
    FClose = new FXTitleBarButton(FXTitleBarButtonKind::Close, this);
    // The buttons act on window(), the top-level widget that holds the bar, not on the bar itself.
    connect(FMinimise, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(FMaximise, &QAbstractButton::clicked, this,
            [this] { window()->isMaximized() ? window()->showNormal() : window()->showMaximized(); });
    connect(FClose, &QAbstractButton::clicked, this, [this] { window()->close(); });
    if (parent != nullptr) window()->installEventFilter(this);
    LayoutButtons();
}

// The buttons read their colours from the bar's Colors() in their own paintEvent, so each needs
// repainting as well.
void FXTitleBar::setColors(const TitleBarColors& value) {
    FColors = value;
    update();
    FMinimise->update();
    FMaximise->update();
    FClose->update();
}

void FXTitleBar::setShowCaption(bool value) {
    if (FShowCaption == value) return;
    FShowCaption = value;
    update();
}

void FXTitleBar::setCaptionCentred(bool value) {
    if (FCaptionCentred == value) return;
    FCaptionCentred = value;
    update();
}

// Only visible buttons take room, after a 12-pixel left margin. For example, a 400-pixel bar with
// all three buttons gives a caption 400 − 138 − 12 = 250 wide, starting at x = 12. The width is
// clamped at 0 for narrow bars.
QRect FXTitleBar::CaptionRect() const {
    int buttons = 0;
    for (const FXTitleBarButton* button : {FClose, FMaximise, FMinimise})
        if (!button->isHidden()) buttons += ButtonWidth;
    return QRect(12, 0, std::max(0, width() - buttons - 12), height());
}

// Visible buttons are placed from the right in the order Close, Maximise, Minimise, so a hidden
// one leaves no gap. At width 400: Close at 354, Maximise at 308, Minimise at 262. Other controls
// on the bar are not moved.
void FXTitleBar::LayoutButtons() {
    int right = width();
    for (FXTitleBarButton* button : {FClose, FMaximise, FMinimise}) {
        if (button->isHidden()) continue;
        right -= ButtonWidth;
        button->setGeometry(right, 0, ButtonWidth, height());
    }
}

void FXTitleBar::setResizable(bool value) {
    if (FResizable == value) return;
    FResizable = value;
    UpdateButtons();
}

void FXTitleBar::setMinimisable(bool value) {
    if (FMinimisable == value) return;
    FMinimisable = value;
    UpdateButtons();
}

void FXTitleBar::setClosable(bool value) {
    if (FClosable == value) return;
    FClosable = value;
    UpdateButtons();
}

// Without setResizable, a window whose minimum and maximum sizes differ counts as resizable, so a
// fixed 300×200 form hides Maximise. Tool windows never get Minimise or Maximise. While the window
// is maximised, the button becomes Restore so its glyph and tooltip follow the state.
void FXTitleBar::UpdateButtons() {
    QWidget* form = window();
    const bool resizable = FResizable.value_or(form->minimumSize() != form->maximumSize());
    FMaximise->setVisible(resizable && form->windowType() != Qt::Tool);
    FMaximise->setKind(form->isMaximized() ? FXTitleBarButtonKind::Restore : FXTitleBarButtonKind::Maximise);
    FMinimise->setVisible(FMinimisable && form->windowType() != Qt::Tool);
    FClose->setVisible(FClosable);
    LayoutButtons();
}

// Active and inactive colours switch as soon as the window gains or loses focus, because
// eventFilter repaints on those events.
void FXTitleBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    painter.fillRect(rect(), active ? FColors.Background : FColors.InactiveBackground);
    if (!FShowCaption) return;
    painter.setPen(active ? FColors.Foreground : FColors.InactiveForeground);
    const QRect caption = CaptionRect();
    // The window title is cut with an ellipsis at the right to fit the caption rectangle.
    painter.drawText(
        caption, Qt::AlignVCenter | (FCaptionCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextSingleLine,
        fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, caption.width()));
}

void FXTitleBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateButtons();
}

// Only the press position is recorded, and mouseMoveEvent decides on a move. Other buttons and
// full-screen windows go to the base class and start no drag.
void FXTitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || window()->isFullScreen()) return QWidget::mousePressEvent(event);
    FPressPos = event->globalPosition().toPoint();
}

void FXTitleBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->globalPosition().toPoint();
    // In a hand-made drag, the pointer keeps the same offset from the frame's top-left.
    if (FDragging) {
        window()->move(position - FDragOffset);
        return;
    }
    if (!FPressPos || !(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
    // Below the platform's start-drag distance, the press still counts as a click.
    if ((position - *FPressPos).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
        return;
    // The press is cleared first, so each press tries to move the window only once.
    const QPoint pressed = *FPressPos;
    FPressPos.reset();
    // The way travelled before the move began is not lost.
    window()->move(window()->pos() + position - pressed);
    // When the system move starts, the window system holds the pointer until release.
    if (StartSystemMove(window())) return;
    // The window system cannot move the window: it follows the pointer by hand.
    FDragging = true;
    // The offset is taken after the catch-up move, so the window does not jump on the next move
    // event.
    FDragOffset = position - window()->frameGeometry().topLeft();
}

// Ends both the system-started and the hand-made drag.
void FXTitleBar::mouseReleaseEvent(QMouseEvent* event) {
    FDragging = false;
    FPressPos.reset();
    QWidget::mouseReleaseEvent(event);
}

// Clearing the press keeps the second click from starting a drag. Only a visible Maximise reacts,
// and click() runs its handler, which toggles between maximised and normal.
void FXTitleBar::mouseDoubleClickEvent(QMouseEvent* event) {
    FPressPos.reset();
    if (event->button() != Qt::LeftButton || !FMaximise->isVisible()) return;
    FMaximise->click();
}

// Show and WindowStateChange rerun UpdateButtons to refresh button visibility and the
// Maximise/Restore glyph. Every event is passed on, never consumed here.
bool FXTitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window()) {
        switch (event->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Show:
            UpdateButtons();
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::WindowTitleChange:
            update();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// After reparenting, window() may be a different top-level widget, so the filter is installed on
// it.
void FXTitleBar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange) window()->installEventFilter(this);
}

FXTitleBarButton::FXTitleBarButton(FXTitleBarButtonKind kind, FXTitleBar* parent)
    : QAbstractButton(parent), FKind(kind) {
    // Window buttons are reached through the window manager's keys, as on every window.
    setFocusPolicy(Qt::NoFocus);
    // Hover events make the button repaint on enter and leave, so underMouse picks the hover
    // colours.
    setAttribute(Qt::WA_Hover);
    setAccessibleName(ButtonName(kind));
    setToolTip(ButtonName(kind));
}

void FXTitleBarButton::setKind(FXTitleBarButtonKind value) {
    if (FKind == value) return;
    FKind = value;
    setAccessibleName(ButtonName(value));
    setToolTip(ButtonName(value));
    update();
}

void FXTitleBarButton::paintEvent(QPaintEvent*) {
    // This relies on the parent being an FXTitleBar, as the constructor's parameter requires.
    auto* bar = static_cast<FXTitleBar*>(parentWidget());
    const TitleBarColors& colors = bar->Colors();
    const bool active = window()->isActiveWindow();
    QColor background = active ? colors.ButtonBackground : colors.ButtonInactiveBackground;
    QColor foreground = active ? colors.ButtonForeground : colors.ButtonInactiveForeground;
    // Pressed colours take precedence over hover, and both over the active or inactive ones.
    if (isDown()) {
        background = colors.ButtonPressedBackground;
        foreground = colors.ButtonPressedForeground;
    } else if (underMouse()) {
        background = colors.ButtonHoverBackground;
        foreground = colors.ButtonHoverForeground;
    }
    QPainter painter(this);
    painter.fillRect(rect(), background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(foreground, 1));
    // Ten-pixel glyphs drawn as lines, so they look the same with any symbol font.
    const QPointF c = QRectF(rect()).center();
    // Half the glyph size: 5 gives the ten-pixel glyphs.
    const qreal s = 5;
    switch (FKind) {
    case FXTitleBarButtonKind::Minimise:
        painter.drawLine(QPointF(c.x() - s, c.y()), QPointF(c.x() + s, c.y()));
        break;
    case FXTitleBarButtonKind::Maximise:
        painter.drawRect(QRectF(c.x() - s, c.y() - s, 2 * s, 2 * s));
        break;
    case FXTitleBarButtonKind::Restore:
        // Restore draws a smaller front square, moved down by 2 pixels, plus a corner line
        // standing for the window behind it.
        painter.drawRect(QRectF(c.x() - s, c.y() - s + 2, 2 * s - 2, 2 * s - 2));
        painter.drawPolyline(QPolygonF({QPointF(c.x() - s + 2, c.y() - s), QPointF(c.x() + s, c.y() - s),
                                        QPointF(c.x() + s, c.y() + s - 2)}));
        break;
    case FXTitleBarButtonKind::Close:
        painter.drawLine(QPointF(c.x() - s, c.y() - s), QPointF(c.x() + s, c.y() + s));
        painter.drawLine(QPointF(c.x() - s, c.y() + s), QPointF(c.x() + s, c.y() - s));
        break;
    }
}

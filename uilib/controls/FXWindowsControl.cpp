// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXWindowsControl.h"

#include "uilib/controls/FXDrawing.h"
#include "uilib/controls/FXPadding.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXThemeManager.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cmath>

FXWindowsControl::FXWindowsControl(QWidget* parent) : FXBufferedControl(parent) {
    // The accessibility factory is installed once per process, however many controls are built.
    InstallAccessibleControls();
    FPadding = new FXPadding(this);
    // Controls start in the theme's form font when a theme manager exists.
    if (ThemeManager != nullptr) setFont(FXFont(ThemeManager->FormFont(), ThemeManager->FormFontHeight()));
    setFocusPolicy(Qt::StrongFocus);
}

FXWindowsControl::~FXWindowsControl() = default;

void FXWindowsControl::setTransparent(bool value) {
    if (FTransparent == value) return;
    FTransparent = value;
    Invalidate();
}

void FXWindowsControl::setOpacity(int value) {
    // Clamping happens before the comparison: 300 becomes 255 and -5 becomes 0, and a clamped
    // value equal to the current one causes no repaint.
    value = std::clamp(value, 0, 255);
    if (FOpacity == value) return;
    FOpacity = value;
    Invalidate();
}

void FXWindowsControl::setAutoFocusLine(bool value) {
    if (FAutoFocusLine == value) return;
    FAutoFocusLine = value;
    // The focus outline is drawn by PaintScreen on top of the buffer, so a screen update is enough
    // here.
    update();
}

QMargins FXWindowsControl::PaddingFill() const {
    return FPadding->Margins();
}

void FXWindowsControl::setPaddingFill(const QMargins& value) {
    FPadding->setMargins(value);
}

QRect FXWindowsControl::GetClientRect() const {
    return FPadding->ApplyTo(QRect(0, 0, width(), height()));
}

TColor FXWindowsControl::GetParentBackgroundColor(TColor Default) const {
    // The parent counts only when it is itself an FXControl; any other widget yields Default.
    if (auto* parent = dynamic_cast<FXControl*>(parentWidget())) return parent->Background();
    return Default;
}

QString FXWindowsControl::AccessibleText() const {
    return accessibleName().isEmpty() ? toolTip() : accessibleName();
}

void FXWindowsControl::UpdateFocusRect() {
    // A client rectangle of 0,0 100x30 gives an outline rectangle of 0,0 98x28.
    FFocusRect = GetClientRect().adjusted(0, 0, -2, -2);
}

void FXWindowsControl::ScaleChanged(double Scaling) {
    QFont scaled = font();
    // The size is read in pixels through QFontInfo so point-sized fonts scale too; 12 pixels at
    // 1.5 becomes 18, never below 1.
    scaled.setPixelSize(std::max(1, int(std::lround(QFontInfo(font()).pixelSize() * Scaling))));
    setFont(scaled);
    FPadding->ScaleChanged(Scaling);
}

bool FXWindowsControl::HandleKeyDown(int Key, Qt::KeyboardModifiers) {
    // With no flags set every navigation key is declined at once.
    if (!FFocusFlags) return false;
    switch (Key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab and Backtab share the one CatchTab flag.
        return FFocusFlags.testFlag(FXFocusFlag::CatchTab);
    case Qt::Key_Left:
        return FFocusFlags.testFlag(FXFocusFlag::CatchLeft);
    case Qt::Key_Up:
        return FFocusFlags.testFlag(FXFocusFlag::CatchUp);
    case Qt::Key_Right:
        return FFocusFlags.testFlag(FXFocusFlag::CatchRight);
    case Qt::Key_Down:
        return FFocusFlags.testFlag(FXFocusFlag::CatchDown);
    default:
        return false;
    }
}

void FXWindowsControl::InteractionStateChanged(FXControlState) {
    Invalidate();
}

void FXWindowsControl::PaintScreen(QPainter& painter) {
    const QImage& buffer = Buffer();
    if (buffer.isNull()) return;
    // At full opacity the buffer is drawn as is; otherwise the composed background goes first and
    // the buffer over it at the fraction, e.g. 128 gives about 0.5.
    if (FOpacity == 255) {
        painter.drawImage(QPoint(0, 0), buffer);
    } else {
        painter.drawImage(QPoint(0, 0), BackgroundImage());
        painter.setOpacity(FOpacity / 255.0);
        painter.drawImage(QPoint(0, 0), buffer);
        // Opacity is reset so the focus outline below is drawn fully opaque.
        painter.setOpacity(1);
    }
    // The outline needs focus gained by keyboard, AutoFocusLine on and no designing.
    if (FAutoFocusLine && hasFocus() && FHasEnteredTab && !(ThemeManager && ThemeManager->Designing())) {
        UpdateFocusRect();
        // The outline takes the theme's foreground colour, or 0 without a theme manager.
        const TColor outline = ThemeManager ? ThemeManager->SystemColor()->ForeGround() : 0;
        // The rectangle is moved one pixel right and down before the 2 pixel pen strokes it with
        // corner radius 8.
        DrawRoundRect(painter, QRectF(FFocusRect).adjusted(1, 1, 1, 1), 8, Qt::transparent,
                      QPen(ToQColor(outline), 2));
    }
}

void FXWindowsControl::enterEvent(QEnterEvent* event) {
    FXBufferedControl::enterEvent(event);
    emit OnMouseEnter();
}

void FXWindowsControl::leaveEvent(QEvent* event) {
    FXBufferedControl::leaveEvent(event);
    emit OnMouseLeave();
}

void FXWindowsControl::mousePressEvent(QMouseEvent* event) {
    FXBufferedControl::mousePressEvent(event);
    // Clicking focuses a control that accepts focus, once the base class reports the Press state.
    if (Interaction() == FXControlState::Press && !hasFocus() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    // A click ends keyboard entry, so the outline disappears until focus next comes by keyboard.
    if (FHasEnteredTab) {
        FHasEnteredTab = false;
        if (FAutoFocusLine) update();
    }
}

void FXWindowsControl::focusInEvent(QFocusEvent* event) {
    FXBufferedControl::focusInEvent(event);
    // Focus gained by a mouse click or during a press does not count as keyboard entry.
    if (FAutoFocusLine && Interaction() != FXControlState::Press && event->reason() != Qt::MouseFocusReason) {
        FHasEnteredTab = true;
        update();
    }
}

void FXWindowsControl::focusOutEvent(QFocusEvent* event) {
    FXBufferedControl::focusOutEvent(event);
    if (FAutoFocusLine) {
        FHasEnteredTab = false;
        update();
    }
}

void FXWindowsControl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // An arrow the control declines moves focus: Right and Down go to the next control, Left and
    // Up to the previous.
    if (arrow && !HandleKeyDown(key, event->modifiers())) {
        // Arrows move between controls, as in a dialog, unless the control keeps them.
        focusNextPrevChild(key == Qt::Key_Right || key == Qt::Key_Down);
        return;
    }
    // Arrows the control keeps never reach the base handler.
    if (arrow) return; // kept by the control, whether it used it or not
    FXBufferedControl::keyPressEvent(event);
}

bool FXWindowsControl::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
        // Polish can arrive more than once; FCreated limits ComponentCreated to the first.
        if (!FCreated) {
            FCreated = true;
            ComponentCreated();
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event uses Tab and Backtab for focus navigation before keyPressEvent sees them,
        // so a control keeping them is handed the key here.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            HandleKeyDown(key->key(), key->modifiers())) {
            keyPressEvent(key);
            // Accepted, so the key does not travel on to the parent's navigation.
            key->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return FXBufferedControl::event(event);
}

void FXWindowsControl::changeEvent(QEvent* event) {
    FXBufferedControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Enabling or disabling re-runs UpdateTheme and repaints.
        UpdateTheme(false);
        Invalidate();
    } else if (event->type() == QEvent::FontChange) {
        // Font changes go to FontUpdate, where subclasses relayout or resize.
        FontUpdate();
    }
}

namespace {

class FXAccessibleControl : public QAccessibleWidget {
  public:
    explicit FXAccessibleControl(FXWindowsControl* control)
        : QAccessibleWidget(control, control->AccessibleRole()), FControl(control) {}

    QString text(QAccessible::Text t) const override {
        // Only the Name text is replaced; every other text comes from the standard widget
        // interface.
        if (t == QAccessible::Name) return FControl->AccessibleText();
        return QAccessibleWidget::text(t);
    }

  private:
    FXWindowsControl* FControl;
};

QAccessibleInterface* AccessibleFactory(const QString&, QObject* object) {
    // A control's own interface wins; other objects get nullptr so Qt's usual handling applies to
    // them.
    if (auto* control = qobject_cast<FXWindowsControl*>(object)) {
        if (QAccessibleInterface* own = control->CreateAccessibleInterface()) return own;
        return new FXAccessibleControl(control);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleControls() {
    // The static local is initialised once, which limits the installation to the first call.
    static const bool installed = [] {
        QAccessible::installFactory(AccessibleFactory);
        return true;
    }();
    (void)installed;
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXTextBox.h"

#include "uilib/controls/FXPadding.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/FXColorSets.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QLayout>
#include <QPainter>

#include <algorithm>

// The padding decides the client rectangle, so a padding change recomputes the text area before
// the automatic size measures the text, then repaints.
FXTextBox::FXTextBox(QWidget* parent) : FXWindowsControl(parent) {
    FCustomColors = new FXColorSets(this, false);
    FDrawColors = new FXCompleteColorSet(this);
    setFocusPolicy(Qt::NoFocus);
    setAutoFocusLine(true);
    resize(180, 30);
    connect(Padding(), &FXPadding::OnChange, this, [this] {
        Layout();
        ApplyAutoSize();
        Invalidate();
    });
    UpdateColors();
    Layout();
}

FXTextBox::~FXTextBox() = default;

void FXTextBox::setText(const QString& value) {
    // An unchanged text returns here, so it causes no relayout, resize or accessibility event.
    if (FText == value) return;
    FText = value;
    Layout();
    ApplyAutoSize();
    Invalidate();
    // Screen readers are told the name changed because AccessibleText falls back to this text when
    // no accessible name is set.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void FXTextBox::setLayoutVertical(FXLayout value) {
    if (FVertLayout == value) return;
    FVertLayout = value;
    Layout();
    Invalidate();
}

void FXTextBox::setLayoutHorizontal(FXLayout value) {
    if (FHorzLayout == value) return;
    FHorzLayout = value;
    Layout();
    Invalidate();
}

void FXTextBox::setOverlayColor(std::uint32_t value) {
    FOverlayColor = value;
    Invalidate();
}

void FXTextBox::setAutoSize(bool value) {
    if (FAutoSize == value) return;
    FAutoSize = value;
    // While a form is being read the designed size stands, so switching AutoSize on there only
    // repaints.
    if (FAutoSize && !FXFormReading::Active())
        ApplyAutoSize();
    else
        Invalidate();
}

void FXTextBox::setWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    // The wrapped size is measured in the current text rectangle's width, which Layout then
    // recomputes from the control's new size.
    ApplyAutoSize();
    Layout();
    Invalidate();
}

void FXTextBox::setElipsis(bool value) {
    if (FElipsis == value) return;
    FElipsis = value;
    Invalidate();
}

FXTextFlags FXTextBox::TextFlags() const {
    FXTextFlags flags;
    // Wrapping adds NoClip along with WordWrap.
    if (FWordWrap) flags |= FXTextFlag::WordWrap | FXTextFlag::NoClip;
    // Beginning maps to Left, Center to Center and any other value to Right; the vertical mapping
    // below does the same with Top, VerticalCenter and Bottom.
    flags |= FHorzLayout == FXLayout::Beginning ? FXTextFlag::Left
             : FHorzLayout == FXLayout::Center  ? FXTextFlag::Center
                                                : FXTextFlag::Right;
    flags |= FVertLayout == FXLayout::Beginning ? FXTextFlag::Top
             : FVertLayout == FXLayout::Center  ? FXTextFlag::VerticalCenter
                                                : FXTextFlag::Bottom;
    return flags;
}

void FXTextBox::UpdateTheme(bool) {
    UpdateColors();
    Layout();
    Invalidate();
}

TColor FXTextBox::Background() {
    return FDrawColors->BackGround();
}

QString FXTextBox::AccessibleText() const {
    return accessibleName().isEmpty() ? FText : accessibleName();
}

void FXTextBox::UpdateColors() {
    // Without a theme manager the colour set keeps whatever it already holds.
    if (ThemeManager == nullptr) return;
    const bool dark = ThemeManager->DarkTheme();
    FDrawColors->Assign(ThemeManager->SystemColor());
    // Custom colours replace the theme's own set; otherwise the background is taken from a themed
    // parent so the label blends into it.
    if (FCustomColors->Enabled()) {
        FDrawColors->LoadFrom(*FCustomColors, dark);
    } else {
        FDrawColors->LoadFrom(*ThemeManager->SystemColorSet(), dark);
        FDrawColors->setBackGround(GetParentBackgroundColor(FDrawColors->BackGround()));
    }
}

void FXTextBox::Layout() {
    // The text fills the control less its padding, drawn without offset.
    FTextRect = GetClientRect();
    FDrawOffset = QPoint(0, 0);
}

QSize FXTextBox::AutoSizeFor() const {
    const QFontMetrics metrics(font());
    // A wrapped label is measured as the block laid out in the current text rectangle; an
    // unwrapped one is one line, e.g. an 80 pixel advance with 5 pixels of padding each side gives
    // a width of 90.
    if (FWordWrap) {
        const QRect block = TextBlockRect(font(), FTextRect, FText, TextFlags(), FInnerMargin);
        return QSize(block.width() + Padding()->PadWidth(), block.height() + Padding()->PadHeight());
    }
    return QSize(metrics.horizontalAdvance(FText) + Padding()->PadWidth(),
                 metrics.height() + Padding()->PadHeight());
}

int FXTextBox::heightForWidth(int width) const {
    if (!FWordWrap) return -1;
    // The area is about a million pixels tall so the block is never cut off, and at least 1 wide
    // so a width smaller than the padding still lays out; width 100 less 10 of padding measures in
    // 90.
    const QRect area(0, 0, std::max(1, width - Padding()->PadWidth()), 1 << 20);
    // Vertical alignment is forced to Top so the measured block starts at the area's top rather
    // than being centred in the very tall area.
    const FXTextFlags flags =
        (TextFlags() & ~(FXTextFlag::VerticalCenter | FXTextFlag::Bottom)) | FXTextFlag::Top;
    const int lines = TextBlockRect(font(), area, FText, flags, FInnerMargin).height();
    // An empty text still counts one line of height, plus the inner margin above and below and the
    // padding.
    return std::max(lines, fontMetrics().height()) + 2 * FInnerMargin + Padding()->PadHeight();
}

QSize FXTextBox::sizeHint() const {
    // A large font would lose its descenders to the designed 30 pixels in a layout.
    return FAutoSize ? AutoSizeFor() : QSize(180, std::max(30, fontMetrics().height() + 4));
}

void FXTextBox::ApplyAutoSize() {
    // While a layout is read the designed geometry stands, whichever setter runs
    // first: the one place that decides it, so callers need not.
    if (!FAutoSize || FSizing || FXFormReading::Active()) return;
    // Inside a layout the layout owns the geometry: it asks sizeHint instead.
    if (parentWidget() != nullptr && parentWidget()->layout() != nullptr &&
        parentWidget()->layout()->indexOf(this) >= 0) {
        updateGeometry();
        return;
    }
    // resize sends a resize event, whose handler calls ApplyAutoSize again; FSizing makes that
    // nested call return at once.
    FSizing = true;
    resize(AutoSizeFor());
    FSizing = false;
    Layout();
}

void FXTextBox::PaintBuffer(QPainter& painter) {
    // The base fill is painted in the theme's background colour before the text.
    setColor(FDrawColors->BackGround());
    DrawBackground(painter);
    painter.setFont(font());
    painter.setPen(ToQColor(FDrawColors->ForeGround()));
    DrawTextRect(painter, FTextRect.translated(FDrawOffset), FText, TextFlags(), FInnerMargin);
    // The top byte is alpha: 0x80FF0000 tints text and background half red, while any value with
    // alpha 0 draws nothing.
    if (FOverlayColor >> 24 != 0) painter.fillRect(rect(), QColor::fromRgba(FOverlayColor));
    FXWindowsControl::PaintBuffer(painter);
}

void FXTextBox::ComponentCreated() {
    // Runs at the first polish, after a form has been read, when the earlier setters skipped the
    // automatic size.
    ApplyAutoSize();
}

void FXTextBox::FontUpdate() {
    Layout();
    ApplyAutoSize();
    Invalidate();
}

void FXTextBox::ScaleChanged(double Scaling) {
    FXWindowsControl::ScaleChanged(Scaling);
    Layout();
}

void FXTextBox::resizeEvent(QResizeEvent* event) {
    Layout();
    // While the theme manager reports designing, a resize keeps the dragged size instead of
    // snapping back to the text.
    if (!(ThemeManager && ThemeManager->Designing())) ApplyAutoSize();
    FXWindowsControl::resizeEvent(event);
}

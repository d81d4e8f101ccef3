// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/TypePicker.h"

#include "converter/app/LabelButton.h"
#include "converter/engine/FormatCatalogue.h"
#include "ui_Types.h"
#include "uilib/controls/SymbolFont.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Colours RefreshTypeButtons gives format buttons that can or cannot be picked in the current
// mode.
const QColor EnabledColor(175, 9, 247);
const QColor DisabledColor(128, 128, 128);

} // namespace

// A Qt::Popup window. Wheel events of the scroll area's viewport and key presses of each format
// button go through eventFilter, and each format button's click goes to Select.
TTypes::TTypes(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), FUi(new Ui::Types) {
    FUi->setupUi(this);
    // The headings' symbols are written as symbol-font code points in the form.
    const QString iconFont = ChooseIconFont();
    // Each of the four heading labels gets the chosen icon font at 18 pixels, and its text from
    // the form is passed through SymbolText for that font.
    for (QLabel* glyph : {FUi->Glyph1, FUi->Glyph2, FUi->Glyph3, FUi->Glyph4}) {
        QFont font = glyph->font();
        font.setFamily(iconFont);
        font.setPixelSize(18);
        glyph->setFont(font);
        glyph->setText(SymbolText(glyph->text(), iconFont));
    }
    // Wheel turns over the list are handled in eventFilter instead of by the scroll area.
    FUi->Hold->viewport()->installEventFilter(this);
    setAccessibleName(QCoreApplication::translate("TTypes", "Formats"));
    for (TLabelButton* button : FormatButtons()) {
        connect(button, &TLabelButton::clicked, this, [this, button] { Select(button); });
        // The scroll area would take the arrow keys for scrolling.
        button->installEventFilter(this);
    }
}

TTypes::~TTypes() = default;

QScrollArea* TTypes::Hold() const {
    return FUi->Hold;
}

// Built anew on every call from HoldArea's children, in findChildren order. MoveFocus and OpenUI
// step through the buttons in that order.
QList<TLabelButton*> TTypes::FormatButtons() const {
    // Headings are labels too; only the ones with the hand pointer pick a format.
    QList<TLabelButton*> buttons;
    for (TLabelButton* label : FUi->HoldArea->findChildren<TLabelButton*>()) {
        if (label->cursor().shape() == Qt::PointingHandCursor) buttons << label;
    }
    return buttons;
}

// The popup's top-left goes to the button's bottom-left corner in screen coordinates. FOpener is
// set after OpenUI because OpenUI clears it.
void TTypes::PickItem(TLabelButton* button, int currentTag) {
    move(button->mapToGlobal(QPoint(0, button->height())));
    OpenUI(button->Tag(), currentTag);
    FOpener = button;
}

void TTypes::OpenUI(int changeId, int currentTag) {
    // Each opening starts scrolled to the top.
    FUi->Hold->verticalScrollBar()->setValue(0);
    FChangeID = changeId;
    // A direct OpenUI call has no opener, so Close then sends the focus nowhere; PickItem sets the
    // opener afterwards.
    FOpener = nullptr;
    // Enabled states are set before the popup shows, so they match the mode just chosen.
    RefreshTypeButtons();
    show();
    raise();
    activateWindow();
    TLabelButton* focus = nullptr;
    // The first enabled button is taken, then replaced by the button whose tag is currentTag if
    // one is enabled. With enabled tags 3, 4, 5 and currentTag 5, the focus lands on 5. With
    // currentTag -1, or a tag that is disabled in this mode, it stays on 3.
    for (TLabelButton* button : FormatButtons()) {
        if (!button->isEnabled()) continue;
        if (!focus || button->Tag() == currentTag) focus = button;
        if (button->Tag() == currentTag) break;
    }
    // With no enabled button, nothing gets the focus.
    if (!focus) return;
    focus->setFocus(Qt::TabFocusReason);
    FUi->Hold->ensureWidgetVisible(focus);
}

// The target index is clamped, not wrapped. With 5 enabled buttons and the focus on index 1, a
// step of -1 reaches 0, and a step of -3 also stops at 0.
void TTypes::MoveFocus(TLabelButton* from, int step) {
    QList<TLabelButton*> enabled;
    for (TLabelButton* button : FormatButtons())
        if (button->isEnabled()) enabled << button;
    const qsizetype at = enabled.indexOf(from);
    // A button that is not enabled is not in the list, and its key press moves nothing.
    if (at < 0 || enabled.isEmpty()) return;
    TLabelButton* to = enabled[std::clamp<qsizetype>(at + step, 0, enabled.size() - 1)];
    to->setFocus(Qt::TabFocusReason);
    FUi->Hold->ensureWidgetVisible(to);
}

// FOpener is a QPointer, so an opener deleted while the popup was open is null here and is
// skipped.
void TTypes::Close() {
    hide();
    if (FOpener) {
        FOpener->activateWindow();
        FOpener->setFocus(Qt::OtherFocusReason);
    }
}

// In PickSource mode every format button is enabled; in PickTarget mode only those for which
// IsTargetFormat holds.
void TTypes::RefreshTypeButtons() {
    const bool pickingTarget = FChangeID == PickTarget;
    for (TLabelButton* button : FormatButtons()) {
        // AUTO and the formats that are only read are no targets.
        const bool disabled = pickingTarget && !IsTargetFormat(static_cast<FormatTag>(button->Tag()));
        button->setEnabled(!disabled);
        button->setColor(disabled ? DisabledColor : EnabledColor);
    }
}

// Disabled buttons never emit. Picked is emitted only after Close, so receivers find the popup
// hidden and the focus back on the opener.
void TTypes::Select(TLabelButton* button) {
    if (!button->isEnabled()) return;
    const int changeId = FChangeID;
    Close();
    emit Picked(changeId, button->Tag());
}

void TTypes::changeEvent(QEvent* event) {
    // Losing activation while shown, for example by a click into another window, hides the popup.
    // This uses hide rather than Close, so the focus is not pulled back to the opener.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) hide();
    QWidget::changeEvent(event);
}

bool TTypes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FUi->Hold->viewport() && event->type() == QEvent::Wheel) {
        // One notch (120) moves 60 pixels, whatever the desktop's scroll speed.
        QScrollBar* bar = FUi->Hold->verticalScrollBar();
        // Dividing by -2 turns a positive delta into an upward scroll: angleDelta 120 gives -60.
        // Returning true keeps the scroll area from scrolling as well.
        bar->setValue(bar->value() + static_cast<QWheelEvent*>(event)->angleDelta().y() / -2);
        return true;
    }
    auto* button = qobject_cast<TLabelButton*>(watched);
    // Only key presses on format buttons are handled here; every other event goes to the base
    // class.
    if (event->type() == QEvent::KeyPress && button && FormatButtons().contains(button)) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            MoveFocus(button, -1);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Right:
            MoveFocus(button, 1);
            return true;
        case Qt::Key_Home:
            // Home and End pass ±LastFormatTag as the step, and the clamp in MoveFocus stops it at
            // an end of the enabled list.
            MoveFocus(button, -LastFormatTag);
            return true;
        case Qt::Key_End:
            MoveFocus(button, LastFormatTag);
            return true;
        case Qt::Key_Escape:
            // Escape goes through Close so the focus returns to the opener.
            Close();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

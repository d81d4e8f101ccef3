// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/LabelButton.h"

#include "uilib/controls/FXDrawing.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Only Latin, Common and Inherited script characters can be spoken. Example: "A" is Latin, an
// uppercase letter, and below 0x2190, so it passes. A space is Common and a separator, so it
// passes too. A letter of another script fails at the first test.
bool IsSpokenCharacter(char32_t code) {
    const QChar::Script script = QChar::script(code);
    if (script != QChar::Script_Latin && script != QChar::Script_Common && script != QChar::Script_Inherited)
        return false;
    switch (QChar::category(code)) {
    case QChar::Symbol_Other:
    case QChar::Symbol_Modifier:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Other_Surrogate:
        return false;
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
        // Variation selectors and keycaps only dress up a pictograph.
        return code < 0xFE00 || code > 0xFE0F;
    default:
        // Example: U+2714 is Common and not in a rejected category, but it lies inside the range,
        // so it is dropped.
        return code < 0x2190 || code > 0x2BFF; // arrows, technical and dingbat blocks
    }
}

// Presents the label to Qt's accessibility as a Button. Its name comes from SpokenName, its
// description from the accessible description or else the tooltip, and its single press action
// goes through Click.
class TLabelButtonAccessible : public QAccessibleWidget {
  public:
    explicit TLabelButtonAccessible(TLabelButton* button) : QAccessibleWidget(button, QAccessible::Button) {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override {
        const auto* button = static_cast<const TLabelButton*>(widget());
        switch (t) {
        case QAccessible::Name:
            return button->SpokenName();
        case QAccessible::Description:
            return button->accessibleDescription().isEmpty() ? button->toolTip()
                                                             : button->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& action) override {
        // A disabled button ignores the press action, just as Click would.
        if (action == pressAction() && widget()->isEnabled()) static_cast<TLabelButton*>(widget())->Click();
    }
};

QAccessibleInterface* LabelButtonFactory(const QString& className, QObject* object) {
    // Any other class or object gets null, leaving it to Qt's other factories and its default
    // handling.
    if (className == QLatin1String("TLabelButton") && object && object->isWidgetType())
        return new TLabelButtonAccessible(static_cast<TLabelButton*>(object));
    return nullptr;
}

} // namespace

QString SpokenText(const QString& caption) {
    QString spoken;
    // Each character that is not spoken becomes a space, and simplified() then merges and trims
    // the spaces. Example: "✔ Start ▶" becomes " Start " and then "Start".
    for (const char32_t code : caption.toUcs4()) {
        if (IsSpokenCharacter(code))
            spoken += QString::fromUcs4(&code, 1);
        else
            spoken += QLatin1Char(' ');
    }
    return spoken.simplified();
}

bool IsSpokenText(const QString& text) {
    // Empty text counts as spoken, since no character fails.
    for (const char32_t code : text.toUcs4()) {
        if (!IsSpokenCharacter(code)) return false;
    }
    return true;
}

void InstallLabelButtonAccessibility() {
    // The static flag installs the factory once, however many buttons are built.
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(LabelButtonFactory);
}

TLabelButton::TLabelButton(QWidget* parent) : QLabel(parent) {
    InstallLabelButtonAccessibility();
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setAlignment(Qt::AlignCenter);
    // Strong focus lets Tab and a click give the button focus, which the Space and Enter handling
    // and the focus outline need.
    setFocusPolicy(Qt::StrongFocus);
}

QColor TLabelButton::Color() const {
    // Drawn from the designed colour and the state, never accumulated: a lost
    // leave event or a channel clipped at 0 or 255 cannot leave a colour behind.
    const int shift = (FHovered ? 20 : 0) - (FPressed || FKeyDown != 0 ? 60 : 0);
    const TColor shown = shift == 0 ? FColor : ChangeLightness(FColor, shift);
    return QColor(GetRValue(shown), GetGValue(shown), GetBValue(shown));
}

void TLabelButton::setColor(const QColor& value) {
    // Compared as TColor, so only red, green and blue count and alpha is dropped. Setting an equal
    // colour does not repaint.
    const TColor color = RGB(value.red(), value.green(), value.blue());
    if (FColor == color) return;
    FColor = color;
    update();
}

void TLabelButton::setTag(int value) {
    FTag = value;
}

void TLabelButton::setElideMode(Qt::TextElideMode mode) {
    if (FElideMode == mode) return;
    FElideMode = mode;
    updateGeometry();
    update();
}

QRect TLabelButton::TextRoom() const {
    const int inset = margin();
    // The inset is horizontal only; see paintEvent for why the top and bottom are left alone.
    return contentsRect().adjusted(inset, 0, -inset, 0);
}

QString TLabelButton::ShownText() const {
    if (FElideMode == Qt::ElideNone) return text();
    return fontMetrics().elidedText(text(), FElideMode, TextRoom().width());
}

QSize TLabelButton::minimumSizeHint() const {
    const QSize whole = QLabel::minimumSizeHint();
    if (FElideMode == Qt::ElideNone) return whole;
    // Room for a few letters around the ellipsis, so the caption still says something.
    const int least = fontMetrics().horizontalAdvance(QStringLiteral("MMMM…")) + 2 * margin();
    return {std::min(whole.width(), least), whole.height()};
}

QString TLabelButton::SpokenName() const {
    return accessibleName().isEmpty() ? SpokenText(text()) : accessibleName();
}

void TLabelButton::Click() {
    if (!isEnabled()) return;
    // released comes before clicked, in the same order as a real mouse release.
    emit released(Qt::LeftButton);
    emit clicked();
}

void TLabelButton::SetState(bool hovered, bool pressed) {
    // Repaints only when the state really changes.
    if (FHovered == hovered && FPressed == pressed) return;
    FHovered = hovered;
    FPressed = pressed;
    update();
}

void TLabelButton::enterEvent(QEnterEvent* event) {
    SetState(true, FPressed);
    QLabel::enterEvent(event);
}

void TLabelButton::leaveEvent(QEvent* event) {
    SetState(false, FPressed);
    QLabel::leaveEvent(event);
}

void TLabelButton::hideEvent(QHideEvent* event) {
    // No leave event follows a button hidden or disabled under the pointer.
    SetState(false, false);
    QLabel::hideEvent(event);
}

void TLabelButton::changeEvent(QEvent* event) {
    // Pressed is always cleared. Hover is kept only if the button is enabled and the pointer is
    // over it now.
    if (event->type() == QEvent::EnabledChange) SetState(isEnabled() && underMouse(), false);
    QLabel::changeEvent(event);
}

void TLabelButton::mousePressEvent(QMouseEvent* event) {
    // Any mouse button darkens the button. Accepting keeps the press from reaching the parent.
    SetState(FHovered, true);
    event->accept();
}

void TLabelButton::mouseReleaseEvent(QMouseEvent* event) {
    SetState(FHovered, false);
    event->accept();
    const Qt::MouseButton button = event->button();
    // A press dragged out and released outside still emits released, but not clicked.
    const bool inside = rect().contains(event->position().toPoint());
    emit released(button);
    if (button == Qt::LeftButton && inside) emit clicked();
}

void TLabelButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    // Auto-repeat and a second key while one is held are ignored, so holding a key gives one
    // click. FKeyDown also makes Color() darken.
    if (event->isAutoRepeat() || FKeyDown != 0) return;
    FKeyDown = key;
    update();
}

void TLabelButton::keyReleaseEvent(QKeyEvent* event) {
    // Only the release of the key that pressed clicks. Example: Space pressed and Enter released
    // passes the Enter release to QLabel and keeps the button pressed. Auto-repeat releases are
    // ignored too.
    if (event->key() != FKeyDown || event->isAutoRepeat()) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    event->accept();
    FKeyDown = 0;
    update();
    Click();
}

void TLabelButton::focusOutEvent(QFocusEvent* event) {
    // A key held while the focus moves away must not leave the button pressed.
    if (FKeyDown != 0) {
        FKeyDown = 0;
        update();
    }
    QLabel::focusOutEvent(event);
}

QColor TLabelButton::TextColor() const {
    // Not the palette's: its disabled text follows the window's theme and would
    // vanish on the designed colours of a light window.
    const QColor fill = Color();
    // Based on the fill as shown now, so hovering or pressing can change the caption's colour as
    // well.
    return ToQColor(DesignedOrReadable(RGB(255, 255, 255), RGB(fill.red(), fill.green(), fill.blue())));
}

void TLabelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Color());
    painter.setPen(TextColor());
    painter.setFont(font());
    // Above and below the margins a line is taller than the room inside it, and
    // drawText clips to its rectangle: accents over capitals ("Ö") were cut off.
    painter.drawText(TextRoom(), int(alignment()), ShownText());
    if (!hasFocus()) return;
    // White over black reads on every designed colour, light or dark.
    painter.setPen(QPen(Qt::black, 1));
    // Example: on a 100×30 button, rect() spans x 0–99. The 1-pixel pen draws a rectangle one
    // pixel wider than it is, so adjusted(1,1,−2,−2) traces x 1–98, one pixel in from each edge.
    // The dashed white line runs one pixel further in.
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

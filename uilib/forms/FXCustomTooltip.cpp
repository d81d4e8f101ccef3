// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FXCustomTooltip.h"

#include "uilib/controls/FXDrawing.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace {
// Gaps between the border and the text on the left and right, then top and bottom.
constexpr int HorizontalInset = 7;
constexpr int VerticalInset = 5;
// Widest text in pixels before it wraps.
constexpr int MaxHintWidth = 400;
} // namespace

// A frameless tool-tip window that does not take activation, so focus stays where it was.
FXCustomTooltip::FXCustomTooltip(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    // The theme's form font at 8 points, else the widget's default family.
    QFont hintFont(ThemeManager ? ThemeManager->FormFont() : font().family());
    hintFont.setPointSize(8);
    setFont(hintFont);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void FXCustomTooltip::setBorderThickness(int value) {
    if (FBorderThickness == value) return;
    FBorderThickness = value;
    update();
}

void FXCustomTooltip::setBorderColor(TColor value) {
    if (FBorderColor == value) return;
    FBorderColor = value;
    update();
}

void FXCustomTooltip::setBackColor(TColor value) {
    if (FBackColor == value) return;
    FBackColor = value;
    update();
}

QSize FXCustomTooltip::CalcHintRect(int MaxWidth, const QString& Hint) const {
    // The 10000 pixel tall box keeps wrapped text from being cut; text of 120x14 with a 1 pixel
    // border yields 136x26.
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, MaxWidth, 10000), Qt::TextWordWrap, Hint);
    return QSize(text.width() + (HorizontalInset + FBorderThickness) * 2,
                 text.height() + (VerticalInset + FBorderThickness) * 2);
}

void FXCustomTooltip::ActivateHint(const QPoint& At, const QString& Hint) {
    FText = Hint;
    // The hint's top-left corner starts at At.
    QRect bounds(At, CalcHintRect(MaxHintWidth, Hint));
    // Keep the whole hint on the screen under the pointer.
    if (QScreen* screen = QGuiApplication::screenAt(At)) {
        const QRect area = screen->availableGeometry();
        // A hint past the right edge is pushed left; one past the bottom flips above the pointer,
        // e.g. At.y 1070 on a screen ending at 1080 puts its bottom at 1066.
        if (bounds.right() > area.right()) bounds.moveRight(area.right());
        if (bounds.bottom() > area.bottom()) bounds.moveBottom(At.y() - 4);
        // The left and top are clamped last, so they stay on the screen even when the hint is
        // wider or taller than it.
        bounds.moveLeft(std::max(bounds.left(), area.left()));
        bounds.moveTop(std::max(bounds.top(), area.top()));
    }
    setGeometry(bounds);
    show();
    update();
}

void FXCustomTooltip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(FBackColor));
    DrawBorder(painter, rect(), ToQColor(FBorderColor), 5, FBorderThickness);
    // The text colour is chosen to contrast with the background.
    painter.setPen(ToQColor(GetContrastTextColor(FBackColor)));
    const QRect textRect =
        rect().adjusted(HorizontalInset + FBorderThickness, VerticalInset + FBorderThickness,
                        -(HorizontalInset + FBorderThickness), -(VerticalInset + FBorderThickness));
    QString text = FText;
    // Text taller than the window's text area is cut to one line ending in an ellipsis.
    if (fontMetrics().boundingRect(textRect, Qt::TextWordWrap, text).height() > textRect.height())
        text = fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
}

FXLightTooltip::FXLightTooltip(QWidget* parent) : FXCustomTooltip(parent) {
    if (ThemeManager == nullptr) return;
    // Without a theme manager the default colours stay.
    setBackColor(ThemeManager->SystemToolTip()->LightBackGround());
    setBorderColor(ThemeManager->SystemToolTip()->LightBackGroundInterior());
}

FXDarkTooltip::FXDarkTooltip(QWidget* parent) : FXCustomTooltip(parent) {
    if (ThemeManager == nullptr) return;
    setBackColor(ThemeManager->SystemToolTip()->DarkBackGround());
    setBorderColor(ThemeManager->SystemToolTip()->DarkBackGroundInterior());
}

namespace {

// Shows every widget's tooltip in the application's kind and hides it again
// on the events that hide the platform's own tooltips.
class TooltipFilter : public QObject {
  public:
    // Read at every tooltip event, so a new kind applies from the next tooltip shown.
    FXTooltipKind Kind = FXTooltipKind::Light;
    // Becomes null by itself once the shown tooltip is deleted.
    QPointer<FXCustomTooltip> Shown;

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ToolTip: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget == nullptr) return false;
            const QString text = widget->toolTip();
            // The previous tooltip is hidden even when this widget has no text.
            Hide();
            if (text.isEmpty()) return false;
            auto* help = static_cast<QHelpEvent*>(event);
            // A new tooltip per showing, freed by WA_DeleteOnClose when closed.
            Shown = Kind == FXTooltipKind::Dark ? static_cast<FXCustomTooltip*>(new FXDarkTooltip)
                                                : static_cast<FXCustomTooltip*>(new FXLightTooltip);
            Shown->setAttribute(Qt::WA_DeleteOnClose);
            // The hint appears 2 pixels right of and 20 below the pointer.
            Shown->ActivateHint(help->globalPos() + QPoint(2, 20), text);
            // Closes after ten seconds; the timer is tied to the tooltip, so it does not fire
            // after the tooltip is gone.
            QTimer::singleShot(10000, Shown.data(), &QWidget::close);
            // Handled here, so Qt shows no tooltip of its own.
            return true;
        }
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
        case QEvent::WindowDeactivate:
            // Only widget events hide the tooltip; the event is always passed on.
            if (watched->isWidgetType()) Hide();
            return false;
        default:
            return false;
        }
    }

    void Hide() {
        if (Shown) Shown->close();
        Shown = nullptr;
    }
};

TooltipFilter* Filter() {
    // Created on first use, parented to the application so it is deleted with it, and installed
    // application-wide so it sees every object's events.
    static TooltipFilter* filter = [] {
        auto* created = new TooltipFilter;
        created->setParent(qApp);
        qApp->installEventFilter(created);
        return created;
    }();
    return filter;
}

} // namespace

void SetApplicationTooltip(FXTooltipKind kind) {
    // Without an application nothing is stored, and ApplicationTooltip reports Light.
    if (qApp == nullptr) return;
    Filter()->Kind = kind;
}

FXTooltipKind ApplicationTooltip() {
    return qApp ? Filter()->Kind : FXTooltipKind::Light;
}

FXCustomTooltip* ShownTooltip() {
    return qApp ? Filter()->Shown.data() : nullptr;
}

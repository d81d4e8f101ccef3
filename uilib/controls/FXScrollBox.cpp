// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXScrollBox.h"

#include "uilib/controls/FXDrawing.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QApplication>
#include <QChildEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>

namespace {

// A smooth scroll moves this many pixels per 1 ms tick.
constexpr int SmoothStep = 20;

} // namespace

FXScrollBoxScrollBar::FXScrollBoxScrollBar(FXScrollBox* box, FXOrientation orientation)
    : FXScrollbar(box), FBox(box) {
    // When the orientation differs from the bar's current one, setOrientation swaps width and
    // height, so the 12x225 size the base constructor gives becomes 225x12 for a horizontal bar.
    setOrientation(orientation);
}

void FXScrollBoxScrollBar::UpdateRange() {
    const bool vertical = Orientation() == FXOrientation::Vertical;
    // The viewport is the box's length along this bar less this bar's own thickness: a box 412
    // high with a 12-wide vertical bar leaves 400.
    const int viewport = vertical ? FBox->height() - width() : FBox->width() - height();
    qint64 extent = 0;
    for (QObject* child : FBox->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr || widget == FBox->ScrollBarVert() || widget == FBox->ScrollBarHorz()) continue;
        if (widget->isHidden() || widget->isWindow()) continue;
        // Content has been moved by minus the bar position, so adding Position() back gives the
        // unscrolled end: a child at y -300 after scrolling 300, 800 high, with ScrollExtendY 100,
        // ends at 900.
        const qint64 end = vertical ? widget->y() + Position() + widget->height() + FBox->ScrollExtendY()
                                    : widget->x() + Position() + widget->width() + FBox->ScrollExtendX();
        extent = std::max(extent, end);
    }
    // An extent of 900 against a viewport of 400 gives a range of 500; at the top, with content
    // that fits, the range is forced to 0.
    qint64 range = extent - viewport;
    if (Position() == 0 && viewport >= extent) range = 0;
    // Max is only set when the new range is not below the current position, so shrinking content
    // never makes setMax clamp Position and jump the content; otherwise the old Max is kept.
    if (range >= Position()) setMax(std::max<qint64>(range, 0));
    const bool enabled = vertical ? FBox->ScrollbarEnableVertical() : FBox->ScrollbarEnableHorizontal();
    // The bar shows only when there is something to scroll and its direction is enabled.
    setVisible(Max() > 0 && enabled);
}

FXScrollBox::FXScrollBox(QWidget* parent) : QWidget(parent) {
    FDrawColors = new FXCompleteColorSet(this);
    FCustomColors = new FXCompleteColorSets(this);
    FTimer = new QTimer(this);
    // A 1 ms interval drives SmoothTick, which moves at most SmoothStep pixels per tick.
    FTimer->setInterval(1);
    connect(FTimer, &QTimer::timeout, this, &FXScrollBox::SmoothTick);
    FVertScroll = new FXScrollBoxScrollBar(this, FXOrientation::Vertical);
    FHorzScroll = new FXScrollBoxScrollBar(this, FXOrientation::Horizontal);
    // OnChange is emitted after the bar has stored its new position, so BarChanged reads the new
    // value.
    connect(FVertScroll, &FXScrollbar::OnChange, this, [this] { BarChanged(FVertScroll); });
    connect(FHorzScroll, &FXScrollbar::OnChange, this, [this] { BarChanged(FHorzScroll); });
    // Both bars start hidden; UpdateRange shows one once the content exceeds the viewport.
    FVertScroll->hide();
    FHorzScroll->hide();
    // A control reached by Tab below the fold would take the focus unseen.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving into a bar is ignored; only content descendants are scrolled into view.
        if (now && isAncestorOf(now) && !FVertScroll->isAncestorOf(now) && !FHorzScroll->isAncestorOf(now))
            ScrollIntoView(now);
    });
    resize(200, 150);
    // Runs after the colour sets exist; UpdateColors does nothing while there is no ThemeManager.
    UpdateColors();
}

FXScrollBox::~FXScrollBox() = default;

void FXScrollBox::setBackgroundColor(FXBackgroundColor value) {
    if (FBackground == value) return;
    FBackground = value;
    UpdateColors();
    update();
    // The bars redo their colours too, since they are drawn over this background.
    FVertScroll->UpdateTheme(false);
    FHorzScroll->UpdateTheme(false);
}

void FXScrollBox::setScrollbarEnableVertical(bool value) {
    if (FEnableVertical == value) return;
    FEnableVertical = value;
    UpdateRanges();
}

void FXScrollBox::setScrollbarEnableHorizontal(bool value) {
    if (FEnableHorizontal == value) return;
    FEnableHorizontal = value;
    UpdateRanges();
}

void FXScrollBox::setScrollExtendX(int value) {
    // No early return here: setting the same extent still recomputes both ranges.
    FExtendX = value;
    UpdateRanges();
}

void FXScrollBox::setScrollExtendY(int value) {
    FExtendY = value;
    UpdateRanges();
}

bool FXScrollBox::IsContent(const QObject* child) const {
    // The two bars and windows parented to the box are not content: they are neither moved,
    // measured nor deleted.
    return child != FVertScroll && child != FHorzScroll && child->isWidgetType() &&
           !static_cast<const QWidget*>(child)->isWindow();
}

void FXScrollBox::DestroyAll() {
    // A copy of the list is walked, because each delete removes the child from children().
    const QObjectList children = this->children();
    for (QObject* child : children)
        if (IsContent(child)) delete child;
    // Recomputes at once rather than waiting for the queued ChildRemoved updates.
    UpdateRanges();
}

void FXScrollBox::UpdateRanges() {
    // While BarChanged moves the children one by one, each move reaches eventFilter; a range
    // computed then would mix moved and unmoved children against the new Position, so it is
    // skipped.
    if (FScrolling) return;
    FVertScroll->UpdateRange();
    FHorzScroll->UpdateRange();
    PlaceBars();
}

void FXScrollBox::ScrollIntoView(const QWidget* descendant) {
    // Only vertical scrolling is done, and only when the vertical bar can show.
    if (!FVertScroll->isVisibleTo(this)) return;
    const QRect area(descendant->mapTo(this, QPoint(0, 0)), descendant->size());
    const int viewport = height() - (FHorzScroll->isVisibleTo(this) ? FHorzScroll->height() : 0);
    // A descendant above the top scrolls up by exactly its overhang. One below the fold scrolls
    // down just enough for its bottom to show, but never past its top: viewport 300, top 250,
    // bottom 349 gives min(250, 50) = 50, moving it to 200..299. setPosition clamps, and its
    // OnChange moves the content through BarChanged.
    if (area.top() < 0)
        FVertScroll->setPosition(FPosY + area.top());
    else if (area.bottom() >= viewport)
        FVertScroll->setPosition(FPosY + std::min(area.top(), area.bottom() - viewport + 1));
}

void FXScrollBox::PlaceBars() {
    // Thicknesses are read from the bars themselves, so themed or scaled bars keep their own size.
    const int thickness = FVertScroll->width();
    const int depth = FHorzScroll->height();
    FVertScroll->setGeometry(width() - thickness, 0, thickness, height());
    // isVisibleTo rather than isVisible, so the placing is right before the box itself is shown.
    const int vertical = FVertScroll->isVisibleTo(this) ? thickness : 0;
    FHorzScroll->setGeometry(0, height() - depth, width() - vertical, depth);
    // A disabled direction stays hidden even if UpdateRange had shown it.
    if (!FEnableVertical) FVertScroll->hide();
    if (!FEnableHorizontal) FHorzScroll->hide();
    // Raised because content added later stacks above earlier children and would otherwise cover
    // the bars.
    FVertScroll->raise();
    FHorzScroll->raise();
}

void FXScrollBox::BarChanged(FXScrollBoxScrollBar* bar) {
    const int position = int(bar->Position());
    // The delta is the old offset minus the new: scrolling from 0 to 120 gives (0, -120), moving
    // the content up 120 pixels.
    const QPoint delta = bar == FVertScroll ? QPoint(0, FPosY - position) : QPoint(FPosX - position, 0);
    if (bar == FVertScroll)
        FPosY = position;
    else
        FPosX = position;
    // The content moves; the bars stay where they are.
    FScrolling = true;
    for (QObject* child : children())
        if (IsContent(child)) {
            auto* widget = static_cast<QWidget*>(child);
            widget->move(widget->pos() + delta);
        }
    FScrolling = false;
    PlaceBars();
    update();
}

void FXScrollBox::UpdateTheme(bool UpdateChildren) {
    UpdateColors();
    PlaceBars();
    FVertScroll->UpdateTheme(true);
    FHorzScroll->UpdateTheme(true);
    update();
    if (!UpdateChildren) return;
    // Guarded pointers are collected first, so a child destroyed by another child's theme update
    // yields null and is skipped by the dynamic_cast.
    QList<QPointer<QObject>> children;
    for (QObject* child : this->children())
        if (IsContent(child)) children.append(child);
    for (const QPointer<QObject>& child : children)
        if (auto* control = dynamic_cast<FXControl*>(child.data())) control->UpdateTheme(true);
}

TColor FXScrollBox::Background() {
    // The Content setting uses the interior shade; any other uses the plain background.
    return FBackground == FXBackgroundColor::Content ? FDrawColors->BackGroundInterior()
                                                     : FDrawColors->BackGround();
}

void FXScrollBox::UpdateColors() {
    if (ThemeManager == nullptr) return;
    // A custom palette picks its light or dark half by the theme; otherwise the system colours are
    // copied whole.
    if (FCustomColors->Enabled())
        FDrawColors->LoadFrom(*FCustomColors, ThemeManager->DarkTheme());
    else
        FDrawColors->Assign(ThemeManager->SystemColor());
}

void FXScrollBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(Background()));
}

void FXScrollBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new size changes the viewport and so both ranges.
    UpdateRanges();
}

void FXScrollBox::wheelEvent(QWheelEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const QPoint angle = event->angleDelta();
    bool horizontal = false;
    // Exactly Shift means sideways; any other modifier or combination is left to the parent.
    if (modifiers == Qt::ShiftModifier)
        horizontal = true;
    else if (modifiers != Qt::NoModifier) {
        event->ignore();
        return;
    }
    // A sideways wheel (or a touchpad swiped sideways) scrolls sideways.
    int delta = angle.y();
    // A wheel turned only sideways scrolls horizontally even without Shift.
    if (delta == 0 && angle.x() != 0) {
        delta = angle.x();
        horizontal = true;
    } else if (horizontal && delta == 0) {
        delta = angle.x();
    }
    FXScrollBoxScrollBar* bar = horizontal ? FHorzScroll : FVertScroll;
    FXScrollBoxScrollBar* other = horizontal ? FVertScroll : FHorzScroll;
    // When the wanted bar is hidden but the other shows, the wheel scrolls that one, so a box that
    // only scrolls sideways still answers a plain wheel.
    if (!bar->isVisibleTo(this) && other->isVisibleTo(this)) bar = other;
    if (!bar->isVisibleTo(this) || delta == 0) {
        // Nothing to scroll here: an outer scrolling area may take the wheel.
        event->ignore();
        return;
    }
    // Only the sign counts: a touchpad event of 8 units scrolls the same ScrollSpeed pixels (25 by
    // default) as a 120-unit notch.
    const int sign = delta > 0 ? 1 : -1;
    const int amount = -sign * FScrollSpeed;
    // Amounts pile up in the pending total, so quick notches join into one glide; starting the
    // running timer again only restarts its interval.
    if (FAnimation) {
        (bar == FVertScroll ? FAnimY : FAnimX) += amount;
        FTimer->start();
    } else {
        bar->setPosition(bar->Position() + amount);
    }
    event->accept();
}

void FXScrollBox::SmoothTick() {
    // The last tick applies what is left on both axes at once: a pending 25 moves 20, then the
    // final 5, then the timer stops.
    if (std::abs(FAnimX) <= SmoothStep && std::abs(FAnimY) <= SmoothStep) {
        FTimer->stop();
        FHorzScroll->setPosition(FHorzScroll->Position() + FAnimX);
        FVertScroll->setPosition(FVertScroll->Position() + FAnimY);
        FAnimX = FAnimY = 0;
        return;
    }
    // An axis with 20 or less pending waits for the final tick while the other keeps gliding.
    const auto step = [](FXScrollBoxScrollBar* bar, int& pending) {
        if (std::abs(pending) <= SmoothStep) return;
        const int move = pending > 0 ? SmoothStep : -SmoothStep;
        bar->setPosition(bar->Position() + move);
        pending -= move;
        // At either end the rest is dropped, so the timer does not keep ticking against the clamp.
        if (bar->Position() <= 0 || bar->Position() >= bar->Max()) pending = 0;
    };
    step(FHorzScroll, FAnimX);
    step(FVertScroll, FAnimY);
}

bool FXScrollBox::event(QEvent* event) {
    // Each add or remove queues its own recount; with the box as context, the queued call is
    // dropped if the box is destroyed first.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        // The filter reports each child's later moves, resizes, showing and hiding; the bars are
        // left out because they do not alter the content's extent.
        if (event->type() == QEvent::ChildAdded && child->isWidgetType() && child != FVertScroll &&
            child != FHorzScroll)
            child->installEventFilter(this);
        // A child being added is not built yet: look at the content once it is.
        QTimer::singleShot(0, this, &FXScrollBox::UpdateRanges);
    }
    return QWidget::event(event);
}

bool FXScrollBox::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // The parent check skips a child that has since moved to another parent, as the filter
        // stays installed on it.
        if (watched->parent() == this && IsContent(watched)) UpdateRanges();
        break;
    default:
        break;
    }
    // The event is never swallowed: the child still handles it.
    return QWidget::eventFilter(watched, event);
}

namespace {

// Keeps a page's content as wide as its scroll box and as high as it wants to be. It
// hears the box's events until the box's last moment, so it keeps to what a QWidget
// still has then, and to guarded pointers.
class TPageContentFit : public QObject {
  public:
    // Parented to the box, so it is deleted with it; the vertical bar is fetched once and watched
    // for showing and hiding.
    TPageContentFit(FXScrollBox* box, QWidget* content)
        : QObject(box), FBox(box), FBar(box->ScrollBarVert()), FContent(content) {
        box->installEventFilter(this);
        content->installEventFilter(this);
        FBar->installEventFilter(this);
    }

    void Fit() {
        // Without a layout there is no wanted height to fit to.
        if (!FBox || !FContent || !FBar || !FContent->layout()) return;
        const int width = FBox->width() - (FBar->isVisibleTo(FBox) ? FBar->width() : 0);
        // heightForWidth gives -1 when the layout's height does not depend on its width; the size
        // hint's height is used then.
        const int wanted = FContent->layout()->heightForWidth(width);
        // Where it stands is the box's to say: it moves the content as it scrolls.
        FContent->setGeometry(0, FContent->y(), width, wanted > 0 ? wanted : FContent->sizeHint().height());
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // The bar coming or going changes the width the content has.
        if ((type == QEvent::Resize && watched == FBox) ||
            (type == QEvent::LayoutRequest && watched == FContent) ||
            ((type == QEvent::ShowToParent || type == QEvent::HideToParent) && watched == FBar))
            Fit();
        // Returns false so every watched event still reaches its target.
        return false;
    }

  private:
    QPointer<QWidget> FBox;
    QPointer<QWidget> FBar;
    QPointer<QWidget> FContent;
};

} // namespace

FXScrollBox* ScrollPageContent(QWidget* page) {
    // The page must already have a layout: its margins, spacing and items are taken over.
    QLayout* old = page->layout();
    auto* content = new FXPanel;
    content->setBackgroundColor(FXBackgroundColor::Content);
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(old->contentsMargins());
    layout->setSpacing(old->spacing());
    // takeAt(0) empties the old layout front to back, so the items keep their order.
    while (QLayoutItem* item = old->takeAt(0))
        layout->addItem(item);
    // The emptied layout is deleted so the page has none and can take the new one below; a widget
    // holds only one layout.
    delete old;
    // Setting the layout makes its widgets the content's children.
    content->setLayout(layout);

    auto* box = new FXScrollBox(page);
    box->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    box->setBackgroundColor(FXBackgroundColor::Content);
    box->setScrollbarEnableHorizontal(false);
    // Pages get no extra room below the content, unlike the box's default of 100.
    box->setScrollExtendY(0);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(box);
    // Reparenting after the box exists lets its ChildAdded handling install the filter on the
    // content.
    content->setParent(box);
    // setParent leaves a widget hidden, so it is shown again.
    content->show();
    (new TPageContentFit(box, content))->Fit();
    return box;
}

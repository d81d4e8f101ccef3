// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXPopupMenu.h"

#include "uilib/animation/TIntAni.h"
#include "uilib/blur/FXBlurMaterial.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/controls/FXIconSelect.h"
#include "uilib/controls/FXPopupItem.h"
#include "uilib/controls/SymbolFont.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/FXColorSet.h"
#include "uilib/theme/FXColorSets.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXThemeManager.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>
#include <cmath>

namespace {

// The style reports the same row and separator heights to QMenu, so QMenu's row geometry and the
// painted rows agree.
constexpr int RowHeight = 35;
constexpr int SeparatorHeight = 1;
constexpr int Margin = 5; // above the first row and below the last
constexpr int MinimumWidth = 215;
// Used as the diameter: the mask and the cleared corners use radius 14.5.
constexpr int CornerSize = 29;
constexpr TColor DisabledColor = 0x808080;
// Glyph code points drawn through DrawSymbol or SymbolText in the icon font.
constexpr char16_t CheckMark = 0xE73E;
constexpr char16_t RadioMark = 0xE915;
constexpr char16_t Chevron = 0xE76C;

// Gives QMenu the rows' geometry, so its hit-testing, keyboard navigation and
// sub-menu placement agree with what the menu paints.
class FXPopupMenuStyle : public QProxyStyle {
  public:
    // The vertical margin matches Layout's first row at y 5. With zero horizontal margins and
    // frame, rows span the full width that PaintRows uses.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        switch (metric) {
        case PM_MenuVMargin:
            return Margin;
        case PM_MenuHMargin:
        case PM_MenuPanelWidth:
        case PM_MenuDesktopFrameWidth:
            return 0;
        case PM_SubMenuOverlap:
            // Sub-menus overlap their opener by 10 px.
            return 10;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
    // Every row gets NormalWidth, and heights are 1 or 35. For example, three rows and a separator
    // give 5 + 3×35 + 1 + 5 = 116, the same as FNormalHeight.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        const auto* menu = qobject_cast<const FXPopupMenu*>(widget);
        if (menu != nullptr && type == CT_MenuItem) {
            const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            const bool separator = item != nullptr && item->menuItemType == QStyleOptionMenuItem::Separator;
            return QSize(menu->NormalWidth(), separator ? SeparatorHeight : RowHeight);
        }
        // The menu keeps the summed row size unchanged, so no style padding is added.
        if (menu != nullptr && type == CT_Menu) return size;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        switch (hint) {
        // Sub-menus open the moment their row is hovered.
        case SH_Menu_SubMenuPopupDelay:
            return 0;
        case SH_Menu_Scrollable:
        case SH_Menu_FlashTriggeredItem:
        case SH_Menu_FadeOutOnHide:
        // QMenu's own search is off because keyPressEvent does letter selection itself.
        case SH_Menu_KeyboardSearch:
        case SH_Menu_AllowActiveAndDisabled:
            return 0;
        case SH_Menu_MouseTracking:
        case SH_Menu_SpaceActivatesItem:
            return 1;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

// A single style instance is shared by every popup menu and parented to the application. The
// QPointer lets it be rebuilt if it is ever destroyed.
QStyle* PopupMenuStyle() {
    static QPointer<FXPopupMenuStyle> style;
    if (!style) {
        style = new FXPopupMenuStyle;
        style->setParent(qApp);
    }
    return style;
}

bool Dark() {
    // False when there is no theme manager.
    return ThemeManager != nullptr && ThemeManager->DarkTheme();
}

QFont WindowFont() {
    // A negative height is a character height in pixels, as FXFont takes it.
    if (ThemeManager == nullptr) return FXFont(QStringLiteral("Segoe UI"), -16);
    return FXFont(ThemeManager->FormFont(), ThemeManager->FormFontHeight());
}

QString IconFace() {
    return ThemeManager ? ThemeManager->IconFont() : ChooseIconFont();
}

// A font of the window font's face scaled by factor, as the shortcut and the chevron are.
QFont Scaled(QFont font, double factor) {
    // For example, pixel size 16 × 2.5/3 ≈ 13.3 rounds to 13; the result is never below 1.
    font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
    return font;
}

QString Caption(const FXPopupItem& item) {
    QString text = item.Text();
    // "&&" is kept as a literal '&' and lone '&' markers are dropped. For example, "Save && &Quit"
    // becomes "Save & Quit".
    return text.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Which of the shared columns the rows of a menu use.
struct Columns {
    bool Check = false;
    bool Icon = false;
};

Columns ColumnsOf(const FXPopupItems& items) {
    // A menu reserves a check column when any row without sub-items can show a mark, and an icon
    // column when any row's icon is enabled.
    Columns columns;
    for (const FXPopupItem* item : items.List()) {
        if (!item->HasSubItems() && (item->AutoCheck() || item->RadioItem() || item->Checked()))
            columns.Check = true;
        if (item->Image()->Enabled()) columns.Icon = true;
    }
    return columns;
}

// Where the parts of one row go, for painting and for measuring alike.
struct RowParts {
    QRect Mark;
    QRect Icon;
    QRect Caption;
    QRect Shortcut;
    QRect Chevron;
    int NaturalWidth = MinimumWidth;
};

// x runs left to right: margin 20, check column 35, icon column 35, caption, then shortcut or
// chevron, each followed by 20. Shortcut and chevron are placed right-aligned against width − 20.
RowParts LayoutRow(const FXPopupItem& item, int y, int width, const Columns& columns) {
    RowParts parts;
    int x = 20;
    // A mark is drawn only for a checked item without sub-items.
    if (!item.HasSubItems() && item.Checked() && (item.AutoCheck() || item.Checked() || item.RadioItem()))
        parts.Mark = QRect(x, y, 20, RowHeight);
    if (columns.Check) x += 35;
    if (item.Image()->Enabled()) parts.Icon = QRect(x, y, 20, RowHeight);
    // Icon-less rows keep the icon column only when there is no check column. With both columns, a
    // row without an icon puts its caption at 55, and one with an icon puts it at 90.
    if (item.Image()->Enabled() || (columns.Icon && !columns.Check)) x += 35;
    QFont font = WindowFont();
    font.setBold(item.IsDefault());
    const int captionWidth = QFontMetrics(font).horizontalAdvance(Caption(item));
    parts.Caption = QRect(x, y, captionWidth, RowHeight);
    x += captionWidth + 20;
    if (!item.HasSubItems() && !item.Shortcut().isEmpty()) {
        const int shortcutWidth =
            QFontMetrics(Scaled(WindowFont(), 2.5 / 3)).horizontalAdvance(item.Shortcut());
        parts.Shortcut = QRect(width - 20 - shortcutWidth, y, shortcutWidth, RowHeight);
        x += shortcutWidth + 20;
    }
    if (item.HasSubItems()) {
        const QFont chevronFont = Scaled(FXFont(IconFace(), WindowFont().pixelSize()), 2.8 / 3);
        const int chevronWidth =
            QFontMetrics(chevronFont).horizontalAdvance(SymbolText(QString(QChar(Chevron)), IconFace()));
        parts.Chevron = QRect(width - 20 - chevronWidth, y, chevronWidth, RowHeight);
        x += chevronWidth + 20;
    }
    // For example, a check column, a 100-wide caption and a 60-wide shortcut give
    // 20+35+100+20+60+20 = 255; shorter rows get 215.
    parts.NaturalWidth = std::max(x, MinimumWidth);
    return parts;
}

} // namespace

FXPopupPlacement PlacePopup(const QPoint& Point, const QSize& Size, const QRect& Available,
                            const QRect& Avoid) {
    const int right = Available.x() + Available.width();
    const int bottom = Available.y() + Available.height();
    int left = Point.x();
    int top = Point.y();
    // When it overflows, the menu's right edge is put at Avoid's right edge, or its bottom at
    // Avoid's top. With a zero-size Avoid at the point, it opens left of or above the point.
    if (left + Size.width() > right) left = Avoid.x() + Avoid.width() - Size.width();
    if (top + Size.height() > bottom) top = Avoid.y() - Size.height();
    // A menu that fits neither way keeps as much of itself on the screen as it can.
    left = std::max(std::min(left, right - Size.width()), Available.x());
    top = std::max(std::min(top, bottom - Size.height()), Available.y());
    // For example, on a 1920×1040 screen, point (1800,500) and size 215×300 give left 1585 and top
    // 500, with Above false.
    return {QPoint(left, top), top < Point.y()};
}

FXPopupMenu::FXPopupMenu(QWidget* parent) : QMenu(parent) {
    // The style goes on before any row, so QMenu measures with the row sizes from the start.
    setStyle(PopupMenuStyle());
    // A translucent window lets the cleared corners show what is behind the menu.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlag(Qt::NoDropShadowWindowHint);
    // Kept, so QMenu's separators match Layout, which counts every visible separator.
    setSeparatorsCollapsible(false);
    setWindowTitle(QStringLiteral("Popup Menu"));
    setFont(WindowFont());
    FCustomColors = new FXColorSets(this, false);
    FDrawColors = new FXColorSet(this);
    // The blur material is a child covering the whole window. It paints the rows through PaintRows
    // and, being Manual, redraws only when Invalidate or ReDraw is called.
    FGlassBlur = new FXBlurMaterial(this);
    FGlassBlur->setAttribute(Qt::WA_TransparentForMouseEvents);
    FGlassBlur->setRefreshMode(FXGlassRefreshMode::Manual);
    FGlassBlur->setVersion(FXBlurVersion::Screenshot);
    FGlassBlur->setOnPaintBuffer([this](QPainter& painter) { PaintRows(painter); });
    // Sub-menus that QMenu opens itself get their inherited settings and colours here.
    connect(this, &QMenu::aboutToShow, this, &FXPopupMenu::PrepareShowing);
    connect(this, &QMenu::hovered, this, [this](QAction* action) {
        RefreshHover();
        if (auto* item = qobject_cast<FXPopupItem*>(action)) emit item->OnHover(item);
    });
    UpdateTheme(false);
    Layout();
}

FXPopupMenu::~FXPopupMenu() {
    // The rows go first, while the list they report to still exists.
    FItems.Clear(FXItemRelease::Free);
}

void FXPopupMenu::setFlatMenu(bool value) {
    // PrepareShowing sets the version again from the menu ParentMenu returns, so on a sub-menu
    // this value is replaced when it shows.
    if (FFlatMenu == value) return;
    FFlatMenu = value;
    FGlassBlur->setVersion(value ? FXBlurVersion::None : FXBlurVersion::Screenshot);
}

void FXPopupMenu::setEnableBorder(bool value) {
    if (FEnableBorder == value) return;
    FEnableBorder = value;
    FGlassBlur->Invalidate();
}

void FXPopupMenu::setEnableRadius(bool value) {
    if (FEnableRadius == value) return;
    FEnableRadius = value;
    UpdateMask();
    FGlassBlur->Invalidate();
}

int FXPopupMenu::HoverIndex() const {
    // -1 when no row is active or the active action is not an FXPopupItem.
    return FItems.IndexOf(qobject_cast<FXPopupItem*>(activeAction()));
}

FXPopupMenu* FXPopupMenu::OpeningMenu() const {
    // Null for a menu not opened from a row of another menu.
    if (FOwnerItem == nullptr || FOwnerItem->OwnerList() == nullptr) return nullptr;
    return FOwnerItem->OwnerList()->Window();
}

// Items ---------------------------------------------------------------------

void FXPopupMenu::SyncActions() {
    // Only FXPopupItem actions are rebuilt, in list order. Other actions stay, and the rows come
    // after them.
    for (QAction* action : actions())
        if (qobject_cast<FXPopupItem*>(action)) removeAction(action);
    for (FXPopupItem* item : FItems.List())
        addAction(item);
    // Lets the owning row attach or detach this sub-menu as its item count changes.
    if (FOwnerItem) FOwnerItem->SubItemsChanged();
    ItemChanged();
}

void FXPopupMenu::ItemChanged() {
    // Recomputes the size and redraws the material once.
    Layout();
    FGlassBlur->Invalidate();
}

void FXPopupMenu::Layout() {
    // Hidden rows take no space; separators take 1 px. The width is the largest natural row width,
    // but never below 215.
    const Columns columns = ColumnsOf(FItems);
    int width = MinimumWidth;
    int y = Margin;
    for (const FXPopupItem* item : FItems.List()) {
        if (!item->isVisible()) continue;
        if (item->IsSeparator()) {
            y += SeparatorHeight;
            continue;
        }
        width = std::max(width, LayoutRow(*item, y, width, columns).NaturalWidth);
        y += RowHeight;
    }
    FNormalHeight = y + Margin;
    // Only a width change sends the style change, after which QMenu asks sizeFromContents again
    // and reads the new NormalWidth.
    if (width == FNormalWidth) return;
    FNormalWidth = width;
    // QMenu measures its rows again only after a change it knows of.
    QEvent restyled(QEvent::StyleChange);
    QCoreApplication::sendEvent(this, &restyled);
}

// Showing -------------------------------------------------------------------

void FXPopupMenu::PopupAtPoint(QPoint Point) {
    // The handler can cancel the popup through canPopup.
    bool canPopup = true;
    if (FOnBeforePopup) FOnBeforePopup(this, canPopup, Point);
    if (!canPopup) return;
    // A zero-size Avoid at the point means an overflowing menu flips to the other side of the
    // point.
    ShowAt(Point, QRect(Point, QSize(0, 0)));
    emit OnPopup(this);
}

void FXPopupMenu::PopupAtCursor() {
    PopupAtPoint(QCursor::pos());
}

void FXPopupMenu::PopupUnder(const QWidget* Control) {
    if (Control == nullptr) return;
    // Opens at the control's bottom-left. Avoid is the whole control, so a flip puts the menu
    // above the control instead of over it.
    QPoint point = Control->mapToGlobal(QPoint(0, Control->height()));
    bool canPopup = true;
    if (FOnBeforePopup) FOnBeforePopup(this, canPopup, point);
    if (!canPopup) return;
    ShowAt(point, QRect(Control->mapToGlobal(QPoint(0, 0)), Control->size()));
    emit OnPopup(this);
}

void FXPopupMenu::ShowAt(const QPoint& Point, const QRect& Avoid) {
    // Layout runs first, so placement uses the current FNormalWidth and FNormalHeight.
    PrepareShowing();
    const QScreen* screen = QGuiApplication::screenAt(Point);
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    const QRect available =
        screen ? screen->availableGeometry() : QRect(Point, QSize(FNormalWidth, FNormalHeight));
    const FXPopupPlacement placement =
        PlacePopup(Point, QSize(FNormalWidth, FNormalHeight), available, Avoid);
    FDropPoint = Point;
    FPlacedAbove = placement.Above;
    // FPlacing tells showEvent that FDropPoint and FPlacedAbove were set here and must be kept.
    FPlacing = true;
    popup(placement.TopLeft);
    FPlacing = false;
}

void FXPopupMenu::PrepareShowing() {
    // Blocks nested calls while one is running.
    if (FPreparing) return;
    FPreparing = true;
    if (FXPopupMenu* opener = OpeningMenu()) {
        FParentPopup = opener;
        FParentMenu = opener->ParentMenu();
        // A sub-menu takes radius, border and animation from its opener and the menu ParentMenu
        // returns, replacing its own settings.
        FEnableRadius = opener->FEnableRadius;
        FEnableBorder = opener->FEnableBorder;
        FAnimType = ParentMenu()->FAnimType;
    }
    FXPopupMenu* top = ParentMenu();
    FGlassBlur->setVersion(top->FFlatMenu ? FXBlurVersion::None : FXBlurVersion::Screenshot);
    {
        // Layout reading is marked active only for the colour copy, inside this block.
        FXFormReading copying;
        FGlassBlur->CustomColors()->Assign(top->FCustomColors);
    }
    UpdateTheme(false);
    Layout();
    FPreparing = false;
}

void FXPopupMenu::showEvent(QShowEvent* event) {
    QMenu::showEvent(event);
    // A menu QMenu showed itself, such as a sub-menu, drops at its own position and grows
    // downward.
    if (!FPlacing) {
        FDropPoint = pos();
        FPlacedAbove = false;
    }
    FItemPressed = false;
    StartOpeningAnimation();
}

void FXPopupMenu::hideEvent(QHideEvent* event) {
    QMenu::hideEvent(event);
    FItemPressed = false;
}

void FXPopupMenu::StartOpeningAnimation() {
    const int width = FNormalWidth;
    const int height = FNormalHeight;
    const int bottom = y() + height;
    const bool above = FPlacedAbove;
    // Each show bumps the generation, so callbacks of an older animation, or of a destroyed menu,
    // do nothing.
    const int generation = ++FAnimGeneration;
    const QPointer<FXPopupMenu> self(this);
    const auto current = [self, generation] { return self && self->FAnimGeneration == generation; };

    TAniSyncProc step;
    int start = 0;
    int delta = 0;
    int steps = 25;
    int duration = 400;
    switch (FAnimType) {
    case FXAnimateSelection::Instant:
        setWindowOpacity(1.0);
        FAnimRunning = false;
        return;
    case FXAnimateSelection::Opacity:
        // Opacity runs from 0 to 255 in 25 steps over 400 ms.
        setWindowOpacity(0.0);
        start = 0;
        delta = 255;
        step = [self, current](int value) {
            if (current()) self->setWindowOpacity(value / 255.0);
        };
        break;
    case FXAnimateSelection::Linear:
    case FXAnimateSelection::Square: {
        setWindowOpacity(1.0);
        // The height grows from an eighth to full in 10 steps. For example, height 200 starts at
        // 25 with delta 175; Square at value 100 with width 215 gives int(0.5 × 165) + 50 = 132.
        start = height / 8;
        delta = height - start;
        steps = 10;
        duration = 10;
        const bool square = FAnimType == FXAnimateSelection::Square;
        step = [self, current, width, height, bottom, above, square](int value) {
            if (!current() || height <= 0) return;
            const int stepWidth = square ? int(value / double(height) * (width - 50)) + 50 : width;
            // When placed above, the bottom stays fixed and the menu grows upward.
            self->setGeometry(self->x(), above ? bottom - value : self->y(), stepWidth, value);
        };
        step(start);
        break;
    }
    }
    FAnimRunning = true;
    auto* animation =
        new TIntAni(true, TAniKind::akIn, TAniFunctionKind::afkQuadratic, start, delta, step,
                    [self, current, width, height, bottom, above] {
                        // The engine may stop short of the end: the end state is set here.
                        if (!current()) return;
                        self->setWindowOpacity(1.0);
                        self->setGeometry(self->x(), above ? bottom - height : self->y(), width, height);
                        self->FAnimRunning = false;
                    });
    animation->setStep(steps);
    animation->setDuration(duration);
    animation->Start();
}

// Closing and executing -------------------------------------------------------

void FXPopupMenu::CloseBackwards() {
    // Hides this menu and then each opener in turn; a destroyed menu ends the walk.
    QPointer<FXPopupMenu> menu(this);
    while (menu) {
        QPointer<FXPopupMenu> opener = menu->FParentPopup;
        menu->hide();
        menu = opener;
    }
}

void FXPopupMenu::Execute(FXPopupItem* Item) {
    // Sub-menu rows, separators and disabled rows do not run.
    if (Item == nullptr || Item->HasSubItems() || Item->IsSeparator() || !Item->isEnabled()) return;
    const QPointer<FXPopupItem> item(Item);
    const QPointer<FXPopupMenu> top(ParentMenu());
    // A checked radio item under AutoCheck stays checked. An OnCheck handler may destroy the item
    // or the menus, which the QPointers catch.
    if (Item->AutoCheck() && !(Item->RadioItem() && Item->Checked())) {
        Item->setChecked(!Item->Checked());
        emit Item->OnCheck(Item);
        if (!item || !top) return;
    }
    // All three close flags are read from the menu ParentMenu returns.
    const bool close = Item->HasClickHandler() ? top->FCloseOnExecute
                       : Item->AutoCheck()     ? top->FCloseOnCheck
                                               : top->FCloseOnNoExecuteClick;
    // The menus close before OnItemClick and OnClick, so handlers run with them hidden.
    if (close)
        CloseBackwards();
    else
        FGlassBlur->Invalidate();
    // The index is read before the click signals, whose handlers may move or remove the row.
    const int index = Item->MenuIndex();
    emit top->OnItemClick(top, Item, index);
    if (!item) return;
    emit item->OnClick(item);
    // Finally triggers the QAction, so connections to triggered run last.
    if (item) item->activate(QAction::Trigger);
}

// Input ---------------------------------------------------------------------

void FXPopupMenu::keyPressEvent(QKeyEvent* event) {
    auto* active = qobject_cast<FXPopupItem*>(activeAction());
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // On a sub-menu row these keys fall through to QMenu, which opens the sub-menu.
        if (active && active->isEnabled() && !active->IsSeparator() && !active->HasSubItems()) {
            event->accept();
            Execute(active);
            return;
        }
        break;
    case Qt::Key_Left:
        // The top menu has nothing to go back to.
        if (!FParentPopup) {
            event->accept();
            return;
        }
        break;
    default: {
        const QString text = event->text();
        const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Only one letter or digit typed without Ctrl, Alt or Meta selects; everything else goes
        // to QMenu.
        if (plain && text.size() == 1 && text.at(0).isLetterOrNumber()) {
            event->accept();
            SelectByLetter(text);
            return;
        }
    }
    }
    QMenu::keyPressEvent(event);
    // QMenu may have moved the active row.
    RefreshHover();
}

void FXPopupMenu::SelectByLetter(const QString& letter) {
    QList<FXPopupItem*> matches;
    // Matching uses the shown caption, case-insensitively, over visible, enabled, non-separator
    // rows.
    for (FXPopupItem* item : FItems.List())
        if (item->isVisible() && item->isEnabled() && !item->IsSeparator() &&
            Caption(*item).startsWith(letter, Qt::CaseInsensitive))
            matches.append(item);
    if (matches.isEmpty()) return;
    if (matches.size() == 1) {
        FXPopupItem* only = matches.first();
        setActiveAction(only);
        RefreshHover();
        // A single match runs, as a menu's access key does; a sub-menu opens
        // instead, the way the Right key opens it.
        if (only->HasSubItems()) {
            QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
            QMenu::keyPressEvent(&right);
        } else {
            Execute(only);
        }
        return;
    }
    // Several matches cycle. For example, with "Copy", "Cut" and "Paste", 'c' with no active row
    // gives (−1+1) % 2 = 0, so Copy; the next 'c' gives Cut, then Copy again.
    const int current = int(matches.indexOf(qobject_cast<FXPopupItem*>(activeAction())));
    setActiveAction(matches[(current + 1) % matches.size()]);
    RefreshHover();
}

void FXPopupMenu::mousePressEvent(QMouseEvent* event) {
    // Measured before QMenu handles the press, since a press outside may close the menu.
    const bool inside = rect().contains(event->position().toPoint());
    QMenu::mousePressEvent(event);
    if (!inside) return;
    FItemPressed = true;
    FGlassBlur->Invalidate();
}

void FXPopupMenu::mouseReleaseEvent(QMouseEvent* event) {
    // Only a press that began in this menu clicks: the release of the click
    // that opened the menu must not run the row it happens to land on.
    const bool pressedHere = FItemPressed;
    FItemPressed = false;
    auto* item = qobject_cast<FXPopupItem*>(actionAt(event->position().toPoint()));
    if (item && item->isEnabled() && !item->IsSeparator() && !item->HasSubItems()) {
        event->accept();
        // Execute may destroy this menu.
        const QPointer<FXPopupMenu> self(this);
        if (pressedHere) Execute(item);
        if (self) FGlassBlur->Invalidate();
        return;
    }
    // Clicks QMenu handles itself, such as one on a sub-menu row, still redraw the pressed state.
    QMenu::mouseReleaseEvent(event);
    FGlassBlur->Invalidate();
}

void FXPopupMenu::enterEvent(QEnterEvent* event) {
    QMenu::enterEvent(event);
    // A pointer coming in from another window starts with no press in this menu.
    FItemPressed = false;
    FGlassBlur->Invalidate();
}

bool FXPopupMenu::event(QEvent* event) {
    const bool handled = QMenu::event(event);
    // After QMenu handles these, the active row may change without a hovered signal, for example
    // when the pointer leaves.
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::Timer:
    case QEvent::Show:
        RefreshHover();
        break;
    default:
        break;
    }
    return handled;
}

void FXPopupMenu::RefreshHover() {
    // Redraws only when the active row really changed.
    if (activeAction() == FShownHover) return;
    FShownHover = activeAction();
    FGlassBlur->Invalidate();
}

// Theme and painting ----------------------------------------------------------

void FXPopupMenu::UpdateTheme(bool UpdateChildren) {
    // A sub-menu copies its opener's colours and ignores its own custom colours. A top menu uses
    // its custom colours, or else the theme's; with neither, its colours stay as they are.
    FXPopupMenu* opener = FParentPopup ? FParentPopup.data() : OpeningMenu();
    if (opener != nullptr) {
        FAnimType = opener->ParentMenu()->FAnimType;
        FDrawColors->Assign(opener->FDrawColors);
    } else if (FCustomColors->Enabled()) {
        FDrawColors->LoadFrom(*FCustomColors, Dark());
    } else if (ThemeManager != nullptr) {
        FDrawColors->setBackGround(ThemeManager->SystemColor()->BackGroundInterior());
        FDrawColors->setForeGround(ThemeManager->SystemColor()->ForeGround());
        FDrawColors->setAccent(ThemeManager->AccentColor());
    }
    FGlassBlur->UpdateColors();
    if (!FXFormReading::Active()) FGlassBlur->Invalidate();
    // Only visible sub-menus of a visible menu are updated.
    if (!UpdateChildren || !isVisible()) return;
    for (FXPopupItem* item : FItems.List())
        if (item->SubMenu() && item->SubMenu()->isVisible()) item->SubMenu()->UpdateTheme(true);
}

TColor FXPopupMenu::Background() {
    return FDrawColors->BackGround();
}

void FXPopupMenu::resizeEvent(QResizeEvent* event) {
    QMenu::resizeEvent(event);
    // The material always covers the whole window, and the mask follows the new size.
    FGlassBlur->setGeometry(rect());
    UpdateMask();
}

void FXPopupMenu::moveEvent(QMoveEvent* event) {
    QMenu::moveEvent(event);
    // The material shows what lies under its new place on the screen.
    FGlassBlur->ReDraw();
}

void FXPopupMenu::paintEvent(QPaintEvent*) {
    // The blur material covers the whole window and draws the rows.
}

void FXPopupMenu::UpdateMask() {
    if (!FEnableRadius || width() <= 0 || height() <= 0) {
        clearMask();
        return;
    }
    // Where the desktop composes no transparency, the corners are cut off instead.
    QPainterPath shape;
    // For example, a 215×116 menu is masked to a rounded rectangle of radius 14.5.
    shape.addRoundedRect(QRectF(rect()), CornerSize / 2.0, CornerSize / 2.0);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void FXPopupMenu::PaintRows(QPainter& painter) {
    const int width = FGlassBlur->width();
    const int height = FGlassBlur->height();
    const TColor foreground = FDrawColors->ForeGround();
    // Pressing swaps the strength: 20 in a light theme becomes 40, and 40 in a dark theme becomes
    // 20.
    const QColor highlight = ToQColor(foreground, FItemPressed != Dark() ? 40 : 20);
    const Columns columns = ColumnsOf(FItems);
    const QFont font = WindowFont();
    QFont bold = font;
    bold.setBold(true);
    const QFont shortcutFont = Scaled(font, 2.5 / 3);
    const QString iconFace = IconFace();
    const QFont chevronFont = Scaled(FXFont(iconFace, font.pixelSize()), 2.8 / 3);
    const FXTextFlags left = FXTextFlag::Left | FXTextFlag::VerticalCenter | FXTextFlag::NoClip;
    const FXTextFlags right = FXTextFlag::Right | FXTextFlag::VerticalCenter | FXTextFlag::NoClip;
    const QAction* hover = activeAction();

    painter.save();
    for (FXPopupItem* item : FItems.List()) {
        if (!item->isVisible()) continue;
        // Rows are placed where QMenu hit-tests them, so a click lands on the row under it.
        const QRect row = actionGeometry(item);
        const int y = row.y();
        if (item->IsSeparator()) {
            painter.fillRect(QRect(10, y, width - 20, SeparatorHeight), ToQColor(foreground, 100));
            continue;
        }
        // The highlight is inset 10 px at the sides and 2 px inside the 35-px row, at corner size
        // 15.
        if (item == hover) DrawRoundRect(painter, QRectF(10, y + 2, width - 20, 31), 15, highlight);
        const QColor colour = ToQColor(item->isEnabled() ? foreground : DisabledColor);
        const RowParts parts = LayoutRow(*item, y, width, columns);
        if (!parts.Mark.isEmpty())
            DrawSymbol(painter, parts.Mark, QString(QChar(item->RadioItem() ? RadioMark : CheckMark)),
                       colour);
        // The pen is set before DrawIcon, so glyph icons take the row's colour, with disabled rows
        // grey.
        painter.setPen(colour);
        if (!parts.Icon.isEmpty()) item->Image()->DrawIcon(painter, parts.Icon);
        painter.setFont(item->IsDefault() ? bold : font);
        DrawTextRect(painter, parts.Caption, Caption(*item), left);
        if (!parts.Shortcut.isEmpty()) {
            painter.setFont(shortcutFont);
            DrawTextRect(painter, parts.Shortcut, item->Shortcut(), right);
        }
        if (!parts.Chevron.isEmpty()) {
            painter.setFont(chevronFont);
            painter.drawText(parts.Chevron, Qt::AlignCenter | Qt::TextSingleLine,
                             SymbolText(QString(QChar(Chevron)), iconFace));
        }
    }
    painter.restore();

    if (!FEnableRadius) return;
    const QRect whole(0, 0, width, height);
    QPainterPath corners;
    // Odd-even filling of the rectangle plus the rounded rectangle covers just the four corners,
    // which Clear mode then makes transparent.
    corners.setFillRule(Qt::OddEvenFill);
    corners.addRect(QRectF(whole));
    corners.addRoundedRect(QRectF(whole), CornerSize / 2.0, CornerSize / 2.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillPath(corners, Qt::transparent);
    painter.restore();
    // The border is drawn after the clearing, so it lies on the rounded edge.
    if (FEnableBorder) DrawBorder(painter, whole, ToQColor(FDrawColors->Accent()), CornerSize, 1);
}

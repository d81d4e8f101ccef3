// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/FileListBox.h"

#include "converter/app/FileTypeIcons.h"
#include "converter/engine/ModifyProgress.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/controls/SymbolFont.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXThemeManager.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

// Fixed colours for the delete and save buttons, the same in every theme.
const QColor DeleteColor(204, 0, 0);
const QColor SaveColor(128, 0, 255);
const QString Separator = QStringLiteral(" | ");
// Symbol-font code points of the delete and save buttons.
constexpr char32_t DeleteGlyph = 0xE74D;
constexpr char32_t SaveGlyph = 0xE78C;
constexpr int IconSize = 26;
constexpr int IconMargin = 12;
// A badge is at least this wide, so short states keep one width across rows.
constexpr int BadgeMinWidth = 125;
constexpr int BadgeMargin = 6;

QString Glyph(char32_t codePoint, const QString& iconFont) {
    const char32_t mapped = SymbolCodePoint(codePoint, iconFont);
    return QString::fromUcs4(&mapped, 1);
}

// White or black, whichever reads better on a badge's designed colour.
QColor BadgeTextColor(const QColor& badge) {
    const TColor fill = RGB(badge.red(), badge.green(), badge.blue());
    // A tie goes to white.
    return ContrastRatio(fill, RGB(255, 255, 255)) >= ContrastRatio(fill, RGB(0, 0, 0)) ? Qt::white
                                                                                        : Qt::black;
}

// Rows past the end of the state vectors read as waiting, at 0 % and not waiting for memory, so a
// row added before its state exists still paints; a negative row becomes a huge index after the
// cast and falls out the same way.
TModifyProgress StatusOf(const TJobList& jobs, int row) {
    const auto at = static_cast<std::size_t>(row);
    return at < jobs.ItemStatus.size() ? jobs.ItemStatus[at] : TModifyProgress::Waiting;
}

bool WaitsForMemory(const TJobList& jobs, int row) {
    const auto at = static_cast<std::size_t>(row);
    return at < jobs.ItemWaitsForMemory.size() && jobs.ItemWaitsForMemory[at] != 0;
}

int PercentOf(const TJobList& jobs, int row) {
    const auto at = static_cast<std::size_t>(row);
    return at < jobs.ItemPercent.size() ? jobs.ItemPercent[at] : 0;
}

} // namespace

// Only the last dot of the file name counts: "a.tar.gz" gives "GZ File", and a name without a dot
// gives " File" with a leading space, which RowText trims.
QString FileTypeText(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    return QCoreApplication::translate("TFileListBox", "%1 File").arg(extension.toUpper());
}

// The rows as one tall child of the scroll box, which moves it to scroll; it
// draws only what the paint asks for. The pointer passes through it to the
// list, so clicks and tips are handled in one place.
class TFileRows : public QWidget {
  public:
    explicit TFileRows(TFileListBox* list) : QWidget(list), FList(list) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // PaintRows first fills the whole painted area with the background, so Qt does not need to
        // clear it.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        // The paint rectangle is in the rows' own coordinates, where row n starts at n times
        // RowHeight.
        FList->PaintRows(painter, event->rect());
    }

  private:
    TFileListBox* FList;
};

namespace {

// One row as a screen reader sees it: a list item named by its file, type and state.
class TFileRowAccessible : public QAccessibleInterface {
  public:
    TFileRowAccessible(TFileListBox* list, int row) : FList(list), FRow(row) {}

    // A row whose index has fallen past the end after files were removed reports itself invalid
    // and gives no text.
    bool isValid() const override { return FList != nullptr && FRow < FList->Count(); }
    // No QObject stands behind a row; it is known only by its index.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return FList->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FList); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return QString();
        if (t == QAccessible::Name) return FList->RowText(FRow);
        if (t == QAccessible::Description) return FList->RowToolTip(FRow);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect row = FList->Layout(FRow).Row;
        // Layout gives the row in the list's coordinates, while screen readers want global ones.
        return QRect(FList->mapToGlobal(row.topLeft()), row.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        const bool current = FRow == FList->CurrentRow();
        state.selected = current;
        state.focused = current && FList->hasFocus();
        const QRect row = FList->Layout(FRow).Row;
        state.offscreen = !FList->rect().intersects(row);
        return state;
    }

  private:
    TFileListBox* FList;
    int FRow;
};

// The list: its children are the rows, made when first asked for and
// dropped when the number of rows changes.
class TFileListAccessible : public QAccessibleWidget {
  public:
    explicit TFileListAccessible(TFileListBox* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~TFileListAccessible() override { Forget(); }

    TFileListBox* List() const { return static_cast<TFileListBox*>(widget()); }
    int childCount() const override { return List()->Count(); }
    // Interfaces are registered once per row and kept in FRows; a change in the row count drops
    // them all, because each is tied to an index that may now name another file.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= List()->Count()) return nullptr;
        if (FCachedCount != List()->Count()) Forget();
        FCachedCount = List()->Count();
        const auto known = FRows.constFind(index);
        if (known != FRows.constEnd()) return QAccessible::accessibleInterface(*known);
        auto* row = new TFileRowAccessible(List(), index);
        FRows.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = FRows.cbegin(); it != FRows.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child) return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // Screen readers ask in global coordinates, while RowAt wants the list's.
        const int row = List()->RowAt(List()->mapFromGlobal(QPoint(x, y)));
        return row < 0 ? nullptr : child(row);
    }
    QAccessibleInterface* focusChild() const override {
        return List()->hasFocus() && List()->CurrentRow() >= 0 ? child(List()->CurrentRow()) : nullptr;
    }

  private:
    void Forget() const {
        // Each registered interface is deleted through QAccessible, which owns it once it is
        // registered.
        for (const QAccessible::Id id : std::as_const(FRows))
            QAccessible::deleteAccessibleInterface(id);
        FRows.clear();
    }

    mutable QHash<int, QAccessible::Id> FRows;
    mutable int FCachedCount = -1;
};

QAccessibleInterface* FileListFactory(const QString&, QObject* object) {
    // Returning null for other objects leaves them to Qt's other factories.
    if (auto* list = qobject_cast<TFileListBox*>(object)) return new TFileListAccessible(list);
    return nullptr;
}

} // namespace

TFileListBox::TFileListBox(QWidget* parent) : FXScrollBox(parent) {
    // The factory is installed once per program, by the first list that is made.
    static const bool installed = [] {
        QAccessible::installFactory(FileListFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setBackgroundColor(FXBackgroundColor::Content);
    setScrollExtendY(0);
    setScrollbarEnableHorizontal(false);
    // The rows widget starts 0 high; FollowCount sets its height from the row count.
    FRows = new TFileRows(this);
    FRows->setGeometry(0, 0, width(), 0);
}

TFileListBox::~TFileListBox() = default;

void TFileListBox::setJobs(const TJobList* jobs, std::function<bool()> idle) {
    FJobs = jobs;
    FIdle = std::move(idle);
    Refresh();
}

int TFileListBox::Count() const {
    return FJobs ? FJobs->Count() : 0;
}

void TFileListBox::Refresh() {
    // Only a count that differs from the one shown means rows came or went unannounced; an
    // unchanged count just repaints and rechecks the names.
    if (Count() != FShownCount) {
        // A list that changed without saying which rows: start again.
        if (QAccessible::isActive()) {
            QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&reset);
        }
        // Cleared texts count as unheard, so the rows' next names are stored without a NameChanged
        // event.
        FSpoken.clear();
        FHoverRow = -1;
        FollowCount();
    }
    FRows->update();
    NotifyAccessibleRows();
}

void TFileListBox::RowsInserted(int first, int last) {
    const int added = last - first + 1;
    // The current row moves with its file: when rows 2 to 4 are inserted, a current row 3 becomes
    // 6.
    if (FCurrentRow >= first) FCurrentRow += added;
    // Empty slots are unheard rows; past the end nothing is inserted, because NotifyAccessibleRows
    // grows the vector itself.
    if (first <= static_cast<int>(FSpoken.size()))
        FSpoken.insert(FSpoken.begin() + first, static_cast<std::size_t>(added), QString());
    // The hovered button may now belong to another file, so hover is forgotten until the pointer
    // moves.
    FHoverRow = -1;
    TellRowsChanged(QAccessibleTableModelChangeEvent::RowsInserted, first, last);
}

void TFileListBox::RowsRemoved(int first, int last) {
    // When rows 2 to 3 are removed, a current row 5 becomes 3 and a current row 3 becomes 2.
    const int removed = last - first + 1;
    // The current row stays on its file; when its own file went, the next one takes its place.
    if (FCurrentRow > last)
        FCurrentRow -= removed;
    else if (FCurrentRow >= first)
        FCurrentRow = first;
    // FSpoken may be shorter than the list, so the erase is bounded by its size.
    const auto size = static_cast<int>(FSpoken.size());
    if (first < size) FSpoken.erase(FSpoken.begin() + first, FSpoken.begin() + std::min(last + 1, size));
    FHoverRow = -1;
    TellRowsChanged(QAccessibleTableModelChangeEvent::RowsRemoved, first, last);
}

void TFileListBox::TellRowsChanged(int change, int first, int last) {
    if (QAccessible::isActive()) {
        // change carries one of QAccessibleTableModelChangeEvent's change types, passed as an int.
        QAccessibleTableModelChangeEvent event(
            this, static_cast<QAccessibleTableModelChangeEvent::ModelChangeType>(change));
        event.setFirstRow(first);
        event.setLastRow(last);
        QAccessible::updateAccessibility(&event);
    }
    // FollowCount also records the new count, so a later Refresh does not take it for an
    // unannounced change.
    FollowCount();
    FRows->update();
    NotifyAccessibleRows();
}

void TFileListBox::FollowCount() {
    const int count = Count();
    FShownCount = count;
    // The rows widget is exactly as tall as all rows together; the scroll box scrolls by moving
    // it.
    FRows->resize(FRows->width(), count * RowHeight);
    FitContent();
    // The current row is clamped into the list, a list that gains its first rows gets row 0 as
    // current, and an empty list leaves it at -1.
    if (FCurrentRow >= count) FCurrentRow = count - 1;
    if (FCurrentRow < 0 && count > 0) FCurrentRow = 0;
}

void TFileListBox::NotifyAccessibleRows() {
    if (!QAccessible::isActive()) return;
    const int count = Count();
    FSpoken.resize(static_cast<std::size_t>(count));
    // The rows in view and the current one: a change far out of sight is read
    // once its row is looked at, and a run of ten thousand files stays cheap.
    const int first = std::max(0, -FRows->y() / RowHeight);
    const int last = std::min(count - 1, (-FRows->y() + height()) / RowHeight);
    const auto check = [&](int row) {
        const QString text = RowText(row);
        QString& spoken = FSpoken[static_cast<std::size_t>(row)];
        // Unchanged text sends nothing; a row's first text is only stored, and only a later change
        // is announced as NameChanged.
        if (spoken == text) return;
        const bool unheard = spoken.isEmpty();
        spoken = text;
        if (unheard) return;
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        changed.setChild(row);
        QAccessible::updateAccessibility(&changed);
    };
    for (int row = first; row <= last; ++row)
        check(row);
    // The current row is checked even when out of view, because a screen reader may be on it.
    if (FCurrentRow >= 0 && FCurrentRow < count && (FCurrentRow < first || FCurrentRow > last))
        check(FCurrentRow);
}

void TFileListBox::FitContent() {
    // The rows end beside the vertical bar, so it never covers a row's buttons.
    const int viewport = height() - ScrollBarVert()->width();
    const int limit = std::max(0, FRows->height() - viewport);
    // Without this, a list that shrank would stay scrolled past its last row.
    if (PosY() > limit) ScrollBarVert()->setPosition(limit);
    UpdateRanges();
    // The width is set after the ranges are updated, since only then is it known whether the
    // vertical bar shows.
    const int bar = ScrollBarVert()->isVisibleTo(this) ? ScrollBarVert()->width() : 0;
    FRows->resize(std::max(0, width() - bar), FRows->height());
}

void TFileListBox::resizeEvent(QResizeEvent* event) {
    FXScrollBox::resizeEvent(event);
    FitContent();
}

void TFileListBox::UpdateTheme(bool UpdateChildren) {
    FXScrollBox::UpdateTheme(UpdateChildren);
    FRows->update();
}

void TFileListBox::setCurrentRow(int row) {
    const int count = Count();
    if (count == 0) return;
    // Out-of-range rows are clamped, so Up on row 0 or Page Down near the end lands on the first
    // or last row.
    row = std::clamp(row, 0, count - 1);
    // Scrolls even when the row is already current, so a key press brings it back into view.
    ScrollIntoView(row);
    if (row == FCurrentRow) return;
    FCurrentRow = row;
    FRows->update();
    emit CurrentRowChanged(row);
    // Screen readers hear of the move only while the list has the keyboard focus.
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    }
}

void TFileListBox::ScrollIntoView(int row) {
    const int top = row * RowHeight;
    const int bottom = top + RowHeight;
    const int shown = height();
    // Scrolls the least distance: up to the row's top, or down until the row's bottom is the
    // view's last line.
    if (top < PosY())
        ScrollBarVert()->setPosition(top);
    else if (bottom > PosY() + shown)
        ScrollBarVert()->setPosition(bottom - shown);
}

int TFileListBox::RowsPerPage() const {
    // At least 1, so Page Up and Page Down move by at least one row even in a list lower than one
    // row.
    return std::max(1, height() / RowHeight);
}

TFileListBox::RowLayout TFileListBox::Layout(int row) const {
    RowLayout layout;
    // All parts are in the list's coordinates, following the scroll position of the rows widget.
    layout.Row = QRect(FRows->x(), FRows->y() + row * RowHeight, FRows->width(), RowHeight);
    const QRect& r = layout.Row;
    layout.Icon = QRect(r.left() + IconMargin, r.top() + (RowHeight - IconSize) / 2, IconSize, IconSize);
    int right = r.left() + r.width();
    // From the right: save, delete, badge; the buttons only while no run is active.
    if (Idle()) {
        // Without these buttons, DelBt and SaveBt stay empty rectangles, which PaintRows and
        // PartAt skip.
        layout.SaveBt = QRect(right - ButtonWidth, r.top(), ButtonWidth, RowHeight);
        layout.DelBt = QRect(layout.SaveBt.left() - ButtonWidth, r.top(), ButtonWidth, RowHeight);
        right = layout.DelBt.left();
    }
    QString badge;
    if (FJobs && row >= 0 && row < Count())
        badge = BadgeText(StatusOf(*FJobs, row), PercentOf(*FJobs, row), WaitsForMemory(*FJobs, row));
    // A badge text 200 pixels wide gives a badge 212 wide; shorter texts keep the 125 minimum.
    const int badgeWidth = std::max(BadgeMinWidth, fontMetrics().horizontalAdvance(badge) + 2 * BadgeMargin);
    layout.Badge = QRect(right - BadgeMargin - badgeWidth, r.top() + BadgeMargin, badgeWidth,
                         RowHeight - 2 * BadgeMargin);
    const int textLeft = layout.Icon.right() + 1 + IconMargin;
    // The text runs from after the icon to 6 pixels before the badge, and its width never goes
    // below zero.
    layout.Text =
        QRect(textLeft, r.top(), std::max(0, layout.Badge.left() - BadgeMargin - textLeft), RowHeight);
    return layout;
}

int TFileListBox::RowAt(const QPoint& point) const {
    // Points outside the rows widget hit no row, including the strip beside the vertical bar,
    // which FitContent leaves out of the rows' width.
    if (!FRows->geometry().contains(point)) return -1;
    const int row = (point.y() - FRows->y()) / RowHeight;
    // Integer division gives the row, and a point past the last row gives none.
    return row < Count() ? row : -1;
}

TFileListBox::RowPart TFileListBox::PartAt(const RowLayout& layout, const QPoint& point) {
    if (!layout.Row.contains(point)) return RowPart::None;
    const int x = point.x();
    const auto inside = [x](const QRect& r) {
        // The strict bounds and the empty check leave the edge pixels and hidden buttons out, so
        // those count as the row.
        return !r.isEmpty() && r.left() < x && x < r.left() + r.width();
    };
    if (inside(layout.DelBt)) return RowPart::Delete;
    if (inside(layout.SaveBt)) return RowPart::Save;
    return RowPart::Row;
}

QString TFileListBox::RowText(int row) const {
    if (!FJobs || row < 0 || row >= Count()) return QString();
    const QString& path = FJobs->FileList()[row];
    // The name, type and state for screen readers, such as "a.png, PNG File" followed by the
    // trimmed badge text.
    return QStringLiteral("%1, %2, %3")
        .arg(QFileInfo(path).fileName(), FileTypeText(path).trimmed(),
             BadgeText(StatusOf(*FJobs, row), PercentOf(*FJobs, row), WaitsForMemory(*FJobs, row)).trimmed());
}

QString TFileListBox::RowToolTip(int row) const {
    if (!FJobs || row < 0 || row >= Count()) return QString();
    QString tip = FJobs->FileList()[row];
    // The output line comes from a callback that may be unset, in which case only the path and any
    // remarks show.
    const QString output = FOutputTip ? FOutputTip(row) : QString();
    if (!output.isEmpty()) tip += QLatin1Char('\n') + output;
    const QString remarks = FJobs->ItemRemarks.value(row);
    if (!remarks.isEmpty()) tip += QLatin1Char('\n') + remarks;
    return tip;
}

QString TFileListBox::ButtonToolTip(RowPart part) {
    switch (part) {
    case RowPart::Delete:
        return QCoreApplication::translate("TFileListBox", "Remove this file from the list (Delete)");
    case RowPart::Save:
        return QCoreApplication::translate("TFileListBox",
                                           "Convert this file to a file of your choice (Ctrl+S)");
    default:
        return QString();
    }
}

const QPixmap& TFileListBox::TypeIcon(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    auto cached = FIcons.find(suffix);
    // One pixmap per lower-case extension, made at the list's device pixel ratio on first need.
    if (cached == FIcons.end())
        cached = FIcons.insert(suffix, RowIcon(path).pixmap(QSize(IconSize, IconSize), devicePixelRatioF()));
    return *cached;
}

void TFileListBox::PaintRows(QPainter& painter, const QRect& area) {
    const FXCompleteColorSet& colours = DrawColors();
    const QColor background = ToQColor(Background());
    const QColor text = ToQColor(colours.ForeGround());
    painter.fillRect(area, background);
    // FPaintedRows counts the rows drawn by this paint.
    FPaintedRows = 0;
    if (!FJobs) return;
    const int count = Count();
    // The area is in the rows' own coordinates, so dividing by RowHeight gives the rows it touches
    // directly.
    const int first = std::max(0, area.top() / RowHeight);
    const int last = std::min(count - 1, area.bottom() / RowHeight);
    const bool dark = ThemeManager && ThemeManager->DarkTheme();
    const QFontMetrics metrics = fontMetrics();
    // The icon font is chosen once per program.
    static const QString iconFont = ChooseIconFont();
    QFont symbols(iconFont);
    symbols.setPixelSize(18);
    // Layout works in the list's coordinates; the rows draw in their own.
    const QPoint offset = -FRows->pos();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int row = first; row <= last; ++row) {
        ++FPaintedRows;
        RowLayout layout = Layout(row);
        for (QRect* part :
             {&layout.Row, &layout.Icon, &layout.Text, &layout.Badge, &layout.DelBt, &layout.SaveBt})
            if (!part->isEmpty()) part->translate(offset);

        const bool focused = row == FCurrentRow && hasFocus();
        // The focus fill brightens the background in a dark theme and darkens it in a light one.
        if (focused) painter.fillRect(layout.Row, ToQColor(ChangeLightness(Background(), dark ? 14 : -10)));
        const QString& path = FJobs->FileList()[row];
        painter.drawPixmap(layout.Icon, TypeIcon(path));

        const QString type = FileTypeText(path);
        // The separators and the type are measured first, so only the file name is shortened, in
        // its middle.
        const int fixedWidth = metrics.horizontalAdvance(Separator + type + Separator);
        const QString name = metrics.elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle,
                                                std::max(0, layout.Text.width() - fixedWidth));
        painter.setFont(font());
        painter.setPen(text);
        QRect place = layout.Text;
        for (const QString& part : {name, Separator, type, Separator}) {
            painter.drawText(place, Qt::AlignVCenter | Qt::AlignLeft, part);
            // Each part is drawn after the one before it, with the left edge moved by its measured
            // width.
            place.setLeft(place.left() + metrics.horizontalAdvance(part));
        }

        const TModifyProgress status = StatusOf(*FJobs, row);
        const QColor badge = BadgeColor(status);
        painter.setPen(Qt::NoPen);
        painter.setBrush(badge);
        painter.drawRoundedRect(layout.Badge, 6, 6);
        // The badge text colour follows the badge's own colour, not the theme.
        painter.setPen(BadgeTextColor(badge));
        painter.drawText(layout.Badge, Qt::AlignCenter,
                         BadgeText(status, PercentOf(*FJobs, row), WaitsForMemory(*FJobs, row)));

        if (!layout.DelBt.isEmpty()) {
            const auto button = [&](const QRect& place, QColor colour, char32_t glyph, RowPart part) {
                // lighter(120) brightens the hovered button by 20 %.
                if (row == FHoverRow && part == FHoverPart) colour = colour.lighter(120);
                painter.fillRect(place, colour);
                painter.setPen(Qt::white);
                painter.setFont(symbols);
                painter.drawText(place, Qt::AlignCenter, Glyph(glyph, iconFont));
            };
            button(layout.DelBt, DeleteColor, DeleteGlyph, RowPart::Delete);
            button(layout.SaveBt, SaveColor, SaveGlyph, RowPart::Save);
        }
        // Last, so that the buttons do not cover the outline.
        if (focused) {
            painter.setPen(QPen(text, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(layout.Row).adjusted(1, 1, -1, -1), 4, 4);
        }
    }
}

void TFileListBox::SetHover(int row, RowPart part) {
    // Hover matters only over a button: the row body maps to no hover, so moves inside it repaint
    // nothing.
    if (part != RowPart::Delete && part != RowPart::Save) row = -1;
    if (row == FHoverRow && part == FHoverPart) return;
    FHoverRow = row;
    FHoverPart = part;
    FRows->update();
}

void TFileListBox::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int row = RowAt(point);
    if (row < 0) {
        FXScrollBox::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // The parts are taken before anything changes, so a deleted row cannot
    // move another under the pointer.
    const RowLayout layout = Layout(row);
    const RowPart part = PartAt(layout, point);
    // Any button selects the row, but only a left click while Idle() holds also deletes or saves.
    setCurrentRow(row);
    if (event->button() != Qt::LeftButton || !Idle()) return;
    if (part == RowPart::Delete) emit DeleteRequested(row);
    if (part == RowPart::Save) emit SaveRequested(row);
}

void TFileListBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const int row = RowAt(point);
    SetHover(row, row < 0 ? RowPart::None : PartAt(Layout(row), point));
    FXScrollBox::mouseMoveEvent(event);
}

void TFileListBox::leaveEvent(QEvent* event) {
    SetHover(-1, RowPart::None);
    FXScrollBox::leaveEvent(event);
}

void TFileListBox::keyPressEvent(QKeyEvent* event) {
    const int count = Count();
    // current may be -1 with an empty list; setCurrentRow then returns without a change.
    const int current = FCurrentRow;
    switch (event->key()) {
    case Qt::Key_Up:
        setCurrentRow(current - 1);
        break;
    case Qt::Key_Down:
        setCurrentRow(current + 1);
        break;
    case Qt::Key_PageUp:
        setCurrentRow(current - RowsPerPage());
        break;
    case Qt::Key_PageDown:
        setCurrentRow(current + RowsPerPage());
        break;
    case Qt::Key_Home:
        setCurrentRow(0);
        break;
    case Qt::Key_End:
        setCurrentRow(count - 1);
        break;
    case Qt::Key_Delete:
        // Delete and Ctrl+S act only while idle, the same as the row's buttons.
        if (current >= 0 && Idle()) emit DeleteRequested(current);
        break;
    case Qt::Key_S:
        // Only Ctrl on its own counts: Ctrl+Shift+S and a plain S go to the base class.
        if (event->modifiers() != Qt::ControlModifier) {
            FXScrollBox::keyPressEvent(event);
            return;
        }
        if (current >= 0 && Idle()) emit SaveRequested(current);
        break;
    default:
        FXScrollBox::keyPressEvent(event);
        return;
    }
    // Keys handled here are accepted, so they do not reach the parent.
    event->accept();
}

void TFileListBox::focusInEvent(QFocusEvent* event) {
    FXScrollBox::focusInEvent(event);
    // Tabbing into a list with rows makes the first row current, so Delete and Ctrl+S have a row
    // to act on.
    if (FCurrentRow < 0 && Count() > 0) FCurrentRow = 0;
    FRows->update();
    if (QAccessible::isActive() && FCurrentRow >= 0) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(FCurrentRow);
        QAccessible::updateAccessibility(&focus);
    }
}

void TFileListBox::focusOutEvent(QFocusEvent* event) {
    FXScrollBox::focusOutEvent(event);
    // Repaints so that the focus fill and outline disappear.
    FRows->update();
}

bool TFileListBox::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int row = RowAt(help->pos());
        if (row < 0) {
            // Outside the rows, any tip shown is hidden and the event is ignored.
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        const RowLayout layout = Layout(row);
        const RowPart part = PartAt(layout, help->pos());
        const QString button = ButtonToolTip(part);
        // The tip's area is the button or row under the pointer, so Qt hides the tip once the
        // pointer leaves that part.
        const QRect area = part == RowPart::Delete ? layout.DelBt
                           : part == RowPart::Save ? layout.SaveBt
                                                   : layout.Row;
        QToolTip::showText(help->globalPos(), button.isEmpty() ? RowToolTip(row) : button, this, area);
        return true;
    }
    return FXScrollBox::event(event);
}

QColor BadgeColor(TModifyProgress state) {
    switch (state) {
    case TModifyProgress::Waiting:
        return QColor(0, 128, 255);
    case TModifyProgress::Converting:
        return QColor(255, 128, 0);
    case TModifyProgress::Finalised:
        return QColor(0, 202, 0);
    case TModifyProgress::FormatErr:
        return QColor(125, 2, 5);
    case TModifyProgress::Error:
    case TModifyProgress::Cancelled:
        return QColor(204, 0, 0);
    case TModifyProgress::Skipped:
    case TModifyProgress::Undone:
        // Nothing went wrong: the grey of something left as it was.
        return QColor(110, 110, 110);
    }
    // Reached only by a value outside the cases above, and the colour is then invalid.
    return QColor();
}

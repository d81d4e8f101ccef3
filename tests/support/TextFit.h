// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds the texts of a window that their controls cut off: a caption wider
// than the room its control gives it (or, where it wraps, taller), as a
// translation longer than the English one makes it. Each control is asked
// for the font and the rectangle it draws its text in.
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXTextBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QWidget>

namespace textfit {

// Whether `text` in `font` needs more than `room`; wrapped text may take more lines, not more width.
inline bool Overflows(const QFont& font, const QRect& room, const QString& text, bool wraps) {
    if (text.trimmed().isEmpty() || room.isEmpty()) return false;
    const QFontMetrics metrics(font);
    const int flags = wraps ? int(Qt::TextWordWrap) : 0;
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, wraps ? room.width() : 100000, 100000), flags, text);
    // Antialiasing and rounding give a pixel either way. Text drawn into a
    // rectangle is clipped to it, so a line taller than its room loses the
    // accents over capitals and the descenders.
    return needed.width() > room.width() + 1 || needed.height() > room.height() + 1;
}

inline QString Name(const QWidget* widget, const QString& text) {
    return (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                           : widget->objectName()) +
           QStringLiteral(": \"") + text + QLatin1Char('"');
}

// Every visible control below `top` whose text does not fit, named with its text.
inline QStringList CutOffTexts(const QWidget* top) {
    QStringList found;
    const auto shown = [top](const QWidget* widget) {
        return widget->isVisibleTo(top) && widget->width() > 0;
    };
    for (const FXTextBox* box : top->findChildren<FXTextBox*>())
        if (shown(box) && !box->AutoSize() &&
            Overflows(box->font(), box->TextRect(), box->Text(), box->WordWrap()))
            found << Name(box, box->Text());
    for (const FXCheckBox* box : top->findChildren<FXCheckBox*>())
        if (shown(box) && Overflows(box->font(), box->TextRect(), box->Text(), box->WordWrap()))
            found << Name(box, box->Text());
    for (const FXButton* button : top->findChildren<FXButton*>())
        if (shown(button) && Overflows(button->font(), button->rect().adjusted(4, 0, -4, 0), button->Text(),
                                       button->WordWrap()))
            found << Name(button, button->Text());
    for (const QLabel* label : top->findChildren<QLabel*>()) {
        // A label that paints its text shortened says so through this property.
        const QVariant painted = label->property("ShownText");
        const QString text = painted.isValid() ? painted.toString() : label->text();
        if (shown(label) && label->textFormat() != Qt::RichText &&
            Overflows(label->font(), label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0),
                      text, label->wordWrap()))
            found << Name(label, text);
    }
    for (const QAbstractButton* button : top->findChildren<QAbstractButton*>())
        if (shown(button) && !button->text().isEmpty() && button->sizeHint().width() > button->width() + 1)
            found << Name(button, button->text());
    // Whichever item is chosen shows in the field beside the arrow.
    for (const QComboBox* list : top->findChildren<QComboBox*>()) {
        if (!shown(list)) continue;
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        for (int item = 0; item < list->count(); ++item)
            if (Overflows(list->font(), field, list->itemText(item), false))
                found << Name(list, list->itemText(item));
    }
    for (const QTabBar* tabs : top->findChildren<QTabBar*>()) {
        if (!shown(tabs)) continue;
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (Overflows(tabs->font(), tabs->tabRect(tab), tabs->tabText(tab), false))
                found << Name(tabs, tabs->tabText(tab));
    }
    return found;
}

} // namespace textfit

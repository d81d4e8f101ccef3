// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXPopupItem.h"

#include "uilib/controls/FXIconSelect.h"
#include "uilib/controls/FXPopupItems.h"
#include "uilib/controls/FXPopupMenu.h"

#include <QMetaMethod>

FXPopupItem::FXPopupItem(const QString& Text, QObject* parent) : QAction(parent) {
    // The icon selector is a child of the item, so it is destroyed with it; its owner is the item,
    // not an FXBufferedControl, so icon changes trigger no repaint from the selector itself.
    FImage = new FXIconSelect(this);
    setText(Text);
}

FXPopupItem::~FXPopupItem() {
    // Leaves the list first so the list holds no pointer to a dead row. The QAction is then
    // detached from the sub-menu before the unique_ptr destroys that sub-menu.
    if (FList) FList->Forget(this);
    FList = nullptr;
    setMenu(static_cast<QMenu*>(nullptr));
    FSubMenu.reset();
}

void FXPopupItem::setText(const QString& value) {
    QAction::setText(value);
    // The QAction separator flag follows the text, so "-" becomes a separator row in QMenu as
    // well.
    setSeparator(value == QLatin1String("-"));
    Changed();
}

void FXPopupItem::setHint(const QString& value) {
    // No Changed call: the hint is not part of what the row paints or measures.
    FHint = value;
    setStatusTip(value);
    setToolTip(value);
}

void FXPopupItem::setAutoCheck(bool value) {
    if (FAutoCheck == value) return;
    FAutoCheck = value;
    Changed();
}

void FXPopupItem::setChecked(bool value) {
    // Stored without comparing. Neighbours are cleared through the field, not through setChecked,
    // so one Changed call repaints for all of them.
    FChecked = value;
    // Unchecking a radio item leaves its neighbours as they are: only a check moves the mark.
    if (value && FRadioItem && FList) {
        const int index = FList->IndexOf(this);
        // The group is the unbroken run of radio items around this one. For example, in [A radio,
        // B radio, C plain, D radio], checking B clears A, while the run stops at C and leaves D.
        for (int i = index - 1; i >= 0 && FList->GetItem(i)->RadioItem(); --i)
            FList->GetItem(i)->FChecked = false;
        for (int i = index + 1; i < FList->Count() && FList->GetItem(i)->RadioItem(); ++i)
            FList->GetItem(i)->FChecked = false;
    }
    Changed();
}

void FXPopupItem::setIsDefault(bool value) {
    if (FDefault == value) return;
    FDefault = value;
    Changed();
}

void FXPopupItem::setRadioItem(bool value) {
    if (FRadioItem == value) return;
    FRadioItem = value;
    Changed();
}

void FXPopupItem::setShortcut(const QString& value) {
    if (FShortCut == value) return;
    FShortCut = value;
    Changed();
}

void FXPopupItem::setIsSeparator(bool value) {
    if (value) setText(QStringLiteral("-"));
}

int FXPopupItem::MenuIndex() const {
    // IndexOf returns -1 as well if the list no longer holds the item.
    return FList ? FList->IndexOf(this) : -1;
}

FXPopupItems* FXPopupItem::Items() {
    // The sub-menu is created lazily with no widget parent; the unique_ptr owns it, and FOwnerItem
    // lets it report back through SubItemsChanged.
    if (!FSubMenu) {
        FSubMenu = std::make_unique<FXPopupMenu>();
        FSubMenu->FOwnerItem = this;
    }
    return FSubMenu->Items();
}

bool FXPopupItem::HasSubItems() const {
    // No sub-menu window is created just to ask, unlike Items.
    return FSubMenu && FSubMenu->Items()->Count() > 0;
}

bool FXPopupItem::HasClickHandler() const {
    // Not QAction::triggered: every menu holding the action listens to that one.
    return isSignalConnected(QMetaMethod::fromSignal(&FXPopupItem::OnClick));
}

void FXPopupItem::Changed() {
    // This does nothing outside a list or when the list has no window.
    if (FList && FList->Window()) FList->Window()->ItemChanged();
}

void FXPopupItem::SubItemsChanged() {
    // The sub-menu is attached as the QAction's menu only while it has rows, so QMenu opens it and
    // an emptied sub-menu turns the row back into a plain item.
    setMenu(HasSubItems() ? static_cast<QMenu*>(FSubMenu.get()) : nullptr);
    Changed();
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXPopupItems.h"

#include "uilib/controls/FXPopupItem.h"
#include "uilib/controls/FXPopupMenu.h"

// Window may be null, in which case changes update no window.
FXPopupItems::FXPopupItems(FXPopupMenu* Window) : FWindow(Window) {}

void FXPopupItems::Add(FXPopupItem* Item) {
    if (Item == nullptr) return;
    // An item taken from another list is handed back (Keep), which removes it from that window's
    // actions. An item already in this list is moved to the end.
    if (Item->FList != nullptr) Item->FList->Delete(Item->FList->IndexOf(Item), FXItemRelease::Keep);
    FItems.append(Item);
    Item->FList = this;
    // Parenting the item to the window gives it its owner; Changed then rebuilds the window's
    // actions.
    Item->setParent(FWindow);
    Changed();
}

void FXPopupItems::Clear(FXItemRelease AndFree) {
    // The copy lets FItems be emptied first. Each item's FList is cleared before it is deleted, so
    // its destructor does not call Forget on this list.
    const QList<FXPopupItem*> items = FItems;
    FItems.clear();
    for (FXPopupItem* item : items) {
        item->FList = nullptr;
        if (AndFree == FXItemRelease::Free) {
            delete item;
        } else {
            if (FWindow) FWindow->removeAction(item);
            item->setParent(nullptr);
        }
    }
    // One Changed call covers the whole clear.
    Changed();
}

void FXPopupItems::Delete(int Index, FXItemRelease AndFree) {
    // An index out of range changes nothing and sends no Changed.
    if (Index < 0 || Index >= Count()) return;
    FXPopupItem* item = FItems.takeAt(Index);
    // Cleared before delete, so the destructor skips Forget and the item is not removed twice.
    item->FList = nullptr;
    if (AndFree == FXItemRelease::Free) {
        delete item;
    } else {
        if (FWindow) FWindow->removeAction(item);
        item->setParent(nullptr);
    }
    Changed();
}

FXPopupItem* FXPopupItems::GetItem(int Index) const {
    return Index >= 0 && Index < Count() ? FItems[Index] : nullptr;
}

int FXPopupItems::IndexOf(const QString& Text) const {
    // Compares the raw Text, '&' markers included, not the shown caption.
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->Text() == Text) return i;
    return -1;
}

int FXPopupItems::IndexOf(const FXPopupItem* Item) const {
    // QList<FXPopupItem*>::indexOf needs a non-const pointer value, hence the cast.
    return int(FItems.indexOf(const_cast<FXPopupItem*>(Item)));
}

void FXPopupItems::Changed() {
    if (FWindow) FWindow->SyncActions();
}

void FXPopupItems::Forget(FXPopupItem* Item) {
    // Called only from the item's destructor, which runs while the item is still in FItems.
    FItems.removeOne(Item);
    Changed();
}

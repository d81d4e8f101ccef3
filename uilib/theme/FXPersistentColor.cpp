// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXPersistentColor.h"

#include "uilib/controls/FXControl.h"
#include "uilib/forms/FXFormReading.h"

#include <QMetaProperty>

#include <stdexcept>

FXPersistentColor::FXPersistentColor(QObject* AOwner) : QObject(AOwner), FOwner(AOwner) {}

void FXPersistentColor::setEnabled(bool value) {
    // Only a real change notifies; setting the same value again does nothing.
    if (FEnable == value) return;
    FEnable = value;
    UpdateSource();
}

void FXPersistentColor::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const FXPersistentColor*>(Source);
    if (source == nullptr) {
        // The message names the source's class, or nil when Source is null.
        const char* from = Source != nullptr ? Source->metaObject()->className() : "nil";
        throw std::invalid_argument(std::string("Cannot assign a ") + from + " to a " +
                                    metaObject()->className());
    }
    // QObject's own properties (objectName) are not colours; start at ours.
    const int first = FXPersistentColor::staticMetaObject.propertyOffset();
    const QMetaObject* from = source->metaObject();
    const QMetaObject* to = metaObject();
    for (int i = first; i < from->propertyCount(); ++i) {
        const QMetaProperty property = from->property(i);
        const int target = to->indexOfProperty(property.name());
        // A name the target lacks yields -1, and this check skips it along with any QObject
        // property.
        if (target < first) continue;
        const QMetaProperty destination = to->property(target);
        // The write goes through the target's setter, so a palette target notifies its owner once
        // per copied property. For example, copying an FXColorStateSets into an FXColorStateSet
        // moves only Accent and Enabled, because names such as LightBackgroundNone have no match.
        if (destination.isWritable()) destination.write(this, property.read(source));
    }
}

void FXPersistentColor::UpdateSource() {
    // While form reading is active, notifications are dropped, not deferred.
    if (FXFormReading::Active()) return;
    // FOwner is a QPointer, so a destroyed owner reads as null here and nothing is notified.
    if (auto* control = dynamic_cast<FXControl*>(FOwner.data())) control->UpdateTheme(true);
}

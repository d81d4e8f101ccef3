// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXAccessibleStatus.h"

#include "uilib/controls/FXWindowsControl.h"

#include <QWidget>

FXAccessibleStatus::FXAccessibleStatus(QWidget* control, QAccessible::Role role,
                                       std::function<QString()> name,
                                       std::function<void(QAccessible::State&)> state,
                                       std::optional<FXAccessibleRange> range)
    : QAccessibleWidget(control, role), FName(std::move(name)), FState(std::move(state)),
      FRange(std::move(range)) {}

QString FXAccessibleStatus::text(QAccessible::Text t) const {
    // Name and Value come from the callbacks when given, Value as the range's current number in
    // text; every other text, and a control without them, gets the base answer.
    if (t == QAccessible::Name && FName) return FName();
    if (t == QAccessible::Value && FRange) return QString::number(FRange->Current());
    return QAccessibleWidget::text(t);
}

QAccessible::Role FXAccessibleStatus::role() const {
    // For an FXWindowsControl the role given to the constructor is ignored and asked afresh on
    // every call.
    if (auto* control = qobject_cast<FXWindowsControl*>(widget())) return control->AccessibleRole();
    return QAccessibleWidget::role();
}

QAccessible::State FXAccessibleStatus::state() const {
    QAccessible::State result = QAccessibleWidget::state();
    // The callback receives the base state and adds its own flags, such as checked or mixed.
    if (FState) FState(result);
    return result;
}

void* FXAccessibleStatus::interface_cast(QAccessible::InterfaceType type) {
    // The value interface is offered only with a range, so a control without one reports no value
    // to assistive tools.
    if (type == QAccessible::ValueInterface && FRange) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant FXAccessibleStatus::currentValue() const {
    return FRange ? QVariant(FRange->Current()) : QVariant();
}

void FXAccessibleStatus::setCurrentValue(const QVariant& value) {
    // A range without Set is read-only and the request is dropped; a non-numeric variant converts
    // to 0.
    if (FRange && FRange->Set) FRange->Set(value.toDouble());
}

QVariant FXAccessibleStatus::maximumValue() const {
    return FRange ? QVariant(FRange->Maximum()) : QVariant();
}
QVariant FXAccessibleStatus::minimumValue() const {
    return FRange ? QVariant(FRange->Minimum()) : QVariant();
}
QVariant FXAccessibleStatus::minimumStepSize() const {
    return FRange ? QVariant(FRange->Step) : QVariant();
}

void FXAccessibleStatus::setAction(const QString& name, std::function<void()> act) {
    FActionName = name;
    FAction = std::move(act);
}

QStringList FXAccessibleStatus::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // The own action is listed first, and only while the control is enabled, the same condition
    // doAction checks.
    if (FAction && widget()->isEnabled()) names.prepend(FActionName);
    return names;
}

void FXAccessibleStatus::doAction(const QString& actionName) {
    // Any other name, or a disabled control, is passed to the base class.
    if (FAction && actionName == FActionName && widget()->isEnabled()) {
        FAction();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void NotifyAccessibleState(QWidget* control, QAccessible::State changed) {
    // Without an active assistive client no event is built or sent.
    if (!QAccessible::isActive()) return;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

void NotifyAccessibleValue(QWidget* control, double value) {
    if (!QAccessible::isActive()) return;
    QAccessibleValueChangeEvent event(control, value);
    QAccessible::updateAccessibility(&event);
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/PackagedUpdates.h"

#include "uilib/controls/FXTextBox.h"

#include <QCoreApplication>
#include <QWidget>

void ShowUpdatesFromPackageManager(QWidget& window) {
    // Each control is looked up by object name, and one the page lacks is skipped.
    for (const char* name : {"LabelServerVersion", "Ver_Check", "Ver_Anim", "Set_CheckUpdateStart"})
        if (auto* control = window.findChild<QWidget*>(QLatin1String(name))) control->hide();
    if (auto* text = window.findChild<FXTextBox*>(QStringLiteral("Ver_ServerText"))) {
        // Wrapped so the long sentence stays within the page's width. When no control has this
        // name, the page shows no text.
        text->setWordWrap(true);
        text->setText(QCoreApplication::translate(
            "TUpdateCheck", "Updates of Formshift come from the package manager of your system, "
                            "with the rest of its software."));
    }
}

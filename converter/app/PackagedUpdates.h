// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Update" settings page of a build without the update check (as a
// distribution builds it): updates come from the package manager, and the
// page says so instead of offering a check.
class QWidget;

void ShowUpdatesFromPackageManager(QWidget& window);

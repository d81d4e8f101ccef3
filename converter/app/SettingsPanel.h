// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings panel of the window: its option controls bound to the options
// the runs read, and "Clear cache", which is offered while the converter's
// temporary folder exists.
#include "converter/app/SettingsTable.h"
#include "converter/engine/FormatCatalogue.h"

#include <QObject>

class QAction;
class QWidget;
class TConversionDriver;

class TSettingsPanel : public QObject {
  public:
    // Finds the controls in `window` by their names; they start at their defaults
    // for this machine until stored settings are loaded into them.
    TSettingsPanel(QWidget& window, TConversionDriver& driver);

    const TSettingsControls& Controls() const { return FControls; }
    // Copies what the controls show into the driver's options; done by itself
    // whenever a control changes.
    void ReadOptions();
    // Why the size typed in the resize field cannot be acted on; empty when it can.
    QString ResizeProblem() const;
    // Notes beside the resize settings that an ICO target does not take them.
    void ShowTarget(FormatTag target);
    // Marks the resize field and says why beside it, to the eye and to screen readers; again
    // after a theme change, as the mark is mixed from the theme's colours.
    void ShowResizeProblem();

  private:
    void ShowSliderValues();
    void DescribeResize();
    void ClearCache();
    void RefreshClearCache();

    QWidget& FWindow;
    TConversionDriver& FDriver;
    TSettingsControls FControls;
    QAction* FResizeMark = nullptr;
    bool FIconTarget = false;
};

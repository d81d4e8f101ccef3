// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shows an update check on the main window's "Update" settings page and
// opens the update page over the window when a newer version exists.
#include "converter/app/UpdateCheck.h"

class FXButton;
class FXCheckBox;
class FXFormUpdateTemplate;
class FXProgress;
class FXTextBox;
class QWidget;

// The controls of the window's "Update" settings page, found by their names.
struct TUpdatePage {
    FXTextBox* VerServerText = nullptr;
    FXButton* VerCheck = nullptr;
    FXProgress* VerAnim = nullptr;
    FXCheckBox* CheckUpdateStart = nullptr;
};
TUpdatePage FindUpdatePage(const QWidget& window);

class TWindowUpdateView : public TUpdateView {
  public:
    TWindowUpdateView(QWidget& window, TUpdateService service);
    void UpdateCheckStarted() override;
    void UpdateCheckEnded(const QString& serverVersionText) override;
    void OfferUpdate(const TUpdateOffer& offer) override;
    void UpdateCheckFailed(const QString& reason) override;

  private:
    QWidget& FWindow;
    TUpdatePage FPage;
    TUpdateService FService;
    // Whether the check button had the focus when it was disabled for the check.
    bool FCheckHadFocus = false;
};

// Wires a check to window: its button, its start-up check (first copy only,
// when the setting is on) and its page. The check must outlive the window's use.
void BindUpdateCheck(QWidget& window, bool secondInstance, TUpdateCheck& check);

// The update page over window for offer: downloads into a private folder,
// checks the promised checksum, starts the installer with "-ad", closes the window.
// Without a checksum the page says the download will not be checked against one.
FXFormUpdateTemplate* ShowUpdatePage(QWidget* window, const TUpdateOffer& offer,
                                     const TUpdateService& service);

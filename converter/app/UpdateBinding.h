#pragma once
// Shows an update check on the main window's "Update" settings page and
// opens the update page over the window when a newer version exists.
#include "converter/app/UpdateCheck.h"

class FXFormUpdateTemplate;
class QWidget;
class TFormshift;

class TWindowUpdateView : public TUpdateView {
  public:
    TWindowUpdateView(TFormshift& window, TUpdateService service);
    void UpdateCheckStarted() override;
    void UpdateCheckEnded(const QString& serverVersionText) override;
    void OfferUpdate(const TUpdateOffer& offer) override;

  private:
    TFormshift& FWindow;
    TUpdateService FService;
};

// Wires a check to window: its button, its start-up check (first copy only,
// when the setting is on) and its page. The check must outlive the window's use.
void BindUpdateCheck(TFormshift& window, TUpdateCheck& check);

// The update page over window for offer: downloads into a private folder,
// checks the promised checksum, starts the installer with "-ad", closes the window.
// Without a checksum the page says the download will not be checked against one.
FXFormUpdateTemplate* ShowUpdatePage(QWidget* window, const TUpdateOffer& offer,
                                     const TUpdateService& service);

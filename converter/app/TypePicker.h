// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The format picker: a borderless popup with one button per format, opened below
// the source or target button of the main window. AUTO can be a source only. It
// opens with the current format focused; the arrow keys move between formats,
// Space or Enter picks one, Escape closes, and the focus goes back to the button.
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class Types;
}
class QScrollArea;
class TLabelButton;

// What a pick chooses: the Tag of the main window's button that opens the
// picker (BtFrom, BtTo in Formshift.ui).
constexpr int PickSource = 1;
constexpr int PickTarget = 2;

class TTypes : public QWidget {
    Q_OBJECT

  public:
    explicit TTypes(QWidget* parent = nullptr);
    ~TTypes() override;

    // PickSource while the source format is picked, PickTarget for the target format.
    int AChangeID() const { return FChangeID; }
    // Places the picker right below the clicked format button, then opens it in
    // the mode of the button's tag.
    void PickItem(TLabelButton* button, int currentTag = -1);
    // Opens in mode `changeId` with the button of `currentTag` focused (the first
    // format when there is none).
    void OpenUI(int changeId, int currentTag = -1);
    void RefreshTypeButtons();
    QList<TLabelButton*> FormatButtons() const;
    QScrollArea* Hold() const;

  signals:
    // A format was chosen in mode `changeId`; the picker has closed.
    void Picked(int changeId, int tag);

  protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Select(TLabelButton* button);
    // Moves the focus `step` formats on (a large step: to the first or last).
    void MoveFocus(TLabelButton* from, int step);
    void Close();

    std::unique_ptr<Ui::Types> FUi;
    int FChangeID = PickSource;
    QPointer<TLabelButton> FOpener;
};

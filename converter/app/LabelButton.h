// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text label used as a button: coloured background, bold text (white, or black
// where white would not read on the background), and a background that reacts
// to the pointer (20 lighter on each of red, green and blue while under it, 60
// darker while pressed). It takes the keyboard focus,
// shows it with an outline, and Space or Enter press it like the left button.
// Screen readers hear a button named by its accessible name, or by its
// caption without the pictographs that decorate it.
#include "uilib/theme/ColorFunctions.h"

#include <QColor>
#include <QLabel>

class TLabelButton : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    // The caption as painted: shortened with an ellipsis where the button is narrower.
    Q_PROPERTY(QString ShownText READ ShownText)

  public:
    explicit TLabelButton(QWidget* parent = nullptr);

    // The colour as it shows now: the designed one, lighter under the pointer,
    // darker while pressed.
    QColor Color() const;
    // The designed colour.
    void setColor(const QColor& value);
    int Tag() const { return FTag; }
    // The caption's colour on the background as it is now.
    QColor TextColor() const;
    void setTag(int value);

    // Where a caption too long for the room loses its letters; by default none, and the
    // button is as wide as its caption. Otherwise the button may shrink below it.
    void setElideMode(Qt::TextElideMode mode);
    QString ShownText() const;
    QSize minimumSizeHint() const override;

    // What a screen reader announces: the accessible name, else the spoken caption.
    QString SpokenName() const;
    // Presses and releases the button as the left mouse button would.
    void Click();

  signals:
    // The left button was released over the label.
    void clicked();
    // Any button was released; the hover colour has been restored first.
    void released(Qt::MouseButton button);

  protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void SetState(bool hovered, bool pressed);
    // Inside the margins, which keep the caption off the sides.
    QRect TextRoom() const;

    // The designed colour; what shows is derived from it and the state.
    TColor FColor = RGB(92, 92, 92);
    bool FHovered = false;
    bool FPressed = false;
    int FTag = 0;
    Qt::TextElideMode FElideMode = Qt::ElideNone;
    // The key that pressed the button, until it is released.
    int FKeyDown = 0;
};

// The caption as words: pictographs, arrows and other symbols removed, spaces tidied.
QString SpokenText(const QString& caption);

// Whether a text reads well aloud: no pictographs, symbols or letters of a script
// used only for their shape.
bool IsSpokenText(const QString& text);

// Lets screen readers see label buttons as buttons they can press.
void InstallLabelButtonAccessibility();

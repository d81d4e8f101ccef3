// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/legacy/CButton.h"

#include "uilib/controls/FXAccessibleStatus.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/controls/SymbolFont.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/FXLegacyAccentCache.h"
#include "uilib/theme/FXThemeManager.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor clBtnShadow = SystemColorFlag | 16;

// Windows' Round: halves go to the even neighbour.
int RoundEven(double value) {
    // std::nearbyint follows the default round-to-nearest mode, so 2.5 gives 2, 3.5 gives 4 and
    // 33.3 gives 33; every pixel calculation below that halves or scales a size goes through this.
    return int(std::nearbyint(value));
}

// Builds a font from face, point size and weight; the caption, the second line and several presets
// all take their fonts from here.
QFont ButtonFont(const QString& face, int points, QFont::Weight weight = QFont::Normal) {
    QFont font(face);
    font.setPointSize(points);
    font.setWeight(weight);
    return font;
}

// "Segoe UI Semibold" is a face of its own on Windows; elsewhere the family at semibold weight.
QFont SemiboldFont() {
    return ButtonFont(QStringLiteral("Segoe UI"), 12, QFont::DemiBold);
}

// Picks the glyph drawn in the icon box for each icon kind; cicSegoeFluent returns the caller's
// own string, which RenderFace then passes through SymbolText, and cicNone gives an empty string.
QString IconGlyph(CButtonIcon icon, const QString& segoe) {
    switch (icon) {
    case CButtonIcon::cicNone:
        return {};
    case CButtonIcon::cicSegoeFluent:
        return segoe;
    case CButtonIcon::cicYes:
        return QStringLiteral(u"\u2714");
    case CButtonIcon::cicNo:
        return QStringLiteral(u"\u274C");
    case CButtonIcon::cicTrueYes:
        return QStringLiteral(u"\u2705");
    case CButtonIcon::cicNoAllow:
        return QString::fromUtf8("\xF0\x9F\x9A\xAB");
    case CButtonIcon::cicQuestion:
        return QStringLiteral(u"\u2754 ");
    case CButtonIcon::cicWarning:
        return QStringLiteral(u"\u26A0");
    case CButtonIcon::cicStart:
        return QStringLiteral(u"\u27A4");
    case CButtonIcon::cicNext:
        return QStringLiteral(u"\u1405");
    case CButtonIcon::cicBack:
        return QStringLiteral(u"\u140A");
    case CButtonIcon::cicUp:
        return QStringLiteral(u"\u1403");
    case CButtonIcon::cicDown:
        return QStringLiteral(u"\u1401");
    case CButtonIcon::cicArrow:
        return QStringLiteral(u"\u279C");
    case CButtonIcon::cicEnter:
        return QStringLiteral(u"\u27A5");
    case CButtonIcon::cicRetry:
        return QString::fromUtf8("\xF0\x9F\x94\x81");
    case CButtonIcon::cicDownload:
        return QStringLiteral(u"\u25BC ");
    case CButtonIcon::cicUpload:
        return QStringLiteral(u"\u25B2");
    case CButtonIcon::cicSearch:
        return QString::fromUtf8("\xF0\x9F\x94\x8E");
    case CButtonIcon::cicSearchL:
        return QString::fromUtf8("\xF0\x9F\x94\x8D");
    }
    // Reached only for a value outside the listed enumerators; an empty glyph leaves the icon box
    // blank.
    return {};
}

// Keeps red, green and blue and drops alpha, so a translucent palette colour becomes opaque here.
TColor FromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace

// A function-local static, so every button shares one preset, created on first use;
// AdoptGlobalPreset reads its Kind and Color, and the cbprGlobalApplyColor preset reads its Color.
CButtonGlobalPreset& CButtonDefaultPreset() {
    static CButtonGlobalPreset preset;
    return preset;
}

namespace {

// A button to assistive tools, named by its caption, that they can press.
QAccessibleInterface* AccessibleButton(const QString&, QObject* object) {
    // The factory is asked about every accessible object; returning null for anything that is not
    // a CButton leaves those objects to other factories.
    auto* button = qobject_cast<CButton*>(object);
    if (button == nullptr) return nullptr;
    // The name lambda runs on each query, so a caption changed later is reported without
    // rebuilding the interface; an accessible name, when set, wins over the caption.
    auto* accessible = new FXAccessibleStatus(
        button, QAccessible::PushButton,
        [button] { return button->accessibleName().isEmpty() ? button->Text() : button->accessibleName(); },
        nullptr);
    // The press action goes through Click, so an assistive press emits OnClick and ends a dialog
    // exactly as a mouse or key press does.
    accessible->setAction(QAccessibleActionInterface::pressAction(), [button] { button->Click(); });
    return accessible;
}

} // namespace

CButton::CButton(QWidget* parent) : QWidget(parent) {
    // A static initialised by a lambda runs once, on the first CButton constructed, so the factory
    // is installed a single time however many buttons exist.
    static const bool accessible = [] {
        QAccessible::installFactory(AccessibleButton);
        return true;
    }();
    (void)accessible;
    // Only the default; ApplyPreset replaces FFont for most preset kinds on the next paint.
    FFont = SemiboldFont();
    FSubTextFont = ButtonFont(QStringLiteral("Segoe UI"), 10);
    setFocusPolicy(Qt::StrongFocus);
    // Qt skips erasing the background before paintEvent; that holds up because RenderFace returns
    // a full width-by-height image that covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(110, 40);
    // Each timeout moves the fade one step, so with FASpeed 10 a fade lasts about ten 1 ms ticks.
    FFadeAnim.setInterval(1);
    connect(&FFadeAnim, &QTimer::timeout, this, &CButton::FadeTick);
    connect(&FPressTimer, &QTimer::timeout, this, &CButton::PressStep);
    // Computed here so that an accent chosen by default already has its colours before the first
    // paint.
    ApplyAccentColors();
    // The button may have no window yet; event() calls WatchWindow again on ParentChange and Show.
    WatchWindow();
}

// FIsDestroy makes paintEvent return at once during teardown, and both timers stop so no FadeTick
// or PressStep runs while the members go away.
CButton::~CButton() {
    FIsDestroy = true;
    FFadeAnim.stop();
    FPressTimer.stop();
}

// Every setter below follows one pattern: return on an equal value, store it, then Invalidate to
// repaint. setBPicture and setPreset skip the equality check.
void CButton::setText(const QString& value) {
    if (FText == value) return;
    FText = value;
    Invalidate();
}

void CButton::setSubText(const QString& value) {
    if (FSubText == value) return;
    FSubText = value;
    Invalidate();
}

void CButton::setSubTextEnabled(bool value) {
    if (FEnableSubText == value) return;
    FEnableSubText = value;
    Invalidate();
}

// A state set through the property never emits OnStateChange; only mouse and key handlers pass
// Notify true.
void CButton::setState(CButtonState value) {
    ChangeState(value, false);
}

// Unlike most setters this one rewrites FColors at once, because ApplyAccentColors derives all
// four colours from the new accent.
void CButton::setUseAccentColor(CAccentColor value) {
    if (FAccent == value) return;
    FAccent = value;
    ApplyAccentColors();
    Invalidate();
}

void CButton::setRoundTransparent(bool value) {
    if (FTransparent == value) return;
    FTransparent = value;
    Invalidate();
}

void CButton::setFlatButton(bool value) {
    if (FFlatBT == value) return;
    FFlatBT = value;
    Invalidate();
}

void CButton::setFlatComplete(bool value) {
    if (FFlatComplete == value) return;
    FFlatComplete = value;
    // Turning flat-complete on also switches the underline off; turning it off again leaves the
    // underline off.
    if (value) FUnderLine.Enable = false;
    Invalidate();
}

void CButton::setShowCaption(bool value) {
    if (FEnableCaption == value) return;
    FEnableCaption = value;
    Invalidate();
}

void CButton::setRoundAmount(int value) {
    if (FRoundAmount == value) return;
    FRoundAmount = value;
    Invalidate();
}

void CButton::setButtonIcon(CButtonIcon value) {
    if (FCIcon == value) return;
    FCIcon = value;
    Invalidate();
}

void CButton::setBImageLayout(CPosition value) {
    if (FImageLayout == value) return;
    FImageLayout = value;
    Invalidate();
}

void CButton::setAllignment(CButtonAlignment value) {
    if (FAlign == value) return;
    FAlign = value;
    Invalidate();
}

void CButton::setTextWallSpacing(int value) {
    if (FTxtWSpace == value) return;
    FTxtWSpace = value;
    Invalidate();
}

void CButton::setBSegoeIcon(const QString& value) {
    if (FSegoeIcon == value) return;
    FSegoeIcon = value;
    Invalidate();
}

void CButton::setBSegoeMetro(bool value) {
    if (FSegoeMetro == value) return;
    FSegoeMetro = value;
    Invalidate();
}

void CButton::setBPicture(const QPixmap& value) {
    FBitmap = value;
    Invalidate();
}

void CButton::setFont(const QFont& value) {
    if (FFont == value) return;
    FFont = value;
    Invalidate();
}

void CButton::setSubTextFont(const QFont& value) {
    if (FSubTextFont == value) return;
    FSubTextFont = value;
    Invalidate();
}

void CButton::setColor(TColor value) {
    if (FColor == value) return;
    FColor = value;
    Invalidate();
}

void CButton::setParentColor(bool value) {
    if (FParentColor == value) return;
    FParentColor = value;
    Invalidate();
}

// The preset applies at once, and again on every paint through PreparePaint unless ApplyOnce turns
// the kind to cbprCustom.
void CButton::setPreset(const CButtonPresets& value) {
    FPreset = value;
    ApplyPreset();
    Invalidate();
}

void CButton::setColors(const CButtonColors& value) {
    if (FColors == value) return;
    FColors = value;
    Invalidate();
}

void CButton::setTextColors(const CButtonColors& value) {
    if (FTextColors == value) return;
    FTextColors = value;
    Invalidate();
}

void CButton::setPen(const CButtonPen& value) {
    if (FPen == value) return;
    FPen = value;
    Invalidate();
}

void CButton::setUnderLine(const CButtonUnderLine& value) {
    if (FUnderLine == value) return;
    FUnderLine = value;
    Invalidate();
}

void CButton::setGradientOptions(const CButtonGradientSet& value) {
    if (FGradientSet == value) return;
    FGradientSet = value;
    Invalidate();
}

void CButton::setFontAutoSize(const CButtonFontAutoSize& value) {
    if (FFontAutoSize == value) return;
    FFontAutoSize = value;
    Invalidate();
}

void CButton::setAnimations(const CButtonAnimations& value) {
    if (FAnimations == value) return;
    FAnimations = value;
    Invalidate();
}

// repaint paints synchronously rather than queueing like update; the paint itself reruns the
// preset and accent steps in PreparePaint.
void CButton::Invalidate() {
    AdoptGlobalPreset();
    repaint();
    ApplyAccentColors();
}

// OnClick always fires; a modal result of 0 means the button only emits and leaves its window
// open.
void CButton::Click() {
    emit OnClick();
    if (FModalResult == 0) return;
    // A dialog is the window kind that has a modal result; others have none to set.
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(FModalResult);
}

// State ---------------------------------------------------------------------

void CButton::ChangeState(CButtonState value, bool Notify) {
    // A fade runs only when the button and its parent are visible, the application is active and
    // the preset enables fading; otherwise the new colour shows at once.
    const bool shown = parentWidget() != nullptr && parentWidget()->isVisible() && isVisible();
    if (shown && QGuiApplication::applicationState() == Qt::ApplicationActive && FAnimations.FadeAnimation) {
        // Restarting at 0 makes the blend begin fully at the previous state's colour, even if an
        // earlier fade was still running.
        FTimeProg = 0;
        FFadeAnim.start();
    } else {
        // Without a fade the new state shows at once, not the blend's first frame.
        FTimeProg = std::max(FAnimations.FASpeed, 0);
    }
    // The old state is kept because Fade blends from FPreviousState to FState.
    FPreviousState = FState;
    FState = value;
    repaint();
    // Only mouse and key handlers pass Notify true, so focus changes and the property setter stay
    // silent.
    if (Notify) emit OnStateChange(this, FState);
}

// Each tick moves one step until FTimeProg reaches FASpeed; the tick after that stops the timer.
void CButton::FadeTick() {
    if (FTimeProg < FAnimations.FASpeed) {
        ++FTimeProg;
        repaint();
    } else {
        FFadeAnim.stop();
    }
}

// Returns how far, from 0 to 255, the blend has moved toward the new state. With FASpeed 10 the
// unit is 25, so FTimeProg 4 gives 100 and the end gives 250. With FASpeed 300 the unit is 0 and
// the proportional branch runs instead: FTimeProg 150 gives 150*255/300 = 127.
int CButton::FadeWeight() const {
    const int speed = FAnimations.FASpeed;
    if (speed <= 0) return 255;
    // The whole-number step (25 for 10 ticks) leaves the fade resting at 250;
    // a fade longer than 255 ticks would have a step of 0 and never move.
    const int unit = 255 / speed;
    // FTimeProg is clamped to the speed because PressStep also advances it, and a weight past the
    // end must not exceed the final colour.
    return unit > 0 ? std::min(FTimeProg, speed) * unit : std::min(FTimeProg, speed) * 255 / speed;
}

// Packs the three state colours into a CButtonColors so the single-argument Fade can pick and
// blend them.
TColor CButton::Fade(TColor Leave, TColor Enter, TColor Down) const {
    const CButtonColors colors{Enter, Leave, Down, 0};
    return Fade(colors);
}

TColor CButton::Fade(const CButtonColors& colors) const {
    // Without fading, the current state's colour is used directly and FTimeProg is ignored.
    if (!FAnimations.FadeAnimation) return colors.Get(FState);
    return BlendColors(ColorToRGB(colors.Get(FPreviousState)), ColorToRGB(colors.Get(FState)), FadeWeight());
}

TColor CButton::BodyColor() const {
    // A flat button takes its body from the pen colour, darkened by state: Leave by 3, Enter by 5
    // and Down by 15 lightness units. FFlatComplete sets the shift to 0, so all three equal the
    // pen colour and state changes no longer show in the body.
    TColor body = Fade(FColors);
    if (FFlatBT) {
        const int shift = FFlatComplete ? 0 : 1;
        body = Fade(ChangeLightness(FPen.Color, -3 * shift), ChangeLightness(FPen.Color, -5 * shift),
                    ChangeLightness(FPen.Color, -15 * shift));
    }
    // A disabled flat body keeps its colour; only non-flat bodies turn grey.
    if (!isEnabled() && !FFlatBT) body = ToGrayscale(body);
    return body;
}

TColor CButton::CaptionColor() const {
    // A flat button swaps roles: its text uses the body colour set, because its body is drawn from
    // the pen colour.
    TColor text = FFlatBT ? Fade(FColors) : Fade(FTextColors);
    if (!isEnabled()) {
        // A disabled flat button takes the text set's BLine before greying, not its faded state
        // colour.
        if (FFlatBT) text = FTextColors.BLine;
        text = ToGrayscale(text);
    }
    return text;
}

TColor CButton::LineColor() const {
    return isEnabled() ? FColors.BLine : ToGrayscale(FColors.BLine);
}

TColor CButton::ButtonColor() const {
    // The parent's background palette colour stands in for FColor, so the margin left by a press
    // and the rounded corners match the surface behind the button.
    if (FParentColor && parentWidget() != nullptr)
        return FromQColor(parentWidget()->palette().color(parentWidget()->backgroundRole()));
    return ColorToRGB(FColor);
}

// Colour sources --------------------------------------------------------------

void CButton::ApplyAccentColors() {
    // With no accent, FColors is left as the preset or the user set it. Otherwise the four colours
    // derive from the accent: Leave is the accent lightened by 15, Enter is Leave lightened by 40,
    // and Down and BLine are Leave darkened by 40.
    if (FAccent == CAccentColor::None) return;
    const TColor accent = GetLegacyAccentColor(FAccent);
    FColors.Leave = ChangeLightness(accent, 15);
    FColors.Enter = ChangeLightness(FColors.Leave, 40);
    FColors.Down = ChangeLightness(FColors.Leave, -40);
    FColors.BLine = ChangeLightness(FColors.Leave, -40);
}

void CButton::AdoptGlobalPreset() {
    // Skipped for buttons that opt out and while FXFormReading is active, so stored properties
    // being read are not overwritten by the shared preset.
    if (FPreset.IgnoreGlobalSync || FXFormReading::Active()) return;
    const CButtonGlobalPreset& global = CButtonDefaultPreset();
    if (!global.Enabled) return;
    // Only Kind and Color are copied; the other preset flags stay per button.
    FPreset.Kind = global.Kind;
    FPreset.Color = global.Color;
}

// Rewrites many appearance fields from FPreset.Kind and runs on every paint, so a hand-set field
// is overwritten each time unless the kind is cbprCustom or ApplyOnce has already turned it to
// that.
void CButton::ApplyPreset() {
    using P = CButtonPreset;
    const P kind = FPreset.Kind;
    if (kind == P::cbprCustom) return;
    // A pen marked GlobalPresetExcept ignores every preset except cbprGlobalApplyColor.
    if (FPen.GlobalPresetExcept && kind != P::cbprGlobalApplyColor) return;

    // cbprGlobalApplyColor takes only the shared colour; the switch does nothing more for it, but
    // the colour block and the four resets below still run.
    if (kind == P::cbprGlobalApplyColor) FPreset.Color = CButtonDefaultPreset().Color;
    // The text, face and pen colours are derived here only without an accent; with one,
    // ApplyAccentColors has already set FColors.
    if (FAccent == CAccentColor::None) {
        const TColor c = FPreset.Color;
        // A white preset colour gets dark text and a black press colour; any other colour gets
        // white text and shades derived from itself, for example Enter lightened by 40 and Down
        // darkened by 40.
        if (ColorToRGB(c) == White) {
            FTextColors.Enter = Black;
            FTextColors.Down = White;
            FTextColors.Leave = Black;
            if (FPreset.PenColorAuto) FPen.Color = Black;
            FColors.Leave = White;
            FColors.Enter = ChangeLightness(White, -25);
            FColors.Down = Black;
            FColors.BLine = Black;
        } else {
            FTextColors.Enter = White;
            FTextColors.Down = ChangeLightness(FTextColors.Leave, -5);
            FTextColors.Leave = White;
            if (FPreset.PenColorAuto) FPen.Color = White;
            FColors.Leave = c;
            FColors.Enter = ChangeLightness(c, 40);
            FColors.Down = ChangeLightness(c, -40);
            FColors.BLine = ChangeLightness(c, -40);
        }
    }
    // These four resets apply to every kind that reaches this point, before the per-kind settings
    // below.
    FEnableCaption = true;
    FFlatComplete = false;
    FParentColor = false;
    FPen.EnableAlternativeColors = false;

    // The lambdas group field settings that several kinds share; each case calls a base first and
    // then overrides, so the order of calls inside a case decides the result.
    const auto fluentBase = [this] {
        FEnableSubText = false;
        FParentColor = true;
        FAnimations.PAAnimateEngine = CButtonAnimateEngine::cbneAtDraw;
        FPen.FormSyncedColor = true;
        FPen.EnableAlternativeColors = false;
        FRoundAmount = 10;
        FFont = SemiboldFont();
        FPen.Width = 0;
        FFlatBT = false;
        FUnderLine = CButtonUnderLine{6, true, true};
        FAnimations.PressAnimation = false;
        FTransparent = true;
    };
    const auto metroBase = [this] {
        FEnableSubText = false;
        FAnimations.PAAnimateEngine = CButtonAnimateEngine::cbneAtDraw;
        FPen.FormSyncedColor = false;
        FPen.EnableAlternativeColors = false;
        FRoundAmount = 0;
        FFont = SemiboldFont();
        FFlatBT = false;
    };
    const auto plainFinish = [this] {
        FUnderLine.Enable = false;
        FAnimations.PressAnimation = false;
        FTransparent = false;
    };
    // fade(true) also resets the speed to 10 ticks; fade(false) leaves FASpeed as it was.
    const auto fade = [this](bool on) {
        FAnimations.FadeAnimation = on;
        if (on) FAnimations.FASpeed = 10;
    };
    // The press colours contrast with the pen colour: a white pen gives a white face with black
    // text, any other a black face with white text. The bold variant also shows the second line.
    const auto metro = [&](bool bold) {
        metroBase();
        FPen.Width = 2;
        FColors.BLine = White;
        if (ColorToRGB(FPen.Color) == White) {
            FColors.Down = White;
            FTextColors.Down = Black;
        } else {
            FColors.Down = Black;
            FTextColors.Down = White;
        }
        if (bold) {
            FEnableSubText = true;
            FFont.setWeight(QFont::Bold);
        }
        plainFinish();
        fade(false);
    };
    // The classic looks share system face, shadow and text colours and a thin pen, and differ only
    // in the pen colour passed in.
    const auto classic = [&](TColor pen) {
        FEnableSubText = false;
        FAnimations.PAAnimateEngine = CButtonAnimateEngine::cbneAtDraw;
        FPen.FormSyncedColor = false;
        FPen.EnableAlternativeColors = false;
        FRoundAmount = 0;
        FFont = ButtonFont(QStringLiteral("Tahoma"), 8);
        FPen.Width = 1;
        FFlatBT = false;
        plainFinish();
        FColors.Leave = ColorToRGB(clBtnFace);
        FColors.Enter = White;
        FColors.Down = ColorToRGB(clBtnShadow);
        const TColor text = ColorToRGB(clWindowText);
        FTextColors.Enter = FTextColors.Leave = FTextColors.Down = text;
        FPen.Color = pen;
        fade(true);
    };
    // The link looks show an arrow icon and a second line, and switch the edge colour on hover and
    // press through the alternative pen colours.
    const auto link = [&] {
        FCIcon = CButtonIcon::cicArrow;
        FEnableSubText = true;
        FAnimations.PAAnimateEngine = CButtonAnimateEngine::cbneAtDraw;
        FPen.FormSyncedColor = false;
        FPen.EnableAlternativeColors = true;
        FRoundAmount = 0;
        FFlatBT = false;
        plainFinish();
        fade(true);
    };

    switch (kind) {
    case P::cbprCustom:
    case P::cbprGlobalApplyColor:
        break;
    case P::cbprFluent:
        fluentBase();
        fade(true);
        break;
    case P::cbprFluentFlat:
        fluentBase();
        fade(true);
        FFlatBT = true;
        break;
    case P::cbprFluentRound:
        fluentBase();
        FRoundAmount = 25;
        fade(true);
        break;
    case P::cbprMetro:
        metro(false);
        break;
    case P::cbprMetroLink:
        metro(true);
        break;
    case P::cbprMetroSimple:
        metroBase();
        FPen.Width = 0;
        FColors.BLine = White;
        FColors.Down = Black;
        FTextColors.Down = White;
        plainFinish();
        fade(false);
        break;
    case P::cbprMetroFade:
        metroBase();
        FPen.Width = 2;
        FColors.BLine = White;
        plainFinish();
        fade(true);
        break;
    // This is the only kind that uses the component engine, which moves and shrinks the widget
    // itself: 2 steps inward, 2 ms apart.
    case P::cbprFluentGray:
        FEnableSubText = false;
        FAnimations.PAAnimateEngine = CButtonAnimateEngine::cbneComponent;
        FPen.FormSyncedColor = false;
        FPen.EnableAlternativeColors = true;
        FRoundAmount = 0;
        FFont = ButtonFont(QStringLiteral("Segoe UI"), 10);
        FPen.Width = 3;
        FFlatBT = false;
        FUnderLine.Enable = false;
        FAnimations.PressAnimation = true;
        FAnimations.PAShrinkAmount = 2;
        FAnimations.PADelay = 2;
        FTransparent = false;
        FPen.Color = 0x4E4E4E;
        FPen.AltHoverColor = FPen.AltPressColor = 0x878787;
        FColors.Leave = FColors.Enter = 0x4E4E4E;
        FColors.Down = 0x878787;
        FTextColors.Enter = FTextColors.Leave = FTextColors.Down = White;
        fade(true);
        break;
    case P::cbprClassic:
        classic(0x808080);
        break;
    case P::cbprNewClassic:
        classic(0xFF0000);
        break;
    // Builds on classic, then replaces its face colours and turns on alternative edge colours for
    // hover and press.
    case P::cbprWin32:
        classic(0xADADAD);
        FPen.EnableAlternativeColors = true;
        FColors.Leave = 0xE1E1E1;
        FColors.Enter = 0xFBF1E5;
        FColors.Down = 0xF7E4CC;
        FPen.AltHoverColor = 0xD77800;
        FPen.AltPressColor = 0x995400;
        break;
    case P::cbprAeroLink:
        link();
        FSubTextFont.setPointSize(8);
        FPen.Width = 1;
        FColors.Leave = FColors.Enter = 0xF0F0F0;
        FColors.Down = 0xD8D8D8;
        FTextColors.Leave = 0xDA8B27;
        FTextColors.Enter = 0xE54A07;
        FTextColors.Down = 0x732006;
        FPen.Color = 0xE1E1E1;
        FPen.AltHoverColor = 0xD8D8D8;
        FPen.AltPressColor = 0xC0C0C0;
        break;
    case P::cbprLink:
        link();
        FPen.Width = 3;
        FColors.Leave = 0xE1E1E1;
        FColors.Enter = 0xFBF1E5;
        FColors.Down = 0xF7E4CC;
        FTextColors.Enter = FTextColors.Leave = FTextColors.Down = 0xDA8B27;
        FPen.Color = 0xE1E1E1;
        FPen.AltHoverColor = 0xEAD2B4;
        FPen.AltPressColor = 0xF7E4CC;
        break;
    }
    // After one application the kind becomes cbprCustom, so later paints keep whatever the user
    // changes afterwards.
    if (FPreset.ApplyOnce) FPreset.Kind = P::cbprCustom;
}

void CButton::SyncPenColor() {
    // A form-synced pen follows the window's background, a parent-coloured one follows
    // ButtonColor, and any other pen keeps its set colour.
    if (FPen.FormSyncedColor) {
        // The form's own colour: the desktop's style has no button face of its own to prefer.
        const QWidget* form = window();
        FPen.Color = FromQColor(form->palette().color(form->backgroundRole()));
    } else if (FParentColor) {
        FPen.Color = ButtonColor();
    }
}

void CButton::PreparePaint() {
    // The order matters: the shared preset may change Kind before the preset applies, and the
    // preset may set FormSyncedColor or FParentColor, which SyncPenColor reads last.
    AdoptGlobalPreset();
    ApplyAccentColors();
    ApplyPreset();
    SyncPenColor();
}

// Painting ------------------------------------------------------------------

CButton::FaceLayout CButton::Layout() const {
    FaceLayout layout;
    const int W = width();
    const int H = height();

    QFont font = FFont;
    // Auto size scales the point size by the width's ratio to the caption width: W 110 and a
    // caption 60 wide give 109/60*7 = 12. A Max or Min of -1 means no bound, and the result is
    // kept at least 1.
    if (FFontAutoSize.Enabled && !FText.isEmpty()) {
        const int textWidth = std::max(1, QFontMetrics(font).horizontalAdvance(FText));
        int size = int((W - 1) / double(textWidth) * 7);
        if (FFontAutoSize.Max != -1) size = std::min(size, FFontAutoSize.Max);
        if (FFontAutoSize.Min != -1) size = std::max(size, FFontAutoSize.Min);
        font.setPointSize(std::max(1, size));
    }
    layout.CaptionFont = font;
    const QFontMetrics metrics(font);

    layout.Caption = FEnableCaption ? FText : QString();
    // q is the gap between icon and caption, 5 pixels only while the caption is shown.
    int q = FEnableCaption ? 5 : 0;
    const int sw = layout.Caption.isEmpty() ? 0 : metrics.horizontalAdvance(layout.Caption);
    const int th = layout.Caption.isEmpty() ? 0 : metrics.height();
    // Measured in the font it is drawn in: a caption-font measure would centre
    // the narrower second line too far left, past the button's edge.
    const QFontMetrics subMetrics(FSubTextFont);
    const int ssw = FEnableSubText ? subMetrics.horizontalAdvance(FSubText) : 0;
    const int sth = FEnableSubText ? subMetrics.height() : 0;

    const bool picture = !FBitmap.isNull();
    // The icon box is as tall as the caption text, or without one the button height divided by
    // 1.2: H 40 gives 33.
    int h = th != 0 ? th : RoundEven(H / 1.2);
    int b = h;
    if (picture) {
        // A picture keeps its aspect ratio: 64x32 at h 16 gives b 32. If that is wider than the
        // inside of the pen, the box is refit to W/1.2 wide and its height follows.
        b = RoundEven(FBitmap.width() * h / double(FBitmap.height()));
        if (b > W - 2 * FPen.Width) {
            b = RoundEven(W / 1.2);
            h = RoundEven(FBitmap.height() * b / double(FBitmap.width()));
        }
    }
    const bool vertical = FImageLayout == CPosition::cpTop || FImageLayout == CPosition::cpBottom;
    // With the icon above or below a caption and no picture, the glyph box grows by half: 16
    // becomes 24.
    if (vertical && !picture && !layout.Caption.isEmpty()) {
        b += b / 2;
        h += h / 2;
    }
    // With no icon and no picture, the box and gap are zero, so the caption is placed alone.
    if (FCIcon == CButtonIcon::cicNone && !picture) b = h = q = 0;

    const int o = b / 2, t = h / 2, s = FTxtWSpace;
    int tx = 0, ty = 0, ix = 0, iy = 0;
    const bool left = FAlign == CButtonAlignment::taLeftJustify;
    const bool right = FAlign == CButtonAlignment::taRightJustify;
    // Centred layouts offset the caption by half the box so icon and caption are centred as a
    // pair. For cpLeft with W 110, b 16 and sw 40: tx = 55+8-20 = 43 and ix = 43-16-5 = 22.
    switch (FImageLayout) {
    case CPosition::cpLeft:
        // Centres the caption plus second line vertically: H 40, th 16 and sth 13 give ty = 20-8-6
        // = 6.
        ty = H / 2 - th / 2 - sth / 2;
        iy = ty;
        if (left) {
            tx = 1 + s + 2 * q + b;
            ix = 1 + s + q;
        } else if (right) {
            tx = W - 1 - s - q - sw;
            ix = tx - b - q;
        } else {
            tx = W / 2 + o - sw / 2;
            ix = tx - b - q;
        }
        break;
    case CPosition::cpRight:
        ty = H / 2 - th / 2 - sth / 2;
        iy = ty;
        if (left) {
            tx = 1 + s + q;
            ix = tx + sw + q;
        } else if (right) {
            tx = W - 1 - s - 2 * q - sw - b;
            ix = W - 1 - s - q - b;
        } else {
            tx = W / 2 - sw / 2 - o;
            ix = tx + sw + q;
        }
        break;
    case CPosition::cpTop:
    case CPosition::cpBottom:
        // For cpTop the caption moves down by half the box and the icon sits one gap above it;
        // cpBottom mirrors this and also clears the second line.
        if (FImageLayout == CPosition::cpTop) {
            ty = H / 2 + t - th / 2 - sth / 2;
            iy = ty - q - h;
        } else {
            ty = H / 2 - th / 2 - t - sth / 2;
            iy = ty + q + h + sth;
        }
        if (left) {
            tx = 1 + s + q;
            ix = 1 + s + q;
        } else if (right) {
            tx = W - 1 - s - q - sw;
            ix = W - 1 - s - q - b;
        } else {
            tx = W / 2 - sw / 2;
            ix = W / 2 - o;
        }
        break;
    }
    // Without a caption the icon is centred in the whole button, whatever the layout.
    if (layout.Caption.isEmpty()) {
        ix = W / 2 - o;
        iy = H / 2 - t;
    }
    layout.TextPos = QPoint(tx, ty);
    // The second line starts with the caption when left-aligned, ends with the caption when
    // right-aligned, and is otherwise centred on its own width.
    const int subX = left ? tx : right ? tx + sw - ssw : W / 2 - ssw / 2;
    layout.SubTextPos = QPoint(subX, ty + sth);
    // IconRect stays an empty rectangle when there is no box, which RenderFace checks before
    // drawing any icon.
    if (b > 0 && h > 0) layout.IconRect = QRect(ix, iy, b, h);
    return layout;
}

// Paints the face off screen, then draws it scaled into a second image filled with ButtonColor.
// The press offsets FShX and FShY shrink that inner image, so a cbneAtDraw press shows as the face
// pulling away from the edges.
QImage CButton::RenderFace() const {
    const int W = width();
    const int H = height();
    QImage work(W, H, QImage::Format_ARGB32_Premultiplied);
    TColor edge = FPen.Color;
    if (FPen.EnableAlternativeColors && FState == CButtonState::mbsDown) edge = FPen.AltPressColor;
    if (FPen.EnableAlternativeColors && FState == CButtonState::mbsEnter) edge = FPen.AltHoverColor;
    // The whole image first takes the edge colour; the body drawn next is inset by the pen width
    // and leaves a border of exactly that width.
    work.fill(ToQColor(edge));
    QPainter painter(&work);

    const TColor body = BodyColor();
    const int p = FPen.Width;
    const QRect bodyRect(p, p, W - 2 * p, H - 2 * p);
    // The gradient is drawn one column at a time: channel = from + ceil((to-from)/n*i). Going from
    // 0 to 255 over n 100, column 50 gets ceil(127.5) = 128.
    if (FGradientSet.Enabled && bodyRect.width() > 0) {
        const TColor start = ColorToRGB(body);
        const TColor end = ColorToRGB(Fade(FGradientSet.Leave, FGradientSet.Enter, FGradientSet.Down));
        const int n = bodyRect.width();
        const auto channel = [n](int from, int to, int i) {
            return std::clamp(from + int(std::ceil(double(to - from) / n * i)), 0, 255);
        };
        for (int i = 0; i < n; ++i) {
            painter.setPen(QColor(channel(GetRValue(start), GetRValue(end), i),
                                  channel(GetGValue(start), GetGValue(end), i),
                                  channel(GetBValue(start), GetBValue(end), i)));
            painter.drawLine(bodyRect.left() + i, bodyRect.top(), bodyRect.left() + i, bodyRect.bottom());
        }
    } else {
        painter.fillRect(bodyRect, ToQColor(body));
    }

    const FaceLayout layout = Layout();
    // The second line takes the text colour before a disabled button greys it.
    const TColor subTextColor = FFlatBT ? Fade(FColors) : Fade(FTextColors);
    const TColor text = CaptionColor();

    if (!layout.IconRect.isEmpty()) {
        const QRect box = layout.IconRect;
        if (!FBitmap.isNull()) {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setOpacity(isEnabled() ? 1.0 : 100 / 255.0);
            painter.drawPixmap(box, FBitmap);
            painter.restore();
        } else {
            // The application's default family is the fallback face for the built-in glyphs; only
            // cicSegoeFluent picks a symbol face.
            QString face = QFont().family();
            QString glyph = IconGlyph(FCIcon, FSegoeIcon);
            if (FCIcon == CButtonIcon::cicSegoeFluent) {
                face = FSegoeMetro ? QStringLiteral("Segoe MDL2 Assets")
                                   : (ThemeManager ? ThemeManager->IconFont() : ChooseIconFont());
                // Without either Segoe face the installed symbol font stands in.
                if (FSegoeMetro && ThemeManager &&
                    ThemeManager->IconFont() == QLatin1String(MaterialIconFont))
                    face = ThemeManager->IconFont();
                glyph = SymbolText(glyph, face);
            }
            // FitFontHeight sizes the glyph font to fit the icon box in both width and height.
            const QFont glyphFont = FXFont(face, FitFontHeight(face, glyph, box.width(), box.height()));
            const QFontMetrics glyphMetrics(glyphFont);
            const int glyphWidth = glyphMetrics.horizontalAdvance(glyph);
            // Without a caption the glyph is centred across the whole button rather than in its
            // box.
            const int x = layout.Caption.isEmpty() ? W / 2 - glyphWidth / 2
                                                   : box.left() + (box.width() - glyphWidth) / 2;
            const int y = box.top() + (box.height() - glyphMetrics.height()) / 2;
            painter.setFont(glyphFont);
            painter.setPen(ToQColor(text));
            // QPainter treats the given point as the baseline, so the ascent is added to turn the
            // box's top into a baseline; the caption and second line do the same.
            painter.drawText(QPoint(x, y + glyphMetrics.ascent()), glyph);
        }
    }

    painter.setFont(layout.CaptionFont);
    painter.setPen(ToQColor(text));
    if (!layout.Caption.isEmpty())
        painter.drawText(layout.TextPos + QPoint(0, QFontMetrics(layout.CaptionFont).ascent()),
                         layout.Caption);
    if (FEnableSubText) {
        painter.setFont(FSubTextFont);
        painter.setPen(ToQColor(subTextColor));
        painter.drawText(layout.SubTextPos + QPoint(0, QFontMetrics(FSubTextFont).ascent()), FSubText);
    }

    if (FUnderLine.Enable) {
        // The underline thickness k also sizes the rounded outline's pen and how far it reaches
        // past the edges.
        const int k = FUnderLine.UnderLineThicknes;
        if (FUnderLine.UnderLineRound) {
            // Only the bottom edge and the lower corners of this outline fall inside the button.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(ToQColor(LineColor()), k));
            painter.setBrush(Qt::NoBrush);
            // The outline starts k above the top, and with k 6 reaches 3 pixels past each side
            // (integer -k/2), so its top is clipped away; its bottom lies at H minus the pen
            // width.
            const QRectF outline(QPointF(-k / 2, -k), QPointF(W + k / 2, H - p));
            painter.drawRoundedRect(outline, FRoundAmount / 2.0, 3 * FRoundAmount / 2.0);
            painter.restore();
        } else {
            // The flat underline's height scales with the button: H 40 and k 6 give 40/50*6 = 4.8,
            // so the line starts at row 36.
            const int top = H - int(H / 50.0 * k);
            painter.fillRect(QRect(QPoint(p, top), QPoint(W - p - 1, H - p - 1)), ToQColor(LineColor()));
        }
    }

    // With odd-even filling, the rectangle minus the rounded rectangle leaves just the four
    // corners, which take the edge colour of the current state.
    if (FTransparent && FRoundAmount > 0) {
        TColor corner = FPen.Color;
        if (FPen.EnableAlternativeColors && FState == CButtonState::mbsEnter) corner = FPen.AltHoverColor;
        if (FPen.EnableAlternativeColors && FState == CButtonState::mbsDown) corner = FPen.AltPressColor;
        // The corners outside the rounded face take the edge colour.
        QPainterPath outside;
        outside.setFillRule(Qt::OddEvenFill);
        outside.addRect(QRectF(0, 0, W, H));
        outside.addRoundedRect(QRectF(0, 0, W, H), FRoundAmount / 2.0, FRoundAmount / 2.0);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(outside, ToQColor(corner));
        painter.restore();
    }
    painter.end();

    QImage composed(W, H, QImage::Format_ARGB32_Premultiplied);
    // The fill shows in the margin a press leaves, so a parent-coloured button seems to shrink
    // into its background.
    composed.fill(ToQColor(ButtonColor()));
    QPainter compose(&composed);
    compose.setRenderHint(QPainter::SmoothPixmapTransform);
    // Left and top take half the offset rounded down, while right and bottom round half to even:
    // FShX 3 gives a left of 1 and a right edge at W-2-1.
    const int left = FShX / 2, top = FShY / 2;
    compose.drawImage(
        QRect(QPoint(left, top), QPoint(W - RoundEven(FShX / 2.0) - 1, H - RoundEven(FShY / 2.0) - 1)), work);
    return composed;
}

void CButton::paintEvent(QPaintEvent*) {
    // Nothing is painted without a parent, while destroying, or at zero size.
    if (parentWidget() == nullptr || FIsDestroy || width() <= 0 || height() <= 0) return;
    // Painting itself rewrites the preset, accent and pen fields before the face is drawn.
    PreparePaint();
    const QImage face = RenderFace();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), face);
}

// Press animation -----------------------------------------------------------

void CButton::StartPress(bool Inwards) {
    if (!FAnimations.PressAnimation) return;
    // Inward presses aim for PAShrinkAmount steps and a release aims back at 0; a negative amount
    // counts as 0.
    FPressTarget = Inwards ? std::max(FAnimations.PAShrinkAmount, 0) : 0;
    // Step sizes are taken only when a press starts from rest, so the release undoes exactly the
    // same amounts. A 110x40 button gives w 2 and h 1, and a 12-point font gives fs 1.
    if (Inwards && FPressDone == 0) {
        w = std::max(1, width() / 40);
        h = std::max(1, height() / 40);
        fs = std::max(1, FFont.pointSize() / 40);
    }
    // Nothing to do when already at the target, for example a release without a press.
    if (FPressDone == FPressTarget) return;
    // Steps are spaced by the timer instead of sleeping, so the window keeps painting.
    FPressTimer.start(std::max(FAnimations.PADelay, 0));
}

void CButton::PressStep() {
    if (FPressDone == FPressTarget) {
        FPressTimer.stop();
        return;
    }
    // Moves one step toward the target; a release during an inward press simply turns the
    // direction around.
    const int direction = FPressDone < FPressTarget ? 1 : -1;
    FPressDone += direction;
    if (FAnimations.PAAnimateEngine == CButtonAnimateEngine::cbneAtDraw) {
        // At-draw presses grow the offsets RenderFace uses by about a fiftieth of the size per
        // step: width 110 gives 2.
        FShX += direction * std::max(1, RoundEven(width() / 50.0));
        FShY += direction * std::max(1, RoundEven(height() / 50.0));
        // Each press step also advances the colour fade by one tick.
        if (FTimeProg < FAnimations.FASpeed) ++FTimeProg;
        repaint();
    } else {
        // The component engine shrinks the font and the widget itself, moving it by half the
        // shrink so it stays centred: w 3 moves x by RoundEven(1.5) = 2 and narrows it by 3.
        FFont.setPointSize(std::max(1, FFont.pointSize() - direction * fs));
        setGeometry(x() + direction * RoundEven(w / 2.0), y() + direction * RoundEven(h / 2.0),
                    width() - direction * w, height() - direction * h);
        repaint();
    }
    // Stopping on the step that reaches the target saves one empty timeout.
    if (FPressDone == FPressTarget) FPressTimer.stop();
}

// Input ---------------------------------------------------------------------

void CButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    ChangeState(CButtonState::mbsEnter, true);
}

void CButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    ChangeState(CButtonState::mbsLeave, true);
}

void CButton::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // Taking focus calls focusInEvent, which sets Enter silently; the Down set next is the state
    // that shows.
    setFocus(Qt::MouseFocusReason);
    ChangeState(CButtonState::mbsDown, true);
    // The release handler reverses this press.
    StartPress(true);
}

void CButton::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // OnClick slots or the dialog's done may delete this button, so the guard is checked before
    // any member is touched again.
    const QPointer<CButton> alive(this);
    // Only a left-button release inside the button clicks; releasing elsewhere just restores the
    // hover state.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
    if (!alive || parentWidget() == nullptr) return;
    ChangeState(CButtonState::mbsEnter, true);
    StartPress(false);
}

void CButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Focus changes show hover and rest states without emitting OnStateChange.
    ChangeState(CButtonState::mbsEnter, false);
}

void CButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    ChangeState(CButtonState::mbsLeave, false);
}

void CButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key press flashes Down with notification, returns silently to Enter, then clicks.
    ChangeState(CButtonState::mbsDown, true);
    ChangeState(CButtonState::mbsEnter, false);
    Click();
}

void CButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Enabling or disabling repaints so the greyed colours appear or go.
    if (event->type() == QEvent::EnabledChange) Invalidate();
}

bool CButton::event(QEvent* event) {
    // Re-attaches the key filter whenever the button moves to another window or is shown.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) WatchWindow();
    return QWidget::event(event);
}

void CButton::WatchWindow() {
    // The filter goes on the top-level window; a button that is itself a window watches nothing.
    QWidget* top = window();
    if (top == this) top = nullptr;
    if (top == FWatchedWindow) return;
    // The old window's filter is removed first, so keys from a window the button has left no
    // longer click it.
    if (FWatchedWindow) FWatchedWindow->removeEventFilter(this);
    FWatchedWindow = top;
    if (top) top->installEventFilter(this);
}

bool CButton::eventFilter(QObject* watched, QEvent* event) {
    // Enter and Escape that no control of the window took: the dialog keys.
    if (watched == FWatchedWindow && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad modifier is ignored so keypad Enter counts, while Ctrl, Shift or Alt with
        // Enter or Escape is passed on.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && ((enter && FDefault) || (key->key() == Qt::Key_Escape && FCancel)) && isEnabled() &&
            isVisible()) {
            Click();
            // Returning true consumes the key, so no later filter and not the window itself sees
            // it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

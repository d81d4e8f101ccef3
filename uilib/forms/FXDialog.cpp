// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FXDialog.h"

#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/forms/FXForm.h"
#include "uilib/forms/FXTitleBar.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXColorStateSets.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// Ties each button kind to its untranslated caption and the modal result its button ends the
// dialog with.
struct ButtonKindEntry {
    FXMsgDlgBtn Kind;
    const char* Caption;
    int Result;
};

// EntryOf indexes this table by the enum's value, so the rows must stay in exactly the FXMsgDlgBtn
// order. The captions are marked for translation here and translated only when a button is built.
const ButtonKindEntry ButtonKinds[] = {
    {FXMsgDlgBtn::Yes, QT_TRANSLATE_NOOP("FXDialog", "Yes"), mrYes},
    {FXMsgDlgBtn::No, QT_TRANSLATE_NOOP("FXDialog", "No"), mrNo},
    {FXMsgDlgBtn::OK, QT_TRANSLATE_NOOP("FXDialog", "Ok"), mrOk},
    {FXMsgDlgBtn::Cancel, QT_TRANSLATE_NOOP("FXDialog", "Cancel"), mrCancel},
    {FXMsgDlgBtn::Abort, QT_TRANSLATE_NOOP("FXDialog", "Abort"), mrAbort},
    {FXMsgDlgBtn::Retry, QT_TRANSLATE_NOOP("FXDialog", "Retry"), mrRetry},
    {FXMsgDlgBtn::Ignore, QT_TRANSLATE_NOOP("FXDialog", "Ignore"), mrIgnore},
    {FXMsgDlgBtn::All, QT_TRANSLATE_NOOP("FXDialog", "All"), mrAll},
    {FXMsgDlgBtn::NoToAll, QT_TRANSLATE_NOOP("FXDialog", "No to All"), mrNoToAll},
    {FXMsgDlgBtn::YesToAll, QT_TRANSLATE_NOOP("FXDialog", "Yes to All"), mrYesToAll},
    {FXMsgDlgBtn::Help, QT_TRANSLATE_NOOP("FXDialog", "Help"), mrHelp},
    {FXMsgDlgBtn::Close, QT_TRANSLATE_NOOP("FXDialog", "Close"), mrClose},
};

// Looks the row up by position. For example, FXMsgDlgBtn::OK has the value 2, so it reads the
// third row, {OK, "Ok", mrOk}.
const ButtonKindEntry& EntryOf(FXMsgDlgBtn kind) {
    return ButtonKinds[static_cast<int>(kind)];
}

// Text longer than this many characters wraps at LongLineLimit average widths.
constexpr int ShortTextLimit = 80;
// A text of 200 characters wraps at 65 average character widths. A text of 30 characters keeps a
// width of 30 and stays on one line.
constexpr int LongLineLimit = 65;
// The window is never narrower than this, even for a short text.
constexpr int MinimumWidth = 300;

// Every published colour of one palette onto another.
void CopyProperties(const QObject& from, QObject& to) {
    // The property list is taken from the source's class and written onto the target, so both
    // objects are expected to be of the same class.
    const QMetaObject* meta = from.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // objectName is skipped so that the target keeps its own name.
        if (property.isWritable() && qstrcmp(property.name(), "objectName") != 0)
            property.write(&to, property.read(&from));
    }
}

// The design button's look, which every button of the dialog takes.
void CopyLook(const FXButton& design, FXButton& button) {
    // Each button gets its own copies of the design's colour sets, so later changes to the design
    // reach only dialogs built after them.
    CopyProperties(*design.CustomColors(), *button.CustomColors());
    CopyProperties(*design.CustomButtonColors(), *button.CustomButtonColors());
    button.setFont(design.font());
    button.setWordWrap(design.WordWrap());
    button.setImageLayout(design.ImageLayout());
    button.setLayoutHorizontal(design.LayoutHorizontal());
    button.setLayoutVertical(design.LayoutVertical());
    button.setButtonKind(design.ButtonKind());
    button.setRoundness(design.Roundness());
}

} // namespace

// Gives the caption translated in the "FXDialog" context, the same context the table marks it in.
QString DialogButtonCaption(FXMsgDlgBtn kind) {
    return QCoreApplication::translate("FXDialog", EntryOf(kind).Caption);
}
// Gives the modal result the button of this kind ends the run with, for example mrYes (6) for Yes.
int DialogButtonResult(FXMsgDlgBtn kind) {
    return EntryOf(kind).Result;
}

// The dialog's window: Escape, Enter and a close request go to the dialog, so
// that every way out ends the modal run with a result.
class FXDialogForm : public FXForm {
  public:
    // Holds a reference, so the dialog object must outlive its window. The dialog deletes the
    // window itself.
    explicit FXDialogForm(FXDialogBox& dialog) : FDialog(dialog) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Any modifier other than the keypad flag, as in Shift+Enter, leaves the key to the base
        // form.
        if (event->modifiers() & ~Qt::KeypadModifier) {
            FXForm::keyPressEvent(event);
            return;
        }
        switch (event->key()) {
        case Qt::Key_Escape:
            FDialog.EscapePressed();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            FDialog.EnterPressed();
            return;
        default:
            FXForm::keyPressEvent(event);
        }
    }
    void closeEvent(QCloseEvent* event) override {
        // Closed by the window system: the platform's answer for a closed dialog.
        if (FDialog.FResult == mrNone) FDialog.Finish(mrCancel);
        // The base form still handles the close after the result is set.
        FXForm::closeEvent(event);
    }

  private:
    FXDialogBox& FDialog;
};

FXDialogBox::FXDialogBox() {
    // The face comes from the theme manager's form font, or from the application font when there
    // is no theme manager. The title uses it at 14 pt bold, the text at 11 pt.
    const QString face = ThemeManager != nullptr ? ThemeManager->FormFont() : QApplication::font().family();
    FTitleFont = QFont(face);
    FTitleFont.setPointSize(14);
    FTitleFont.setBold(true);
    FTextFont = QFont(face);
    FTextFont.setPointSize(11);
    FButtonDesign = std::make_unique<FXButton>();
}

// FForm is null after a modal run or a Picture. Otherwise this frees a window that was built but
// never run.
FXDialogBox::~FXDialogBox() {
    delete FForm;
}

void FXDialogBox::BuildWindow() {
    // Building again replaces any earlier window.
    delete FForm;
    FForm = new FXDialogForm(*this);
    // RunModal and Picture delete the window themselves. If closing freed it, their later accesses
    // would reach a deleted widget.
    FForm->setAttribute(Qt::WA_DeleteOnClose, false);
    // A message window has neither minimise nor maximise nor close: it ends
    // through its buttons and Escape.
    FForm->setWindowFlag(Qt::Tool, true);
    FForm->setResizable(false);
    FForm->setWindowTitle(QString());
    // The close button is hidden because Escape or the buttons end the dialog.
    if (FXTitleBar* bar = FForm->TitleBar()) bar->CloseButton()->hide();
    FForm->setMinimumWidth(MinimumWidth);
    // Without a title, screen readers get the first 80 characters of the text as the name.
    FForm->setAccessibleName(FTitle.isEmpty() ? FText.left(ShortTextLimit) : FTitle);
    FForm->setAccessibleDescription(FText);
    // The form's colour is kept here as the base for the footer's darker shade.
    FFormColor = FForm->FormColor();

    FForm->setFont(FTextFont);
    const QFontMetrics text(FTextFont);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters give the average character width. If they measure 364 pixels, x is 7. y is
    // the full line height of the text font.
    FDialogUnits = QPoint(text.horizontalAdvance(letters) / 52, text.height());
    const int x = FDialogUnits.x();
    const int y = FDialogUnits.y();

    FTitlebarHeight = FForm->GetTitlebarHeight();
    int clientHeight = FTitlebarHeight;
    int clientWidth = 0;

    if (PromptCreation) {
        const int length = int(FText.size());
        // A length of 0 still gives a limit of 1, so the wrap width is never zero.
        const int lineLimit = length > ShortTextLimit ? LongLineLimit : std::max(length, 1);
        const QFontMetrics title(FTitleFont);

        FMainPrompt = new FXTextBox(FForm);
        FMainPrompt->setObjectName(QStringLiteral("MainPrompt"));
        FMainPrompt->setFont(FTitleFont);
        FMainPrompt->setWordWrap(false);
        FMainPrompt->setAutoSize(false);
        FMainPrompt->setText(FTitle);
        // The title starts three average widths from the left and one line below the title bar. An
        // empty title gets a zero-sized box.
        const QRect titleRect(3 * x, FTitlebarHeight + y,
                              FTitle.isEmpty() ? 0 : title.horizontalAdvance(FTitle) + 2,
                              FTitle.isEmpty() ? 0 : title.height());
        FMainPrompt->setGeometry(titleRect);
        FMainPrompt->setVisible(!FTitle.isEmpty());

        FPrompt = new FXTextBox(FForm);
        FPrompt->setObjectName(QStringLiteral("Prompt"));
        FPrompt->setFont(FTextFont);
        FPrompt->setWordWrap(true);
        FPrompt->setAutoSize(false);
        FPrompt->setLayoutVertical(FXLayout::Center);
        FPrompt->setText(FText);
        const int maximumWidth = lineLimit * x;
        // The height of 100000 leaves the wrap unbounded vertically, so the rectangle's height is
        // the height of all wrapped lines. With x = 7 and 65 widths, lines break at 455 pixels.
        QRect wrapped = text.boundingRect(QRect(0, 0, maximumWidth, 100000), Qt::TextWordWrap, FText);
        // The text box is at least as wide as the title, so a long title is never cut.
        const int promptWidth = std::max(wrapped.width() + 2, titleRect.width());
        // The title and the text are separated by half a line.
        const int promptTop = FTitle.isEmpty() ? titleRect.top() : titleRect.bottom() + 1 + y / 2;
        FPrompt->setGeometry(3 * x, promptTop, promptWidth, wrapped.height() + 2);

        // One line of space is left below the text. The width repeats the left margin of 3x on the
        // right.
        clientHeight = FPrompt->geometry().bottom() + 1 + y;
        clientWidth = 2 * FPrompt->x() + FPrompt->width();
    }

    if (HasButtons) {
        // The buttons are 80% of the design button's preferred height. The offset is half a line
        // rounded up: a line height of 17 gives 9.
        FButtonHeight = int(FButtonDesign->sizeHint().height() * 0.8);
        FButtonOffset = (y + 1) / 2;
        FFooter = new QWidget(FForm);
        FFooter->setObjectName(QStringLiteral("Footer"));
        FFooter->setAutoFillBackground(true);
        QPalette palette = FFooter->palette();
        // The strip is the form's colour with its lightness lowered by 10.
        palette.setColor(QPalette::Window, ToQColor(ChangeLightness(FFormColor, -10)));
        FFooter->setPalette(palette);
        // The strip keeps its shade of the form's colour when the theme changes while it is open.
        QWidget* footer = FFooter;
        FXForm* form = FForm;
        QObject::connect(FForm, &FXForm::OnThemeChange, FFooter, [footer, form] {
            QPalette shaded = footer->palette();
            shaded.setColor(QPalette::Window, ToQColor(ChangeLightness(form->FormColor(), -10)));
            footer->setPalette(shaded);
        });
        // The footer sits below the text rather than over its last line.
        clientHeight += FButtonHeight + 2 * FButtonOffset;
    }
    // The width is not yet final: Prepare can still widen the window for its buttons.
    FForm->resize(std::max(clientWidth, MinimumWidth), clientHeight);
    FitFooter();
}

// Pins the strip to the bottom edge across the full width. It has to run again after every resize
// of the window.
void FXDialogBox::FitFooter() {
    if (FFooter == nullptr) return;
    const int height = FButtonHeight + 2 * FButtonOffset;
    FFooter->setGeometry(0, FForm->height() - height, FForm->width(), height);
}

// FLoop is set only during a run. A Finish called before the loop starts still records the result,
// and RunModal then skips the loop.
void FXDialogBox::Finish(int result) {
    FResult = result;
    if (FForm) FForm->hide();
    if (FLoop) FLoop->quit();
}

void FXDialogBox::EscapePressed() {
    Finish(mrCancel);
}
void FXDialogBox::EnterPressed() {}

// Needs a window from BuildWindow or Prepare. It deletes that window before returning, so every
// run needs a fresh build.
int FXDialogBox::RunModal() {
    FForm->setFixedSize(FForm->size());
    if (!FScreenCenter) {
        QRect around;
        if (FParent && FParent->isVisible())
            around = FParent->frameGeometry();
        else if (QWidget* main = QApplication::activeWindow(); main && main != FForm)
            around = main->frameGeometry();
        else if (QScreen* screen = QGuiApplication::primaryScreen())
            around = screen->availableGeometry();
        // With a parent of 1000×800 at the origin and a window of 400×200, the window moves to
        // (300, 300).
        if (around.isValid())
            FForm->move(around.center().x() - FForm->width() / 2, around.center().y() - FForm->height() / 2);
    }
    // A visible parent form is dimmed for the run. The dimming is switched off afterwards even if
    // the parent was hidden meanwhile.
    auto* smoked = qobject_cast<FXForm*>(FParent.data());
    if (smoked && smoked->isVisible()) smoked->setSmokeEffect(true);
    FResult = mrNone;
    QEventLoop loop;
    FLoop = &loop;
    FForm->setWindowModality(Qt::ApplicationModal);
    FForm->show();
    FForm->activateWindow();
    if (FResult == mrNone) loop.exec(QEventLoop::DialogExec);
    FLoop = nullptr;
    if (smoked) smoked->setSmokeEffect(false);
    FForm->hide();
    // The click that ended the run has returned by now: quitting the loop
    // only takes effect once its handler is done.
    delete FForm;
    FForm = nullptr;
    // The text boxes and the footer were children of the deleted window, so these pointers are
    // cleared with it.
    FMainPrompt = FPrompt = nullptr;
    FFooter = nullptr;
    return FResult;
}

// Clearing FCreated afterwards makes Button return null once the buttons are gone with the window.
int FXDialog::Execute() {
    Prepare();
    const int result = RunModal();
    FCreated.clear();
    return result;
}

QPixmap FXDialog::Picture() {
    Prepare();
    // The window is laid out and painted off screen, so grab gets a picture without anything
    // appearing.
    FForm->setAttribute(Qt::WA_DontShowOnScreen);
    FForm->show();
    const QPixmap picture = FForm->grab();
    delete FForm;
    FForm = nullptr;
    FMainPrompt = FPrompt = nullptr;
    FFooter = nullptr;
    FCreated.clear();
    return picture;
}

void FXDialog::Prepare() {
    FCreated.clear();
    BuildWindow();
    // The window is first widened by one offset to give the right-hand margin of the button row.
    FForm->resize(FForm->width() + FButtonOffset, FForm->height());
    FitFooter();

    const QFontMetrics design(FButtonDesign->font());
    // Buttons are placed right to left in table order. With a width of 300 and an offset of 9, x
    // starts at 282 and a 90-pixel button lands at 183. x then moves to 183, and the next button
    // goes to its left.
    int x = FForm->width() - 2 * FButtonOffset;
    const int top = FForm->height() - FButtonHeight - FButtonOffset;
    std::vector<FXButton*> inOrder;
    for (const ButtonKindEntry& entry : ButtonKinds) {
        if (!FButtons.count(entry.Kind)) continue;
        auto* button = new FXButton(FForm);
        const QString caption = QCoreApplication::translate("FXDialog", entry.Caption);
        button->setAnimation(false);
        CopyLook(*FButtonDesign, *button);
        button->setText(caption);
        button->setModalResult(entry.Result);
        // A caption 60 pixels wide gives 110. Short captions still get 90.
        const int width = std::max(90, design.horizontalAdvance(caption) + 50);
        button->setGeometry(x - width - FButtonOffset, top, width, FButtonHeight);
        x -= width + FButtonOffset;
        // A button with mrNone would not end the run when clicked.
        QObject::connect(button, &FXButton::OnClick, FForm, [this, button] {
            if (button->ModalResult() != mrNone) Finish(button->ModalResult());
        });
        FCreated[entry.Kind] = button;
        inOrder.push_back(button);
    }
    // A negative x means the leftmost button starts left of the window. With x = −40 and an offset
    // of 9, the window widens by 49 and the leftmost button moves to 9.
    if (x < 0) {
        // The buttons need more room than the text: widen and move them all.
        const int grow = -x + FButtonOffset;
        FForm->resize(FForm->width() + grow, FForm->height());
        for (FXButton* button : inOrder)
            button->move(button->x() + grow, button->y());
        FitFooter();
    }
    // The footer was created before the buttons. Raising them keeps them drawn over the strip.
    for (FXButton* button : inOrder)
        button->raise();

    if (FXButton* cancel = Button(FXMsgDlgBtn::Cancel)) cancel->setCancel(true);
    if (FXButton* ok = Button(FXMsgDlgBtn::OK))
        ok->setDefault(true);
    else if (FXButton* yes = Button(FXMsgDlgBtn::Yes))
        yes->setDefault(true);
    // All, else YesToAll, else the first button in table order is marked default as well, so more
    // than one button can carry the Accent look.
    if (!inOrder.empty()) {
        FXButton* second = Button(FXMsgDlgBtn::All);
        if (!second) second = Button(FXMsgDlgBtn::YesToAll);
        if (!second) second = inOrder.front();
        second->setDefault(true);
    }
    for (FXButton* button : inOrder)
        if (button->Default()) button->setButtonKind(FXButtonKind::Accent);

    // Tab walks the buttons as they read, left to right.
    for (auto it = inOrder.rbegin(); it != inOrder.rend() && std::next(it) != inOrder.rend(); ++it)
        QWidget::setTabOrder(*it, *std::next(it));
    // The key focus starts on the button Enter would press.
    if (FXButton* initial = DefaultButton()) initial->setFocus(Qt::OtherFocusReason);
}

// FCreated holds buttons only between Prepare and the end of Execute or Picture.
FXButton* FXDialog::Button(FXMsgDlgBtn kind) const {
    const auto found = FCreated.find(kind);
    return found == FCreated.end() ? nullptr : found->second;
}

FXButton* FXDialog::EscapeButton() const {
    for (FXMsgDlgBtn kind : {FXMsgDlgBtn::Cancel, FXMsgDlgBtn::No, FXMsgDlgBtn::OK})
        if (FXButton* button = Button(kind)) return button;
    return nullptr;
}

// After OK and Yes, the first button in table order that is marked default is chosen.
FXButton* FXDialog::DefaultButton() const {
    for (FXMsgDlgBtn kind : {FXMsgDlgBtn::OK, FXMsgDlgBtn::Yes})
        if (FXButton* button = Button(kind)) return button;
    for (const ButtonKindEntry& entry : ButtonKinds)
        if (FXButton* button = Button(entry.Kind); button && button->Default()) return button;
    return nullptr;
}

// Escape presses Cancel, No or OK if there is one. Otherwise it ends the run with mrCancel
// directly.
void FXDialog::EscapePressed() {
    if (FXButton* button = EscapeButton())
        button->Click();
    else
        Finish(mrCancel);
}

// The base class ignores Enter. Here it presses the default button, if any.
void FXDialog::EnterPressed() {
    if (FXButton* button = DefaultButton()) button->Click();
}

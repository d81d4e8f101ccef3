// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/TUninstaller.h"

#include "uninstaller/SelfDelete.h"
#include "uninstaller/UninstallProcedure.h"

#include "platform/ProcessSignal.h"

#include "uilib/animation/TIntAni.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/controls/FXPanel.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/forms/FXTitleBar.h"
#include "uilib/legacy/CProgress.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXThemeManager.h"
#include "uilib/theme/PlainPalette.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace {

// The window's design, in pixels of the client area below the title bar.
constexpr int ClientWidth = 734;
constexpr int ClientHeight = 461;
constexpr int CoverWidth = 225;
constexpr int ContainerWidth = 478;
constexpr int ContainerHeight = 348;
// Centres the page container in the space right of the cover: 225 + (734 − 225 − 478) / 2 = 225 +
// 15 = 240, since integer division drops the half pixel.
constexpr int ContainerLeft = CoverWidth + (ClientWidth - CoverWidth - ContainerWidth) / 2;
constexpr int ContainerTop = 24;
constexpr int NavigationWidth = 120;
constexpr int NavigationHeight = 35;
// Serves as the gap between the navigation button and the window's right and bottom edges, and as
// the padding on each side of a button's caption.
constexpr int NavigationMargin = 16;

// Builds a fixed-size text box at `geometry`, with its text starting at the top. Pass `wrap` false
// for one-line labels that must not break.
FXTextBox* Text(QWidget* parent, const QString& text, const QRect& geometry, bool wrap = true) {
    auto* box = new FXTextBox(parent);
    box->setAutoSize(false);
    box->setWordWrap(wrap);
    box->setLayoutVertical(FXLayout::Beginning);
    box->setText(text);
    box->setGeometry(geometry);
    return box;
}

// What a button needs for its caption with room on both sides.
int CaptionWidth(const FXButton* button) {
    // The caption's advance plus one margin on each side; a caption 80 px wide needs 80 + 32 = 112
    // px.
    return QFontMetrics(button->font()).horizontalAdvance(button->Text()) + 2 * NavigationMargin;
}

} // namespace

// The cover on the left: a gradient of the accent colour with the program's
// name, redrawn when the theme or the accent changes.
class CoverPicture : public QWidget {
  public:
    // Opaque painting is declared because paintEvent fills the whole rectangle, so Qt need not
    // clear the background first.
    CoverPicture(QWidget* parent, const QString& name) : QWidget(parent), FName(name) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAccessibleName(name);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Without a theme manager the cover falls back to a fixed accent and the light variant.
        const TColor accent = ThemeManager != nullptr ? ThemeManager->AccentColor() : 0xD47800;
        const bool dark = ThemeManager != nullptr && ThemeManager->DarkTheme();
        // The gradient runs from the top left to a point 40% across the bottom, so it is mostly
        // vertical with a slight slant.
        QLinearGradient gradient(0, 0, width() * 0.4, height());
        // Light theme: the top is 20 lighter than the accent and the bottom 30 darker. Dark theme:
        // the top is 10 darker and the bottom 60 darker.
        gradient.setColorAt(0, ToQColor(ChangeLightness(accent, dark ? -10 : 20)));
        gradient.setColorAt(1, ToQColor(ChangeLightness(accent, dark ? -60 : -30)));
        painter.fillRect(rect(), gradient);
        painter.setRenderHint(QPainter::Antialiasing);
        // Three receding rings: something leaving, drawn without a picture file.
        painter.setPen(Qt::NoPen);
        // The rings measure 150, 110 and 70 px, with alpha 40, 28 and 16. All are centred across
        // the width at 36% of the height. The smaller ones overlap the larger, so the centre
        // builds up the most white.
        for (int ring = 0; ring < 3; ++ring) {
            painter.setBrush(QColor(255, 255, 255, 40 - ring * 12));
            const int size = 150 - ring * 40;
            painter.drawEllipse(QRectF(width() / 2.0 - size / 2.0, height() * 0.36 - size / 2.0, size, size));
        }
        painter.setPen(Qt::white);
        QFont font = this->font();
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        // The name starts at 62% of the height. It is wrapped into a 90 px band with 16 px left
        // free on either side.
        const QRect label(16, int(height() * 0.62), width() - 32, 90);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, FName);
        font.setBold(false);
        font.setPixelSize(14);
        painter.setFont(font);
        // The "Uninstaller" line sits 40 px above the bottom edge.
        painter.drawText(QRect(16, height() - 40, width() - 32, 24), Qt::AlignHCenter | Qt::AlignVCenter,
                         QCoreApplication::translate("TUninstaller", "Uninstaller"));
    }

  private:
    QString FName;
};

// Builds the five pages inside the container, then the shared navigation buttons and the timers,
// and only then calls GoToPage. GoToPage reads FPages, the check box and the buttons, so all of
// them must exist before it runs.
TUninstaller::TUninstaller(TUninstallProcedure& procedure, int startPage, QWidget* parent)
    : FXForm(parent), FProcedure(procedure) {
    const QString appName = FProcedure.AppOptions().AppName;
    setWindowTitle(QStringLiteral("%1 Uninstaller").arg(appName));
    setAccessibleName(windowTitle());
    // A single fixed border with only Close: the design's size, never resized,
    // maximised or minimised.
    setResizable(false);
    // The title bar may be absent, and then there is nothing to configure.
    if (FXTitleBar* bar = TitleBar()) bar->setMinimisable(false);
    const int top = GetTitlebarHeight();
    // The design sizes exclude the title bar, so its height is added. With a 32 px bar the window
    // is fixed at 734 × 493.
    setFixedSize(ClientWidth, ClientHeight + top);
    // Places the window's centre on the centre of the screen's available area.
    if (const QScreen* place = screen()) move(place->availableGeometry().center() - rect().center());

    FCover = new CoverPicture(this, appName);
    FCover->setGeometry(0, top, CoverWidth, ClientHeight);

    FPanels_Container = new QWidget(this);
    FPanels_Container->setObjectName(QStringLiteral("Panels_Container"));
    FPanels_Container->setGeometry(ContainerLeft, top + ContainerTop, ContainerWidth, ContainerHeight);

    const int textWidth = ContainerWidth;
    FXPanel* welcome =
        MakePage(Page_Welcome,
                 QCoreApplication::translate("TUninstaller", "Welcome to the %1 uninstaller").arg(appName),
                 QCoreApplication::translate(
                     "TUninstaller", "This application will help you uninstall this program from your "
                                     "computer and automatically remove any leftover files. To continue "
                                     "press Uninstall."));
    // The welcome page's heading, found by the object name MakePage gives every heading.
    FProgram_Title = welcome->findChild<FXTextBox*>(QStringLiteral("Heading"));
    FOption_RemoveProgramData = new FXCheckBox(welcome);
    FOption_RemoveProgramData->setObjectName(QStringLiteral("Option_RemoveProgramData"));
    FOption_RemoveProgramData->setText(
        QCoreApplication::translate("TUninstaller", "Remove leftover program data"));
    FOption_RemoveProgramData->setChecked(true);
    FOption_RemoveProgramData->setGeometry(0, 170, ContainerWidth, 32);
    // The option is shown only when the data folder exists. Hidden, it still keeps the checked
    // state that GoToPage copies into the options.
    FOption_RemoveProgramData->setVisible(QFileInfo(FProcedure.AppOptions().AppDataPath).isDir());

    FXPanel* processes =
        MakePage(Page_Processes,
                 QCoreApplication::translate("TUninstaller", "The following processes need to be closed"),
                 QCoreApplication::translate(
                     "TUninstaller", "The following processes are keeping the uninstallation from "
                                     "continuing. Please save any work you may have, and close them."));
    // Placeholder text; GoToPage writes the running program's file name here before showing this
    // page.
    FProcess_Name = Text(processes, QStringLiteral("application.exe"), QRect(0, 170, textWidth, 28), false);
    FProcess_Name->setObjectName(QStringLiteral("Process_Name"));
    QFont bold = FProcess_Name->font();
    bold.setBold(true);
    FProcess_Name->setFont(bold);
    FNavigation_Terminate = new FXButton(processes);
    FNavigation_Terminate->setObjectName(QStringLiteral("Navigation_Terminate"));
    FNavigation_Terminate->setText(QCoreApplication::translate("TUninstaller", "Terminate All"));
    // At least 140 px wide, wider when the translated caption needs it.
    FNavigation_Terminate->setGeometry(0, 210, std::max(140, CaptionWidth(FNavigation_Terminate)),
                                       NavigationHeight);
    connect(FNavigation_Terminate, &FXButton::OnClick, this, &TUninstaller::Navigation_TerminateClick);
    // The status text fills the rest of the page below 260, which is 88 px.
    FTerminate_Status = Text(processes, QString(), QRect(0, 260, textWidth, ContainerHeight - 260));
    FTerminate_Status->setObjectName(QStringLiteral("Terminate_Status"));
    // Polls every 250 ms, so TerminateWatchTick's 20 waits come to about five seconds.
    FTerminateWatch = new QTimer(this);
    FTerminateWatch->setInterval(250);
    connect(FTerminateWatch, &QTimer::timeout, this, &TUninstaller::TerminateWatchTick);

    FXPanel* uninstall =
        MakePage(Page_Uninstall, QCoreApplication::translate("TUninstaller", "Uninstalling...."), QString());
    const char* steps[] = {"| Preparing", "| Deleting Files", "| Removing Record"};
    // Three equal columns across the 478 px width: 478 / 3 = 159, so the labels start at 0, 159
    // and 318.
    for (int i = 0; i < 3; ++i)
        Text(uninstall, QString::fromUtf8(steps[i]), QRect(i * textWidth / 3, 84, textWidth / 3, 24), false);
    FUninstall_Progress = new CProgress(uninstall);
    FUninstall_Progress->setObjectName(QStringLiteral("Uninstall_Progress"));
    FUninstall_Progress->setAccessibleName(QCoreApplication::translate("TUninstaller", "Uninstall progress"));
    FUninstall_Progress->setGeometry(0, 116, textWidth, 20);
    FUninstall_Progress->SetValue(0, true);
    PaceHighlightPerFrame(*FUninstall_Progress);
    FUninstall_Status = Text(uninstall, QString(), QRect(0, 150, textWidth, 60));
    FUninstall_Status->setObjectName(QStringLiteral("Uninstall_Status"));

    MakePage(Page_Success, QCoreApplication::translate("TUninstaller", "The program has been uninstalled!"),
             QCoreApplication::translate("TUninstaller",
                                         "The program has been removed from your computer successfully!"));
    FXPanel* fail =
        MakePage(Page_Fail, QCoreApplication::translate("TUninstaller", "We could not uninstall the program"),
                 QCoreApplication::translate(
                     "TUninstaller",
                     "Try checking if any of the files are open and close them if they are. You can then "
                     "try to uninstall the program again. If it still doesn't work, please restart your "
                     "computer and try again."));
    // What went wrong, so the user knows what stayed behind.
    FFail_Reasons = Text(fail, QString(), QRect(0, 150, textWidth, ContainerHeight - 150));
    FFail_Reasons->setObjectName(QStringLiteral("Fail_Reasons"));

    // Pages 2 to 5 wait hidden; the welcome page lies beneath whatever comes to the front.
    for (int page = Page_Processes; page <= Page_Fail; ++page)
        FPages[page - 1]->hide();

    // The two navigation buttons share one rectangle; GoToPage shows at most one of them, and
    // neither on the uninstall page.
    FNavigation_Uninstall = new FXButton(this);
    FNavigation_Uninstall->setObjectName(QStringLiteral("Navigation_Uninstall"));
    FNavigation_Uninstall->setText(QCoreApplication::translate("TUninstaller", "Uninstall"));
    // NavClicker acts on tags: 2 moves to the next page, 3 closes the window.
    FNavigation_Uninstall->setTag(2);
    FNavigation_Uninstall->setButtonKind(FXButtonKind::Accent);
    FNavigation_Close = new FXButton(this);
    FNavigation_Close->setObjectName(QStringLiteral("Navigation_Close"));
    FNavigation_Close->setText(QCoreApplication::translate("TUninstaller", "Close"));
    FNavigation_Close->setTag(3);
    // Both in one place at the bottom right, as wide as the longer caption
    // needs (a translation), never narrower than designed.
    const int navigationWidth =
        std::max({NavigationWidth, CaptionWidth(FNavigation_Uninstall), CaptionWidth(FNavigation_Close)});
    // With the designed 120 px width the rectangle starts at x = 734 − 16 − 120 = 598 and y = top
    // + 461 − 16 − 35 = top + 410.
    const QRect navigation(ClientWidth - NavigationMargin - navigationWidth,
                           top + ClientHeight - NavigationMargin - NavigationHeight, navigationWidth,
                           NavigationHeight);
    FNavigation_Uninstall->setGeometry(navigation);
    FNavigation_Close->setGeometry(navigation);
    for (FXButton* button : {FNavigation_Uninstall, FNavigation_Close})
        connect(button, &FXButton::OnClick, this, [this, button] { NavClicker(button->Tag()); });

    // One tick a second; each tick moves the removal on by one step, see UninstallTickTimer.
    FUninstallTick = new QTimer(this);
    FUninstallTick->setInterval(1000);
    connect(FUninstallTick, &QTimer::timeout, this, &TUninstaller::UninstallTickTimer);

    GoToPage(startPage);
    // ThemeChanged is also called directly, so the palette and the progress colours apply before
    // any theme change arrives.
    connect(this, &FXForm::OnThemeChange, this, &TUninstaller::ThemeChanged);
    UpdateTheme(true);
    ThemeChanged();
}

TUninstaller::~TUninstaller() {
    // A slide still running holds only guarded pointers; stopping the timer
    // keeps a last tick from reaching a half-destroyed window.
    FUninstallTick->stop();
}

// Pages are numbered by their tag, and FPages is indexed by tag minus one; PageWidget and the
// hiding loop rely on that. The heading sits at the top, and the optional text runs from y 52 to
// 152; the controls a page adds start at y 150 or below.
FXPanel* TUninstaller::MakePage(int tag, const QString& heading, const QString& text) {
    auto* page = new FXPanel(FPanels_Container);
    page->setObjectName(QStringLiteral("Page_%1").arg(tag));
    page->setProperty("Tag", tag);
    page->setGeometry(0, 0, ContainerWidth, ContainerHeight);
    page->setAccessibleName(heading);
    FXTextBox* title = Text(page, heading, QRect(0, 0, ContainerWidth, 40), false);
    title->setObjectName(QStringLiteral("Heading"));
    if (ThemeManager != nullptr) {
        // A heading longer than a line (a long name, a translation) takes a
        // smaller size, down to the text's, and then two lines, rather than
        // being cut off.
        QFont font = FXFont(ThemeManager->FormFont(), ThemeManager->LargeFontHeight());
        const int smallest = FXFont(ThemeManager->FormFont(), ThemeManager->FormFontHeight()).pixelSize();
        // Shrinks one pixel at a time while the heading is too wide, never below the form font's
        // size. If it is still too wide at that size, the next line turns on wrapping.
        while (font.pixelSize() > smallest && QFontMetrics(font).horizontalAdvance(heading) > ContainerWidth)
            font.setPixelSize(font.pixelSize() - 1);
        title->setFont(font);
        title->setWordWrap(QFontMetrics(font).horizontalAdvance(heading) > ContainerWidth);
    }
    if (!text.isEmpty()) Text(page, text, QRect(0, 52, ContainerWidth, 100));
    FPages[tag - 1] = page;
    return page;
}

FXPanel* TUninstaller::PageWidget(int page) const {
    // Returns null for any number outside the pages, such as NoPage, so a first call to GoToPage
    // may have no old page.
    return page >= Page_Welcome && page <= Page_Fail ? FPages[page - 1] : nullptr;
}

void TUninstaller::ThemeChanged() {
    // Message boxes and other plain widgets over the window read its palette.
    ApplyThemedPlainPalette(*this);
    // Only the background of the progress colours is replaced; the other colours stay as the
    // control had them.
    CProgressColors progress = FUninstall_Progress->Colors();
    progress.Background = ThemeManager->SystemColor()->BackGroundInterior();
    FUninstall_Progress->setColors(progress);
    // The cover follows the accent.
    FCover->update();
}

void TUninstaller::GoToPage(int page) {
    // Numbers outside the pages, NoPage included, are ignored. NextPage returns NoPage precisely
    // to make a click do nothing.
    if (page <= NoPage || page > Page_Fail) return;
    // While a blocking process runs, the uninstall page is swapped for the processes page. The
    // recursive call does not come back here, because it asks for Page_Processes.
    if (page == Page_Uninstall && FProcedure.FindRunningProcess()) {
        FProcess_Name->setText(QFileInfo(FProcedure.AppOptions().ExeLocation).fileName());
        GoToPage(Page_Processes);
        return;
    }
    if (page == Page_Welcome)
        FOption_RemoveProgramData->setChecked(FProcedure.AppOptions().RemoveProgramData);
    if (page == Page_Uninstall) {
        // A hidden check box still holds the choice the report and the options made.
        FProcedure.AppOptions().RemoveProgramData = FOption_RemoveProgramData->Checked();
        FUninstallTick->start();
    }
    if (page == Page_Fail) {
        QStringList reasons;
        for (const QString& failure : FProcedure.Failures())
            reasons << QStringLiteral("• ") + failure.left(1).toUpper() + failure.mid(1);
        FFail_Reasons->setText(reasons.join(u'\n'));
    }
    FXPanel* old = PageWidget(FCurrentPage);
    FXPanel* next = PageWidget(page);
    FCurrentPage = page;
    FNavigation_Uninstall->setVisible(page == Page_Welcome || page == Page_Processes);
    FNavigation_Close->setVisible(page == Page_Success || page == Page_Fail);
    // Enter goes on with the flow: the page's navigation button takes the focus.
    for (FXButton* button : {FNavigation_Uninstall, FNavigation_Close})
        if (button->isVisibleTo(this)) button->setFocus(Qt::OtherFocusReason);
    // Moving to the page already shown slides it in again without hiding it.
    if (old == next) old = nullptr;
    SlideIn(next, old);
}

// The new page is raised, placed just right of the container and shown, then animated into place.
// The old page is hidden only when the slide ends. FSlides counts the slides still running.
void TUninstaller::SlideIn(FXPanel* page, FXPanel* old) {
    const int width = FPanels_Container->width();
    page->raise();
    page->move(width, 0);
    page->show();
    ++FSlides;
    // Guarded pointers let the animation's callbacks skip a page or a window destroyed while the
    // slide ran.
    QPointer<FXPanel> moving(page);
    QPointer<FXPanel> leaving(old);
    QPointer<TUninstaller> self(this);
    auto* animation = new TIntAni(
        true, TAniKind::akIn, TAniFunctionKind::afkSine, width, -width,
        [moving](int value) {
            if (moving) moving->move(value, 0);
        },
        [moving, leaving, self] {
            // The page ends exactly at the left edge, whatever value the last frame left it at.
            if (moving) moving->move(0, 0);
            // A page that came back to the front meanwhile stays.
            if (leaving && self && self->PageWidget(self->FCurrentPage) != leaving) leaving->hide();
            if (self) --self->FSlides;
        });
    animation->setDuration(SlideDuration);
    animation->setStep(20);
    animation->Start();
}

// The welcome page goes straight to the uninstall page; GoToPage diverts to the processes page if
// something is running. On the processes page a process still running yields NoPage, so pressing
// Uninstall does nothing.
int TUninstaller::NextPage(int page) {
    switch (page) {
    case Page_Welcome:
        return Page_Uninstall;
    case Page_Processes:
        return FProcedure.FindRunningProcess() ? NoPage : Page_Uninstall;
    default:
        return page + 1;
    }
}

void TUninstaller::NavClicker(int tag) {
    if (tag == 2)
        GoToPage(NextPage(FCurrentPage));
    else if (tag == 3)
        close();
}

void TUninstaller::Navigation_TerminateClick() {
    const TProcess& process = FProcedure.FoundProcess();
    // On failure errno is read right after KillProcess, before any other call can change it.
    if (!process.KillProcess()) {
        FTerminate_Status->setText(
            QCoreApplication::translate("TUninstaller",
                                        "%1 could not be asked to close: %2. Close it yourself, then "
                                        "press Uninstall.")
                .arg(process.Module, QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    FTerminate_Status->setText(
        QCoreApplication::translate("TUninstaller", "Asking %1 to close…").arg(process.Module));
    // Each press restarts the wait count, so a second press gives the program another five
    // seconds.
    FTerminateWaits = 0;
    FTerminateWatch->start();
}

void TUninstaller::TerminateWatchTick() {
    const TProcess& process = FProcedure.FoundProcess();
    // Once the process is gone the polling stops. The user still has to press Uninstall; nothing
    // moves on by itself.
    if (!ProcessExists(process.PID)) {
        FTerminateWatch->stop();
        FTerminate_Status->setText(
            QCoreApplication::translate("TUninstaller", "%1 has closed. Press Uninstall to continue.")
                .arg(process.Module));
        return;
    }
    // A program with unsaved work may ask its user first; say so after a while.
    if (++FTerminateWaits == 20) {
        FTerminateWatch->stop();
        FTerminate_Status->setText(
            QCoreApplication::translate("TUninstaller",
                                        "%1 is still running. Save your work in it and close it, or "
                                        "press Terminate All again.")
                .arg(process.Module));
    }
}

void TUninstaller::UninstallTickTimer() {
    // The bar shows the step about to be left. From step 0 the ticks set 0, 33, 67 and 100 (lround
    // of 66.67). Steps 1 to 3 run on the first three ticks, and the fourth tick finishes.
    FUninstall_Progress->setPosition(int(std::lround(FProcedure.UninstallStep() / 3.0 * 100)));
    FProcedure.setUninstallStep(FProcedure.UninstallStep() + 1);
    // Every step runs whatever failed before it, as in a silent run: a shortcut
    // that stays must not keep the folders and the record from going.
    if (FProcedure.UninstallStep() > 3) {
        FinishUninstall();
        return;
    }
    FProcedure.RunUninstallStep(FProcedure.UninstallStep());
}

// The timer is stopped first, because closeEvent refuses to close while it is active. The close
// below would otherwise be ignored.
void TUninstaller::FinishUninstall() {
    FUninstallTick->stop();
    // A hidden window gets no result page.
    if (isVisible()) GoToPage(FProcedure.UninstallFailed() ? Page_Fail : Page_Success);
    if (FProcedure.CloseAfterFinish()) close();
}

void TUninstaller::SelfDeleteAndClose() {
    // Only starts the delayed deletion of the running executable, and only when the procedure asks
    // for it. The window is closed by closeEvent.
    if (FProcedure.DeleteSelfOnClose()) StartDelayedSelfDelete(QCoreApplication::applicationFilePath());
}

void TUninstaller::closeEvent(QCloseEvent* event) {
    // Stopping between the steps would leave the program half removed.
    if (FUninstallTick->isActive()) {
        FUninstall_Status->setText(QCoreApplication::translate(
            "TUninstaller",
            "The removal is under way and cannot be stopped halfway. The window can be closed "
            "once it has finished."));
        event->ignore();
        return;
    }
    // Guards against repeated close events starting more than one delayed deletion.
    if (!FCloseRequested) {
        FCloseRequested = true;
        SelfDeleteAndClose();
    }
    FXForm::closeEvent(event);
    event->accept();
}

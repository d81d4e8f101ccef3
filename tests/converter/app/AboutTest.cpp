// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/About.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/forms/FXTitleBar.h"
#include "uilib/legacy/CButton.h"
#include "uilib/legacy/CImage.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXThemeManager.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// SetUp keeps the theme's dark mode and TearDown restores it and deletes any About forms still
// open, so one test's windows and theme do not leak into the next.
class AboutTest : public testing::Test {
  protected:
    void SetUp() override {
        InitializeUILibrary();
        Before = ThemeManager->DarkThemeMode();
    }
    void TearDown() override {
        ThemeManager->setDarkThemeMode(Before);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<TAboutForm*>(widget)) delete widget;
    }

    // The tests never return to an event loop, so a form deleted with deferred deletion is gone,
    // and its QPointer null, only once the posted DeferredDelete events are delivered here.
    static void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    FXDarkSetting Before = FXDarkSetting::Auto;
};

TEST_F(AboutTest, EachOpeningIsAWindowOfItsOwnAndClosingFreesOnlyThatOne) {
    QPointer<TAboutForm> first = TAboutForm::Open();
    // Two calls must give two distinct visible forms: opening does not reuse or raise an existing
    // one.
    QPointer<TAboutForm> second = TAboutForm::Open();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible() && second->isVisible());

    // Only first's button is clicked; second staying visible shows that closing one form does not
    // close the other.
    QTest::mouseClick(first->findChild<CButton*>("Button1"), Qt::LeftButton);
    FlushDeletes();
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(AboutTest, TheDesignedContentIsThere) {
    TAboutForm* form = TAboutForm::Open();
    // The client area and control geometries are the fixed design sizes in pixels, so a layout
    // change shows up here.
    EXPECT_EQ(form->findChild<QWidget*>("Client")->size(), QSize(494, 401));
    EXPECT_EQ(form->findChild<CImage*>("Banner")->geometry(), QRect(72, 21, 361, 65));
    EXPECT_EQ(form->findChild<CButton*>("Button1")->geometry(), QRect(200, 353, 118, 40));
    for (const char* name : {"Banner", "Logo"}) {
        const QImage picture = form->findChild<CImage*>(name)->Picture().toImage();
        ASSERT_FALSE(picture.isNull()) << name;
        // Drawn, not blank.
        EXPECT_GT(qAlpha(picture.pixel(picture.width() / 2 - 1, picture.height() / 2)), 0) << name;
    }
    EXPECT_EQ(form->findChild<FXTextBox*>("Label1")->Text(), "Made by");
    // A dialog to assistive tools, with a button they can press.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form)->role(), QAccessible::Dialog);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->findChild<CButton*>("Button1"))->role(),
              QAccessible::PushButton);
    // A caption in the middle of a title bar without buttons; "Close" closes it.
    EXPECT_EQ(form->windowTitle(), "About");
    EXPECT_TRUE(form->TitleBar()->CaptionCentred());
    for (const QWidget* button : {static_cast<QWidget*>(form->TitleBar()->MinimiseButton()),
                                  static_cast<QWidget*>(form->TitleBar()->MaximiseButton()),
                                  static_cast<QWidget*>(form->TitleBar()->CloseButton())})
        EXPECT_FALSE(button->isVisible());
}

TEST_F(AboutTest, EscapeClosesTheWindow) {
    QPointer<TAboutForm> form = TAboutForm::Open();
    // The form must be active before the key is sent, otherwise focusWidget could be null and the
    // key would go nowhere.
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->findChild<CButton*>("Button1")->setFocus();
    // Escape goes to the focused button, not the form, so the test covers the key reaching the
    // form's closing from a child.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    FlushDeletes();
    EXPECT_TRUE(form.isNull());
}

TEST_F(AboutTest, SwitchingLightAndDarkRecoloursTheTextOfEveryOpenWindow) {
    TAboutForm* first = TAboutForm::Open();
    TAboutForm* second = TAboutForm::Open();
    // Forcing dark then light guarantees at least one real switch whatever mode the test started
    // in.
    for (FXDarkSetting mode : {FXDarkSetting::ForceDark, FXDarkSetting::ForceLight}) {
        ThemeManager->setDarkThemeMode(mode);
        // The expected colour is read again after each switch, from the theme's current system
        // colours.
        const TColor text = ThemeManager->SystemColor()->ForeGround();
        for (TAboutForm* form : {first, second}) {
            for (FXTextBox* label : form->findChildren<FXTextBox*>())
                EXPECT_EQ(label->DrawColors().ForeGround(), text) << label->objectName().toStdString();
        }
    }
}

// Run from where it was built, with no icon theme entry installed, the program
// still has its own icon rather than the platform's placeholder.
TEST_F(AboutTest, TheProgramHasItsIconWithoutAnInstalledTheme) {
    const QIcon icon = ProductIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage picture = icon.pixmap(48, 48).toImage();
    ASSERT_FALSE(picture.isNull());
    // The centre pixel of the 48 by 48 picture must not be transparent, so an empty or blank icon
    // fails.
    EXPECT_GT(qAlpha(picture.pixel(24, 24)), 0);
}

} // namespace

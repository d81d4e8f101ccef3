// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui_DesignedForm.h"
#include "uilib/controls/FXPanel.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/forms/FXForm.h"
#include "uilib/legacy/CImage.h"
#include "uilib/legacy/CPanel.h"
#include "uilib/registry/FXShellFolders.h"

#include "tests/support/TempProfile.h"
#include "tests/uilib/ThemedWidgetTest.h"

namespace {

using DesignedFormTest = ThemedWidgetTest;

// A window whose layout comes from a designer file, as every program window's does.
class DesignedWindow : public FXForm {
  public:
    // Members are constructed before the constructor body runs, so Design already exists when
    // LoadDesign fills it and builds the child controls the tests reach through it.
    DesignedWindow() { LoadDesign(Design); }
    Ui::DesignedForm Design;
    bool ReadingDuringDesign = false;
};

// Each expectation reads back one property the designer file sets by name, on the form itself and
// on its Content, Heading, Logo and Strip controls, so a property the loader fails to apply shows
// up as a default value here.
TEST_F(DesignedFormTest, DesignerFilesSetThePropertiesByTheirNames) {
    DesignedWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Designed form"));
    EXPECT_FALSE(window.AllowThemeChangeAnimation());
    EXPECT_EQ(window.Design.Content->BackgroundColor(), FXBackgroundColor::Content);
    EXPECT_TRUE(window.Design.Content->AccentLine());
    EXPECT_EQ(window.Design.Content->AccentLineWidth(), 6);
    EXPECT_EQ(window.Design.Heading->Text(), QStringLiteral("Designed heading"));
    EXPECT_EQ(window.Design.Heading->LayoutHorizontal(), FXLayout::Center);
    EXPECT_TRUE(window.Design.Heading->WordWrap());
    EXPECT_EQ(window.Design.Heading->InnerMargin(), 3);
    EXPECT_EQ(window.Design.Logo->DrawMode(), TDrawMode::Tile);
    EXPECT_TRUE(window.Design.Logo->FlipY());
    EXPECT_EQ(window.Design.Strip->UseAccentColor(), CAccentColor::AccentAdjust);
}

TEST_F(DesignedFormTest, ReadingKeepsTheDesignedSizesAndThemesAfterwards) {
    DesignedWindow window;
    // The heading keeps its designed 250 x 40 size after loading instead of being resized by its
    // own content.
    EXPECT_EQ(window.Design.Heading->size(), QSize(250, 40));
    // A self-sizing label does not follow its text while a layout is read.
    QWidget parent;
    FXTextBox label(&parent);
    label.resize(300, 50);
    {
        // FXFormReading works as a scoped guard: while it lives, setText leaves the self-sizing
        // label at 300 x 50, and once the block closes the next setText resizes it again.
        FXFormReading reading;
        label.setText(QStringLiteral("Short"));
    }
    EXPECT_EQ(label.size(), QSize(300, 50));
    label.setText(QStringLiteral("Shorter"));
    EXPECT_NE(label.size(), QSize(300, 50));
    // The panel got its content colour once the design was applied.
    EXPECT_EQ(window.Design.Content->Background(), 0xFBFBFBu);
    EXPECT_EQ(window.Design.Heading->Background(), 0xFBFBFBu);
    // Switching to the dark theme after the design was applied must still change the heading's
    // background, so the loaded colour follows the theme rather than staying fixed.
    SetDark(true);
    EXPECT_EQ(window.Design.Heading->Background(), 0x2B2B2Bu);
}

TEST_F(DesignedFormTest, LibraryShellFoldersAnswerTheUsersFolders) {
    // The folder answers below are checked while profile is alive, since the Profile folder must
    // equal its Home().
    TempProfile profile;
    EXPECT_EQ(FXShellFolders::UserShellFolder(UserFolderKind::Profile), profile.Home());
    // The library's FXShellFolders and the free UserShellFolder function must agree for the same
    // kind, and a kind with no folder comes back as an empty string rather than a failure.
    EXPECT_EQ(FXShellFolders::UserShellFolder(UserFolderKind::Desktop),
              UserShellFolder(UserFolderKind::Desktop));
    EXPECT_FALSE(FXShellFolders::UserShellFolder(UserFolderKind::Desktop).isEmpty());
    EXPECT_TRUE(FXShellFolders::UserShellFolder(UserFolderKind::NetHood).isEmpty());
}

} // namespace

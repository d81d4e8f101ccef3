// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/FormshiftMain.h"
#include "converter/app/LabelButton.h"
#include "platform/Translations.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "tests/support/TextFit.h"
#include "uilib/controls/FXScrollBox.h"
#include "uilib/theme/FXThemeManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The window in each language it ships in, English first as the measure.
class TranslatedLayoutTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // The UI library is set up before any window exists. English installs no translation; any
        // other language must install one, or the test stops.
        InitializeUILibrary();
        const QLocale language(QString::fromLatin1(GetParam()));
        if (language.language() != QLocale::English) {
            ASSERT_TRUE(InstallTranslations(QStringLiteral("formshift"), language)) << GetParam();
        }
        QDir(Dir.path()).mkpath("data");
        Window = std::make_unique<TFormshift>(Dir.filePath("data/"));
        Window->setAllowThemeChangeAnimation(false);
        // The smallest size the window is designed for.
        Window->resize(Window->minimumSize().expandedTo(QSize(800, 500)));
        Window->show();
        // Lets the window show and lay out before any text is measured.
        QApplication::processEvents();
    }
    // The window is destroyed first. Then every translator owned by the application is removed and
    // deleted, so the next language starts from untranslated text.
    void TearDown() override {
        Window.reset();
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    QTemporaryDir Dir;
    std::unique_ptr<TFormshift> Window;
};

TEST_P(TranslatedLayoutTest, TheMainWindowShowsEveryTextWhole) {
    QStringList cut = textfit::CutOffTexts(Window.get());
    // The presets carry the user's own names, of any length: the closed list elides them,
    // its popup is as wide as the longest.
    auto* presets = Window->findChild<QComboBox*>("PresetList");
    // Entries are named by object name followed by ':'. Preset entries are dropped here and
    // checked against the popup's width instead.
    cut.removeIf([](const QString& entry) { return entry.startsWith(QLatin1String("PresetList:")); });
    for (int i = 0; i < presets->count(); ++i)
        EXPECT_LE(presets->fontMetrics().horizontalAdvance(presets->itemText(i)),
                  presets->view()->minimumWidth())
            << presets->itemText(i).toStdString();
    EXPECT_TRUE(cut.isEmpty()) << GetParam() << ": " << cut.join(QStringLiteral("; ")).toStdString();
}

// The export folder is the user's own, of any length and depth.
TEST_P(TranslatedLayoutTest, TheExportFolderCaptionShowsWholeAtAnyLength) {
    // A long path with spaces and two levels, against a short one, covers both elided and whole
    // captions.
    const QString deep = Dir.filePath(QStringLiteral("Holiday pictures from the summer of 2026 at the coast/"
                                                     "converted for the family album and the website"));
    const QString shortName = Dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(deep) && QDir().mkpath(shortName));
    auto* caption = Window->findChild<TLabelButton*>("dirlabel");
    for (const QString& folder : {deep, shortName}) {
        for (const int width : {Window->minimumWidth(), 800, 1100}) {
            // Never resizes below the minimum width, so the first width in the list is always the
            // minimum itself.
            Window->resize(std::max(width, Window->minimumWidth()), Window->height());
            ASSERT_TRUE(Window->ExportFolder().SelectPath(folder, true));
            QApplication::processEvents();
            // Only the caption's own row is checked, not the whole window.
            const QStringList cut = textfit::CutOffTexts(caption->parentWidget());
            EXPECT_TRUE(cut.isEmpty())
                << GetParam() << ", " << width << " px: " << cut.join(QStringLiteral("; ")).toStdString();
            // Whatever the caption leaves out, the tip and the screen reader say whole.
            EXPECT_TRUE(caption->toolTip().contains(folder)) << caption->toolTip().toStdString();
            EXPECT_TRUE(caption->accessibleName().contains(folder));
            // Only what has no room loses letters.
            if (folder == shortName) {
                // A short folder must show its full text at every width; eliding is only allowed
                // when it lacks room.
                EXPECT_EQ(caption->ShownText(), caption->text()) << width;
            }
        }
    }
}

// The panel of run options beside "Convert All" sizes itself to its captions.
TEST_P(TranslatedLayoutTest, TheRunOptionsShowEveryTextWhole) {
    // Clicking Label7 must open the ExtraConvert panel, which the assertion below requires before
    // measuring.
    Window->findChild<TLabelButton*>("Label7")->Click();
    auto* options = Window->findChild<QWidget*>("ExtraConvert");
    ASSERT_TRUE(options->isVisible());
    QApplication::processEvents();
    const QStringList cut = textfit::CutOffTexts(options);
    EXPECT_TRUE(cut.isEmpty()) << GetParam() << ": " << cut.join(QStringLiteral("; ")).toStdString();
}

TEST_P(TranslatedLayoutTest, EverySettingsPageShowsEveryTextWhole) {
    Window->findChild<TLabelButton*>("SettingsBt")->Click();
    auto* pages = Window->findChild<QTabWidget*>("SettingsPages");
    ASSERT_TRUE(pages->isVisible());
    // Each tab is made current in turn, so that its page is shown and laid out before it is
    // measured.
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        const QStringList cut = textfit::CutOffTexts(pages);
        EXPECT_TRUE(cut.isEmpty()) << GetParam() << ", " << pages->tabText(page).toStdString() << ": "
                                   << cut.join(QStringLiteral("; ")).toStdString();
    }
}

// The settings take their room beside the list; what stays of the window still shows its
// texts whole.
TEST_P(TranslatedLayoutTest, TheWindowBesideOpenSettingsShowsEveryTextWhole) {
    Window->findChild<TLabelButton*>("SettingsBt")->Click();
    auto* settings = Window->findChild<QWidget*>("SettingsHold");
    ASSERT_TRUE(settings->isVisible());
    QApplication::processEvents();
    QStringList cut = textfit::CutOffTexts(Window.get());
    // Drops preset entries and every entry named after a widget inside SettingsHold, since the
    // settings pages have their own test. Widgets with an empty object name cannot be matched and
    // so are kept.
    cut.removeIf([settings](const QString& entry) {
        return entry.startsWith(QLatin1String("PresetList:")) ||
               std::any_of(settings->findChildren<QWidget*>().cbegin(),
                           settings->findChildren<QWidget*>().cend(), [&entry](const QWidget* inside) {
                               return !inside->objectName().isEmpty() &&
                                      entry.startsWith(inside->objectName() + QLatin1Char(':'));
                           });
    });
    EXPECT_TRUE(cut.isEmpty()) << GetParam() << ": " << cut.join(QStringLiteral("; ")).toStdString();
}

TEST_P(TranslatedLayoutTest, TheTextsAreInTheLanguage) {
    const QString convert = Window->findChild<TLabelButton*>("ConvertBt")->text();
    // Only the English caption is known exactly. Every other language only needs to differ from
    // it, which shows that its translation was applied.
    if (QLatin1String(GetParam()) == QLatin1String("en")) {
        EXPECT_EQ(convert, QStringLiteral("🢂 Convert All"));
    } else {
        EXPECT_NE(convert, QStringLiteral("🢂 Convert All")) << GetParam();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedLayoutTest, testing::Values("en", "de", "fr", "es"));

} // namespace

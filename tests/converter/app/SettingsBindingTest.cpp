// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/SettingsBinding.h"
#include "converter/app/FormshiftMain.h"
#include "converter/app/StoredSettings.h"
#include "tests/converter/app/AppTestEnvironment.h"

#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXSlider.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {

// The option controls at their designed states, "Keep file dates" on.
class TControlSet {
  public:
    // Builds one of each option control and hands ownership to FWidgets through Keep, so that
    // FControls holds only raw pointers. When withKeepFileDates is false, KeepFileDates is never
    // assigned here, which models a window that has no such control.
    explicit TControlSet(bool withKeepFileDates) {
        // Taking the address of each pointer member lets one loop fill all eleven check boxes.
        for (FXCheckBox** box :
             {&FControls.ReloadPath, &FControls.ExportPathOnOpen, &FControls.HistView, &FControls.OverideFrom,
              &FControls.CheckUpdateStart, &FControls.IgnoreComplete, &FControls.IgnoreForErr,
              &FControls.UltraIcoRes, &FControls.FixWhitePng, &FControls.SmoothSize, &FControls.Lossless})
            *box = Keep(std::make_unique<FXCheckBox>());
        FControls.Quality = Keep(std::make_unique<FXSlider>());
        FControls.JpegQuality = Keep(std::make_unique<FXSlider>());
        FControls.DoneConvert = Keep(std::make_unique<QComboBox>());
        // Four items, so the valid indexes run from 0 to 3.
        FControls.DoneConvert->addItems({"Do Nothing", "Play Sound", "Close", "Shut down"});
        if (withKeepFileDates) {
            FControls.KeepFileDates = Keep(std::make_unique<FXCheckBox>());
            // Starts checked, as designed; the tests then either turn it off or rely on it staying
            // on.
            FControls.KeepFileDates->setChecked(true);
        }
    }
    // The reference is const, but the pointers inside still allow changes, which is how the first
    // test unchecks KeepFileDates.
    const TSettingsControls& Controls() const { return FControls; }

  private:
    // The raw pointer is taken before the move. It stays valid because the widget itself does not
    // move, and it lives until the TControlSet is destroyed.
    template <class T> T* Keep(std::unique_ptr<T> widget) {
        T* raw = widget.get();
        FWidgets.emplace_back(std::move(widget));
        return raw;
    }
    // Members are destroyed in reverse order, so FControls' pointers go first and the widgets are
    // deleted after them.
    std::vector<std::unique_ptr<QWidget>> FWidgets;
    TSettingsControls FControls;
};

class SettingsBindingTest : public OneFileTest {
  protected:
    SettingsBindingTest() : OneFileTest("setings.ini") {}
};

TEST_F(SettingsBindingTest, KeepFileDatesIsStoredWithTheConversionOptionsAndReadBack) {
    QString lastPath;
    {
        TControlSet saved(true);
        saved.Controls().KeepFileDates->setChecked(false);
        ASSERT_EQ(ExchangeSettingsFile(File(), saved.Controls(), SettingsDirection::Save, lastPath),
                  QString());
    }
    const QByteArray text = Read();
    // The key must fall inside the [Conversion] section: after its header and before the next '['.
    // For example, a header at 10, the key at 80 and the next section at 120 passes. A negative
    // next means [Conversion] is the last section.
    const qsizetype conversion = text.indexOf("[Conversion]");
    ASSERT_GE(conversion, 0);
    // The search includes "\r\n", so it also requires lines in the saved file to end with CR LF.
    const qsizetype key = text.indexOf("KeepFileDates=0\r\n");
    ASSERT_GT(key, conversion);
    const qsizetype next = text.indexOf("[", conversion + 1);
    EXPECT_TRUE(next < 0 || key < next) << text.toStdString();

    TControlSet loaded(true);
    ASSERT_EQ(ExchangeSettingsFile(File(), loaded.Controls(), SettingsDirection::Load, lastPath), QString());
    // The loading set starts checked, so a false here can only come from the file.
    EXPECT_FALSE(loaded.Controls().KeepFileDates->Checked());
}

TEST_F(SettingsBindingTest, AFileWithoutTheKeyLeavesKeepFileDatesOn) {
    QString lastPath;
    {
        TControlSet older(false);
        ASSERT_EQ(ExchangeSettingsFile(File(), older.Controls(), SettingsDirection::Save, lastPath),
                  QString());
    }
    EXPECT_FALSE(Read().contains("KeepFileDates"));
    TControlSet loaded(true);
    ASSERT_EQ(ExchangeSettingsFile(File(), loaded.Controls(), SettingsDirection::Load, lastPath), QString());
    // With the key absent, loading leaves the control at the true set in the constructor.
    EXPECT_TRUE(loaded.Controls().KeepFileDates->Checked());
}

} // namespace

namespace {

// The table is the one list of options: the window has a control for every
// row, with the row's range and the run's designed default, and what the window
// saves a background run reads back whole.
// A text away from the default that the entry accepts: a name, or a size.
QString HandMade(const TSettingEntry& entry) {
    for (const QString& text : {QStringLiteral("Made by hand"), QStringLiteral("640x480!")})
        if (ValidText(entry, text, QString()) == text) return text;
    return QString();
}

class SettingsTableTest : public testing::Test {
  protected:
    QTemporaryDir FDir;
};

TEST_F(SettingsTableTest, EveryRowHasItsControlWithTheRangeAndDefaultARunUses) {
    TFormshift window(FDir.path() + "/");
    const TSettingsControls controls = FindSettingsControls(window);
    const ConversionSettings defaults;
    const TStoredSettings stored;
    for (const TSettingEntry& entry : SettingsTable()) {
        // The last-path row has no control, so it is left out of this check.
        if (entry.IsLastPath()) continue;
        SCOPED_TRACE(entry.Key);
        if (entry.Check) {
            const FXCheckBox* box = controls.*entry.Check;
            ASSERT_NE(box, nullptr);
            // A check row may stand for a run flag, a stored flag or both; each one present must
            // match the box's default state.
            if (entry.RunFlag) {
                EXPECT_EQ(box->Checked(), defaults.*entry.RunFlag);
            }
            if (entry.StoredFlag) {
                EXPECT_EQ(box->Checked(), stored.*entry.StoredFlag);
            }
        } else if (entry.Slider) {
            const FXSlider* slider = controls.*entry.Slider;
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(slider->Min(), entry.Min);
            EXPECT_EQ(slider->Max(), entry.Max);
            EXPECT_EQ(int(slider->Position()), defaults.*entry.RunNumber);
        } else if (entry.Text) {
            const QLineEdit* line = controls.*entry.Text;
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), defaults.*entry.RunText);
        } else {
            ASSERT_TRUE(entry.List);
            const QComboBox* list = controls.*entry.List;
            ASSERT_NE(list, nullptr);
            // A list row's Max is its highest index, so the combo box holds Max + 1 items; for
            // example, a Max of 3 means four items.
            EXPECT_EQ(list->count(), entry.Max + 1);
            EXPECT_EQ(list->currentIndex(), defaults.*entry.RunNumber);
        }
    }
}

TEST_F(SettingsTableTest, WhatTheWindowSavesABackgroundRunReads) {
    const QString file = FDir.filePath("setings.ini");
    ConversionSettings shown;
    {
        TFormshift window(FDir.path() + "/");
        const TSettingsControls controls = FindSettingsControls(window);
        // Every option away from its default.
        for (const TSettingEntry& entry : SettingsTable()) {
            if (entry.Check && controls.*entry.Check)
                (controls.*entry.Check)->setChecked(!(controls.*entry.Check)->Checked());
            // Sets every slider to one above its minimum and every list to its last index, Max.
            if (entry.Slider && controls.*entry.Slider) (controls.*entry.Slider)->setPosition(entry.Min + 1);
            if (entry.List && controls.*entry.List) (controls.*entry.List)->setCurrentIndex(entry.Max);
            if (entry.Text && controls.*entry.Text) (controls.*entry.Text)->setText(HandMade(entry));
        }
        // Captures what the changed controls now mean for a run; this becomes the reference that
        // the file read back is compared with.
        ReadRunOptions(controls, shown);
        QString lastPath = FDir.path();
        ASSERT_EQ(ExchangeSettingsFile(file, controls, SettingsDirection::Save, lastPath), QString());
    }
    // Reads the file without any window, as a background run does.
    const TStoredSettings read = ReadStoredSettings(file);
    for (const TSettingEntry& entry : SettingsTable()) {
        SCOPED_TRACE(entry.Key);
        if (entry.RunFlag) {
            EXPECT_EQ(read.Run.*entry.RunFlag, shown.*entry.RunFlag);
        }
        if (entry.RunNumber) {
            EXPECT_EQ(read.Run.*entry.RunNumber, shown.*entry.RunNumber);
        }
        if (entry.RunText) {
            EXPECT_EQ(read.Run.*entry.RunText, shown.*entry.RunText);
            EXPECT_FALSE(HandMade(entry).isEmpty());
            EXPECT_EQ(read.Run.*entry.RunText, HandMade(entry));
        }
    }
    EXPECT_EQ(read.LastPath, FDir.path());
    // Guards against a pass where nothing changed: the JPEG quality must differ from its default.
    EXPECT_NE(read.Run.JpegQuality, ConversionSettings().JpegQuality) << "the options were changed";
}

} // namespace

// A killed run is resumed with the settings it began with, recorded in its journal.
TEST(RunSettingsRecordTest, WhatARunRecordsOfItsSettingsComesBackWhole) {
    ConversionSettings run;
    run.JpegQuality = 55;
    run.WebpLossless = true;
    run.Resize = QStringLiteral("800x600");
    run.NeverEnlarge = false;
    run.Placement = int(OutputPlacement::Mirror);
    run.CheckOutputs = false;
    std::vector<TJournalSetting> recorded = DescribeRunSettings(run);
    // Keys of a later version and values this one cannot use are passed over.
    recorded.push_back({QStringLiteral("File:Future/Knob"), QStringLiteral("7")});
    recorded.push_back({QStringLiteral("File:JPEG/HEIC/JPEG Quality"), QStringLiteral("many")});
    ConversionSettings resumed;
    ApplyRunSettings(recorded, resumed);
    EXPECT_EQ(resumed.JpegQuality, 55);
    EXPECT_TRUE(resumed.WebpLossless);
    EXPECT_EQ(resumed.Resize, QStringLiteral("800x600"));
    EXPECT_FALSE(resumed.NeverEnlarge);
    EXPECT_EQ(resumed.Placement, int(OutputPlacement::Mirror));
    EXPECT_FALSE(resumed.CheckOutputs);
    // Every row of the table, not only the six set above, must come back equal.
    for (const TSettingEntry& entry : SettingsTable())
        EXPECT_EQ(RunValue(entry, resumed), RunValue(entry, run)) << entry.Section << '/' << entry.Key;
}

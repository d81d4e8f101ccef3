// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/FormshiftMain.h"
#include "converter/app/About.h"
#include "converter/app/FileCatching.h"
#include "converter/app/FileListBox.h"
#include "converter/app/HistoryViewer.h"
#include "converter/app/LabelButton.h"
#include "converter/app/PackagedUpdates.h"
#include "converter/app/PresetPicker.h"
#include "converter/app/StartupCommands.h"
#include "converter/app/TextLines.h"
#include "converter/app/TypePicker.h"
#if FORMSHIFT_UPDATE_CHECK
#include "converter/app/UpdateBinding.h"
#include "converter/app/UpdateCheck.h"
#include "uilib/forms/FXFormUpdateTemplate.h"
#endif
#include "platform/ProgramVersion.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "tests/converter/app/RecordingDesktop.h"
#include "tests/support/Eventually.h"
#include "uilib/forms/FXTitleBar.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXThemeManager.h"

#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXProgress.h"
#include "uilib/controls/FXSlider.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/legacy/CProgress.h"
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FormshiftMainTest : public testing::Test {
  protected:
    // Both folders are made before any test body runs. Open, WriteData and ReadData use "data",
    // and Touch and FilePath build their paths under "files".
    void SetUp() override {
        QDir(Dir.path()).mkpath("data");
        QDir(Dir.path()).mkpath("files");
    }

    // The trailing slash matters because callers append file names directly, as in DataFolder() +
    // "setings.ini".
    QString DataFolder() const { return Dir.filePath("data/"); }
    QString FilePath(const QString& name) const { return Dir.filePath("files/" + name); }

    // Creates an empty file under "files", making any missing parent folders first, so a name such
    // as "album/deeper/three.png" works in one call. A failed open is recorded as a test failure,
    // but the path is still returned.
    QString Touch(const QString& name) {
        const QString path = FilePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // Builds a window on the fixture's data folder and swaps its three file dialogs for hooks, so
    // no real dialog ever opens. Tests set ChosenFolder, ChosenFiles, SaveName or SaveFirstFilter
    // before the action that would open a dialog, and then read FolderDialogs, SaveSuggested and
    // SaveFilters afterwards.
    std::unique_ptr<TFormshift> Open() {
        auto window = std::make_unique<TFormshift>(DataFolder());
        window->Dialogs.ChooseFolder = [this](QWidget*, const QString&) {
            ++FolderDialogs;
            return ChosenFolder;
        };
        window->Dialogs.ChooseFiles = [this](QWidget*) { return ChosenFiles; };
        // Records what the window offered, the suggested name and the filter list, so tests can
        // check them. It reports the filter choice through the bool out-parameter and answers with
        // SaveName.
        window->Dialogs.ChooseSaveFile = [this](QWidget*, const QString& suggested,
                                                const QStringList& filters, bool& first) {
            SaveSuggested = suggested;
            SaveFilters = filters;
            first = SaveFirstFilter;
            return SaveName;
        };
        return window;
    }

    // Closes the window the way the first running copy closes.
    static void CloseAsPrimary(TFormshift& window) {
        // This title is what marks the window as the first copy. ACloneWritesNothingWhenItCloses
        // shows that a window left with its initial "Formshift Clone" title writes no files when
        // it closes.
        window.setWindowTitle("Formshift");
        window.close();
    }

    // Replaces any earlier content of the file. ASSERT_TRUE returns only from this helper, so the
    // calling test goes on after a failed open.
    void WriteData(const QString& name, const QByteArray& bytes) const {
        QDir().mkpath(DataFolder());
        QFile file(DataFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A missing or unreadable file gives an empty array, so a comparison with the expected bytes
    // fails instead of the test stopping.
    QByteArray ReadData(const QString& name) const {
        QFile file(DataFolder() + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Looks a control up by object name anywhere beneath the window. A missing name records a
    // failure that names it, but the null result is returned unguarded, so callers rely on the
    // name existing.
    template <typename T> static T* Control(TFormshift& window, const char* name) {
        T* control = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // QTemporaryDir removes the folder and everything in it when the fixture is destroyed, so each
    // test starts with empty "data" and "files" folders.
    QTemporaryDir Dir;
    QString ChosenFolder;
    QStringList ChosenFiles;
    // Counts calls to the folder hook, so a test can tell whether a folder picker would have
    // opened.
    int FolderDialogs = 0;
    QString SaveSuggested;
    QStringList SaveFilters;
    // The save hook reports this value through its bool out-parameter. It stays true unless a test
    // changes it.
    bool SaveFirstFilter = true;
    QString SaveName;
};

// The exact bytes a first start writes to setings.ini: the sections and keys in the order the
// window writes them, with CRLF line ends. Two values are not fixed text; they come from
// DefaultSimultaneousConversions and DefaultMemoryBudgetMiB, so the expectation follows those
// functions.
QByteArray DefaultSettings() {
    return QByteArray("[Application]\r\n"
                      "Save path=1\r\n"
                      "Last Path=\r\n"
                      "Files export path on open=0\r\n"
                      "History Viewer=1\r\n"
                      "Override from=0\r\n"
                      "Check Updates=1\r\n"
                      "When Done=1\r\n"
                      "[Conversion]\r\n"
                      "Ignore Complete=0\r\n"
                      "Ignore Format Error=1\r\n"
                      "SimultaneousConversions=") +
           QByteArray::number(DefaultSimultaneousConversions()) +
           QByteArray("\r\n"
                      "KeepFileDates=1\r\n"
                      "MemoryBudgetMiB=") +
           QByteArray::number(DefaultMemoryBudgetMiB()) +
           QByteArray("\r\n"
                      "[File:Icons]\r\n"
                      "High Resolution=0\r\n"
                      "Pink Mask=0\r\n"
                      "Smooth Downsize=1\r\n"
                      "[File:JPEG/HEIC]\r\n"
                      "Lossless Quality=1\r\n"
                      "Image Quality=100\r\n"
                      "JPEG Quality=90\r\n"
                      "JPEG Chroma=0\r\n"
                      "[File:WebP]\r\n"
                      "Quality=90\r\n"
                      "Lossless=0\r\n"
                      "[File:TIFF]\r\n"
                      "Compression=0\r\n"
                      "[File:AVIF]\r\n"
                      "Quality=80\r\n"
                      "Speed=6\r\n"
                      "[File:JPEG XL]\r\n"
                      "Quality=90\r\n"
                      "Lossless=0\r\n"
                      "[Outputs]\r\n"
                      "Placement=0\r\n"
                      "Subfolder=Converted\r\n"
                      "Existing=0\r\n"
                      "FolderDepth=1\r\n"
                      "TrashOriginals=0\r\n"
                      "CheckOutputs=1\r\n"
                      "[File:M4A]\r\n"
                      "AAC Bitrate=192\r\n"
                      "[Resize]\r\n"
                      "Size=\r\n"
                      "Never enlarge=1\r\n"
                      "[File:OPUS]\r\n"
                      "Bitrate=128\r\n");
}

// With no settings file, the window shows the built-in defaults. Closing it as the first copy then
// writes every key byte for byte as DefaultSettings lists them, along with the window's place.
TEST_F(FormshiftMainTest, AFirstStartShowsTheDesignedDefaultsAndClosingWritesEveryKey) {
    auto window = Open();
    // A freshly built window is titled as a clone; only the retitling in CloseAsPrimary makes its
    // close write anything.
    EXPECT_EQ(window->windowTitle(), "Formshift Clone");
    EXPECT_TRUE(Control<FXCheckBox>(*window, "Set_ReloadPath")->Checked());
    EXPECT_FALSE(Control<FXCheckBox>(*window, "Set_ExportPath")->Checked());
    EXPECT_TRUE(Control<FXCheckBox>(*window, "Set_HistView")->Checked());
    EXPECT_EQ(Control<QComboBox>(*window, "Set_DoneConvert")->currentText(), "Play Sound");
    EXPECT_EQ(Control<FXSlider>(*window, "Set_Quality")->Position(), 100);
    EXPECT_EQ(Control<FXSlider>(*window, "Set_JpegQuality")->Position(), 90);
    EXPECT_EQ(Control<FXCheckBox>(*window, "Set_UltraIcoRes")->toolTip(),
              "Allow icons to have non-standard resolution (breaks in some cases)");
    // Out of the box the source is AUTO and the target is PNG, and the From button shows the
    // source tag's name.
    EXPECT_EQ(window->Driver().SourceFormat, FormatTag::AUTO);
    EXPECT_EQ(window->Driver().TargetFormat, FormatTag::PNG);
    EXPECT_EQ(Control<TLabelButton>(*window, "BtFrom")->text(), "AUTO");

    // The close is what writes both files; before it, nothing in the data folder has been written.
    CloseAsPrimary(*window);
    EXPECT_EQ(ReadData("setings.ini"), DefaultSettings());
    const QByteArray positions = ReadData("window.ini");
    // The designed size, unless the screen is smaller.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Each stored dimension is the designed size capped by the available area. For example, a
    // 1280x600 area gives Width=1035 and Height=600. Left and Top are only checked for presence,
    // because they depend on where the window was placed.
    const QByteArray width = "Width=" + QByteArray::number(std::min(1035, area.width()));
    const QByteArray height = "Height=" + QByteArray::number(std::min(629, area.height()));
    for (const char* key : {"[Positions]", "Left=", "Top=", width.constData(), height.constData(), "State=0"})
        EXPECT_TRUE(positions.contains(key)) << key;
}

// Stores a place that overflows in every direction: it starts 100 pixels short of the area's right
// edge, 40 pixels above its top, twice its width and 300 pixels taller. The window must still come
// up wholly inside the available area.
TEST_F(FormshiftMainTest, AStoredPlaceLargerThanTheScreenIsFittedIntoIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    SaveLines(DataFolder() + "window.ini", {"[Positions]", "Left=" + QString::number(area.right() - 100),
                                            "Top=-40", "Width=" + QString::number(area.width() * 2),
                                            "Height=" + QString::number(area.height() + 300), "State=0"});
    auto window = Open();
    // QRect::contains with a rectangle needs the whole geometry inside the area. The streamed x
    // and y show where the window landed when it does not fit.
    EXPECT_TRUE(area.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().y();
}

// Section headings use a plain "->" arrow, and tooltips keep their designed first line.
TEST_F(FormshiftMainTest, TheSettingsHeadingsShowTheirArrowsAndNameWhatTheyControl) {
    auto window = Open();
    EXPECT_EQ(Control<FXTextBox>(*window, "HeadIcon")->Text(), "FILE -> ICON");
    EXPECT_EQ(Control<FXTextBox>(*window, "HeadJpeg")->Text(), "FILE -> JPEG");
    EXPECT_EQ(Control<FXTextBox>(*window, "HeadHeic")->Text(), "FILE -> HEIC");
    // The designed tip first; a second line says what lossless asks of a viewer.
    EXPECT_EQ(Control<FXCheckBox>(*window, "Set_Lossless")->toolTip().section('\n', 0, 0),
              "Enable lossless compression for HEIC");
    // No text of the window is left escaped.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Both QLabel and FXTextBox are scanned because the window shows text through both kinds.
        // An entity such as "&gt;" left in the text would appear literally instead of as the
        // character.
        EXPECT_FALSE(label->text().contains("&gt;")) << label->objectName().toStdString();
        EXPECT_FALSE(label->text().contains("&amp;")) << label->objectName().toStdString();
    }
    for (FXTextBox* label : window->findChildren<FXTextBox*>()) {
        EXPECT_FALSE(label->Text().contains("&gt;")) << label->objectName().toStdString();
        EXPECT_FALSE(label->Text().contains("&amp;")) << label->objectName().toStdString();
    }
}

// The slider feeds the driver as soon as it moves and is written as "JPEG Quality" on close. A
// second window then shows the stored value in the slider and in the driver. The inner block
// destroys the first window before the file is read.
TEST_F(FormshiftMainTest, TheJpegQualityIsStoredAndReachesTheRun) {
    {
        auto window = Open();
        Control<FXSlider>(*window, "Set_JpegQuality")->setPosition(55);
        EXPECT_EQ(window->Driver().Settings.JpegQuality, 55);
        CloseAsPrimary(*window);
    }
    EXPECT_TRUE(ReadData("setings.ini").contains("JPEG Quality=55\r\n"));
    auto window = Open();
    EXPECT_EQ(Control<FXSlider>(*window, "Set_JpegQuality")->Position(), 55);
    EXPECT_EQ(window->Driver().Settings.JpegQuality, 55);
}

// A slider's value shows beside its caption, not only while it is dragged.
TEST_F(FormshiftMainTest, EverySliderCaptionShowsItsValue) {
    // Each setting slider named "Set_X" must have a caption named "LabelX" that ends in ": "
    // followed by the slider's position. For example, Set_JpegQuality at 90 needs LabelJpegQuality
    // to end in ": 90". Sliders without the prefix are skipped.
    auto window = Open();
    for (FXSlider* slider : window->findChildren<FXSlider*>()) {
        if (!slider->objectName().startsWith("Set_")) continue;
        // mid(4) drops the four characters of "Set_", which leaves the suffix shared with the
        // caption's name.
        const QString name = slider->objectName().mid(4);
        auto* caption = window->findChild<FXTextBox*>("Label" + name);
        ASSERT_NE(caption, nullptr) << name.toStdString();
        EXPECT_TRUE(caption->Text().endsWith(QStringLiteral(": %1").arg(slider->Position())))
            << caption->Text().toStdString();
    }
    auto* quality = Control<FXSlider>(*window, "Set_JpegQuality");
    // Moving the slider rewrites the caption at once, and the full text is checked here, range
    // included.
    quality->setPosition(42);
    EXPECT_EQ(Control<FXTextBox>(*window, "LabelJpegQuality")->Text(), "JPEG quality (1-100): 42");
}

// A stored count is clamped to 1..64, and text that is not a number, or a missing key, falls back
// to DefaultSimultaneousConversions. For example, "0" and "-4" become 1, while "65" and "999"
// become 64. Whatever was loaded, moving the slider to 5 reaches the driver and is what the close
// writes.
TEST_F(FormshiftMainTest, SimultaneousConversionsAreStoredClampedAndReachTheRun) {
    struct Case {
        const char* Stored;
        int Expected;
    };
    for (const Case& c :
         {Case{"3", 3}, Case{"0", 1}, Case{"-4", 1}, Case{"65", 64}, Case{"999", 64},
          Case{"many", DefaultSimultaneousConversions()}, Case{nullptr, DefaultSimultaneousConversions()}}) {
        // Each pass overwrites setings.ini, so no case sees an earlier case's file. The "Ignore
        // Complete" line keeps the section present even when the count is left out.
        QByteArray ini = "[Conversion]\r\nIgnore Complete=0\r\n";
        // A null Stored value leaves the key out entirely, which is the "none" case.
        if (c.Stored) ini += QByteArray("SimultaneousConversions=") + c.Stored + "\r\n";
        WriteData("setings.ini", ini);
        auto window = Open();
        EXPECT_EQ(window->Driver().Settings.SimultaneousConversions, c.Expected)
            << (c.Stored ? c.Stored : "none");
        Control<FXSlider>(*window, "Set_Simultaneous")->setPosition(5);
        EXPECT_EQ(window->Driver().Settings.SimultaneousConversions, 5);
        CloseAsPrimary(*window);
        // The leading CRLF makes the match start at the key, so a longer key that merely ends in
        // the same text cannot satisfy it.
        EXPECT_TRUE(ReadData("setings.ini").contains("\r\nSimultaneousConversions=5\r\n"))
            << ReadData("setings.ini").toStdString();
    }
}

// Moves every option away from its default and picks an export folder, then closes as the first
// copy. A second window must show each choice in its control and in the driver's settings.
TEST_F(FormshiftMainTest, EveryOptionSurvivesARestart) {
    const QString exportFolder = Dir.filePath("out");
    QDir().mkpath(exportFolder);
    {
        auto window = Open();
        Control<FXCheckBox>(*window, "Set_ExportPath")->setChecked(true);
        Control<FXCheckBox>(*window, "Set_OverideFrom")->setChecked(true);
        Control<FXCheckBox>(*window, "Set_CheckUpdateStart")->setChecked(false);
        Control<FXCheckBox>(*window, "Set_IgnoreComplete")->setChecked(true);
        Control<FXCheckBox>(*window, "Set_IgnoreForErr")->setChecked(false);
        Control<FXCheckBox>(*window, "Set_UltraIcoRes")->setChecked(true);
        Control<FXCheckBox>(*window, "Set_FixWhitePng")->setChecked(true);
        Control<FXCheckBox>(*window, "Set_SmoothSize")->setChecked(false);
        Control<FXCheckBox>(*window, "Set_Lossless")->setChecked(false);
        Control<FXSlider>(*window, "Set_Quality")->setPosition(42);
        Control<FXCheckBox>(*window, "Set_KeepFileDates")->setChecked(false);
        Control<QComboBox>(*window, "Set_DoneConvert")->setCurrentIndex(3);
        // SelectPath returns true once the existing folder is taken as the export folder.
        ASSERT_TRUE(window->ExportFolder().SelectPath(exportFolder, false));
        CloseAsPrimary(*window);
    }
    auto window = Open();
    EXPECT_TRUE(Control<FXCheckBox>(*window, "Set_ExportPath")->Checked());
    EXPECT_TRUE(Control<FXCheckBox>(*window, "Set_OverideFrom")->Checked());
    EXPECT_FALSE(Control<FXCheckBox>(*window, "Set_CheckUpdateStart")->Checked());
    EXPECT_TRUE(Control<FXCheckBox>(*window, "Set_IgnoreComplete")->Checked());
    EXPECT_FALSE(Control<FXCheckBox>(*window, "Set_IgnoreForErr")->Checked());
    EXPECT_EQ(Control<QComboBox>(*window, "Set_DoneConvert")->currentIndex(), 3);
    EXPECT_EQ(window->Driver().ExportPath, exportFolder);
    // The restored folder is not recorded in the history again.
    EXPECT_FALSE(window->ExportFolder().HistoryCreated());

    // These are the settings the driver runs with rather than the controls, so the loaded values
    // are shown to have reached a run.
    const ConversionSettings& settings = window->Driver().Settings;
    EXPECT_TRUE(settings.IgnoreComplete);
    EXPECT_FALSE(settings.IgnoreForErr);
    EXPECT_EQ(settings.DoneConvert, 3);
    EXPECT_TRUE(settings.UltraIcoRes);
    EXPECT_TRUE(settings.FixWhitePng);
    EXPECT_FALSE(settings.SmoothSize);
    EXPECT_FALSE(settings.Lossless);
    EXPECT_EQ(settings.Quality, 42);
    EXPECT_FALSE(settings.KeepFileDates);
}

// Changes need no apply step: each one is visible in Driver().Settings straight away, with no
// close or restart in between.
TEST_F(FormshiftMainTest, OptionsReachTheRunTheMomentTheyChange) {
    auto window = Open();
    Control<FXCheckBox>(*window, "Set_IgnoreForErr")->setChecked(false);
    EXPECT_FALSE(window->Driver().Settings.IgnoreForErr);
    Control<FXSlider>(*window, "Set_Quality")->setPosition(7);
    EXPECT_EQ(window->Driver().Settings.Quality, 7);
    // Index 0 of the "When Done" list is DoneConvert 0. The first test shows the default is "Play
    // Sound", which is stored as "When Done=1".
    Control<QComboBox>(*window, "Set_DoneConvert")->setCurrentIndex(0);
    EXPECT_EQ(window->Driver().Settings.DoneConvert, 0);
}

// The reader accepts a section and key in other letter case and with spaces around "=". With "save
// path" at 0, the stored Last Path is not applied. "When Done=7" is out of range and leaves the
// combo with no selection.
TEST_F(FormshiftMainTest, AStoredPathIsRestoredOnlyWhenAskedAndWrittenAgainRegardless) {
    QDir().mkpath(Dir.filePath("kept"));
    SaveLines(DataFolder() + "setings.ini",
              {"[application]", "save path = 0", "Last Path=" + Dir.filePath("kept"), "When Done=7",
               "Image Quality=x"});
    auto window = Open();
    EXPECT_TRUE(window->Driver().ExportPath.isEmpty());
    EXPECT_FALSE(Control<FXCheckBox>(*window, "Set_ReloadPath")->Checked());
    EXPECT_EQ(Control<QComboBox>(*window, "Set_DoneConvert")->currentIndex(), -1);
    EXPECT_EQ(window->Driver().Settings.DoneConvert, -1);
    CloseAsPrimary(*window);
    const QByteArray settings = ReadData("setings.ini");
    // The written prefix keeps the file's own section spelling, rewrites the key without spaces,
    // empties Last Path because no path was restored, and stores When Done as the -1 the combo now
    // holds.
    EXPECT_TRUE(settings.startsWith("[application]\r\nsave path=0\r\nLast Path=\r\nWhen Done=-1\r\n"))
        << settings.data();
}

// With "Save path" at its default of 1, a stored path that no longer exists leaves ExportPath
// empty, and no folder picker opens to replace it.
TEST_F(FormshiftMainTest, AStoredPathThatIsGoneIsIgnored) {
    SaveLines(DataFolder() + "setings.ini", {"[Application]", "Last Path=" + Dir.filePath("gone")});
    auto window = Open();
    EXPECT_TRUE(window->Driver().ExportPath.isEmpty());
    EXPECT_EQ(FolderDialogs, 0);
}

// The title is left as "Formshift Clone". A changed option followed by a close writes neither the
// settings file nor the window file, so only the first copy saves anything.
TEST_F(FormshiftMainTest, ACloneWritesNothingWhenItCloses) {
    auto window = Open();
    Control<FXCheckBox>(*window, "Set_IgnoreComplete")->setChecked(true);
    window->close();
    EXPECT_FALSE(QFile::exists(DataFolder() + "setings.ini"));
    EXPECT_FALSE(QFile::exists(DataFolder() + "window.ini"));
}

#if FORMSHIFT_UPDATE_CHECK
// Once the installer is started the program ends: the update page's last step
// closes the window and leaves nothing open that would keep the program running.
TEST_F(FormshiftMainTest, TheUpdatePagesClosingStepEndsTheProgramsWindows) {
    auto window = Open();
    window->show();
    // Opens an About window, so the final check also covers a second top-level window that is open
    // when the update page finishes.
    window->Label3Click();
    TUpdateOffer offer;
    offer.DownloadURL = QStringLiteral("https://127.0.0.1:1/setup");
    offer.Sha256 = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
    QPointer<FXFormUpdateTemplate> page = ShowUpdatePage(window.get(), offer, TUpdateService());
    ASSERT_TRUE(page);
    // Zero delays let the whole flow finish within the time Eventually waits.
    page->setDelays(0, 0, 0);
    // The fetch answers with a fixed path without downloading, and the start hook below records
    // that path instead of launching anything.
    page->setInstallerFetch(
        [](const QString&, const FXFormUpdateTemplate::TProgress&) { return QStringLiteral("/tmp/setup"); });
    QString started;
    page->setInstallerStart([&](const QString& path, const QString&) { started = path; });
    page->DownloadButton()->Click();
    ASSERT_TRUE(Eventually([&] { return !window->isVisible(); }));
    EXPECT_EQ(started, "/tmp/setup");
    // Every top-level widget must be hidden, the About window included. The class and object name
    // identify any window that stays visible.
    for (QWidget* other : QApplication::topLevelWidgets())
        EXPECT_FALSE(other->isVisible())
            << other->metaObject()->className() << " " << other->objectName().toStdString();
}
#endif

// A window of its own would keep the program running after its main window closed.
TEST_F(FormshiftMainTest, ClosingTheWindowClosesItsAboutWindows) {
    // Each call opens another About window rather than reusing the first, which is why two are
    // counted.
    auto window = Open();
    window->show();
    window->Label3Click();
    window->Label3Click();
    // Counts only visible top-level widgets that are About windows, so hidden or other windows do
    // not affect the number.
    const auto openAbout = [] {
        int open = 0;
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other->isVisible() && qobject_cast<TAboutForm*>(other)) ++open;
        return open;
    };
    ASSERT_EQ(openAbout(), 2);
    // Each stays above the main window instead of falling behind it at the next click.
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (qobject_cast<TAboutForm*>(other)) {
            // A transient parent ties each About window to the main window, so the window system
            // keeps it above the main window.
            EXPECT_EQ(other->windowHandle()->transientParent(), window->windowHandle());
        }
    }
    window->close();
    // Lets pending close and delete events run before the About windows are counted again.
    QApplication::processEvents();
    EXPECT_EQ(openAbout(), 0);
}

// A folder named setings.ini makes writing the settings fail. The window must still close, and the
// failure must be reported exactly once, even though close is asked for twice.
TEST_F(FormshiftMainTest, AFailedSaveIsReportedAndTheWindowStillCloses) {
    // mkpath creates the folder before the window exists, so the settings file is already blocked
    // when the window reads it.
    QDir().mkpath(DataFolder() + "setings.ini");
    auto window = Open();
    window->show();
    window->setWindowTitle("Formshift");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(window->close());
    // A second close must not repeat the report.
    window->close();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(window->isVisible());
    // One report, naming the file that could not be written.
    EXPECT_NE(errors.find("setings.ini"), std::string::npos) << errors;
    // find and rfind agree only when the name occurs exactly once in the captured output.
    EXPECT_EQ(errors.find("setings.ini"), errors.rfind("setings.ini")) << errors;
}

// With "History Viewer=0" stored, the history button starts hidden and follows the check box each
// time it is toggled. Choosing a folder then records nothing, and closing as the first copy writes
// no folder history file.
TEST_F(FormshiftMainTest, WithTheHistoryOffFoldersAreNotRecordedOrWritten) {
    const QString exportFolder = Dir.filePath("out");
    QDir().mkpath(exportFolder);
    SaveLines(DataFolder() + "setings.ini", {"[Application]", "History Viewer=0"});
    auto window = Open();
    window->show();
    EXPECT_FALSE(Control<TLabelButton>(*window, "labelhistory")->isVisible());
    // Each Toggle flips the box, and the button's visibility follows at once, in both directions.
    Control<FXCheckBox>(*window, "Set_HistView")->Toggle();
    EXPECT_TRUE(Control<TLabelButton>(*window, "labelhistory")->isVisible());
    Control<FXCheckBox>(*window, "Set_HistView")->Toggle();
    EXPECT_FALSE(Control<TLabelButton>(*window, "labelhistory")->isVisible());
    // The folder is chosen while the history is switched off again, so nothing may be recorded.
    ASSERT_TRUE(window->ExportFolder().SelectPath(exportFolder, false));
    EXPECT_FALSE(window->ExportFolder().HistoryCreated());
    CloseAsPrimary(*window);
    EXPECT_FALSE(QFile::exists(DataFolder() + "folderhistory.txt"));
}

// Folders a, b, then a again are chosen, b through the folder button and its dialog. The history
// the first copy saves on close holds each folder once, with b before a.
TEST_F(FormshiftMainTest, ChosenFoldersGoToTheHistoryWhichTheFirstCopySavesOnClose) {
    const QString a = Dir.filePath("a"), b = Dir.filePath("b");
    QDir().mkpath(a);
    QDir().mkpath(b);
    auto window = Open();
    window->show();
    EXPECT_TRUE(Control<TLabelButton>(*window, "labelhistory")->isVisible());
    // The second argument is false on this call.
    ASSERT_TRUE(window->ExportFolder().SelectPath(a, false));
    ChosenFolder = b;
    // Clicking the folder button opens the hooked folder dialog once; it answers with b, which
    // becomes the export path.
    QTest::mouseClick(Control<TLabelButton>(*window, "dirlabel"), Qt::LeftButton);
    EXPECT_EQ(FolderDialogs, 1);
    EXPECT_EQ(window->Driver().ExportPath, b);
    ASSERT_TRUE(window->ExportFolder().SelectPath(a, false));
    CloseAsPrimary(*window);
    // Three selections leave two lines, so choosing a again does not add a second entry for it.
    EXPECT_EQ(LoadLines(DataFolder() + "folderhistory.txt"), (QStringList{b, a}));
}

// Selecting a folder that does not exist opens the picker once. ChosenFolder is still empty here,
// so the picker returns nothing, and the export path stays a.
TEST_F(FormshiftMainTest, AMissingFolderOpensThePickerAndCancellingKeepsTheOldOne) {
    const QString a = Dir.filePath("a");
    QDir().mkpath(a);
    auto window = Open();
    // This call passes true as its second argument, unlike the call that follows.
    ASSERT_TRUE(window->ExportFolder().SelectPath(a, true));
    // The call reports false because the folder is gone and the picker gave nothing back.
    EXPECT_FALSE(window->ExportFolder().SelectPath(Dir.filePath("gone"), false));
    EXPECT_EQ(FolderDialogs, 1);
    EXPECT_EQ(window->Driver().ExportPath, a);
}

// One case of the folder label. Width is the window's width, and Label9 is the expected text of
// the "Label9" caption. The cases show that caption shortened from "Convert from" to "From" at 799
// pixels and at 700.
struct CaptionCase {
    const char* Name;
    int Width;
    int PathLength;       // 0: no folder chosen
    const char* Expected; // %1 stands for the path, %2 for its last folder name
    const char* Label9;
};

// Joins the fixture to the case parameter, so every case gets its own temporary folder and dialog
// hooks.
class PathCaptionTest : public FormshiftMainTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(PathCaptionTest, TheFolderLabelFollowsLengthAndWidth) {
    const CaptionCase& c = GetParam();
    QString path;
    QString name;
    if (c.PathLength > 0) {
        // A path of exactly the wanted length ending in a folder named "last…".
        path = Dir.path() + "/";
        // The padding makes the path exactly PathLength characters long. For example, a temporary
        // path of "/tmp/abc" plus the slash is 9 characters, so for 55 the padding is 55 - 9 - 4 =
        // 42 "x" characters. If the temporary path is too long, the padding clamps to 0, and the
        // ASSERT below stops the case.
        name = "last" + QString(std::max(0, c.PathLength - int(path.size()) - 4), QChar('x'));
        path += name;
        ASSERT_EQ(path.size(), c.PathLength) << "temporary folder too deep for this case";
    }
    auto window = Open();
    window->resize(c.Width, 600);
    window->Driver().ExportPath = path;
    // ExportPath is set directly on the driver, so the label is refreshed by hand.
    window->UpdatePathCaption();
    // Puts the generated path and its last folder name in place of %1 and %2.
    const QString expected = QString::fromUtf8(c.Expected).replace("%1", path).replace("%2", name);
    EXPECT_EQ(Control<TLabelButton>(*window, "dirlabel")->text(), expected);
    EXPECT_EQ(Control<QLabel>(*window, "Label9")->text(), c.Label9);
}

// At 800 pixels or wider, a 55-character path shows whole, while 56 characters switch to the
// quoted folder name. At 799 pixels, even 40 characters show the name. With no folder, the button
// reads "Select Path".
INSTANTIATE_TEST_SUITE_P(
    Captions, PathCaptionTest,
    testing::Values(CaptionCase{"FullPathInAWideWindow", 1035, 55, " 📁 %1 ", "Convert from"},
                    CaptionCase{"FullPathAtEightHundred", 800, 55, " 📁 %1 ", "Convert from"},
                    CaptionCase{"LongPathShowsItsName", 1035, 56, " 📁 Export to: \"%2\" ", "Convert from"},
                    CaptionCase{"NarrowWindowShowsTheName", 799, 40, " 📁 Export to: \"%2\" ", "From"},
                    // Without a folder the button says what it is for, at any width.
                    CaptionCase{"NoFolderInAWideWindow", 1035, 0, " 📁 Select Path ", "Convert from"},
                    CaptionCase{"NoFolderInANarrowWindow", 700, 0, " 📁 Select Path ", "From"}),
    [](const testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.Name); });

// The 700-pixel width forces the name form. The trailing slash of "/srv/Data/" is dropped, so the
// name shown is "Data" and not empty.
TEST_F(FormshiftMainTest, ATrailingDelimiterIsDroppedFromTheShownName) {
    auto window = Open();
    window->resize(700, 600);
    window->Driver().ExportPath = "/srv/Data/";
    window->UpdatePathCaption();
    EXPECT_EQ(Control<TLabelButton>(*window, "dirlabel")->text(), " 📁 Export to: \"Data\" ");
}

// A list of file names to add and the source format expected after guessing from their extensions.
struct GuessCase {
    const char* Name;
    std::vector<const char*> Files;
    FormatTag Expected;
};

class GuessSourceFormatTest : public FormshiftMainTest, public testing::WithParamInterface<GuessCase> {};

// Each file is created and appended, and then the source format is guessed from the extensions. In
// "TieGoesToPng", two JPEG names (.jpg and .jpeg together) tie two PNG names, and PNG wins as the
// lower tag. The From button must show the guessed format's name.
TEST_P(GuessSourceFormatTest, TheMajorityWinsAndTiesGoToTheLowestTag) {
    auto window = Open();
    window->Driver().SourceFormat = FormatTag::AUTO;
    for (const char* name : GetParam().Files)
        window->Jobs().Append(Touch(name));
    window->GuessSourceFormat();
    EXPECT_EQ(window->Driver().SourceFormat, GetParam().Expected);
    EXPECT_EQ(Control<TLabelButton>(*window, "BtFrom")->text(), FormatName(GetParam().Expected));
}

// In "UnknownMajorityKeepsTheFormat", three unrecognised extensions outnumber the single GIF and
// AUTO stays. In "CaseDoesNotMatter", "FLAC" and "flac" count together, two against one. An empty
// list changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Majorities, GuessSourceFormatTest,
    testing::Values(
        GuessCase{"ThreePngTwoJpeg", {"a.png", "b.png", "c.png", "d.jpg", "e.jpeg"}, FormatTag::PNG},
        GuessCase{"TieGoesToPng", {"a.jpg", "b.png", "c.jpeg", "d.png"}, FormatTag::PNG},
        GuessCase{"UnknownMajorityKeepsTheFormat", {"a.x", "b.y", "c.z", "d.gif"}, FormatTag::AUTO},
        GuessCase{"CaseDoesNotMatter", {"song.FLAC", "tone.flac", "a.png"}, FormatTag::FLAC},
        GuessCase{"EmptyListKeepsTheFormat", {}, FormatTag::AUTO}),
    [](const testing::TestParamInfo<GuessCase>& info) { return std::string(info.param.Name); });

// One GIF followed by 100 PNG entries still gives GIF, so beyond a hundred files only the first
// one is looked at.
TEST_F(FormshiftMainTest, OverAHundredFilesTheFirstOneDecides) {
    auto window = Open();
    window->Jobs().Append(Touch("first.gif"));
    // The same x.png path is appended 100 times and is never created.
    for (int i = 0; i < 100; ++i)
        window->Jobs().Append(FilePath("first.gif").replace("first.gif", "x.png"));
    window->GuessSourceFormat();
    EXPECT_EQ(window->Driver().SourceFormat, FormatTag::GIF);
}

TEST_F(FormshiftMainTest, ADropAddsFilesAndTheFilesDirectlyInsideFolders) {
    // With "Sub-folder levels" at 1, as it stands on a first start.
    const QString photo = Touch("photo.png");
    Touch("album/one.png");
    Touch("album/two.jpg");
    Touch("album/deeper/three.png");
    auto window = Open();
    window->resize(1035, 629);
    window->show();
    Control<FXCheckBox>(*window, "Set_OverideFrom")->setChecked(true);
    QWidget* zone = Control<QWidget>(*window, "DropZonePanel");
    const QPoint inside = zone->mapTo(window.get(), QPoint(10, 10));
    // The drop holds a file, a folder, a name that does not exist, and the first file again, at a
    // point inside the drop zone.
    window->DropFiles(TFileCatcher({photo, FilePath("album"), FilePath("missing.png"), photo}, inside));
    // The folder is listed on a thread of its own; the order of the drop is kept.
    ASSERT_TRUE(Eventually([&] { return !window->Intake().Listing(); }));
    // The duplicate photo is kept, the folder gives only its direct files, and both
    // deeper/three.png and the missing file are left out.
    EXPECT_EQ(window->Jobs().FileList(),
              (QStringList{photo, FilePath("album/one.png"), FilePath("album/two.jpg"), photo}));
    // ItemStatus has one entry per listed row.
    EXPECT_EQ(window->Jobs().ItemStatus.size(), 4u);
    // Three PNG names against one JPEG name make the guess PNG.
    EXPECT_EQ(window->Driver().SourceFormat, FormatTag::PNG);
    EXPECT_TRUE(Control<TLabelButton>(*window, "ClearAll")->isVisible());
    EXPECT_EQ(Control<TFileListBox>(*window, "ItemsFiles")->Count(), 4);

    // The list is no longer empty: a further drop does not guess again.
    window->Driver().SourceFormat = FormatTag::MP3;
    window->DropFiles(TFileCatcher({FilePath("album/two.jpg")}, inside));
    EXPECT_EQ(window->Driver().SourceFormat, FormatTag::MP3);
}

// A drop of only missing files adds nothing and leaves the BMP source format alone, because there
// was nothing to guess from.
TEST_F(FormshiftMainTest, ADropOfNothingThatExistsKeepsTheSourceFormat) {
    auto window = Open();
    window->show();
    Control<FXCheckBox>(*window, "Set_OverideFrom")->setChecked(true);
    window->Driver().SourceFormat = FormatTag::BMP;
    QWidget* zone = Control<QWidget>(*window, "DropZonePanel");
    window->DropFiles(TFileCatcher({FilePath("none.png")}, zone->mapTo(window.get(), QPoint(5, 5))));
    EXPECT_TRUE(window->Jobs().FileList().isEmpty());
    EXPECT_EQ(window->Driver().SourceFormat, FormatTag::BMP);
}

// A drop onto the top menu adds nothing and starts a flash of the drop zone. Each colour channel
// moves 25/255 of the way toward (255,128,64), using integer division. For example, a red of 240
// becomes 240 + 375/255 = 241, and a green of 240 becomes 240 - 2800/255 = 230.
TEST_F(FormshiftMainTest, ADropBesideTheZoneAddsNothingAndFlashesItThreeTimes) {
    const QString photo = Touch("photo.png");
    auto window = Open();
    window->show();
    QWidget* zone = Control<QWidget>(*window, "DropZonePanel");
    const QColor base = zone->palette().color(QPalette::Window);
    const QPoint onTheMenu = Control<QWidget>(*window, "MenuTop")->mapTo(window.get(), QPoint(5, 5));
    window->DropFiles(TFileCatcher({photo}, onTheMenu));
    EXPECT_TRUE(window->Jobs().FileList().isEmpty());
    // The flash is already running right after the drop; no tick is needed to start it.
    ASSERT_TRUE(window->DropFlash().Active());
    const QColor flash = zone->palette().color(QPalette::Window);
    // C++ integer division truncates toward zero, which matters for channels that move down.
    const auto toward = [](int c, int t) { return c + 25 * (t - c) / 255; };
    EXPECT_EQ(flash, QColor(toward(base.red(), 255), toward(base.green(), 128), toward(base.blue(), 64)));
    QList<bool> flashing;
    // The loop is capped at 10 ticks, so a flash that never ends fails the check instead of
    // looping forever.
    while (window->DropFlash().Active() && flashing.size() < 10) {
        window->DropFlash().Tick();
        flashing << (zone->palette().color(QPalette::Window) == flash);
    }
    // The zone starts in the flash colour and alternates, so it shows that colour three times in
    // all, counting the start, and ends on its own colour.
    EXPECT_EQ(flashing, (QList<bool>{false, true, false, true, false}));
}

// Files from the open dialog are added in the dialog's order, b.gif before a.gif. The source stays
// AUTO even with the same box checked that the drop test checked.
TEST_F(FormshiftMainTest, TheOpenDialogAddsFilesWithoutGuessingTheFormat) {
    auto window = Open();
    Control<FXCheckBox>(*window, "Set_OverideFrom")->setChecked(true);
    ChosenFiles = {Touch("b.gif"), Touch("a.gif")};
    window->OpenFiles();
    EXPECT_EQ(window->Jobs().FileList(), ChosenFiles);
    EXPECT_EQ(window->Driver().SourceFormat, FormatTag::AUTO);
    // An empty answer from the dialog adds nothing and keeps the two files already listed.
    ChosenFiles.clear();
    window->OpenFiles();
    EXPECT_EQ(window->Jobs().FileList().size(), 2);
}

// Clicks the row buttons of three listed PNG files. A delete removes its row. A save asks for a
// name and starts a run of that row alone. While that run goes on, the same places ignore clicks.
TEST_F(FormshiftMainTest, TheRowButtonsDeleteAndSaveOnlyWhileIdle) {
    const QString exportFolder = Dir.filePath("out");
    QDir().mkpath(exportFolder);
    auto window = Open();
    window->resize(1035, 629);
    window->show();
    window->AddFiles({Touch("a.png"), Touch("b.png"), Touch("c.png")});
    window->Driver().ExportPath = exportFolder;
    auto* list = Control<TFileListBox>(*window, "ItemsFiles");
    // Lets the list lay out its rows after show, before Layout is read.
    QApplication::processEvents();
    // Row buttons sit at the right end of each row. For a row whose right edge is x = 999, the
    // save centre is at 1000 - 21 = 979 and the delete centre at 1000 - 63 = 937.
    const auto buttonCentre = [&](int row, bool save) {
        const QRect rect = list->Layout(row).Row;
        // From the right: save, then delete, each 42 pixels wide.
        return QPoint(rect.right() + 1 - (save ? 21 : 63), rect.center().y());
    };

    // Deletes row 1, b.png, which leaves a.png and c.png.
    QTest::mousePress(list, Qt::LeftButton, {}, buttonCentre(1, false));
    EXPECT_EQ(window->Jobs().FileList(), (QStringList{FilePath("a.png"), FilePath("c.png")}));

    SaveName = Dir.filePath("out/chosen");
    // Row 1 is now c.png, so the dialog suggests c.png in the export folder, offers the PNG filter
    // first, and is answered with a name that has no extension.
    QTest::mousePress(list, Qt::LeftButton, {}, buttonCentre(1, true));
    EXPECT_EQ(SaveFilters.value(0), "PNG File (*.png)");
    // The dialog opens on the name the file would get in a run.
    EXPECT_EQ(SaveSuggested, Dir.filePath("out/c.png"));
    // The target keeps the chosen name and gets the format's ".png" extension added.
    EXPECT_EQ(window->Jobs().ItemTarget.value(1), Dir.filePath("out/chosen.png"));
    ASSERT_EQ(window->Driver().RunState(), RunStateKind::Converting);
    // Only row 1 is queued for the run.
    EXPECT_EQ(window->Driver().RunQueue(), std::vector<std::int32_t>{1});

    // During the run the buttons are gone and their places ignore clicks.
    QTest::mousePress(list, Qt::LeftButton, {}, buttonCentre(0, false));
    EXPECT_EQ(window->Jobs().FileList().size(), 2);
    // The run is stopped, so it does not go on after the test ends.
    window->Driver().StopConversion();
}

// Clicking Convert changes its text, shows Stop, disables the top bar and shows an empty 15-pixel
// progress bar. Clicking Stop returns the driver to Idle straight away and undoes each of these
// changes.
TEST_F(FormshiftMainTest, ARunShowsStopAndLocksTheTopBarUntilItEnds) {
    QDir().mkpath(Dir.filePath("out"));
    auto window = Open();
    window->show();
    window->AddFiles({Touch("a.png")});
    window->Driver().ExportPath = Dir.filePath("out");
    auto* convert = Control<TLabelButton>(*window, "ConvertBt");
    QTest::mouseClick(convert, Qt::LeftButton);
    ASSERT_EQ(window->Driver().RunState(), RunStateKind::Converting);
    EXPECT_EQ(convert->text(), "🕑 Converting");
    EXPECT_TRUE(Control<TLabelButton>(*window, "StopBt")->isVisible());
    EXPECT_FALSE(Control<QWidget>(*window, "MenuTop")->isEnabled());
    // The filled bar with its highlight, tall enough to notice, starting empty.
    auto* progress = Control<CProgress>(*window, "ProgressStat");
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->height(), 15);
    EXPECT_EQ(progress->TargetPosition(), 0);
    QTest::mouseClick(Control<TLabelButton>(*window, "StopBt"), Qt::LeftButton);
    EXPECT_EQ(window->Driver().RunState(), RunStateKind::Idle);
    EXPECT_EQ(convert->text(), "🢂 Convert All");
    EXPECT_FALSE(Control<TLabelButton>(*window, "StopBt")->isVisible());
    EXPECT_TRUE(Control<QWidget>(*window, "MenuTop")->isEnabled());
}

// Whether the main window is active during a run, and the calls the recording desktop should see,
// in order.
struct DesktopCase {
    const char* Name;
    bool WindowInFront;
    QStringList Calls;
};

// Joins the fixture to the case parameter, so each case gets its own temporary folder.
class RunDesktopTest : public FormshiftMainTest, public testing::WithParamInterface<DesktopCase> {};

// The machine stays awake while files convert; a notice says how the run went
// only where the window does not show it.
TEST_P(RunDesktopTest, ARunKeepsTheMachineAwakeAndIsToldOnlyWhenTheWindowIsBehind) {
    QDir().mkpath(Dir.filePath("out"));
    auto window = Open();
    // The window takes ownership of the recorder. The reference kept here stays usable while the
    // window is alive, which lasts to the end of the test.
    auto recorder = std::make_unique<TRecordingDesktop>();
    TRecordingDesktop& desktop = *recorder;
    window->UseDesktopSession(std::move(recorder));
    // Replaces the image converter. bad.png throws, and any other file creates an empty output, so
    // three files give two converted and one failed.
    window->Driver().Converters.Image = [](const ConversionJob& job) {
        if (job.SourcePath.endsWith("bad.png")) throw ConversionError("PNG: not a PNG file");
        QFile output(job.OutputPath);
        return output.open(QIODevice::WriteOnly) ? TModifyProgress::Finalised : TModifyProgress::Error;
    };
    window->AddFiles({Touch("a.png"), Touch("b.png"), Touch("bad.png")});
    window->Driver().ExportPath = Dir.filePath("out");
    window->Driver().TargetFormat = FormatTag::BMP;
    window->show();
    // A second window is shown only in the "Behind" case, so it can take the focus away from the
    // main window.
    QWidget other;
    if (!GetParam().WindowInFront) other.show();
    QWidget* front = GetParam().WindowInFront ? static_cast<QWidget*>(window.get()) : &other;
    QApplication::setActiveWindow(front);
    ASSERT_TRUE(QTest::qWaitForWindowActive(front));

    window->Driver().ConvertAll();
    ASSERT_TRUE(Eventually([&] { return window->Driver().RunState() == RunStateKind::Idle; }));
    // Both cases keep the machine awake with a count of files and let it sleep at the end. Only
    // the "Behind" case adds a notice summing up the run.
    EXPECT_EQ(desktop.Calls, GetParam().Calls);
    // When the window is in front, no notice is recorded, so there is nothing more to check.
    if (GetParam().WindowInFront) return;
    ASSERT_EQ(desktop.Notices.size(), 1);
    EXPECT_EQ(desktop.Notices.front().Folder, Dir.filePath("out"));
    EXPECT_EQ(desktop.Notices.front().Body, "In " + Dir.filePath("out"));
    EXPECT_TRUE(desktop.Notices.front().Failed);
}

// The file counts in the expected calls follow from the converter above: three files, two
// converted and one failed.
INSTANTIATE_TEST_SUITE_P(Windows, RunDesktopTest,
                         testing::Values(DesktopCase{"InFront", true, {"awake Converting 3 files", "sleep"}},
                                         DesktopCase{"Behind",
                                                     false,
                                                     {"awake Converting 3 files", "sleep",
                                                      "notice 2 files converted, 1 failed"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// On Wayland a free-floating window cannot be placed: the picker and the history
// open as popups of the main window, which places them beside their buttons.
TEST_F(FormshiftMainTest, ThePickerAndTheHistoryArePopupsOfTheWindow) {
    auto window = Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Opens the format picker from the To button, with PNG as the current item.
    window->Types().PickItem(Control<TLabelButton>(*window, "BtTo"), int(FormatTag::PNG));
    // Adds one entry before the history is opened above the folder button.
    window->ExportFolder().HistView().AddHistory(Dir.path());
    window->ExportFolder().HistView().OpenAbove(Control<QWidget>(*window, "dirlabel"));
    for (QWidget* popup : {static_cast<QWidget*>(&window->Types()),
                           static_cast<QWidget*>(&window->ExportFolder().HistView())}) {
        EXPECT_EQ(popup->windowType(), Qt::Popup) << popup->metaObject()->className();
        ASSERT_NE(popup->windowHandle(), nullptr);
        EXPECT_EQ(popup->windowHandle()->transientParent(), window->windowHandle())
            << popup->metaObject()->className();
        // Each popup is hidden once it has been checked.
        popup->hide();
    }
}

// A Base64 run leaves an output and offers Undo. A second window on the same data folder still
// offers it, and clicking Undo removes the output, keeps the source and then hides the button.
TEST_F(FormshiftMainTest, UndoLastRunIsOfferedAfterARunAlsoAfterARestartAndTakesItBack) {
    QDir().mkpath(Dir.filePath("out"));
    // The output name is the source's full name with ".b64" added.
    const QString output = Dir.filePath("out/a.png.b64");
    {
        auto window = Open();
        window->show();
        auto* undo = Control<TLabelButton>(*window, "UndoLastRun");
        EXPECT_FALSE(undo->isVisible()); // no run yet
        window->AddFiles({Touch("a.png")});
        window->Driver().ExportPath = Dir.filePath("out");
        // A Base64 target writes the output as text and needs no image converter.
        window->Driver().TargetFormat = FormatTag::BASE64;
        window->Driver().ConvertAll();
        ASSERT_TRUE(Eventually([&] { return window->Driver().RunState() == RunStateKind::Idle; }));
        ASSERT_TRUE(QFileInfo::exists(output));
        EXPECT_TRUE(undo->isVisible());
    }
    // The first window has been destroyed by now, so everything this window knows about the run
    // comes from the data folder.
    auto window = Open();
    window->show();
    auto* undo = Control<TLabelButton>(*window, "UndoLastRun");
    ASSERT_TRUE(undo->isVisible());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(output));
    EXPECT_TRUE(QFileInfo::exists(FilePath("a.png")));
    EXPECT_EQ(Control<QLabel>(*window, "RunSummary")->text(), "Undone: 1 file");
    EXPECT_FALSE(undo->isVisible()); // nothing is left to undo
}

// A background run killed at the driver's hook right after its first output was recorded,
// as a kill -9 or a power cut would end it; returns the data folder it recorded it in.
QString KillABackgroundRun(const QTemporaryDir& dir, const QStringList& files) {
    // This must be the folder the program uses under the XDG_DATA_HOME given below. The path is
    // built here and returned so windows in this process can open it.
    const QString data = dir.filePath("xdg/BrenvaleSoftware/Formshift/");
    // One file at a time, so the kill comes after exactly one.
    QDir().mkpath(data);
    QFile settings(data + "setings.ini");
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
    // Only SimultaneousConversions is stored. One at a time makes the kill after the first file
    // leave exactly one output.
    settings.write("[Conversion]\r\nSimultaneousConversions=1\r\n");
    settings.close();
    QProcess formshift;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the program's data at the temporary folder, so nothing outside it is read or written.
    environment.insert("XDG_DATA_HOME", dir.filePath("xdg"));
    // What an earlier window of this process set from its own folders would lead the run elsewhere.
    environment.remove("LOCALAPPDATA");
    environment.remove("APPDATA");
    // These two variables make the program end abruptly after its first finished file, which is
    // why a crash exit is expected below.
    environment.insert("FORMSHIFT_TEST_HOOKS", "1");
    environment.insert("FORMSHIFT_KILL_AFTER_FILES", "1");
    // The program is started with no display, since the run is meant to happen in the background.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    formshift.setProcessEnvironment(environment);
    // Convert to Base64 into a sub-folder "Made" beside each source, start at once in the
    // background, then the files.
    formshift.start(BRENVALE_BINARY_DIR "/bin/formshift",
                    QStringList{"--to", "b64", "--place", "subfolder:Made", "--convertnow", "--background"} +
                        files);
    // Waits up to 30 seconds for the process to end.
    EXPECT_TRUE(formshift.waitForFinished(30000));
    EXPECT_EQ(formshift.exitStatus(), QProcess::CrashExit);
    return data;
}

// What screen readers are told of the strip that offers a resume.
std::vector<QAccessible::Event> OfferEvents;

// QAccessible::installUpdateHandler takes a plain function, so the events go to the global list
// above. Only events for the resume strip are kept.
void RecordOfferEvent(QAccessibleEvent* event) {
    if (event->object() && event->object()->objectName() == QLatin1String("ResumeOffer"))
        OfferEvents.push_back(event->type());
}

TEST_F(FormshiftMainTest, ARunCutShortIsOfferedAtStartAndResumedByKeyboardWithItsOwnRules) {
    // Each source gets different contents, so decoding an output shows which source it came from.
    const QStringList files{Touch("a.png"), Touch("b.png"), Touch("c.png")};
    for (const QString& file : files) {
        QFile source(file);
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write("picture of " + file.toUtf8());
    }
    // After the kill, a.png has been converted and the other two have not.
    const QString data = KillABackgroundRun(Dir, files);
    OfferEvents.clear();
    // The accessibility layer is switched on only while the window is built and shown, so any
    // alert the strip raises as it appears is recorded.
    QAccessible::setActive(true);
    // isActive can stay false even after setActive(true). In that case, the alert check below is
    // skipped.
    const bool bridge = QAccessible::isActive();
    QAccessible::installUpdateHandler(RecordOfferEvent);
    // Built directly on the data folder, with no dialog hooks, because this test opens no dialog.
    auto window = std::make_unique<TFormshift>(data);
    window->show();
    // The handler is removed before OfferEvents goes out of use, so later accessibility updates
    // are not recorded.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
    auto* strip = Control<QWidget>(*window, "ResumeOffer");
    ASSERT_TRUE(strip->isVisible());
    // Read out as it appears, where the platform has a bridge to screen readers.
    if (bridge) {
        EXPECT_TRUE(std::find(OfferEvents.begin(), OfferEvents.end(), QAccessible::Alert) !=
                    OfferEvents.end());
    }
    // Two of three because one file was finished before the kill.
    EXPECT_TRUE(strip->accessibleDescription().contains(QLatin1String("2 of 3 files were not converted")))
        << strip->accessibleDescription().toStdString();
    // Nothing modal: the window goes on taking files meanwhile.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // By keyboard alone: Tab from the option button reaches Resume, Space presses it.
    auto* options = Control<QWidget>(*window, "Label7");
    auto* resume = Control<TLabelButton>(*window, "ResumeLastRun");
    options->setFocus();
    QWidget* next = options->nextInFocusChain();
    // Walks the focus chain from the option button. It stops at Resume, on wrapping back to the
    // start, or at the first visible widget that takes Tab focus. Equality with Resume therefore
    // means Resume is the next Tab stop.
    while (next != resume && next != options && !(next->isVisible() && next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, resume);
    resume->setFocus();
    // Space presses the focused button and starts the resumed run.
    QTest::keyClick(resume, Qt::Key_Space);
    ASSERT_TRUE(Eventually([&] { return window->Driver().RunState() == RunStateKind::Idle; }));
    EXPECT_FALSE(strip->isVisible());
    // Its sub-folder, not the window's stored placement; the file done before the kill once.
    EXPECT_EQ(QDir(FilePath("Made")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"a.png.b64", "b.png.b64", "c.png.b64"}));
    // Only the two files left over from the cut run are listed, and the converted one is not
    // queued again.
    EXPECT_EQ(window->Jobs().Count(), 2);
    // Decoding each output gives back its own source's bytes, so no file was written twice or
    // mixed up with another.
    for (const QString& file : files) {
        QFile output(FilePath("Made/") + QFileInfo(file).fileName() + ".b64");
        ASSERT_TRUE(output.open(QIODevice::ReadOnly));
        EXPECT_EQ(QByteArray::fromBase64(output.readAll()), "picture of " + file.toUtf8());
    }
    // Destroying the window before building a new one on the same folder means the new one reads
    // what the ended run left.
    window.reset();
    // The resumed run ended: nothing is offered any more.
    auto again = std::make_unique<TFormshift>(data);
    // The resumed run finished, so it is not offered again.
    again->show();
    EXPECT_FALSE(Control<QWidget>(*again, "ResumeOffer")->isVisible());
}

// Dismissing the offer with Return hides the strip and adds no files. A later window neither
// offers the run nor loses its Undo, which removes the output and the sub-folder the run made.
TEST_F(FormshiftMainTest, ADismissedRunIsNotOfferedAgainAndCanStillBeUndone) {
    const QString data = KillABackgroundRun(Dir, {Touch("a.png"), Touch("b.png")});
    ASSERT_TRUE(QFileInfo::exists(FilePath("Made/a.png.b64")));
    {
        auto window = std::make_unique<TFormshift>(data);
        window->show();
        auto* dismiss = Control<TLabelButton>(*window, "DismissLastRun");
        // The strip and its Dismiss button show as soon as the window does.
        ASSERT_TRUE(dismiss->isVisible());
        dismiss->setFocus();
        // Return presses the focused button, as Space does for Resume.
        QTest::keyClick(dismiss, Qt::Key_Return);
        EXPECT_FALSE(Control<QWidget>(*window, "ResumeOffer")->isVisible());
        // Dismissing adds none of the cut run's files to the list.
        EXPECT_TRUE(window->Jobs().IsEmpty());
    }
    // The first window is gone, so this one learns of the dismissal only from the data folder.
    auto window = std::make_unique<TFormshift>(data);
    window->show();
    EXPECT_FALSE(Control<QWidget>(*window, "ResumeOffer")->isVisible());
    auto* undo = Control<TLabelButton>(*window, "UndoLastRun");
    ASSERT_TRUE(undo->isVisible());
    // The Undo offered after a restart covers the cut run's single output.
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(FilePath("Made/a.png.b64")));
    // The sub-folder the run made goes with its last output.
    EXPECT_FALSE(QFileInfo::exists(FilePath("Made")));
}

// Background mode is set before show, which is when the other tests find the strip shown. The
// strip then stays hidden.
TEST_F(FormshiftMainTest, ABackgroundStartOffersNoResume) {
    const QString data = KillABackgroundRun(Dir, {Touch("a.png"), Touch("b.png")});
    auto window = std::make_unique<TFormshift>(data);
    // BackgroundMode is set on the driver before the window is shown.
    window->Driver().BackgroundMode = true;
    window->show();
    EXPECT_FALSE(Control<QWidget>(*window, "ResumeOffer")->isVisible());
}

// After Undo, a converted row's status changes from Finalised to Undone, and its tooltip says so.
TEST_F(FormshiftMainTest, RowsWhoseOutputsAreUndoneSayUndone) {
    QDir().mkpath(Dir.filePath("out"));
    auto window = Open();
    window->show();
    window->AddFiles({Touch("a.png")});
    window->Driver().ExportPath = Dir.filePath("out");
    window->Driver().TargetFormat = FormatTag::BASE64;
    window->Driver().ConvertAll();
    ASSERT_TRUE(Eventually([&] { return window->Driver().RunState() == RunStateKind::Idle; }));
    // The row must have converted before undoing it can change anything.
    ASSERT_EQ(window->Jobs().ItemStatus[0], TModifyProgress::Finalised);
    QTest::mouseClick(Control<TLabelButton>(*window, "UndoLastRun"), Qt::LeftButton);
    // Undo changes the row's status without removing the row.
    EXPECT_EQ(window->Jobs().ItemStatus[0], TModifyProgress::Undone);
    EXPECT_TRUE(
        Control<TFileListBox>(*window, "ItemsFiles")->RowToolTip(0).contains(QLatin1String("undone")));
}

// The option panel opens with its top-right corner at the button's bottom-right corner, and a
// second click closes it.
TEST_F(FormshiftMainTest, TheOptionPanelOpensBelowItsButtonAndClosesAgain) {
    auto window = Open();
    window->show();
    auto* button = Control<TLabelButton>(*window, "Label7");
    QWidget* panel = Control<QWidget>(*window, "ExtraConvert");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());
    // mapTo of (width, height) gives the point just past the button's bottom-right pixel, in
    // window coordinates.
    const QPoint buttonCorner = button->mapTo(window.get(), QPoint(button->width(), button->height()));
    // right() + 1 is one past the panel's last column, which lines it up with the button's right
    // edge.
    EXPECT_EQ(panel->geometry().right() + 1, buttonCorner.x());
    EXPECT_EQ(panel->geometry().top(), buttonCorner.y());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

// Clear All empties the file list and the status list, hides itself, and raises the drop zone back
// over the list.
TEST_F(FormshiftMainTest, ClearAllEmptiesTheListAndBringsBackTheDropZone) {
    auto window = Open();
    window->show();
    window->AddFiles({Touch("a.png"), Touch("b.png")});
    auto* clear = Control<TLabelButton>(*window, "ClearAll");
    ASSERT_TRUE(clear->isVisible());
    // Clearing needs no idle check here, since no run has started.
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(window->Jobs().FileList().isEmpty());
    EXPECT_TRUE(window->Jobs().ItemStatus.empty());
    EXPECT_FALSE(clear->isVisible());
    // The last child is the one in front.
    EXPECT_EQ(Control<QWidget>(*window, "ListArea")->children().last(),
              Control<QWidget>(*window, "DropZonePanel"));
}

// Clear Cache removes the "Temp" folder in the data folder, nested contents included, and then
// disables itself.
TEST_F(FormshiftMainTest, ClearCacheRemovesTheTemporaryFolder) {
    QDir().mkpath(DataFolder() + "Temp/left");
    auto window = Open();
    auto* pages = Control<QTabWidget>(*window, "SettingsPages");
    auto* button = Control<FXButton>(*window, "ClearCacheBt");
    // The button is on the PageExplorer page, which is made current before the button is used.
    pages->setCurrentWidget(Control<QWidget>(*window, "PageExplorer"));
    EXPECT_TRUE(button->isEnabled());
    // Click triggers the button directly, without a mouse event.
    button->Click();
    EXPECT_FALSE(QFileInfo::exists(DataFolder() + "Temp"));
    EXPECT_FALSE(button->isEnabled());
}

// Opening the settings from an 800-pixel window widens it to the panel's width plus 700, with the
// panel flush at the right edge. One pixel less than that hides the panel. For example, a
// 300-pixel panel gives 1000, and 999 hides it.
TEST_F(FormshiftMainTest, TheSettingsPanelWidensTheWindowAndHidesWhenItNarrows) {
    auto window = Open();
    window->resize(800, 600);
    window->show();
    QWidget* panel = Control<QWidget>(*window, "SettingsHold");
    QTest::mouseClick(Control<TLabelButton>(*window, "SettingsBt"), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    // 700 pixels is the width kept for the rest of the window.
    EXPECT_EQ(window->width(), panel->width() + 700);
    EXPECT_EQ(panel->geometry().right() + 1, window->width());
    // The resize goes one pixel below panel width plus 700.
    window->resize(panel->width() + 699, 600);
    EXPECT_FALSE(panel->isVisible());
}

// Whatever changes the width, the title bar spans the window from x = 0, and its close button ends
// on the window's right edge.
TEST_F(FormshiftMainTest, TheTitleBarReachesTheRightEdgeWhateverWidensTheWindow) {
    auto window = Open();
    window->resize(800, 600);
    window->show();
    auto* bar = window->findChild<FXTitleBar*>();
    ASSERT_NE(bar, nullptr);
    // Checks both conditions for the current width. It is run after each change of width.
    const auto spans = [&] {
        EXPECT_EQ(bar->geometry(), QRect(0, 0, window->width(), bar->height()));
        const QWidget* close = bar->CloseButton();
        EXPECT_EQ(close->mapTo(window.get(), QPoint(close->width(), 0)).x(), window->width());
    };
    spans();
    // The settings panel widens the window for itself.
    QTest::mouseClick(Control<TLabelButton>(*window, "SettingsBt"), Qt::LeftButton);
    // Opening the settings must have widened the window, or the next check proves nothing new.
    ASSERT_GT(window->width(), 800);
    spans();
    window->resize(1400, 700);
    spans();
    window->resize(700, 500);
    spans();
}

// Slash options set both formats, and each file named is listed, the same file twice giving two
// rows. With the export box checked, the export folder becomes the files' own folder. The outcome
// is Run, but no conversion starts yet.
TEST_F(FormshiftMainTest, TheCommandLineSetsFormatsFilesAndFolder) {
    const QString photo = Touch("photo.png");
    auto window = Open();
    Control<FXCheckBox>(*window, "Set_ExportPath")->setChecked(true);
    // The third argument is false on every call in this test.
    EXPECT_EQ(ObeyCommandLine(*window, {"/from", "png", "/to", "jpg", photo, photo}, false),
              StartOutcome::Run);
    EXPECT_EQ(window->Driver().SourceFormat, FormatTag::PNG);
    EXPECT_EQ(window->Driver().TargetFormat, FormatTag::JPEG);
    // Repeated paths are kept, one row each.
    EXPECT_EQ(window->Jobs().FileList(), (QStringList{photo, photo}));
    // Dir.filePath gives the folder with no trailing slash.
    EXPECT_EQ(window->Driver().ExportPath, Dir.filePath("files"));
    // Run tells the caller to go on, and it does not start a conversion by itself.
    EXPECT_EQ(window->Driver().RunState(), RunStateKind::Idle);

    auto second = Open();
    testing::internal::CaptureStderr();
    // "WAVE" is not accepted as a target name. The error quotes it, and neither the target nor the
    // file list changes.
    EXPECT_EQ(ObeyCommandLine(*second, {"/to", "WAVE", photo}, false), StartOutcome::UsageError);
    EXPECT_TRUE(QString::fromStdString(testing::internal::GetCapturedStderr()).contains("\"WAVE\""));
    // A rejected line leaves the earlier options alone, and the file named on it is not added.
    EXPECT_EQ(second->Driver().TargetFormat, FormatTag::PNG);
    EXPECT_TRUE(second->Jobs().FileList().isEmpty());
    // "wav" is accepted and selects the WAVE tag.
    ObeyCommandLine(*second, {"/to", "wav"}, false);
    EXPECT_EQ(second->Driver().TargetFormat, FormatTag::WAVE);
}

// A size typed into the field reaches the run; one that is no size leaves the run's as it was.
// "--resize" and "--enlarge" hold for the session only: the stored setting keeps its own.
TEST_F(FormshiftMainTest, TheResizeReachesTheRunAndTheCommandLineHoldsForTheSession) {
    {
        auto window = Open();
        auto* size = Control<QLineEdit>(*window, "Set_Resize");
        // A size is taken only when it parses. "800x600!" is taken, "800x" leaves the previous
        // size in the driver, and "50%" is what the close writes.
        size->setText("800x600!");
        EXPECT_EQ(window->Driver().Settings.Resize, "800x600!");
        // The field shows "800x", but the run keeps "800x600!".
        size->setText("800x");
        EXPECT_EQ(window->Driver().Settings.Resize, "800x600!");
        size->setText("50%");
        CloseAsPrimary(*window);
    }
    // The size and "Never enlarge" are written under [Resize] in this order.
    EXPECT_TRUE(ReadData("setings.ini").contains("[Resize]\r\nSize=50%\r\nNever enlarge=1\r\n"));
    {
        auto window = Open();
        EXPECT_EQ(window->Driver().Settings.Resize, "50%");
        // The command line sets size 1920 and allows enlarging for this window.
        EXPECT_EQ(ObeyCommandLine(*window, {"--resize=1920", "--enlarge"}, false), StartOutcome::Run);
        EXPECT_EQ(window->Driver().Settings.Resize, "1920");
        EXPECT_FALSE(window->Driver().Settings.NeverEnlarge);
        // Closing after the command line writes the stored values, not the session's.
        CloseAsPrimary(*window);
    }
    // The stored size and the "Never enlarge" value are unchanged by the session.
    EXPECT_TRUE(ReadData("setings.ini").contains("[Resize]\r\nSize=50%\r\nNever enlarge=1\r\n"))
        << ReadData("setings.ini").toStdString();
    auto window = Open();
    testing::internal::CaptureStderr();
    // A size of 0 is out of range, so the line is rejected, with a message giving the allowed
    // range. The session size stays the stored 50%.
    EXPECT_EQ(ObeyCommandLine(*window, {"--resize=0x5"}, false), StartOutcome::UsageError);
    EXPECT_TRUE(QString::fromStdString(testing::internal::GetCapturedStderr()).contains("from 1 to 65535"));
    EXPECT_EQ(window->Driver().Settings.Resize, "50%");
}

TEST_F(FormshiftMainTest, AFailedHandOverKeepsTheFilesInThisWindow) {
    // A plain file where the hand-over folder should be.
    QFile(DataFolder() + "Send").open(QIODevice::WriteOnly);
    const QString photo = Touch("photo.png");
    auto window = Open();
    testing::internal::CaptureStderr();
    // With true as the third argument, the files are to be handed over through the "Send" folder.
    // That folder is a plain file here, so the hand-over fails, the failure is printed, and the
    // files stay in this window's list.
    EXPECT_EQ(ObeyCommandLine(*window, {photo}, true), StartOutcome::Run);
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(window->Jobs().FileList(), QStringList{photo});
}

#if FORMSHIFT_UPDATE_CHECK
// Follows the update page through a check. Before it, the page shows "Unknown" with the animation
// hidden. While checking, the button is disabled with its state set and the animation shows. When
// the check ends, the button is enabled with its state cleared and the version found is shown.
TEST_F(FormshiftMainTest, TheUpdatePageShowsACheckFromStartToEnd) {
    auto window = Open();
    // The view is built on the window, with a service of default state.
    TWindowUpdateView view(*window, TUpdateService{});
    EXPECT_EQ(FindUpdatePage(*window).VerServerText->Text(), QStringLiteral("Unknown"));
    EXPECT_TRUE(FindUpdatePage(*window).VerAnim->isHidden());
    // isEnabled and StateEnabled are checked separately because they move in opposite directions
    // during a check.
    view.UpdateCheckStarted();
    EXPECT_FALSE(FindUpdatePage(*window).VerCheck->isEnabled());
    EXPECT_TRUE(FindUpdatePage(*window).VerCheck->StateEnabled());
    EXPECT_FALSE(FindUpdatePage(*window).VerAnim->isHidden());
    EXPECT_EQ(FindUpdatePage(*window).VerServerText->Text(), QStringLiteral("checking..."));
    // The text shown is the version string the check ended with.
    view.UpdateCheckEnded(QStringLiteral("2.1.0"));
    EXPECT_TRUE(FindUpdatePage(*window).VerCheck->isEnabled());
    EXPECT_FALSE(FindUpdatePage(*window).VerCheck->StateEnabled());
    EXPECT_TRUE(FindUpdatePage(*window).VerAnim->isHidden());
    EXPECT_EQ(FindUpdatePage(*window).VerServerText->Text(), QStringLiteral("2.1.0"));
}

// A failed check shows the failure after "Unknown: cannot reach the update service: ". Focus stays
// on the check button, even though it is disabled and enabled again during the check.
TEST_F(FormshiftMainTest, AFailedCheckSaysWhyAndKeepsTheFocusOnItsButton) {
    auto window = Open();
    window->show();
    QApplication::setActiveWindow(window.get());
    const TUpdatePage page = FindUpdatePage(*window);
    TWindowUpdateView view(*window, TUpdateService{});
    // The button is enabled by hand so it can take focus before the check starts.
    page.VerCheck->setEnabled(true);
    page.VerCheck->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(page.VerCheck->hasFocus());
    view.UpdateCheckStarted();
    view.UpdateCheckEnded(QStringLiteral("Unknown"));
    // The failure arrives after the end, and its reason is added to the text, not put in its
    // place.
    view.UpdateCheckFailed(QStringLiteral("Could not resolve host: updates.example"));
    EXPECT_EQ(
        page.VerServerText->Text(),
        QStringLiteral("Unknown: cannot reach the update service: Could not resolve host: updates.example"));
    // Focus is still on the button after the whole sequence.
    EXPECT_TRUE(page.VerCheck->hasFocus());
}
#endif

// A distribution's build: the package manager brings updates, and the page offers no check.
TEST_F(FormshiftMainTest, ThePackagedUpdatePageNamesThePackageManagerAndOffersNoCheck) {
    // In a packaged build, the page hides the check controls and the start-up option. It names the
    // package manager as the source of updates and still shows the running version.
    auto window = Open();
    window->show();
    // The window is switched to the packaged form after it is shown.
    ShowUpdatesFromPackageManager(*window);
    // isVisibleTo judges each widget relative to the window, which holds whichever settings page
    // is current.
    for (const char* name : {"Ver_Check", "Ver_Anim", "Set_CheckUpdateStart", "LabelServerVersion"})
        EXPECT_FALSE(Control<QWidget>(*window, name)->isVisibleTo(window.get())) << name;
    // The server text names the package manager in place of a server version.
    EXPECT_TRUE(Control<FXTextBox>(*window, "Ver_ServerText")->Text().contains("package manager"));
    EXPECT_EQ(Control<FXTextBox>(*window, "Ver_Text")->Text(), ProgramVersion());
}

// Only exact lowercase instance commands act. "readitem" starts fetching, and "waitforupload"
// stops it. "Primary" with a capital leaves the window titled as a clone, and "report" answers
// with an empty string. Lowercase "primary" then retitles the window as the first copy.
TEST_F(FormshiftMainTest, TheFourWordsAndNothingElse) {
    auto window = Open();
    window->Copies().InstanceCommand("readitem");
    EXPECT_TRUE(window->Copies().FetchFilesActive());
    window->Copies().InstanceCommand("waitforupload");
    EXPECT_FALSE(window->Copies().FetchFilesActive());
    // Capitalised, the command has no effect on the title.
    window->Copies().InstanceCommand("Primary");
    window->Copies().InstanceCommand("report");
    EXPECT_EQ(window->windowTitle(), "Formshift Clone");
    // The answer to "report" is empty.
    EXPECT_TRUE(window->Copies().InstanceCommand("report").isEmpty());
    window->Copies().InstanceCommand("primary");
    EXPECT_EQ(window->windowTitle(), "Formshift");
}

// Two hand-over lists sit in the "Send" folder: one names two existing files and a missing one,
// and the other is empty. One timer pass after "readitem" adds both existing files, skips the
// missing one, stops fetching and deletes every list.
TEST_F(FormshiftMainTest, AFetchAddsEveryHandedOverFileAndDeletesTheLists) {
    const QString a = Touch("a.png"), b = Touch("b.png");
    QDir().mkpath(DataFolder() + "Send");
    // Each line of a list is a file path.
    SaveLines(DataFolder() + "Send/17", {a, FilePath("missing.png"), b});
    // An empty list is deleted with the rest.
    SaveLines(DataFolder() + "Send/905", {});
    auto window = Open();
    window->Copies().InstanceCommand("readitem");
    // Called directly, so no real timer interval is waited for.
    window->Copies().FetchFilesTimer();
    EXPECT_FALSE(window->Copies().FetchFilesActive());
    QStringList files = window->Jobs().FileList();
    // Sorted so the check does not depend on the order in which the lists were read.
    files.sort();
    EXPECT_EQ(files, (QStringList{a, b}));
    EXPECT_EQ(window->Jobs().ItemStatus.size(), 2u);
    // No list file is left behind.
    EXPECT_TRUE(QDir(DataFolder() + "Send").entryList(QDir::Files).isEmpty());
}

} // namespace

namespace {

// After the theme manager switches between forced dark and forced light, the window's palette and
// the progress bar's empty track follow it.
TEST_F(FormshiftMainTest, WindowFollowsTheThemeManagersLightAndDarkColours) {
    // Sets up the global ThemeManager used below, and the test stops if there is none.
    InitializeUILibrary();
    ASSERT_NE(ThemeManager, nullptr);
    auto window = Open();
    // The earlier mode is kept so it can be put back for later tests in this process.
    const FXDarkSetting before = ThemeManager->DarkThemeMode();

    ThemeManager->setDarkThemeMode(FXDarkSetting::ForceDark);
    window->UpdateTheme(true);
    const QColor dark = window->palette().color(QPalette::Window);
    const QColor darkText = window->palette().color(QPalette::Text);
    // The progress bar's empty part is the working area's colour, not a white strip.
    auto* progress = Control<CProgress>(*window, "ProgressStat");
    // The empty part of the bar takes the theme's interior background, so it is checked in both
    // modes and must differ between them.
    const TColor darkTrack = progress->Colors().Background;
    EXPECT_EQ(darkTrack, ThemeManager->SystemColor()->BackGroundInterior());
    ThemeManager->setDarkThemeMode(FXDarkSetting::ForceLight);
    window->UpdateTheme(true);
    const QColor light = window->palette().color(QPalette::Window);
    EXPECT_EQ(progress->Colors().Background, ThemeManager->SystemColor()->BackGroundInterior());
    EXPECT_NE(progress->Colors().Background, darkTrack);
    // The earlier mode is restored before the remaining checks.
    ThemeManager->setDarkThemeMode(before);

    // Lightness runs from 0 to 255, so a dark window is below 100, a light one is above 150, and
    // dark-mode text is lighter than its background.
    EXPECT_LT(dark.lightness(), 100);
    EXPECT_GT(light.lightness(), 150);
    EXPECT_GT(darkText.lightness(), dark.lightness());
}

} // namespace

namespace {

// Four built-in presets are listed, and none is selected at first. Picking one sets the target and
// its controls, and a run reads them. Changing a control deselects it. A saved preset is added to
// the list, written to presets.ini, and restores its own values after a restart.
TEST_F(FormshiftMainTest, PickingAPresetSetsTheControlsAndASavedOneSurvivesARestart) {
    {
        auto window = Open();
        auto* list = Control<QComboBox>(*window, "PresetList");
        // Four built-in presets and none of the user's.
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->currentIndex(), -1) << "the designed settings are no preset";
        // As the keyboard picks: the first preset, "Web JPEG 1920 px".
        list->setFocus();
        // Down from no selection picks index 0.
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(window->Driver().TargetFormat, FormatTag::JPEG);
        EXPECT_EQ(Control<TLabelButton>(*window, "BtTo")->text(), "JPEG");
        EXPECT_EQ(Control<FXSlider>(*window, "Set_JpegQuality")->Position(), 85);
        EXPECT_EQ(Control<QComboBox>(*window, "Set_JpegChroma")->currentIndex(), int(JpegChroma::Quarter));
        EXPECT_EQ(Control<QLineEdit>(*window, "Set_Resize")->text(), "1920");
        EXPECT_EQ(window->Driver().Settings.JpegQuality, 85) << "the controls are what a run reads";
        EXPECT_EQ(window->Driver().Settings.Resize, "1920");
        // A narrow window clips the closed list; its tip names the preset whole.
        EXPECT_TRUE(list->toolTip().startsWith("Web JPEG 1920 px\n")) << list->toolTip().toStdString();

        // A change makes it no longer that preset; saving it makes a new one.
        Control<FXSlider>(*window, "Set_JpegQuality")->setPosition(70);
        // A control that no longer matches the preset clears the selection.
        EXPECT_EQ(list->currentIndex(), -1);
        QStringList prompts;
        // The hook first answers with spaces only, which is refused, and a second prompt must say
        // a name is needed. The second answer is taken.
        window->Dialogs.AskText = [&prompts](QWidget*, const QString&, const QString& prompt,
                                             const QString&) {
            prompts << prompt;
            return prompts.size() == 1 ? QString("  ") : QString("Mine = 70, ü");
        };
        // Saving works from the changed controls, so the new preset holds quality 70.
        Control<QAction>(*window, "PresetSave")->trigger();
        // The second prompt mentions that a name is needed.
        EXPECT_TRUE(prompts.value(1).contains("needs a name")) << prompts.join("|").toStdString();
        ASSERT_EQ(list->count(), 5);
        EXPECT_EQ(list->currentText(), "Mine = 70, ü");
        CloseAsPrimary(*window);
    }
    // The name is written after "Name=" exactly as typed, with its own "=", comma and accented
    // letter.
    EXPECT_TRUE(ReadData("presets.ini").contains("Name=Mine = 70, ü\r\n"));
    auto window = Open();
    auto* list = Control<QComboBox>(*window, "PresetList");
    ASSERT_EQ(list->count(), 5);
    Control<FXSlider>(*window, "Set_JpegQuality")->setPosition(20);
    // Index 4 is the saved preset, the fifth entry. Picking it replaces quality 20 with its stored
    // 70.
    window->Presets().Pick(4);
    EXPECT_EQ(list->currentText(), "Mine = 70, ü");
    EXPECT_EQ(window->Driver().TargetFormat, FormatTag::JPEG);
    EXPECT_EQ(Control<FXSlider>(*window, "Set_JpegQuality")->Position(), 70);
    EXPECT_EQ(Control<QLineEdit>(*window, "Set_Resize")->text(), "1920");
}

// Deleting the built-in preset at index 3 asks first. A refusal keeps all four, while agreeing
// removes it from the list and from presets.ini. Restoring asks nothing and puts it back at index
// 3.
TEST_F(FormshiftMainTest, ABuiltInPresetIsDeletedOnlyWhenTheUserAgreesAndComesBack) {
    auto window = Open();
    auto* list = Control<QComboBox>(*window, "PresetList");
    QStringList questions;
    bool agree = false;
    // Each question is recorded, and the answer is whatever agree holds at that moment.
    window->Dialogs.Confirm = [&](QWidget*, const QString&, const QString& question, const QString&) {
        questions << question;
        return agree;
    };
    // Index 3 is the podcast preset.
    window->Presets().Pick(3);
    Control<QAction>(*window, "PresetDelete")->trigger();
    // The refusal left all four presets.
    EXPECT_EQ(list->count(), 4);
    EXPECT_TRUE(questions.value(0).contains("Restore built-in presets")) << questions.join("|").toStdString();
    agree = true;
    // This time the user agrees.
    Control<QAction>(*window, "PresetDelete")->trigger();
    ASSERT_EQ(list->count(), 3);
    EXPECT_FALSE(ReadData("presets.ini").contains("Podcast"));

    // Bringing back a deleted one loses nothing, so nothing is asked.
    questions.clear();
    // Restoring loses nothing, so nothing is asked.
    Control<QAction>(*window, "PresetRestore")->trigger();
    EXPECT_TRUE(questions.isEmpty());
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(3), "Podcast (Opus 64 kb/s)");
    EXPECT_TRUE(ReadData("presets.ini").contains("Name=Podcast (Opus 64 kb/s)\r\n"));
}

// What cannot be read is never written over: the user may mend it and find every preset.
TEST_F(FormshiftMainTest, PresetsThatCannotBeReadAreNotSavedOver) {
    // A folder where the file should be reads as no file at all, as root reads any file.
    ASSERT_TRUE(QDir().mkpath(DataFolder() + "presets.ini/kept"));
    // Captures what the window prints while loading and saving presets.
    testing::internal::CaptureStderr();
    auto window = Open();
    window->Dialogs.AskText = [](QWidget*, const QString&, const QString&, const QString&) {
        return QString("New");
    };
    // A save is asked for with the name "New", but the presets file cannot be read.
    Control<QAction>(*window, "PresetSave")->trigger();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not saved until it can be read"), std::string::npos) << said;
    // Nothing could be read, so the list is empty, not even the built-ins, and the new preset is
    // not added.
    EXPECT_EQ(Control<QComboBox>(*window, "PresetList")->count(), 0);
    // The folder in the file's place and its contents are left as they were.
    EXPECT_TRUE(QFileInfo(DataFolder() + "presets.ini/kept").isDir());
}

// "--preset" picks a preset for the session by name, ignoring letter case. It sets the target, the
// bitrate slider and the driver's setting, and selects index 3. An unknown name is refused, and
// the message lists names such as "Web JPEG 1920 px".
TEST_F(FormshiftMainTest, TheCommandLineNamesAPresetForTheSession) {
    auto window = Open();
    // Only letter case differs from the stored name.
    EXPECT_EQ(ObeyCommandLine(*window, {"--preset", "podcast (OPUS 64 kb/s)"}, false), StartOutcome::Run);
    EXPECT_EQ(window->Driver().TargetFormat, FormatTag::OPUS);
    EXPECT_EQ(Control<FXSlider>(*window, "Set_OpusBitrate")->Position(), 64);
    EXPECT_EQ(window->Driver().Settings.OpusBitrate, 64);
    EXPECT_EQ(Control<QComboBox>(*window, "PresetList")->currentIndex(), 3);
    testing::internal::CaptureStderr();
    // An unknown name gives a usage error.
    EXPECT_EQ(ObeyCommandLine(*window, {"--preset", "none such"}, false), StartOutcome::UsageError);
    const std::string said = testing::internal::GetCapturedStderr();
    // The message quotes the preset names.
    EXPECT_NE(said.find("\"Web JPEG 1920 px\""), std::string::npos) << said;
}

// The field says what is wrong, to the eye and to screen readers, and no run starts with it.
TEST_F(FormshiftMainTest, ASizeThatIsNoneIsShownAndNoRunStartsWithIt) {
    // "800x" shows a message in the label and in the field's accessible description, and
    // ConvertAll then refuses to run, printing why and opening the settings. Once a valid size is
    // typed, the message goes, the description empties, and a run starts and ends.
    auto window = Open();
    window->Driver().ExportPath = Dir.filePath("files");
    auto* size = Control<QLineEdit>(*window, "Set_Resize");
    auto* problem = Control<QLabel>(*window, "ResizeProblem");
    EXPECT_TRUE(problem->isHidden());
    // The message quotes the text that failed to parse.
    size->setText("800x");
    EXPECT_FALSE(problem->isHidden());
    EXPECT_TRUE(problem->text().contains("Not a size") && problem->text().contains("\"800x\""))
        << problem->text().toStdString();
    EXPECT_TRUE(size->accessibleDescription().contains("Not a size"));
    testing::internal::CaptureStderr();
    // The run is refused without starting, so the driver stays idle.
    window->Driver().ConvertAll();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(window->Driver().RunState(), RunStateKind::Idle);
    EXPECT_NE(said.find("Nothing was converted"), std::string::npos) << said;
    // The settings are opened so the faulty field can be seen.
    EXPECT_TRUE(Control<QWidget>(*window, "SettingsHold")->isVisibleTo(window.get()));

    // A valid size clears both the label and the description.
    size->setText("50%");
    EXPECT_TRUE(problem->isHidden());
    EXPECT_EQ(size->accessibleDescription(), QString());
    // This time the run starts, and the test waits for it to end.
    window->Driver().ConvertAll();
    EXPECT_NE(window->Driver().RunState(), RunStateKind::Idle);
    EXPECT_TRUE(Eventually([&] { return window->Driver().RunState() == RunStateKind::Idle; }));
}

// An ICO target shows a note that resizing does not apply, both on screen and in the size field's
// accessible description. Switching the target away from ICO hides the note.
TEST_F(FormshiftMainTest, AnIconTargetSaysTheResizeDoesNotApply) {
    auto window = Open();
    auto* note = Control<QLabel>(*window, "ResizeIcoNote");
    EXPECT_TRUE(note->isHidden());
    // The target is changed through the command-line path, and the note follows at once.
    ASSERT_EQ(ObeyCommandLine(*window, {"--to", "ico"}, false), StartOutcome::Run);
    EXPECT_FALSE(note->isHidden());
    // The description says that ICO keeps its own sizes, for screen readers.
    EXPECT_TRUE(Control<QLineEdit>(*window, "Set_Resize")->accessibleDescription().contains("ICO keeps"));
    ASSERT_EQ(ObeyCommandLine(*window, {"--to", "png"}, false), StartOutcome::Run);
    EXPECT_TRUE(note->isHidden());
}

} // namespace

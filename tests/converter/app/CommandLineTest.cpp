// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/CommandLine.h"
#include "tests/converter/app/AppTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CommandLineTest : public testing::Test {
  protected:
    // Each name is created as an empty file, and the temporary folder becomes the current folder,
    // so relative parameters such as "photo.png" resolve inside it and come back in Files as
    // absolute paths built by Dir.filePath.
    void SetUp() override {
        for (const char* name : {"photo.png", "png", "a.png"})
            QFile(Dir.filePath(name)).open(QIODevice::WriteOnly);
        QDir::setCurrent(Dir.path());
    }
    // The temporary folder and every file created in it are removed when the fixture is destroyed,
    // after each test.
    QTemporaryDir Dir;
};

TEST_F(CommandLineTest, SwitchesSetFormatsAndFilesAreCollected) {
    // The format words are read case-insensitively and mapped to tags ("jpg" to JPEG, "wav" to
    // WAVE); "photo.png" exists in the current folder, so it is collected as a file.
    const TCommandLine line = ParseCommandLine({"/from", "jpg", "/to", "wav", "photo.png"});
    EXPECT_EQ(line.From, FormatTag::JPEG);
    EXPECT_EQ(line.To, FormatTag::WAVE);
    EXPECT_EQ(line.Files, QStringList{Dir.filePath("photo.png")});
    EXPECT_FALSE(line.ConvertNow);
    EXPECT_FALSE(line.Help);
}

// Both the "=" form and the separate-value form are accepted, and 0 means no budget was given.
TEST_F(CommandLineTest, TheMemoryBudgetIsMegabytesWithinTheSettingsRange) {
    EXPECT_EQ(ParseCommandLine({"--memory-budget=1024", "photo.png"}).MemoryBudgetMiB, 1024);
    EXPECT_EQ(ParseCommandLine({"/memory-budget", "300"}).MemoryBudgetMiB, 300);
    EXPECT_EQ(ParseCommandLine({"photo.png"}).MemoryBudgetMiB, 0);
    // Each value is rejected for a different reason: "100" is below 256, "70000" is above 65536,
    // "lots" is not a number and "" is empty; in each case the budget stays 0 and the usage error
    // names the range.
    for (const char* wrong : {"100", "lots", "", "70000"}) {
        const TCommandLine line = ParseCommandLine({"--memory-budget", wrong});
        EXPECT_EQ(line.MemoryBudgetMiB, 0) << wrong;
        EXPECT_TRUE(line.UsageError.contains("from 256 to 65536")) << line.UsageError.toStdString();
    }
}

// A field the command line does not set stays -1, so a later step can tell "not given" from any
// valid value, including 0 for the AVIF speed.
TEST_F(CommandLineTest, EncoderSettingsAreNumbersWithinTheirRangesOrOnAndOff) {
    const TCommandLine line = ParseCommandLine(
        {"--avif-quality=55", "/avif-speed", "0", "--jxl-quality", "100", "--jxl-lossless=on", "photo.png"});
    EXPECT_EQ(line.AvifQuality, 55);
    EXPECT_EQ(line.AvifSpeed, 0);
    EXPECT_EQ(line.JxlQuality, 100);
    EXPECT_EQ(line.JxlLossless, 1);
    EXPECT_TRUE(line.UsageError.isEmpty()) << line.UsageError.toStdString();
    EXPECT_EQ(line.Files, QStringList{Dir.filePath("photo.png")});
    const TCommandLine none = ParseCommandLine({"photo.png"});
    EXPECT_EQ(none.AvifQuality, -1);
    EXPECT_EQ(none.JxlLossless, -1);
    // "on" and "off" are matched without regard to case, so "OFF" gives 0.
    EXPECT_EQ(ParseCommandLine({"--jxl-lossless", "OFF"}).JxlLossless, 0);
    EXPECT_EQ(ParseCommandLine({"--aac-bitrate=256"}).AacBitrate, 256);
    EXPECT_EQ(none.AacBitrate, -1);
    // Says is only part of the usage error; the test checks that the error contains it.
    struct Wrong {
        const char* Option;
        const char* Value;
        const char* Says;
    };
    for (const Wrong& wrong :
         {Wrong{"--avif-quality", "0", "from 1 to 100"}, Wrong{"--avif-speed", "11", "from 0 to 10"},
          Wrong{"--jxl-quality", "high", "from 1 to 100"},
          Wrong{"--jxl-lossless", "yes", "\"on\" or \"off\""},
          Wrong{"--aac-bitrate", "16", "a number of kilobits per second from 32 to 512"}}) {
        const TCommandLine line = ParseCommandLine({wrong.Option, wrong.Value});
        EXPECT_TRUE(line.UsageError.contains(wrong.Says)) << line.UsageError.toStdString();
    }
}

// The parser skips the first character of each parameter whatever it is, so "xhelp" counts as
// help; bare "help" loses its "h" and leaves "elp", and the rest must match exactly in lower case,
// which rules out "/Help".
TEST_F(CommandLineTest, TheFirstCharacterIsNeverExamined) {
    for (const char* p : {"/help", "-help", "+help", "xhelp"})
        EXPECT_TRUE(ParseCommandLine({p}).Help) << p;
    EXPECT_FALSE(ParseCommandLine({"help"}).Help);
    EXPECT_FALSE(ParseCommandLine({"/Help"}).Help);
}

// One case for a format word: the option, the word after it, and the tag that should result.
struct WordCase {
    const char* Option;
    const char* Word; // nullptr: the option is the last parameter
    FormatTag Format; // Unknown: a usage error
};

// Derives from the fixture so that each case runs inside the temporary folder with its three
// files.
class FormatWordTest : public CommandLineTest, public testing::WithParamInterface<WordCase> {};

TEST_P(FormatWordTest, AWordThatNamesNoFormatIsAUsageErrorListingTheValidWords) {
    const WordCase& c = GetParam();
    // Leaving the word out makes the option the last parameter, so it has no value at all.
    QStringList parameters{c.Option};
    if (c.Word) parameters << c.Word;
    const TCommandLine line = ParseCommandLine(parameters);
    // The format is read from To or From, whichever field the option sets.
    EXPECT_EQ(QString(c.Option) == "/to" ? line.To : line.From, c.Format);
    if (c.Format == FormatTag::Unknown) {
        // A rejected word produces an error that lists the valid words; the test checks the start
        // of that list and one entry from further on.
        EXPECT_TRUE(line.UsageError.contains("png, bmp")) << line.UsageError.toStdString();
        EXPECT_TRUE(line.UsageError.contains("img-base")) << line.UsageError.toStdString();
    } else {
        EXPECT_EQ(line.UsageError, "");
    }
}

// The cases show that words ignore case and may start with a dot (".JPG"), but only listed
// spellings count: "wav" works and "WAVE" does not. "auto", "media" and "mkv" are valid only after
// /from, and "mp4" is not a valid target.
INSTANTIATE_TEST_SUITE_P(
    Words, FormatWordTest,
    testing::Values(
        WordCase{"/to", "foo", FormatTag::Unknown}, WordCase{"/to", "WAVE", FormatTag::Unknown},
        WordCase{"/to", nullptr, FormatTag::Unknown}, WordCase{"/to", "", FormatTag::Unknown},
        WordCase{"/to", "auto", FormatTag::Unknown}, WordCase{"/from", "bin", FormatTag::Unknown},
        WordCase{"/to", "wav", FormatTag::WAVE}, WordCase{"/to", ".JPG", FormatTag::JPEG},
        WordCase{"/to", "img-base", FormatTag::IMGBASE}, WordCase{"/to", "IMG-BASE", FormatTag::IMGBASE},
        WordCase{"/from", "IMG-BASE", FormatTag::IMGBASE}, WordCase{"/from", "auto", FormatTag::AUTO},
        WordCase{"/to", "b64", FormatTag::BASE64}, WordCase{"/to", "aac", FormatTag::M4A},
        WordCase{"/to", "alac", FormatTag::ALAC}, WordCase{"/to", "aif", FormatTag::AIFF},
        WordCase{"/from", "mkv", FormatTag::MEDIA}, WordCase{"/from", "media", FormatTag::MEDIA},
        WordCase{"/to", "media", FormatTag::Unknown}, WordCase{"/to", "mp4", FormatTag::Unknown}));

// A target that can only be read is named as such, and the list offers only what is written.
TEST_F(CommandLineTest, AFormatThatIsOnlyReadIsNoTarget) {
    // With "mp4" after --to, the error says the format is only read rather than unknown. Its list
    // of valid targets includes "m4a, aac" and leaves out words that only --from accepts, such as
    // "mkv" and "auto".
    const QString error = ParseCommandLine({"--to", "mp4"}).UsageError;
    EXPECT_TRUE(error.startsWith("\"mp4\" after --to names a format that is only read"))
        << error.toStdString();
    EXPECT_TRUE(error.contains("m4a, aac")) << error.toStdString();
    EXPECT_FALSE(error.contains("mkv")) << error.toStdString();
    EXPECT_FALSE(error.contains("auto")) << error.toStdString();
    // The general usage text lists the words that only --from accepts on a separate line.
    EXPECT_TRUE(UsageText().contains("for --from also: auto, media, wma")) << UsageText().toStdString();
}

TEST_F(CommandLineTest, ASwitchValueIsAlsoExaminedAsAFile) {
    // "png" is both the format word and a file in the current folder.
    const TCommandLine line = ParseCommandLine({"/from", "png", "a.png", "a.png", "missing.png"});
    // "png" is used as the value of /from and, because a file of that name exists, is also added
    // to Files.
    EXPECT_EQ(line.From, FormatTag::PNG);
    // The file list keeps duplicates ("a.png" twice) in the order given, and a name with no file
    // behind it, "missing.png", is left out.
    EXPECT_EQ(line.Files, (QStringList{Dir.filePath("png"), Dir.filePath("a.png"), Dir.filePath("a.png")}));
}

TEST_F(CommandLineTest, DirectoriesAndModesAreRemembered) {
    // The "/out" after /directory is taken as its value even though it starts like a switch. The
    // last /directory has nothing after it and adds an empty string.
    const TCommandLine line =
        ParseCommandLine({"/directory", "/out", "/convertnow", "-background", "/directory"});
    EXPECT_EQ(line.Directories, (QStringList{"/out", ""}));
    EXPECT_TRUE(line.ConvertNow);
    EXPECT_TRUE(line.Background);
}

struct SpellingCase {
    const char* Name;
    QStringList Parameters;
};

class SpellingTest : public CommandLineTest, public testing::WithParamInterface<SpellingCase> {};

// Every spelling means (a file "png" exists, so the format word is written "PNG"): from PNG, to JPEG, into
// /out, convert now in the background, a.png.
TEST_P(SpellingTest, LongAndSlashSpellingsMeanTheSame) {
    const TCommandLine line = ParseCommandLine(GetParam().Parameters);
    EXPECT_EQ(line.From, FormatTag::PNG);
    EXPECT_EQ(line.To, FormatTag::JPEG);
    EXPECT_EQ(line.Directories, QStringList{"/out"});
    // BackgroundRun() is true because both /convertnow and /background were given.
    EXPECT_TRUE(line.BackgroundRun());
    EXPECT_EQ(line.Files, QStringList{Dir.filePath("a.png")});
    EXPECT_EQ(line.NotFound, QStringList());
    EXPECT_EQ(line.UnknownSwitches, QStringList());
    EXPECT_EQ(line.UsageError, "");
}

// The cases show that switches and files may come in any order, that the first character of a
// switch may be any character ("+from", "xconvertnow"), and that "--" ends the switches without
// being collected itself.
INSTANTIATE_TEST_SUITE_P(Spellings, SpellingTest,
                         testing::Values(SpellingCase{"Slash",
                                                      {"/from", "PNG", "/to", "jpeg", "/directory", "/out",
                                                       "/convertnow", "/background", "a.png"}},
                                         SpellingCase{"DoubleDash",
                                                      {"--from", "PNG", "--to", "jpeg", "--directory", "/out",
                                                       "--convertnow", "--background", "a.png"}},
                                         SpellingCase{"EqualsSign",
                                                      {"--from=png", "--to=jpeg", "--directory=/out",
                                                       "--convertnow", "--background", "a.png"}},
                                         SpellingCase{"Mixed",
                                                      {"a.png", "-background", "--to=jpeg", "+from", "PNG",
                                                       "--directory", "/out", "xconvertnow"}},
                                         SpellingCase{"FilesAfterTheEnd",
                                                      {"--from=png", "--to=jpeg", "--directory=/out",
                                                       "--convertnow", "--background", "--", "a.png"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// HelpAndEnd, which the test name ties to help on the terminal, is set only for "--help" and "-h".
// "/help" and "-help" still set Help, and "/h" is not help at all because "h" alone is not a
// switch word.
TEST_F(CommandLineTest, HelpToTheTerminalOnlyForTheUsualSpellings) {
    for (const char* p : {"--help", "-h"}) {
        const TCommandLine line = ParseCommandLine({p});
        EXPECT_TRUE(line.Help && line.HelpAndEnd) << p;
    }
    for (const char* p : {"/help", "-help"}) {
        const TCommandLine line = ParseCommandLine({p});
        EXPECT_TRUE(line.Help && !line.HelpAndEnd) << p;
    }
    EXPECT_FALSE(ParseCommandLine({"/h"}).Help);
}

TEST_F(CommandLineTest, WhatIsNeitherSwitchNorFileIsKeptApart) {
    // The file is created here so that a name starting with "-" exists on disk.
    QFile(Dir.filePath("-x.png")).open(QIODevice::WriteOnly);
    const TCommandLine line = ParseCommandLine({"/to", "jpeg", "/tmp/does/not/exist.png", "--frobnicate",
                                                "-x", "gone.png", "-x.png", "--", "--to", "-y"});
    EXPECT_EQ(line.To, FormatTag::JPEG);
    // "-x.png" is collected as a file because it exists; "-x" is not a file and not a switch word,
    // so it becomes an unknown switch.
    EXPECT_EQ(line.Files, QStringList{Dir.filePath("-x.png")});
    // "/tmp/does/not/exist.png" starts with "/" but is not reported as an unknown switch; it goes
    // to NotFound with the other missing names.
    EXPECT_EQ(line.UnknownSwitches, (QStringList{"--frobnicate", "-x"}));
    // After "--", names that look like switches are file names.
    EXPECT_EQ(line.NotFound, (QStringList{"/tmp/does/not/exist.png", "gone.png", "--to", "-y"}));
}

TEST_F(CommandLineTest, AValueOnlyWhereASwitchTakesOne) {
    // A switch that takes no value reports a value given with "=" as a usage error. Words after
    // "=" are checked like a separate value, so "wave" is still rejected.
    EXPECT_TRUE(ParseCommandLine({"--convertnow=1"}).UsageError.contains("--convertnow takes no value"));
    EXPECT_TRUE(ParseCommandLine({"--to=wave"}).UsageError.contains("\"wave\" after --to names no format"));
    // An empty value after "=" is stored as an empty directory entry rather than being dropped.
    EXPECT_EQ(ParseCommandLine({"--directory="}).Directories, QStringList{""});
    // A switch value is a value even when it looks like the end of the switches.
    const TCommandLine line = ParseCommandLine({"--directory", "--", "a.png"});
    EXPECT_EQ(line.Directories, QStringList{"--"});
    EXPECT_EQ(line.Files, QStringList{Dir.filePath("a.png")});
}

TEST(HelpText, LinesJoinedByCarriageReturnAlone) {
    // The help text uses "\r" alone as its line separator, so 8 carriage returns mean 9 lines and
    // the text has no trailing separator.
    const QString text = HelpText();
    EXPECT_TRUE(text.startsWith("Parameters you can use\r==========\r/help - shows this dialog\r"));
    EXPECT_TRUE(text.endsWith("\rfilename - File to convert"));
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_EQ(text.count('\r'), 8);
}

// A size is kept as text: surrounding spaces are trimmed, a trailing "!" or "%" is kept, and
// "none" is accepted as written.
TEST_F(CommandLineTest, ResizeTakesEachWayOfWritingASize) {
    struct Good {
        QStringList Parameters;
        const char* Resize;
    };
    for (const Good& good :
         {Good{{"--resize=1920", "photo.png"}, "1920"}, Good{{"--resize", "800x600"}, "800x600"},
          Good{{"--resize", " 800x600! "}, "800x600!"}, Good{{"/resize", "50%"}, "50%"},
          Good{{"--resize=none"}, "none"}}) {
        const TCommandLine line = ParseCommandLine(good.Parameters);
        EXPECT_EQ(line.Resize, QString::fromUtf8(good.Resize)) << good.Resize;
        EXPECT_TRUE(line.UsageError.isEmpty()) << line.UsageError.toStdString();
    }
    const TCommandLine none = ParseCommandLine({"photo.png"});
    // When no size is given, Resize stays a null string rather than an empty one, and Enlarge
    // stays off.
    EXPECT_TRUE(none.Resize.isNull());
    EXPECT_FALSE(none.Enlarge);
    EXPECT_TRUE(ParseCommandLine({"--resize=50%", "--enlarge"}).Enlarge);
}

// Every bad form leaves Resize null, so a rejected size is never passed on.
TEST_F(CommandLineTest, ABadResizeIsAUsageErrorThatSaysWhy) {
    struct Wrong {
        QStringList Parameters;
        const char* Says;
    };
    for (const Wrong& wrong :
         {Wrong{{"--resize=0"}, "--resize cannot be acted on: a side is from 1 to 65535"},
          Wrong{{"--resize", "800x0!"}, "not 0"}, Wrong{{"--resize=150000"}, "not 150000"},
          Wrong{{"--resize=0%"}, "a percentage is from 1 to 1000, not 0%"},
          Wrong{{"--resize=big"}, "none, N (the longest side), WxH (fit into)"},
          Wrong{{"--resize=800x"}, "not \"800x\""}, Wrong{{"--resize="}, "a size is none"},
          Wrong{{"--resize"}, "a size is none"}, Wrong{{"--enlarge=yes"}, "takes no value"}}) {
        const TCommandLine line = ParseCommandLine(wrong.Parameters);
        EXPECT_TRUE(line.UsageError.contains(QString::fromUtf8(wrong.Says)))
            << wrong.Parameters.join(' ').toStdString() << ": " << line.UsageError.toStdString();
        EXPECT_TRUE(line.Resize.isNull());
    }
}

} // namespace

namespace {

// The macro gives the source folder at build time. If the file cannot be opened, the test records
// a failure but does not stop, and the function returns an empty string.
QString SourceText(const char* path) {
    QFile file(QStringLiteral(BRENVALE_SOURCE_DIR "/") + QLatin1String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

} // namespace

// The shell's completion offers every switch both ways, and the manual describes each one,
// in either spelling ("/place" or "\-\-place"), in English and in every translation.
TEST(CommandLineResources, CompletionAndTheManualKnowEverySwitch) {
    const QString completion = SourceText("resources/completion/formshift");
    // English is the manual at the top of resources/man, and each subfolder there is read as one
    // translation named after its folder.
    QMap<QString, QString> manuals{{QStringLiteral("en"), SourceText("resources/man/formshift.1.in")}};
    const QDir translations(QStringLiteral(BRENVALE_SOURCE_DIR "/resources/man"));
    for (const QString& language : translations.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        manuals.insert(language, SourceText(qPrintable(
                                     QStringLiteral("resources/man/%1/formshift.1.in").arg(language))));
    // At least one translation must be found besides English; otherwise the check below would
    // cover English alone.
    ASSERT_GT(manuals.size(), 1) << "no translated manual page was found";
    for (const QString& word : SwitchWords()) {
        SCOPED_TRACE(word.toStdString());
        const QString slash = QLatin1Char('/') + word;
        const QString dashes = QStringLiteral("--") + word;
        // The switch must have a quote or a space on both sides, so "/to" is not matched by the
        // start of a longer switch; for "to" the pattern is [" ]/to[" ].
        EXPECT_TRUE(QRegularExpression(QStringLiteral("[\" ]%1[\" ]").arg(QRegularExpression::escape(slash)))
                        .match(completion)
                        .hasMatch());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("[\" ]%1[\" ]").arg(QRegularExpression::escape(dashes)))
                        .match(completion)
                        .hasMatch());
        // Manual pages write each "-" as "\-", so "--to" becomes "\-\-to".
        const QString escaped = QString(dashes).replace(QLatin1Char('-'), QLatin1String("\\-"));
        // A manual passes when it has the slash form followed by a space or a line break, or the
        // escaped dashed form.
        for (auto manual = manuals.cbegin(); manual != manuals.cend(); ++manual)
            EXPECT_TRUE(manual->contains(slash + QLatin1Char(' ')) ||
                        manual->contains(slash + QLatin1Char('\n')) || manual->contains(escaped))
                << manual.key().toStdString();
    }
}

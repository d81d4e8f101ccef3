// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/FormatCatalogue.h"
#include "converter/engine/ModifyProgress.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One case for FormatFromExtension: Text is read as UTF-8 and Expected is the tag it must give.
struct ExtensionCase {
    const char* Text;
    FormatTag Expected;
};

// gtest prints a parameter with this in its messages. The quotes make the empty-text case show as
// "".
void PrintTo(const ExtensionCase& c, std::ostream* os) {
    *os << '"' << c.Text << '"';
}

class FormatFromExtensionTest : public testing::TestWithParam<ExtensionCase> {};

TEST_P(FormatFromExtensionTest, RecognisesWordsOfTheTable) {
    EXPECT_EQ(FormatFromExtension(QString::fromUtf8(GetParam().Text)), GetParam().Expected)
        << GetParam().Text;
}

// The cases show the rules. A leading dot is optional and case is ignored. "..p.n.g" gives PNG and
// "tar.gz" gives Unknown. Tag names that are not listed as words, such as WAVE, MEDIA, ALAC and
// IMG-BASE, give Unknown, while AUTO is recognised.
INSTANTIATE_TEST_SUITE_P(
    Words, FormatFromExtensionTest,
    testing::Values(ExtensionCase{".JPG", FormatTag::JPEG}, ExtensionCase{"jpg", FormatTag::JPEG},
                    ExtensionCase{"JPEG", FormatTag::JPEG}, ExtensionCase{"HEIF", FormatTag::HEIC},
                    ExtensionCase{".heic", FormatTag::HEIC}, ExtensionCase{".txt", FormatTag::BASE64},
                    ExtensionCase{"b64", FormatTag::BASE64}, ExtensionCase{"wav", FormatTag::WAVE},
                    ExtensionCase{"WAVE", FormatTag::Unknown}, ExtensionCase{"IMG-BASE", FormatTag::Unknown},
                    ExtensionCase{"tar.gz", FormatTag::Unknown}, ExtensionCase{"AUTO", FormatTag::AUTO},
                    ExtensionCase{"", FormatTag::Unknown}, ExtensionCase{"..p.n.g", FormatTag::PNG},
                    ExtensionCase{".oga", FormatTag::OGG}, ExtensionCase{".m4a", FormatTag::M4A},
                    ExtensionCase{"aac", FormatTag::M4A}, ExtensionCase{"ALAC", FormatTag::Unknown},
                    ExtensionCase{".aif", FormatTag::AIFF}, ExtensionCase{".wma", FormatTag::MEDIA},
                    ExtensionCase{".MKV", FormatTag::MEDIA}, ExtensionCase{"webm", FormatTag::MEDIA},
                    ExtensionCase{"MEDIA", FormatTag::Unknown}));

TEST(FormatCatalogue, NamesAndExtensionsFollowTheTable) {
    // Reading and writing differ: ".txt" is read as BASE64, yet IMGBASE is the tag written with
    // ".txt", and BASE64 is written as ".b64".
    EXPECT_EQ(FormatExtension(FormatTag::IMGBASE), ".txt");
    EXPECT_EQ(FormatExtension(FormatTag::BASE64), ".b64");
    EXPECT_EQ(FormatExtension(FormatTag::WAVE), ".wav");
    EXPECT_EQ(FormatExtension(FormatTag::JPEG), ".jpeg");
    // Unknown has no extension of its own, so only the dot is left.
    EXPECT_EQ(FormatExtension(FormatTag::Unknown), ".");
    EXPECT_EQ(FormatName(FormatTag::IMGBASE), "TXT");
    // Apple Lossless shares AAC's container and extension.
    EXPECT_EQ(FormatExtension(FormatTag::M4A), ".m4a");
    EXPECT_EQ(FormatExtension(FormatTag::ALAC), ".m4a");
    EXPECT_EQ(FormatName(FormatTag::ALAC), "ALAC");
    EXPECT_EQ(FormatExtension(FormatTag::AIFF), ".aiff");
    EXPECT_EQ(PickerCaption(FormatTag::AUTO), QString::fromUtf8("✨AUTO"));
}

// This overload writes into the given string only for a tag that has an entry. Unknown and the
// number just past LastFormatTag both leave "kept" as it was.
TEST(FormatCatalogue, FormatNameLeavesTheVariableForUnknownTags) {
    QString name = "kept";
    FormatName(static_cast<FormatTag>(LastFormatTag + 1), name);
    EXPECT_EQ(name, "kept");
    FormatName(FormatTag::Unknown, name);
    EXPECT_EQ(name, "kept");
}

TEST(FormatCatalogue, ConverterChoiceFollowsTheFirstMatchingRule) {
    // A BASE64 source leads to decoding whatever the target is, even an audio format or AUTO.
    EXPECT_EQ(ChooseConverter(FormatTag::BASE64, FormatTag::MP3), ConverterFamily::Base64Decode);
    EXPECT_EQ(ChooseConverter(FormatTag::BASE64, FormatTag::AUTO), ConverterFamily::Base64Decode);
    // A BASE64 target leads to encoding from any source, including Unknown.
    EXPECT_EQ(ChooseConverter(FormatTag::Unknown, FormatTag::BASE64), ConverterFamily::Base64Encode);
    EXPECT_EQ(ChooseConverter(FormatTag::MP3, FormatTag::WAVE), ConverterFamily::Audio);
    EXPECT_EQ(ChooseConverter(FormatTag::HEIC, FormatTag::IMGBASE), ConverterFamily::Image);
    // Image and audio formats are not converted into each other, and AUTO as a target gives no
    // converter here either.
    EXPECT_EQ(ChooseConverter(FormatTag::PNG, FormatTag::MP3), ConverterFamily::None);
    EXPECT_EQ(ChooseConverter(FormatTag::PNG, FormatTag::AUTO), ConverterFamily::None);
    EXPECT_EQ(ChooseConverter(FormatTag::Unknown, FormatTag::PNG), ConverterFamily::None);
    EXPECT_EQ(ChooseConverter(FormatTag::MEDIA, FormatTag::M4A), ConverterFamily::Audio);
    EXPECT_EQ(ChooseConverter(FormatTag::AIFF, FormatTag::ALAC), ConverterFamily::Audio);
    // Formats that are only read are never written.
    EXPECT_EQ(ChooseConverter(FormatTag::MP3, FormatTag::MEDIA), ConverterFamily::None);
    EXPECT_EQ(ChooseConverter(FormatTag::MEDIA, FormatTag::BASE64), ConverterFamily::Base64Encode);
    // MEDIA, AUTO and Unknown can only be sources. ALAC, which is written with .m4a, is a target.
    EXPECT_FALSE(IsTargetFormat(FormatTag::MEDIA));
    EXPECT_FALSE(IsTargetFormat(FormatTag::AUTO));
    EXPECT_FALSE(IsTargetFormat(FormatTag::Unknown));
    EXPECT_TRUE(IsTargetFormat(FormatTag::ALAC));
}

// Each badge has one space on each side. A percentage of 0 is left out, so 42 shows "42%" and 0
// shows nothing. The third argument turns Waiting into "Needs memory" but leaves Converting as it
// is.
TEST(ModifyProgress, BadgesArePaddedAndShowThePercentage) {
    EXPECT_EQ(BadgeText(TModifyProgress::Waiting), " Waiting ");
    EXPECT_EQ(BadgeText(TModifyProgress::Converting, 0), " Converting ");
    EXPECT_EQ(BadgeText(TModifyProgress::Converting, 42), " Converting 42% ");
    EXPECT_EQ(BadgeText(TModifyProgress::Error), " Error! ");
    EXPECT_EQ(BadgeText(TModifyProgress::Waiting, 0, true), " Needs memory ");
    EXPECT_EQ(BadgeText(TModifyProgress::Converting, 5, true), " Converting 5% ");
}

// The files the desktop, the shell and the manual read name the formats the
// catalogue knows, no more and no fewer.
QString SourceFile(const char* path) {
    // BRENVALE_SOURCE_DIR is a string literal joined at compile time with "/". EXPECT_TRUE is used
    // because ASSERT_* needs a void function. If the file is missing, the failure is recorded and
    // an empty string is returned.
    QFile file(QStringLiteral(BRENVALE_SOURCE_DIR "/") + QLatin1String(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

// The union of the MIME types of every catalogue entry whose Family is one of those given. Null
// slots in MimeTypes are passed over.
QSet<QString> MimeTypesOf(std::initializer_list<FormatFamily> families) {
    QSet<QString> types;
    for (const TFormatEntry& entry : KnownFormats()) {
        if (std::find(families.begin(), families.end(), entry.Family) == families.end()) continue;
        for (const char* type : entry.MimeTypes)
            if (type) types.insert(QString::fromLatin1(type));
    }
    return types;
}

// MultilineOption makes ^ and $ match at each line, so the first MimeType= line is found anywhere
// in the file. SkipEmptyParts drops the empty piece after a trailing ';'.
QSet<QString> MimeTypeLine(const QString& desktopFile) {
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("^MimeType=(.*)$"), QRegularExpression::MultilineOption)
            .match(desktopFile);
    EXPECT_TRUE(line.hasMatch());
    const QStringList types = line.captured(1).split(u';', Qt::SkipEmptyParts);
    return QSet<QString>(types.begin(), types.end());
}

// Both the Words and the CommandWord of each entry, lower-cased and with null entries skipped. The
// completion script and the manual must offer exactly this set.
QSet<QString> CommandWords() {
    QSet<QString> words;
    for (const TFormatEntry& entry : KnownFormats()) {
        for (const char* word : entry.Words)
            if (word) words.insert(QString::fromLatin1(word).toLower());
        if (entry.CommandWord) words.insert(QString::fromLatin1(entry.CommandWord).toLower());
    }
    return words;
}

TEST(FormatResourcesTest, TheDesktopEntriesOpenTheCataloguesMediaTypes) {
    EXPECT_EQ(MimeTypeLine(SourceFile("resources/desktop/com.brenvale.Formshift.desktop")),
              MimeTypesOf({FormatFamily::Image, FormatFamily::Audio}))
        << "the menu entry opens what it converts as a picture and sound program";
    EXPECT_EQ(MimeTypeLine(SourceFile("resources/kio/com.brenvale.Formshift.convert.desktop")),
              MimeTypesOf({FormatFamily::Image, FormatFamily::Audio}))
        << "the file manager converts pictures and sounds";
    // The encode and decode menus together must offer exactly the Text family's types, so a type
    // may appear in either menu.
    QSet<QString> base64Menus =
        MimeTypeLine(SourceFile("resources/kio/com.brenvale.Formshift.base64.desktop"));
    base64Menus += MimeTypeLine(SourceFile("resources/kio/com.brenvale.Formshift.decode.desktop"));
    EXPECT_EQ(base64Menus, MimeTypesOf({FormatFamily::Text}))
        << "the file manager offers Base64 for any file";
}

// An application that claims these opens every text file or every unknown file
// on a desktop where no default is set; NoDisplay does not keep it from that.
TEST(FormatResourcesTest, NoApplicationEntryClaimsTextOrAnyFile) {
    const QDir folder(QStringLiteral(BRENVALE_SOURCE_DIR "/resources/desktop"));
    const QStringList entries = folder.entryList({QStringLiteral("*.desktop")}, QDir::Files);
    // Without this check an empty or misplaced folder would let the loop pass without checking
    // anything.
    ASSERT_FALSE(entries.isEmpty());
    for (const QString& name : entries) {
        const QString entry = SourceFile((QStringLiteral("resources/desktop/") + name).toUtf8().constData());
        // Entries with no MimeType line are skipped, since MimeTypeLine would record a failure for
        // them.
        if (!entry.contains(QLatin1String("\nMimeType="))) continue;
        const QSet<QString> types = MimeTypeLine(entry);
        EXPECT_FALSE(types.contains(QStringLiteral("text/plain"))) << name.toStdString();
        EXPECT_FALSE(types.contains(QStringLiteral("application/octet-stream"))) << name.toStdString();
    }
}

TEST(FormatResourcesTest, CompletionOffersEveryFormatWord) {
    // Takes the quoted list from the completion script's `local formats="..."` line and compares
    // its space-separated words with CommandWords as sets, so order and repeats do not matter.
    const QRegularExpressionMatch formats = QRegularExpression(QStringLiteral("local formats=\"([^\"]*)\""))
                                                .match(SourceFile("resources/completion/formshift"));
    ASSERT_TRUE(formats.hasMatch());
    const QStringList words = formats.captured(1).split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(QSet<QString>(words.begin(), words.end()), CommandWords());
}

TEST(FormatResourcesTest, TheManualNamesEveryFormatWord) {
    const QString page = SourceFile("resources/man/formshift.1.in");
    // The part checked runs from the ".BI /from" heading up to the next ".TP". Each ".BR" line in
    // it gives one word, or two when written as word " or " word.
    const qsizetype from = page.indexOf(QLatin1String(".BI /from"));
    const qsizetype end = page.indexOf(QLatin1String(".TP"), from);
    ASSERT_GE(from, 0);
    QSet<QString> words;
    const QRegularExpression bold(QStringLiteral("^\\.BR ([a-z0-9-]+)(?: \" or \" ([a-z0-9-]+))?"),
                                  QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : bold.globalMatch(page.mid(from, end - from))) {
        words.insert(match.captured(1));
        if (!match.captured(2).isEmpty()) words.insert(match.captured(2));
    }
    EXPECT_EQ(words, CommandWords());
}

// The entry at position k, counting from FirstFormatTag, must carry tag FirstFormatTag + k.
TEST(FormatCatalogueTest, EveryEntryStandsAtItsTagAndTagsAreNeverRenumbered) {
    int expected = FirstFormatTag;
    for (const TFormatEntry& entry : KnownFormats())
        EXPECT_EQ(static_cast<int>(entry.Tag), expected++);
    // Stored in settings and given on command lines: these numbers are for ever.
    EXPECT_EQ(static_cast<int>(FormatTag::IMGBASE), 7);
    EXPECT_EQ(static_cast<int>(FormatTag::BASE64), 12);
    EXPECT_EQ(static_cast<int>(FormatTag::WAVE), 14);
    EXPECT_EQ(static_cast<int>(FormatTag::JXL), 18);
    EXPECT_EQ(static_cast<int>(FormatTag::M4A), 19);
    EXPECT_EQ(static_cast<int>(FormatTag::ALAC), 20);
    EXPECT_EQ(static_cast<int>(FormatTag::AIFF), 21);
    EXPECT_EQ(static_cast<int>(FormatTag::MEDIA), 22);
    // FormatEntry gives an entry tagged Unknown both for Unknown and for a number past
    // LastFormatTag.
    EXPECT_EQ(FormatEntry(FormatTag::Unknown).Tag, FormatTag::Unknown);
    EXPECT_EQ(FormatEntry(static_cast<FormatTag>(LastFormatTag + 1)).Tag, FormatTag::Unknown);
}

} // namespace

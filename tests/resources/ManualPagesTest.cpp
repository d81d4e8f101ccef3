// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

const QString ManualFolder = QStringLiteral(BRENVALE_SOURCE_DIR "/resources/man");
const QStringList Pages{QStringLiteral("formshift.1"), QStringLiteral("brenvale-uninstaller.1")};

// Each folder of resources/man holds one language's pages.
QStringList Languages() {
    return QDir(ManualFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Parameters as standard strings, which GoogleTest prints readably.
std::vector<std::string> Standard(const QStringList& list) {
    std::vector<std::string> standard;
    for (const QString& text : list)
        standard.push_back(text.toStdString());
    return standard;
}

QString PagePath(const QString& language, const QString& page) {
    return language.isEmpty() ? QStringLiteral("%1/%2.in").arg(ManualFolder, page)
                              : QStringLiteral("%1/%2/%3.in").arg(ManualFolder, language, page);
}

QString ReadText(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

struct TMacroLine {
    QString Name;
    QStringList Switches; // the options its arguments name, which no translation changes
    int Line = 0;
};

// The requests of a page in order, comments left out. Translated pages turn hyphenation off
// (groff would break their words by English patterns), which the English page need not.
QList<TMacroLine> MacroLines(const QString& page) {
    static const QRegularExpression option(QStringLiteral(R"((?<=[ "(])(?:\\-\\-|\\-|/)[a-z][a-z0-9\\-]*)"));
    static const QSet<QString> translatedArguments{QStringLiteral(".TH"), QStringLiteral(".SH"),
                                                   QStringLiteral(".SS")};
    QList<TMacroLine> macros;
    const QStringList lines = page.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!line.startsWith(u'.') && !line.startsWith(u'\'')) continue;
        if (line.startsWith(QLatin1String(".\\\"")) || line == QLatin1String(".nh")) continue;
        TMacroLine macro{line.section(u' ', 0, 0), {}, i + 1};
        if (!translatedArguments.contains(macro.Name))
            for (const QRegularExpressionMatch& match : option.globalMatch(line))
                macro.Switches << match.captured();
        macros << macro;
    }
    return macros;
}

// The running text of a page, its requests left out, as one line with single spaces.
QString RunningText(const QString& page) {
    QStringList text;
    for (const QString& line : page.split(u'\n'))
        if (!line.startsWith(u'.') && !line.startsWith(u'\'')) text << line;
    QString joined = text.join(u' ');
    joined.replace(QLatin1String("\\ "), QLatin1String(" "))
        .replace(QChar(0x00A0), u' ')
        .replace(QChar(0x202F), u' ');
    return joined.simplified();
}

// A text as the manual names it: no accelerator, no ellipsis, no range in parentheses
// ("Memory for conversions (MB)"), and in capitals, as the window writes some headings.
QString Plain(QString text) {
    static const QRegularExpression range(QStringLiteral(R"( \([^()]*\)$)"));
    text.remove(u'&');
    if (text.endsWith(QChar(0x2026))) text.chop(1);
    return text.remove(range).toUpper();
}

// Source text to its translations in one catalogue; a text can be translated in several contexts.
QMultiHash<QString, QString> Catalogue(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QMultiHash<QString, QString> catalogue;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // Carriage returns come as <byte> elements inside a text, plural forms as <numerusform>.
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == QLatin1String("translation")) {
            const QString translation = Plain(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            if (!translation.trimmed().isEmpty()) catalogue.insert(Plain(source), translation);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return catalogue;
}

} // namespace

// A language folder whose pages the build does not install would never reach a reader.
TEST(ManualPagesTest, EveryLanguageHasBothPagesAndIsInstalled) {
    const QRegularExpressionMatch installed =
        QRegularExpression(QStringLiteral(R"(set\(MANUAL_LANGUAGES ([^)]*)\))"))
            .match(ReadText(QStringLiteral(BRENVALE_SOURCE_DIR "/resources/CMakeLists.txt")));
    ASSERT_TRUE(installed.hasMatch());
    QStringList named = installed.captured(1).split(u' ', Qt::SkipEmptyParts);
    named.sort();
    EXPECT_EQ(named, Languages());
    for (const QString& language : Languages())
        for (const QString& page : Pages)
            EXPECT_TRUE(QFile::exists(PagePath(language, page))) << PagePath(language, page).toStdString();
}

class TranslatedPageTest : public testing::TestWithParam<std::tuple<std::string, std::string>> {
  protected:
    QString Language() const { return QString::fromStdString(std::get<0>(GetParam())); }
    QString Page() const { return QString::fromStdString(std::get<1>(GetParam())); }
};

// A translation keeps the English page's requests in their order, and each names the options
// the English one names, so no section, option or paragraph is lost or added.
TEST_P(TranslatedPageTest, FollowsTheEnglishPageRequestForRequest) {
    SCOPED_TRACE((Language() + u'/' + Page()).toStdString());
    const QList<TMacroLine> english = MacroLines(ReadText(PagePath({}, Page())));
    const QList<TMacroLine> translated = MacroLines(ReadText(PagePath(Language(), Page())));
    for (qsizetype i = 0; i < std::min(english.size(), translated.size()); ++i) {
        const TMacroLine& mine = english[i];
        const TMacroLine& theirs = translated[i];
        ASSERT_TRUE(mine.Name == theirs.Name && mine.Switches == theirs.Switches)
            << "English line " << mine.Line << " (" << mine.Name.toStdString() << " "
            << mine.Switches.join(u' ').toStdString() << "), translated line " << theirs.Line << " ("
            << theirs.Name.toStdString() << " " << theirs.Switches.join(u' ').toStdString() << ")";
    }
    EXPECT_EQ(english.size(), translated.size());
}

// whatis and apropos read the program's name from the start of the NAME section.
TEST_P(TranslatedPageTest, NamesTheProgramAsTheEnglishPageDoes) {
    const auto nameLine = [](const QString& page) {
        const QStringList lines = page.split(u'\n');
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].startsWith(QLatin1String(".SH ")))
                return lines[i + 1].section(QLatin1String(" \\- "), 0, 0);
        return QString();
    };
    const QString english = nameLine(ReadText(PagePath({}, Page())));
    EXPECT_FALSE(english.isEmpty());
    EXPECT_EQ(nameLine(ReadText(PagePath(Language(), Page()))), english);
}

// Where the English page quotes a text of the window, the translation quotes it as the
// program's catalogue translates it; what the program shows untranslated stays as it is.
TEST_P(TranslatedPageTest, QuotesTheProgramsTextsAsItsCatalogueTranslatesThem) {
    // The default sub-folder is a name on disk, which no language changes.
    const QSet<QString> untranslated{QStringLiteral("Converted")};
    const QString program = Page().section(u'.', 0, 0);
    const QMultiHash<QString, QString> catalogue = Catalogue(
        QStringLiteral(BRENVALE_SOURCE_DIR "/resources/translations/%1_%2.ts").arg(program, Language()));
    ASSERT_FALSE(catalogue.isEmpty());
    const QString translated = Plain(RunningText(ReadText(PagePath(Language(), Page()))));
    static const QRegularExpression quoted(QStringLiteral(R"re("([^"]+)")re"));
    for (const QRegularExpressionMatch& match :
         quoted.globalMatch(RunningText(ReadText(PagePath({}, Page()))))) {
        const QString phrase = match.captured(1);
        const QStringList translations =
            untranslated.contains(phrase) ? QStringList() : catalogue.values(Plain(phrase));
        if (translations.isEmpty()) {
            EXPECT_TRUE(translated.contains(phrase.toUpper()))
                << "\"" << phrase.toStdString() << "\" is not kept";
            continue;
        }
        EXPECT_TRUE(std::any_of(translations.cbegin(), translations.cend(),
                                [&](const QString& translation) { return translated.contains(translation); }))
            << "\"" << phrase.toStdString()
            << "\" is not quoted as any of: " << translations.join(" | ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedPageTest,
                         testing::Combine(testing::ValuesIn(Standard(Languages())),
                                          testing::ValuesIn(Standard(Pages))));

class ManualPageWarningsTest : public testing::TestWithParam<std::string> {};

// groff warns of what a reader would see broken: an unknown request, a font that is not
// there, a line it cannot adjust.
TEST_P(ManualPageWarningsTest, GroffFormatsThePageWithoutAWarning) {
    const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
    if (groff.isEmpty()) GTEST_SKIP() << "groff is not installed";
    QProcess run;
    run.setProgram(groff);
    // -k reads the page's coding line, as man does.
    run.setArguments({QStringLiteral("-k"), QStringLiteral("-man"), QStringLiteral("-ww"),
                      QStringLiteral("-z"), QString::fromStdString(GetParam())});
    run.start();
    ASSERT_TRUE(run.waitForFinished(-1)) << run.errorString().toStdString();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(run.readAllStandardError()), QString());
}

namespace {

QStringList EveryPage() {
    QStringList pages;
    for (const QString& language : QStringList{QString()} + Languages())
        for (const QString& page : Pages)
            pages << PagePath(language, page);
    return pages;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Pages, ManualPageWarningsTest, testing::ValuesIn(Standard(EveryPage())));

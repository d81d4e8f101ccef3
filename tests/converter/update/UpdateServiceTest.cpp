// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/update/InstallerDownload.h"
#include "converter/update/VersionUpdate.h"
#include "tests/converter/update/TestHttpsServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// One QCoreApplication for the whole binary, made on first use and never deleted; argc and argv
// are static because Qt needs them to stay valid for the application's lifetime.
QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "converter_update_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

// The cases expect dots, commas and dashes all to separate parts, missing parts to read as 0 and
// parts past the fourth to be dropped: "3-4-5-6-7" gives 3.4.5.6.
TEST(VersionRecord, ParsesBySeparatorAndComparesFieldByField) {
    struct Case {
        const char* Text;
        int Major, Minor, Maintenance, Build;
    };
    for (const Case& c : {Case{"2.0.0", 2, 0, 0, 0}, Case{"2.0.0.1", 2, 0, 0, 1}, Case{"2,1", 2, 1, 0, 0},
                          Case{"3-4-5-6-7", 3, 4, 5, 6}}) {
        VersionRec record;
        ParseVersionText(record, QString::fromLatin1(c.Text));
        EXPECT_EQ(record.Major, c.Major) << c.Text;
        EXPECT_EQ(record.Minor, c.Minor) << c.Text;
        EXPECT_EQ(record.Maintenance, c.Maintenance) << c.Text;
        EXPECT_EQ(record.Build, c.Build) << c.Text;
    }
    // A lone number with no separator is expected to leave the record as it was: parsing "3" keeps
    // 1.2.3.4.
    VersionRec kept{1, 2, 3, 4, {}};
    ParseVersionText(kept, QStringLiteral("3"));
    EXPECT_EQ(VersionToText(kept, true), QStringLiteral("1.2.3.4"));
    // A bad part throws invalid_argument, but parts before it are expected to be stored already:
    // "2.x" leaves Major 2 and "1..2" leaves Major 1.
    VersionRec partial;
    EXPECT_THROW(ParseVersionText(partial, QStringLiteral("2.x")), std::invalid_argument);
    EXPECT_EQ(partial.Major, 2);
    // An empty part is a part, and no whole number.
    EXPECT_THROW(ParseVersionText(partial, QStringLiteral("1..2")), std::invalid_argument);
    EXPECT_EQ(partial.Major, 1);

    const VersionRec app{2, 0, 0, 0, {}};
    EXPECT_TRUE(NewerThan(VersionRec{2, 0, 0, 1, {}}, app));
    EXPECT_FALSE(NewerThan(app, app));
    EXPECT_FALSE(NewerThan(VersionRec{1, 9, 9, 0, {}}, app));
    EXPECT_TRUE(NewerThan(VersionRec{2, 1, 0, 0, {}}, app));
    EXPECT_EQ(VersionToText(VersionRec{2, 0, 0, 1, {}}, false), QStringLiteral("2.0.0"));
}

TEST(VersionRecord, RequestBodyIsByteExact) {
    EXPECT_EQ(VersionRequestBody(QStringLiteral("formshift")),
              QByteArray(R"({"mode":"getversion","app":"formshift"})"));
    EXPECT_EQ(VersionRequestBody(QStringLiteral("café")),
              QByteArray(R"({"mode":"getversion","app":"caf\u00e9"})"));
}

// Sum is what PromisedSha256 must return for Reply; Fault is the expected ending of the fault
// message.
struct PromiseCase {
    const char* Name;
    const char* Reply;
    const char* Sum;
    const char* Fault; // how the reason ends; empty for a usable reply
};

class PromisedChecksumTest : public testing::TestWithParam<PromiseCase> {};

// A reply without "sha256" promises nothing; one whose "sha256" cannot be a SHA-256 is malformed.
TEST_P(PromisedChecksumTest, IsTheSumOrWhyTheReplyIsMalformed) {
    const PromiseCase& c = GetParam();
    QString fault;
    EXPECT_EQ(PromisedSha256(nlohmann::ordered_json::parse(c.Reply), &fault), QLatin1String(c.Sum));
    if (*c.Fault == 0) {
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    } else {
        EXPECT_TRUE(
            fault.startsWith(QLatin1String("The update service's reply is malformed: its \"sha256\" ")))
            << fault.toStdString();
        EXPECT_TRUE(fault.endsWith(QLatin1String(c.Fault))) << fault.toStdString();
    }
}

// Only a missing key is no fault. A string of the wrong form is still returned beside the fault
// ("ab12"), a non-string gives an empty sum, and both letter cases pass as 64 digits.
INSTANTIATE_TEST_SUITE_P(
    Replies, PromisedChecksumTest,
    testing::Values(
        PromiseCase{"NoKey", R"({"version":"2.0"})", "", ""},
        PromiseCase{"Lowercase",
                    R"({"sha256":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"})",
                    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", ""},
        PromiseCase{"Uppercase",
                    R"({"sha256":"0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF"})",
                    "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF", ""},
        PromiseCase{"Empty", R"({"sha256":""})", "", "is empty."},
        PromiseCase{"Number", R"({"sha256":5})", "", "is not a string."},
        PromiseCase{"Null", R"({"sha256":null})", "", "is not a string."},
        PromiseCase{"Object", R"({"sha256":{"hex":"ab"}})", "", "is not a string."},
        PromiseCase{"TooShort", R"({"sha256":"ab12"})", "ab12", "is not 64 hexadecimal digits."},
        PromiseCase{"NotHex",
                    R"({"sha256":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdeg"})",
                    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdeg",
                    "is not 64 hexadecimal digits."},
        PromiseCase{"TooLong",
                    R"({"sha256":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0"})",
                    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0",
                    "is not 64 hexadecimal digits."}),
    [](const auto& info) { return std::string(info.param.Name); });

// The application object exists before any fixture member: the server's thread needs it.
class WithApplication : public testing::Test {
  protected:
    // A base class is built before the derived fixture's members, so App() exists before
    // TestHttpsServer makes its thread and server.
    WithApplication() { App(); }
};

class UpdateServiceTest : public WithApplication {
  protected:
    // A server that cannot start skips the test instead of failing it; 5-second limits make a
    // broken exchange fail rather than hang.
    void SetUp() override {
        if (!Server.Ready()) GTEST_SKIP() << "no local HTTPS server: " << Server.Problem().toStdString();
        Service.Address = Server.Url();
        Service.CaFile = Server.CaFile();
        Service.UserAgent = QStringLiteral("Formshift/test");
        Service.ConnectTimeoutMs = 5000;
        Service.TotalTimeoutMs = 5000;
    }
    // The handler copies status and body, since it runs on the server thread after Reply has
    // returned.
    void Reply(int status, const QByteArray& body) {
        Server.setHandler([=](const TTestRequest&) {
            return TTestResponse{status, "application/json", body};
        });
    }
    TestHttpsServer Server;
    TUpdateService Service;
};

// Checks both sides: extra reply keys stay in record.Reply, and the server saw exactly one POST
// with the content type, user agent and exact body.
TEST_F(UpdateServiceTest, PostsTheRequestAndReadsTheVersion) {
    Reply(200, R"({"version":"2.0.0.1","updateurl":"https://example.invalid/setup"})");
    VersionRec record;
    GetNewestVersion(record, QStringLiteral("formshift"), Service);
    EXPECT_EQ(VersionToText(record, true), QStringLiteral("2.0.0.1"));
    EXPECT_EQ(record.Reply["updateurl"], "https://example.invalid/setup");
    const QList<TTestRequest> requests = Server.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Headers.value("content-type"), "application/json");
    EXPECT_EQ(requests[0].Headers.value("user-agent"), "Formshift/test");
    EXPECT_EQ(requests[0].Body, QByteArray(R"({"mode":"getversion","app":"formshift"})"));
}

// Each case swaps the handler on the same server. A JSON number is expected to be read as well:
// 2.1 shows as 2.1.0 and is newer, while 3 shows as 0.0.0 and is not.
TEST_F(UpdateServiceTest, VersionsOfTheServiceAsTheSettingsPageShowsThem) {
    struct Case {
        QByteArray Reply;
        const char* Shown;
        bool Newer;
    };
    const VersionRec app{2, 0, 0, 0, {}};
    for (const Case& c :
         {Case{R"({"version":"2.0.0"})", "2.0.0", false}, Case{R"({"version":"2.0.0.1"})", "2.0.0", true},
          Case{R"({"version":"1.9.9"})", "1.9.9", false}, Case{R"({"version":"2,1"})", "2.1.0", true},
          Case{R"({"version":3})", "0.0.0", false}, Case{R"({"version":2.1})", "2.1.0", true}}) {
        Reply(200, c.Reply);
        VersionRec record;
        GetNewestVersion(record, QStringLiteral("formshift"), Service);
        EXPECT_EQ(VersionToText(record, false), QString::fromLatin1(c.Shown)) << c.Reply.constData();
        EXPECT_EQ(NewerThan(record, app), c.Newer) << c.Reply.constData();
    }
}

// Status 500, non-JSON, a JSON array and an object without "version" must each throw TUpdateError
// and leave the record at zero.
TEST_F(UpdateServiceTest, UnusableAnswersAreErrors) {
    struct Case {
        int Status;
        QByteArray Body;
    };
    for (const Case& c : {Case{500, R"({"version":"9.9.9"})"}, Case{200, "<html>not json</html>"},
                          Case{200, R"(["version","2.0.0"])"}, Case{200, R"({"updateurl":"https://x/"})"}}) {
        Reply(c.Status, c.Body);
        VersionRec record;
        EXPECT_THROW(GetNewestVersion(record, QStringLiteral("formshift"), Service), TUpdateError)
            << c.Body.constData();
        EXPECT_EQ(record.Major, 0);
    }
    // A version that does not parse throws invalid_argument from parsing rather than TUpdateError.
    Reply(200, R"({"version":"2.x"})");
    VersionRec record;
    EXPECT_THROW(GetNewestVersion(record, QStringLiteral("formshift"), Service), std::invalid_argument);
    // 100 KiB of leading spaces before valid JSON is expected to be refused.
    Reply(200, QByteArray(100 * 1024, ' ') + R"({"version":"2.0.0"})");
    EXPECT_THROW(GetNewestVersion(record, QStringLiteral("formshift"), Service), TUpdateError);
}

TEST_F(UpdateServiceTest, AServerThatNeverAnswersRunsIntoTheTimeLimit) {
    Server.setHandler([](const TTestRequest&) {
        TTestResponse hang;
        hang.Hang = true;
        return hang;
    });
    // Only the 300 ms total limit can end this call, since the server never answers.
    Service.TotalTimeoutMs = 300;
    VersionRec record;
    EXPECT_THROW(GetNewestVersion(record, QStringLiteral("formshift"), Service), TUpdateError);
}

// Two servers with separate CAs: the client trusts only the genuine server's CA but talks to the
// self-signed one. The error must mention the certificate, and an empty request list shows nothing
// was sent over HTTP.
TEST(UpdateServiceCertificates, AServerTheCaDidNotSignIsRefused) {
    App();
    TestHttpsServer impostor(TestHttpsServer::Certificate::SelfSigned);
    TestHttpsServer genuine;
    if (!impostor.Ready() || !genuine.Ready()) GTEST_SKIP() << "no local HTTPS server";
    impostor.setHandler([](const TTestRequest&) {
        return TTestResponse{200, "application/json", R"({"version":"9.0"})"};
    });
    TUpdateService service;
    service.Address = impostor.Url();
    service.CaFile = genuine.CaFile();
    VersionRec record;
    try {
        GetNewestVersion(record, QStringLiteral("formshift"), service);
        FAIL() << "an unverified server was trusted";
    } catch (const TUpdateError& error) {
        EXPECT_TRUE(
            QString::fromUtf8(error.what()).contains(QLatin1String("certificate"), Qt::CaseInsensitive))
            << error.what();
    }
    EXPECT_TRUE(impostor.Requests().isEmpty());
    // A plain http address is expected to fail too.
    service.Address = QStringLiteral("http://127.0.0.1:1/");
    EXPECT_THROW(GetNewestVersion(record, QStringLiteral("formshift"), service), TUpdateError);
}

class InstallerDownloadTest : public UpdateServiceTest {
  protected:
    // TempRoot is this test's own folder, so listing it shows everything a download leaves behind.
    TInstallerDownload Download(const QByteArray& path) {
        TInstallerDownload download;
        download.Url = Server.Url() + QString::fromLatin1(path);
        download.CaFile = Server.CaFile();
        download.TempRoot = Temp.path();
        return download;
    }
    QTemporaryDir Temp;
    // A shell-script header of 26 bytes plus 200000 filler bytes: 200026 bytes in all.
    const QByteArray Installer = QByteArray("#!/bin/sh\necho installing\n") + QByteArray(200000, 'x');
};

TEST_F(InstallerDownloadTest, LandsInAPrivateFolderExecutableAndChecked) {
    Server.setHandler([this](const TTestRequest&) {
        return TTestResponse{200, "application/octet-stream", Installer};
    });
    TInstallerDownload download = Download("setup");
    // The expected sum is taken from the served bytes, so the check must pass.
    download.ExpectedSha256 =
        QString::fromLatin1(QCryptographicHash::hash(Installer, QCryptographicHash::Sha256).toHex());
    qint64 lastReceived = 0;
    const QString path =
        DownloadInstaller(download, [&](qint64 received, qint64) { lastReceived = received; });
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Installer);
    EXPECT_EQ(lastReceived, Installer.size());
    struct stat folder {
    }, installer{};
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).path()).constData(), &folder), 0);
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &installer), 0);
    // Folder and installer must both be readable, writable and executable by the owner alone; the
    // name is "updateinstall_" plus 8 characters.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(installer.st_mode & 0777, 0700u);
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QLatin1String("updateinstall_")));
    EXPECT_EQ(QFileInfo(path).fileName().size(), QStringLiteral("updateinstall_").size() + 8);
}

// Quitting, or a kill, while the installer arrives leaves nothing: until it is complete
// and checked it has no name, not even its private folder exists.
TEST_F(InstallerDownloadTest, NothingHasANameWhileTheDownloadRuns) {
    Server.setHandler([this](const TTestRequest&) {
        return TTestResponse{200, "application/octet-stream", Installer};
    });
    TInstallerDownload download = Download("setup");
    int looked = 0;
    QStringList seen;
    const QString path = DownloadInstaller(download, [&](qint64 received, qint64) {
        // A progress report before any data is skipped, so only reports made while data arrives
        // count.
        if (received == 0) return;
        ++looked;
        // Hidden entries are listed too, so the folder must look empty at every report.
        seen += QDir(Temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    });
    EXPECT_GT(looked, 0);
    EXPECT_EQ(seen, QStringList{});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Installer);
}

TEST_F(InstallerDownloadTest, FailuresLeaveNothingBehind) {
    struct Case {
        const char* Name;
        TTestResponse Response;
        QString Sha256;
        qint64 MaxBytes;
    };
    // Sixty-four zeros have the right form, so this case fails as a mismatch rather than as a
    // malformed sum.
    const QString wrongSum(64, u'0');
    TTestResponse cut{200, "application/octet-stream", Installer};
    cut.CutAfter = 1000;
    // Wrong sum, body cut after 1000 of 200026 bytes, 1000-byte limit, 404 and empty body must
    // each throw and leave Temp empty; qint64(1) << 30 is 1 GiB, a limit none of them reaches.
    const Case cases[] = {
        {"checksum", TTestResponse{200, "application/octet-stream", Installer}, wrongSum, qint64(1) << 30},
        {"cut off", cut, QString(), qint64(1) << 30},
        {"too large", TTestResponse{200, "application/octet-stream", Installer}, QString(), 1000},
        {"not found", TTestResponse{404, "text/plain", "gone"}, QString(), qint64(1) << 30},
        {"empty", TTestResponse{200, "application/octet-stream", QByteArray()}, QString(), qint64(1) << 30},
    };
    for (const Case& c : cases) {
        Server.setHandler([&](const TTestRequest&) { return c.Response; });
        TInstallerDownload download = Download("setup");
        download.ExpectedSha256 = c.Sha256;
        download.MaxBytes = c.MaxBytes;
        EXPECT_THROW(DownloadInstaller(download), TUpdateError) << c.Name;
        EXPECT_TRUE(
            QDir(Temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            << c.Name;
    }
    TInstallerDownload plain = Download("setup");
    // An http address for the installer is refused as well.
    plain.Url.replace(QLatin1String("https://"), QLatin1String("http://"));
    EXPECT_THROW(DownloadInstaller(plain), TUpdateError);
}

struct UncheckableCase {
    const char* Name;
    const char* Sha256;
    const char* Fault;
};

class UncheckableInstallerTest : public InstallerDownloadTest,
                                 public testing::WithParamInterface<UncheckableCase> {};

// A malformed reply gave no checksum to check the installer against: it is not even fetched.
TEST_P(UncheckableInstallerTest, IsNeverFetched) {
    Server.setHandler([this](const TTestRequest&) {
        return TTestResponse{200, "application/octet-stream", Installer};
    });
    TInstallerDownload download = Download("setup");
    // Empty request list and empty Temp show the refusal came before any request was made.
    download.ExpectedSha256 = QLatin1String(GetParam().Sha256);
    download.ChecksumFault = QLatin1String(GetParam().Fault);
    try {
        DownloadInstaller(download);
        ADD_FAILURE() << "downloaded";
    } catch (const TUpdateError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what())
                        .startsWith(QLatin1String("The update service's reply is malformed")))
            << error.what();
    }
    EXPECT_TRUE(Server.Requests().isEmpty());
    EXPECT_TRUE(
        QDir(Temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// Empty and NotAString carry a fault from the reply; TooShort and NotHex carry none but a sum of
// the wrong form, and both kinds must be refused unfetched.
INSTANTIATE_TEST_SUITE_P(
    Promises, UncheckableInstallerTest,
    testing::Values(
        UncheckableCase{"Empty", "", "The update service's reply is malformed: its \"sha256\" is empty."},
        UncheckableCase{"NotAString", "",
                        "The update service's reply is malformed: its \"sha256\" is not a string."},
        UncheckableCase{"TooShort", "ab12", ""},
        UncheckableCase{"NotHex", "zz23456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

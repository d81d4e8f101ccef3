// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/update/VersionUpdate.h"

#include "converter/update/HttpsTransfer.h"

#include <QStringList>

#ifndef FORMSHIFT_UPDATE_SERVICE
// A build may define FORMSHIFT_UPDATE_SERVICE to point elsewhere; the environment variable read in
// DefaultUpdateService still overrides either at run time.
#define FORMSHIFT_UPDATE_SERVICE "https://update.brenvale.com/"
#endif

TUpdateService DefaultUpdateService() {
    TUpdateService service;
    // qEnvironmentVariable gives an empty string both when the variable is unset and when it is
    // set to nothing, so both cases fall back to the built-in address.
    const QString address = qEnvironmentVariable("BRENVALE_UPDATE_SERVICE");
    service.Address = address.isEmpty() ? QStringLiteral(FORMSHIFT_UPDATE_SERVICE) : address;
    // Left empty when BRENVALE_UPDATE_CA is unset, so CaFile is then empty.
    service.CaFile = qEnvironmentVariable("BRENVALE_UPDATE_CA");
    return service;
}

void ParseVersionText(VersionRec& record, const QString& text) {
    QChar separator;
    // Only the first separator found in this order is used, so "1.2-3" splits at '.' into "1" and
    // "2-3", and "2-3" then fails as a whole number and throws.
    for (QChar candidate : {QChar(u'.'), QChar(u','), QChar(u'-')}) {
        if (text.contains(candidate)) {
            separator = candidate;
            break;
        }
    }
    // A bare number such as "7" returns here with the record untouched rather than setting Major
    // to 7.
    if (separator.isNull()) return;
    record.Major = record.Minor = record.Maintenance = record.Build = 0;
    int* fields[] = {&record.Major, &record.Minor, &record.Maintenance, &record.Build};
    const QStringList parts = text.split(separator);
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        bool whole = false;
        // An empty part fails here, so "1..2" throws on its second part.
        const int value = parts[i].toInt(&whole, 10);
        if (!whole)
            throw std::invalid_argument(
                QStringLiteral("'%1' is not a whole number").arg(parts[i]).toStdString());
        *fields[i] = value;
    }
}

// Strict comparison: equal versions give false in either order, so the same version is never newer
// than itself.
bool NewerThan(const VersionRec& a, const VersionRec& b) {
    if (a.Major != b.Major) return a.Major > b.Major;
    if (a.Minor != b.Minor) return a.Minor > b.Minor;
    if (a.Maintenance != b.Maintenance) return a.Maintenance > b.Maintenance;
    return a.Build > b.Build;
}

QString VersionToText(const VersionRec& record, bool withBuild) {
    QString text = QStringLiteral("%1.%2.%3").arg(record.Major).arg(record.Minor).arg(record.Maintenance);
    if (withBuild) text += QStringLiteral(".%1").arg(record.Build);
    return text;
}

QByteArray VersionRequestBody(const QString& app) {
    // ordered_json keeps insertion order, so "mode" is written before "app".
    nlohmann::ordered_json body;
    body["mode"] = "getversion";
    body["app"] = app.toStdString();
    return QByteArray::fromStdString(body.dump(-1, ' ', true));
}

void GetNewestVersion(VersionRec& record, const QString& app, const TUpdateService& service) {
    THttpsRequest request;
    request.Url = service.Address;
    request.CaFile = service.CaFile;
    request.UserAgent = service.UserAgent;
    request.ConnectTimeoutMs = service.ConnectTimeoutMs;
    request.TotalTimeoutMs = service.TotalTimeoutMs;
    request.MaxBytes = service.MaxReplyBytes;
    request.PostBody = VersionRequestBody(app);
    request.ContentType = "application/json";
    const QByteArray reply = HttpsFetch(request);

    // With exceptions off, bad JSON yields a discarded value instead of throwing, so it surfaces
    // as TUpdateError like any other unusable answer.
    nlohmann::ordered_json parsed =
        nlohmann::ordered_json::parse(reply.constData(), reply.constData() + reply.size(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        throw TUpdateError("The update service's answer is not a JSON object.");
    const auto version = parsed.find("version");
    if (version == parsed.end()) throw TUpdateError("The update service's answer names no version.");
    const QString text = version->is_string() ? QString::fromStdString(version->get<std::string>())
                                              : QString::fromStdString(version->dump());
    // The text is taken before this move because `version` points into `parsed`; Reply is stored
    // before parsing, so it is kept even when ParseVersionText throws.
    record.Reply = std::move(parsed);
    ParseVersionText(record, text);
}

bool IsSha256Text(const QString& text) {
    // size() counts UTF-16 units, so any non-ASCII character fails either here or in the digit
    // test below.
    if (text.size() != 64) return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F'))) return false;
    }
    return true;
}

QString PromisedSha256(const nlohmann::ordered_json& reply, QString* fault) {
    const auto sum = reply.find("sha256");
    // A missing key returns empty and leaves *fault unchanged.
    if (sum == reply.end()) return {};
    // With a null fault the reason is dropped, but the value returned stays the same.
    const auto malformed = [fault](const char* why) {
        if (fault)
            *fault = QStringLiteral("The update service's reply is malformed: its \"sha256\" %1.")
                         .arg(QLatin1String(why));
    };
    if (!sum->is_string()) {
        malformed("is not a string");
        return {};
    }
    const QString text = QString::fromStdString(sum->get<std::string>());
    // An empty or non-string sum also returns empty, so only `fault` tells a malformed sum from an
    // absent one; a badly formed non-empty text is still returned.
    if (text.isEmpty())
        malformed("is empty");
    else if (!IsSha256Text(text))
        malformed("is not 64 hexadecimal digits");
    return text;
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// exiftool as the independent reader of what pictures carry; tests skip when it is absent.
#include "tests/support/RunTool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace imagetest {

inline bool HaveTool(const QString& name) {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// exiftool's reading of a file's tags, by their plain names.
inline QJsonObject ExifTool(const QString& path, const QStringList& tags) {
    QStringList arguments{QStringLiteral("-j"), QStringLiteral("-n")};
    for (const QString& tag : tags)
        arguments << QLatin1Char('-') + tag;
    arguments << path;
    const auto output = RunTool(QStringLiteral("exiftool"), arguments);
    if (!output) return {};
    return QJsonDocument::fromJson(*output).array().at(0).toObject();
}

} // namespace imagetest

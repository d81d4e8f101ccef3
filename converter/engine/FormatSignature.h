// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the first bytes of a file say it is. Used where bytes of unknown kind are
// about to be stored under a format's extension (Base64 decoding), so that a file
// never carries an extension its contents contradict.
#include "converter/engine/FormatCatalogue.h"

#include <QByteArrayView>
#include <QString>

// How many leading bytes the checks below look at, at most.
constexpr qsizetype FormatSignatureLength = 40;

// True when `head` (the first bytes of a file) begins as a `tag` file does. Text
// formats (BASE64, IMG-BASE) have no signature and always match.
bool MatchesFormatSignature(QByteArrayView head, FormatTag tag);
// The format `head` begins as, for messages; Unknown when none matches.
FormatTag DetectFormatSignature(QByteArrayView head);
// The format AUTO takes a file for: its extension's, or, where the extension names none
// (no extension, ".dat", a phone's own), what its first bytes begin as.
FormatTag FormatOfFile(const QString& path);

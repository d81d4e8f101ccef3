// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a picture is resized on its way to the target, read from the one text that the
// stored setting, the window's field and "--resize" share: "none" (or nothing), "1920"
// (the longest side), "800x600" (fit into), "800x600!" (exactly) or "50%".
#include <QSize>
#include <QString>
#include <optional>

enum class ResizeMode { None, LongestSide, Fit, Exact, Percent };

struct TResizeRule {
    ResizeMode Mode = ResizeMode::None;
    int Width = 0; // for LongestSide, the length of the longest side
    int Height = 0;
    int Percent = 0;
};

// Whether a resize may make a picture larger than its source.
enum class Enlarge { Never, Allowed };

constexpr int MaxResizeSide = 65535;
constexpr int MaxResizePercent = 1000;

// The rule the text describes, any letter case, "x" or "×" between the sides; nullopt
// with the reason in `why` when it describes none.
std::optional<TResizeRule> ParseResizeRule(const QString& text, QString* why = nullptr);
bool IsResizeText(const QString& text);

// The size a picture of `source` size is given: `source` itself for no resize, and when
// the result would be larger on any side while enlarging is refused. Never below 1 × 1.
QSize ResizedSize(const TResizeRule& rule, QSize source, Enlarge enlarge);

// What a row says when the target is ICO and a resize is set: the icon writer makes its
// own sizes.
inline QString IcoIgnoresResize() {
    return QStringLiteral("ICO keeps its own sizes; the resize was not applied");
}

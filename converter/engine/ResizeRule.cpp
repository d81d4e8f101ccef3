// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/ResizeRule.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Sets `why` only when the caller passed one, and always returns false, so callers can write
// `return Fail(...)`.
bool Fail(QString* why, const QString& reason) {
    if (why) *why = reason;
    return false;
}

// A side's length read from digits, within 1..MaxResizeSide.
bool ReadSide(const QString& digits, int& side, QString* why) {
    bool ok = false;
    // Digits too many for qint64 fail `ok` and get the same message as a value out of range. For
    // example, "70000" is refused because it is above 65535.
    const qint64 value = digits.toLongLong(&ok);
    if (!ok || value < 1 || value > MaxResizeSide)
        return Fail(why,
                    QStringLiteral("a side is from 1 to %1 pixels, not %2").arg(MaxResizeSide).arg(digits));
    side = int(value);
    return true;
}

// `part` of `whole`, rounded to the nearest pixel and never below one.
int Scaled(qint64 length, qint64 part, qint64 whole) {
    // Rounds half up in integers: (2·length·part + whole) / (2·whole). For example, Scaled(3000,
    // 1920, 4000) = 11,524,000 / 8000, which gives 1440. The qint64 products cannot overflow for
    // sides up to 65535.
    return int(std::max<qint64>(1, (2 * length * part + whole) / (2 * whole)));
}

} // namespace

std::optional<TResizeRule> ParseResizeRule(const QString& text, QString* why) {
    // Trimming and lower-casing let " 800X600 " and "NONE" through. The error message still quotes
    // the text as given.
    const QString t = text.trimmed().toLower();
    TResizeRule rule;
    if (t.isEmpty() || t == QLatin1String("none")) return rule;
    // Groups: 1 is the first number, 2 the separator, 3 the second number, 4 the "!", and 5 the
    // "%". Being static, the pattern is compiled once.
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)(?:([x×])(\\d+)(!?)|(%))?$"));
    const QRegularExpressionMatch match = pattern.match(t);
    if (!match.hasMatch()) {
        Fail(why, QStringLiteral("a size is none, N (the longest side), WxH (fit into), WxH! (exactly) or "
                                 "N%, not \"%1\"")
                      .arg(text));
        return std::nullopt;
    }
    if (match.hasCaptured(5)) {
        bool ok = false;
        const qint64 percent = match.captured(1).toLongLong(&ok);
        if (!ok || percent < 1 || percent > MaxResizePercent) {
            Fail(why, QStringLiteral("a percentage is from 1 to %1, not %2%")
                          .arg(MaxResizePercent)
                          .arg(match.captured(1)));
            return std::nullopt;
        }
        rule.Mode = ResizeMode::Percent;
        rule.Percent = int(percent);
        return rule;
    }
    // Both the single-number form and the pair form read the first number into Width. LongestSide
    // keeps its length there.
    if (!ReadSide(match.captured(1), rule.Width, why)) return std::nullopt;
    if (!match.hasCaptured(2)) {
        rule.Mode = ResizeMode::LongestSide;
        return rule;
    }
    if (!ReadSide(match.captured(3), rule.Height, why)) return std::nullopt;
    rule.Mode = match.captured(4).isEmpty() ? ResizeMode::Fit : ResizeMode::Exact;
    return rule;
}

bool IsResizeText(const QString& text) {
    return ParseResizeRule(text).has_value();
}

QSize ResizedSize(const TResizeRule& rule, QSize source, Enlarge enlarge) {
    const qint64 w = source.width(), h = source.height();
    // A source with a side below 1 comes back unchanged, which keeps Scaled from dividing by zero.
    if (w < 1 || h < 1) return source;
    QSize size = source;
    switch (rule.Mode) {
    case ResizeMode::None:
        return source;
    case ResizeMode::LongestSide:
        // The longer side takes the rule's length. For example, 4000×3000 with 1920 gives
        // 1920×1440. A square source takes the first branch.
        size = w >= h ? QSize(rule.Width, Scaled(h, rule.Width, w))
                      : QSize(Scaled(w, rule.Width, h), rule.Width);
        break;
    case ResizeMode::Fit:
        // The side that limits the scale takes the box's length exactly, so a picture of
        // the box's own proportions fills it without a pixel lost to rounding.
        if (qint64(rule.Width) * h <= qint64(rule.Height) * w)
            size = QSize(rule.Width, std::min(rule.Height, Scaled(h, rule.Width, w)));
        else
            size = QSize(std::min(rule.Width, Scaled(w, rule.Height, h)), rule.Height);
        break;
    case ResizeMode::Exact:
        size = QSize(rule.Width, rule.Height);
        break;
    case ResizeMode::Percent:
        // Each side is scaled on its own. For example, 50% of 1001 is (100100 + 100) / 200 = 501,
        // rounded up from 500.5.
        size = QSize(Scaled(w, rule.Percent, 100), Scaled(h, rule.Percent, 100));
        break;
    }
    // When either side would grow, the whole source size is kept, not just that side. For example,
    // 800x600! on 1000×500 returns 1000×500.
    if (enlarge == Enlarge::Never && (size.width() > w || size.height() > h)) return source;
    return size;
}

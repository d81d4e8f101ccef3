// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopWallpaper.h"

#include "platform/DesktopAppearance.h"
#include "platform/XdgFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <climits>
#include <mutex>
#include <sys/stat.h>

namespace {

// Passed to gsettings, and also the first field that ParseGnomeListing requires on a line.
const QString GnomeSchema = QStringLiteral("org.gnome.desktop.background");
// gsettings answers from a local database in a few milliseconds; one that hangs
// must not freeze the window that asked.
constexpr int GSettingsTimeoutMs = 2000;

using Placement = DesktopWallpaper::Placement;
using Rgb = DesktopWallpaper::Rgb;
using Scheme = DesktopWallpaper::Scheme;

// A string in GVariant's text form: single or double quotes, backslash escapes.
// Anything else (a number, a typed value) is returned as it stands.
QString GVariantString(QStringView text) {
    // Text shorter than two characters, or not starting with a quote, comes back trimmed but
    // otherwise unchanged: "true" stays "true", while "'zoom'" becomes zoom.
    text = text.trimmed();
    if (text.size() < 2 || (text.front() != u'\'' && text.front() != u'"')) return text.toString();
    const QChar quote = text.front();
    QString result;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        // The copy stops at the first unescaped matching quote. An unclosed string keeps
        // everything up to its end.
        if (c == quote) break;
        // A backslash that ends the text is kept as a literal character.
        if (c != u'\\' || i + 1 >= text.size()) {
            result += c;
            continue;
        }
        const QChar escaped = text[++i];
        switch (escaped.unicode()) {
        case 'n':
            result += u'\n';
            break;
        case 't':
            result += u'\t';
            break;
        case 'u':
        case 'U': {
            const int digits = escaped == u'u' ? 4 : 8;
            bool ok = false;
            const char32_t code = text.mid(i + 1, digits).toUInt(&ok, 16);
            if (ok) {
                result += QString::fromUcs4(&code, 1);
                i += digits;
            }
            break;
        }
        default:
            // Any other escaped character, such as \' or \\, appends that character itself.
            result += escaped;
        }
    }
    return result;
}

// "#rrggbb" as GNOME writes it, or "r,g,b[,a]" as KDE does.
std::optional<Rgb> ParseColor(const QString& text) {
    const QString value = text.trimmed();
    // The GNOME form must be exactly seven characters. "#1a2b3c" gives (0x1a, 0x2b, 0x3c). A short
    // form like "#abc" falls through to the comma branch and fails there.
    if (value.startsWith(u'#') && value.size() == 7) {
        bool ok = false;
        const uint rgb = value.mid(1).toUInt(&ok, 16);
        if (ok) return Rgb{quint8(rgb >> 16), quint8(rgb >> 8), quint8(rgb)};
        return std::nullopt;
    }
    const QStringList parts = value.split(u',');
    // A fourth part is accepted but neither read nor checked, so "30,40,50,255" gives (30, 40,
    // 50). Each of the first three parts must be a whole number from 0 to 255.
    if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        channels[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || channels[i] < 0 || channels[i] > 255) return std::nullopt;
    }
    return Rgb{quint8(channels[0]), quint8(channels[1]), quint8(channels[2])};
}

// A file: URI or an absolute path; other schemes name nothing we can open.
QString LocalPath(const QString& value) {
    // Absolute paths are normalised, so "/a/../b" becomes "/b". A file: URL is decoded by QUrl.
    // Relative paths and other schemes give an empty string, which callers treat as no picture.
    if (value.startsWith(u'/')) return QDir::cleanPath(value);
    const QUrl url(value);
    return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
}

// GNOME's timed backgrounds are XML files listing pictures; the first one stands
// for the whole show. A <file> either holds a path or several <size> variants,
// of which the largest is taken.
QString FirstSlideshowPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"file") continue;
        QString text;
        QString best;
        qint64 bestArea = -1;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"file") break;
            if (token == QXmlStreamReader::Characters) {
                text += xml.text();
            } else if (token == QXmlStreamReader::StartElement && xml.name() == u"size") {
                // A missing width or height parses as 0, so such a variant still beats the
                // starting value of -1. Of 1920x1080 and 3840x2160, the second is kept.
                const qint64 area = xml.attributes().value(QLatin1StringView("width")).toLongLong() *
                                    xml.attributes().value(QLatin1StringView("height")).toLongLong();
                const QString candidate = xml.readElementText().trimmed();
                if (area > bestArea) {
                    bestArea = area;
                    best = candidate;
                }
            }
        }
        // The result goes through LocalPath, so a relative entry in the XML yields an empty path.
        return LocalPath(best.isEmpty() ? text.trimmed() : best);
    }
    return {};
}

QString ResolvePicture(const QString& path) {
    // Only the .xml suffix is checked; any other path is returned as given, without testing that
    // it exists.
    if (path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)) return FirstSlideshowPicture(path);
    return path;
}

std::optional<QByteArray> RunGSettings(const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    // If gsettings is not on PATH the answer is absent, and ReadFor moves on to the KDE reader.
    if (program.isEmpty()) return std::nullopt;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // With stdin on the null device, gsettings can never wait for input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(GSettingsTimeoutMs)) return std::nullopt;
    if (!process.waitForFinished(GSettingsTimeoutMs)) {
        // After a timeout the process is killed and then waited for without a limit, so it is
        // reaped before the QProcess is destroyed.
        process.kill();
        process.waitForFinished(-1);
        return std::nullopt;
    }
    // A crash or a non-zero exit counts as no answer, the same as a missing program. Only stdout
    // is returned; stderr is dropped.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
    return process.readAllStandardOutput();
}

// A KDE wallpaper package holds one picture per size in contents/images (and
// contents/images_dark); the largest is the sharpest once scaled.
QString PackagePicture(const QString& folder, Scheme scheme) {
    // The dark images are used only in the dark scheme and only when that folder exists; otherwise
    // the light folder is used.
    QDir images(folder + QStringLiteral("/contents/images_dark"));
    if (scheme != Scheme::Dark || !images.exists())
        images.setPath(folder + QStringLiteral("/contents/images"));
    // Sorting by name makes the fallback predictable: when no name contains a size, the
    // alphabetically first file is returned.
    const QStringList files = images.entryList(QDir::Files, QDir::Name);
    if (files.isEmpty()) return {};
    static const QRegularExpression sizePattern(QStringLiteral("(\\d+)x(\\d+)"));
    QString best = files.constFirst();
    qint64 bestArea = -1;
    for (const QString& name : files) {
        const QRegularExpressionMatch match = sizePattern.match(name);
        if (!match.hasMatch()) continue;
        // For example, "1920x1080.png" (area 2073600) beats "1280x800.jpg" (area 1024000). Names
        // without a size pattern are skipped.
        const qint64 area = match.captured(1).toLongLong() * match.captured(2).toLongLong();
        if (area > bestArea) {
            bestArea = area;
            best = name;
        }
    }
    return images.filePath(best);
}

QString KdePicture(const QString& value, Scheme scheme) {
    const QString path = LocalPath(value);
    if (path.isEmpty()) return {};
    // A directory is treated as a package. A plain file is returned without checking that it
    // exists.
    return QFileInfo(path).isDir() ? PackagePicture(path, scheme) : path;
}

// Plasma's FillMode numbers (the picture's fill modes of Qt Quick).
Placement KdePlacement(const QString& value) {
    bool ok = false;
    const int mode = value.toInt(&ok);
    // Non-numeric text, 2 (the default ParseKdeAppletsrc passes in), and any unlisted number all
    // map to Zoom. The three tiling modes 3 to 5 collapse into Tiled.
    if (!ok) return Placement::Zoom;
    switch (mode) {
    case 0:
        return Placement::Stretched;
    case 1:
        return Placement::Scaled;
    case 3:
    case 4:
    case 5:
        return Placement::Tiled;
    case 6:
        return Placement::Centered;
    default:
        return Placement::Zoom;
    }
}

// "[Containments][12][Wallpaper][org.kde.image][General]" as its bracketed parts.
QStringList GroupPath(const QString& line) {
    QStringList parts;
    qsizetype at = 0;
    // Only brackets in a row from the start are read; parsing stops at the first other character
    // or at an unclosed bracket, so "[A][B" gives {"A"}.
    while (at < line.size() && line[at] == u'[') {
        const qsizetype end = line.indexOf(u']', at);
        if (end < 0) break;
        parts.append(line.mid(at + 1, end - at - 1));
        at = end + 1;
    }
    return parts;
}

// There is one entry per numeric containment id. LastScreen -1 marks a containment never placed on
// a screen. General maps a wallpaper plugin name to its key/value pairs.
struct Containment {
    int Id = 0;
    QString Plugin;
    QString WallpaperPlugin;
    int FormFactor = 0;
    int LastScreen = -1;
    QHash<QString, QHash<QString, QString>> General; // by wallpaper plugin
};

struct FileStamp {
    bool Exists = false;
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& path) {
    struct stat info {};
    // If stat fails the stamp is empty, so a file missing on both calls compares equal and does
    // not force a re-read.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    // The modification time is folded into nanoseconds: seconds × 1,000,000,000 plus nanoseconds.
    // A change in size or time changes the stamp.
    return {true, qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Everything Read() depends on, so that an unchanged key means an unchanged answer.
struct SettingKey {
    // PATH is part of the key because it decides which gsettings runs. The desktop variable
    // decides the reader order.
    QString ConfigHome, Path, Desktop;
    Scheme ColorScheme = Scheme::Light;
    FileStamp Dconf, Appletsrc;
    bool operator==(const SettingKey&) const = default;
};

Scheme DesktopScheme() {
    // An absent scheme, NoPreference, and PreferLight all count as Light.
    return DesktopAppearance::Current().Scheme == DesktopAppearance::ColorScheme::PreferDark ? Scheme::Dark
                                                                                             : Scheme::Light;
}

DesktopWallpaper::Setting ReadFor(Scheme scheme) {
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    // XDG_CURRENT_DESKTOP is a colon-separated list. "ubuntu:GNOME" tries GNOME first, while "KDE"
    // tries KDE first.
    const bool kdeFirst = desktop.split(u':').contains(QStringLiteral("KDE"), Qt::CaseInsensitive);
    const auto gnome = [&] { return DesktopWallpaper::ReadGnome(scheme); };
    const auto kde = [&] { return DesktopWallpaper::ReadKde(DesktopWallpaper::KdeAppletsrcPath(), scheme); };
    // Each reader runs only when its lambda is called, so the second reader is skipped when the
    // first one answers. If both fail, the default Setting is returned.
    if (auto first = kdeFirst ? kde() : gnome()) return *first;
    if (auto second = kdeFirst ? gnome() : kde()) return *second;
    return {};
}

} // namespace

std::optional<DesktopWallpaper::Setting> DesktopWallpaper::ParseGnomeListing(const QByteArray& listing,
                                                                             Scheme scheme) {
    QHash<QString, QString> values;
    // Each line reads "schema key value". For example, "org.gnome.desktop.background
    // picture-options 'zoom'" stores zoom under picture-options. A later duplicate key overwrites
    // an earlier one.
    for (const QByteArray& rawLine : listing.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        const qsizetype schemaEnd = line.indexOf(u' ');
        const qsizetype keyEnd = line.indexOf(u' ', schemaEnd + 1);
        // The checks reject a line with no space, a leading space, an empty key, a missing value
        // separator, or a different schema.
        if (schemaEnd <= 0 || keyEnd <= schemaEnd + 1 || line.first(schemaEnd) != GnomeSchema) continue;
        values.insert(line.mid(schemaEnd + 1, keyEnd - schemaEnd - 1),
                      GVariantString(QStringView(line).mid(keyEnd + 1)));
    }
    // Without picture-uri the listing is not taken as an answer, which lets ReadFor try the KDE
    // file instead.
    if (!values.contains(QStringLiteral("picture-uri"))) return std::nullopt;

    Setting setting;
    setting.Color = ParseColor(values.value(QStringLiteral("primary-color")));
    static const QHash<QString, Placement> placements = {
        {QStringLiteral("none"), Placement::None},           {QStringLiteral("wallpaper"), Placement::Tiled},
        {QStringLiteral("centered"), Placement::Centered},   {QStringLiteral("scaled"), Placement::Scaled},
        {QStringLiteral("stretched"), Placement::Stretched}, {QStringLiteral("zoom"), Placement::Zoom},
        {QStringLiteral("spanned"), Placement::Spanned},
    };
    // An unknown or missing picture-options value falls back to Zoom.
    setting.Fill = placements.value(values.value(QStringLiteral("picture-options")), Placement::Zoom);
    // With "none", only the colour matters, so no picture is looked up.
    if (setting.Fill == Placement::None) return setting;

    // GNOME shows the light picture in the dark scheme when no dark one is set.
    QString uri = values.value(QStringLiteral("picture-uri"));
    if (const QString dark = values.value(QStringLiteral("picture-uri-dark"));
        scheme == Scheme::Dark && !dark.isEmpty())
        uri = dark;
    // An empty result from LocalPath passes through ResolvePicture unchanged, and the next line
    // then turns the placement to None. So no Setting pairs a placement with an empty picture.
    setting.Picture = ResolvePicture(LocalPath(uri));
    if (setting.Picture.isEmpty()) setting.Fill = Placement::None;
    return setting;
}

std::optional<DesktopWallpaper::Setting> DesktopWallpaper::ReadGnome(Scheme scheme) {
    const auto listing = RunGSettings({QStringLiteral("list-recursively"), GnomeSchema});
    if (!listing) return std::nullopt;
    return ParseGnomeListing(*listing, scheme);
}

QString DesktopWallpaper::KdeAppletsrcPath() {
    return XdgConfigHome() + QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc");
}

std::optional<DesktopWallpaper::Setting> DesktopWallpaper::ParseKdeAppletsrc(const QByteArray& content,
                                                                             Scheme scheme) {
    // A QMap iterates in ascending id. Because the comparison below is strict, a tie in rank keeps
    // the lower id.
    QMap<int, Containment> containments;
    QStringList group;
    for (const QByteArray& rawLine : content.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            group = GroupPath(line);
            continue;
        }
        // Only groups under "Containments" with an id carry data. Deeper groups still create an
        // entry, but fields are set only at depth 2 and in the depth-5 Wallpaper/General group.
        if (group.size() < 2 || group[0] != QStringLiteral("Containments")) continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) continue;
        // Keys may carry a locale or "[$e]" suffix; the value is the same either way.
        QString key = line.first(equals).trimmed();
        // For example, "Image[$e]" becomes "Image". A key that starts with '[' is left as it is.
        if (const qsizetype bracket = key.indexOf(u'['); bracket > 0) key.truncate(bracket);
        const QString value = line.mid(equals + 1).trimmed();

        bool ok = false;
        const int id = group[1].toInt(&ok);
        // A containment id that is not a number is skipped.
        if (!ok) continue;
        Containment& containment = containments[id];
        containment.Id = id;
        if (group.size() == 2) {
            if (key == QStringLiteral("plugin")) containment.Plugin = value;
            if (key == QStringLiteral("wallpaperplugin")) containment.WallpaperPlugin = value;
            if (key == QStringLiteral("formfactor")) containment.FormFactor = value.toInt();
            if (key == QStringLiteral("lastScreen")) containment.LastScreen = value.toInt();
        }
        if (group.size() == 5 && group[2] == QStringLiteral("Wallpaper") &&
            group[4] == QStringLiteral("General"))
            containment.General[group[3]].insert(key, value);
    }

    // Panels name a wallpaper plugin too but stand on an edge (form factor 2 or 3).
    // Of the desktops the primary screen's (0) is wanted, else the lowest screen;
    // which activity is current is not recorded here, so the first one wins.
    std::optional<Containment> desktop;
    for (const Containment& containment : std::as_const(containments)) {
        if (containment.WallpaperPlugin.isEmpty() || containment.FormFactor != 0 ||
            containment.Plugin == QStringLiteral("org.kde.panel"))
            continue;
        // A containment with no screen ranks after every screen. With id 1 on screen 1 and id 5 on
        // screen 0, id 5 wins.
        const auto rank = [](const Containment& c) { return c.LastScreen < 0 ? INT_MAX : c.LastScreen; };
        if (!desktop || rank(containment) < rank(*desktop)) desktop = containment;
    }
    if (!desktop) return std::nullopt;

    // Only the settings group of the containment's own wallpaper plugin is consulted.
    const QHash<QString, QString> general = desktop->General.value(desktop->WallpaperPlugin);
    Setting setting;
    setting.Color = ParseColor(general.value(QStringLiteral("Color")));
    // The plain-colour plugin yields a colour with no picture.
    if (desktop->WallpaperPlugin == QStringLiteral("org.kde.color")) {
        setting.Fill = Placement::None;
        return setting;
    }
    // A missing FillMode is read as "2", which KdePlacement maps to Zoom.
    setting.Fill = KdePlacement(general.value(QStringLiteral("FillMode"), QStringLiteral("2")));
    QString image = general.value(QStringLiteral("Image"));
    // Without an Image entry Plasma shows its stock wallpaper.
    if (image.isEmpty() && desktop->WallpaperPlugin == QStringLiteral("org.kde.image"))
        image = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("wallpapers/Next"),
                                       QStandardPaths::LocateDirectory);
    // If the stock wallpaper cannot be located, `image` stays empty, KdePicture returns empty, and
    // the placement becomes None.
    setting.Picture = KdePicture(image, scheme);
    if (setting.Picture.isEmpty()) setting.Fill = Placement::None;
    return setting;
}

std::optional<DesktopWallpaper::Setting> DesktopWallpaper::ReadKde(const QString& appletsrcPath,
                                                                   Scheme scheme) {
    QFile file(appletsrcPath);
    // A missing or unreadable file means no KDE answer.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return ParseKdeAppletsrc(file.readAll(), scheme);
}

DesktopWallpaper::Setting DesktopWallpaper::Read() {
    // The scheme is sampled at call time, so each call follows the current light/dark setting.
    return ReadFor(DesktopScheme());
}

qint64 DesktopWallpaper::PictureFileSize() {
    // These statics form a cache shared by every caller. The mutex guards them, and because the
    // read happens under the lock, concurrent callers wait for one read instead of each running
    // gsettings.
    static std::mutex lock;
    static std::optional<SettingKey> lastKey;
    static QString lastPicture;

    // dconf keeps GNOME's settings in one database file, which changes with every
    // setting written; Plasma writes its file when the wallpaper changes.
    const QString configHome = XdgConfigHome();
    SettingKey key{configHome,
                   qEnvironmentVariable("PATH"),
                   qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                   DesktopScheme(),
                   StampOf(configHome + QStringLiteral("/dconf/user")),
                   StampOf(KdeAppletsrcPath())};
    QString picture;
    {
        std::lock_guard guard(lock);
        // The cache is refreshed only when some input in the key differs from the last call.
        // ReadFor reads key.ColorScheme before the key is moved into lastKey.
        if (!lastKey || *lastKey != key) {
            lastPicture = ReadFor(key.ColorScheme).Picture;
            lastKey = std::move(key);
        }
        picture = lastPicture;
    }
    if (picture.isEmpty()) return -1;
    // The picture file is stat'ed on every call, outside the lock. A picture replaced under the
    // same path therefore reports its new size. A missing picture, or none at all, gives -1.
    const FileStamp stamp = StampOf(picture);
    return stamp.Exists ? stamp.Size : -1;
}

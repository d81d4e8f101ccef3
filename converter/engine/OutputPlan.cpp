// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/OutputPlan.h"

#include "converter/engine/FormatSignature.h"
#include "converter/engine/OutputPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The unit Size rounds megabytes to.
constexpr qint64 MiB = 1024 * 1024;

QString FolderPart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "/a/b/c" gives "/a/b"; "/a" and a path without any slash both give "/".
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool ExistsAsAnything(const QString& path) {
    struct stat info;
    // lstat does not follow a link, so any entry counts, a link to nothing included.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// What a folder offers the outputs planned into it.
struct TFolderState {
    QString Problem;      // why nothing can be written there
    bool Missing = false; // it does not exist yet
    // The device of the folder actually checked (the nearest existing one for a missing folder),
    // used to add up the bytes planned for each disk.
    quint64 Device = 0;
    qint64 Free = -1; // bytes free on its disk; -1 unknown
};

// The folder's own state, or for a missing one that of its nearest existing parent,
// which the run writes the missing folders into.
TFolderState CheckFolder(const QString& folder, bool mayMake) {
    TFolderState state;
    QString existing = folder;
    struct stat info;
    // Climbs while the folder is missing; any other error, such as a refused search permission, is
    // reported as the folder's problem.
    while (::stat(QFile::encodeName(existing).constData(), &info) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            state.Problem =
                QStringLiteral("%1 cannot be reached: %2")
                    .arg(QDir::toNativeSeparators(existing), QString::fromLocal8Bit(std::strerror(errno)));
            return state;
        }
        // Without leave to make folders, a missing one cannot be written into, and nothing higher
        // up is looked at.
        if (!mayMake) {
            state.Problem =
                QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder));
            return state;
        }
        state.Missing = true;
        const QString parent = FolderPart(existing);
        // FolderPart of "/" is "/" again, so the climb stops at the root.
        if (parent == existing) break;
        existing = parent;
    }
    // Catches a file standing where a folder of the path should be.
    if (!S_ISDIR(info.st_mode)) {
        state.Problem = QStringLiteral("%1 is not a folder").arg(QDir::toNativeSeparators(existing));
        return state;
    }
    const QByteArray name = QFile::encodeName(existing);
    // Making entries in a folder needs both write and search permission; a read-only disk gets its
    // own message.
    if (::access(name.constData(), W_OK | X_OK) != 0) {
        state.Problem = errno == EROFS ? QStringLiteral("the folder %1 is on a read-only disk")
                                             .arg(QDir::toNativeSeparators(existing))
                                       : QStringLiteral("the folder %1 cannot be written to")
                                             .arg(QDir::toNativeSeparators(existing));
        return state;
    }
    state.Device = quint64(info.st_dev);
    struct statvfs disk;
    // Blocks free to ordinary users times the fragment size; when statvfs fails, Free stays -1 and
    // the space check is skipped.
    if (::statvfs(name.constData(), &disk) == 0) state.Free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
    return state;
}

// About what the output of `size` bytes of source takes: Base64 grows by a third and
// shrinks by a quarter; other outputs are taken at the source's size, which keeps the
// estimate from refusing files that would have fitted.
qint64 EstimatedOutput(qint64 size, ConverterFamily family) {
    // For 300 bytes: 300 / 3 * 4 = 400, plus 4, plus 300 / 57 = 5, gives 409.
    if (family == ConverterFamily::Base64Encode) return size / 3 * 4 + 4 + size / 57;
    // For 400 bytes: 400 / 4 * 3 = 300.
    if (family == ConverterFamily::Base64Decode) return size / 4 * 3;
    return size;
}

QString Size(qint64 bytes) {
    // From 1 GiB up with one decimal ("1.5 GB"); below that rounded up to whole MB, so 1 byte
    // shows as "1 MB" and 0 as "0 MB".
    return bytes >= 1024 * MiB ? QStringLiteral("%1 GB").arg(double(bytes) / double(1024 * MiB), 0, 'f', 1)
                               : QStringLiteral("%1 MB").arg((bytes + MiB - 1) / MiB);
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

TOutputRules OutputRulesOf(const ConversionSettings& settings, const QString& exportPath, FormatTag source,
                           FormatTag target) {
    TOutputRules rules;
    // A stored number outside the known range leaves the rules' own default in place rather than
    // being cast to a value with no name.
    if (settings.Placement >= 0 && settings.Placement <= LastOutputPlacement)
        rules.Placement = OutputPlacement(settings.Placement);
    if (settings.Existing >= 0 && settings.Existing <= LastExistingPolicy)
        rules.Existing = ExistingPolicy(settings.Existing);
    // A subfolder name that IsSubfolderName rejects is ignored, and the default stays.
    if (IsSubfolderName(settings.SubfolderName)) rules.SubfolderName = settings.SubfolderName;
    rules.ExportPath = exportPath;
    rules.Source = source;
    rules.Target = target;
    return rules;
}

QString OutputFolderOf(const TPlanItem& item, const TOutputRules& rules) {
    // Made absolute first, so a source given by a relative path still has a folder to be beside or
    // mirrored from.
    const QString sourceFolder = FolderPart(QFileInfo(item.Source).absoluteFilePath());
    QString exportFolder = rules.ExportPath;
    // Trailing slashes are trimmed but a lone "/" is kept, so the joins below never produce "//".
    while (exportFolder.size() > 1 && exportFolder.endsWith(QLatin1Char('/')))
        exportFolder.chop(1);
    switch (rules.Placement) {
    case OutputPlacement::ExportFolder:
        break;
    case OutputPlacement::Beside:
        return sourceFolder;
    case OutputPlacement::Subfolder:
        return sourceFolder + QLatin1Char('/') + rules.SubfolderName;
    case OutputPlacement::Mirror: {
        // A mirrored item added by itself has no root and goes to the export folder.
        if (item.Root.isEmpty()) break;
        QString root = QDir::cleanPath(QFileInfo(item.Root).absoluteFilePath());
        // Both sides end in "/", so a root "/data/a/" does not match a source in "/data/ab/".
        if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
        const QString folder = sourceFolder + QLatin1Char('/');
        if (!folder.startsWith(root)) break;
        // With root "/in/" and a source in "/in/x/y", below is "x/y" and the output goes to
        // "<export>/x/y"; a source directly in the root goes to the export folder itself.
        const QString below = folder.mid(root.size()).chopped(1);
        return below.isEmpty() ? exportFolder : exportFolder + QLatin1Char('/') + below;
    }
    }
    return exportFolder;
}

QString WantedOutputPath(const TPlanItem& item, FormatTag source, const TOutputRules& rules) {
    // An item's explicit target wins inside FormOutputPath; the folder worked out here is used
    // only without one.
    return FormOutputPath(item.Source, source, rules.Target, item.Target, OutputFolderOf(item, rules));
}

TFileIdentity IdentityOf(const QString& path) {
    struct stat info;
    // A path that cannot be stat'ed gives the default identity.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {quint64(info.st_dev), quint64(info.st_ino)};
}

std::vector<TPlannedOutput> PlanOutputs(const std::vector<TPlanItem>& items, const TOutputRules& rules) {
    // One entry per item; an item left through continue before anything is set keeps its default
    // entry.
    std::vector<TPlannedOutput> plan(items.size());
    // The sources of the run, by identity: no output is ever written over one of them.
    QSet<QPair<quint64, quint64>> sources;
    std::vector<qint64> sizes(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        struct stat info;
        // A source that cannot be stat'ed keeps size 0 and is not recorded among the sources.
        if (::stat(QFile::encodeName(items[i].Source).constData(), &info) != 0) continue;
        sources.insert({quint64(info.st_dev), quint64(info.st_ino)});
        sizes[i] = qint64(info.st_size);
    }
    QHash<QString, TFolderState> folders;
    QHash<QString, qsizetype> names; // case-folded output name -> the item that has it
    QHash<quint64, qint64> planned;  // bytes planned per disk
    // Only these placements make folders; under the others, output folders must already exist.
    const bool mayMake =
        rules.Placement == OutputPlacement::Subfolder || rules.Placement == OutputPlacement::Mirror;

    for (std::size_t i = 0; i < items.size(); ++i) {
        const TPlanItem& item = items[i];
        TPlannedOutput& out = plan[i];
        // AUTO takes a file whose extension names nothing for what its first bytes say.
        const FormatTag source = rules.Source == FormatTag::AUTO ? FormatOfFile(item.Source) : rules.Source;
        const ConverterFamily family = ChooseConverter(source, rules.Target);
        // A pair without a converter leaves the item's entry as it was made.
        if (family == ConverterFamily::None) continue;
        out.Wanted = out.Path = WantedOutputPath(item, source, rules);
        const auto refuse = [&out](const QString& why) {
            out.Action = PlannedAction::Refuse;
            out.Reason = why;
        };
        // An item with its own target needs no export folder, so only the others are refused here.
        if (item.Target.isEmpty() && rules.NeedsExportFolder() && rules.ExportPath.isEmpty()) {
            refuse(QStringLiteral("no export folder is chosen"));
            continue;
        }
        const QString folder = FolderPart(out.Wanted);
        // Each folder is checked once and its state cached, so later items of the same folder
        // share its problem, its device and its free space.
        auto state = folders.find(folder);
        if (state == folders.end())
            state = folders.insert(folder, CheckFolder(folder, mayMake && item.Target.isEmpty()));
        if (!state->Problem.isEmpty()) {
            refuse(state->Problem);
            continue;
        }
        out.MakesFolder = state->Missing;

        const QString key = out.Wanted.toCaseFolded();
        // Nothing can exist in a folder that does not exist yet, so lstat is not called.
        const bool exists = !state->Missing && ExistsAsAnything(out.Wanted);
        if (rules.Existing == ExistingPolicy::Number) {
            // As the run hands names out: the first of the name and its counter names
            // that neither exists nor went to an earlier file.
            QString candidate = out.Wanted;
            // The same walk as TOutputReservations::Reserve, where names given to earlier items
            // count as taken: with "a.png" on disk and "a (1).png" given to an earlier item, this
            // one gets "a (2).png".
            for (qint64 n = 1;
                 names.contains(candidate.toCaseFolded()) || (!state->Missing && ExistsAsAnything(candidate));
                 ++n)
                candidate = CounterCandidate(out.Wanted, n);
            out.Path = candidate;
            out.Action = candidate == out.Wanted ? PlannedAction::Write : PlannedAction::Number;
            names.insert(candidate.toCaseFolded(), qsizetype(i));
        } else {
            // Without numbering, two items whose names differ at most in letter case cannot both
            // be written; the later one is refused and names the earlier source.
            const auto earlier = names.constFind(key);
            if (earlier != names.constEnd()) {
                refuse(QStringLiteral("%1 is the output of %2 too; two files are never written to one name")
                           .arg(Native(out.Wanted), Native(items[size_t(*earlier)].Source)));
                continue;
            }
            // Recorded before the existence check, so even a skipped name keeps later items from
            // writing to it.
            names.insert(key, qsizetype(i));
            if (!exists) {
                out.Action = PlannedAction::Write;
            } else if (rules.Existing == ExistingPolicy::Skip) {
                out.Action = PlannedAction::Skip;
                // A skipped item writes nothing, so it leaves before the space check and takes no
                // space.
                continue;
            } else {
                const TFileIdentity there = IdentityOf(out.Wanted);
                struct stat info;
                // lstat does not follow a link, so only a real folder standing at the name is
                // refused here.
                if (::lstat(QFile::encodeName(out.Wanted).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
                    refuse(QStringLiteral("%1 is a folder").arg(Native(out.Wanted)));
                    continue;
                }
                // IdentityOf follows links, so a link that leads to one of the run's sources is
                // refused as well.
                if (there.Exists() && sources.contains({there.Device, there.Inode})) {
                    refuse(QStringLiteral("%1 is a file of this run, which is never written over")
                               .arg(Native(out.Wanted)));
                    continue;
                }
                out.Action = PlannedAction::Replace;
            }
        }
        // With unknown free space there is nothing to check the estimate against.
        if (state->Free < 0) continue;
        // Keyed by device, so folders on one disk draw on one total.
        qint64& taken = planned[state->Device];
        const qint64 estimate = EstimatedOutput(sizes[i], family);
        // With 100 MiB free, 80 MiB already planned and an estimate of 30 MiB, the item is refused
        // with "about 10 MB more is needed, 100 MB is free"; a refused item adds nothing to the
        // total.
        if (taken + estimate > state->Free) {
            refuse(QStringLiteral("not enough free space on the disk holding %1: about %2 more is needed, %3 "
                                  "is free")
                       .arg(Native(folder), Size(taken + estimate - state->Free), Size(state->Free)));
            continue;
        }
        taken += estimate;
    }
    return plan;
}

QString PlannedActionText(const TPlannedOutput& planned) {
    switch (planned.Action) {
    case PlannedAction::NoConverter:
        // These texts are not translated: they go into PlanLine's tab-separated lines, while
        // PlanTip gives the translated ones.
        return QStringLiteral("error: no converter for this pair of formats");
    case PlannedAction::Write:
        return QStringLiteral("write");
    case PlannedAction::Number:
        return QStringLiteral("write numbered");
    case PlannedAction::Skip:
        return QStringLiteral("skip: exists");
    case PlannedAction::Replace:
        return QStringLiteral("replace (old file to the Trash)");
    case PlannedAction::Refuse:
        return QStringLiteral("error: ") + planned.Reason;
    }
    // Reached only for a value outside the named actions.
    return QString();
}

QString PlanLine(const TPlanItem& item, const TPlannedOutput& planned) {
    // Source, final path and action, separated by tabs, so a line splits into exactly three fields
    // unless a path itself holds a tab.
    return item.Source + QLatin1Char('\t') + planned.Path + QLatin1Char('\t') + PlannedActionText(planned);
}

QString PlanTip(const TPlannedOutput& planned) {
    switch (planned.Action) {
    case PlannedAction::NoConverter:
        return QCoreApplication::translate("TPlannedOutput",
                                           "Not converted: no converter for this pair of formats");
    case PlannedAction::Write:
        return QCoreApplication::translate("TPlannedOutput", "Output: ") + Native(planned.Path);
    case PlannedAction::Number:
        return QCoreApplication::translate("TPlannedOutput", "Output: %1 (%2 is taken)")
            .arg(Native(planned.Path), QFileInfo(planned.Wanted).fileName());
    case PlannedAction::Skip:
        return QCoreApplication::translate("TPlannedOutput", "Skipped: %1 exists").arg(Native(planned.Path));
    case PlannedAction::Replace:
        return QCoreApplication::translate("TPlannedOutput",
                                           "Output: %1, replacing the file there, which goes to the Trash")
            .arg(Native(planned.Path));
    case PlannedAction::Refuse:
        return QCoreApplication::translate("TPlannedOutput", "Not converted: ") + planned.Reason;
    }
    return QString();
}

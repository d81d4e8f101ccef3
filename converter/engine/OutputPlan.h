// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where each file of a run is written and what happens there, worked out before
// the first file starts: the window shows it on the rows, a dry run prints it and
// a run refuses the files it finds a problem with (and only those). The run
// checks again as it writes, as the disk may change meanwhile.
#include "converter/engine/ConversionSettings.h"
#include "converter/engine/FormatCatalogue.h"

#include <QString>
#include <cstdint>
#include <vector>

// What decides the output paths of a run.
struct TOutputRules {
    OutputPlacement Placement = OutputPlacement::ExportFolder;
    QString SubfolderName = DefaultSubfolderName;
    ExistingPolicy Existing = ExistingPolicy::Number;
    QString ExportPath;
    FormatTag Source = FormatTag::AUTO;
    FormatTag Target = FormatTag::PNG;

    bool operator==(const TOutputRules&) const = default;
    // Whether outputs go under the export folder, which must then be chosen.
    bool NeedsExportFolder() const {
        return Placement == OutputPlacement::ExportFolder || Placement == OutputPlacement::Mirror;
    }
};

// The rules of the settings, with a stored number out of range taken as the default.
TOutputRules OutputRulesOf(const ConversionSettings& settings, const QString& exportPath, FormatTag source,
                           FormatTag target);

// One file of a run as the plan sees it.
struct TPlanItem {
    QString Source;
    QString Root;   // the folder it was added with; empty for a file added by itself
    QString Target; // an explicit output path chosen for it; empty: the placement decides
};

// The folder `item`'s output goes to: the export folder, the source's folder, a
// sub-folder of it, or the export folder plus the source's path below its root.
QString OutputFolderOf(const TPlanItem& item, const TOutputRules& rules);
// The output path before any counter.
QString WantedOutputPath(const TPlanItem& item, FormatTag source, const TOutputRules& rules);

enum class PlannedAction : std::uint8_t {
    NoConverter, // the pair has no converter: "Format error" when it runs
    Write,       // to a name that is free
    Number,      // the name is taken, so a counter is inserted
    Skip,        // the name exists: "Skipped: exists"
    Replace,     // over a file that exists, which goes to the Trash
    Refuse,      // a problem: not converted; Reason says why
};

struct TPlannedOutput {
    PlannedAction Action = PlannedAction::NoConverter;
    QString Wanted;           // the name before any counter
    QString Path;             // the name it gets (for Number the counted one; for Refuse the wanted one)
    QString Reason;           // why it is refused
    bool MakesFolder = false; // its folder is made by the run (a sub-folder, a mirrored one)
};

// Plans `items`, in run order. A later file whose output takes the name of an earlier
// one is numbered, or refused when the rules skip or replace; case counts as one name,
// so outputs stay apart on any disk. Outputs estimated beyond a disk's free space are
// refused from the first that does not fit.
std::vector<TPlannedOutput> PlanOutputs(const std::vector<TPlanItem>& items, const TOutputRules& rules);

// "write", "write numbered", "skip: exists", "replace (old file to the Trash)", "error: <reason>".
QString PlannedActionText(const TPlannedOutput& planned);
// One line of a dry run: the source, the output and the action, separated by tabs.
QString PlanLine(const TPlanItem& item, const TPlannedOutput& planned);
// What a row's tip says of its output before the run.
QString PlanTip(const TPlannedOutput& planned);

// The identity of a file (device and inode), which two paths of one file share even
// where letter case does not count or a link leads there; 0 when it does not exist.
struct TFileIdentity {
    quint64 Device = 0;
    quint64 Inode = 0;
    bool operator==(const TFileIdentity&) const = default;
    bool Exists() const { return Device != 0 || Inode != 0; }
};
TFileIdentity IdentityOf(const QString& path);

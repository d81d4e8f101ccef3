// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A background run ("convertnow" with "background") as a command-line tool: no
// widget, font database or theme manager; the driver converts the command line's
// files, a terminal sees the progress, every failed file gets a line with its
// reason, and the exit status says how the run went.
//
// Such a run takes no part in the roles of running copies: it converts its own
// files even while another copy runs, and neither takes the first copy's role
// nor answers other copies. Handing its files to a window would convert nothing
// and still end with success, and files handed to it would never be converted,
// as a run's list is fixed when it starts.
#include "converter/app/CommandLine.h"
#include "converter/app/Presets.h"
#include "converter/app/StoredSettings.h"
#include "converter/engine/ConversionDriver.h"
#include "platform/DesktopSession.h"

#include <QStringList>
#include <functional>
#include <optional>

enum ExitStatus : int { ExitSuccess = 0, ExitSomeFailed = 1, ExitUsageError = 2 };

struct TBackgroundPlan {
    // To convert: the files named, in command-line order (a name given twice converts
    // twice), then the files of the folders named.
    QStringList Files;
    QStringList Roots;    // for each file, the folder named that it came from; empty for a file named
    QStringList Failures; // "name: reason" for parameters that cannot be converted at all
    FormatTag From = FormatTag::AUTO;
    FormatTag To = FormatTag::PNG;
    // Empty when the command line, the stored settings and the files name none.
    QString ExportFolder;
    ConversionSettings Settings;
    QString UsageError; // empty when the run can go ahead
    bool ShowHelp = false;
    bool DryRun = false;
    // No terminal watches the run (a file manager's action started it): its end
    // is told to the desktop as a notice.
    bool TellDesktop = false;
    // "--resume": the journal of the killed run it takes up.
    QString ResumesJournal;

    // Whether a file of the run converts through the audio layer.
    bool NeedsAudio() const;
    // Files to write under the export folder, and no folder to write them to.
    bool NeedsFolder() const;
    // What the plan of the run says of each file, in the order of Files.
    std::vector<TPlannedOutput> PlanOutputs() const;
};

// What the command line and the stored settings ask of the run, decided as the
// window decides it at start-up: the stored "Last Path" when "Save path" is on,
// then each "directory", then the first file's folder when "Files export path on
// open" is on. A "directory" that is no folder is a usage error, not a dialog.
// A preset named by the command line is looked up in `presets`; one that is not there
// is a usage error that lists them.
TBackgroundPlan PlanBackgroundRun(const TCommandLine& line, const TStoredSettings& stored,
                                  const TPresetList& presets = {});

// Whether a window could be shown: a display is named and Qt is not told to draw offscreen.
bool HasDisplay();

// The window's data folder (AppDataFolder of "Formshift" with the maker folder),
// created when missing, without the registry store that the folder helpers
// load. Empty when it cannot be created.
QString ConsoleDataFolder();

// "--resume": the plan of the last run, if a kill ended it, with only the files it did not
// get to, and its formats, folder and placement. Returns why it cannot be resumed.
QString PlanResumedRun(const QString& dataFolder, TBackgroundPlan& plan);

// What both programs do before a background run: reads the stored settings and
// plans the run. Returns the exit status when the program ends here (a usage
// error, said on standard error); otherwise the plan is ready, its export folder
// empty only when a display can show the folder dialog.
std::optional<int> PrepareBackgroundRun(const TCommandLine& line, TBackgroundPlan& plan, QString& dataFolder);

// Prints the plan of a dry run on standard output, one line per file (source, output
// and action, separated by tabs), and returns the exit status: 1 when a file would fail.
int PrintDryRun(const TBackgroundPlan& plan);

// Prints "formshift: text" on standard error.
void PrintError(const QString& text);

// Whether neither standard error nor a controlling terminal leads to a person.
bool NoTerminalWatches();

// Converts the plan's files on the running application's event loop and
// returns the exit status. The plan's export folder must be set. The machine
// stays awake while the files convert; `desktop` is the session bus's unless given.
int RunInConsole(const TBackgroundPlan& plan, const QString& dataFolder,
                 const std::function<void(TConverterSet&)>& installConverters,
                 TDesktopSession* desktop = nullptr);

// "--undo-last": undoes the last run recorded in the data folder, names on standard
// error each file it could not undo and why, and returns the exit status: 1 when
// something was not undone (or there was no run).
int UndoLastInConsole();

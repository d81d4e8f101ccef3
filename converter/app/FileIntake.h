#pragma once
// Files entering the job list: from the open dialog, a drop, the command line
// or another running copy.
#include "converter/app/FormshiftDialogs.h"
#include "converter/engine/FormatCatalogue.h"
#include "converter/engine/JobList.h"

#include <functional>

class TFileIntake {
  public:
    TFileIntake(TJobList& jobs, const TFormshiftDialogs& dialogs,
                std::function<void(const QString&)> reportError);

    // Adds the files among `paths`, by absolute path; folders and missing files stay
    // out. Names that are not UTF-8 text are listed to the user as not convertible.
    void AddFiles(const QStringList& paths);
    // Adds the files chosen in the open dialog.
    void OpenFiles(QWidget* parent);

  private:
    TJobList& FJobs;
    const TFormshiftDialogs& FDialogs;
    std::function<void(const QString&)> FReportError;
};

// The format most of the files' extensions name, a tie going to the lowest tag;
// beyond a hundred files the first one decides. Unknown when none is named.
FormatTag GuessSourceFormat(const QStringList& files);

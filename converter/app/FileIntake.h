// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Files entering the job list: from the open dialog, a drop, the command line
// or another running copy. Folders among them are listed on a thread of their
// own, so a folder of a hundred thousand files keeps the window answering while
// its files arrive in the list.
#include "converter/app/FormshiftDialogs.h"
#include "converter/engine/FormatCatalogue.h"
#include "converter/engine/JobList.h"

#include <QObject>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class TFileIntake : public QObject {
    Q_OBJECT

  public:
    TFileIntake(TJobList& jobs, const TFormshiftDialogs& dialogs,
                std::function<void(const QString&)> reportError, QObject* parent = nullptr);
    // Stops a listing that still runs and waits for its thread.
    ~TFileIntake() override;

    // How many levels of sub-folders a folder that is added takes (1: the files
    // directly inside), asked at each folder.
    void setFolderDepth(std::function<int()> depth) { FFolderDepth = std::move(depth); }

    // Adds the files among `paths`, by absolute path, and the files of the folders
    // among them, in order; missing paths stay out. Names that are not UTF-8 text
    // are listed to the user as not convertible. Without folders (and no listing
    // running) the files are in the list when it returns; otherwise the rest follows
    // from the listing thread. `done` runs once all of them are in.
    void AddFiles(const QStringList& paths, std::function<void()> done = {});
    // Adds the files chosen in the open dialog.
    void OpenFiles(QWidget* parent);
    // Whether folders are being listed.
    bool Listing() const { return FPending > 0; }

  signals:
    // What the listing has found so far ("Listing Photos: 12,345 files"), or an
    // empty text once it ended.
    void ListingProgress(const QString& text);

  private:
    struct TRequest {
        QStringList Paths;
        int Depth = 1;
        std::function<void()> Done;
    };
    void Work();
    // On the window's thread: the files found in one folder added as `root`.
    void Arrived(const QStringList& files, const QString& root, const QString& progress);
    void Finished(const std::function<void()>& done);
    void ReportUnnamable(const QStringList& unnamable);

    TJobList& FJobs;
    const TFormshiftDialogs& FDialogs;
    std::function<void(const QString&)> FReportError;
    std::function<int()> FFolderDepth = [] { return 1; };
    QStringList FUnnamable; // gathered while a listing runs, told once at its end

    std::mutex FMutex;
    std::deque<TRequest> FRequests;
    bool FWorking = false;
    std::atomic<bool> FStop = false;
    int FPending = 0; // requests not finished yet, on the window's thread
    std::thread FThread;
};

// The format most of the files' extensions name, a tie going to the lowest tag;
// beyond a hundred files the first one decides. Unknown when none is named.
FormatTag GuessSourceFormat(const QStringList& files);

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One file through a real conversion driver whose encoder is a stand-in: the family's real
// converter writes aside, and the stand-in hands on what `keep` leaves of that file, as an
// encoder that stops writing early would. Shows what the driver makes of an output written
// wrong.
#include "converter/engine/ConversionDriver.h"
#include "tests/support/Eventually.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

struct TStandInRun {
    TModifyProgress Status = TModifyProgress::Waiting;
    QString Remark;
    // The names in the export folder, hidden ones too.
    QStringList Outputs;
    QString OutputFolder;
};

// `family` is the driver's converter slot the stand-in takes; `prepare` sets what else the
// run needs (the output check, the libraries). Folders in, out and scratch are made in `dir`.
inline TStandInRun RunThroughStandInEncoder(const QTemporaryDir& dir, const QString& source, FormatTag target,
                                            Converter TConverterSet::*family, const Converter& real,
                                            const std::function<QByteArray(QByteArray)>& keep,
                                            const std::function<void(TConversionDriver&)>& prepare) {
    for (const char* folder : {"in", "out", "scratch"})
        QDir().mkpath(dir.filePath(folder));
    TJobList jobs;
    TDriverView view;
    TFinishingActions actions;
    TConversionDriver driver(jobs, view, actions);
    driver.Converters.*family = [&](const ConversionJob& job) {
        ConversionJob aside = job;
        aside.OutputPath = dir.filePath("scratch/whole") + FormatExtension(job.TargetFormat);
        aside.OutputCreated = false;
        const TModifyProgress result = real(aside);
        const QByteArray bytes = keep(ReadBytes(aside.OutputPath));
        QFile output(job.OutputPath);
        if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size())
            throw ConversionError("cannot write");
        return result;
    };
    driver.Settings.SimultaneousConversions = 1;
    driver.DataFolder = dir.filePath("data/Formshift/");
    driver.ExportPath = dir.filePath("out");
    driver.TargetFormat = target;
    prepare(driver);
    jobs.Append(source);
    driver.ConvertAll();
    TStandInRun run;
    if (!Eventually([&] { return !driver.TimerActive() && driver.RunState() == RunStateKind::Idle; })) {
        run.Remark = QStringLiteral("the run did not end");
        return run;
    }
    run.Status = jobs.ItemStatus[0];
    run.Remark = jobs.ItemRemarks[0];
    run.OutputFolder = dir.filePath("out");
    run.Outputs = QDir(run.OutputFolder).entryList(QDir::Files | QDir::Hidden);
    return run;
}

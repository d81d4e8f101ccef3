// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Listing a folder of many files as a drop or the command line adds it: time to
// list and the peak memory of the process, against `find DIR -type f` in the same
// run. Usage: folder_list_bench [FILES] [RUNS] [PARENT]; the folder is made in a
// temporary folder below PARENT (default /var/tmp) and removed afterwards.
#include "converter/engine/FolderListing.h"
#include "converter/engine/JobList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int runs = std::max(3, argc > 2 ? std::atoi(argv[2]) : 3);
    QTemporaryDir dir(QString::fromLocal8Bit(argc > 3 ? argv[3] : "/var/tmp") + "/folder-list-bench-XXXXXX");
    const QByteArray folder = QFile::encodeName(dir.filePath("photos"));
    ::mkdir(folder.constData(), 0755);
    for (int i = 0; i < files; ++i) {
        const QByteArray name = folder + "/IMG_" + QByteArray::number(i).rightJustified(6, '0') + ".png";
        ::close(::open(name.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    }
    const long before = PeakKiB();
    std::vector<double> ours, intoList, find;
    qsizetype listed = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QStringList found = ListFolderFiles(QFile::decodeName(folder), 1);
        ours.push_back(timer.nsecsElapsed() / 1e6);
        listed = found.size();
        // And into the job list, as the window's thread takes them.
        timer.restart();
        TJobList jobs;
        jobs.Append(found, QFile::decodeName(folder));
        intoList.push_back(timer.nsecsElapsed() / 1e6);

        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        timer.restart();
        process.start(QStringLiteral("find"),
                      {QFile::decodeName(folder), QStringLiteral("-maxdepth"), QStringLiteral("1"),
                       QStringLiteral("-type"), QStringLiteral("f")});
        process.waitForFinished(-1);
        find.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("files listed            %lld\n", static_cast<long long>(listed));
    std::printf("ListFolderFiles         %.1f ms (median of %d)\n", Median(ours), runs);
    std::printf("into the job list       %.1f ms (median of %d)\n", Median(intoList), runs);
    std::printf("find -maxdepth 1 -type f %.1f ms (median of %d, a process each)\n", Median(find), runs);
    std::printf("peak memory             %ld KiB (%ld KiB before listing)\n", PeakKiB(), before);
    return 0;
}

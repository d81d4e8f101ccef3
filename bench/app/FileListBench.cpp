// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Cost of the main window's file list as it grows: filling it, redrawing it
// and one tick of a run (a row changes state, the list follows), for 100,
// 10,000 and 100,000 files; beside it Qt's own list view over a plain string
// model, the widget the list replaced. Off screen; median of the given runs.
//   file_list_bench [runs]
#include "converter/app/FileListBox.h"
#include "converter/app/FormshiftMain.h"
#include "uilib/theme/FXThemeManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs work the given number of times and returns the middle of the sorted timings in
// milliseconds; with an even count it takes the upper of the two middle values, e.g. index 2 of 4.
double MedianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Paths that differ only in their number, such as /pictures/holiday 42.jpg, with room reserved up
// front for all of them.
QStringList Names(int count) {
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("/pictures/holiday %1.jpg").arg(i);
    return names;
}

} // namespace

int main(int argc, char* argv[]) {
    // A platform already chosen in the environment is kept; only when none is set does the window
    // go off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Anything below 3, including a word atoi reads as 0, becomes 3 runs; without an argument 7
    // are taken.
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
    QTemporaryDir data;
    InitializeUILibrary();
    TFormshift window(data.path() + QLatin1Char('/'));
    window.setAllowThemeChangeAnimation(false);
    window.resize(1035, 629);
    window.show();
    auto* list = window.findChild<TFileListBox*>(QStringLiteral("ItemsFiles"));
    QListView view;
    QStringListModel model;
    view.setUniformItemSizes(true);
    view.setModel(&model);
    // Same size as the file list, so both widgets draw the same area.
    view.resize(list->size());
    view.show();

    std::printf("%-8s %-22s %12s %12s %12s\n", "files", "widget", "fill ms", "redraw ms", "run tick ms");
    for (const int count : {100, 10000, 100000}) {
        const QStringList names = Names(count);
        const double fill = MedianMs(runs, [&] {
            window.Jobs().Clear();
            window.Jobs().Append(names);
            // Events the change queued are handled inside the timing, so the fill figure includes
            // the list catching up.
            QApplication::processEvents();
        });
        list->setCurrentRow(count / 2);
        const double redraw = MedianMs(runs, [&] { (void)list->grab(); });
        int tick = 0;
        // Each run flips the middle row between Finalised and Waiting, odd ticks giving Finalised,
        // so every run is a real change; the status is written straight into the array, and
        // Refresh makes the list follow before the grab.
        const double step = MedianMs(runs, [&] {
            const auto row = static_cast<std::size_t>(count / 2);
            window.Jobs().ItemStatus[row] =
                (++tick % 2) ? TModifyProgress::Finalised : TModifyProgress::Waiting;
            list->Refresh();
            (void)list->grab();
        });
        std::printf("%-8d %-22s %12.3f %12.3f %12.3f\n", count, "TFileListBox", fill, redraw, step);

        const double viewFill = MedianMs(runs, [&] {
            // Emptied first, as Clear does for the file list, so every run fills from nothing.
            model.setStringList({});
            model.setStringList(names);
            QApplication::processEvents();
        });
        view.scrollTo(model.index(count / 2));
        const double viewRedraw = MedianMs(runs, [&] { (void)view.grab(); });
        const double viewStep = MedianMs(runs, [&] {
            const QModelIndex index = model.index(count / 2);
            // Alternates a and b on the middle row, as the file list's tick does; tick keeps
            // counting from the first measurement, which leaves the alternation intact.
            model.setData(index, (++tick % 2) ? QStringLiteral("a") : QStringLiteral("b"));
            (void)view.grab();
        });
        std::printf("%-8d %-22s %12.3f %12.3f %12.3f\n", count, "QListView (string model)", viewFill,
                    viewRedraw, viewStep);
    }
    return 0;
}

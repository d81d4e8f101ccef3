// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/UninstallOptions.h"

// The options as the manual page describes them, in its order.
const QString HelpText = QString::fromUtf8(QT_TRANSLATE_NOOP(
    "TUninstallOptions", "Available Parameters:\r"
                         "\r"
                         "------------------------\r"
                         "-help -> Shows this information\r"
                         "-start -> Starts the uninstallation as soon as the window opens\r"
                         "-silent -> Uninstalls the program in the background with no window\r"
                         "-closeafterfinish -> Closes the uninstaller when the uninstallation has finished\r"
                         "-keepappdata -> Keeps the application's data folder\r"
                         "-ad -> Deletes the uninstaller itself when its window closes\r"
                         "-r <filename> -> Reads this install report\r"));

// Later options override earlier ones: {"-silent", "-start"} ends with RunMode Normal. An empty
// list returns the defaults, RunMode None with every flag false.
TUninstallOptions ParseOptions(const QStringList& arguments) {
    TUninstallOptions options;
    // The index is also advanced inside the loop for "-r"; a "-r" given last steps past the end,
    // and the loop simply stops.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("-help")) {
            // Options read before "-help" stay set in the result; those after it are never looked
            // at.
            options.ShowHelp = true;
            break;
        }
        // Unknown arguments fall through every branch and are ignored. With {"-r", "-silent"},
        // "-silent" is taken as the report path, so RunMode stays None.
        if (argument == QLatin1String("-start"))
            options.RunMode = TRunMode::Normal;
        else if (argument == QLatin1String("-silent"))
            options.RunMode = TRunMode::Silent;
        else if (argument == QLatin1String("-closeafterfinish"))
            options.CloseAfterFinish = true;
        else if (argument == QLatin1String("-keepappdata"))
            options.KeepAppData = true;
        else if (argument == QLatin1String("-ad"))
            options.DeleteSelfOnClose = true;
        else if (argument == QLatin1String("-r"))
            ++i; // The report path is no option, whatever it reads.
    }
    return options;
}

// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The install report that the installer leaves beside the application: what to
// remove, and how it was installed.
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct TAppOptions {
    QString AppName;
    QString InstallPath;
    QString AppDataPath;
    QString ExeLocation;
    bool UserInstall = false;
    QString RegistryRecord;
    QString RegistryHIVE;
    bool CreateStartMenu = false;
    bool CreateDesktop = false;
    bool RemoveProgramData = false;
};

// Malformed: the report holds a value the uninstaller cannot know for certain
// (cut at the value limit, or bytes that are no text), so it must not act on it.
enum class TReportStatus { Found, Missing, Mismatched, Unusable, Malformed };

inline constexpr const char* InstallReportName = "InstallReport.ini";
inline constexpr const char* SupportedReportVersion = "1.0.0";
inline constexpr const char* MissingReportText = QT_TRANSLATE_NOOP(
    "TUninstallerApp", "The uninstaller cannot start as there is no install report file available");
// Followed by the report's path.
inline constexpr const char* UnusableReportText = QT_TRANSLATE_NOOP(
    "TUninstallerApp", "The install report is not a regular file of at most 4 MiB, so it cannot be read: ");
inline constexpr const char* MismatchedReportText = QT_TRANSLATE_NOOP(
    "TUninstallerApp", "The installer report version is mismatched. Installation cannot continue");
// Followed by why: the report is malformed, or names what no uninstall may remove.
inline constexpr const char* RefusedReportText =
    QT_TRANSLATE_NOOP("TUninstallerApp", "The install report cannot be used, so nothing was removed: ");

// Fills `options` from the report at `path` when its version is exactly the
// supported one and every value is whole text; otherwise leaves `options`
// untouched. `problem` receives why a report is Malformed.
TReportStatus ReadInstallReport(const QString& path, TAppOptions& options, QString* problem = nullptr);

// Where the report is: the path after the first "-r" among `arguments` (taken
// through ParamText), else the report beside the uninstaller in `programFolder`,
// else the last file of the current folder whose name contains "InstallReport".
// Empty when none of these names an existing file.
QString FindInstallReport(const QStringList& arguments, const QString& programFolder);

// Finds and reads the report into `options`, storing its path in `reportPath`;
// a report that reads sets RemoveProgramData, which the options may clear later.
// Unusable when the report named by "-r" (or beside the program) exists but is
// not a regular file of a report's size.
TReportStatus LocateInstallReport(const QStringList& arguments, const QString& programFolder,
                                  QString& reportPath, TAppOptions& options, QString* problem = nullptr);

#include "uninstaller/UninstallLog.h"

#include "uninstaller/sysconsole.h"

Q_LOGGING_CATEGORY(removeLog, "uninstaller.remove", QtWarningMsg)

void Log(const QString& line) {
    if (sysconsole::ConsoleCalled()) sysconsole::QuickOutput(line);
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>FXAnimatedTextBox</name>
    <message>
        <source>No items</source>
        <translation>Keine Einträge</translation>
    </message>
</context>
<context>
    <name>FXDialog</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>Nein für alle</translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation>Ja für alle</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>FXFormUpdateTemplate</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Ein unbekannter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>On mobile network, data charges may occur. Any charges are not calculated. After the update, the application will re-open automatically.</source>
        <translation>Im Mobilfunknetz können Datenkosten entstehen. Etwaige Kosten werden nicht berechnet. Nach dem Update öffnet sich die Anwendung automatisch wieder.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>An error occurred</source>
        <translation>Ein Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Unfortunately an error occurred and the installation will not be able to continue.</source>
        <translation>Leider ist ein Fehler aufgetreten, und die Installation kann nicht fortgesetzt werden.</translation>
    </message>
    <message>
        <source>Downloading Updates</source>
        <translation>Updates werden heruntergeladen</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Download-Fortschritt</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Copy error</source>
        <translation>Fehler kopieren</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Kopiert!</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 needs an update. Would you like to download the update now?</source>
        <translation>%1 braucht ein Update. Möchten Sie das Update jetzt herunterladen?</translation>
    </message>
    <message>
        <source>This program cannot download its installer.</source>
        <translation>Dieses Programm kann sein Installationsprogramm nicht herunterladen.</translation>
    </message>
    <message>
        <source>The file could not be downloaded.</source>
        <translation>Die Datei konnte nicht heruntergeladen werden.</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Wird installiert</translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Wird geschlossen</translation>
    </message>
</context>
<context>
    <name>FXSmoke</name>
    <message>
        <source>Busy</source>
        <translation>Beschäftigt</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Maximieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ShowDialog</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>TUninstallOptions</name>
    <message>
        <source>Available Parameters:<byte value="xd"/><byte value="xd"/>------------------------<byte value="xd"/>-help -&gt; Shows this information<byte value="xd"/>-start -&gt; Starts the uninstallation as soon as the window opens<byte value="xd"/>-silent -&gt; Uninstalls the program in the background with no window<byte value="xd"/>-closeafterfinish -&gt; Closes the uninstaller when the uninstallation has finished<byte value="xd"/>-keepappdata -&gt; Keeps the application&apos;s data folder<byte value="xd"/>-ad -&gt; Deletes the uninstaller itself when its window closes<byte value="xd"/>-r &lt;filename&gt; -&gt; Reads this install report<byte value="xd"/></source>
        <translation>Verfügbare Parameter:<byte value="xd"/><byte value="xd"/>------------------------<byte value="xd"/>-help -&gt; Zeigt diese Information<byte value="xd"/>-start -&gt; Startet die Deinstallation, sobald sich das Fenster öffnet<byte value="xd"/>-silent -&gt; Deinstalliert das Programm im Hintergrund ohne Fenster<byte value="xd"/>-closeafterfinish -&gt; Schließt die Deinstallation, wenn sie fertig ist<byte value="xd"/>-keepappdata -&gt; Behält den Datenordner der Anwendung<byte value="xd"/>-ad -&gt; Löscht die Deinstallation selbst, wenn ihr Fenster schließt<byte value="xd"/>-r &lt;Dateiname&gt; -&gt; Liest diesen Installationsbericht<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>TUninstaller</name>
    <message>
        <source>Uninstaller</source>
        <translation>Deinstallation</translation>
    </message>
    <message>
        <source>Welcome to the %1 uninstaller</source>
        <translation>Willkommen bei der Deinstallation von %1</translation>
    </message>
    <message>
        <source>This application will help you uninstall this program from your computer and automatically remove any leftover files. To continue press Uninstall.</source>
        <translation>Diese Anwendung hilft Ihnen, dieses Programm von Ihrem Computer zu entfernen, und löscht übrig gebliebene Dateien automatisch. Klicken Sie zum Fortfahren auf Deinstallieren.</translation>
    </message>
    <message>
        <source>Remove leftover program data</source>
        <translation>Übrige Programmdaten entfernen</translation>
    </message>
    <message>
        <source>The following processes need to be closed</source>
        <translation>Folgende Prozesse müssen beendet werden</translation>
    </message>
    <message>
        <source>The following processes are keeping the uninstallation from continuing. Please save any work you may have, and close them.</source>
        <translation>Folgende Prozesse verhindern, dass die Deinstallation fortfährt. Bitte speichern Sie Ihre Arbeit und schließen Sie sie.</translation>
    </message>
    <message>
        <source>Terminate All</source>
        <translation>Alle beenden</translation>
    </message>
    <message>
        <source>Uninstalling....</source>
        <translation>Wird deinstalliert …</translation>
    </message>
    <message>
        <source>Uninstall progress</source>
        <translation>Fortschritt der Deinstallation</translation>
    </message>
    <message>
        <source>The program has been uninstalled!</source>
        <translation>Das Programm wurde deinstalliert!</translation>
    </message>
    <message>
        <source>The program has been removed from your computer successfully!</source>
        <translation>Das Programm wurde erfolgreich von Ihrem Computer entfernt!</translation>
    </message>
    <message>
        <source>We could not uninstall the program</source>
        <translation>Das Programm konnte nicht deinstalliert werden</translation>
    </message>
    <message>
        <source>Try checking if any of the files are open and close them if they are. You can then try to uninstall the program again. If it still doesn&apos;t work, please restart your computer and try again.</source>
        <translation>Prüfen Sie, ob Dateien des Programms geöffnet sind, und schließen Sie sie. Versuchen Sie dann erneut, das Programm zu deinstallieren. Klappt es immer noch nicht, starten Sie den Computer neu und versuchen Sie es noch einmal.</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Deinstallieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>%1 could not be asked to close: %2. Close it yourself, then press Uninstall.</source>
        <translation>%1 konnte nicht zum Beenden aufgefordert werden: %2. Beenden Sie es selbst und klicken Sie dann auf Deinstallieren.</translation>
    </message>
    <message>
        <source>Asking %1 to close…</source>
        <translation>%1 wird zum Beenden aufgefordert …</translation>
    </message>
    <message>
        <source>%1 has closed. Press Uninstall to continue.</source>
        <translation>%1 wurde beendet. Klicken Sie zum Fortfahren auf Deinstallieren.</translation>
    </message>
    <message>
        <source>%1 is still running. Save your work in it and close it, or press Terminate All again.</source>
        <translation>%1 läuft noch. Speichern Sie Ihre Arbeit darin und beenden Sie es, oder klicken Sie erneut auf Alle beenden.</translation>
    </message>
    <message>
        <source>The removal is under way and cannot be stopped halfway. The window can be closed once it has finished.</source>
        <translation>Die Entfernung läuft und kann nicht mittendrin angehalten werden. Das Fenster kann geschlossen werden, sobald sie fertig ist.</translation>
    </message>
</context>
<context>
    <name>TUninstallerApp</name>
    <message>
        <source>The uninstaller cannot start as there is no install report file available</source>
        <translation>Die Deinstallation kann nicht starten, da kein Installationsbericht vorhanden ist</translation>
    </message>
    <message>
        <source>The install report is not a regular file of at most 4 MiB, so it cannot be read: </source>
        <translation>Der Installationsbericht ist keine normale Datei von höchstens 4 MiB und kann daher nicht gelesen werden: </translation>
    </message>
    <message>
        <source>The installer report version is mismatched. Installation cannot continue</source>
        <translation>Die Version des Installationsberichts passt nicht. Die Installation kann nicht fortgesetzt werden</translation>
    </message>
    <message>
        <source>The install report cannot be used, so nothing was removed: </source>
        <translation>Der Installationsbericht ist nicht verwendbar, daher wurde nichts entfernt: </translation>
    </message>
</context>
</TS>

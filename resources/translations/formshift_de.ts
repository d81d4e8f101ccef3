<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutForm</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Who made Formshift</source>
        <translation>Wer Formshift gemacht hat</translation>
    </message>
    <message>
        <source>Formshift</source>
        <translation>Formshift</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Gemacht von</translation>
    </message>
    <message>
        <source>Brenvale logo</source>
        <translation>Brenvale-Logo</translation>
    </message>
    <message>
        <source>Brenvale Software</source>
        <translation>Brenvale Software</translation>
    </message>
    <message>
        <source>Formshift, the batch file converter</source>
        <translation>Formshift, der Stapel-Dateikonverter</translation>
    </message>
    <message>
        <source>Built with Qt, libjpeg-turbo, libpng, giflib, FFmpeg and libheif</source>
        <translation>Gebaut mit Qt, libjpeg-turbo, libpng, giflib, FFmpeg und libheif</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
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
    <name>Formshift</name>
    <message>
        <source>Formshift Clone</source>
        <translation>Formshift Clone</translation>
    </message>
    <message>
        <source>Formshift</source>
        <translation>Formshift</translation>
    </message>
    <message>
        <source>by Brenvale Software</source>
        <translation>von Brenvale Software</translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Umwandeln von</translation>
    </message>
    <message>
        <source>Opens the list of formats to choose the format of the files</source>
        <translation>Öffnet die Liste der Formate, um das Format der Dateien zu wählen</translation>
    </message>
    <message>
        <source>Format of the files to convert</source>
        <translation>Format der umzuwandelnden Dateien</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>to</source>
        <translation>nach</translation>
    </message>
    <message>
        <source>Convert to</source>
        <translation>Umwandeln nach</translation>
    </message>
    <message>
        <source>Opens the list of formats to choose the format to convert to</source>
        <translation>Öffnet die Liste der Formate, um das Zielformat zu wählen</translation>
    </message>
    <message>
        <source>Format to convert to</source>
        <translation>Zielformat</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Removes every file from the list</source>
        <translation>Entfernt alle Dateien aus der Liste</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>Alle Dateien aus der Liste entfernen</translation>
    </message>
    <message>
        <source>❌</source>
        <translation>❌</translation>
    </message>
    <message>
        <source>Convert all</source>
        <translation>Alle umwandeln</translation>
    </message>
    <message>
        <source>Converts every file of the list (Ctrl+Enter)</source>
        <translation>Wandelt alle Dateien der Liste um (Strg+Eingabe)</translation>
    </message>
    <message>
        <source>Convert every file of the list (Ctrl+Enter)</source>
        <translation>Alle Dateien der Liste umwandeln (Strg+Eingabe)</translation>
    </message>
    <message>
        <source>🢂 Convert All</source>
        <translation>🢂 Alle umwandeln</translation>
    </message>
    <message>
        <source>Conversion options</source>
        <translation>Umwandlungsoptionen</translation>
    </message>
    <message>
        <source>Shows the options of the conversion</source>
        <translation>Zeigt die Optionen der Umwandlung</translation>
    </message>
    <message>
        <source>ᐁ</source>
        <translation>ᐁ</translation>
    </message>
    <message>
        <source>Files to convert</source>
        <translation>Umzuwandelnde Dateien</translation>
    </message>
    <message>
        <source>The files to convert with their state; arrow keys choose a file, Delete removes it, Ctrl+S converts it to a file of your choice</source>
        <translation>Die umzuwandelnden Dateien mit ihrem Zustand; die Pfeiltasten wählen eine Datei, Entf entfernt sie, Strg+S wandelt sie in eine Datei Ihrer Wahl um</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>Dateien hinzufügen</translation>
    </message>
    <message>
        <source>Click here or drop some files</source>
        <translation>Hier klicken oder Dateien ablegen</translation>
    </message>
    <message>
        <source>Click here or drop some files (Ctrl+O)</source>
        <translation>Hier klicken oder Dateien ablegen (Strg+O)</translation>
    </message>
    <message>
        <source>📂</source>
        <translation>📂</translation>
    </message>
    <message>
        <source>Click here or drop some Files</source>
        <translation>Hier klicken oder Dateien ablegen</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Fortschritt der Umwandlung</translation>
    </message>
    <message>
        <source>Open files</source>
        <translation>Dateien öffnen</translation>
    </message>
    <message>
        <source>Adds files to the list (Ctrl+O)</source>
        <translation>Fügt der Liste Dateien hinzu (Strg+O)</translation>
    </message>
    <message>
        <source>Add files to the list (Ctrl+O)</source>
        <translation>Dateien zur Liste hinzufügen (Strg+O)</translation>
    </message>
    <message>
        <source>  🔼 Open  </source>
        <translation>  🔼 Öffnen  </translation>
    </message>
    <message>
        <source>Export folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Chooses the folder converted files are written to</source>
        <translation>Wählt den Ordner, in den umgewandelte Dateien geschrieben werden</translation>
    </message>
    <message>
        <source>Choose the folder converted files are written to; middle click opens it</source>
        <translation>Den Ordner wählen, in den umgewandelte Dateien geschrieben werden; Mittelklick öffnet ihn</translation>
    </message>
    <message>
        <source> 📁 Select Path </source>
        <translation> 📁 Ordner wählen </translation>
    </message>
    <message>
        <source>Export folder history</source>
        <translation>Verlauf der Zielordner</translation>
    </message>
    <message>
        <source>Shows the folders used before</source>
        <translation>Zeigt die zuvor verwendeten Ordner</translation>
    </message>
    <message>
        <source>Folders used before</source>
        <translation>Zuvor verwendete Ordner</translation>
    </message>
    <message>
        <source>  🕑  </source>
        <translation>  🕑  </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stops the conversion (Escape)</source>
        <translation>Hält die Umwandlung an (Esc)</translation>
    </message>
    <message>
        <source>Stop the conversion (Escape)</source>
        <translation>Die Umwandlung anhalten (Esc)</translation>
    </message>
    <message>
        <source>⛔ Stop</source>
        <translation>⛔ Anhalten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Shows or hides the settings</source>
        <translation>Zeigt oder verbirgt die Einstellungen</translation>
    </message>
    <message>
        <source>Show or hide the settings</source>
        <translation>Einstellungen zeigen oder verbergen</translation>
    </message>
    <message>
        <source>🔧 Settings</source>
        <translation>🔧 Einstellungen</translation>
    </message>
    <message>
        <source>Version 2.0</source>
        <translation>Version 2.0</translation>
    </message>
    <message>
        <source>About Formshift</source>
        <translation>Über Formshift</translation>
    </message>
    <message>
        <source>About Formshift (F1)</source>
        <translation>Über Formshift (F1)</translation>
    </message>
    <message>
        <source>Brenvale Software</source>
        <translation>Brenvale Software</translation>
    </message>
    <message>
        <source>Brenvale web site</source>
        <translation>Website von Brenvale</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s web site in the browser</source>
        <translation>Öffnet die Website des Herstellers im Browser</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Seiten der Einstellungen</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>STARTUP</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Re-load the last export path on startup</source>
        <translation>Letzten Zielordner beim Start laden</translation>
    </message>
    <message>
        <source>When starting the application, load the export path of the last running session</source>
        <translation>Beim Start des Programms den Zielordner der letzten Sitzung laden</translation>
    </message>
    <message>
        <source>Get export path from opened files</source>
        <translation>Zielordner aus geöffneten Dateien übernehmen</translation>
    </message>
    <message>
        <source>When opening the application from explorer, set the export path to the path of the opened file</source>
        <translation>Wird das Programm aus dem Dateimanager geöffnet, wird der Ordner der geöffneten Datei zum Zielordner</translation>
    </message>
    <message>
        <source>Check for updates at app startup</source>
        <translation>Beim Start nach Updates suchen</translation>
    </message>
    <message>
        <source>UTILS</source>
        <translation>WERKZEUGE</translation>
    </message>
    <message>
        <source>Enable History Viewer</source>
        <translation>Ordnerverlauf aktivieren</translation>
    </message>
    <message>
        <source>Enable export path history viewer</source>
        <translation>Verlauf der Zielordner aktivieren</translation>
    </message>
    <message>
        <source>Override &quot;from&quot; type</source>
        <translation>„Von“-Format übernehmen</translation>
    </message>
    <message>
        <source>When adding a file and the list is empty, set the &quot;FROM&quot; type to the extension of the file</source>
        <translation>Wird einer leeren Liste eine Datei hinzugefügt, wird das „VON“-Format auf die Endung der Datei gesetzt</translation>
    </message>
    <message>
        <source>ON CONVERT DONE</source>
        <translation>NACH DER UMWANDLUNG</translation>
    </message>
    <message>
        <source>When the conversion is done</source>
        <translation>Wenn die Umwandlung fertig ist</translation>
    </message>
    <message>
        <source>Do Nothing</source>
        <translation>Nichts tun</translation>
    </message>
    <message>
        <source>Play Sound</source>
        <translation>Ton abspielen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Shut down</source>
        <translation>Herunterfahren</translation>
    </message>
    <message>
        <source>MEMORY</source>
        <translation>SPEICHER</translation>
    </message>
    <message>
        <source>Memory for conversions (MB)</source>
        <translation>Speicher für Umwandlungen (MB)</translation>
    </message>
    <message>
        <source>Memory for conversions in megabytes</source>
        <translation>Speicher für Umwandlungen in Megabyte</translation>
    </message>
    <message>
        <source>What the files converting at once may take together; a file that does not fit waits until running ones end, and one larger than this converts alone</source>
        <translation>Was die gleichzeitig umgewandelten Dateien zusammen belegen dürfen; eine Datei, die nicht hineinpasst, wartet, bis laufende fertig sind, und eine größere wird allein umgewandelt</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>RESIZE PICTURES</source>
        <translation>BILDGRÖSSE ÄNDERN</translation>
    </message>
    <message>
        <source>New size (empty keeps the size)</source>
        <translation>Neue Größe (leer behält die Größe)</translation>
    </message>
    <message>
        <source>Resize pictures to</source>
        <translation>Bilder umrechnen auf</translation>
    </message>
    <message>
        <source>Pictures written to any image format but ICO get this size: 1920 for the longest side, 800x600 to fit into, 800x600! for exactly that, 50% for half; empty or none keeps their size</source>
        <translation>Bilder in jedem Bildformat außer ICO erhalten diese Größe: 1920 für die längste Seite, 800x600 zum Einpassen, 800x600! für genau diese Größe, 50% für die Hälfte; leer oder none behält ihre Größe</translation>
    </message>
    <message>
        <source>1920, 800x600, 800x600! or 50%</source>
        <translation>1920, 800x600, 800x600! oder 50%</translation>
    </message>
    <message>
        <source>Never enlarge</source>
        <translation>Nie vergrößern</translation>
    </message>
    <message>
        <source>A picture that the size would make larger keeps its own size</source>
        <translation>Ein Bild, das die Größe vergrößern würde, behält seine eigene Größe</translation>
    </message>
    <message>
        <source>FILE -&gt; ICON</source>
        <translation>DATEI -&gt; ICON</translation>
    </message>
    <message>
        <source>Ultra-high resolution icons</source>
        <translation>Icons mit sehr hoher Auflösung</translation>
    </message>
    <message>
        <source>Allow icons to have non-standard resolution (breaks in some cases)</source>
        <translation>Icons mit unüblicher Auflösung erlauben (geht manchmal schief)</translation>
    </message>
    <message>
        <source>Use pink mask</source>
        <translation>Rosa Maske verwenden</translation>
    </message>
    <message>
        <source>Use a pink mask for icon transparency</source>
        <translation>Eine rosa Maske für die Transparenz der Icons verwenden</translation>
    </message>
    <message>
        <source>Smooth on downsize</source>
        <translation>Beim Verkleinern glätten</translation>
    </message>
    <message>
        <source>Smooth icon when scaling down</source>
        <translation>Icon beim Verkleinern glätten</translation>
    </message>
    <message>
        <source>FILE -&gt; JPEG</source>
        <translation>DATEI -&gt; JPEG</translation>
    </message>
    <message>
        <source>JPEG quality (1-100)</source>
        <translation>JPEG-Qualität (1-100)</translation>
    </message>
    <message>
        <source>JPEG quality</source>
        <translation>JPEG-Qualität</translation>
    </message>
    <message>
        <source>Quality of written JPEG files; higher keeps more detail in larger files</source>
        <translation>Qualität geschriebener JPEG-Dateien; höher behält mehr Details in größeren Dateien</translation>
    </message>
    <message>
        <source>Chroma subsampling</source>
        <translation>Farbunterabtastung</translation>
    </message>
    <message>
        <source>4:4:4 keeps the colour of every pixel (sharp graphics and text, larger files); 4:2:0 keeps it for every four; automatic takes 4:4:4 from quality 90</source>
        <translation>4:4:4 behält die Farbe jedes Pixels (scharfe Grafiken und Texte, größere Dateien); 4:2:0 je vier Pixel; Automatisch nimmt 4:4:4 ab Qualität 90</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>4:4:4</source>
        <translation>4:4:4</translation>
    </message>
    <message>
        <source>4:2:0</source>
        <translation>4:2:0</translation>
    </message>
    <message>
        <source>FILE -&gt; HEIC</source>
        <translation>DATEI -&gt; HEIC</translation>
    </message>
    <message>
        <source>Lossless HEIC quality</source>
        <translation>Verlustfreie HEIC-Qualität</translation>
    </message>
    <message>
        <source>Enable lossless compression for HEIC</source>
        <translation>Verlustfreie Kompression für HEIC aktivieren</translation>
    </message>
    <message>
        <source>HEIC quality (0-100)</source>
        <translation>HEIC-Qualität (0-100)</translation>
    </message>
    <message>
        <source>HEIC quality</source>
        <translation>HEIC-Qualität</translation>
    </message>
    <message>
        <source>Quality of HEIC files when lossless compression is off</source>
        <translation>Qualität der HEIC-Dateien ohne verlustfreie Kompression</translation>
    </message>
    <message>
        <source>FILE -&gt; WEBP</source>
        <translation>DATEI -&gt; WEBP</translation>
    </message>
    <message>
        <source>Lossless WebP</source>
        <translation>Verlustfreies WebP</translation>
    </message>
    <message>
        <source>Keep every pixel exactly; files are larger than lossy ones</source>
        <translation>Jedes Pixel genau behalten; die Dateien sind größer als verlustbehaftete</translation>
    </message>
    <message>
        <source>WebP quality (1-100)</source>
        <translation>WebP-Qualität (1-100)</translation>
    </message>
    <message>
        <source>WebP quality</source>
        <translation>WebP-Qualität</translation>
    </message>
    <message>
        <source>Quality of lossy WebP files; with lossless on, the effort spent on smaller files</source>
        <translation>Qualität verlustbehafteter WebP-Dateien; bei verlustfrei der Aufwand für kleinere Dateien</translation>
    </message>
    <message>
        <source>FILE -&gt; TIFF</source>
        <translation>DATEI -&gt; TIFF</translation>
    </message>
    <message>
        <source>TIFF compression</source>
        <translation>TIFF-Kompression</translation>
    </message>
    <message>
        <source>Deflate makes the smallest files, LZW is read by older programs, none is fastest to read</source>
        <translation>Deflate ergibt die kleinsten Dateien, LZW lesen auch ältere Programme, Keine liest sich am schnellsten</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>FILE -&gt; AVIF</source>
        <translation>DATEI -&gt; AVIF</translation>
    </message>
    <message>
        <source>AVIF quality (1-100)</source>
        <translation>AVIF-Qualität (1-100)</translation>
    </message>
    <message>
        <source>AVIF quality</source>
        <translation>AVIF-Qualität</translation>
    </message>
    <message>
        <source>Quality of written AVIF files; higher keeps more detail in larger files</source>
        <translation>Qualität geschriebener AVIF-Dateien; höher behält mehr Details in größeren Dateien</translation>
    </message>
    <message>
        <source>AVIF encoder speed (0-10)</source>
        <translation>AVIF-Kodiertempo (0-10)</translation>
    </message>
    <message>
        <source>AVIF encoder speed</source>
        <translation>AVIF-Kodiertempo</translation>
    </message>
    <message>
        <source>How fast AVIF files are encoded; slower finds smaller files of the same quality</source>
        <translation>Wie schnell AVIF-Dateien kodiert werden; langsamer findet kleinere Dateien gleicher Qualität</translation>
    </message>
    <message>
        <source>FILE -&gt; JPEG XL</source>
        <translation>DATEI -&gt; JPEG XL</translation>
    </message>
    <message>
        <source>Lossless JPEG XL</source>
        <translation>Verlustfreies JPEG XL</translation>
    </message>
    <message>
        <source>Keep every pixel; a JPEG is recompressed so that the original can be rebuilt bit for bit</source>
        <translation>Jedes Pixel behalten; ein JPEG wird so neu komprimiert, dass sich das Original Bit für Bit wiederherstellen lässt</translation>
    </message>
    <message>
        <source>JPEG XL quality (1-100)</source>
        <translation>JPEG-XL-Qualität (1-100)</translation>
    </message>
    <message>
        <source>JPEG XL quality</source>
        <translation>JPEG-XL-Qualität</translation>
    </message>
    <message>
        <source>Quality of JPEG XL files when lossless is off</source>
        <translation>Qualität der JPEG-XL-Dateien, wenn verlustfrei aus ist</translation>
    </message>
    <message>
        <source>FILE -&gt; M4A</source>
        <translation>DATEI -&gt; M4A</translation>
    </message>
    <message>
        <source>AAC bit rate (32-512 kbps)</source>
        <translation>AAC-Bitrate (32-512 kbit/s)</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>AAC-Bitrate</translation>
    </message>
    <message>
        <source>Kilobits per second of M4A (AAC) files with two channels; one channel gets half, more channels as much each</source>
        <translation>Kilobit pro Sekunde für M4A-Dateien (AAC) mit zwei Kanälen; ein Kanal erhält die Hälfte, weitere Kanäle je gleich viel</translation>
    </message>
    <message>
        <source>EVERY FILE</source>
        <translation>JEDE DATEI</translation>
    </message>
    <message>
        <source>Keep file dates</source>
        <translation>Dateidaten behalten</translation>
    </message>
    <message>
        <source>Give each converted file the modification date of its source</source>
        <translation>Jeder umgewandelten Datei das Änderungsdatum ihrer Quelle geben</translation>
    </message>
    <message>
        <source>Originals to the Trash</source>
        <translation>Originale in den Papierkorb</translation>
    </message>
    <message>
        <source>Move each original to the Trash once its output is written and reads back whole; &quot;Undo last run&quot; brings it back</source>
        <translation>Jedes Original in den Papierkorb verschieben, sobald seine Ausgabe geschrieben ist und sich vollständig lesen lässt; „Letzten Lauf rückgängig“ holt es zurück</translation>
    </message>
    <message>
        <source>Simultaneous conversions (1-64)</source>
        <translation>Gleichzeitige Umwandlungen (1-64)</translation>
    </message>
    <message>
        <source>Simultaneous conversions</source>
        <translation>Gleichzeitige Umwandlungen</translation>
    </message>
    <message>
        <source>How many files convert at once; 1 converts them one after another in list order</source>
        <translation>Wie viele Dateien gleichzeitig umgewandelt werden; 1 wandelt sie nacheinander in der Reihenfolge der Liste um</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>WHERE OUTPUTS GO</source>
        <translation>WOHIN DIE AUSGABEN GEHEN</translation>
    </message>
    <message>
        <source>Where outputs go</source>
        <translation>Wohin die Ausgaben gehen</translation>
    </message>
    <message>
        <source>Where each converted file is written; the tip of a file in the list shows its output</source>
        <translation>Wohin jede umgewandelte Datei geschrieben wird; der Tipp einer Datei in der Liste zeigt ihre Ausgabe</translation>
    </message>
    <message>
        <source>Into the export folder</source>
        <translation>In den Zielordner</translation>
    </message>
    <message>
        <source>Beside each source</source>
        <translation>Neben jede Quelle</translation>
    </message>
    <message>
        <source>Into a sub-folder beside each source</source>
        <translation>In einen Unterordner neben jeder Quelle</translation>
    </message>
    <message>
        <source>Into the export folder, keeping the folders&apos; tree</source>
        <translation>In den Zielordner, mit dem Baum der Ordner</translation>
    </message>
    <message>
        <source>Sub-folder name</source>
        <translation>Name des Unterordners</translation>
    </message>
    <message>
        <source>The folder made beside each source when outputs go into a sub-folder</source>
        <translation>Der Ordner, der neben jeder Quelle angelegt wird, wenn Ausgaben in einen Unterordner gehen</translation>
    </message>
    <message>
        <source>Converted</source>
        <translation>Umgewandelt</translation>
    </message>
    <message>
        <source>A NAME THAT EXISTS</source>
        <translation>EIN VORHANDENER NAME</translation>
    </message>
    <message>
        <source>When an output&apos;s name exists</source>
        <translation>Wenn der Name einer Ausgabe existiert</translation>
    </message>
    <message>
        <source>What happens when a file of the output&apos;s name is there already</source>
        <translation>Was geschieht, wenn eine Datei mit dem Namen der Ausgabe schon da ist</translation>
    </message>
    <message>
        <source>Number the new file: photo (1).jpeg</source>
        <translation>Neu nummerieren: photo (1).jpeg</translation>
    </message>
    <message>
        <source>Skip the file</source>
        <translation>Die Datei überspringen</translation>
    </message>
    <message>
        <source>Replace it; the old file goes to the Trash</source>
        <translation>Ersetzen; die alte Datei geht in den Papierkorb</translation>
    </message>
    <message>
        <source>FOLDERS ADDED</source>
        <translation>HINZUGEFÜGTE ORDNER</translation>
    </message>
    <message>
        <source>Sub-folder levels (1-64, 64 = all)</source>
        <translation>Unterordner-Ebenen (1-64, 64 = alle)</translation>
    </message>
    <message>
        <source>Levels of sub-folders taken from a folder added</source>
        <translation>Ebenen von Unterordnern, die aus einem hinzugefügten Ordner übernommen werden</translation>
    </message>
    <message>
        <source>1 takes the files directly inside a folder that is added; each step takes one level of sub-folders more. Hidden folders and links that lead out of the folder are passed over</source>
        <translation>1 übernimmt die Dateien direkt in einem hinzugefügten Ordner; jede Stufe übernimmt eine Ebene von Unterordnern mehr. Versteckte Ordner und Verknüpfungen, die aus dem Ordner herausführen, werden übergangen</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>APPLICATION</source>
        <translation>ANWENDUNG</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>2.0.0</source>
        <translation>2.0.0</translation>
    </message>
    <message>
        <source>Server Version</source>
        <translation>Version auf dem Server</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Wird geprüft …</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <source>Checking for updates</source>
        <translation>Suche nach Updates</translation>
    </message>
    <message>
        <source>Explorer</source>
        <translation>Dateimanager</translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation>Cache leeren</translation>
    </message>
    <message>
        <source>Ignore completed</source>
        <translation>Fertige überspringen</translation>
    </message>
    <message>
        <source>Ignore format error</source>
        <translation>Formatfehler überspringen</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Voreinstellung</translation>
    </message>
    <message>
        <source>Sets the target format and the file, size and placement settings to those of a saved preset</source>
        <translation>Setzt Zielformat sowie Datei-, Größen- und Ablageeinstellungen auf die einer gespeicherten Voreinstellung</translation>
    </message>
    <message>
        <source>Presets: a target format with its settings, resize and where outputs go</source>
        <translation>Voreinstellungen: ein Zielformat mit seinen Einstellungen, Größe und Ablageort</translation>
    </message>
    <message>
        <source>Preset actions</source>
        <translation>Voreinstellungen verwalten</translation>
    </message>
    <message>
        <source>Save the settings shown as a preset, rename or delete the preset, restore the built-in presets</source>
        <translation>Die gezeigten Einstellungen als Voreinstellung speichern, die Voreinstellung umbenennen oder löschen, die mitgelieferten wiederherstellen</translation>
    </message>
    <message>
        <source>Save, rename or delete presets</source>
        <translation>Voreinstellungen speichern, umbenennen oder löschen</translation>
    </message>
    <message>
        <source>☰</source>
        <translation>☰</translation>
    </message>
    <message>
        <source>ℹ ICO keeps its own sizes: the resize is not applied to icons.</source>
        <translation>ℹ ICO behält seine eigenen Größen: Symbole werden nicht skaliert.</translation>
    </message>
    <message>
        <source>Opus bit rate (16-256 kbps)</source>
        <translation>Opus-Bitrate (16-256 kbps)</translation>
    </message>
    <message>
        <source>Opus bit rate</source>
        <translation>Opus-Bitrate</translation>
    </message>
    <message>
        <source>Kilobits per second of Opus files with one or two channels; more channels get half of it each. 64 suits speech, 128 music</source>
        <translation>Kilobit pro Sekunde für Opus-Dateien mit einem oder zwei Kanälen; weitere Kanäle erhalten je die Hälfte. 64 genügt für Sprache, 128 für Musik</translation>
    </message>
    <message>
        <source>Check each output</source>
        <translation>Jede Ausgabe prüfen</translation>
    </message>
    <message>
        <source>Decode each output again before it is put in place; one that does not decode whole, to its size or length, is an error and is not kept</source>
        <translation>Jede Ausgabe vor dem Ablegen erneut dekodieren; eine, die nicht vollständig, in ihrer Größe oder Länge dekodiert, ist ein Fehler und wird nicht behalten</translation>
    </message>
</context>
<context>
    <name>HistView</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>✖️ Clear History</source>
        <translation>✖️ Verlauf leeren</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>checking...</source>
        <translation>wird geprüft …</translation>
    </message>
    <message>
        <source>: cannot reach the update service: </source>
        <translation>: Der Update-Dienst ist nicht erreichbar: </translation>
    </message>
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
    <name>TAboutForm</name>
    <message>
        <source>About Formshift</source>
        <translation>Über Formshift</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Parameters you can use</source>
        <translation>Verwendbare Parameter</translation>
    </message>
    <message>
        <source>/help - shows this dialog</source>
        <translation>/help - zeigt diesen Dialog</translation>
    </message>
    <message>
        <source>/convertnow - Starts conversion without user interaction</source>
        <translation>/convertnow - Startet die Umwandlung ohne Zutun des Benutzers</translation>
    </message>
    <message>
        <source>/background - Hides the userinterface, converts in the background, then closes program</source>
        <translation>/background - Verbirgt die Oberfläche, wandelt im Hintergrund um und beendet dann das Programm</translation>
    </message>
    <message>
        <source>/from FILETYPE - the file type to convert from</source>
        <translation>/from DATEITYP - der Dateityp, aus dem umgewandelt wird</translation>
    </message>
    <message>
        <source>/to FILETYPE - convert to filetype</source>
        <translation>/to DATEITYP - in diesen Dateityp umwandeln</translation>
    </message>
    <message>
        <source>/directory PATH - give the path to the directory</source>
        <translation>/directory PFAD - gibt den Pfad zum Zielordner an</translation>
    </message>
    <message>
        <source>filename - File to convert</source>
        <translation>Dateiname - umzuwandelnde Datei</translation>
    </message>
    <message>
        <source>Usage: formshift [SWITCH]... [FILE]...

</source>
        <translation>Aufruf: formshift [SCHALTER]... [DATEI]...

</translation>
    </message>
    <message>
        <source>; for --from also: </source>
        <translation>; für --from auch: </translation>
    </message>
    <message>
        <source>

A background run (--convertnow --background) prints one line for each file that
failed, with the reason; on a terminal also its progress and a summary.
Exit status: 0 when every file was converted or skipped as its output
exists, 1 when any file failed (for --dry-run: would fail), 2 when the
command line cannot be acted on. --undo-last ends with 0 when everything
was undone, 1 when something was not.
</source>
        <translation>

Ein Hintergrundlauf (--convertnow --background) gibt für jede fehlgeschlagene Datei
eine Zeile mit dem Grund aus; auf einem Terminal auch seinen Fortschritt und eine
Zusammenfassung.
Rückgabewert: 0, wenn jede Datei umgewandelt oder übersprungen wurde, weil ihre
Ausgabe existiert, 1, wenn eine Datei fehlschlug (bei --dry-run: fehlschlagen
würde), 2, wenn die Befehlszeile nicht ausführbar ist. --undo-last endet mit 0,
wenn alles rückgängig gemacht wurde, mit 1, wenn etwas nicht.
</translation>
    </message>
    <message>
        <source>--memory-budget MB - what the files converting at once may take together
</source>
        <translation>--memory-budget MB - was die gleichzeitig umgewandelten Dateien zusammen belegen dürfen
</translation>
    </message>
    <message>
        <source>--webp-quality N - WebP files written at quality N (1-100)
</source>
        <translation>--webp-quality N - WebP-Dateien werden mit Qualität N (1-100) geschrieben
</translation>
    </message>
    <message>
        <source>--webp-lossless - WebP files written lossless
</source>
        <translation>--webp-lossless - WebP-Dateien werden verlustfrei geschrieben
</translation>
    </message>
    <message>
        <source>--tiff-compression deflate|lzw|none - how TIFF files are compressed
</source>
        <translation>--tiff-compression deflate|lzw|none - wie TIFF-Dateien komprimiert werden
</translation>
    </message>
    <message>
        <source>--avif-quality N - quality of AVIF files, 1-100 (80)
</source>
        <translation>--avif-quality N - Qualität der AVIF-Dateien, 1-100 (80)
</translation>
    </message>
    <message>
        <source>--avif-speed N - AVIF encoder speed, 0 slowest to 10 fastest (6)
</source>
        <translation>--avif-speed N - Tempo des AVIF-Kodierers, 0 am langsamsten bis 10 am schnellsten (6)
</translation>
    </message>
    <message>
        <source>--jxl-quality N - quality of JPEG XL files, 1-100 (90)
</source>
        <translation>--jxl-quality N - Qualität der JPEG-XL-Dateien, 1-100 (90)
</translation>
    </message>
    <message>
        <source>--jxl-lossless on|off - lossless JPEG XL; a JPEG can then be rebuilt bit for bit
</source>
        <translation>--jxl-lossless on|off - verlustfreies JPEG XL; ein JPEG lässt sich dann Bit für Bit
    wiederherstellen
</translation>
    </message>
    <message>
        <source>--place folder|beside|subfolder[:NAME]|mirror - where outputs go: the export
    folder (folder), each source&apos;s folder (beside), a sub-folder there (subfolder,
    named &quot;Converted&quot; unless NAME), or the export folder keeping the tree below
    each folder named on the command line (mirror)
</source>
        <translation>--place folder|beside|subfolder[:NAME]|mirror - wohin die Ausgaben gehen: in den
    Zielordner (folder), in den Ordner jeder Quelle (beside), in einen Unterordner
    dort (subfolder, &quot;Converted&quot; genannt, wenn NAME fehlt) oder in den Zielordner mit
    dem Baum unter jedem auf der Befehlszeile genannten Ordner (mirror)
</translation>
    </message>
    <message>
        <source>--existing number|skip|replace - an output&apos;s name that exists: number the new
    file &quot;photo (1).jpeg&quot;, skip the file, or replace it (the old file goes to
    the Trash); a run never writes over its own sources
</source>
        <translation>--existing number|skip|replace - ein vorhandener Ausgabename: die neue Datei
    nummerieren (&quot;photo (1).jpeg&quot;), die Datei überspringen oder ersetzen (die alte
    Datei geht in den Papierkorb); ein Lauf überschreibt nie seine eigenen Quellen
</translation>
    </message>
    <message>
        <source>--recursive[=DEPTH] - folders named take DEPTH levels of sub-folders (1: the files
    directly inside; without DEPTH every level)
</source>
        <translation>--recursive[=TIEFE] - genannte Ordner liefern TIEFE Ebenen von Unterordnern (1: die
    Dateien direkt darin; ohne TIEFE alle Ebenen)
</translation>
    </message>
    <message>
        <source>--resize none|N|WxH|WxH!|N% - pictures written to any image format but ICO
    get N pixels on their longest side, fit into W x H, are made exactly W x H,
    or N percent of their size; none keeps it (the stored setting applies
    when not given)
</source>
        <translation>--resize none|N|BxH|BxH!|N% - Bilder in jedem Bildformat außer ICO erhalten N Pixel
    an der längsten Seite, passen in B x H, werden genau B x H groß oder N Prozent
    ihrer Größe; none behält sie (ohne Angabe gilt die gespeicherte Einstellung)
</translation>
    </message>
    <message>
        <source>--enlarge - a resize may make pictures larger; without it, a picture the size
    would enlarge keeps its own
</source>
        <translation>--enlarge - eine Größenänderung darf Bilder vergrößern; ohne dies behält ein Bild,
    das die Größe vergrößern würde, seine eigene
</translation>
    </message>
    <message>
        <source>--dry-run - prints each file&apos;s source, output and action, and writes nothing
</source>
        <translation>--dry-run - gibt für jede Datei Quelle, Ausgabe und Aktion aus und schreibt nichts
</translation>
    </message>
    <message>
        <source>--jpeg-chroma auto|444|420 - JPEG colour for every pixel or every four; auto
    takes 444 from quality 90
</source>
        <translation>--jpeg-chroma auto|444|420 - JPEG-Farbe für jedes Pixel oder je vier; auto nimmt
    444 ab Qualität 90
</translation>
    </message>
    <message>
        <source>--aac-bitrate KBPS - bit rate of M4A (AAC) files for two channels, 32-512 (192)
</source>
        <translation>--aac-bitrate KBPS - Bitrate von M4A-Dateien (AAC) für zwei Kanäle, 32-512 (192)
</translation>
    </message>
    <message>
        <source>--opus-bitrate KBPS - bit rate of Opus files for up to two channels, 16-256 (128)
</source>
        <translation>--opus-bitrate KBPS - Bitrate von Opus-Dateien für bis zu zwei Kanäle, 16-256 (128)
</translation>
    </message>
    <message>
        <source>--preset NAME - the target format and the file, size and placement settings of
    the preset saved as NAME in the window; switches after it override it, and
    it overrides those before it
</source>
        <translation>--preset NAME - Zielformat sowie Datei-, Größen- und Ablageeinstellungen der im
    Fenster als NAME gespeicherten Voreinstellung; spätere Schalter haben Vorrang
    vor ihr, sie hat Vorrang vor früheren
</translation>
    </message>
    <message>
        <source>--trash-originals - each original goes to the Trash once its output is written
    and reads back whole; never for a file that failed, was skipped or stopped
</source>
        <translation>--trash-originals - jedes Original geht in den Papierkorb, sobald seine Ausgabe
    geschrieben ist und sich vollständig lesen lässt; nie bei einer Datei, die
    fehlschlug, übersprungen oder angehalten wurde
</translation>
    </message>
    <message>
        <source>--resume --background - converts the files of a run that was killed, or ended
    by a crash or a power cut, that it did not get to, with its folder and formats
</source>
        <translation>--resume --background - wandelt die Dateien eines Laufs um, der abgebrochen wurde
    oder durch einen Absturz oder Stromausfall endete und zu denen er nicht kam,
    mit seinem Ordner und seinen Formaten
</translation>
    </message>
    <message>
        <source>--undo-last - undoes the last run: removes the outputs it wrote that are
    unchanged since, puts back from the Trash the files it replaced and the
    originals it sent there, and names what it could not undo and why
</source>
        <translation>--undo-last - macht den letzten Lauf rückgängig: entfernt seine seither
    unveränderten Ausgaben, holt die ersetzten Dateien und die dorthin verschobenen
    Originale aus dem Papierkorb zurück und nennt, was nicht ging und warum
</translation>
    </message>
    <message>
        <source>

Every switch may also begin with &quot;--&quot;: --from png --to jpeg --directory DIR,
or --to=jpeg. After &quot;--&quot; every parameter is a file name.
</source>
        <translation>

Jeder Schalter darf auch mit &quot;--&quot; beginnen: --from png --to jpeg --directory ORDNER,
oder --to=jpeg. Nach &quot;--&quot; ist jeder Parameter ein Dateiname.
</translation>
    </message>
    <message>
        <source>--help, -h - shows this text
--version - shows the version

FILETYPE: </source>
        <translation>--help, -h - zeigt diesen Text
--version - zeigt die Version

DATEITYP: </translation>
    </message>
    <message>
        <source>--no-check - outputs are put in place without being decoded again first; by
    default a picture that does not decode to its size, audio that does not last
    as long as its source or Base64 that does not decode to its source&apos;s bytes
    is an error and is not placed
</source>
        <translation>--no-check - Ausgaben werden an ihren Platz gelegt, ohne vorher erneut dekodiert zu
    werden; sonst ist ein Bild, das nicht in seiner Größe dekodiert, Audio, das nicht
    so lang wie seine Quelle ist, oder Base64, das nicht die Bytes seiner Quelle
    ergibt, ein Fehler und wird nicht abgelegt
</translation>
    </message>
</context>
<context>
    <name>TConsoleRun</name>
    <message>
        <source>not kept: </source>
        <translation>nicht behalten: </translation>
    </message>
    <message>
        <source>, beside their sources</source>
        <translation>, neben ihre Quellen</translation>
    </message>
    <message>
        <source>, into &quot;%1&quot; beside their sources</source>
        <translation>, in „%1“ neben ihren Quellen</translation>
    </message>
    <message>
        <source>, into %1</source>
        <translation>, nach %1</translation>
    </message>
    <message>
        <source>unknown switch &quot;%1&quot;; formshift --help lists the switches</source>
        <translation>unbekannter Schalter „%1“; formshift --help listet die Schalter auf</translation>
    </message>
    <message>
        <source>--directory needs the path of the export folder</source>
        <translation>--directory braucht den Pfad des Zielordners</translation>
    </message>
    <message>
        <source>the export folder &quot;%1&quot; does not exist</source>
        <translation>der Zielordner „%1“ existiert nicht</translation>
    </message>
    <message>
        <source>the export folder &quot;%1&quot; is not a folder</source>
        <translation>der Zielordner „%1“ ist kein Ordner</translation>
    </message>
    <message>
        <source>: holds no files to convert</source>
        <translation>: enthält keine umzuwandelnden Dateien</translation>
    </message>
    <message>
        <source>: cannot be converted, as its name is not UTF-8 text; rename it to convert it</source>
        <translation>: kann nicht umgewandelt werden, da der Name kein UTF-8-Text ist; benennen Sie die Datei um, um sie umzuwandeln</translation>
    </message>
    <message>
        <source>: is a folder, not a file</source>
        <translation>: ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>: is not a regular file</source>
        <translation>: ist keine normale Datei</translation>
    </message>
    <message>
        <source>: no such file</source>
        <translation>: Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>no files to convert</source>
        <translation>keine Dateien zum Umwandeln</translation>
    </message>
    <message>
        <source>there is no run to resume</source>
        <translation>es gibt keinen Lauf zum Fortsetzen</translation>
    </message>
    <message>
        <source>the record of the last run cannot be read: %1</source>
        <translation>die Aufzeichnung des letzten Laufs kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the last run came to its end; there is nothing to resume</source>
        <translation>der letzte Lauf ist zu Ende gekommen; es gibt nichts fortzusetzen</translation>
    </message>
    <message>
        <source>the last run is still going (process %1)</source>
        <translation>der letzte Lauf läuft noch (Prozess %1)</translation>
    </message>
    <message>
        <source>the last run ended before it recorded its files</source>
        <translation>der letzte Lauf endete, bevor er seine Dateien festhielt</translation>
    </message>
    <message>
        <source>cannot create the data folder in %1</source>
        <translation>der Datenordner in %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>no export folder for the background run; give one with --directory DIR</source>
        <translation>kein Zielordner für den Hintergrundlauf; geben Sie einen mit --directory ORDNER an</translation>
    </message>
    <message>
        <source>cannot write into the export folder &quot;%1&quot;</source>
        <translation>in den Zielordner „%1“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>: skipped, as its extension does not name %1 (&quot;Ignore format error&quot; is off)</source>
        <translation>: übersprungen, da die Endung nicht %1 nennt („Formatfehler überspringen“ ist aus)</translation>
    </message>
    <message>
        <source>%1 of %2 converted</source>
        <translation>%1 von %2 umgewandelt</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, %1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>, %1 cancelled</source>
        <translation>, %1 abgebrochen</translation>
    </message>
    <message>
        <source>, %1 skipped</source>
        <translation>, %1 übersprungen</translation>
    </message>
    <message>
        <source>, %1 skipped as their outputs exist</source>
        <translation>, %1 übersprungen, da ihre Ausgaben existieren</translation>
    </message>
    <message>
        <source>; stopped by SIG%1</source>
        <translation>; angehalten durch SIG%1</translation>
    </message>
    <message>
        <source>the data folder cannot be made, so there is no run to undo</source>
        <translation>der Datenordner kann nicht angelegt werden, daher gibt es keinen Lauf zum Rückgängigmachen</translation>
    </message>
    <message>
        <source>not undone: </source>
        <translation>nicht rückgängig gemacht: </translation>
    </message>
</context>
<context>
    <name>TDesktopNotices</name>
    <message>
        <source>Open folder</source>
        <translation>Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>TExportFolder</name>
    <message>
        <source> 📁 Select Path </source>
        <translation> 📁 Ordner wählen </translation>
    </message>
    <message>
        <source>Choose export folder</source>
        <translation>Zielordner wählen</translation>
    </message>
    <message>
        <source>Export folder </source>
        <translation>Zielordner </translation>
    </message>
    <message>
        <source> 📁 Export to: &quot;%1&quot; </source>
        <translation> 📁 Ziel: „%1“ </translation>
    </message>
</context>
<context>
    <name>TFileIntake</name>
    <message>
        <source>Listing %1…</source>
        <translation>%1 wird aufgelistet …</translation>
    </message>
    <message>
        <source>Listing %1: %2 files</source>
        <translation>%1 wird aufgelistet: %2 Dateien</translation>
    </message>
    <message>
        <source>These files cannot be converted, as their names are not UTF-8 text; rename them to convert them:
</source>
        <translation>Diese Dateien können nicht umgewandelt werden, da ihre Namen kein UTF-8-Text sind; benennen Sie sie um, um sie umzuwandeln:
</translation>
    </message>
</context>
<context>
    <name>TFileListBox</name>
    <message>
        <source>%1 File</source>
        <translation>%1-Datei</translation>
    </message>
    <message>
        <source>Remove this file from the list (Delete)</source>
        <translation>Diese Datei aus der Liste entfernen (Entf)</translation>
    </message>
    <message>
        <source>Convert this file to a file of your choice (Ctrl+S)</source>
        <translation>Diese Datei in eine Datei Ihrer Wahl umwandeln (Strg+S)</translation>
    </message>
</context>
<context>
    <name>TFormshift</name>
    <message>
        <source>Export folder</source>
        <translation>Zielordner</translation>
    </message>
    <message>
        <source>Open files</source>
        <translation>Dateien öffnen</translation>
    </message>
    <message>
        <source>Convert to</source>
        <translation>Umwandeln nach</translation>
    </message>
    <message>
        <source>Written to </source>
        <translation>Geschrieben nach </translation>
    </message>
    <message>
        <source>Not undone, and left as it is:
</source>
        <translation>Nicht rückgängig gemacht und belassen, wie es ist:
</translation>
    </message>
    <message>
        <source>%1 File (*%2)</source>
        <translation>%1-Datei (*%2)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Convert from </source>
        <translation>Umwandeln von </translation>
    </message>
    <message>
        <source>Convert to </source>
        <translation>Umwandeln nach </translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Umwandeln von</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>no export folder for the background run, and the display cannot be reached; give one with --directory DIR</source>
        <translation>kein Zielordner für den Hintergrundlauf, und die Anzeige ist nicht erreichbar; geben Sie einen mit --directory ORDNER an</translation>
    </message>
    <message>
        <source>no export folder was chosen; nothing was converted</source>
        <translation>kein Zielordner gewählt; nichts wurde umgewandelt</translation>
    </message>
    <message>
        <source>The last run cannot be resumed: </source>
        <translation>Der letzte Lauf lässt sich nicht fortsetzen: </translation>
    </message>
    <message>
        <source>The last run could not be marked as dismissed, so it will be offered again: </source>
        <translation>Der letzte Lauf ließ sich nicht als verworfen markieren und wird wieder angeboten: </translation>
    </message>
    <message>
        <source>Nothing was converted: the resize size cannot be acted on (%1). Correct it, or empty the field to keep the pictures&apos; sizes (Settings, Conversion).</source>
        <translation>Nichts wurde umgewandelt: mit der Größe lässt sich nichts anfangen (%1). Korrigieren Sie sie oder leeren Sie das Feld, um die Bildgrößen zu behalten (Einstellungen, Umwandlung).</translation>
    </message>
</context>
<context>
    <name>THandOver</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot write the hand-over list in %1: %2</source>
        <translation>Die Übergabeliste in %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The hand-over folder %1 holds no free name</source>
        <translation>Der Übergabeordner %1 hat keinen freien Namen</translation>
    </message>
</context>
<context>
    <name>THistView</name>
    <message>
        <source>Export folder history</source>
        <translation>Verlauf der Zielordner</translation>
    </message>
    <message>
        <source>Recent export folders</source>
        <translation>Letzte Zielordner</translation>
    </message>
    <message>
        <source>No export folders yet.
The folders you convert into are listed here.</source>
        <translation>Noch keine Zielordner.
Die Ordner, in die Sie umwandeln, werden hier aufgeführt.</translation>
    </message>
</context>
<context>
    <name>TIniDocument</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>TModifyProgress</name>
    <message>
        <source>Needs memory</source>
        <translation>Braucht Speicher</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartet</translation>
    </message>
    <message>
        <source>Converting %1%</source>
        <translation>Umwandlung %1%</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Erfolgreich</translation>
    </message>
    <message>
        <source>Format error</source>
        <translation>Formatfehler</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Fehler!</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Skipped: exists</source>
        <translation>Übersprungen: existiert</translation>
    </message>
    <message>
        <source>Undone</source>
        <translation>Rückgängig gemacht</translation>
    </message>
</context>
<context>
    <name>TPlannedOutput</name>
    <message>
        <source>Not converted: no converter for this pair of formats</source>
        <translation>Nicht umgewandelt: kein Konverter für dieses Formatpaar</translation>
    </message>
    <message>
        <source>Output: </source>
        <translation>Ausgabe: </translation>
    </message>
    <message>
        <source>Output: %1 (%2 is taken)</source>
        <translation>Ausgabe: %1 (%2 ist vergeben)</translation>
    </message>
    <message>
        <source>Skipped: %1 exists</source>
        <translation>Übersprungen: %1 existiert</translation>
    </message>
    <message>
        <source>Output: %1, replacing the file there, which goes to the Trash</source>
        <translation>Ausgabe: %1, ersetzt die dortige Datei, die in den Papierkorb geht</translation>
    </message>
    <message>
        <source>Not converted: </source>
        <translation>Nicht umgewandelt: </translation>
    </message>
</context>
<context>
    <name>TPresetPicker</name>
    <message>
        <source>&amp;Save as preset…</source>
        <translation>Als Voreinstellung &amp;speichern…</translation>
    </message>
    <message>
        <source>&amp;Rename preset…</source>
        <translation>Voreinstellung &amp;umbenennen…</translation>
    </message>
    <message>
        <source>&amp;Delete preset…</source>
        <translation>Voreinstellung &amp;löschen…</translation>
    </message>
    <message>
        <source>Restore &amp;built-in presets…</source>
        <translation>&amp;Mitgelieferte Voreinstellungen wiederherstellen…</translation>
    </message>
    <message>
        <source>No preset</source>
        <translation>Keine Vorgabe</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Voreinstellungen</translation>
    </message>
    <message>
        <source>
Presets are not saved until it can be read.</source>
        <translation>
Voreinstellungen werden erst gespeichert, wenn sie sich lesen lässt.</translation>
    </message>
    <message>
        <source>Name of the preset:</source>
        <translation>Name der Voreinstellung:</translation>
    </message>
    <message>
        <source>
Name of the preset:</source>
        <translation>
Name der Voreinstellung:</translation>
    </message>
    <message>
        <source>The preset is not saved: the resize size &quot;%1&quot; cannot be acted on (%2).</source>
        <translation>Die Voreinstellung wurde nicht gespeichert: mit der Größe „%1“ lässt sich nichts anfangen (%2).</translation>
    </message>
    <message>
        <source>Save as preset</source>
        <translation>Als Voreinstellung speichern</translation>
    </message>
    <message>
        <source>A preset needs a name.
Name of the preset:</source>
        <translation>Eine Voreinstellung braucht einen Namen.
Name der Voreinstellung:</translation>
    </message>
    <message>
        <source>Replace the preset &quot;%1&quot; with the settings shown now?</source>
        <translation>Die Voreinstellung „%1“ durch die jetzt gezeigten Einstellungen ersetzen?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Rename preset</source>
        <translation>Voreinstellung umbenennen</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;? It cannot be brought back.</source>
        <translation>Die Voreinstellung „%1“ löschen? Sie lässt sich nicht zurückholen.</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;? It came with Formshift: &quot;Restore built-in presets&quot; brings it back.</source>
        <translation>Die Voreinstellung „%1“ löschen? Sie kam mit Formshift: „Mitgelieferte Voreinstellungen wiederherstellen“ holt sie zurück.</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>Voreinstellung löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>The built-in presets are all there, as they came.</source>
        <translation>Die mitgelieferten Voreinstellungen sind alle da, wie sie kamen.</translation>
    </message>
    <message>
        <source>Restore built-in presets</source>
        <translation>Mitgelieferte Voreinstellungen wiederherstellen</translation>
    </message>
    <message>
        <source>Set %1 back to how they came with Formshift? The changes made to them are lost; your own presets stay as they are.</source>
        <translation>%1 auf den Stand zurücksetzen, wie sie mit Formshift kamen? Die Änderungen daran gehen verloren; Ihre eigenen Voreinstellungen bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
</context>
<context>
    <name>TPresets</name>
    <message>
        <source>A preset needs a name.</source>
        <translation>Eine Voreinstellung braucht einen Namen.</translation>
    </message>
    <message>
        <source>There is a preset named &quot;%1&quot; already.</source>
        <translation>Es gibt schon eine Voreinstellung namens „%1“.</translation>
    </message>
    <message>
        <source>Web JPEG 1920 px</source>
        <translation>Web-JPEG 1920 px</translation>
    </message>
    <message>
        <source>Lossless archive (JPEG XL)</source>
        <translation>Verlustfreies Archiv (JPEG XL)</translation>
    </message>
    <message>
        <source>Phone-friendly (HEIC)</source>
        <translation>Fürs Telefon (HEIC)</translation>
    </message>
    <message>
        <source>Podcast (Opus 64 kb/s)</source>
        <translation>Podcast (Opus 64 kbit/s)</translation>
    </message>
</context>
<context>
    <name>TResumeOffer</name>
    <message>
        <source>, started %1,</source>
        <translation>, begonnen %1,</translation>
    </message>
    <message>
        <source>1 of %1 files was not converted</source>
        <translation>1 von %1 Dateien wurde nicht umgewandelt</translation>
    </message>
    <message>
        <source>%1 of %2 files were not converted</source>
        <translation>%1 von %2 Dateien wurden nicht umgewandelt</translation>
    </message>
    <message>
        <source>⚠ The last run%1 was cut short (ended by a kill, a crash or a power cut): %2.</source>
        <translation>⚠ Der letzte Lauf%1 wurde abgebrochen (durch ein Beenden, einen Absturz oder einen Stromausfall): %2.</translation>
    </message>
    <message>
        <source>Last run cut short</source>
        <translation>Letzter Lauf abgebrochen</translation>
    </message>
    <message>
        <source>⟳ Resume</source>
        <translation>⟳ Fortsetzen</translation>
    </message>
    <message>
        <source>Resume the last run</source>
        <translation>Den letzten Lauf fortsetzen</translation>
    </message>
    <message>
        <source>Converts the files the run did not get to, into its folder, with its formats and its placement</source>
        <translation>Wandelt die Dateien um, zu denen der Lauf nicht kam, in seinen Ordner, mit seinen Formaten und seiner Ablage</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Leaves the run as it ended; what it wrote can still be undone</source>
        <translation>Lässt den Lauf, wie er endete; was er schrieb, lässt sich weiter rückgängig machen</translation>
    </message>
</context>
<context>
    <name>TRunControls</name>
    <message>
        <source>🢂 Convert All</source>
        <translation>🢂 Alle umwandeln</translation>
    </message>
    <message>
        <source>🕑 Converting</source>
        <translation>🕑 Umwandlung</translation>
    </message>
    <message>
        <source>↶ Undo last run</source>
        <translation>↶ Rückgängig</translation>
    </message>
    <message>
        <source>Undo last run</source>
        <translation>Letzten Lauf rückgängig machen</translation>
    </message>
    <message>
        <source>Removes the outputs of the last run that are unchanged since and puts back from the Trash the files it replaced and the originals it moved</source>
        <translation>Entfernt die seither unveränderten Ausgaben des letzten Laufs und holt die ersetzten Dateien und die verschobenen Originale aus dem Papierkorb zurück</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Umwandlung</translation>
    </message>
    <message>
        <source>Convert all</source>
        <translation>Alle umwandeln</translation>
    </message>
</context>
<context>
    <name>TRunNotice</name>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source> files</source>
        <translation> Dateien</translation>
    </message>
    <message>
        <source>Converting </source>
        <translation>Umwandlung von </translation>
    </message>
    <message>
        <source>converted</source>
        <translation>umgewandelt</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>übersprungen</translation>
    </message>
    <message>
        <source>Nothing converted</source>
        <translation>Nichts umgewandelt</translation>
    </message>
    <message>
        <source>In </source>
        <translation>In </translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
</context>
<context>
    <name>TRunTally</name>
    <message>
        <source>%1 converted</source>
        <translation>%1 umgewandelt</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 angehalten</translation>
    </message>
    <message>
        <source>%1 skipped</source>
        <translation>%1 übersprungen</translation>
    </message>
    <message>
        <source>1 skipped, as its output exists</source>
        <translation>1 übersprungen, da seine Ausgabe existiert</translation>
    </message>
    <message>
        <source>%1 skipped, as their outputs exist</source>
        <translation>%1 übersprungen, da ihre Ausgaben existieren</translation>
    </message>
    <message>
        <source>Nothing converted</source>
        <translation>Nichts umgewandelt</translation>
    </message>
</context>
<context>
    <name>TRunningCopies</name>
    <message>
        <source>Cannot list %1</source>
        <translation>%1 kann nicht aufgelistet werden</translation>
    </message>
    <message>
        <source>Cannot delete %1</source>
        <translation>%1 kann nicht gelöscht werden</translation>
    </message>
</context>
<context>
    <name>TSettingsBinding</name>
    <message>
        <source>Cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>TSettingsPanel</name>
    <message>
        <source>
Keeps every sample: the picture is stored as RGB without chroma subsampling (4:4:4), which most desktop viewers read and some older viewers and phones do not.</source>
        <translation>
Behält jeden Abtastwert: Das Bild wird als RGB ohne Farbunterabtastung (4:4:4) gespeichert, was die meisten Bildbetrachter lesen, manche älteren Betrachter und Telefone aber nicht.</translation>
    </message>
</context>
<context>
    <name>TTextLines</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>TTypes</name>
    <message>
        <source>Formats</source>
        <translation>Formate</translation>
    </message>
</context>
<context>
    <name>TUndoReport</name>
    <message>
        <source>Undone: 1 file</source>
        <translation>Rückgängig gemacht: 1 Datei</translation>
    </message>
    <message>
        <source>Undone: %1 files</source>
        <translation>Rückgängig gemacht: %1 Dateien</translation>
    </message>
    <message>
        <source>, %1 not undone</source>
        <translation>, %1 nicht rückgängig gemacht</translation>
    </message>
    <message>
        <source>, %1 undone before</source>
        <translation>, %1 schon zuvor rückgängig gemacht</translation>
    </message>
    <message>
        <source>, 1 empty folder removed</source>
        <translation>, 1 leerer Ordner entfernt</translation>
    </message>
    <message>
        <source>, %1 empty folders removed</source>
        <translation>, %1 leere Ordner entfernt</translation>
    </message>
</context>
<context>
    <name>TUpdateCheck</name>
    <message>
        <source>Updates of Formshift come from the package manager of your system, with the rest of its software.</source>
        <translation>Updates von Formshift kommen aus der Paketverwaltung Ihres Systems, mit der übrigen Software.</translation>
    </message>
    <message>
        <source>The update service names no checksum for this download: it comes over HTTPS but will not be checked against a checksum.</source>
        <translation>Der Update-Dienst nennt keine Prüfsumme für diesen Download: Er kommt über HTTPS, wird aber nicht gegen eine Prüfsumme geprüft.</translation>
    </message>
    <message>
        <source>The installer %1 could not be started.</source>
        <translation>Das Installationsprogramm %1 konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>Types</name>
    <message>
        <source>Types</source>
        <translation>Types</translation>
    </message>
    <message>
        <source></source>
        <translation></translation>
    </message>
    <message>
        <source>Special</source>
        <translation>Spezial</translation>
    </message>
    <message>
        <source>Misc</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source></source>
        <translation></translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source></source>
        <translation></translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Audiodateien</translation>
    </message>
    <message>
        <source>✨AUTO</source>
        <translation>✨AUTO</translation>
    </message>
    <message>
        <source>BASE64</source>
        <translation>BASE64</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <source>JPEG</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>GIF</source>
        <translation>GIF</translation>
    </message>
    <message>
        <source>ICO</source>
        <translation>ICO</translation>
    </message>
    <message>
        <source>IMG-BASE</source>
        <translation>IMG-BASE</translation>
    </message>
    <message>
        <source>HEIC</source>
        <translation>HEIC</translation>
    </message>
    <message>
        <source>WEBP</source>
        <translation>WEBP</translation>
    </message>
    <message>
        <source>TIFF</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>AVIF</source>
        <translation>AVIF</translation>
    </message>
    <message>
        <source>JPEG XL</source>
        <translation>JPEG XL</translation>
    </message>
    <message>
        <source>MP3</source>
        <translation>MP3</translation>
    </message>
    <message>
        <source>FLAC</source>
        <translation>FLAC</translation>
    </message>
    <message>
        <source>OGG</source>
        <translation>OGG</translation>
    </message>
    <message>
        <source>OPUS</source>
        <translation>OPUS</translation>
    </message>
    <message>
        <source>WAVE</source>
        <translation>WAVE</translation>
    </message>
    <message>
        <source>M4A</source>
        <translation>M4A</translation>
    </message>
    <message>
        <source>ALAC</source>
        <translation>ALAC</translation>
    </message>
    <message>
        <source>AIFF</source>
        <translation>AIFF</translation>
    </message>
    <message>
        <source>AUDIO+VIDEO</source>
        <translation>AUDIO+VIDEO</translation>
    </message>
    <message>
        <source>The sound of any other audio file FFmpeg reads (WMA, AAC, APE, WavPack, ...) or of a video</source>
        <translation>Der Ton jeder anderen Audiodatei, die FFmpeg liest (WMA, AAC, APE, WavPack, ...), oder eines Videos</translation>
    </message>
</context>
</TS>

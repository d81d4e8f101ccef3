<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>AboutForm</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Who made Formshift</source>
        <translation>Qui a fait Formshift</translation>
    </message>
    <message>
        <source>Formshift</source>
        <translation>Formshift</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Réalisé par</translation>
    </message>
    <message>
        <source>Brenvale logo</source>
        <translation>Logo de Brenvale</translation>
    </message>
    <message>
        <source>Brenvale Software</source>
        <translation>Brenvale Software</translation>
    </message>
    <message>
        <source>Formshift, the batch file converter</source>
        <translation>Formshift, le convertisseur de fichiers par lots</translation>
    </message>
    <message>
        <source>Built with Qt, libjpeg-turbo, libpng, giflib, FFmpeg and libheif</source>
        <translation>Construit avec Qt, libjpeg-turbo, libpng, giflib, FFmpeg et libheif</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>FXAnimatedTextBox</name>
    <message>
        <source>No items</source>
        <translation>Aucun élément</translation>
    </message>
</context>
<context>
    <name>FXDialog</name>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>Non à tout</translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation>Oui à tout</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>FXFormUpdateTemplate</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Une erreur inconnue s’est produite.</translation>
    </message>
    <message>
        <source>On mobile network, data charges may occur. Any charges are not calculated. After the update, the application will re-open automatically.</source>
        <translation>Sur un réseau mobile, des frais de données peuvent s’appliquer. Ces frais ne sont pas calculés. Après la mise à jour, l’application se rouvrira automatiquement.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>An error occurred</source>
        <translation>Une erreur s’est produite</translation>
    </message>
    <message>
        <source>Unfortunately an error occurred and the installation will not be able to continue.</source>
        <translation>Malheureusement, une erreur s’est produite et l’installation ne peut pas continuer.</translation>
    </message>
    <message>
        <source>Downloading Updates</source>
        <translation>Téléchargement des mises à jour</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Progression du téléchargement</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Copy error</source>
        <translation>Copier l’erreur</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>Copié !</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1 needs an update. Would you like to download the update now?</source>
        <translation>%1 a besoin d’une mise à jour. Voulez-vous la télécharger maintenant ?</translation>
    </message>
    <message>
        <source>This program cannot download its installer.</source>
        <translation>Ce programme ne peut pas télécharger son programme d’installation.</translation>
    </message>
    <message>
        <source>The file could not be downloaded.</source>
        <translation>Le fichier n’a pas pu être téléchargé.</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Fermeture</translation>
    </message>
</context>
<context>
    <name>FXSmoke</name>
    <message>
        <source>Busy</source>
        <translation>Occupé</translation>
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
        <translation>par Brenvale Software</translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Convertir depuis</translation>
    </message>
    <message>
        <source>Opens the list of formats to choose the format of the files</source>
        <translation>Ouvre la liste des formats pour choisir le format des fichiers</translation>
    </message>
    <message>
        <source>Format of the files to convert</source>
        <translation>Format des fichiers à convertir</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>to</source>
        <translation>vers</translation>
    </message>
    <message>
        <source>Convert to</source>
        <translation>Convertir vers</translation>
    </message>
    <message>
        <source>Opens the list of formats to choose the format to convert to</source>
        <translation>Ouvre la liste des formats pour choisir le format cible</translation>
    </message>
    <message>
        <source>Format to convert to</source>
        <translation>Format cible</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Vider la liste</translation>
    </message>
    <message>
        <source>Removes every file from the list</source>
        <translation>Retire tous les fichiers de la liste</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>Retirer tous les fichiers de la liste</translation>
    </message>
    <message>
        <source>❌</source>
        <translation>❌</translation>
    </message>
    <message>
        <source>Convert all</source>
        <translation>Tout convertir</translation>
    </message>
    <message>
        <source>Converts every file of the list (Ctrl+Enter)</source>
        <translation>Convertit tous les fichiers de la liste (Ctrl+Entrée)</translation>
    </message>
    <message>
        <source>Convert every file of the list (Ctrl+Enter)</source>
        <translation>Convertir tous les fichiers de la liste (Ctrl+Entrée)</translation>
    </message>
    <message>
        <source>🢂 Convert All</source>
        <translation>🢂 Tout convertir</translation>
    </message>
    <message>
        <source>Conversion options</source>
        <translation>Options de conversion</translation>
    </message>
    <message>
        <source>Shows the options of the conversion</source>
        <translation>Affiche les options de conversion</translation>
    </message>
    <message>
        <source>ᐁ</source>
        <translation>ᐁ</translation>
    </message>
    <message>
        <source>Files to convert</source>
        <translation>Fichiers à convertir</translation>
    </message>
    <message>
        <source>The files to convert with their state; arrow keys choose a file, Delete removes it, Ctrl+S converts it to a file of your choice</source>
        <translation>Les fichiers à convertir avec leur état ; les flèches choisissent un fichier, Suppr le retire, Ctrl+S le convertit en un fichier de votre choix</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>Ajouter des fichiers</translation>
    </message>
    <message>
        <source>Click here or drop some files</source>
        <translation>Cliquez ici ou déposez des fichiers</translation>
    </message>
    <message>
        <source>Click here or drop some files (Ctrl+O)</source>
        <translation>Cliquez ici ou déposez des fichiers (Ctrl+O)</translation>
    </message>
    <message>
        <source>📂</source>
        <translation>📂</translation>
    </message>
    <message>
        <source>Click here or drop some Files</source>
        <translation>Cliquez ici ou déposez des fichiers</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Progression de la conversion</translation>
    </message>
    <message>
        <source>Open files</source>
        <translation>Ouvrir des fichiers</translation>
    </message>
    <message>
        <source>Adds files to the list (Ctrl+O)</source>
        <translation>Ajoute des fichiers à la liste (Ctrl+O)</translation>
    </message>
    <message>
        <source>Add files to the list (Ctrl+O)</source>
        <translation>Ajouter des fichiers à la liste (Ctrl+O)</translation>
    </message>
    <message>
        <source>  🔼 Open  </source>
        <translation>  🔼 Ouvrir  </translation>
    </message>
    <message>
        <source>Export folder</source>
        <translation>Dossier d’export</translation>
    </message>
    <message>
        <source>Chooses the folder converted files are written to</source>
        <translation>Choisit le dossier où sont écrits les fichiers convertis</translation>
    </message>
    <message>
        <source>Choose the folder converted files are written to; middle click opens it</source>
        <translation>Choisir le dossier où sont écrits les fichiers convertis ; un clic du milieu l’ouvre</translation>
    </message>
    <message>
        <source> 📁 Select Path </source>
        <translation> 📁 Choisir le dossier </translation>
    </message>
    <message>
        <source>Export folder history</source>
        <translation>Historique des dossiers d’export</translation>
    </message>
    <message>
        <source>Shows the folders used before</source>
        <translation>Affiche les dossiers utilisés auparavant</translation>
    </message>
    <message>
        <source>Folders used before</source>
        <translation>Dossiers utilisés auparavant</translation>
    </message>
    <message>
        <source>  🕑  </source>
        <translation>  🕑  </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Stops the conversion (Escape)</source>
        <translation>Arrête la conversion (Échap)</translation>
    </message>
    <message>
        <source>Stop the conversion (Escape)</source>
        <translation>Arrêter la conversion (Échap)</translation>
    </message>
    <message>
        <source>⛔ Stop</source>
        <translation>⛔ Arrêter</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Shows or hides the settings</source>
        <translation>Affiche ou masque les paramètres</translation>
    </message>
    <message>
        <source>Show or hide the settings</source>
        <translation>Afficher ou masquer les paramètres</translation>
    </message>
    <message>
        <source>🔧 Settings</source>
        <translation>🔧 Paramètres</translation>
    </message>
    <message>
        <source>Version 2.0</source>
        <translation>Version 2.0</translation>
    </message>
    <message>
        <source>About Formshift</source>
        <translation>À propos de Formshift</translation>
    </message>
    <message>
        <source>About Formshift (F1)</source>
        <translation>À propos de Formshift (F1)</translation>
    </message>
    <message>
        <source>Brenvale Software</source>
        <translation>Brenvale Software</translation>
    </message>
    <message>
        <source>Brenvale web site</source>
        <translation>Site web de Brenvale</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s web site in the browser</source>
        <translation>Ouvre le site web de l’éditeur dans le navigateur</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Pages des paramètres</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>STARTUP</source>
        <translation>DÉMARRAGE</translation>
    </message>
    <message>
        <source>Re-load the last export path on startup</source>
        <translation>Recharger le dernier dossier d’export au démarrage</translation>
    </message>
    <message>
        <source>When starting the application, load the export path of the last running session</source>
        <translation>Au démarrage, charger le dossier d’export de la dernière session</translation>
    </message>
    <message>
        <source>Get export path from opened files</source>
        <translation>Prendre le dossier d’export des fichiers ouverts</translation>
    </message>
    <message>
        <source>When opening the application from explorer, set the export path to the path of the opened file</source>
        <translation>Quand l’application est ouverte depuis le gestionnaire de fichiers, le dossier du fichier ouvert devient le dossier d’export</translation>
    </message>
    <message>
        <source>Check for updates at app startup</source>
        <translation>Rechercher les mises à jour au démarrage</translation>
    </message>
    <message>
        <source>UTILS</source>
        <translation>OUTILS</translation>
    </message>
    <message>
        <source>Enable History Viewer</source>
        <translation>Activer l’historique</translation>
    </message>
    <message>
        <source>Enable export path history viewer</source>
        <translation>Activer l’historique des dossiers d’export</translation>
    </message>
    <message>
        <source>Override &quot;from&quot; type</source>
        <translation>Remplacer le format « depuis »</translation>
    </message>
    <message>
        <source>When adding a file and the list is empty, set the &quot;FROM&quot; type to the extension of the file</source>
        <translation>Quand un fichier est ajouté à une liste vide, le format « DEPUIS » prend l’extension du fichier</translation>
    </message>
    <message>
        <source>ON CONVERT DONE</source>
        <translation>APRÈS LA CONVERSION</translation>
    </message>
    <message>
        <source>When the conversion is done</source>
        <translation>Quand la conversion est terminée</translation>
    </message>
    <message>
        <source>Do Nothing</source>
        <translation>Ne rien faire</translation>
    </message>
    <message>
        <source>Play Sound</source>
        <translation>Jouer un son</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Shut down</source>
        <translation>Éteindre</translation>
    </message>
    <message>
        <source>MEMORY</source>
        <translation>MÉMOIRE</translation>
    </message>
    <message>
        <source>Memory for conversions (MB)</source>
        <translation>Mémoire des conversions (Mo)</translation>
    </message>
    <message>
        <source>Memory for conversions in megabytes</source>
        <translation>Mémoire des conversions en mégaoctets</translation>
    </message>
    <message>
        <source>What the files converting at once may take together; a file that does not fit waits until running ones end, and one larger than this converts alone</source>
        <translation>Ce que les fichiers convertis en même temps peuvent occuper ensemble ; un fichier qui n’y tient pas attend la fin des autres, et un fichier plus grand est converti seul</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>RESIZE PICTURES</source>
        <translation>REDIMENSIONNER LES IMAGES</translation>
    </message>
    <message>
        <source>New size (empty keeps the size)</source>
        <translation>Nouvelle taille (vide la conserve)</translation>
    </message>
    <message>
        <source>Resize pictures to</source>
        <translation>Redimensionner les images à</translation>
    </message>
    <message>
        <source>Pictures written to any image format but ICO get this size: 1920 for the longest side, 800x600 to fit into, 800x600! for exactly that, 50% for half; empty or none keeps their size</source>
        <translation>Les images écrites dans tout format sauf ICO prennent cette taille : 1920 pour le plus grand côté, 800x600 pour y tenir, 800x600! pour exactement cela, 50% pour la moitié ; vide ou none conserve leur taille</translation>
    </message>
    <message>
        <source>1920, 800x600, 800x600! or 50%</source>
        <translation>1920, 800x600, 800x600! ou 50%</translation>
    </message>
    <message>
        <source>Never enlarge</source>
        <translation>Ne jamais agrandir</translation>
    </message>
    <message>
        <source>A picture that the size would make larger keeps its own size</source>
        <translation>Une image que la taille agrandirait garde sa propre taille</translation>
    </message>
    <message>
        <source>FILE -&gt; ICON</source>
        <translation>FICHIER -&gt; ICÔNE</translation>
    </message>
    <message>
        <source>Ultra-high resolution icons</source>
        <translation>Icônes de très haute résolution</translation>
    </message>
    <message>
        <source>Allow icons to have non-standard resolution (breaks in some cases)</source>
        <translation>Permettre des icônes de résolution non standard (échoue parfois)</translation>
    </message>
    <message>
        <source>Use pink mask</source>
        <translation>Utiliser un masque rose</translation>
    </message>
    <message>
        <source>Use a pink mask for icon transparency</source>
        <translation>Utiliser un masque rose pour la transparence des icônes</translation>
    </message>
    <message>
        <source>Smooth on downsize</source>
        <translation>Lisser en réduisant</translation>
    </message>
    <message>
        <source>Smooth icon when scaling down</source>
        <translation>Lisser l’icône en la réduisant</translation>
    </message>
    <message>
        <source>FILE -&gt; JPEG</source>
        <translation>FICHIER -&gt; JPEG</translation>
    </message>
    <message>
        <source>JPEG quality (1-100)</source>
        <translation>Qualité JPEG (1-100)</translation>
    </message>
    <message>
        <source>JPEG quality</source>
        <translation>Qualité JPEG</translation>
    </message>
    <message>
        <source>Quality of written JPEG files; higher keeps more detail in larger files</source>
        <translation>Qualité des fichiers JPEG écrits ; plus haute, elle garde plus de détails dans des fichiers plus gros</translation>
    </message>
    <message>
        <source>Chroma subsampling</source>
        <translation>Sous-échantillonnage de la chrominance</translation>
    </message>
    <message>
        <source>4:4:4 keeps the colour of every pixel (sharp graphics and text, larger files); 4:2:0 keeps it for every four; automatic takes 4:4:4 from quality 90</source>
        <translation>4:4:4 garde la couleur de chaque pixel (graphismes et textes nets, fichiers plus gros) ; 4:2:0 la garde pour quatre ; Automatique prend 4:4:4 dès la qualité 90</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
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
        <translation>FICHIER -&gt; HEIC</translation>
    </message>
    <message>
        <source>Lossless HEIC quality</source>
        <translation>Qualité HEIC sans perte</translation>
    </message>
    <message>
        <source>Enable lossless compression for HEIC</source>
        <translation>Activer la compression sans perte pour HEIC</translation>
    </message>
    <message>
        <source>HEIC quality (0-100)</source>
        <translation>Qualité HEIC (0-100)</translation>
    </message>
    <message>
        <source>HEIC quality</source>
        <translation>Qualité HEIC</translation>
    </message>
    <message>
        <source>Quality of HEIC files when lossless compression is off</source>
        <translation>Qualité des fichiers HEIC sans compression sans perte</translation>
    </message>
    <message>
        <source>FILE -&gt; WEBP</source>
        <translation>FICHIER -&gt; WEBP</translation>
    </message>
    <message>
        <source>Lossless WebP</source>
        <translation>WebP sans perte</translation>
    </message>
    <message>
        <source>Keep every pixel exactly; files are larger than lossy ones</source>
        <translation>Garder chaque pixel exactement ; les fichiers sont plus gros qu’avec perte</translation>
    </message>
    <message>
        <source>WebP quality (1-100)</source>
        <translation>Qualité WebP (1-100)</translation>
    </message>
    <message>
        <source>WebP quality</source>
        <translation>Qualité WebP</translation>
    </message>
    <message>
        <source>Quality of lossy WebP files; with lossless on, the effort spent on smaller files</source>
        <translation>Qualité des fichiers WebP avec perte ; sans perte, l’effort consacré à des fichiers plus petits</translation>
    </message>
    <message>
        <source>FILE -&gt; TIFF</source>
        <translation>FICHIER -&gt; TIFF</translation>
    </message>
    <message>
        <source>TIFF compression</source>
        <translation>Compression TIFF</translation>
    </message>
    <message>
        <source>Deflate makes the smallest files, LZW is read by older programs, none is fastest to read</source>
        <translation>Deflate donne les plus petits fichiers, LZW est lu par les anciens programmes, Aucune est la plus rapide à lire</translation>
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
        <translation>Aucune</translation>
    </message>
    <message>
        <source>FILE -&gt; AVIF</source>
        <translation>FICHIER -&gt; AVIF</translation>
    </message>
    <message>
        <source>AVIF quality (1-100)</source>
        <translation>Qualité AVIF (1-100)</translation>
    </message>
    <message>
        <source>AVIF quality</source>
        <translation>Qualité AVIF</translation>
    </message>
    <message>
        <source>Quality of written AVIF files; higher keeps more detail in larger files</source>
        <translation>Qualité des fichiers AVIF écrits ; plus haute, elle garde plus de détails dans des fichiers plus gros</translation>
    </message>
    <message>
        <source>AVIF encoder speed (0-10)</source>
        <translation>Vitesse de l’encodeur AVIF (0-10)</translation>
    </message>
    <message>
        <source>AVIF encoder speed</source>
        <translation>Vitesse de l’encodeur AVIF</translation>
    </message>
    <message>
        <source>How fast AVIF files are encoded; slower finds smaller files of the same quality</source>
        <translation>Vitesse d’encodage des fichiers AVIF ; plus lent trouve des fichiers plus petits de même qualité</translation>
    </message>
    <message>
        <source>FILE -&gt; JPEG XL</source>
        <translation>FICHIER -&gt; JPEG XL</translation>
    </message>
    <message>
        <source>Lossless JPEG XL</source>
        <translation>JPEG XL sans perte</translation>
    </message>
    <message>
        <source>Keep every pixel; a JPEG is recompressed so that the original can be rebuilt bit for bit</source>
        <translation>Garder chaque pixel ; un JPEG est recompressé de sorte que l’original puisse être reconstruit bit à bit</translation>
    </message>
    <message>
        <source>JPEG XL quality (1-100)</source>
        <translation>Qualité JPEG XL (1-100)</translation>
    </message>
    <message>
        <source>JPEG XL quality</source>
        <translation>Qualité JPEG XL</translation>
    </message>
    <message>
        <source>Quality of JPEG XL files when lossless is off</source>
        <translation>Qualité des fichiers JPEG XL quand le mode sans perte est désactivé</translation>
    </message>
    <message>
        <source>FILE -&gt; M4A</source>
        <translation>FICHIER -&gt; M4A</translation>
    </message>
    <message>
        <source>AAC bit rate (32-512 kbps)</source>
        <translation>Débit AAC (32-512 kbit/s)</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>Débit AAC</translation>
    </message>
    <message>
        <source>Kilobits per second of M4A (AAC) files with two channels; one channel gets half, more channels as much each</source>
        <translation>Kilobits par seconde des fichiers M4A (AAC) à deux canaux ; un canal en reçoit la moitié, chaque canal de plus autant</translation>
    </message>
    <message>
        <source>EVERY FILE</source>
        <translation>TOUS LES FICHIERS</translation>
    </message>
    <message>
        <source>Keep file dates</source>
        <translation>Garder les dates</translation>
    </message>
    <message>
        <source>Give each converted file the modification date of its source</source>
        <translation>Donner à chaque fichier converti la date de modification de sa source</translation>
    </message>
    <message>
        <source>Originals to the Trash</source>
        <translation>Originaux à la corbeille</translation>
    </message>
    <message>
        <source>Move each original to the Trash once its output is written and reads back whole; &quot;Undo last run&quot; brings it back</source>
        <translation>Mettre chaque original à la corbeille dès que sa sortie est écrite et se relit entière ; « Annuler la dernière conversion » le ramène</translation>
    </message>
    <message>
        <source>Simultaneous conversions (1-64)</source>
        <translation>Conversions simultanées (1-64)</translation>
    </message>
    <message>
        <source>Simultaneous conversions</source>
        <translation>Conversions simultanées</translation>
    </message>
    <message>
        <source>How many files convert at once; 1 converts them one after another in list order</source>
        <translation>Nombre de fichiers convertis à la fois ; 1 les convertit l’un après l’autre dans l’ordre de la liste</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
    </message>
    <message>
        <source>WHERE OUTPUTS GO</source>
        <translation>OÙ VONT LES SORTIES</translation>
    </message>
    <message>
        <source>Where outputs go</source>
        <translation>Où vont les sorties</translation>
    </message>
    <message>
        <source>Where each converted file is written; the tip of a file in the list shows its output</source>
        <translation>Où chaque fichier converti est écrit ; l’infobulle d’un fichier de la liste montre sa sortie</translation>
    </message>
    <message>
        <source>Into the export folder</source>
        <translation>Dans le dossier d’export</translation>
    </message>
    <message>
        <source>Beside each source</source>
        <translation>À côté de chaque source</translation>
    </message>
    <message>
        <source>Into a sub-folder beside each source</source>
        <translation>Dans un sous-dossier à côté de chaque source</translation>
    </message>
    <message>
        <source>Into the export folder, keeping the folders&apos; tree</source>
        <translation>Dans le dossier d’export, arborescence gardée</translation>
    </message>
    <message>
        <source>Sub-folder name</source>
        <translation>Nom du sous-dossier</translation>
    </message>
    <message>
        <source>The folder made beside each source when outputs go into a sub-folder</source>
        <translation>Le dossier créé à côté de chaque source quand les sorties vont dans un sous-dossier</translation>
    </message>
    <message>
        <source>Converted</source>
        <translation>Converti</translation>
    </message>
    <message>
        <source>A NAME THAT EXISTS</source>
        <translation>UN NOM QUI EXISTE</translation>
    </message>
    <message>
        <source>When an output&apos;s name exists</source>
        <translation>Quand le nom d’une sortie existe</translation>
    </message>
    <message>
        <source>What happens when a file of the output&apos;s name is there already</source>
        <translation>Ce qui se passe quand un fichier du nom de la sortie existe déjà</translation>
    </message>
    <message>
        <source>Number the new file: photo (1).jpeg</source>
        <translation>Numéroter : photo (1).jpeg</translation>
    </message>
    <message>
        <source>Skip the file</source>
        <translation>Ignorer le fichier</translation>
    </message>
    <message>
        <source>Replace it; the old file goes to the Trash</source>
        <translation>Le remplacer ; l’ancien fichier va à la corbeille</translation>
    </message>
    <message>
        <source>FOLDERS ADDED</source>
        <translation>DOSSIERS AJOUTÉS</translation>
    </message>
    <message>
        <source>Sub-folder levels (1-64, 64 = all)</source>
        <translation>Niveaux de sous-dossiers (1-64, 64 = tous)</translation>
    </message>
    <message>
        <source>Levels of sub-folders taken from a folder added</source>
        <translation>Niveaux de sous-dossiers pris d’un dossier ajouté</translation>
    </message>
    <message>
        <source>1 takes the files directly inside a folder that is added; each step takes one level of sub-folders more. Hidden folders and links that lead out of the folder are passed over</source>
        <translation>1 prend les fichiers directement dans un dossier ajouté ; chaque cran prend un niveau de sous-dossiers de plus. Les dossiers cachés et les liens qui sortent du dossier sont ignorés</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>APPLICATION</source>
        <translation>APPLICATION</translation>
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
        <translation>Version du serveur</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnue</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Vérification…</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Rechercher les mises à jour</translation>
    </message>
    <message>
        <source>Checking for updates</source>
        <translation>Recherche de mises à jour</translation>
    </message>
    <message>
        <source>Explorer</source>
        <translation>Gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation>Vider le cache</translation>
    </message>
    <message>
        <source>Ignore completed</source>
        <translation>Ignorer les terminés</translation>
    </message>
    <message>
        <source>Ignore format error</source>
        <translation>Ignorer les erreurs de format</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Préréglage</translation>
    </message>
    <message>
        <source>Sets the target format and the file, size and placement settings to those of a saved preset</source>
        <translation>Règle le format cible et les réglages de fichier, de taille et d&apos;emplacement sur ceux d&apos;un préréglage enregistré</translation>
    </message>
    <message>
        <source>Presets: a target format with its settings, resize and where outputs go</source>
        <translation>Préréglages : un format cible avec ses réglages, la taille et l&apos;emplacement des fichiers produits</translation>
    </message>
    <message>
        <source>Preset actions</source>
        <translation>Actions des préréglages</translation>
    </message>
    <message>
        <source>Save the settings shown as a preset, rename or delete the preset, restore the built-in presets</source>
        <translation>Enregistrer les réglages affichés comme préréglage, renommer ou supprimer le préréglage, rétablir les préréglages fournis</translation>
    </message>
    <message>
        <source>Save, rename or delete presets</source>
        <translation>Enregistrer, renommer ou supprimer des préréglages</translation>
    </message>
    <message>
        <source>☰</source>
        <translation>☰</translation>
    </message>
    <message>
        <source>ℹ ICO keeps its own sizes: the resize is not applied to icons.</source>
        <translation>ℹ ICO garde ses propres tailles : les icônes ne sont pas redimensionnées.</translation>
    </message>
    <message>
        <source>Opus bit rate (16-256 kbps)</source>
        <translation>Débit Opus (16-256 kbit/s)</translation>
    </message>
    <message>
        <source>Opus bit rate</source>
        <translation>Débit Opus</translation>
    </message>
    <message>
        <source>Kilobits per second of Opus files with one or two channels; more channels get half of it each. 64 suits speech, 128 music</source>
        <translation>Kilobits par seconde des fichiers Opus à un ou deux canaux ; les canaux supplémentaires en reçoivent chacun la moitié. 64 convient à la parole, 128 à la musique</translation>
    </message>
    <message>
        <source>Check each output</source>
        <translation>Vérifier chaque fichier produit</translation>
    </message>
    <message>
        <source>Decode each output again before it is put in place; one that does not decode whole, to its size or length, is an error and is not kept</source>
        <translation>Décoder à nouveau chaque fichier produit avant de le mettre en place ; celui qui ne se décode pas entier, à sa taille ou à sa durée, est une erreur et n&apos;est pas gardé</translation>
    </message>
</context>
<context>
    <name>HistView</name>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>✖️ Clear History</source>
        <translation>✖️ Vider l’historique</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>checking...</source>
        <translation>vérification…</translation>
    </message>
    <message>
        <source>: cannot reach the update service: </source>
        <translation> : le service de mise à jour est injoignable : </translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About Formshift</source>
        <translation>À propos de Formshift</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Parameters you can use</source>
        <translation>Paramètres utilisables</translation>
    </message>
    <message>
        <source>/help - shows this dialog</source>
        <translation>/help - affiche cette boîte de dialogue</translation>
    </message>
    <message>
        <source>/convertnow - Starts conversion without user interaction</source>
        <translation>/convertnow - Lance la conversion sans intervention</translation>
    </message>
    <message>
        <source>/background - Hides the userinterface, converts in the background, then closes program</source>
        <translation>/background - Masque l’interface, convertit en arrière-plan, puis ferme le programme</translation>
    </message>
    <message>
        <source>/from FILETYPE - the file type to convert from</source>
        <translation>/from TYPE - le type de fichier à convertir</translation>
    </message>
    <message>
        <source>/to FILETYPE - convert to filetype</source>
        <translation>/to TYPE - convertir vers ce type de fichier</translation>
    </message>
    <message>
        <source>/directory PATH - give the path to the directory</source>
        <translation>/directory CHEMIN - donne le chemin du dossier</translation>
    </message>
    <message>
        <source>filename - File to convert</source>
        <translation>nom de fichier - fichier à convertir</translation>
    </message>
    <message>
        <source>Usage: formshift [SWITCH]... [FILE]...

</source>
        <translation>Utilisation : formshift [OPTION]... [FICHIER]...

</translation>
    </message>
    <message>
        <source>; for --from also: </source>
        <translation> ; pour --from aussi : </translation>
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

Une conversion en arrière-plan (--convertnow --background) affiche une ligne par
fichier en échec, avec la raison ; sur un terminal aussi sa progression et un bilan.
Code de sortie : 0 quand chaque fichier a été converti ou ignoré car sa sortie
existe, 1 quand un fichier a échoué (pour --dry-run : échouerait), 2 quand la ligne
de commande est inutilisable. --undo-last finit par 0 quand tout a été annulé,
1 sinon.
</translation>
    </message>
    <message>
        <source>--memory-budget MB - what the files converting at once may take together
</source>
        <translation>--memory-budget Mo - ce que les fichiers convertis en même temps peuvent occuper
</translation>
    </message>
    <message>
        <source>--webp-quality N - WebP files written at quality N (1-100)
</source>
        <translation>--webp-quality N - fichiers WebP écrits en qualité N (1-100)
</translation>
    </message>
    <message>
        <source>--webp-lossless - WebP files written lossless
</source>
        <translation>--webp-lossless - fichiers WebP écrits sans perte
</translation>
    </message>
    <message>
        <source>--tiff-compression deflate|lzw|none - how TIFF files are compressed
</source>
        <translation>--tiff-compression deflate|lzw|none - compression des fichiers TIFF
</translation>
    </message>
    <message>
        <source>--avif-quality N - quality of AVIF files, 1-100 (80)
</source>
        <translation>--avif-quality N - qualité des fichiers AVIF, 1-100 (80)
</translation>
    </message>
    <message>
        <source>--avif-speed N - AVIF encoder speed, 0 slowest to 10 fastest (6)
</source>
        <translation>--avif-speed N - vitesse de l&apos;encodeur AVIF, de 0 (lent) à 10 (rapide) (6)
</translation>
    </message>
    <message>
        <source>--jxl-quality N - quality of JPEG XL files, 1-100 (90)
</source>
        <translation>--jxl-quality N - qualité des fichiers JPEG XL, 1-100 (90)
</translation>
    </message>
    <message>
        <source>--jxl-lossless on|off - lossless JPEG XL; a JPEG can then be rebuilt bit for bit
</source>
        <translation>--jxl-lossless on|off - JPEG XL sans perte ; un JPEG peut alors être reconstruit
    bit à bit
</translation>
    </message>
    <message>
        <source>--place folder|beside|subfolder[:NAME]|mirror - where outputs go: the export
    folder (folder), each source&apos;s folder (beside), a sub-folder there (subfolder,
    named &quot;Converted&quot; unless NAME), or the export folder keeping the tree below
    each folder named on the command line (mirror)
</source>
        <translation>--place folder|beside|subfolder[:NOM]|mirror - où vont les sorties : le dossier
    d&apos;export (folder), le dossier de chaque source (beside), un sous-dossier de
    celui-ci (subfolder, nommé &quot;Converted&quot; sauf NOM), ou le dossier d&apos;export en
    gardant l&apos;arborescence de chaque dossier nommé sur la ligne de commande (mirror)
</translation>
    </message>
    <message>
        <source>--existing number|skip|replace - an output&apos;s name that exists: number the new
    file &quot;photo (1).jpeg&quot;, skip the file, or replace it (the old file goes to
    the Trash); a run never writes over its own sources
</source>
        <translation>--existing number|skip|replace - le nom d&apos;une sortie existe : numéroter le nouveau
    fichier &quot;photo (1).jpeg&quot;, ignorer le fichier, ou le remplacer (l&apos;ancien va à la
    corbeille) ; une conversion n&apos;écrase jamais ses propres sources
</translation>
    </message>
    <message>
        <source>--recursive[=DEPTH] - folders named take DEPTH levels of sub-folders (1: the files
    directly inside; without DEPTH every level)
</source>
        <translation>--recursive[=PROFONDEUR] - les dossiers nommés prennent PROFONDEUR niveaux de
    sous-dossiers (1 : les fichiers directement dedans ; sans PROFONDEUR, tous)
</translation>
    </message>
    <message>
        <source>--resize none|N|WxH|WxH!|N% - pictures written to any image format but ICO
    get N pixels on their longest side, fit into W x H, are made exactly W x H,
    or N percent of their size; none keeps it (the stored setting applies
    when not given)
</source>
        <translation>--resize none|N|LxH|LxH!|N% - les images écrites dans tout format sauf ICO
    prennent N pixels sur leur plus grand côté, tiennent dans L x H, font exactement
    L x H, ou N pour cent de leur taille ; none la garde (sans cette option, le
    réglage enregistré s&apos;applique)
</translation>
    </message>
    <message>
        <source>--enlarge - a resize may make pictures larger; without it, a picture the size
    would enlarge keeps its own
</source>
        <translation>--enlarge - un redimensionnement peut agrandir les images ; sinon une image que la
    taille agrandirait garde la sienne
</translation>
    </message>
    <message>
        <source>--dry-run - prints each file&apos;s source, output and action, and writes nothing
</source>
        <translation>--dry-run - affiche la source, la sortie et l&apos;action de chaque fichier, sans rien
    écrire
</translation>
    </message>
    <message>
        <source>--jpeg-chroma auto|444|420 - JPEG colour for every pixel or every four; auto
    takes 444 from quality 90
</source>
        <translation>--jpeg-chroma auto|444|420 - couleur JPEG pour chaque pixel ou pour quatre ; auto
    prend 444 dès la qualité 90
</translation>
    </message>
    <message>
        <source>--aac-bitrate KBPS - bit rate of M4A (AAC) files for two channels, 32-512 (192)
</source>
        <translation>--aac-bitrate KBPS - débit des fichiers M4A (AAC) pour deux canaux, 32-512 (192)
</translation>
    </message>
    <message>
        <source>--opus-bitrate KBPS - bit rate of Opus files for up to two channels, 16-256 (128)
</source>
        <translation>--opus-bitrate KBPS - débit des fichiers Opus pour deux canaux au plus, 16-256 (128)
</translation>
    </message>
    <message>
        <source>--preset NAME - the target format and the file, size and placement settings of
    the preset saved as NAME in the window; switches after it override it, and
    it overrides those before it
</source>
        <translation>--preset NOM - le format cible et les réglages de fichier, de taille et d&apos;emplacement
    du préréglage enregistré sous NOM dans la fenêtre ; les options placées après
    l&apos;emportent sur lui, et lui sur celles placées avant
</translation>
    </message>
    <message>
        <source>--trash-originals - each original goes to the Trash once its output is written
    and reads back whole; never for a file that failed, was skipped or stopped
</source>
        <translation>--trash-originals - chaque original va à la corbeille dès que sa sortie est écrite
    et se relit entière ; jamais pour un fichier en échec, ignoré ou arrêté
</translation>
    </message>
    <message>
        <source>--resume --background - converts the files of a run that was killed, or ended
    by a crash or a power cut, that it did not get to, with its folder and formats
</source>
        <translation>--resume --background - convertit les fichiers qu&apos;une conversion tuée, ou arrêtée
    par un plantage ou une coupure de courant, n&apos;a pas atteints, avec son dossier
    et ses formats
</translation>
    </message>
    <message>
        <source>--undo-last - undoes the last run: removes the outputs it wrote that are
    unchanged since, puts back from the Trash the files it replaced and the
    originals it sent there, and names what it could not undo and why
</source>
        <translation>--undo-last - annule la dernière conversion : retire ses sorties inchangées depuis,
    ramène de la corbeille les fichiers remplacés et les originaux qu&apos;elle y a mis,
    et dit ce qu&apos;elle n&apos;a pas pu annuler et pourquoi
</translation>
    </message>
    <message>
        <source>

Every switch may also begin with &quot;--&quot;: --from png --to jpeg --directory DIR,
or --to=jpeg. After &quot;--&quot; every parameter is a file name.
</source>
        <translation>

Chaque option peut aussi commencer par &quot;--&quot; : --from png --to jpeg --directory DOSSIER,
ou --to=jpeg. Après &quot;--&quot;, chaque paramètre est un nom de fichier.
</translation>
    </message>
    <message>
        <source>--help, -h - shows this text
--version - shows the version

FILETYPE: </source>
        <translation>--help, -h - affiche ce texte
--version - affiche la version

TYPE : </translation>
    </message>
    <message>
        <source>--no-check - outputs are put in place without being decoded again first; by
    default a picture that does not decode to its size, audio that does not last
    as long as its source or Base64 that does not decode to its source&apos;s bytes
    is an error and is not placed
</source>
        <translation>--no-check - les fichiers produits sont mis en place sans être décodés à nouveau ;
    sinon une image qui ne se décode pas à sa taille, un son qui ne dure pas autant
    que sa source ou un Base64 qui ne redonne pas les octets de sa source est une
    erreur et n&apos;est pas mis en place
</translation>
    </message>
</context>
<context>
    <name>TConsoleRun</name>
    <message>
        <source>not kept: </source>
        <translation>non conservé : </translation>
    </message>
    <message>
        <source>, beside their sources</source>
        <translation>, à côté de leurs sources</translation>
    </message>
    <message>
        <source>, into &quot;%1&quot; beside their sources</source>
        <translation>, dans « %1 » à côté de leurs sources</translation>
    </message>
    <message>
        <source>, into %1</source>
        <translation>, dans %1</translation>
    </message>
    <message>
        <source>unknown switch &quot;%1&quot;; formshift --help lists the switches</source>
        <translation>option inconnue « %1 » ; formshift --help liste les options</translation>
    </message>
    <message>
        <source>--directory needs the path of the export folder</source>
        <translation>--directory a besoin du chemin du dossier d’export</translation>
    </message>
    <message>
        <source>the export folder &quot;%1&quot; does not exist</source>
        <translation>le dossier d’export « %1 » n’existe pas</translation>
    </message>
    <message>
        <source>the export folder &quot;%1&quot; is not a folder</source>
        <translation>le dossier d’export « %1 » n’est pas un dossier</translation>
    </message>
    <message>
        <source>: holds no files to convert</source>
        <translation> : ne contient aucun fichier à convertir</translation>
    </message>
    <message>
        <source>: cannot be converted, as its name is not UTF-8 text; rename it to convert it</source>
        <translation> : ne peut pas être converti, car son nom n’est pas du texte UTF-8 ; renommez-le pour le convertir</translation>
    </message>
    <message>
        <source>: is a folder, not a file</source>
        <translation> : est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>: is not a regular file</source>
        <translation> : n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>: no such file</source>
        <translation> : fichier introuvable</translation>
    </message>
    <message>
        <source>no files to convert</source>
        <translation>aucun fichier à convertir</translation>
    </message>
    <message>
        <source>there is no run to resume</source>
        <translation>il n’y a aucune conversion à reprendre</translation>
    </message>
    <message>
        <source>the record of the last run cannot be read: %1</source>
        <translation>le journal de la dernière conversion est illisible : %1</translation>
    </message>
    <message>
        <source>the last run came to its end; there is nothing to resume</source>
        <translation>la dernière conversion est allée à son terme ; il n’y a rien à reprendre</translation>
    </message>
    <message>
        <source>the last run is still going (process %1)</source>
        <translation>la dernière conversion est toujours en cours (processus %1)</translation>
    </message>
    <message>
        <source>the last run ended before it recorded its files</source>
        <translation>la dernière conversion s’est terminée avant d’enregistrer ses fichiers</translation>
    </message>
    <message>
        <source>cannot create the data folder in %1</source>
        <translation>impossible de créer le dossier de données dans %1</translation>
    </message>
    <message>
        <source>no export folder for the background run; give one with --directory DIR</source>
        <translation>aucun dossier d’export pour la conversion en arrière-plan ; indiquez-en un avec --directory DOSSIER</translation>
    </message>
    <message>
        <source>cannot write into the export folder &quot;%1&quot;</source>
        <translation>impossible d’écrire dans le dossier d’export « %1 »</translation>
    </message>
    <message>
        <source>: skipped, as its extension does not name %1 (&quot;Ignore format error&quot; is off)</source>
        <translation> : ignoré, car son extension ne désigne pas %1 (« Ignorer les erreurs de format » est désactivé)</translation>
    </message>
    <message>
        <source>%1 of %2 converted</source>
        <translation>%1 sur %2 converti(s)</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>files</source>
        <translation>fichiers</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, %1 en échec</translation>
    </message>
    <message>
        <source>, %1 cancelled</source>
        <translation>, %1 annulé(s)</translation>
    </message>
    <message>
        <source>, %1 skipped</source>
        <translation>, %1 ignoré(s)</translation>
    </message>
    <message>
        <source>, %1 skipped as their outputs exist</source>
        <translation>, %1 ignoré(s) car leurs sorties existent</translation>
    </message>
    <message>
        <source>; stopped by SIG%1</source>
        <translation> ; arrêté par SIG%1</translation>
    </message>
    <message>
        <source>the data folder cannot be made, so there is no run to undo</source>
        <translation>le dossier de données ne peut pas être créé, il n’y a donc aucune conversion à annuler</translation>
    </message>
    <message>
        <source>not undone: </source>
        <translation>non annulé : </translation>
    </message>
</context>
<context>
    <name>TDesktopNotices</name>
    <message>
        <source>Open folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
</context>
<context>
    <name>TExportFolder</name>
    <message>
        <source> 📁 Select Path </source>
        <translation> 📁 Choisir le dossier </translation>
    </message>
    <message>
        <source>Choose export folder</source>
        <translation>Choisir le dossier d’export</translation>
    </message>
    <message>
        <source>Export folder </source>
        <translation>Dossier d’export </translation>
    </message>
    <message>
        <source> 📁 Export to: &quot;%1&quot; </source>
        <translation> 📁 Exporter vers : « %1 » </translation>
    </message>
</context>
<context>
    <name>TFileIntake</name>
    <message>
        <source>Listing %1…</source>
        <translation>Liste de %1…</translation>
    </message>
    <message>
        <source>Listing %1: %2 files</source>
        <translation>Liste de %1 : %2 fichiers</translation>
    </message>
    <message>
        <source>These files cannot be converted, as their names are not UTF-8 text; rename them to convert them:
</source>
        <translation>Ces fichiers ne peuvent pas être convertis, car leurs noms ne sont pas du texte UTF-8 ; renommez-les pour les convertir :
</translation>
    </message>
</context>
<context>
    <name>TFileListBox</name>
    <message>
        <source>%1 File</source>
        <translation>Fichier %1</translation>
    </message>
    <message>
        <source>Remove this file from the list (Delete)</source>
        <translation>Retirer ce fichier de la liste (Suppr)</translation>
    </message>
    <message>
        <source>Convert this file to a file of your choice (Ctrl+S)</source>
        <translation>Convertir ce fichier en un fichier de votre choix (Ctrl+S)</translation>
    </message>
</context>
<context>
    <name>TFormshift</name>
    <message>
        <source>Export folder</source>
        <translation>Dossier d’export</translation>
    </message>
    <message>
        <source>Open files</source>
        <translation>Ouvrir des fichiers</translation>
    </message>
    <message>
        <source>Convert to</source>
        <translation>Convertir vers</translation>
    </message>
    <message>
        <source>Written to </source>
        <translation>Écrit dans </translation>
    </message>
    <message>
        <source>Not undone, and left as it is:
</source>
        <translation>Non annulé, et laissé tel quel :
</translation>
    </message>
    <message>
        <source>%1 File (*%2)</source>
        <translation>Fichier %1 (*%2)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Convert from </source>
        <translation>Convertir depuis </translation>
    </message>
    <message>
        <source>Convert to </source>
        <translation>Convertir vers </translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Convertir depuis</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>no export folder for the background run, and the display cannot be reached; give one with --directory DIR</source>
        <translation>aucun dossier d’export pour la conversion en arrière-plan, et l’écran est injoignable ; indiquez-en un avec --directory DOSSIER</translation>
    </message>
    <message>
        <source>no export folder was chosen; nothing was converted</source>
        <translation>aucun dossier d’export choisi ; rien n’a été converti</translation>
    </message>
    <message>
        <source>The last run cannot be resumed: </source>
        <translation>La dernière exécution ne peut pas être reprise : </translation>
    </message>
    <message>
        <source>The last run could not be marked as dismissed, so it will be offered again: </source>
        <translation>La dernière exécution n&apos;a pas pu être marquée comme ignorée ; elle sera proposée de nouveau : </translation>
    </message>
    <message>
        <source>Nothing was converted: the resize size cannot be acted on (%1). Correct it, or empty the field to keep the pictures&apos; sizes (Settings, Conversion).</source>
        <translation>Rien n&apos;a été converti : la taille n&apos;est pas utilisable (%1). Corrigez-la, ou videz le champ pour garder la taille des images (Paramètres, Conversion).</translation>
    </message>
</context>
<context>
    <name>THandOver</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>Cannot write the hand-over list in %1: %2</source>
        <translation>Impossible d’écrire la liste de transfert dans %1 : %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>The hand-over folder %1 holds no free name</source>
        <translation>Le dossier de transfert %1 n’a plus de nom libre</translation>
    </message>
</context>
<context>
    <name>THistView</name>
    <message>
        <source>Export folder history</source>
        <translation>Historique des dossiers d’export</translation>
    </message>
    <message>
        <source>Recent export folders</source>
        <translation>Dossiers d’export récents</translation>
    </message>
    <message>
        <source>No export folders yet.
The folders you convert into are listed here.</source>
        <translation>Aucun dossier d’export pour l’instant.
Les dossiers dans lesquels vous convertissez sont listés ici.</translation>
    </message>
</context>
<context>
    <name>TIniDocument</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
</context>
<context>
    <name>TModifyProgress</name>
    <message>
        <source>Needs memory</source>
        <translation>Attend la mémoire</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En attente</translation>
    </message>
    <message>
        <source>Converting %1%</source>
        <translation>Conversion %1%</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Réussi</translation>
    </message>
    <message>
        <source>Format error</source>
        <translation>Erreur de format</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>Erreur !</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Annulé</translation>
    </message>
    <message>
        <source>Skipped: exists</source>
        <translation>Ignoré : existe</translation>
    </message>
    <message>
        <source>Undone</source>
        <translation>Annulé</translation>
    </message>
</context>
<context>
    <name>TPlannedOutput</name>
    <message>
        <source>Not converted: no converter for this pair of formats</source>
        <translation>Non converti : aucun convertisseur pour cette paire de formats</translation>
    </message>
    <message>
        <source>Output: </source>
        <translation>Sortie : </translation>
    </message>
    <message>
        <source>Output: %1 (%2 is taken)</source>
        <translation>Sortie : %1 (%2 est pris)</translation>
    </message>
    <message>
        <source>Skipped: %1 exists</source>
        <translation>Ignoré : %1 existe</translation>
    </message>
    <message>
        <source>Output: %1, replacing the file there, which goes to the Trash</source>
        <translation>Sortie : %1, remplace le fichier présent, qui va à la corbeille</translation>
    </message>
    <message>
        <source>Not converted: </source>
        <translation>Non converti : </translation>
    </message>
</context>
<context>
    <name>TPresetPicker</name>
    <message>
        <source>&amp;Save as preset…</source>
        <translation>&amp;Enregistrer comme préréglage…</translation>
    </message>
    <message>
        <source>&amp;Rename preset…</source>
        <translation>&amp;Renommer le préréglage…</translation>
    </message>
    <message>
        <source>&amp;Delete preset…</source>
        <translation>&amp;Supprimer le préréglage…</translation>
    </message>
    <message>
        <source>Restore &amp;built-in presets…</source>
        <translation>Rétablir les préréglages &amp;fournis…</translation>
    </message>
    <message>
        <source>No preset</source>
        <translation>Aucun préréglage</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>
Presets are not saved until it can be read.</source>
        <translation>
Les préréglages ne sont pas enregistrés tant qu&apos;il ne peut pas être lu.</translation>
    </message>
    <message>
        <source>Name of the preset:</source>
        <translation>Nom du préréglage :</translation>
    </message>
    <message>
        <source>
Name of the preset:</source>
        <translation>
Nom du préréglage :</translation>
    </message>
    <message>
        <source>The preset is not saved: the resize size &quot;%1&quot; cannot be acted on (%2).</source>
        <translation>Le préréglage n&apos;est pas enregistré : la taille « %1 » n&apos;est pas utilisable (%2).</translation>
    </message>
    <message>
        <source>Save as preset</source>
        <translation>Enregistrer comme préréglage</translation>
    </message>
    <message>
        <source>A preset needs a name.
Name of the preset:</source>
        <translation>Un préréglage a besoin d&apos;un nom.
Nom du préréglage :</translation>
    </message>
    <message>
        <source>Replace the preset &quot;%1&quot; with the settings shown now?</source>
        <translation>Remplacer le préréglage « %1 » par les réglages affichés ?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Rename preset</source>
        <translation>Renommer le préréglage</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;? It cannot be brought back.</source>
        <translation>Supprimer le préréglage « %1 » ? Il ne pourra pas être récupéré.</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;? It came with Formshift: &quot;Restore built-in presets&quot; brings it back.</source>
        <translation>Supprimer le préréglage « %1 » ? Il est fourni avec Formshift : « Rétablir les préréglages fournis » le ramène.</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>Supprimer le préréglage</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>The built-in presets are all there, as they came.</source>
        <translation>Les préréglages fournis sont tous là, tels qu&apos;ils sont venus.</translation>
    </message>
    <message>
        <source>Restore built-in presets</source>
        <translation>Rétablir les préréglages fournis</translation>
    </message>
    <message>
        <source>Set %1 back to how they came with Formshift? The changes made to them are lost; your own presets stay as they are.</source>
        <translation>Remettre %1 tels qu&apos;ils sont venus avec Formshift ? Leurs modifications sont perdues ; vos propres préréglages restent tels quels.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Rétablir</translation>
    </message>
</context>
<context>
    <name>TPresets</name>
    <message>
        <source>A preset needs a name.</source>
        <translation>Un préréglage a besoin d&apos;un nom.</translation>
    </message>
    <message>
        <source>There is a preset named &quot;%1&quot; already.</source>
        <translation>Il existe déjà un préréglage nommé « %1 ».</translation>
    </message>
    <message>
        <source>Web JPEG 1920 px</source>
        <translation>JPEG pour le Web 1920 px</translation>
    </message>
    <message>
        <source>Lossless archive (JPEG XL)</source>
        <translation>Archive sans perte (JPEG XL)</translation>
    </message>
    <message>
        <source>Phone-friendly (HEIC)</source>
        <translation>Pour téléphone (HEIC)</translation>
    </message>
    <message>
        <source>Podcast (Opus 64 kb/s)</source>
        <translation>Podcast (Opus 64 kb/s)</translation>
    </message>
</context>
<context>
    <name>TResumeOffer</name>
    <message>
        <source>, started %1,</source>
        <translation>, commencée le %1,</translation>
    </message>
    <message>
        <source>1 of %1 files was not converted</source>
        <translation>1 fichier sur %1 n&apos;a pas été converti</translation>
    </message>
    <message>
        <source>%1 of %2 files were not converted</source>
        <translation>%1 fichiers sur %2 n&apos;ont pas été convertis</translation>
    </message>
    <message>
        <source>⚠ The last run%1 was cut short (ended by a kill, a crash or a power cut): %2.</source>
        <translation>⚠ La dernière exécution%1 a été interrompue (arrêt forcé, plantage ou coupure de courant) : %2.</translation>
    </message>
    <message>
        <source>Last run cut short</source>
        <translation>Dernière exécution interrompue</translation>
    </message>
    <message>
        <source>⟳ Resume</source>
        <translation>⟳ Reprendre</translation>
    </message>
    <message>
        <source>Resume the last run</source>
        <translation>Reprendre la dernière exécution</translation>
    </message>
    <message>
        <source>Converts the files the run did not get to, into its folder, with its formats and its placement</source>
        <translation>Convertit les fichiers que l&apos;exécution n&apos;a pas traités, dans son dossier, avec ses formats et son emplacement</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Leaves the run as it ended; what it wrote can still be undone</source>
        <translation>Laisse l&apos;exécution telle qu&apos;elle a fini ; ce qu&apos;elle a écrit peut encore être annulé</translation>
    </message>
</context>
<context>
    <name>TRunControls</name>
    <message>
        <source>🢂 Convert All</source>
        <translation>🢂 Tout convertir</translation>
    </message>
    <message>
        <source>🕑 Converting</source>
        <translation>🕑 Conversion</translation>
    </message>
    <message>
        <source>↶ Undo last run</source>
        <translation>↶ Annuler</translation>
    </message>
    <message>
        <source>Undo last run</source>
        <translation>Annuler la dernière conversion</translation>
    </message>
    <message>
        <source>Removes the outputs of the last run that are unchanged since and puts back from the Trash the files it replaced and the originals it moved</source>
        <translation>Retire les sorties de la dernière conversion restées inchangées et ramène de la corbeille les fichiers remplacés et les originaux déplacés</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Convert all</source>
        <translation>Tout convertir</translation>
    </message>
</context>
<context>
    <name>TRunNotice</name>
    <message>
        <source>1 file</source>
        <translation>1 fichier</translation>
    </message>
    <message>
        <source> files</source>
        <translation> fichiers</translation>
    </message>
    <message>
        <source>Converting </source>
        <translation>Conversion de </translation>
    </message>
    <message>
        <source>converted</source>
        <translation>converti(s)</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>en échec</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêté(s)</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>ignoré(s)</translation>
    </message>
    <message>
        <source>Nothing converted</source>
        <translation>Rien n’a été converti</translation>
    </message>
    <message>
        <source>In </source>
        <translation>Dans </translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>et %1 de plus</translation>
    </message>
</context>
<context>
    <name>TRunTally</name>
    <message>
        <source>%1 converted</source>
        <translation>%1 converti(s)</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 en échec</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 arrêté(s)</translation>
    </message>
    <message>
        <source>%1 skipped</source>
        <translation>%1 ignoré(s)</translation>
    </message>
    <message>
        <source>1 skipped, as its output exists</source>
        <translation>1 ignoré, car sa sortie existe</translation>
    </message>
    <message>
        <source>%1 skipped, as their outputs exist</source>
        <translation>%1 ignorés, car leurs sorties existent</translation>
    </message>
    <message>
        <source>Nothing converted</source>
        <translation>Rien n’a été converti</translation>
    </message>
</context>
<context>
    <name>TRunningCopies</name>
    <message>
        <source>Cannot list %1</source>
        <translation>Impossible de lister %1</translation>
    </message>
    <message>
        <source>Cannot delete %1</source>
        <translation>Impossible de supprimer %1</translation>
    </message>
</context>
<context>
    <name>TSettingsBinding</name>
    <message>
        <source>Cannot write %1</source>
        <translation>Impossible d’écrire %1</translation>
    </message>
</context>
<context>
    <name>TSettingsPanel</name>
    <message>
        <source>
Keeps every sample: the picture is stored as RGB without chroma subsampling (4:4:4), which most desktop viewers read and some older viewers and phones do not.</source>
        <translation>
Garde chaque échantillon : l’image est stockée en RVB sans sous-échantillonnage de la chrominance (4:4:4), que la plupart des visionneuses lisent, mais pas certaines anciennes visionneuses ni certains téléphones.</translation>
    </message>
</context>
<context>
    <name>TTextLines</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>Impossible de lire %1 : %2</translation>
    </message>
</context>
<context>
    <name>TTypes</name>
    <message>
        <source>Formats</source>
        <translation>Formats</translation>
    </message>
</context>
<context>
    <name>TUndoReport</name>
    <message>
        <source>Undone: 1 file</source>
        <translation>Annulé : 1 fichier</translation>
    </message>
    <message>
        <source>Undone: %1 files</source>
        <translation>Annulé : %1 fichiers</translation>
    </message>
    <message>
        <source>, %1 not undone</source>
        <translation>, %1 non annulé(s)</translation>
    </message>
    <message>
        <source>, %1 undone before</source>
        <translation>, %1 déjà annulé(s)</translation>
    </message>
    <message>
        <source>, 1 empty folder removed</source>
        <translation>, 1 dossier vide supprimé</translation>
    </message>
    <message>
        <source>, %1 empty folders removed</source>
        <translation>, %1 dossiers vides supprimés</translation>
    </message>
</context>
<context>
    <name>TUpdateCheck</name>
    <message>
        <source>Updates of Formshift come from the package manager of your system, with the rest of its software.</source>
        <translation>Les mises à jour de Formshift viennent du gestionnaire de paquets de votre système, avec le reste de ses logiciels.</translation>
    </message>
    <message>
        <source>The update service names no checksum for this download: it comes over HTTPS but will not be checked against a checksum.</source>
        <translation>Le service de mise à jour n’indique aucune somme de contrôle pour ce téléchargement : il arrive par HTTPS mais ne sera pas vérifié.</translation>
    </message>
    <message>
        <source>The installer %1 could not be started.</source>
        <translation>Le programme d’installation %1 n’a pas pu être lancé.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnue</translation>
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
        <translation>Spécial</translation>
    </message>
    <message>
        <source>Misc</source>
        <translation>Divers</translation>
    </message>
    <message>
        <source></source>
        <translation></translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source></source>
        <translation></translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Fichiers audio</translation>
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
        <translation>Le son de tout autre fichier audio que FFmpeg lit (WMA, AAC, APE, WavPack, ...) ou d’une vidéo</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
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
    <name>QObject</name>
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
    <name>ShowDialog</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
</context>
<context>
    <name>TUninstallOptions</name>
    <message>
        <source>Available Parameters:<byte value="xd"/><byte value="xd"/>------------------------<byte value="xd"/>-help -&gt; Shows this information<byte value="xd"/>-start -&gt; Starts the uninstallation as soon as the window opens<byte value="xd"/>-silent -&gt; Uninstalls the program in the background with no window<byte value="xd"/>-closeafterfinish -&gt; Closes the uninstaller when the uninstallation has finished<byte value="xd"/>-keepappdata -&gt; Keeps the application&apos;s data folder<byte value="xd"/>-ad -&gt; Deletes the uninstaller itself when its window closes<byte value="xd"/>-r &lt;filename&gt; -&gt; Reads this install report<byte value="xd"/></source>
        <translation>Paramètres disponibles :<byte value="xd"/><byte value="xd"/>------------------------<byte value="xd"/>-help -&gt; Affiche ces informations<byte value="xd"/>-start -&gt; Lance la désinstallation dès que la fenêtre s&apos;ouvre<byte value="xd"/>-silent -&gt; Désinstalle le programme en arrière-plan, sans fenêtre<byte value="xd"/>-closeafterfinish -&gt; Ferme le désinstalleur une fois la désinstallation terminée<byte value="xd"/>-keepappdata -&gt; Garde le dossier de données de l&apos;application<byte value="xd"/>-ad -&gt; Supprime le désinstalleur lui-même à la fermeture de sa fenêtre<byte value="xd"/>-r &lt;fichier&gt; -&gt; Lit ce rapport d&apos;installation<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>TUninstaller</name>
    <message>
        <source>Uninstaller</source>
        <translation>Désinstallation</translation>
    </message>
    <message>
        <source>Welcome to the %1 uninstaller</source>
        <translation>Bienvenue dans la désinstallation de %1</translation>
    </message>
    <message>
        <source>This application will help you uninstall this program from your computer and automatically remove any leftover files. To continue press Uninstall.</source>
        <translation>Cette application vous aide à désinstaller ce programme de votre ordinateur et supprime automatiquement les fichiers restants. Pour continuer, appuyez sur Désinstaller.</translation>
    </message>
    <message>
        <source>Remove leftover program data</source>
        <translation>Supprimer les données restantes du programme</translation>
    </message>
    <message>
        <source>The following processes need to be closed</source>
        <translation>Les processus suivants doivent être fermés</translation>
    </message>
    <message>
        <source>The following processes are keeping the uninstallation from continuing. Please save any work you may have, and close them.</source>
        <translation>Les processus suivants empêchent la désinstallation de continuer. Enregistrez votre travail et fermez-les.</translation>
    </message>
    <message>
        <source>Terminate All</source>
        <translation>Tout arrêter</translation>
    </message>
    <message>
        <source>Uninstalling....</source>
        <translation>Désinstallation…</translation>
    </message>
    <message>
        <source>Uninstall progress</source>
        <translation>Progression de la désinstallation</translation>
    </message>
    <message>
        <source>The program has been uninstalled!</source>
        <translation>Le programme a été désinstallé !</translation>
    </message>
    <message>
        <source>The program has been removed from your computer successfully!</source>
        <translation>Le programme a bien été supprimé de votre ordinateur !</translation>
    </message>
    <message>
        <source>We could not uninstall the program</source>
        <translation>Nous n’avons pas pu désinstaller le programme</translation>
    </message>
    <message>
        <source>Try checking if any of the files are open and close them if they are. You can then try to uninstall the program again. If it still doesn&apos;t work, please restart your computer and try again.</source>
        <translation>Vérifiez si des fichiers sont ouverts et fermez-les. Essayez ensuite de désinstaller à nouveau le programme. Si cela ne fonctionne toujours pas, redémarrez l’ordinateur et réessayez.</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1 could not be asked to close: %2. Close it yourself, then press Uninstall.</source>
        <translation>%1 n’a pas pu être invité à se fermer : %2. Fermez-le vous-même, puis appuyez sur Désinstaller.</translation>
    </message>
    <message>
        <source>Asking %1 to close…</source>
        <translation>Demande de fermeture à %1…</translation>
    </message>
    <message>
        <source>%1 has closed. Press Uninstall to continue.</source>
        <translation>%1 s’est fermé. Appuyez sur Désinstaller pour continuer.</translation>
    </message>
    <message>
        <source>%1 is still running. Save your work in it and close it, or press Terminate All again.</source>
        <translation>%1 tourne encore. Enregistrez votre travail et fermez-le, ou appuyez de nouveau sur Tout arrêter.</translation>
    </message>
    <message>
        <source>The removal is under way and cannot be stopped halfway. The window can be closed once it has finished.</source>
        <translation>La suppression est en cours et ne peut pas être arrêtée à mi-chemin. La fenêtre pourra être fermée une fois terminée.</translation>
    </message>
</context>
<context>
    <name>TUninstallerApp</name>
    <message>
        <source>The uninstaller cannot start as there is no install report file available</source>
        <translation>La désinstallation ne peut pas démarrer, car aucun rapport d’installation n’est disponible</translation>
    </message>
    <message>
        <source>The install report is not a regular file of at most 4 MiB, so it cannot be read: </source>
        <translation>Le rapport d’installation n’est pas un fichier ordinaire d’au plus 4 Mio, il ne peut donc pas être lu : </translation>
    </message>
    <message>
        <source>The installer report version is mismatched. Installation cannot continue</source>
        <translation>La version du rapport d’installation ne correspond pas. L’installation ne peut pas continuer</translation>
    </message>
    <message>
        <source>The install report cannot be used, so nothing was removed: </source>
        <translation>Le rapport d’installation est inutilisable, rien n’a donc été supprimé : </translation>
    </message>
</context>
</TS>

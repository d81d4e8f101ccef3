<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>FXAnimatedTextBox</name>
    <message>
        <source>No items</source>
        <translation>Sin elementos</translation>
    </message>
</context>
<context>
    <name>FXDialog</name>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Interrumpir</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>No a todo</translation>
    </message>
    <message>
        <source>Yes to All</source>
        <translation>Sí a todo</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>FXFormUpdateTemplate</name>
    <message>
        <source>An unknown error occurred.</source>
        <translation>Se ha producido un error desconocido.</translation>
    </message>
    <message>
        <source>On mobile network, data charges may occur. Any charges are not calculated. After the update, the application will re-open automatically.</source>
        <translation>En una red móvil pueden aplicarse cargos por datos. Los cargos no se calculan. Tras la actualización, la aplicación se volverá a abrir automáticamente.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>An error occurred</source>
        <translation>Se ha producido un error</translation>
    </message>
    <message>
        <source>Unfortunately an error occurred and the installation will not be able to continue.</source>
        <translation>Lamentablemente se ha producido un error y la instalación no podrá continuar.</translation>
    </message>
    <message>
        <source>Downloading Updates</source>
        <translation>Descargando actualizaciones</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Progreso de la descarga</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Copy error</source>
        <translation>Copiar el error</translation>
    </message>
    <message>
        <source>Copied!</source>
        <translation>¡Copiado!</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>%1 needs an update. Would you like to download the update now?</source>
        <translation>%1 necesita una actualización. ¿Quiere descargarla ahora?</translation>
    </message>
    <message>
        <source>This program cannot download its installer.</source>
        <translation>Este programa no puede descargar su instalador.</translation>
    </message>
    <message>
        <source>The file could not be downloaded.</source>
        <translation>No se pudo descargar el archivo.</translation>
    </message>
    <message>
        <source>Installing</source>
        <translation>Instalando</translation>
    </message>
    <message>
        <source>Closing</source>
        <translation>Cerrando</translation>
    </message>
</context>
<context>
    <name>FXSmoke</name>
    <message>
        <source>Busy</source>
        <translation>Ocupado</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Minimise</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>ShowDialog</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
</context>
<context>
    <name>TUninstallOptions</name>
    <message>
        <source>Available Parameters:<byte value="xd"/><byte value="xd"/>------------------------<byte value="xd"/>-help -&gt; Shows this information<byte value="xd"/>-start -&gt; Starts the uninstallation as soon as the window opens<byte value="xd"/>-silent -&gt; Uninstalls the program in the background with no window<byte value="xd"/>-closeafterfinish -&gt; Closes the uninstaller when the uninstallation has finished<byte value="xd"/>-keepappdata -&gt; Keeps the application&apos;s data folder<byte value="xd"/>-ad -&gt; Deletes the uninstaller itself when its window closes<byte value="xd"/>-r &lt;filename&gt; -&gt; Reads this install report<byte value="xd"/></source>
        <translation>Parámetros disponibles:<byte value="xd"/><byte value="xd"/>------------------------<byte value="xd"/>-help -&gt; Muestra esta información<byte value="xd"/>-start -&gt; Inicia la desinstalación en cuanto se abre la ventana<byte value="xd"/>-silent -&gt; Desinstala el programa en segundo plano sin ventana<byte value="xd"/>-closeafterfinish -&gt; Cierra el desinstalador cuando termina la desinstalación<byte value="xd"/>-keepappdata -&gt; Conserva la carpeta de datos de la aplicación<byte value="xd"/>-ad -&gt; Borra el propio desinstalador cuando se cierra su ventana<byte value="xd"/>-r &lt;archivo&gt; -&gt; Lee este informe de instalación<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>TUninstaller</name>
    <message>
        <source>Uninstaller</source>
        <translation>Desinstalador</translation>
    </message>
    <message>
        <source>Welcome to the %1 uninstaller</source>
        <translation>Bienvenido al desinstalador de %1</translation>
    </message>
    <message>
        <source>This application will help you uninstall this program from your computer and automatically remove any leftover files. To continue press Uninstall.</source>
        <translation>Esta aplicación le ayudará a desinstalar este programa de su equipo y quitará automáticamente los archivos sobrantes. Para continuar, pulse Desinstalar.</translation>
    </message>
    <message>
        <source>Remove leftover program data</source>
        <translation>Quitar los datos sobrantes del programa</translation>
    </message>
    <message>
        <source>The following processes need to be closed</source>
        <translation>Hay que cerrar los siguientes procesos</translation>
    </message>
    <message>
        <source>The following processes are keeping the uninstallation from continuing. Please save any work you may have, and close them.</source>
        <translation>Los siguientes procesos impiden que la desinstalación continúe. Guarde su trabajo y ciérrelos.</translation>
    </message>
    <message>
        <source>Terminate All</source>
        <translation>Terminar todos</translation>
    </message>
    <message>
        <source>Uninstalling....</source>
        <translation>Desinstalando...</translation>
    </message>
    <message>
        <source>Uninstall progress</source>
        <translation>Progreso de la desinstalación</translation>
    </message>
    <message>
        <source>The program has been uninstalled!</source>
        <translation>¡El programa se ha desinstalado!</translation>
    </message>
    <message>
        <source>The program has been removed from your computer successfully!</source>
        <translation>¡El programa se ha quitado de su equipo correctamente!</translation>
    </message>
    <message>
        <source>We could not uninstall the program</source>
        <translation>No pudimos desinstalar el programa</translation>
    </message>
    <message>
        <source>Try checking if any of the files are open and close them if they are. You can then try to uninstall the program again. If it still doesn&apos;t work, please restart your computer and try again.</source>
        <translation>Compruebe si hay archivos abiertos y ciérrelos. Después intente desinstalar el programa de nuevo. Si sigue sin funcionar, reinicie el equipo y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Desinstalar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>%1 could not be asked to close: %2. Close it yourself, then press Uninstall.</source>
        <translation>No se pudo pedir a %1 que se cierre: %2. Ciérrelo usted y pulse Desinstalar.</translation>
    </message>
    <message>
        <source>Asking %1 to close…</source>
        <translation>Pidiendo a %1 que se cierre…</translation>
    </message>
    <message>
        <source>%1 has closed. Press Uninstall to continue.</source>
        <translation>%1 se ha cerrado. Pulse Desinstalar para continuar.</translation>
    </message>
    <message>
        <source>%1 is still running. Save your work in it and close it, or press Terminate All again.</source>
        <translation>%1 sigue en marcha. Guarde su trabajo en él y ciérrelo, o pulse de nuevo Terminar todos.</translation>
    </message>
    <message>
        <source>The removal is under way and cannot be stopped halfway. The window can be closed once it has finished.</source>
        <translation>La eliminación está en curso y no puede detenerse a medias. La ventana podrá cerrarse cuando termine.</translation>
    </message>
</context>
<context>
    <name>TUninstallerApp</name>
    <message>
        <source>The uninstaller cannot start as there is no install report file available</source>
        <translation>El desinstalador no puede iniciarse porque no hay ningún informe de instalación</translation>
    </message>
    <message>
        <source>The install report is not a regular file of at most 4 MiB, so it cannot be read: </source>
        <translation>El informe de instalación no es un archivo normal de 4 MiB como máximo, así que no puede leerse: </translation>
    </message>
    <message>
        <source>The installer report version is mismatched. Installation cannot continue</source>
        <translation>La versión del informe de instalación no coincide. La instalación no puede continuar</translation>
    </message>
    <message>
        <source>The install report cannot be used, so nothing was removed: </source>
        <translation>El informe de instalación no se puede usar, así que no se quitó nada: </translation>
    </message>
</context>
</TS>

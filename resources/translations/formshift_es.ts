<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutForm</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Who made Formshift</source>
        <translation>Quién hizo Formshift</translation>
    </message>
    <message>
        <source>Formshift</source>
        <translation>Formshift</translation>
    </message>
    <message>
        <source>Made by</source>
        <translation>Hecho por</translation>
    </message>
    <message>
        <source>Brenvale logo</source>
        <translation>Logotipo de Brenvale</translation>
    </message>
    <message>
        <source>Brenvale Software</source>
        <translation>Brenvale Software</translation>
    </message>
    <message>
        <source>Formshift, the batch file converter</source>
        <translation>Formshift, el conversor de archivos por lotes</translation>
    </message>
    <message>
        <source>Built with Qt, libjpeg-turbo, libpng, giflib, FFmpeg and libheif</source>
        <translation>Creado con Qt, libjpeg-turbo, libpng, giflib, FFmpeg y libheif</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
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
        <translation>por Brenvale Software</translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Convertir de</translation>
    </message>
    <message>
        <source>Opens the list of formats to choose the format of the files</source>
        <translation>Abre la lista de formatos para elegir el formato de los archivos</translation>
    </message>
    <message>
        <source>Format of the files to convert</source>
        <translation>Formato de los archivos que se convierten</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Convert to</source>
        <translation>Convertir a</translation>
    </message>
    <message>
        <source>Opens the list of formats to choose the format to convert to</source>
        <translation>Abre la lista de formatos para elegir el formato de destino</translation>
    </message>
    <message>
        <source>Format to convert to</source>
        <translation>Formato de destino</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Vaciar la lista</translation>
    </message>
    <message>
        <source>Removes every file from the list</source>
        <translation>Quita todos los archivos de la lista</translation>
    </message>
    <message>
        <source>Remove every file from the list</source>
        <translation>Quitar todos los archivos de la lista</translation>
    </message>
    <message>
        <source>❌</source>
        <translation>❌</translation>
    </message>
    <message>
        <source>Convert all</source>
        <translation>Convertir todo</translation>
    </message>
    <message>
        <source>Converts every file of the list (Ctrl+Enter)</source>
        <translation>Convierte todos los archivos de la lista (Ctrl+Intro)</translation>
    </message>
    <message>
        <source>Convert every file of the list (Ctrl+Enter)</source>
        <translation>Convertir todos los archivos de la lista (Ctrl+Intro)</translation>
    </message>
    <message>
        <source>🢂 Convert All</source>
        <translation>🢂 Convertir todo</translation>
    </message>
    <message>
        <source>Conversion options</source>
        <translation>Opciones de conversión</translation>
    </message>
    <message>
        <source>Shows the options of the conversion</source>
        <translation>Muestra las opciones de la conversión</translation>
    </message>
    <message>
        <source>ᐁ</source>
        <translation>ᐁ</translation>
    </message>
    <message>
        <source>Files to convert</source>
        <translation>Archivos que se convierten</translation>
    </message>
    <message>
        <source>The files to convert with their state; arrow keys choose a file, Delete removes it, Ctrl+S converts it to a file of your choice</source>
        <translation>Los archivos que se convierten con su estado; las flechas eligen un archivo, Supr lo quita, Ctrl+S lo convierte en un archivo de su elección</translation>
    </message>
    <message>
        <source>Add files</source>
        <translation>Añadir archivos</translation>
    </message>
    <message>
        <source>Click here or drop some files</source>
        <translation>Haga clic aquí o suelte archivos</translation>
    </message>
    <message>
        <source>Click here or drop some files (Ctrl+O)</source>
        <translation>Haga clic aquí o suelte archivos (Ctrl+O)</translation>
    </message>
    <message>
        <source>📂</source>
        <translation>📂</translation>
    </message>
    <message>
        <source>Click here or drop some Files</source>
        <translation>Haga clic aquí o suelte archivos</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <translation>Progreso de la conversión</translation>
    </message>
    <message>
        <source>Open files</source>
        <translation>Abrir archivos</translation>
    </message>
    <message>
        <source>Adds files to the list (Ctrl+O)</source>
        <translation>Añade archivos a la lista (Ctrl+O)</translation>
    </message>
    <message>
        <source>Add files to the list (Ctrl+O)</source>
        <translation>Añadir archivos a la lista (Ctrl+O)</translation>
    </message>
    <message>
        <source>  🔼 Open  </source>
        <translation>  🔼 Abrir  </translation>
    </message>
    <message>
        <source>Export folder</source>
        <translation>Carpeta de exportación</translation>
    </message>
    <message>
        <source>Chooses the folder converted files are written to</source>
        <translation>Elige la carpeta donde se escriben los archivos convertidos</translation>
    </message>
    <message>
        <source>Choose the folder converted files are written to; middle click opens it</source>
        <translation>Elegir la carpeta donde se escriben los archivos convertidos; el clic central la abre</translation>
    </message>
    <message>
        <source> 📁 Select Path </source>
        <translation> 📁 Elegir carpeta </translation>
    </message>
    <message>
        <source>Export folder history</source>
        <translation>Historial de carpetas de exportación</translation>
    </message>
    <message>
        <source>Shows the folders used before</source>
        <translation>Muestra las carpetas usadas antes</translation>
    </message>
    <message>
        <source>Folders used before</source>
        <translation>Carpetas usadas antes</translation>
    </message>
    <message>
        <source>  🕑  </source>
        <translation>  🕑  </translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stops the conversion (Escape)</source>
        <translation>Detiene la conversión (Esc)</translation>
    </message>
    <message>
        <source>Stop the conversion (Escape)</source>
        <translation>Detener la conversión (Esc)</translation>
    </message>
    <message>
        <source>⛔ Stop</source>
        <translation>⛔ Detener</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Ajustes</translation>
    </message>
    <message>
        <source>Shows or hides the settings</source>
        <translation>Muestra u oculta los ajustes</translation>
    </message>
    <message>
        <source>Show or hide the settings</source>
        <translation>Mostrar u ocultar los ajustes</translation>
    </message>
    <message>
        <source>🔧 Settings</source>
        <translation>🔧 Ajustes</translation>
    </message>
    <message>
        <source>Version 2.0</source>
        <translation>Versión 2.0</translation>
    </message>
    <message>
        <source>About Formshift</source>
        <translation>Acerca de Formshift</translation>
    </message>
    <message>
        <source>About Formshift (F1)</source>
        <translation>Acerca de Formshift (F1)</translation>
    </message>
    <message>
        <source>Brenvale Software</source>
        <translation>Brenvale Software</translation>
    </message>
    <message>
        <source>Brenvale web site</source>
        <translation>Sitio web de Brenvale</translation>
    </message>
    <message>
        <source>Opens the maker&apos;s web site in the browser</source>
        <translation>Abre el sitio web del fabricante en el navegador</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Páginas de ajustes</translation>
    </message>
    <message>
        <source>App</source>
        <translation>Aplicación</translation>
    </message>
    <message>
        <source>STARTUP</source>
        <translation>INICIO</translation>
    </message>
    <message>
        <source>Re-load the last export path on startup</source>
        <translation>Recargar la última carpeta de exportación al iniciar</translation>
    </message>
    <message>
        <source>When starting the application, load the export path of the last running session</source>
        <translation>Al iniciar la aplicación, cargar la carpeta de exportación de la última sesión</translation>
    </message>
    <message>
        <source>Get export path from opened files</source>
        <translation>Tomar la carpeta de exportación de los archivos abiertos</translation>
    </message>
    <message>
        <source>When opening the application from explorer, set the export path to the path of the opened file</source>
        <translation>Al abrir la aplicación desde el gestor de archivos, la carpeta del archivo abierto pasa a ser la de exportación</translation>
    </message>
    <message>
        <source>Check for updates at app startup</source>
        <translation>Buscar actualizaciones al iniciar</translation>
    </message>
    <message>
        <source>UTILS</source>
        <translation>UTILIDADES</translation>
    </message>
    <message>
        <source>Enable History Viewer</source>
        <translation>Activar el historial</translation>
    </message>
    <message>
        <source>Enable export path history viewer</source>
        <translation>Activar el historial de carpetas de exportación</translation>
    </message>
    <message>
        <source>Override &quot;from&quot; type</source>
        <translation>Sustituir el formato «de»</translation>
    </message>
    <message>
        <source>When adding a file and the list is empty, set the &quot;FROM&quot; type to the extension of the file</source>
        <translation>Al añadir un archivo a una lista vacía, el formato «DE» toma la extensión del archivo</translation>
    </message>
    <message>
        <source>ON CONVERT DONE</source>
        <translation>AL TERMINAR</translation>
    </message>
    <message>
        <source>When the conversion is done</source>
        <translation>Cuando termine la conversión</translation>
    </message>
    <message>
        <source>Do Nothing</source>
        <translation>No hacer nada</translation>
    </message>
    <message>
        <source>Play Sound</source>
        <translation>Reproducir un sonido</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Shut down</source>
        <translation>Apagar</translation>
    </message>
    <message>
        <source>MEMORY</source>
        <translation>MEMORIA</translation>
    </message>
    <message>
        <source>Memory for conversions (MB)</source>
        <translation>Memoria para conversiones (MB)</translation>
    </message>
    <message>
        <source>Memory for conversions in megabytes</source>
        <translation>Memoria para conversiones en megabytes</translation>
    </message>
    <message>
        <source>What the files converting at once may take together; a file that does not fit waits until running ones end, and one larger than this converts alone</source>
        <translation>Lo que pueden ocupar juntos los archivos que se convierten a la vez; un archivo que no cabe espera a que terminen los demás, y uno mayor se convierte solo</translation>
    </message>
    <message>
        <source>Conversion</source>
        <translation>Conversión</translation>
    </message>
    <message>
        <source>RESIZE PICTURES</source>
        <translation>REDIMENSIONAR IMÁGENES</translation>
    </message>
    <message>
        <source>New size (empty keeps the size)</source>
        <translation>Nuevo tamaño (vacío lo conserva)</translation>
    </message>
    <message>
        <source>Resize pictures to</source>
        <translation>Redimensionar imágenes a</translation>
    </message>
    <message>
        <source>Pictures written to any image format but ICO get this size: 1920 for the longest side, 800x600 to fit into, 800x600! for exactly that, 50% for half; empty or none keeps their size</source>
        <translation>Las imágenes escritas en cualquier formato salvo ICO toman este tamaño: 1920 para el lado más largo, 800x600 para caber, 800x600! para exactamente eso, 50% para la mitad; vacío o none conserva su tamaño</translation>
    </message>
    <message>
        <source>1920, 800x600, 800x600! or 50%</source>
        <translation>1920, 800x600, 800x600! o 50%</translation>
    </message>
    <message>
        <source>Never enlarge</source>
        <translation>No ampliar nunca</translation>
    </message>
    <message>
        <source>A picture that the size would make larger keeps its own size</source>
        <translation>Una imagen que el tamaño agrandaría conserva su propio tamaño</translation>
    </message>
    <message>
        <source>FILE -&gt; ICON</source>
        <translation>ARCHIVO -&gt; ICONO</translation>
    </message>
    <message>
        <source>Ultra-high resolution icons</source>
        <translation>Iconos de resolución muy alta</translation>
    </message>
    <message>
        <source>Allow icons to have non-standard resolution (breaks in some cases)</source>
        <translation>Permitir iconos de resolución no estándar (falla en algunos casos)</translation>
    </message>
    <message>
        <source>Use pink mask</source>
        <translation>Usar máscara rosa</translation>
    </message>
    <message>
        <source>Use a pink mask for icon transparency</source>
        <translation>Usar una máscara rosa para la transparencia de los iconos</translation>
    </message>
    <message>
        <source>Smooth on downsize</source>
        <translation>Suavizar al reducir</translation>
    </message>
    <message>
        <source>Smooth icon when scaling down</source>
        <translation>Suavizar el icono al reducirlo</translation>
    </message>
    <message>
        <source>FILE -&gt; JPEG</source>
        <translation>ARCHIVO -&gt; JPEG</translation>
    </message>
    <message>
        <source>JPEG quality (1-100)</source>
        <translation>Calidad JPEG (1-100)</translation>
    </message>
    <message>
        <source>JPEG quality</source>
        <translation>Calidad JPEG</translation>
    </message>
    <message>
        <source>Quality of written JPEG files; higher keeps more detail in larger files</source>
        <translation>Calidad de los archivos JPEG escritos; más alta conserva más detalle en archivos más grandes</translation>
    </message>
    <message>
        <source>Chroma subsampling</source>
        <translation>Submuestreo de croma</translation>
    </message>
    <message>
        <source>4:4:4 keeps the colour of every pixel (sharp graphics and text, larger files); 4:2:0 keeps it for every four; automatic takes 4:4:4 from quality 90</source>
        <translation>4:4:4 conserva el color de cada píxel (gráficos y texto nítidos, archivos más grandes); 4:2:0 lo conserva cada cuatro; Automático usa 4:4:4 desde la calidad 90</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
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
        <translation>ARCHIVO -&gt; HEIC</translation>
    </message>
    <message>
        <source>Lossless HEIC quality</source>
        <translation>Calidad HEIC sin pérdida</translation>
    </message>
    <message>
        <source>Enable lossless compression for HEIC</source>
        <translation>Activar la compresión sin pérdida para HEIC</translation>
    </message>
    <message>
        <source>HEIC quality (0-100)</source>
        <translation>Calidad HEIC (0-100)</translation>
    </message>
    <message>
        <source>HEIC quality</source>
        <translation>Calidad HEIC</translation>
    </message>
    <message>
        <source>Quality of HEIC files when lossless compression is off</source>
        <translation>Calidad de los archivos HEIC sin compresión sin pérdida</translation>
    </message>
    <message>
        <source>FILE -&gt; WEBP</source>
        <translation>ARCHIVO -&gt; WEBP</translation>
    </message>
    <message>
        <source>Lossless WebP</source>
        <translation>WebP sin pérdida</translation>
    </message>
    <message>
        <source>Keep every pixel exactly; files are larger than lossy ones</source>
        <translation>Conservar cada píxel exacto; los archivos son mayores que los de con pérdida</translation>
    </message>
    <message>
        <source>WebP quality (1-100)</source>
        <translation>Calidad WebP (1-100)</translation>
    </message>
    <message>
        <source>WebP quality</source>
        <translation>Calidad WebP</translation>
    </message>
    <message>
        <source>Quality of lossy WebP files; with lossless on, the effort spent on smaller files</source>
        <translation>Calidad de los archivos WebP con pérdida; sin pérdida, el esfuerzo dedicado a archivos más pequeños</translation>
    </message>
    <message>
        <source>FILE -&gt; TIFF</source>
        <translation>ARCHIVO -&gt; TIFF</translation>
    </message>
    <message>
        <source>TIFF compression</source>
        <translation>Compresión TIFF</translation>
    </message>
    <message>
        <source>Deflate makes the smallest files, LZW is read by older programs, none is fastest to read</source>
        <translation>Deflate da los archivos más pequeños, LZW lo leen programas antiguos, Ninguna es la más rápida de leer</translation>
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
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>FILE -&gt; AVIF</source>
        <translation>ARCHIVO -&gt; AVIF</translation>
    </message>
    <message>
        <source>AVIF quality (1-100)</source>
        <translation>Calidad AVIF (1-100)</translation>
    </message>
    <message>
        <source>AVIF quality</source>
        <translation>Calidad AVIF</translation>
    </message>
    <message>
        <source>Quality of written AVIF files; higher keeps more detail in larger files</source>
        <translation>Calidad de los archivos AVIF escritos; más alta conserva más detalle en archivos más grandes</translation>
    </message>
    <message>
        <source>AVIF encoder speed (0-10)</source>
        <translation>Velocidad del codificador AVIF (0-10)</translation>
    </message>
    <message>
        <source>AVIF encoder speed</source>
        <translation>Velocidad del codificador AVIF</translation>
    </message>
    <message>
        <source>How fast AVIF files are encoded; slower finds smaller files of the same quality</source>
        <translation>Rapidez con que se codifican los archivos AVIF; más lento encuentra archivos más pequeños de igual calidad</translation>
    </message>
    <message>
        <source>FILE -&gt; JPEG XL</source>
        <translation>ARCHIVO -&gt; JPEG XL</translation>
    </message>
    <message>
        <source>Lossless JPEG XL</source>
        <translation>JPEG XL sin pérdida</translation>
    </message>
    <message>
        <source>Keep every pixel; a JPEG is recompressed so that the original can be rebuilt bit for bit</source>
        <translation>Conservar cada píxel; un JPEG se recomprime de modo que el original pueda reconstruirse bit a bit</translation>
    </message>
    <message>
        <source>JPEG XL quality (1-100)</source>
        <translation>Calidad JPEG XL (1-100)</translation>
    </message>
    <message>
        <source>JPEG XL quality</source>
        <translation>Calidad JPEG XL</translation>
    </message>
    <message>
        <source>Quality of JPEG XL files when lossless is off</source>
        <translation>Calidad de los archivos JPEG XL cuando sin pérdida está desactivado</translation>
    </message>
    <message>
        <source>FILE -&gt; M4A</source>
        <translation>ARCHIVO -&gt; M4A</translation>
    </message>
    <message>
        <source>AAC bit rate (32-512 kbps)</source>
        <translation>Tasa de bits AAC (32-512 kbps)</translation>
    </message>
    <message>
        <source>AAC bit rate</source>
        <translation>Tasa de bits AAC</translation>
    </message>
    <message>
        <source>Kilobits per second of M4A (AAC) files with two channels; one channel gets half, more channels as much each</source>
        <translation>Kilobits por segundo de los archivos M4A (AAC) con dos canales; un canal recibe la mitad, cada canal más, lo mismo</translation>
    </message>
    <message>
        <source>EVERY FILE</source>
        <translation>TODOS LOS ARCHIVOS</translation>
    </message>
    <message>
        <source>Keep file dates</source>
        <translation>Conservar las fechas</translation>
    </message>
    <message>
        <source>Give each converted file the modification date of its source</source>
        <translation>Dar a cada archivo convertido la fecha de modificación de su origen</translation>
    </message>
    <message>
        <source>Originals to the Trash</source>
        <translation>Originales a la papelera</translation>
    </message>
    <message>
        <source>Move each original to the Trash once its output is written and reads back whole; &quot;Undo last run&quot; brings it back</source>
        <translation>Mover cada original a la papelera una vez escrita su salida y leída entera; «Deshacer la última conversión» lo recupera</translation>
    </message>
    <message>
        <source>Simultaneous conversions (1-64)</source>
        <translation>Conversiones simultáneas (1-64)</translation>
    </message>
    <message>
        <source>Simultaneous conversions</source>
        <translation>Conversiones simultáneas</translation>
    </message>
    <message>
        <source>How many files convert at once; 1 converts them one after another in list order</source>
        <translation>Cuántos archivos se convierten a la vez; 1 los convierte uno tras otro en el orden de la lista</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Archivos</translation>
    </message>
    <message>
        <source>WHERE OUTPUTS GO</source>
        <translation>DÓNDE VAN LAS SALIDAS</translation>
    </message>
    <message>
        <source>Where outputs go</source>
        <translation>Dónde van las salidas</translation>
    </message>
    <message>
        <source>Where each converted file is written; the tip of a file in the list shows its output</source>
        <translation>Dónde se escribe cada archivo convertido; la sugerencia de un archivo de la lista muestra su salida</translation>
    </message>
    <message>
        <source>Into the export folder</source>
        <translation>En la carpeta de exportación</translation>
    </message>
    <message>
        <source>Beside each source</source>
        <translation>Junto a cada origen</translation>
    </message>
    <message>
        <source>Into a sub-folder beside each source</source>
        <translation>En una subcarpeta junto a cada origen</translation>
    </message>
    <message>
        <source>Into the export folder, keeping the folders&apos; tree</source>
        <translation>En la carpeta de exportación, con su árbol</translation>
    </message>
    <message>
        <source>Sub-folder name</source>
        <translation>Nombre de la subcarpeta</translation>
    </message>
    <message>
        <source>The folder made beside each source when outputs go into a sub-folder</source>
        <translation>La carpeta creada junto a cada origen cuando las salidas van a una subcarpeta</translation>
    </message>
    <message>
        <source>Converted</source>
        <translation>Convertido</translation>
    </message>
    <message>
        <source>A NAME THAT EXISTS</source>
        <translation>UN NOMBRE QUE YA EXISTE</translation>
    </message>
    <message>
        <source>When an output&apos;s name exists</source>
        <translation>Cuando el nombre de una salida existe</translation>
    </message>
    <message>
        <source>What happens when a file of the output&apos;s name is there already</source>
        <translation>Qué ocurre cuando ya hay un archivo con el nombre de la salida</translation>
    </message>
    <message>
        <source>Number the new file: photo (1).jpeg</source>
        <translation>Numerar: photo (1).jpeg</translation>
    </message>
    <message>
        <source>Skip the file</source>
        <translation>Omitir el archivo</translation>
    </message>
    <message>
        <source>Replace it; the old file goes to the Trash</source>
        <translation>Reemplazarlo; el archivo antiguo va a la papelera</translation>
    </message>
    <message>
        <source>FOLDERS ADDED</source>
        <translation>CARPETAS AÑADIDAS</translation>
    </message>
    <message>
        <source>Sub-folder levels (1-64, 64 = all)</source>
        <translation>Niveles de subcarpetas (1-64, 64 = todos)</translation>
    </message>
    <message>
        <source>Levels of sub-folders taken from a folder added</source>
        <translation>Niveles de subcarpetas que se toman de una carpeta añadida</translation>
    </message>
    <message>
        <source>1 takes the files directly inside a folder that is added; each step takes one level of sub-folders more. Hidden folders and links that lead out of the folder are passed over</source>
        <translation>1 toma los archivos que están directamente en una carpeta añadida; cada paso toma un nivel más de subcarpetas. Se omiten las carpetas ocultas y los enlaces que salen de la carpeta</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualización</translation>
    </message>
    <message>
        <source>APPLICATION</source>
        <translation>APLICACIÓN</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Versión </translation>
    </message>
    <message>
        <source>2.0.0</source>
        <translation>2.0.0</translation>
    </message>
    <message>
        <source>Server Version</source>
        <translation>Versión del servidor</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocida</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Comprobando...</translation>
    </message>
    <message>
        <source>Check for updates</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Checking for updates</source>
        <translation>Buscando actualizaciones</translation>
    </message>
    <message>
        <source>Explorer</source>
        <translation>Gestor de archivos</translation>
    </message>
    <message>
        <source>Clear cache</source>
        <translation>Vaciar la caché</translation>
    </message>
    <message>
        <source>Ignore completed</source>
        <translation>Omitir los terminados</translation>
    </message>
    <message>
        <source>Ignore format error</source>
        <translation>Omitir errores de formato</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preajuste</translation>
    </message>
    <message>
        <source>Sets the target format and the file, size and placement settings to those of a saved preset</source>
        <translation>Pone el formato de destino y los ajustes de archivo, tamaño y ubicación de un preajuste guardado</translation>
    </message>
    <message>
        <source>Presets: a target format with its settings, resize and where outputs go</source>
        <translation>Preajustes: un formato de destino con sus ajustes, el tamaño y dónde van los resultados</translation>
    </message>
    <message>
        <source>Preset actions</source>
        <translation>Acciones de preajustes</translation>
    </message>
    <message>
        <source>Save the settings shown as a preset, rename or delete the preset, restore the built-in presets</source>
        <translation>Guardar los ajustes mostrados como preajuste, renombrar o borrar el preajuste, restaurar los preajustes incluidos</translation>
    </message>
    <message>
        <source>Save, rename or delete presets</source>
        <translation>Guardar, renombrar o borrar preajustes</translation>
    </message>
    <message>
        <source>☰</source>
        <translation>☰</translation>
    </message>
    <message>
        <source>ℹ ICO keeps its own sizes: the resize is not applied to icons.</source>
        <translation>ℹ ICO conserva sus propios tamaños: los iconos no se redimensionan.</translation>
    </message>
    <message>
        <source>Opus bit rate (16-256 kbps)</source>
        <translation>Tasa de bits Opus (16-256 kbps)</translation>
    </message>
    <message>
        <source>Opus bit rate</source>
        <translation>Tasa de bits Opus</translation>
    </message>
    <message>
        <source>Kilobits per second of Opus files with one or two channels; more channels get half of it each. 64 suits speech, 128 music</source>
        <translation>Kilobits por segundo de los archivos Opus de uno o dos canales; cada canal adicional recibe la mitad. 64 basta para voz, 128 para música</translation>
    </message>
    <message>
        <source>Check each output</source>
        <translation>Comprobar cada resultado</translation>
    </message>
    <message>
        <source>Decode each output again before it is put in place; one that does not decode whole, to its size or length, is an error and is not kept</source>
        <translation>Decodificar cada resultado de nuevo antes de colocarlo; el que no se decodifica entero, a su tamaño o a su duración es un error y no se conserva</translation>
    </message>
</context>
<context>
    <name>HistView</name>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>✖️ Clear History</source>
        <translation>✖️ Borrar historial</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>checking...</source>
        <translation>comprobando...</translation>
    </message>
    <message>
        <source>: cannot reach the update service: </source>
        <translation>: no se puede contactar con el servicio de actualizaciones: </translation>
    </message>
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
    <name>TAboutForm</name>
    <message>
        <source>About Formshift</source>
        <translation>Acerca de Formshift</translation>
    </message>
</context>
<context>
    <name>TCommandLine</name>
    <message>
        <source>Parameters you can use</source>
        <translation>Parámetros que puede usar</translation>
    </message>
    <message>
        <source>/help - shows this dialog</source>
        <translation>/help - muestra este diálogo</translation>
    </message>
    <message>
        <source>/convertnow - Starts conversion without user interaction</source>
        <translation>/convertnow - Inicia la conversión sin intervención del usuario</translation>
    </message>
    <message>
        <source>/background - Hides the userinterface, converts in the background, then closes program</source>
        <translation>/background - Oculta la interfaz, convierte en segundo plano y cierra el programa</translation>
    </message>
    <message>
        <source>/from FILETYPE - the file type to convert from</source>
        <translation>/from TIPO - el tipo de archivo de origen</translation>
    </message>
    <message>
        <source>/to FILETYPE - convert to filetype</source>
        <translation>/to TIPO - convertir a este tipo de archivo</translation>
    </message>
    <message>
        <source>/directory PATH - give the path to the directory</source>
        <translation>/directory RUTA - indica la ruta de la carpeta</translation>
    </message>
    <message>
        <source>filename - File to convert</source>
        <translation>nombre de archivo - archivo que se convierte</translation>
    </message>
    <message>
        <source>Usage: formshift [SWITCH]... [FILE]...

</source>
        <translation>Uso: formshift [OPCIÓN]... [ARCHIVO]...

</translation>
    </message>
    <message>
        <source>; for --from also: </source>
        <translation>; para --from también: </translation>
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

Una conversión en segundo plano (--convertnow --background) muestra una línea por
cada archivo con error, con el motivo; en una terminal también su progreso y un
resumen.
Estado de salida: 0 cuando cada archivo se convirtió u omitió porque su salida
existe, 1 cuando algún archivo falló (con --dry-run: fallaría), 2 cuando la línea
de órdenes no se puede ejecutar. --undo-last termina con 0 cuando todo se deshizo
y con 1 cuando algo no.
</translation>
    </message>
    <message>
        <source>--memory-budget MB - what the files converting at once may take together
</source>
        <translation>--memory-budget MB - lo que pueden ocupar juntos los archivos que se convierten a la vez
</translation>
    </message>
    <message>
        <source>--webp-quality N - WebP files written at quality N (1-100)
</source>
        <translation>--webp-quality N - archivos WebP escritos con calidad N (1-100)
</translation>
    </message>
    <message>
        <source>--webp-lossless - WebP files written lossless
</source>
        <translation>--webp-lossless - archivos WebP escritos sin pérdida
</translation>
    </message>
    <message>
        <source>--tiff-compression deflate|lzw|none - how TIFF files are compressed
</source>
        <translation>--tiff-compression deflate|lzw|none - cómo se comprimen los archivos TIFF
</translation>
    </message>
    <message>
        <source>--avif-quality N - quality of AVIF files, 1-100 (80)
</source>
        <translation>--avif-quality N - calidad de los archivos AVIF, 1-100 (80)
</translation>
    </message>
    <message>
        <source>--avif-speed N - AVIF encoder speed, 0 slowest to 10 fastest (6)
</source>
        <translation>--avif-speed N - velocidad del codificador AVIF, de 0 (lento) a 10 (rápido) (6)
</translation>
    </message>
    <message>
        <source>--jxl-quality N - quality of JPEG XL files, 1-100 (90)
</source>
        <translation>--jxl-quality N - calidad de los archivos JPEG XL, 1-100 (90)
</translation>
    </message>
    <message>
        <source>--jxl-lossless on|off - lossless JPEG XL; a JPEG can then be rebuilt bit for bit
</source>
        <translation>--jxl-lossless on|off - JPEG XL sin pérdida; un JPEG puede reconstruirse bit a bit
</translation>
    </message>
    <message>
        <source>--place folder|beside|subfolder[:NAME]|mirror - where outputs go: the export
    folder (folder), each source&apos;s folder (beside), a sub-folder there (subfolder,
    named &quot;Converted&quot; unless NAME), or the export folder keeping the tree below
    each folder named on the command line (mirror)
</source>
        <translation>--place folder|beside|subfolder[:NOMBRE]|mirror - dónde van las salidas: la carpeta
    de exportación (folder), la carpeta de cada origen (beside), una subcarpeta en
    ella (subfolder, llamada &quot;Converted&quot; salvo NOMBRE), o la carpeta de exportación
    conservando el árbol bajo cada carpeta nombrada en la línea de órdenes (mirror)
</translation>
    </message>
    <message>
        <source>--existing number|skip|replace - an output&apos;s name that exists: number the new
    file &quot;photo (1).jpeg&quot;, skip the file, or replace it (the old file goes to
    the Trash); a run never writes over its own sources
</source>
        <translation>--existing number|skip|replace - el nombre de una salida existe: numerar el archivo
    nuevo &quot;photo (1).jpeg&quot;, omitir el archivo o reemplazarlo (el antiguo va a la
    papelera); una conversión nunca escribe sobre sus propios orígenes
</translation>
    </message>
    <message>
        <source>--recursive[=DEPTH] - folders named take DEPTH levels of sub-folders (1: the files
    directly inside; without DEPTH every level)
</source>
        <translation>--recursive[=NIVELES] - las carpetas nombradas toman NIVELES niveles de subcarpetas
    (1: los archivos que están directamente dentro; sin NIVELES, todos)
</translation>
    </message>
    <message>
        <source>--resize none|N|WxH|WxH!|N% - pictures written to any image format but ICO
    get N pixels on their longest side, fit into W x H, are made exactly W x H,
    or N percent of their size; none keeps it (the stored setting applies
    when not given)
</source>
        <translation>--resize none|N|AxA|AxA!|N% - las imágenes escritas en cualquier formato salvo ICO
    toman N píxeles en su lado más largo, caben en A x A, miden exactamente A x A,
    o N por ciento de su tamaño; none lo conserva (sin la opción se aplica el
    ajuste guardado)
</translation>
    </message>
    <message>
        <source>--enlarge - a resize may make pictures larger; without it, a picture the size
    would enlarge keeps its own
</source>
        <translation>--enlarge - un redimensionado puede ampliar imágenes; sin ella, una imagen que el
    tamaño ampliaría conserva el suyo
</translation>
    </message>
    <message>
        <source>--dry-run - prints each file&apos;s source, output and action, and writes nothing
</source>
        <translation>--dry-run - muestra el origen, la salida y la acción de cada archivo y no escribe
    nada
</translation>
    </message>
    <message>
        <source>--jpeg-chroma auto|444|420 - JPEG colour for every pixel or every four; auto
    takes 444 from quality 90
</source>
        <translation>--jpeg-chroma auto|444|420 - color JPEG para cada píxel o cada cuatro; auto usa
    444 desde la calidad 90
</translation>
    </message>
    <message>
        <source>--aac-bitrate KBPS - bit rate of M4A (AAC) files for two channels, 32-512 (192)
</source>
        <translation>--aac-bitrate KBPS - tasa de bits de los archivos M4A (AAC) para dos canales,
    32-512 (192)
</translation>
    </message>
    <message>
        <source>--opus-bitrate KBPS - bit rate of Opus files for up to two channels, 16-256 (128)
</source>
        <translation>--opus-bitrate KBPS - tasa de bits de los archivos Opus para hasta dos canales, 16-256 (128)
</translation>
    </message>
    <message>
        <source>--preset NAME - the target format and the file, size and placement settings of
    the preset saved as NAME in the window; switches after it override it, and
    it overrides those before it
</source>
        <translation>--preset NOMBRE - el formato de destino y los ajustes de archivo, tamaño y ubicación
    del preajuste guardado como NOMBRE en la ventana; las opciones posteriores lo
    anulan, y él anula las anteriores
</translation>
    </message>
    <message>
        <source>--trash-originals - each original goes to the Trash once its output is written
    and reads back whole; never for a file that failed, was skipped or stopped
</source>
        <translation>--trash-originals - cada original va a la papelera una vez escrita su salida y
    leída entera; nunca para un archivo con error, omitido o detenido
</translation>
    </message>
    <message>
        <source>--resume --background - converts the files of a run that was killed, or ended
    by a crash or a power cut, that it did not get to, with its folder and formats
</source>
        <translation>--resume --background - convierte los archivos a los que no llegó una conversión
    que se mató o terminó por un fallo o un corte de luz, con su carpeta y formatos
</translation>
    </message>
    <message>
        <source>--undo-last - undoes the last run: removes the outputs it wrote that are
    unchanged since, puts back from the Trash the files it replaced and the
    originals it sent there, and names what it could not undo and why
</source>
        <translation>--undo-last - deshace la última conversión: quita sus salidas sin cambios desde
    entonces, recupera de la papelera los archivos reemplazados y los originales
    que envió allí, y dice qué no pudo deshacer y por qué
</translation>
    </message>
    <message>
        <source>

Every switch may also begin with &quot;--&quot;: --from png --to jpeg --directory DIR,
or --to=jpeg. After &quot;--&quot; every parameter is a file name.
</source>
        <translation>

Cada opción puede empezar también por &quot;--&quot;: --from png --to jpeg --directory CARPETA,
o --to=jpeg. Tras &quot;--&quot;, cada parámetro es un nombre de archivo.
</translation>
    </message>
    <message>
        <source>--help, -h - shows this text
--version - shows the version

FILETYPE: </source>
        <translation>--help, -h - muestra este texto
--version - muestra la versión

TIPO: </translation>
    </message>
    <message>
        <source>--no-check - outputs are put in place without being decoded again first; by
    default a picture that does not decode to its size, audio that does not last
    as long as its source or Base64 that does not decode to its source&apos;s bytes
    is an error and is not placed
</source>
        <translation>--no-check - los resultados se colocan sin decodificarlos antes otra vez; si no,
    una imagen que no se decodifica a su tamaño, un audio que no dura lo que su
    origen o un Base64 que no da los bytes de su origen es un error y no se coloca
</translation>
    </message>
</context>
<context>
    <name>TConsoleRun</name>
    <message>
        <source>not kept: </source>
        <translation>no conservado: </translation>
    </message>
    <message>
        <source>, beside their sources</source>
        <translation>, junto a sus orígenes</translation>
    </message>
    <message>
        <source>, into &quot;%1&quot; beside their sources</source>
        <translation>, en «%1» junto a sus orígenes</translation>
    </message>
    <message>
        <source>, into %1</source>
        <translation>, en %1</translation>
    </message>
    <message>
        <source>unknown switch &quot;%1&quot;; formshift --help lists the switches</source>
        <translation>opción desconocida «%1»; formshift --help enumera las opciones</translation>
    </message>
    <message>
        <source>--directory needs the path of the export folder</source>
        <translation>--directory necesita la ruta de la carpeta de exportación</translation>
    </message>
    <message>
        <source>the export folder &quot;%1&quot; does not exist</source>
        <translation>la carpeta de exportación «%1» no existe</translation>
    </message>
    <message>
        <source>the export folder &quot;%1&quot; is not a folder</source>
        <translation>la carpeta de exportación «%1» no es una carpeta</translation>
    </message>
    <message>
        <source>: holds no files to convert</source>
        <translation>: no contiene archivos que convertir</translation>
    </message>
    <message>
        <source>: cannot be converted, as its name is not UTF-8 text; rename it to convert it</source>
        <translation>: no se puede convertir, porque su nombre no es texto UTF-8; cámbiele el nombre para convertirlo</translation>
    </message>
    <message>
        <source>: is a folder, not a file</source>
        <translation>: es una carpeta, no un archivo</translation>
    </message>
    <message>
        <source>: is not a regular file</source>
        <translation>: no es un archivo normal</translation>
    </message>
    <message>
        <source>: no such file</source>
        <translation>: no existe el archivo</translation>
    </message>
    <message>
        <source>no files to convert</source>
        <translation>no hay archivos que convertir</translation>
    </message>
    <message>
        <source>there is no run to resume</source>
        <translation>no hay ninguna conversión que reanudar</translation>
    </message>
    <message>
        <source>the record of the last run cannot be read: %1</source>
        <translation>no se puede leer el registro de la última conversión: %1</translation>
    </message>
    <message>
        <source>the last run came to its end; there is nothing to resume</source>
        <translation>la última conversión llegó a su fin; no hay nada que reanudar</translation>
    </message>
    <message>
        <source>the last run is still going (process %1)</source>
        <translation>la última conversión sigue en marcha (proceso %1)</translation>
    </message>
    <message>
        <source>the last run ended before it recorded its files</source>
        <translation>la última conversión terminó antes de registrar sus archivos</translation>
    </message>
    <message>
        <source>cannot create the data folder in %1</source>
        <translation>no se puede crear la carpeta de datos en %1</translation>
    </message>
    <message>
        <source>no export folder for the background run; give one with --directory DIR</source>
        <translation>no hay carpeta de exportación para la conversión en segundo plano; indique una con --directory CARPETA</translation>
    </message>
    <message>
        <source>cannot write into the export folder &quot;%1&quot;</source>
        <translation>no se puede escribir en la carpeta de exportación «%1»</translation>
    </message>
    <message>
        <source>: skipped, as its extension does not name %1 (&quot;Ignore format error&quot; is off)</source>
        <translation>: omitido, porque su extensión no indica %1 («Omitir errores de formato» está desactivado)</translation>
    </message>
    <message>
        <source>%1 of %2 converted</source>
        <translation>%1 de %2 convertido(s)</translation>
    </message>
    <message>
        <source>file</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>files</source>
        <translation>archivos</translation>
    </message>
    <message>
        <source>, %1 failed</source>
        <translation>, %1 con error</translation>
    </message>
    <message>
        <source>, %1 cancelled</source>
        <translation>, %1 cancelado(s)</translation>
    </message>
    <message>
        <source>, %1 skipped</source>
        <translation>, %1 omitido(s)</translation>
    </message>
    <message>
        <source>, %1 skipped as their outputs exist</source>
        <translation>, %1 omitido(s) porque sus salidas existen</translation>
    </message>
    <message>
        <source>; stopped by SIG%1</source>
        <translation>; detenido por SIG%1</translation>
    </message>
    <message>
        <source>the data folder cannot be made, so there is no run to undo</source>
        <translation>no se puede crear la carpeta de datos, así que no hay conversión que deshacer</translation>
    </message>
    <message>
        <source>not undone: </source>
        <translation>no deshecho: </translation>
    </message>
</context>
<context>
    <name>TDesktopNotices</name>
    <message>
        <source>Open folder</source>
        <translation>Abrir carpeta</translation>
    </message>
</context>
<context>
    <name>TExportFolder</name>
    <message>
        <source> 📁 Select Path </source>
        <translation> 📁 Elegir carpeta </translation>
    </message>
    <message>
        <source>Choose export folder</source>
        <translation>Elegir la carpeta de exportación</translation>
    </message>
    <message>
        <source>Export folder </source>
        <translation>Carpeta de exportación </translation>
    </message>
    <message>
        <source> 📁 Export to: &quot;%1&quot; </source>
        <translation> 📁 Exportar a: «%1» </translation>
    </message>
</context>
<context>
    <name>TFileIntake</name>
    <message>
        <source>Listing %1…</source>
        <translation>Listando %1…</translation>
    </message>
    <message>
        <source>Listing %1: %2 files</source>
        <translation>Listando %1: %2 archivos</translation>
    </message>
    <message>
        <source>These files cannot be converted, as their names are not UTF-8 text; rename them to convert them:
</source>
        <translation>Estos archivos no se pueden convertir, porque sus nombres no son texto UTF-8; cámbieles el nombre para convertirlos:
</translation>
    </message>
</context>
<context>
    <name>TFileListBox</name>
    <message>
        <source>%1 File</source>
        <translation>Archivo %1</translation>
    </message>
    <message>
        <source>Remove this file from the list (Delete)</source>
        <translation>Quitar este archivo de la lista (Supr)</translation>
    </message>
    <message>
        <source>Convert this file to a file of your choice (Ctrl+S)</source>
        <translation>Convertir este archivo en un archivo de su elección (Ctrl+S)</translation>
    </message>
</context>
<context>
    <name>TFormshift</name>
    <message>
        <source>Export folder</source>
        <translation>Carpeta de exportación</translation>
    </message>
    <message>
        <source>Open files</source>
        <translation>Abrir archivos</translation>
    </message>
    <message>
        <source>Convert to</source>
        <translation>Convertir a</translation>
    </message>
    <message>
        <source>Written to </source>
        <translation>Escrito en </translation>
    </message>
    <message>
        <source>Not undone, and left as it is:
</source>
        <translation>No deshecho, y dejado como está:
</translation>
    </message>
    <message>
        <source>%1 File (*%2)</source>
        <translation>Archivo %1 (*%2)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <source>Convert from </source>
        <translation>Convertir de </translation>
    </message>
    <message>
        <source>Convert to </source>
        <translation>Convertir a </translation>
    </message>
    <message>
        <source>Convert from</source>
        <translation>Convertir de</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Versión </translation>
    </message>
    <message>
        <source>no export folder for the background run, and the display cannot be reached; give one with --directory DIR</source>
        <translation>no hay carpeta de exportación para la conversión en segundo plano y no se puede acceder a la pantalla; indique una con --directory CARPETA</translation>
    </message>
    <message>
        <source>no export folder was chosen; nothing was converted</source>
        <translation>no se eligió carpeta de exportación; no se convirtió nada</translation>
    </message>
    <message>
        <source>The last run cannot be resumed: </source>
        <translation>La última ejecución no se puede reanudar: </translation>
    </message>
    <message>
        <source>The last run could not be marked as dismissed, so it will be offered again: </source>
        <translation>La última ejecución no se pudo marcar como descartada, así que se ofrecerá de nuevo: </translation>
    </message>
    <message>
        <source>Nothing was converted: the resize size cannot be acted on (%1). Correct it, or empty the field to keep the pictures&apos; sizes (Settings, Conversion).</source>
        <translation>No se convirtió nada: el tamaño no es utilizable (%1). Corríjalo o vacíe el campo para mantener el tamaño de las imágenes (Ajustes, Conversión).</translation>
    </message>
</context>
<context>
    <name>THandOver</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>No se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>Cannot write the hand-over list in %1: %2</source>
        <translation>No se puede escribir la lista de traspaso en %1: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>No se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>The hand-over folder %1 holds no free name</source>
        <translation>La carpeta de traspaso %1 no tiene ningún nombre libre</translation>
    </message>
</context>
<context>
    <name>THistView</name>
    <message>
        <source>Export folder history</source>
        <translation>Historial de carpetas de exportación</translation>
    </message>
    <message>
        <source>Recent export folders</source>
        <translation>Carpetas de exportación recientes</translation>
    </message>
    <message>
        <source>No export folders yet.
The folders you convert into are listed here.</source>
        <translation>Aún no hay carpetas de exportación.
Aquí se listan las carpetas en las que convierte.</translation>
    </message>
</context>
<context>
    <name>TIniDocument</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
</context>
<context>
    <name>TModifyProgress</name>
    <message>
        <source>Needs memory</source>
        <translation>Necesita memoria</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Converting %1%</source>
        <translation>Convirtiendo %1%</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convirtiendo</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Correcto</translation>
    </message>
    <message>
        <source>Format error</source>
        <translation>Error de formato</translation>
    </message>
    <message>
        <source>Error!</source>
        <translation>¡Error!</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Skipped: exists</source>
        <translation>Omitido: existe</translation>
    </message>
    <message>
        <source>Undone</source>
        <translation>Deshecho</translation>
    </message>
</context>
<context>
    <name>TPlannedOutput</name>
    <message>
        <source>Not converted: no converter for this pair of formats</source>
        <translation>No convertido: no hay conversor para este par de formatos</translation>
    </message>
    <message>
        <source>Output: </source>
        <translation>Salida: </translation>
    </message>
    <message>
        <source>Output: %1 (%2 is taken)</source>
        <translation>Salida: %1 (%2 ya existe)</translation>
    </message>
    <message>
        <source>Skipped: %1 exists</source>
        <translation>Omitido: %1 existe</translation>
    </message>
    <message>
        <source>Output: %1, replacing the file there, which goes to the Trash</source>
        <translation>Salida: %1, reemplaza el archivo existente, que va a la papelera</translation>
    </message>
    <message>
        <source>Not converted: </source>
        <translation>No convertido: </translation>
    </message>
</context>
<context>
    <name>TPresetPicker</name>
    <message>
        <source>&amp;Save as preset…</source>
        <translation>&amp;Guardar como preajuste…</translation>
    </message>
    <message>
        <source>&amp;Rename preset…</source>
        <translation>&amp;Renombrar preajuste…</translation>
    </message>
    <message>
        <source>&amp;Delete preset…</source>
        <translation>&amp;Borrar preajuste…</translation>
    </message>
    <message>
        <source>Restore &amp;built-in presets…</source>
        <translation>Restaurar preajustes &amp;incluidos…</translation>
    </message>
    <message>
        <source>No preset</source>
        <translation>Ningún preajuste</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Preajustes</translation>
    </message>
    <message>
        <source>
Presets are not saved until it can be read.</source>
        <translation>
Los preajustes no se guardan hasta que se pueda leer.</translation>
    </message>
    <message>
        <source>Name of the preset:</source>
        <translation>Nombre del preajuste:</translation>
    </message>
    <message>
        <source>
Name of the preset:</source>
        <translation>
Nombre del preajuste:</translation>
    </message>
    <message>
        <source>The preset is not saved: the resize size &quot;%1&quot; cannot be acted on (%2).</source>
        <translation>El preajuste no se guardó: el tamaño «%1» no es utilizable (%2).</translation>
    </message>
    <message>
        <source>Save as preset</source>
        <translation>Guardar como preajuste</translation>
    </message>
    <message>
        <source>A preset needs a name.
Name of the preset:</source>
        <translation>Un preajuste necesita un nombre.
Nombre del preajuste:</translation>
    </message>
    <message>
        <source>Replace the preset &quot;%1&quot; with the settings shown now?</source>
        <translation>¿Sustituir el preajuste «%1» por los ajustes mostrados?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Sustituir</translation>
    </message>
    <message>
        <source>Rename preset</source>
        <translation>Renombrar preajuste</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;? It cannot be brought back.</source>
        <translation>¿Borrar el preajuste «%1»? No se podrá recuperar.</translation>
    </message>
    <message>
        <source>Delete the preset &quot;%1&quot;? It came with Formshift: &quot;Restore built-in presets&quot; brings it back.</source>
        <translation>¿Borrar el preajuste «%1»? Vino con Formshift: «Restaurar preajustes incluidos» lo recupera.</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>Borrar preajuste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>The built-in presets are all there, as they came.</source>
        <translation>Los preajustes incluidos están todos, tal como vinieron.</translation>
    </message>
    <message>
        <source>Restore built-in presets</source>
        <translation>Restaurar preajustes incluidos</translation>
    </message>
    <message>
        <source>Set %1 back to how they came with Formshift? The changes made to them are lost; your own presets stay as they are.</source>
        <translation>¿Devolver %1 a como vinieron con Formshift? Sus cambios se pierden; sus propios preajustes quedan como están.</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
</context>
<context>
    <name>TPresets</name>
    <message>
        <source>A preset needs a name.</source>
        <translation>Un preajuste necesita un nombre.</translation>
    </message>
    <message>
        <source>There is a preset named &quot;%1&quot; already.</source>
        <translation>Ya hay un preajuste llamado «%1».</translation>
    </message>
    <message>
        <source>Web JPEG 1920 px</source>
        <translation>JPEG para la web 1920 px</translation>
    </message>
    <message>
        <source>Lossless archive (JPEG XL)</source>
        <translation>Archivo sin pérdida (JPEG XL)</translation>
    </message>
    <message>
        <source>Phone-friendly (HEIC)</source>
        <translation>Para el móvil (HEIC)</translation>
    </message>
    <message>
        <source>Podcast (Opus 64 kb/s)</source>
        <translation>Pódcast (Opus 64 kb/s)</translation>
    </message>
</context>
<context>
    <name>TResumeOffer</name>
    <message>
        <source>, started %1,</source>
        <translation>, iniciada el %1,</translation>
    </message>
    <message>
        <source>1 of %1 files was not converted</source>
        <translation>1 de %1 archivos no se convirtió</translation>
    </message>
    <message>
        <source>%1 of %2 files were not converted</source>
        <translation>%1 de %2 archivos no se convirtieron</translation>
    </message>
    <message>
        <source>⚠ The last run%1 was cut short (ended by a kill, a crash or a power cut): %2.</source>
        <translation>⚠ La última ejecución%1 se interrumpió (por un cierre forzado, un fallo o un corte de luz): %2.</translation>
    </message>
    <message>
        <source>Last run cut short</source>
        <translation>Última ejecución interrumpida</translation>
    </message>
    <message>
        <source>⟳ Resume</source>
        <translation>⟳ Reanudar</translation>
    </message>
    <message>
        <source>Resume the last run</source>
        <translation>Reanudar la última ejecución</translation>
    </message>
    <message>
        <source>Converts the files the run did not get to, into its folder, with its formats and its placement</source>
        <translation>Convierte los archivos a los que no llegó la ejecución, en su carpeta, con sus formatos y su ubicación</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Leaves the run as it ended; what it wrote can still be undone</source>
        <translation>Deja la ejecución como terminó; lo que escribió aún se puede deshacer</translation>
    </message>
</context>
<context>
    <name>TRunControls</name>
    <message>
        <source>🢂 Convert All</source>
        <translation>🢂 Convertir todo</translation>
    </message>
    <message>
        <source>🕑 Converting</source>
        <translation>🕑 Convirtiendo</translation>
    </message>
    <message>
        <source>↶ Undo last run</source>
        <translation>↶ Deshacer</translation>
    </message>
    <message>
        <source>Undo last run</source>
        <translation>Deshacer la última conversión</translation>
    </message>
    <message>
        <source>Removes the outputs of the last run that are unchanged since and puts back from the Trash the files it replaced and the originals it moved</source>
        <translation>Quita las salidas de la última conversión que no han cambiado y recupera de la papelera los archivos reemplazados y los originales movidos</translation>
    </message>
    <message>
        <source>Converting</source>
        <translation>Convirtiendo</translation>
    </message>
    <message>
        <source>Convert all</source>
        <translation>Convertir todo</translation>
    </message>
</context>
<context>
    <name>TRunNotice</name>
    <message>
        <source>1 file</source>
        <translation>1 archivo</translation>
    </message>
    <message>
        <source> files</source>
        <translation> archivos</translation>
    </message>
    <message>
        <source>Converting </source>
        <translation>Convirtiendo </translation>
    </message>
    <message>
        <source>converted</source>
        <translation>convertido(s)</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>con error</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>detenido(s)</translation>
    </message>
    <message>
        <source>skipped</source>
        <translation>omitido(s)</translation>
    </message>
    <message>
        <source>Nothing converted</source>
        <translation>No se convirtió nada</translation>
    </message>
    <message>
        <source>In </source>
        <translation>En </translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>y %1 más</translation>
    </message>
</context>
<context>
    <name>TRunTally</name>
    <message>
        <source>%1 converted</source>
        <translation>%1 convertido(s)</translation>
    </message>
    <message>
        <source>%1 failed</source>
        <translation>%1 con error</translation>
    </message>
    <message>
        <source>%1 stopped</source>
        <translation>%1 detenido(s)</translation>
    </message>
    <message>
        <source>%1 skipped</source>
        <translation>%1 omitido(s)</translation>
    </message>
    <message>
        <source>1 skipped, as its output exists</source>
        <translation>1 omitido, porque su salida existe</translation>
    </message>
    <message>
        <source>%1 skipped, as their outputs exist</source>
        <translation>%1 omitidos, porque sus salidas existen</translation>
    </message>
    <message>
        <source>Nothing converted</source>
        <translation>No se convirtió nada</translation>
    </message>
</context>
<context>
    <name>TRunningCopies</name>
    <message>
        <source>Cannot list %1</source>
        <translation>No se puede listar %1</translation>
    </message>
    <message>
        <source>Cannot delete %1</source>
        <translation>No se puede borrar %1</translation>
    </message>
</context>
<context>
    <name>TSettingsBinding</name>
    <message>
        <source>Cannot write %1</source>
        <translation>No se puede escribir %1</translation>
    </message>
</context>
<context>
    <name>TSettingsPanel</name>
    <message>
        <source>
Keeps every sample: the picture is stored as RGB without chroma subsampling (4:4:4), which most desktop viewers read and some older viewers and phones do not.</source>
        <translation>
Conserva cada muestra: la imagen se guarda como RGB sin submuestreo de croma (4:4:4), que leen la mayoría de los visores, pero no algunos visores antiguos ni algunos teléfonos.</translation>
    </message>
</context>
<context>
    <name>TTextLines</name>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>No se puede leer %1: %2</translation>
    </message>
</context>
<context>
    <name>TTypes</name>
    <message>
        <source>Formats</source>
        <translation>Formatos</translation>
    </message>
</context>
<context>
    <name>TUndoReport</name>
    <message>
        <source>Undone: 1 file</source>
        <translation>Deshecho: 1 archivo</translation>
    </message>
    <message>
        <source>Undone: %1 files</source>
        <translation>Deshecho: %1 archivos</translation>
    </message>
    <message>
        <source>, %1 not undone</source>
        <translation>, %1 no deshecho(s)</translation>
    </message>
    <message>
        <source>, %1 undone before</source>
        <translation>, %1 ya deshecho(s)</translation>
    </message>
    <message>
        <source>, 1 empty folder removed</source>
        <translation>, 1 carpeta vacía eliminada</translation>
    </message>
    <message>
        <source>, %1 empty folders removed</source>
        <translation>, %1 carpetas vacías eliminadas</translation>
    </message>
</context>
<context>
    <name>TUpdateCheck</name>
    <message>
        <source>Updates of Formshift come from the package manager of your system, with the rest of its software.</source>
        <translation>Las actualizaciones de Formshift llegan del gestor de paquetes de su sistema, con el resto de su software.</translation>
    </message>
    <message>
        <source>The update service names no checksum for this download: it comes over HTTPS but will not be checked against a checksum.</source>
        <translation>El servicio de actualizaciones no indica suma de comprobación para esta descarga: llega por HTTPS pero no se comprobará.</translation>
    </message>
    <message>
        <source>The installer %1 could not be started.</source>
        <translation>No se pudo iniciar el instalador %1.</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocida</translation>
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
        <translation>Especial</translation>
    </message>
    <message>
        <source>Misc</source>
        <translation>Varios</translation>
    </message>
    <message>
        <source></source>
        <translation></translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source></source>
        <translation></translation>
    </message>
    <message>
        <source>Audio files</source>
        <translation>Archivos de audio</translation>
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
        <translation>El sonido de cualquier otro archivo de audio que lea FFmpeg (WMA, AAC, APE, WavPack, ...) o de un vídeo</translation>
    </message>
</context>
</TS>

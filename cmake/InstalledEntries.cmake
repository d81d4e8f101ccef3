# SPDX-FileCopyrightText: 2026 Brenvale Software
# SPDX-License-Identifier: GPL-3.0-or-later
# Included by the install step, after the menu entries and the file manager's
# actions are in place, with ENTRIES (their paths below the prefix) and BINDIR
# (the programs' folder below it). What a desktop needs of an install outside
# the system's folders, into ~/.local above all:
# - Exec and TryExec name the programs by absolute path, as the session's PATH
#   rarely holds ~/.local/bin;
# - KDE runs service menus from a folder the user may write only when they are
#   executable;
# - the menu's and the icons' caches are refreshed (packages leave that to dpkg's triggers).
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(root "$ENV{DESTDIR}${prefix}")
set(bindir "${prefix}/${BINDIR}")

# One word of an Exec line (Desktop Entry Specification, "The Exec key"): quoted
# when it holds a reserved character, then escaped once more as a string value.
function(exec_word path result)
    string(REPLACE "%" "%%" word "${path}")
    if(word MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
        string(REPLACE "\\" "\\\\" word "${word}")
        string(REPLACE "\"" "\\\"" word "${word}")
        string(REPLACE "`" "\\`" word "${word}")
        string(REPLACE "$" "\\$" word "${word}")
        set(word "\"${word}\"")
    endif()
    string(REPLACE "\\" "\\\\" word "${word}")
    set(${result} "${word}" PARENT_SCOPE)
endfunction()

if(NOT prefix STREQUAL "/usr" AND NOT prefix STREQUAL "/usr/local")
    foreach(entry IN LISTS ENTRIES)
        set(file "${root}/${entry}")
        if(NOT EXISTS "${file}")
            continue()
        endif()
        file(READ "${file}" text)
        set(text "\n${text}")
        foreach(program formshift brenvale-uninstaller)
            exec_word("${bindir}/${program}" word)
            string(REPLACE "\\" "\\\\" plain "${bindir}/${program}")
            string(REGEX REPLACE "\nExec=${program}( |\n)" "\nExec=${word}\\1" text "${text}")
            string(REGEX REPLACE "\nTryExec=${program}\n" "\nTryExec=${plain}\n" text "${text}")
            # A program started by a shell line inside Exec, where its path needs no quoting.
            if(word STREQUAL plain)
                string(REGEX REPLACE " do ${program} " " do ${plain} " text "${text}")
            endif()
        endforeach()
        string(SUBSTRING "${text}" 1 -1 text)
        file(WRITE "${file}" "${text}")
    endforeach()
endif()

if(NOT prefix STREQUAL "/usr")
    file(GLOB menus "${root}/share/kio/servicemenus/com.brenvale.*.desktop")
    foreach(menu IN LISTS menus)
        file(CHMOD "${menu}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                         WORLD_READ WORLD_EXECUTE)
    endforeach()
endif()

if("$ENV{DESTDIR}" STREQUAL "")
    find_program(UPDATE_DESKTOP_DATABASE update-desktop-database)
    if(UPDATE_DESKTOP_DATABASE)
        execute_process(COMMAND "${UPDATE_DESKTOP_DATABASE}" -q "${root}/share/applications")
    endif()
    find_program(GTK_UPDATE_ICON_CACHE gtk-update-icon-cache)
    if(GTK_UPDATE_ICON_CACHE)
        # -t: a home folder's hicolor has no index.theme of its own.
        execute_process(COMMAND "${GTK_UPDATE_ICON_CACHE}" -q -f -t "${root}/share/icons/hicolor")
    endif()
endif()

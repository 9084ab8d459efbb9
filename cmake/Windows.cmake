# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program: "Vardelin.exe" with its version resource, manifest and icon, what the
# installer and the zip take (scripts/windows.sh).
set(VARDELIN_MANIFEST ${PROJECT_SOURCE_DIR}/resources/windows/vardelin.manifest)
# The icon that Explorer, the Start-menu link and the list of programs show: the program's own
# icon at Windows' sizes (below 32 pixels the design of its own for small sizes), rendered by the
# icon theme's tool built for this machine and joined by icotool; 256 pixels as PNG, as Windows
# takes that size.
set(VARDELIN_HOST_RENDERICON "" CACHE FILEPATH "vardelin_rendericon built for the build machine")
find_program(VARDELIN_ICOTOOL icotool)
if(NOT VARDELIN_HOST_RENDERICON OR NOT VARDELIN_ICOTOOL)
  message(FATAL_ERROR "The Windows program's icon needs VARDELIN_HOST_RENDERICON (scripts/windows.sh "
    "sets it) and icotool (Debian package icoutils).")
endif()
set(pictures ${PROJECT_SOURCE_DIR}/resources/pictures)
set(icon_pngs)
foreach(size 16 20 24 32 40 48 64 256)
  list(APPEND icon_pngs ${CMAKE_CURRENT_BINARY_DIR}/icon/${size}x${size}/apps/vardelin.png)
endforeach()
list(POP_BACK icon_pngs icon_png_256)
set(VARDELIN_ICON ${CMAKE_CURRENT_BINARY_DIR}/vardelin.ico)
add_custom_command(OUTPUT ${VARDELIN_ICON}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    ${VARDELIN_HOST_RENDERICON} ${CMAKE_CURRENT_BINARY_DIR}/icon vardelin
    ${pictures}/vardelin-small.svg:16,20,24 ${pictures}/vardelin.svg:32,40,48,64,256
  COMMAND ${VARDELIN_ICOTOOL} -c -o ${VARDELIN_ICON} ${icon_pngs} -r ${icon_png_256}
  DEPENDS ${VARDELIN_HOST_RENDERICON} ${pictures}/vardelin-small.svg ${pictures}/vardelin.svg
  COMMENT "Making the Windows icon"
  VERBATIM)
# The copyright line of the tree's copyright file, as the version resource's LegalCopyright.
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/debian/copyright VARDELIN_COPYRIGHT
     REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: " "Copyright (C) " VARDELIN_COPYRIGHT "${VARDELIN_COPYRIGHT}")
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/vardelin.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/vardelin.rc @ONLY)
target_sources(vardelin PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/vardelin.rc)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/vardelin.rc APPEND PROPERTY
             OBJECT_DEPENDS "${VARDELIN_MANIFEST};${VARDELIN_ICON}")
set_target_properties(vardelin PROPERTIES OUTPUT_NAME Vardelin)
# No link time in the PE header, so that two builds of the same sources are the same bytes.
target_link_options(vardelin PRIVATE -Wl,--no-insert-timestamp)
install(TARGETS vardelin RUNTIME DESTINATION .)

# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program: "Vardelin.exe" with its version resource and manifest, what the
# installer and the zip take (scripts/windows.sh).
set(VARDELIN_MANIFEST ${PROJECT_SOURCE_DIR}/resources/windows/vardelin.manifest)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/vardelin.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/vardelin.rc @ONLY)
target_sources(vardelin PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/vardelin.rc)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/vardelin.rc APPEND PROPERTY
             OBJECT_DEPENDS ${VARDELIN_MANIFEST})
set_target_properties(vardelin PROPERTIES OUTPUT_NAME Vardelin)
# No link time in the PE header, so that two builds of the same sources are the same bytes.
target_link_options(vardelin PRIVATE -Wl,--no-insert-timestamp)
install(TARGETS vardelin RUNTIME DESTINATION .)

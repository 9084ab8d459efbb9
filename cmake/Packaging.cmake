# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of the program (cpack -G DEB in a build of the package preset; see
# scripts/package.sh). The libraries the program links come from the binary itself through
# dpkg-shlibdeps; only what is loaded at run time, which no binary names, is listed here: the
# platform plugins that open the windows, the SVG plugin that draws the pictures on screens of a
# device pixel ratio above 1, the Liberation fonts the window design maps its fonts to, and the
# print system's library, loaded at the first print.
# The print module, loaded by the program at its first print from its own folder of the package
# (src/gui/CMakeLists.txt); a library, not a program, so not executable. A stripped install drops
# the compiler's notes from it as from the program.
get_target_property(print_module_type vardelin_print TYPE)
if(print_module_type STREQUAL MODULE_LIBRARY)
  get_target_property(print_module_dir vardelin_print VARDELIN_INSTALL_DIR)
  install(TARGETS vardelin_print LIBRARY DESTINATION ${print_module_dir}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${print_module_dir}/$<TARGET_FILE_NAME:vardelin_print>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vardelin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vardelin developers")
set(CPACK_PACKAGE_CONTACT "The Vardelin developers <vardelin@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compare the lease costs of two vehicles")
set(CPACK_PACKAGE_DESCRIPTION
  "Vardelin is a desktop program with a German user interface that compares\n"
  "what it costs to lease two vehicles. For each vehicle it takes the list\n"
  "price, the monthly rate, the kilometres over the lease, the consumption,\n"
  "the fuel price and the lease period, and shows eight figures side by side,\n"
  "the dearer vehicle in red and the cheaper in green, with the difference of\n"
  "the total costs. It prints the comparison and writes every action into a\n"
  "plain-text activity log.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-liberation, libcups2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

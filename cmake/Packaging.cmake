# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package of the program (cpack in a build of the package preset; see
# scripts/package.sh; the RPM package has a spec of its own, packaging/rpm/vardelin.spec). The
# libraries the program links come from the binary itself (dpkg-shlibdeps); by hand come only
# what the program loads at run time, which no binary names, each for a reason that
# tests/package_test.sh lists beside it.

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
      set(installed [[${print_module_dir}/$<TARGET_FILE_NAME:vardelin_print>]])
      cmake_path(ABSOLUTE_PATH installed
        BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${installed}\" COMMAND_ERROR_IS_FATAL ANY)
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
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/vardelin/vardelin")
# What the program loads at run time by name, each by the package of this system that holds it,
# so that a package built on a release names that release's own packages: the faces the window
# design maps its fonts to (Liberation Sans and its narrow face); the SVG plugins that draw the
# pictures on screens of a device pixel ratio above 1 (ratio 1 has pixels rendered at build time);
# the print system's library, loaded by name (libcups.so.2) at the first print, with the calls of
# 1.4. Where dpkg does not know a file, the Debian 12 name stands.
function(vardelin_package_of file fallback out)
  set(owner ${fallback})
  if(file)
    execute_process(COMMAND dpkg-query --search "${file}" OUTPUT_VARIABLE found
      RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0 AND found MATCHES "^([^:, ]+)")
      set(owner ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()
file(GLOB_RECURSE vardelin_face LIST_DIRECTORIES false /usr/share/fonts/*/LiberationSans-Regular.ttf)
file(GLOB_RECURSE vardelin_narrow_face LIST_DIRECTORIES false
  /usr/share/fonts/*/LiberationSansNarrow-Regular.ttf)
find_library(VARDELIN_CUPS_LIBRARY NAMES libcups.so.2)
vardelin_package_of("${vardelin_face}" fonts-liberation vardelin_face_package)
vardelin_package_of("${vardelin_narrow_face}" fonts-liberation vardelin_narrow_face_package)
vardelin_package_of("${VARDELIN_SVG_ICON_ENGINE}" libqt6svg6 vardelin_svg_package)
vardelin_package_of("${VARDELIN_CUPS_LIBRARY}" libcups2 vardelin_cups_package)
set(vardelin_runtime_depends ${vardelin_face_package} ${vardelin_narrow_face_package})
list(REMOVE_DUPLICATES vardelin_runtime_depends)
list(APPEND vardelin_runtime_depends ${vardelin_svg_package} "${vardelin_cups_package} (>= 1.4.0)")
list(JOIN vardelin_runtime_depends ", " vardelin_runtime_depends)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${vardelin_runtime_depends}")
# What the program uses when it is there: the Wayland platform, Qt's own German texts (the
# buttons of the print dialog), xdg-open for the log; and the calculators it looks for.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS
  "gnome-calculator | kcalc | qalculate-gtk | galculator | mate-calc | x11-apps")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# Directories as Debian wants them whatever the umask of the build (see also CMakeLists.txt).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

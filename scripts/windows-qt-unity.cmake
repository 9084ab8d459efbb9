# SPDX-License-Identifier: GPL-3.0-or-later
# Read by qtbase's project() (CMAKE_PROJECT_INCLUDE, scripts/windows-qt.sh): once all of qtbase's
# targets are made, Gui and the bundled HarfBuzz also go into Qt's unity build, which qtbase leaves
# them out of. They are the largest parts of the build, and the headers each of their files parses
# again are most of their compile time. HarfBuzz is written to be compiled as
# one file (its harfbuzz-subset.cc includes every other); its font subsetter, which Qt never calls
# (Qt's PDF writer subsets fonts itself), is left out, as HarfBuzz's own harfbuzz.cc leaves it.
# Gui's Windows sources stay single files: <windows.h> and the Direct3D headers clash with the
# rest.
# A precompiled header costs about as much as compiling one large file: it pays only where many
# files are compiled against it, as in Core, Gui, Widgets and PrintSupport. The plugins and Test
# are one or two batches each, so they are compiled without one.
if(NOT PROJECT_NAME STREQUAL "QtBase")
  return()
endif()

function(vardelin_qt_unity)
  foreach(target Gui BundledHarfbuzz)
    set_property(TARGET ${target} PROPERTY UNITY_BUILD ON)
  endforeach()
  get_target_property(sources BundledHarfbuzz SOURCES)
  list(FILTER sources EXCLUDE REGEX "/hb-subset[^/]*\\.cc$")
  set_property(TARGET BundledHarfbuzz PROPERTY SOURCES ${sources})
  # Qt marks each source of a bundled library as one to leave out of the unity build.
  get_target_property(dir BundledHarfbuzz SOURCE_DIR)
  list(TRANSFORM sources PREPEND "${dir}/")
  set_source_files_properties(${sources} TARGET_DIRECTORY BundledHarfbuzz
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION OFF)
  set(gui "${CMAKE_SOURCE_DIR}/src/gui")
  set_source_files_properties(
    ${gui}/image/qpixmap_win.cpp
    ${gui}/platform/windows/qwindowsguieventdispatcher.cpp
    ${gui}/platform/windows/qwindowsmimeconverter.cpp
    ${gui}/platform/windows/qwindowsnativeinterface.cpp
    ${gui}/platform/windows/qwindowsthemecache.cpp
    ${gui}/rhi/qrhid3d11.cpp
    ${gui}/rhi/qrhid3dhelpers.cpp
    ${gui}/rhi/qrhid3d12.cpp
    ${CMAKE_SOURCE_DIR}/src/3rdparty/D3D12MemoryAllocator/D3D12MemAlloc.cpp
    ${gui}/text/windows/qwindowsfontdatabase.cpp
    ${gui}/text/windows/qwindowsfontdatabase_ft.cpp
    ${gui}/text/windows/qwindowsfontdatabasebase.cpp
    ${gui}/text/windows/qwindowsfontengine.cpp
    ${gui}/text/windows/qwindowsnativeimage.cpp
    ${gui}/text/windows/qwindowsdirectwritefontdatabase.cpp
    ${gui}/text/windows/qwindowsfontenginedirectwrite.cpp
    TARGET_DIRECTORY Gui
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  vardelin_qt_targets(targets "${CMAKE_SOURCE_DIR}")
  list(REMOVE_ITEM targets Core Gui Widgets PrintSupport)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      set_property(TARGET ${target} PROPERTY DISABLE_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

function(vardelin_qt_targets out dir)
  get_property(found DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    vardelin_qt_targets(more "${subdir}")
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL vardelin_qt_unity)

# SPDX-License-Identifier: GPL-3.0-or-later
# The warnings and sanitizers of every target of the project, as one interface target that each
# target links, so that nothing leaks into third-party code through global flags.
add_library(vardelin_build_flags INTERFACE)
target_compile_options(vardelin_build_flags INTERFACE -Wall -Wextra -Wpedantic)
if(VARDELIN_WERROR)
  target_compile_options(vardelin_build_flags INTERFACE -Werror)
endif()
if(VARDELIN_SANITIZE)
  target_compile_options(vardelin_build_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(vardelin_build_flags INTERFACE -fsanitize=address,undefined)
endif()
if(VARDELIN_FUZZ)
  target_compile_options(vardelin_build_flags INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(vardelin_build_flags INTERFACE -fsanitize=address,undefined)
endif()
# MinGW-w64's g++ 12 takes a std::optional's value for uninitialised where the optional is
# engaged (a false alarm of -O2 and above); the Linux build keeps the warning.
if(WIN32)
  target_compile_options(vardelin_build_flags INTERFACE -Wno-maybe-uninitialized)
endif()

# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build, cross-compiled with cmake/mingw-w64-x86_64.cmake (`make
# windows`): the core, fuli-sim.exe, the Win32 window fuli.exe from windows/,
# their tests run under Wine, and the installers.

# The programs (and the test programs) are built into the build folder itself.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Every test program runs under Wine, in a prefix of the build's own that the
# fixture below creates first. Window tests use a prefix of their own.
set(FULI_WINE_RUN ${PROJECT_SOURCE_DIR}/scripts/wine-run)
set(FULI_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine/commands)
set(CMAKE_CROSSCOMPILING_EMULATOR ${FULI_WINE_RUN} ${FULI_WINE_PREFIX})

add_test(NAME windows_wine_start COMMAND ${FULI_WINE_RUN} --start ${FULI_WINE_PREFIX})
set_tests_properties(windows_wine_start PROPERTIES
  LABELS windows FIXTURES_SETUP wine_commands TIMEOUT 180 ENVIRONMENT "DISPLAY=")
add_test(NAME windows_wine_stop COMMAND ${FULI_WINE_RUN} --stop ${FULI_WINE_PREFIX})
set_tests_properties(windows_wine_stop PROPERTIES LABELS windows FIXTURES_CLEANUP wine_commands)

# Registers a cross-built test program as one test under Wine: every process
# start there costs about 0.3 s, so the program runs its cases in one go.
function(fuli_windows_test target)
  add_test(NAME windows_${target} COMMAND ${target})
  set_tests_properties(windows_${target} PROPERTIES
    LABELS windows FIXTURES_REQUIRED wine_commands ENVIRONMENT "DISPLAY=")
endfunction()

# Version information and the icon as resources of a program, from
# res/windows/version.rc.in. A program's other resources (the window's
# manifest, its dialogs) go into resource scripts of its own beside this one;
# res/windows/fuli_resources.h holds the shared identifiers.
enable_language(RC)
function(fuli_windows_resources target description)
  set(FULI_RC_NAME ${target})
  set(FULI_RC_DESCRIPTION ${description})
  set(FULI_RC_ICON ${PROJECT_SOURCE_DIR}/res/fuli.ico)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/res/windows/version.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
  set_property(SOURCE ${script} APPEND PROPERTY INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/res/windows)
  set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/res/fuli.ico)
endfunction()

# Released programs carry no symbols.
string(APPEND CMAKE_EXE_LINKER_FLAGS_RELEASE " -s")

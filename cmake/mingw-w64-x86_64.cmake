# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX thread
# model, so that the whole C++ library is there). The programs link the GCC
# runtime, the C++ library and winpthread statically: they need no DLL beyond
# Windows' own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FULI_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FULI_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FULI_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${FULI_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FULI_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# No link time in the PE header: the same sources give the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")

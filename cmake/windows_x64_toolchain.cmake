# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix: the
# POSIX thread model, so that std::thread and std::mutex are there). The program is linked
# statically and needs no DLL beside it; tests run under Wine (CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VORTANIQ_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VORTANIQ_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VORTANIQ_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${VORTANIQ_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${VORTANIQ_MINGW_PREFIX})
# Clipper and libarchive, which Debian ships for Linux alone, built by scripts/windows-deps.
if(VORTANIQ_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VORTANIQ_WINDOWS_DEPS}/prefix)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ run-time libraries and winpthreads go into the executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

find_program(VORTANIQ_WINE NAMES wine wine64)
if(VORTANIQ_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VORTANIQ_WINE})
endif()

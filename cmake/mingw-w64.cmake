# Cross build for 64-bit Windows with Debian's mingw-w64 (posix threads, for std::thread and
# std::mutex) and static runtime libraries, so the executables need no DLLs beside them.
# TARVIK_WINDOWS_DEPS names the folder scripts/windows stages GoogleTest and nlohmann-json in;
# TARVIK_WINDOWS_QT a Qt 6 for mingw-w64, when the window is built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_FIND_ROOT_PATH /usr/${triple} ${TARVIK_WINDOWS_DEPS} ${TARVIK_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVIK_WINDOWS_DEPS TARVIK_WINDOWS_QT)

# The host's pkg-config would otherwise find the Linux libudev and gio for this build.
set(ENV{PKG_CONFIG_LIBDIR} /usr/${triple}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} /usr/${triple})

# Build-time generators and test discovery run the Windows executables through wine.
find_program(TARVIK_WINE wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TARVIK_WINE})

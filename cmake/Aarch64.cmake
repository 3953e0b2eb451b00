# Cross-builds for 64-bit ARM Linux on a Debian x86-64 machine, with Debian's cross compiler and the arm64 builds of
# the libraries installed beside the machine's own (multiarch). tools/arm64 installs both and runs the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch keeps the target's libraries under /usr/lib/aarch64-linux-gnu, so there is no separate root to search.
# Headers under /usr/include are shared between the architectures; the few that differ sit in the
# architecture's own folder, which the cross compiler searches first.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config must read the target's .pc files, never the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The built tests run under user-mode emulation, which ctest starts each through. The arm64 C library of multiarch
# puts its loader where the programs look for it, so the emulator needs no QEMU_LD_PREFIX.
find_program(VESK_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(VESK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VESK_QEMU_AARCH64})
endif()

# Cross-building for 64-bit ARM with Debian's cross compiler; the tests run under qemu-user
# (scripts/test-arm64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The TLS and compression libraries come from Debian's multiarch packages (libssl-dev:arm64,
# zlib1g-dev:arm64): their libraries lie in /usr/lib/aarch64-linux-gnu beside the host's, their
# headers in /usr/include (an ARM part in /usr/include/aarch64-linux-gnu, which the cross
# compiler searches).
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config, which find_package(OpenSSL) asks first, must describe the ARM libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# At run time the programs use the ARM C and C++ libraries of Debian's multiarch packages
# (libc6:arm64, libstdc++6:arm64, pulled in with the TLS library) through their own loader,
# /lib/ld-linux-aarch64.so.1: once those are installed, the cross loader of
# /usr/aarch64-linux-gnu would find them in /lib/aarch64-linux-gnu before its own C library, and
# mix the two builds.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# Shared by the toolchain files: Debian's cross compiler for PEBBLEKIN_TRIPLE, with the target's
# libraries from the multiarch packages (/usr/lib/<triple>, headers in /usr/include), and qemu-user
# to run what the build and the tests run. scripts/deps --cross installs all of it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${PEBBLEKIN_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${PEBBLEKIN_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${PEBBLEKIN_TRIPLE})

# Only the target's .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${PEBBLEKIN_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The multiarch libraries live beside the build machine's own under /usr; the architecture
# folder keeps them apart.
set(CMAKE_FIND_ROOT_PATH /usr/${PEBBLEKIN_TRIPLE} /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${PEBBLEKIN_QEMU})

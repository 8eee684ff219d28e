# 32-bit ARM (armeabi-v7a phones), hard-float: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/armhf.cmake
# Large-file offsets everywhere (a stat of a file with a 64-bit inode number fails without them;
# no library the game calls takes an off_t). time_t stays the system's 32 bits, as on 32-bit
# Android and in Debian 12's own libraries (libzip's zip_stat_t, cpp-httplib's classes hold one):
# the game keeps its times in 64-bit integers and converts them only in engine/base.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(PEBBLEKIN_TRIPLE arm-linux-gnueabihf)
set(PEBBLEKIN_QEMU qemu-arm)
# -Wno-psabi: notes that GCC 7.1 changed how some arguments are passed on ARM; everything here is
# built by one compiler.
set(CMAKE_C_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -Wno-psabi")
set(CMAKE_CXX_FLAGS_INIT "-D_FILE_OFFSET_BITS=64 -Wno-psabi")
include(${CMAKE_CURRENT_LIST_DIR}/CrossDebian.cmake)

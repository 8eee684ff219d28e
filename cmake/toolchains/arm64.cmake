# 64-bit ARM (arm64-v8a phones): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm64.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(PEBBLEKIN_TRIPLE aarch64-linux-gnu)
set(PEBBLEKIN_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/CrossDebian.cmake)

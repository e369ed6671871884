# Cross build for 64-bit ARM (arm64), where char is unsigned, with Debian's
# g++-aarch64-linux-gnu. Tests run under qemu-aarch64 from qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(DASS42_TRIPLE aarch64-linux-gnu)
set(DASS42_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

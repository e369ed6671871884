# Cross build for IBM Z (s390x), which is big-endian, with Debian's
# g++-s390x-linux-gnu. Tests run under qemu-s390x from qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(DASS42_TRIPLE s390x-linux-gnu)
set(DASS42_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# Cross build for 32-bit x86 (i386), with Debian's
# g++-i686-linux-gnu. Tests run under qemu-i386 from qemu-user.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(DASS42_TRIPLE i686-linux-gnu)
set(DASS42_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)

# The shared part of the Linux cross builds: the file that includes this one
# sets CMAKE_SYSTEM_PROCESSOR, DASS42_TRIPLE (Debian's name for the target,
# as in g++-DASS42_TRIPLE) and DASS42_QEMU (the qemu-user emulator). Every
# program is linked statically, so that the emulator needs no libraries of
# the target, and the tests run under that emulator.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${DASS42_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${DASS42_TRIPLE}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${DASS42_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DASS42_QEMU})

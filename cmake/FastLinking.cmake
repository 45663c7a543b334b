# Linking the many test programs, each with every layer below it, costs more than compiling them
# with the default linker and full debug info in every executable. lld, when installed (scripts/setup
# installs it), links several times faster; split DWARF keeps each object's debug info in a .dwo
# file beside it, so a link copies only line tables and references (stack traces keep file and
# line; a debugger reads the rest from the build folder).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld LINKER_LLD)
if(LINKER_LLD)
  # The index replaces the name tables the compiler writes for split DWARF, two thirds of a test
  # program's size, and lets a debugger start at once.
  add_link_options(-fuse-ld=lld -Wl,--gdb-index)
endif()
add_compile_options(-gsplit-dwarf)

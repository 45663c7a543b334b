# The compiler cache, when installed (scripts/setup installs it) and no other launcher is given
# (a launcher given as plain "ccache" gets these settings too).
# Its settings are this build's own, whatever the machine's configuration says, so that a clone of
# the project at another path on the same machine (CI's, a second worktree) reuses what an earlier
# build made: paths are compared relative to the source folder, the working folder is not part of
# a compilation's key, and debug info names the source folder "." rather than pinning its path.
# Precompiled headers are cached as the cache documents it (pch_defines, time_macros); the inode
# cache hashes each precompiled header, some hundred megabytes, once rather than for every source
# that includes it (ten times faster hits).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND (NOT CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES "^(.*/)?ccache$"))
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_INODECACHE=1 ${CCACHE_PROGRAM})
endif()
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.)

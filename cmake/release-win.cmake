# Initial cache of the release build (cmake -C): the Windows exe alone, built so that the
# same checkout gives the same bytes. Used by scripts/package.sh with the MinGW-w64 toolchain.
set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
set(TAVREN_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TAVREN_BUILD_BENCH OFF CACHE STRING "" FORCE)
set(TAVREN_WERROR ON CACHE BOOL "" FORCE)
# No build folder in the code: paths the compiler would write (such as __FILE__) start at the
# checkout, whichever folder it and the build sit in.
get_filename_component(tavren_release_source ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(CMAKE_C_FLAGS_RELEASE "-O3 -DNDEBUG -ffile-prefix-map=${tavren_release_source}/=" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-O3 -DNDEBUG -ffile-prefix-map=${tavren_release_source}/=" CACHE STRING "" FORCE)
# No link time in the PE header, and no symbol table: a release exe is the same file from every build.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-s -Wl,--no-insert-timestamp" CACHE STRING "" FORCE)

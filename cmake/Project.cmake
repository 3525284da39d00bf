# Shared build rules for the project's own code.
include_guard(GLOBAL)

set(GAME_WARNINGS -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # -Wrestrict: GCC 12 reports false positives inside libstdc++ string code at -O2 and above.
  list(APPEND GAME_WARNINGS -Wshadow=local -Wno-restrict)
  # -Wsubobject-linkage takes a type from an anonymous namespace that is not
  # in the main file for one from a header that many files share. In a unity
  # build every source is included into a batch file, so each coroutine frame
  # that holds a file-local type is reported, although the type still lives in
  # one translation unit only. Builds without unity keep the check.
  if(CMAKE_UNITY_BUILD)
    list(APPEND GAME_WARNINGS -Wno-subobject-linkage)
  endif()
else()
  list(APPEND GAME_WARNINGS -Wshadow-uncaptured-local)
endif()
set(GAME_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

# All of our libraries are shared so that every component registration in them
# runs at start-up, whether or not an executable names the component.
function(game_target_settings target)
  target_compile_options(${target} PRIVATE ${GAME_WARNINGS})
  if(GAME_SANITIZE)
    target_compile_options(${target} PRIVATE ${GAME_SANITIZERS})
    target_link_options(${target} PRIVATE ${GAME_SANITIZERS})
  endif()
  if(GAME_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Coverage for libFuzzer in the libraries a fuzz target links.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  target_link_options(${target} PRIVATE -Wl,--no-as-needed)
endfunction()

# game_library(NAME SOURCES a.cpp b.cpp DEPS lib1 lib2 [PRIVATE_DEPS ...])
function(game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  game_target_settings(${name})
endfunction()

# Sanitizer builds put the leak suppressions of tests/lsan.supp (leaks inside
# system libraries: drivers, fonts, audio, D-Bus) into every executable, so
# that a run by hand exits clean without LSAN_OPTIONS; the file stays the one
# list of them.
if(GAME_SANITIZE)
  file(READ ${CMAKE_SOURCE_DIR}/tests/lsan.supp GAME_LSAN_SUPPRESSIONS)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/lsan.supp)
  set(GAME_LSAN_SOURCE ${CMAKE_BINARY_DIR}/generated/LeakSuppressions.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/LeakSuppressions.cpp.in ${GAME_LSAN_SOURCE} @ONLY)
endif()

# game_executable(NAME SOURCES ... DEPS ...)
function(game_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${GAME_LSAN_SOURCE})
  if(GAME_LSAN_SOURCE)
    # Its hook is a weak reference that a program may fill (tests/host/JavaMachine.cpp);
    # compiled beside that definition the test for "not filled" becomes constant.
    set_source_files_properties(${GAME_LSAN_SOURCE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  game_target_settings(${name})
endfunction()

# game_test(NAME SOURCES ... DEPS ... [ALSO_ON_GLES]): one GoogleTest executable, each test
# registered with CTest. Tests run with the repository root as working folder
# and their own data folder. LeakSanitizer's exit check stops every thread
# and can crash ("Tracer caught signal 11") on one that a library is still
# tearing down in its own exit handler, so no library thread is left at exit:
# software GL draws on the test's own thread (LP_NUM_THREADS=0) and Mesa's
# shader-cache writer thread ("disk$0", the only other one in a GL test, shut
# down by Mesa's atexit handler) is never started (MESA_SHADER_CACHE_DISABLE).
# That also keeps tests from writing compiled shaders into $HOME/.cache.
# The same crash comes from the main thread's dynamic TLS: GCC 12's sanitizer
# guesses the size of a TLS block that glibc allocated for a dlopen'ed library
# (libLLVM under the software GL driver) from the bytes in front of it, which
# under AddressSanitizer's allocator can be anything, and then scans the
# made-up range. The test preset turns that tracking off
# (ASAN_OPTIONS intercept_tls_get_addr=0); the blocks are still found through
# the thread's own table of them, so leak checking loses nothing.
# ALSO_ON_GLES registers every test a second time, named "gles.<test>", with
# GAME_GL_API=gles: the drawing tests then run on an OpenGL ES 3.0 context
# too, as a phone draws (Mesa gives one without a display).
function(game_test name)
  cmake_parse_arguments(ARG "ALSO_ON_GLES" "" "SOURCES;DEPS" ${ARGN})
  find_package(GTest REQUIRED)
  set(sources ${ARG_SOURCES})
  # A test that can open the sound device closes it when its tests are over
  # (tests/support/AudioClosedAtExit.cpp says why).
  if(ARG_DEPS MATCHES "(^|;)(game|game_runtime|platform_audio)(;|$)")
    list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/AudioClosedAtExit.cpp)
  endif()
  game_executable(${name} SOURCES ${sources} DEPS ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  include(GoogleTest)
  set(environment "GAME_ASSETS=${CMAKE_SOURCE_DIR}/assets;ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;LP_NUM_THREADS=0;MESA_SHADER_CACHE_DISABLE=true")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "${environment};GAME_DATA_DIR=${CMAKE_BINARY_DIR}/test-data/${name}"
    DISCOVERY_TIMEOUT 60)
  if(ARG_ALSO_ON_GLES)
    gtest_discover_tests(${name}
      TEST_PREFIX "gles."
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "${environment};GAME_DATA_DIR=${CMAKE_BINARY_DIR}/test-data/${name}-gles;GAME_GL_API=gles"
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# game_bench(NAME SOURCES ... DEPS ...)
function(game_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  game_executable(${name} SOURCES ${ARG_SOURCES} DEPS ${ARG_DEPS} benchmark::benchmark)
endfunction()

# game_fuzz_target(NAME SOURCES ... DEPS ...): a libFuzzer executable (clang only).
function(game_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "GAME_FUZZ needs clang (CXX=clang++); ${name} is not built")
    return()
  endif()
  set(fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${GAME_WARNINGS} -Wno-unknown-warning-option ${fuzz_flags})
  target_link_options(${name} PRIVATE ${fuzz_flags} -Wl,--no-as-needed)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

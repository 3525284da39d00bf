# Toolchain of the "android" preset: the NDK's own toolchain file, found
# through the ANDROID_NDK environment variable, with a plain message when the
# NDK is missing (docs/android.md says how to get one).
if("$ENV{ANDROID_NDK}" STREQUAL "")
  message(FATAL_ERROR
    "The Android NDK is missing: ANDROID_NDK is not set.\n"
    "Install the NDK (r25 or later) with the Android SDK manager and point ANDROID_NDK at its folder, e.g.\n"
    "  export ANDROID_NDK=$HOME/Android/Sdk/ndk/26.3.11579264\n"
    "then run `cmake --preset android` again. The build plan is in docs/android.md.")
endif()
set(GAME_NDK_TOOLCHAIN "$ENV{ANDROID_NDK}/build/cmake/android.toolchain.cmake")
if(NOT EXISTS "${GAME_NDK_TOOLCHAIN}")
  message(FATAL_ERROR
    "The Android NDK is missing: ANDROID_NDK=$ENV{ANDROID_NDK} has no build/cmake/android.toolchain.cmake.\n"
    "Point ANDROID_NDK at the NDK's own folder (the one with source.properties).")
endif()
include("${GAME_NDK_TOOLCHAIN}")

# Finds a JDK for the Java host channel: jni.h for the channel itself, and for
# its tests libjvm (to start a Java machine in the test) and javac (to build
# the Java test host). Prefers the JDK whose javac is on the path, so that a
# second JDK lying around in /usr/lib/jvm is not picked up by accident.
# Sets GAME_JDK_FOUND.
include_guard(DIRECTORY)

if(ANDROID)
  # The NDK's sysroot has jni.h; there is no libjvm and no javac to find.
  set(GAME_JDK_FOUND OFF)
  return()
endif()

find_package(Java 11 QUIET COMPONENTS Development)
if(Java_JAVAC_EXECUTABLE AND NOT DEFINED ENV{JAVA_HOME})
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" javac_real)
  get_filename_component(javac_bin "${javac_real}" DIRECTORY)
  get_filename_component(jdk_home "${javac_bin}" DIRECTORY)
  set(JAVA_HOME "${jdk_home}")
endif()
find_package(JNI QUIET COMPONENTS JVM)

if(Java_JAVAC_EXECUTABLE AND JNI_FOUND AND TARGET JNI::JVM)
  set(GAME_JDK_FOUND ON)
else()
  set(GAME_JDK_FOUND OFF)
endif()

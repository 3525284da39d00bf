#pragma once
// The one Java machine of the JVM test process. A process can create a Java
// machine only once (it cannot be created again after it is destroyed), so it
// is started before the first test and destroyed after the last, before main
// returns; every test shares it and cleans up its own Java state.
#include <jni.h>

namespace hosttest {

JavaVM* Machine();
// The environment of the main thread, which created the machine.
JNIEnv* Env();

}  // namespace hosttest

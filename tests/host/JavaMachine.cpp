#include "tests/host/JavaMachine.h"

#include <gtest/gtest.h>

#include <string>

// The Java machine's own ways meet the sanitizers in two known places. It
// takes SIGSEGV on purpose (safepoint polls, null checks in compiled code), so
// AddressSanitizer must let it put its own handler in front; the machine
// hands every fault that is not its own on to AddressSanitizer's, so a crash
// in our code is still reported as one. And the machine keeps memory it took
// through its own allocator (os::malloc, os::strdup: code blobs, method
// data, lock names) past DestroyJavaVM, which LeakSanitizer would call
// leaks; exactly those allocations are let through, and a leak anywhere else,
// ours included, still fails the run.
extern "C" const char* __asan_default_options() { return "handle_segv=1:allow_user_segv_handler=1"; }
// Added to the project's own list (cmake/LeakSuppressions.cpp.in).
extern "C" const char* GameExtraLeakSuppressions();
extern "C" const char* GameExtraLeakSuppressions() { return "leak:os::malloc\nleak:os::strdup\nleak:os::realloc\n"; }

namespace hosttest {
namespace {

JavaVM* machine = nullptr;
JNIEnv* env = nullptr;

class JavaMachineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + JVM_TEST_CLASSPATH;
        // A crash report of the machine's own goes to the build folder, not the repository.
        std::string errorFile = std::string("-XX:ErrorFile=") + JVM_TEST_CLASSPATH + "/../hs_err_pid%p.log";
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>(errorFile.c_str()), nullptr},
            // The test process keeps its own signal handlers (ours and the sanitizers').
            {const_cast<char*>("-Xrs"), nullptr},
            // No hsperfdata file in /tmp, a small heap, one garbage collector thread.
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        void* created = nullptr;
        jint status = JNI_CreateJavaVM(&machine, &created, &args);
        ASSERT_EQ(status, JNI_OK) << "could not start the Java machine";
        env = static_cast<JNIEnv*>(created);
    }

    void TearDown() override {
        if (machine) machine->DestroyJavaVM();
        machine = nullptr;
        env = nullptr;
    }
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new JavaMachineEnvironment);

}  // namespace

JavaVM* Machine() { return machine; }
JNIEnv* Env() { return env; }

}  // namespace hosttest

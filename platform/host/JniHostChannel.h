#pragma once
// The host channel of a phone: the game talks to its Java activity through
// JNI. The activity is read afresh for every call from a static field of the
// Java bridge class (it can be recreated by the system at any time); calls
// become Java method calls with `int` and `String` arguments and `void`,
// `boolean`, `int` or `String` results; class-level operations are static
// methods of the activity's class. The Java side answers a rewarded video by
// calling the bridge's native method `nativeSendMessage(objectName, message)`
// from any thread; the message reaches the game at the next Update(), on the
// main thread.
//
// A failure inside the host never reaches the game as a crash: a missing
// operation or a Java exception gives one console error (once per
// operation) and the call answers with nothing, so callers keep their
// defaults.
#include <jni.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/host/HostChannel.h"

namespace eng {

struct JniHostSettings {
    // The Java class (in JNI's slash form) that publishes the activity in a
    // static field and declares the native callback.
    std::string bridgeClass = "com/horrorgame/host/HostBridge";
    std::string activityField = "currentActivity";
    std::string activityType = "Landroid/app/Activity;";
};

class JniHostChannel : public HostChannel {
public:
    // The Java channel when the bridge class, its activity field and its
    // native callback are all there; otherwise the none channel, after one
    // console error that says what is missing. Call it on a thread attached
    // to `vm` (the game's main thread).
    static std::unique_ptr<HostChannel> Connect(JavaVM* vm, const JniHostSettings& settings = {});

    ~JniHostChannel() override;

    HostKind kind() const override { return HostKind::Android; }
    // True while the bridge publishes an activity.
    bool Available() const override;

    // The native callback's name and descriptor, for the Java side.
    static constexpr const char* kCallbackName = "nativeSendMessage";
    static constexpr const char* kCallbackSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

protected:
    std::optional<HostValue> Answer(const HostCall& call) override;
    void Advance(float unscaledDeltaSeconds) override;

private:
    JniHostChannel(JavaVM* vm, jclass bridge, jfieldID activityField);

    JNIEnv* Env() const;
    jmethodID Method(JNIEnv* env, jclass activityClass, const HostCall& call, const std::string& signature);
    std::optional<HostValue> Perform(JNIEnv* env, jobject activity, jclass activityClass, jmethodID method,
                                     const HostCall& call);
    // Writes `text` as an error the first time `key` fails; false afterwards.
    void ReportOnce(const std::string& key, const std::string& text);

    JavaVM* vm_;
    jclass bridge_;  // global reference
    jfieldID activityField_;
    // Method identifiers belong to a class: the cache is for `methodsClass_`
    // and starts again if a recreated activity comes with another class.
    jclass methodsClass_ = nullptr;  // global reference
    std::map<std::string, jmethodID> methods_;  // null: the activity lacks it
    std::set<std::string> reported_;
};

}  // namespace eng

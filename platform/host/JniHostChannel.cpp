/*
 * Carries host calls to a Java activity through JNI and brings Java's messages back to the game.
 * Connect finds the bridge class and its static activity field, registers the native callback and
 * builds the channel, or falls back to "none". For an outgoing call, Answer reads the current
 * activity, Method finds the Java method through a cache and Perform makes the call. Incoming
 * messages go through a process-wide mailbox: NativeSendMessage fills it under a mutex and Advance
 * empties it and delivers.
 */
#include "platform/host/JniHostChannel.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/JniSignature.h"
#include "platform/host/Utf16.h"

namespace eng {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Messages from the Java side, which may call from any of its threads. The
// mailbox belongs to the process, not to a channel object, because the game
// thread may replace the current channel while Java is calling.
struct Mailbox {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> messages;
};

Mailbox& TheMailbox() {
    static Mailbox mailbox;
    return mailbox;
}

// Goes through UTF-16 because JNI's own UTF-8 functions use a modified form that differs for
// characters beyond 16 bits. The length counts UTF-16 units, so an emoji counts as two. The result
// is a local reference, freed with the caller's frame.
jstring ToJava(JNIEnv* env, std::string_view utf8) {
    std::u16string text = Utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

std::string FromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    std::u16string out(static_cast<size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(out.size()), reinterpret_cast<jchar*>(out.data()));
    return Utf16ToUtf8(out);
}

// Clears the pending exception and says what it was ("java.lang.X: text").
std::string TakeException(JNIEnv* env) {
    // The exception must be fetched before it is cleared, and cleared before FindClass, since most
    // JNI calls are not allowed while one is pending.
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    if (!error) return "unknown failure";
    std::string what = "a Java exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (!env->ExceptionCheck() && text) what = FromJava(env, text);
    }
    // The lookups and toString can throw as well; this clears that second exception, and the
    // generic text stands.
    env->ExceptionClear();
    return what;
}

void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring objectName, jstring message) {
    // Converted before the lock is taken, so the mutex is held only for the push. A null string
    // from Java arrives as empty text.
    std::pair<std::string, std::string> entry(FromJava(env, objectName), FromJava(env, message));
    Mailbox& mailbox = TheMailbox();
    std::lock_guard lock(mailbox.mutex);
    mailbox.messages.push_back(std::move(entry));
}

// GetEnv does not attach the thread, so an unattached one gets null. An environment is valid only
// on its own thread, which is why it is looked up for each use instead of being stored.
JNIEnv* EnvOf(JavaVM* vm) {
    void* env = nullptr;
    if (!vm || vm->GetEnv(&env, kJniVersion) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

// Every call's local references go with its frame, so none pile up on the
// long-lived game thread.
class LocalFrame {
public:
    // A failed push leaves an OutOfMemoryError pending, which would block the JNI calls that
    // follow.
    LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {
        if (!pushed_) env_->ExceptionClear();
    }
    ~LocalFrame() {
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    // A copy would pop the frame twice.
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    explicit operator bool() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

std::string Quoted(const std::string& text) { return QuoteForLog(text); }

std::unique_ptr<HostChannel> NoneAfter(const std::string& why) {
    Log::Error("Java host channel: " + why + "; using none");
    return HostChannel::Create(HostKind::None);
}

}  // namespace

std::unique_ptr<HostChannel> JniHostChannel::Connect(JavaVM* vm, const JniHostSettings& settings) {
    JNIEnv* env = EnvOf(vm);
    if (!env) return NoneAfter("this thread is not attached to a Java machine");
    LocalFrame frame(env, 8);
    if (!frame) return NoneAfter("no room for Java references");
    // FindClass wants the name with slashes. On Android a thread with no Java code on its stack
    // searches the system class loader, which does not know the application's classes.
    jclass bridge = env->FindClass(settings.bridgeClass.c_str());
    if (!bridge) {
        env->ExceptionClear();
        return NoneAfter("no Java class " + Quoted(settings.bridgeClass));
    }
    jfieldID field =
        env->GetStaticFieldID(bridge, settings.activityField.c_str(), settings.activityType.c_str());
    if (!field) {
        env->ExceptionClear();
        return NoneAfter("class " + Quoted(settings.bridgeClass) + " has no static field " +
                         Quoted(settings.activityField) + " of type " + Quoted(settings.activityType));
    }
    JNINativeMethod callback{const_cast<char*>(kCallbackName), const_cast<char*>(kCallbackSignature),
                             reinterpret_cast<void*>(&NativeSendMessage)};
    // The registration outlasts the channel. That works because the callback is a free function
    // that touches only the process-wide mailbox.
    if (env->RegisterNatives(bridge, &callback, 1) != 0) {
        env->ExceptionClear();
        return NoneAfter("class " + Quoted(settings.bridgeClass) + " declares no native " + kCallbackName +
                         "(String, String)");
    }
    {
        // A message left from an earlier channel had nobody to go to.
        std::lock_guard lock(TheMailbox().mutex);
        TheMailbox().messages.clear();
    }
    // The local reference ends with the frame, so the channel needs a global one. It also keeps
    // the class loaded, without which the field ID would become invalid.
    auto global = static_cast<jclass>(env->NewGlobalRef(bridge));
    return std::unique_ptr<HostChannel>(new JniHostChannel(vm, global, field));
}

JniHostChannel::JniHostChannel(JavaVM* vm, jclass bridge, jfieldID activityField)
    : vm_(vm), bridge_(bridge), activityField_(activityField) {}

// Needs a thread attached to the Java machine, because global references can be released only
// through an environment.
JniHostChannel::~JniHostChannel() {
    if (JNIEnv* env = Env()) {
        env->DeleteGlobalRef(bridge_);
        if (methodsClass_) env->DeleteGlobalRef(methodsClass_);
    }
}

JNIEnv* JniHostChannel::Env() const { return EnvOf(vm_); }

bool JniHostChannel::Available() const {
    JNIEnv* env = Env();
    if (!env) return false;
    jobject activity = env->GetStaticObjectField(bridge_, activityField_);
    if (!activity) return false;
    // No LocalFrame is open here, so the reference is dropped by hand; repeated polling would
    // otherwise pile them up.
    env->DeleteLocalRef(activity);
    return true;
}

void JniHostChannel::ReportOnce(const std::string& key, const std::string& text) {
    if (reported_.insert(key).second) Log::Error(text);
}

std::optional<HostValue> JniHostChannel::Answer(const HostCall& call) {
    JNIEnv* env = Env();
    if (!env) {
        ReportOnce("thread", "Host call " + call.operation + " from a thread the Java machine does not know; "
                             "host calls answer nothing there");
        return std::nullopt;
    }
    // Room for one reference per argument plus the activity, its class, the result and those
    // TakeException makes; two arguments ask for 10.
    LocalFrame frame(env, static_cast<jint>(call.args.size()) + 8);
    if (!frame) return std::nullopt;
    jobject activity = env->GetStaticObjectField(bridge_, activityField_);
    if (!activity) return std::nullopt;  // between activities: like no host at all
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID method = Method(env, activityClass, call, JniSignature(call));
    if (!method) return std::nullopt;
    return Perform(env, activity, activityClass, method, call);
}

jmethodID JniHostChannel::Method(JNIEnv* env, jclass activityClass, const HostCall& call,
                                 const std::string& signature) {
    // Method IDs belong to one class, so a different activity class empties the cache.
    // IsSameObject is needed because two references to one class may differ as pointers.
    if (!methodsClass_ || !env->IsSameObject(methodsClass_, activityClass)) {
        if (methodsClass_) env->DeleteGlobalRef(methodsClass_);
        methodsClass_ = static_cast<jclass>(env->NewGlobalRef(activityClass));
        methods_.clear();
    }
    const bool onClass = call.scope == HostScope::ActivityClass;
    // The prefix separates static from instance methods and the signature separates overloads of
    // one name.
    std::string key = (onClass ? "static " : "") + call.operation + signature;
    auto found = methods_.find(key);
    if (found != methods_.end()) return found->second;
    jmethodID method = onClass ? env->GetStaticMethodID(activityClass, call.operation.c_str(), signature.c_str())
                               : env->GetMethodID(activityClass, call.operation.c_str(), signature.c_str());
    if (!method) {
        env->ExceptionClear();
        ReportOnce("missing " + key, std::string("The host activity has no ") + (onClass ? "static " : "") +
                                         "operation " + call.operation + signature +
                                         "; calls to it answer nothing");
    }
    // Null is stored too, so a missing operation is looked up only once per activity class.
    methods_[key] = method;
    return method;
}

std::optional<HostValue> JniHostChannel::Perform(JNIEnv* env, jobject activity, jclass activityClass,
                                                 jmethodID method, const HostCall& call) {
    std::vector<jvalue> args(call.args.size());
    for (size_t i = 0; i < call.args.size(); ++i) {
        // The union member set here must match the signature: i for an int, l for a reference. A
        // further kind of argument would need its own branch, as std::get throws on the wrong one.
        if (auto* n = std::get_if<int32_t>(&call.args[i])) args[i].i = *n;
        else args[i].l = ToJava(env, std::get<std::string>(call.args[i]));
    }
    const jvalue* a = args.data();
    const bool onClass = call.scope == HostScope::ActivityClass;
    std::optional<HostValue> answer;
    // JNI has a separate call for each return type, and using one that does not match the method
    // is undefined.
    switch (call.result) {
        case HostResult::None:
            if (onClass) env->CallStaticVoidMethodA(activityClass, method, a);
            else env->CallVoidMethodA(activity, method, a);
            break;
        case HostResult::Bool:
            answer = (onClass ? env->CallStaticBooleanMethodA(activityClass, method, a)
                              : env->CallBooleanMethodA(activity, method, a)) == JNI_TRUE;
            break;
        case HostResult::Int:
            answer = static_cast<int32_t>(onClass ? env->CallStaticIntMethodA(activityClass, method, a)
                                                  : env->CallIntMethodA(activity, method, a));
            break;
        case HostResult::String: {
            auto text = static_cast<jstring>(onClass ? env->CallStaticObjectMethodA(activityClass, method, a)
                                                     : env->CallObjectMethodA(activity, method, a));
            // A null string is no answer rather than an empty one. The exception check comes first
            // because FromJava may not run with one pending.
            if (text && !env->ExceptionCheck()) answer = FromJava(env, text);
            break;
        }
    }
    if (env->ExceptionCheck()) {
        std::string what = TakeException(env);
        ReportOnce("failed " + call.operation, "Host operation " + DescribeHostCall(call) + " failed in the host: " +
                                                   QuoteForLog(what) + "; it answers nothing (reported once)");
        // After a throw the returned value means nothing, yet `answer` may already hold a bool or
        // int, so it is discarded.
        return std::nullopt;
    }
    return answer;
}

void JniHostChannel::Advance(float) {
    std::vector<std::pair<std::string, std::string>> ready;
    {
        std::lock_guard lock(TheMailbox().mutex);
        // Swapping under the lock and delivering after it lets a delivered message lead Java to
        // call back on this thread without deadlock. Messages that arrive meanwhile wait for the
        // next Advance.
        ready.swap(TheMailbox().messages);
    }
    for (auto& [object, message] : ready) Deliver(object, message);
}

}  // namespace eng

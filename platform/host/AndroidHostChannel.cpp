#include "platform/host/AndroidHostChannel.h"

#include <SDL_system.h>

#include "platform/core/Log.h"
#include "platform/host/JniHostChannel.h"

namespace eng {

std::unique_ptr<HostChannel> CreateAndroidHostChannel() {
    // SDL has attached the game's thread, and FindClass from it sees the
    // application's own classes because that thread began in Java.
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* vm = nullptr;
    if (!env || env->GetJavaVM(&vm) != JNI_OK) {
        Log::Error("Java host channel: SDL gave no Java environment; using none");
        return HostChannel::Create(HostKind::None);
    }
    return JniHostChannel::Connect(vm);
}

}  // namespace eng

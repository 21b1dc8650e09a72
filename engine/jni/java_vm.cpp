// The cached Java VM and per-thread JNI environments. A thread the VM did not start is attached on
// its first call and detached by a thread-local guard when it exits, so the VM can shut down.
#include "engine/jni/java_vm.h"

#include <atomic>

namespace engine::jni {

namespace {

std::atomic<JavaVM*> cachedVM{nullptr};

// Detaches the owning thread from the VM when the thread ends, if this module attached it.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local ThreadAttachment attachment;

}  // namespace

void setJavaVM(JavaVM* vm) {
    cachedVM.store(vm);
}

JavaVM* javaVM() {
    return cachedVM.load();
}

JNIEnv* environment() {
    JavaVM* vm = cachedVM.load();
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return env;
    }
    if (status != JNI_EDETACHED) {
        return nullptr;
    }
#ifdef __ANDROID__
    const jint attached = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) {
        return nullptr;
    }
    attachment.vm = vm;
    return env;
}

bool clearPendingException(JNIEnv* env) {
    if (env == nullptr || !env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

}  // namespace engine::jni

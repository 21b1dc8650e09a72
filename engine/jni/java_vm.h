// The Java VM the library was loaded into, and the current thread's JNI environment. A thread the
// VM did not start is attached on first use and detached again when it exits.
#pragma once

#include <jni.h>

namespace engine::jni {

void setJavaVM(JavaVM* vm);
JavaVM* javaVM();
// The calling thread's environment (attaching it if needed); null without a VM.
JNIEnv* environment();
// Clears a pending Java exception; returns whether there was one.
bool clearPendingException(JNIEnv* env);

}  // namespace engine::jni

// Entry point the Java VM calls when it loads libtandrelle.so: keeps the VM, registers the JNI
// bridge, finds the activity class with the loader of the class that loaded the library, and
// registers the natives on it.
#include <jni.h>

#include "engine/jni/java_vm.h"
#include "game/jni/java_bridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    setJavaBridge(kJniJavaBridge);
    JNIEnv* env = engine::jni::environment();
    if (env != nullptr) {
        cacheActivityClass(env);
        registerNativeMethods();
    }
    return JNI_VERSION_1_6;
}

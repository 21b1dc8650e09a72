// The probe library behind tandrelle.jvmtest.BridgeProbe: test-only natives that call the game
// library's Java bridge from the Java thread or from a fresh native thread, and own an engine for
// the game's natives to act on.
#include <jni.h>

#include <memory>
#include <thread>

#include "engine/core/engine.h"
#include "engine/jni/java_vm.h"
#include "game/media/java_bridge.h"

namespace {

// Null until startEngine succeeds and again after stopEngine, so the natives that use it must
// allow for having no engine.
std::unique_ptr<engine::Engine> probeEngine;

// Joins before returning, so a function may capture the caller's locals by reference and its
// results can be read right after the call. Each call starts a new thread, one the Java VM has not
// seen before.
template <class Function>
void onNativeThread(Function function) {
    std::thread(function).join();
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_tandrelle_jvmtest_BridgeProbe_showInterstitialHere(JNIEnv*, jclass) {
    showInterstitial();
}

JNIEXPORT void JNICALL Java_tandrelle_jvmtest_BridgeProbe_showInterstitialOnNativeThread(JNIEnv*,
                                                                                         jclass) {
    onNativeThread([] { showInterstitial(); });
}

JNIEXPORT void JNICALL Java_tandrelle_jvmtest_BridgeProbe_registerOnNativeThread(JNIEnv*, jclass) {
    onNativeThread([] { registerNativeMethods(); });
}

JNIEXPORT jboolean JNICALL Java_tandrelle_jvmtest_BridgeProbe_findActivityOnNativeThread(JNIEnv*,
                                                                                         jclass) {
    bool found = false;
    // Both early return and failure leave found false, so Java cannot tell a missing environment
    // from a missing class.
    onNativeThread([&found] {
        JNIEnv* env = engine::jni::environment();
        if (env == nullptr) {
            return;
        }
        // On a thread started by native code there is no Java caller whose class loader FindClass
        // could use, so it falls back to the system loader. A class that the Java thread finds may
        // therefore be missed here.
        jclass type = env->FindClass(TANDRELLE_ACTIVITY_CLASS);
        // A failed FindClass leaves an exception pending, and most JNI calls are not allowed until
        // it is cleared.
        engine::jni::clearPendingException(env);
        found = type != nullptr;
        if (type != nullptr) {
            env->DeleteLocalRef(type);
        }
    });
    return found ? JNI_TRUE : JNI_FALSE;
}

// Refuses when any engine exists, not just the probe's own, so a second start returns false and
// leaves the running engine alone.
JNIEXPORT jboolean JNICALL Java_tandrelle_jvmtest_BridgeProbe_startEngine(JNIEnv*, jclass) {
    if (engine::Engine::exists()) {
        return JNI_FALSE;
    }
    probeEngine = std::make_unique<engine::Engine>(engine::EngineServices{});
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_tandrelle_jvmtest_BridgeProbe_engineEndRequested(JNIEnv*, jclass) {
    return probeEngine && probeEngine->endRequested() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_tandrelle_jvmtest_BridgeProbe_stopEngine(JNIEnv*, jclass) {
    probeEngine.reset();
}

}  // extern "C"

// The bridge to the app's Java activity over JNI. The activity class and its showInterstitial
// method are looked up once, while the VM loads the library (the only time the app's class loader
// is at hand), and cached; later calls from any thread use the cache.
#include "game/jni/java_bridge.h"

#include "engine/core/log.h"
#include "engine/jni/java_vm.h"
#include "game/host/main_layer.h"

// TANDRELLE_ACTIVITY_CLASS, the activity's name in JNI form, is a build setting.

namespace {

constexpr const char* kLogTag = "tag";

// Global reference to the activity class; null when it was not found at load time.
jclass activityClass = nullptr;
jmethodID showInterstitialMethod = nullptr;

jboolean JNICALL nativeIsMenuShowing(JNIEnv*, jclass) {
    return MainLayer::isMenuShowed() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL nativeBackToMenuView(JNIEnv*, jclass) {
    MainLayer::backToMenuView();
}

void JNICALL nativeQuitGame(JNIEnv*, jclass) {
    MainLayer::quitGame();
}

const JNINativeMethod kNatives[] = {
    {const_cast<char*>("nativeIsMenuShowing"), const_cast<char*>("()Z"),
     reinterpret_cast<void*>(nativeIsMenuShowing)},
    {const_cast<char*>("nativeBackToMenuView"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(nativeBackToMenuView)},
    {const_cast<char*>("nativeQuitGame"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(nativeQuitGame)},
};

// The calling thread's environment when the activity class is at hand, else null: without an
// environment the calls go on as the bridge without a VM does (which says so once), without the
// class they say that it is missing.
JNIEnv* activityEnvironment() {
    JNIEnv* env = engine::jni::environment();
    if (env == nullptr) {
        kNoJavaVmBridge.registerNativeMethods();
        return nullptr;
    }
    if (activityClass == nullptr) {
        engine::logWrite(engine::LogPriority::Error, kLogTag, "can not find java class");
        return nullptr;
    }
    return env;
}

void registerNatives() {
    JNIEnv* env = activityEnvironment();
    if (env == nullptr) {
        return;
    }
    const jint count = static_cast<jint>(sizeof(kNatives) / sizeof(kNatives[0]));
    if (env->RegisterNatives(activityClass, kNatives, count) != JNI_OK) {
        engine::logWrite(engine::LogPriority::Error, kLogTag, "_registerNativeMethods: failed");
    }
    engine::jni::clearPendingException(env);
}

void callShowInterstitial() {
    JNIEnv* env = activityEnvironment();
    if (env == nullptr || showInterstitialMethod == nullptr) {
        return;
    }
    env->CallStaticVoidMethod(activityClass, showInterstitialMethod);
    if (engine::jni::clearPendingException(env)) {
        engine::logWrite(engine::LogPriority::Error, kLogTag,
                         "showInterstitial: the Java call threw");
    }
}

}  // namespace

const JavaBridge kJniJavaBridge = {"Java VM", registerNatives, callShowInterstitial};

void cacheActivityClass(JNIEnv* env) {
    jclass found = env->FindClass(TANDRELLE_ACTIVITY_CLASS);
    if (found == nullptr) {
        // The failed lookup leaves NoClassDefFoundError pending; left there it would make the
        // VM's library load itself throw.
        engine::jni::clearPendingException(env);
        return;
    }
    activityClass = static_cast<jclass>(env->NewGlobalRef(found));
    env->DeleteLocalRef(found);
    showInterstitialMethod = env->GetStaticMethodID(activityClass, "showInterstitial", "()V");
    if (showInterstitialMethod == nullptr) {
        engine::jni::clearPendingException(env);
    }
}

// The Java bridge over JNI, for the library a Java VM loads: its table, and the load-time half
// that only the VM's library entry point calls, the one moment when the app's class loader is at
// hand to find the activity class.
#pragma once

#include <jni.h>

#include "game/media/java_bridge.h"

// Calls into the activity class found by cacheActivityClass; says once when there is no VM.
extern const JavaBridge kJniJavaBridge;

// Finds the activity class and its showInterstitial method and keeps them for every later call
// on any thread; on failure clears the pending Java exception and keeps nothing.
void cacheActivityClass(JNIEnv* env);

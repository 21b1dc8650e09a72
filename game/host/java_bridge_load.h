// The load-time half of the Java bridge, called only by the VM's library entry point: the one
// moment when the app's class loader is at hand to find the activity class.
#pragma once

#include <jni.h>

// Finds the activity class and its showInterstitial method and keeps them for every later call
// on any thread; on failure clears the pending Java exception and keeps nothing.
void cacheActivityClass(JNIEnv* env);

// Test-only natives from the probe library, which is linked against the game's library: they call
// the bridge's entry points from the Java thread or from a fresh native thread, and make an engine
// for the natives to act on.
package tandrelle.jvmtest;

public final class BridgeProbe {
    static {
        System.load(System.getProperty("tandrelle.probe"));
    }

    private BridgeProbe() {}

    public static native void showInterstitialHere();

    public static native void showInterstitialOnNativeThread();

    public static native void registerOnNativeThread();

    // Whether a plain FindClass of the activity works on a fresh native thread.
    public static native boolean findActivityOnNativeThread();

    public static native boolean startEngine();

    public static native boolean engineEndRequested();

    public static native void stopEngine();
}

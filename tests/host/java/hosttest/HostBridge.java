package hosttest;

// Plays the game's Java bridge class: it publishes the activity and declares
// the native callback the game registers.
public final class HostBridge {
    public static TestActivity currentActivity;

    public static native void nativeSendMessage(String objectName, String message);

    private HostBridge() {}
}

package hosttest;

// A bridge class from a host that forgot the native callback.
public final class BridgeWithoutCallback {
    public static TestActivity currentActivity;

    private BridgeWithoutCallback() {}
}

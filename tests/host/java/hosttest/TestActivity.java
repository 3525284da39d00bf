package hosttest;

import java.util.ArrayList;
import java.util.List;

// Plays the host activity: answers the getters with fixed values, records
// every command, and answers a rewarded video from a thread of its own, as a
// real advertisement service does.
public class TestActivity {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Thread> callbacks = new ArrayList<>();
    private static String failing = "";

    private static synchronized void record(String call) {
        calls.add(call);
        if (call.startsWith(failing + "(") || call.equals(failing)) {
            failing = "";
            throw new IllegalStateException("advertisement service down");
        }
    }

    // Test controls, reached through the channel like any operation.
    public static synchronized String takeCalls() {
        String all = String.join("|", calls);
        calls.clear();
        return all;
    }

    public static synchronized void failNext(String operation) {
        failing = operation;
    }

    public static void awaitCallbacks() throws InterruptedException {
        List<Thread> running;
        synchronized (TestActivity.class) {
            running = new ArrayList<>(callbacks);
            callbacks.clear();
        }
        for (Thread t : running) t.join();
    }

    // Getters.
    public boolean getReward() { record("getReward"); return true; }
    public String getChannel() { record("getChannel"); return "oppo"; }
    public int getAge() { record("getAge"); return 12; }
    public boolean getShowGuide() { record("getShowGuide"); return true; }
    public static int getStatus() { record("getStatus"); return 7; }

    // Commands.
    public void openVideo() {
        record("openVideo");
        Thread t = new Thread(() -> HostBridge.nativeSendMessage("RewardNode", "RewardSuccess"), "ad-service");
        synchronized (TestActivity.class) {
            callbacks.add(t);
        }
        t.start();
    }
    public void openInsert(int placement) { record("openInsert(" + placement + ")"); }
    public void changeState(int state) { record("changeState(" + state + ")"); }
    public void showTip(String text) { record("showTip(" + text + ")"); }
    public void openNative() { record("openNative"); }
    public void openBanner() { record("openBanner"); }
    public void destroyBanner() { record("destroyBanner"); }
    public void clickYS() { record("clickYS"); }
    public void moreGame() { record("moreGame"); }
    public void exit() { record("exit"); }
    public static void jumpGame() { record("jumpGame"); }

    // Hands the text back, and records how many characters Java saw in it.
    public String echo(String text) {
        record("echo(" + text.codePointCount(0, text.length()) + ")");
        return text;
    }
    public String getNothing() { record("getNothing"); return null; }
}

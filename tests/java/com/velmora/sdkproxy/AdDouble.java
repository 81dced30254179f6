package com.velmora.sdkproxy;

import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

/**
 * The ads of the SDK double, set by the test: which formats are loaded,
 * what each format's listener hears when its ad is shown, and listener calls
 * the test makes itself. Formats are "banner", "interstitial", "fullScreen"
 * and "rewardVideo". A script is a comma-separated list of listener calls:
 * "onAdOpened,onAdRewarded:coins:10,onAdClosed", "onAdFailed:no fill".
 */
public final class AdDouble {
    private static final Set<String> loaded = new HashSet<>();
    private static final Map<String, OnAdListener> listeners = new HashMap<>();
    private static final Map<String, String> onShow = new HashMap<>();
    private static final Map<String, String> onLoad = new HashMap<>();

    private AdDouble() {
    }

    static synchronized void reset() {
        loaded.clear();
        listeners.clear();
        onShow.clear();
        onLoad.clear();
    }

    public static synchronized void loaded(String format, boolean isLoaded) {
        if (isLoaded) {
            loaded.add(format);
        } else {
            loaded.remove(format);
        }
    }

    /** What the format's listener hears when its show is called ("" nothing). */
    public static synchronized void onShow(String format, String script) { onShow.put(format, script); }

    /** What the format's listener hears when its load is called. */
    public static synchronized void onLoad(String format, String script) { onLoad.put(format, script); }

    /** Plays a script on the listener the format was last loaded with. */
    public static void play(String format, String script) {
        OnAdListener l;
        synchronized (AdDouble.class) {
            l = listeners.get(format);
        }
        if (l == null) {
            throw new IllegalStateException(format + " was never loaded");
        }
        final OnAdListener listener = l;
        DoubleScript.run(() -> deliver(listener, script));
    }

    public static synchronized boolean hasListener(String format) { return listeners.containsKey(format); }

    // --- used by SdkProxy ---

    static void load(String format, OnAdListener listener) {
        String script;
        synchronized (AdDouble.class) {
            listeners.put(format, listener);
            script = onLoad.getOrDefault(format, "");
        }
        if (!script.isEmpty()) {
            play(format, script);
        }
    }

    static synchronized boolean isLoaded(String format) { return loaded.contains(format); }

    static void show(String format) {
        String script;
        synchronized (AdDouble.class) {
            script = onShow.getOrDefault(format, "");
        }
        if (!script.isEmpty()) {
            play(format, script);
        }
    }

    private static void deliver(OnAdListener l, String script) {
        for (String call : script.split(",")) {
            String[] p = call.split(":", 3);
            switch (p[0]) {
                case "onAdLoaded": l.onAdLoaded(); break;
                case "onAdFailed": l.onAdFailed(p.length > 1 ? p[1] : null); break;
                case "onAdOpened": l.onAdOpened(); break;
                case "onAdOpening": l.onAdOpening(); break;
                case "onAdClosed": l.onAdClosed(); break;
                case "onAdLeftApplication": l.onAdLeftApplication(); break;
                case "onAdStarted": l.onAdStarted(); break;
                case "onAdCompleted": l.onAdCompleted(); break;
                case "onAdRewarded": l.onAdRewarded(p[1], Float.parseFloat(p[2])); break;
                default: throw new IllegalArgumentException("no listener call " + p[0]);
            }
        }
    }
}

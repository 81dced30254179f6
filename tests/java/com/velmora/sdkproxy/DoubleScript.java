package com.velmora.sdkproxy;

import android.app.Activity;
import com.bubblelanterns.host.GameHost;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * What the SDK double does, set by the test: the answer of each query, the
 * queries that answer null or throw, how listeners are answered (at once, from
 * a thread of the double's own, or held until the test says), and the pay
 * points. It writes down every call the game makes and the thread each
 * listener was called on.
 */
public final class DoubleScript {
    private static final Map<String, String> answers = new HashMap<>();
    private static final Set<String> nulls = new HashSet<>();
    private static final Set<String> throwing = new HashSet<>();
    private static final List<String> calls = new ArrayList<>();
    private static final List<String> listenerThreads = new ArrayList<>();
    private static final List<Thread> threads = new ArrayList<>();
    private static final List<Object> held = new ArrayList<>();
    private static final List<PayPoint> payPoints = new ArrayList<>();
    private static String payResult = "hold";
    private static String exitResult = "hold";
    private static String excodeResult = "hold";
    private static boolean ownThread = false;
    private static boolean nullPayPointInList = false;
    static int instances = 0;

    private DoubleScript() {
    }

    public static synchronized void reset() {
        answers.clear();
        nulls.clear();
        throwing.clear();
        calls.clear();
        listenerThreads.clear();
        threads.clear();
        held.clear();
        payPoints.clear();
        payResult = "hold";
        exitResult = "hold";
        excodeResult = "hold";
        ownThread = false;
        nullPayPointInList = false;
        instances = 0;
        android.widget.Toast.reset();
        AdDouble.reset();
    }

    /** The answer of a query: its method name, or "getAppInfo:" and the key. */
    public static synchronized void answer(String key, String value) { answers.put(key, value); }
    public static synchronized void answerNull(String key) { nulls.add(key); }
    public static synchronized void throwOn(String method) { throwing.add(method); }
    /** "success", "failure:CODE:MESSAGE", "cancel" or "hold". */
    public static synchronized void payResult(String result) { payResult = result; }
    /** "confirm", "cancel" or "hold". */
    public static synchronized void exitResult(String result) { exitResult = result; }
    /** "success:TEXT", "failure:MESSAGE", "cancel" or "hold". */
    public static synchronized void excodeResult(String result) { excodeResult = result; }
    public static synchronized void callbackFromOwnThread(boolean own) { ownThread = own; }

    public static synchronized void addPayPoint(int id, String code, String name, int price, float localizedPrice,
            String localizedPriceString, String isoCurrencyCode) {
        payPoints.add(new PayPoint(id, code, name, price, localizedPrice, localizedPriceString, isoCurrencyCode));
    }
    public static synchronized void nullPayPointInList() { nullPayPointInList = true; }

    public static synchronized String calls() { return String.join("\n", calls); }
    public static synchronized String listenerThreads() { return String.join("\n", listenerThreads); }
    public static synchronized int heldCount() { return held.size(); }
    public static synchronized int instances() { return instances; }

    /** Answers listener `index` of those held, as a result of its kind would. */
    public static void answerHeld(int index, String result) {
        Object listener;
        synchronized (DoubleScript.class) {
            listener = held.get(index);
        }
        answer(listener, result);
    }

    /** Waits for every listener call the double started and for the UI thread. */
    public static void awaitCallbacks() throws Exception {
        List<Thread> started;
        synchronized (DoubleScript.class) {
            started = new ArrayList<>(threads);
        }
        for (Thread t : started) {
            t.join(10000);
        }
        Activity.awaitUi();
    }

    public static void hostCall(String method) {
        record("activity." + method);
        check(method);
    }

    // --- used by SdkProxy ---

    static void record(String call, Object... args) {
        StringBuilder b = new StringBuilder(call).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) {
                b.append(',');
            }
            Object a = args[i];
            b.append(a == null ? "null" : a == GameHost.currentActivity ? "activity"
                    : a instanceof Activity ? "other activity" : a instanceof OnAdListener ? "listener" : a.toString());
        }
        synchronized (DoubleScript.class) {
            calls.add(args.length == 0 && call.startsWith("activity.") ? call : b.append(')').toString());
        }
    }

    static void check(String method) {
        boolean fail;
        synchronized (DoubleScript.class) {
            fail = throwing.contains(method);
        }
        if (fail) {
            throw new IllegalStateException("told to throw in " + method);
        }
    }

    static synchronized String text(String key, String otherwise) {
        if (nulls.contains(key)) {
            return null;
        }
        return answers.getOrDefault(key, otherwise);
    }

    static synchronized PayPoint payPoint(String id) {
        if (nulls.contains("getPayPoint")) {
            return null;
        }
        for (PayPoint p : payPoints) {
            if (Integer.toString(p.getId()).equals(id)) {
                return p;
            }
        }
        return null;
    }

    static synchronized PayPoint[] payPoints() {
        if (nulls.contains("getPayPoints")) {
            return null;
        }
        List<PayPoint> all = new ArrayList<>(payPoints);
        if (nullPayPointInList) {
            all.add(0, null);
        }
        return all.toArray(new PayPoint[0]);
    }

    static void listen(Object listener) {
        String result;
        synchronized (DoubleScript.class) {
            result = listener instanceof OnPayListener ? payResult
                    : listener instanceof OnExitListener ? exitResult : excodeResult;
            if (result.equals("hold")) {
                held.add(listener);
                return;
            }
        }
        answer(listener, result);
    }

    private static void answer(Object listener, String result) {
        run(() -> deliver(listener, result));
    }

    /** Calls a listener as the SDK would: at once, or from a thread of the double's own. */
    static void run(Runnable deliver) {
        Runnable call = () -> {
            synchronized (DoubleScript.class) {
                listenerThreads.add(Thread.currentThread().getName());
            }
            deliver.run();
        };
        boolean own;
        synchronized (DoubleScript.class) {
            own = ownThread;
        }
        if (!own) {
            call.run();
            return;
        }
        Thread t = new Thread(call, "sdk-callback");
        synchronized (DoubleScript.class) {
            threads.add(t);
        }
        t.start();
    }

    private static void deliver(Object listener, String result) {
        if (listener instanceof OnPayListener) {
            OnPayListener l = (OnPayListener) listener;
            if (result.equals("success")) {
                l.onPaySuccess();
            } else if (result.equals("cancel")) {
                l.onPayCanceled();
            } else {
                String[] parts = result.split(":", 3);
                l.onPayFailure(Integer.parseInt(parts[1]), parts.length > 2 ? parts[2] : null);
            }
        } else if (listener instanceof OnExitListener) {
            OnExitListener l = (OnExitListener) listener;
            if (result.equals("confirm")) {
                l.onExitConfirm();
            } else {
                l.onExitCancel();
            }
        } else if (listener instanceof OnExcodeListener) {
            OnExcodeListener l = (OnExcodeListener) listener;
            if (result.startsWith("success:")) {
                final String text = result.substring("success:".length());
                l.onSuccess(new Object() {
                    @Override
                    public String toString() {
                        return text;
                    }
                });
            } else if (result.startsWith("failure:")) {
                l.onFailure(result.substring("failure:".length()));
            } else {
                l.onCanceled();
            }
        }
    }
}

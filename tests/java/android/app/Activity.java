package android.app;

import android.content.Context;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * Test double of an Android activity: an application context and a UI thread
 * of its own, so work handed to runOnUiThread runs later and elsewhere, as on
 * a phone.
 */
public class Activity extends Context {
    private static ExecutorService ui = newUiThread();
    private final Context applicationContext = new Context();

    private static ExecutorService newUiThread() {
        return Executors.newSingleThreadExecutor(r -> {
            Thread t = new Thread(r, "ui");
            t.setDaemon(true);
            return t;
        });
    }

    public Context getApplicationContext() {
        return applicationContext;
    }

    public void runOnUiThread(Runnable task) {
        ui.execute(task);
    }

    /** Waits until everything handed to the UI thread so far has run. */
    public static void awaitUi() throws Exception {
        ui.submit(() -> { }).get(10, TimeUnit.SECONDS);
    }
}

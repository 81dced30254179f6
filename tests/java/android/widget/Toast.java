package android.widget;

import android.content.Context;
import java.util.ArrayList;
import java.util.List;

/** Test double of the Android toast: shown toasts are written down for the test. */
public class Toast {
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;

    private static final List<String> shown = new ArrayList<>();
    private final Context context;
    private final CharSequence text;
    private final int duration;

    private Toast(Context context, CharSequence text, int duration) {
        this.context = context;
        this.text = text;
        this.duration = duration;
    }

    public static Toast makeText(Context context, CharSequence text, int duration) {
        return new Toast(context, text, duration);
    }

    /** Writes "text|duration|thread|context" down; the context part says whether one was given. */
    public void show() {
        synchronized (shown) {
            shown.add(text + "|" + duration + "|" + Thread.currentThread().getName() + "|"
                    + (context != null ? "context" : "null"));
        }
    }

    public static String shown() {
        synchronized (shown) {
            return String.join("\n", shown);
        }
    }

    public static void reset() {
        synchronized (shown) {
            shown.clear();
        }
    }
}

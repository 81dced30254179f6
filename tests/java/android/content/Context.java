package android.content;

/** Test double of the Android context: only what the game passes around. */
public class Context {
}

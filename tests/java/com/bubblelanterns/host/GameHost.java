package com.bubblelanterns.host;

import android.app.Activity;

/** Test double of the engine's Android player class: it holds the running activity. */
public final class GameHost {
    public static Activity currentActivity = new GameActivity();

    private GameHost() {
    }
}

package com.bubblelanterns.host;

import android.app.Activity;
import com.velmora.sdkproxy.DoubleScript;

/** Test double of the game's activity: its host methods write themselves down. */
public class GameActivity extends Activity {
    public void HideSplash() {
        DoubleScript.hostCall("HideSplash");
    }

    public void OpenHelp() {
        DoubleScript.hostCall("OpenHelp");
    }

    public void OpenPrivacy() {
        DoubleScript.hostCall("OpenPrivacy");
    }

    public void OpenTerms() {
        DoubleScript.hostCall("OpenTerms");
    }
}

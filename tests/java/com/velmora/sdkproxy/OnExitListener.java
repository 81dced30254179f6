package com.velmora.sdkproxy;

/** Test double of the SDK's listener interface of the same name. */
public interface OnExitListener {
    void onExitConfirm();
    void onExitCancel();
}

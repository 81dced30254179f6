package com.velmora.sdkproxy;

/** Test double of the SDK's listener interface of the same name. */
public interface OnInitListener {
    void onInitSuccess();
    void onInitFailure(int code, String msg);
}

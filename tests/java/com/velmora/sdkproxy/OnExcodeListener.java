package com.velmora.sdkproxy;

/** Test double of the SDK's listener interface of the same name. */
public interface OnExcodeListener {
    void onSuccess(Object json);
    void onFailure(String msg);
    void onCanceled();
}

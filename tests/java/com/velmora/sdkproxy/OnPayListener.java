package com.velmora.sdkproxy;

/** Test double of the SDK's listener interface of the same name. */
public interface OnPayListener {
    void onPaySuccess();
    void onPayFailure(int code, String msg);
    void onPayCanceled();
}

package com.velmora.sdkproxy;

/** Test double of the SDK's ad positions. */
public enum AdPosition {
    NONE, TOP, BOTTOM, TOPLEFT, TOPRIGHT, BOTTOMLEFT, BOTTOMRIGHT, CENTER, LEFTCENTER, RIGHTCENTER, TOPCENTER,
    BOTTOMCENTER
}

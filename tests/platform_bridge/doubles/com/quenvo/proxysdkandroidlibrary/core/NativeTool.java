package com.quenvo.proxysdkandroidlibrary.core;

import com.pelindra.testing.Journal;

/** Records each call in the journal; a listener counts as installed once one was set. */
public final class NativeTool {
    private static final NativeTool instance = new NativeTool();

    private Object listener;

    public static NativeTool getInstance() {
        return instance;
    }

    public boolean vibrator(Object context, String time) {
        return Journal.flag("NativeTool.vibrator", context, time);
    }

    public String getNotchScreenData() {
        return Journal.text("NativeTool.getNotchScreenData");
    }

    public String getDeviceInfosAndroid(Object context) {
        return Journal.text("NativeTool.getDeviceInfosAndroid", context);
    }

    public void inAppReview(Object context) {
        Journal.call("NativeTool.inAppReview", context);
    }

    public void openFansUrl(Object context, String json) {
        Journal.call("NativeTool.openFansUrl", context, json);
    }

    public void test() {
        Journal.call("NativeTool.test");
    }

    public boolean isNotificationEnabled(Object context) {
        return Journal.flag("NativeTool.isNotificationEnabled", context);
    }

    public void goSetNotification(Object context) {
        Journal.call("NativeTool.goSetNotification", context);
    }
}

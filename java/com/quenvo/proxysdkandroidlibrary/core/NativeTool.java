package com.quenvo.proxysdkandroidlibrary.core;

import com.quenvo.proxysdkandroidlibrary.Desktop;

/**
 * The device's own functions on a desktop. It describes the machine truly; it has no vibrator, display
 * cut-out, review dialog, fan page or notification settings.
 */
public final class NativeTool {
    private static final NativeTool instance = new NativeTool();

    private NativeTool() {}

    public static NativeTool getInstance() {
        return instance;
    }

    /** False: a desktop does not vibrate. */
    public boolean vibrator(Object context, String time) {
        return false;
    }

    public String getNotchScreenData() {
        return "";
    }

    public String getDeviceInfosAndroid(Object context) {
        Runtime runtime = Runtime.getRuntime();
        return String.format("{\"os\":\"%s\",\"osVersion\":\"%s\",\"arch\":\"%s\",\"processors\":%d,\"maxMemory\":%d}",
                escape(System.getProperty("os.name")), escape(System.getProperty("os.version")),
                escape(System.getProperty("os.arch")), runtime.availableProcessors(), runtime.maxMemory());
    }

    public void inAppReview(Object context) {
        Desktop.notAvailable("the review dialog");
    }

    public void openFansUrl(Object context, String json) {
        Desktop.notAvailable("the fan page");
    }

    public void test() {}

    public boolean isNotificationEnabled(Object context) {
        return false;
    }

    public void goSetNotification(Object context) {
        Desktop.notAvailable("the notification settings");
    }

    private static String escape(String text) {
        return text == null ? "" : text.replace("\\", "\\\\").replace("\"", "\\\"");
    }
}

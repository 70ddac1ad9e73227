package com.quenvo.proxysdkandroidlibrary.util;

import com.pelindra.testing.Journal;

/** Records each call in the journal; a listener counts as installed once one was set. */
public final class UtilsFunction {
    private static final UtilsFunction instance = new UtilsFunction();

    private Object listener;

    public static UtilsFunction getInstance() {
        return instance;
    }

    public boolean isSetListener() {
        return listener != null;
    }

    public void setListener(com.quenvo.proxysdkandroidlibrary.core.NativeToolListener listener) {
        this.listener = listener;
        Journal.call("UtilsFunction.setListener", "listener");
    }

    public String getAppVersion(Object context) {
        return Journal.text("UtilsFunction.getAppVersion", context);
    }

    public String getUDID(Object context) {
        return Journal.text("UtilsFunction.getUDID", context);
    }

    public String getChannelId(Object context) {
        return Journal.text("UtilsFunction.getChannelId", context);
    }

    public String getSystemLanguage(Object context) {
        return Journal.text("UtilsFunction.getSystemLanguage", context);
    }

    public String getTimeZone(Object context) {
        return Journal.text("UtilsFunction.getTimeZone", context);
    }

    public String getMacAddress(Object context) {
        return Journal.text("UtilsFunction.getMacAddress", context);
    }

    public boolean checkPackageExist(Object context, String packageName) {
        return Journal.flag("UtilsFunction.checkPackageExist", context, packageName);
    }

    public String getPushData() {
        return Journal.text("UtilsFunction.getPushData");
    }

    public String getDeeplinkData() {
        return Journal.text("UtilsFunction.getDeeplinkData");
    }

    public void openGooglePlay(Object context, String appId) {
        Journal.call("UtilsFunction.openGooglePlay", context, appId);
    }

    public void copyText(Object context, String text) {
        Journal.call("UtilsFunction.copyText", context, text);
    }

    public void createAlarm(String json) {
        Journal.call("UtilsFunction.createAlarm", json);
    }

    public void alertGoogleApiTips(int code) {
        Journal.call("UtilsFunction.alertGoogleApiTips", code);
    }

    public void GotoSettingAction(String action) {
        Journal.call("UtilsFunction.GotoSettingAction", action);
    }

    public void GotoSetting(String packageName) {
        Journal.call("UtilsFunction.GotoSetting", packageName);
    }

    public int getVirtualKeyboardHeight(Object context) {
        return Journal.number("UtilsFunction.getVirtualKeyboardHeight", context);
    }
}

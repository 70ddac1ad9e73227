package com.quenvo.proxysdkandroidlibrary;

/**
 * The generic channel on a desktop. It knows no keys: queries answer their defaults, and a message is
 * answered on another thread, as a phone's would be, with an event saying that the service is not there.
 */
public final class BaseJavaWrapper {
    private static final BaseJavaWrapper instance = new BaseJavaWrapper();

    private volatile BaseJavaJni bridge;

    private BaseJavaWrapper() {}

    public static BaseJavaWrapper getInstance() {
        return instance;
    }

    public void setJavaToTarvoBridge(BaseJavaJni bridge) {
        this.bridge = bridge;
    }

    public boolean GetBoolean(String key, String param) {
        return false;
    }

    public int GetInt(String key, String param) {
        return -1;
    }

    public String GetString(String key, String param) {
        return "";
    }

    public void OvaneSendMessage(String key, String param) {
        BaseJavaJni target = bridge;
        if (target == null) {
            return;
        }
        Desktop.later("BaseJavaWrapper", () -> target.JavaSendOvaneMessage(key, Desktop.NOT_AVAILABLE));
    }
}

package com.quenvo.proxysdkandroidlibrary.ta;

/** Analytics on a desktop, which sends nothing anywhere and so has no distinct id. */
public final class TaBridge {
    private static final TaBridge instance = new TaBridge();

    private TaBridge() {}

    public static TaBridge getInstance() {
        return instance;
    }

    public void userSet(String json) {}

    public void userSetOnce(String json) {}

    public void track(String name, String json) {}

    public void setSuperProperties(String json) {}

    public void identify(String id) {}

    public void login(String id) {}

    public void calibrateTime(String time) {}

    public String getDistinctId() {
        return "";
    }

    public void switchDebugRelease(String key) {}
}

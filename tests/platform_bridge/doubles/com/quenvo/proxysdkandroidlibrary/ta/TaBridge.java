package com.quenvo.proxysdkandroidlibrary.ta;

import com.pelindra.testing.Journal;

/** Records each call in the journal; a listener counts as installed once one was set. */
public final class TaBridge {
    private static final TaBridge instance = new TaBridge();

    private Object listener;

    public static TaBridge getInstance() {
        return instance;
    }

    public void userSet(String json) {
        Journal.call("TaBridge.userSet", json);
    }

    public void userSetOnce(String json) {
        Journal.call("TaBridge.userSetOnce", json);
    }

    public void track(String name, String json) {
        Journal.call("TaBridge.track", name, json);
    }

    public void setSuperProperties(String json) {
        Journal.call("TaBridge.setSuperProperties", json);
    }

    public void identify(String id) {
        Journal.call("TaBridge.identify", id);
    }

    public void login(String id) {
        Journal.call("TaBridge.login", id);
    }

    public void calibrateTime(String time) {
        Journal.call("TaBridge.calibrateTime", time);
    }

    public String getDistinctId() {
        return Journal.text("TaBridge.getDistinctId");
    }

    public void switchDebugRelease(String key) {
        Journal.call("TaBridge.switchDebugRelease", key);
    }
}

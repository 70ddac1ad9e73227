package com.quenvo.proxysdkandroidlibrary.adjust;

import com.pelindra.testing.Journal;

/** Records each call in the journal; a listener counts as installed once one was set. */
public final class AdjustBridge {
    private static final AdjustBridge instance = new AdjustBridge();

    private Object listener;

    public static AdjustBridge getInstance() {
        return instance;
    }

    public void setFacebookListener(com.quenvo.proxysdkandroidlibrary.adjust.AdjustListener listener) {
        this.listener = listener;
        Journal.call("AdjustBridge.setFacebookListener", "listener");
    }

    public String getAdjustId() {
        return Journal.text("AdjustBridge.getAdjustId");
    }

    public void trackEvent(String token, String json) {
        Journal.call("AdjustBridge.trackEvent", token, json);
    }

    public void trackPurchaseEvent(String json) {
        Journal.call("AdjustBridge.trackPurchaseEvent", json);
    }

    public void setPushNotification(String token, Object context) {
        Journal.call("AdjustBridge.setPushNotification", token, context);
    }
}

package com.quenvo.proxysdkandroidlibrary.facebook;

import com.pelindra.testing.Journal;

/** Records each call in the journal; a listener counts as installed once one was set. */
public final class FacebookBridge {
    private static final FacebookBridge instance = new FacebookBridge();

    private Object listener;

    public static FacebookBridge getInstance() {
        return instance;
    }

    public boolean isSetFacebookListener() {
        return listener != null;
    }

    public void setFacebookListener(com.quenvo.proxysdkandroidlibrary.facebook.FacebookListener listener) {
        this.listener = listener;
        Journal.call("FacebookBridge.setFacebookListener", "listener");
    }

    public void login(Object context) {
        Journal.call("FacebookBridge.login", context);
    }

    public void logout() {
        Journal.call("FacebookBridge.logout");
    }

    public void share(Object context, String json) {
        Journal.call("FacebookBridge.share", context, json);
    }

    public void shareByMessenger(Object context, String json) {
        Journal.call("FacebookBridge.shareByMessenger", context, json);
    }

    public void shareByFacebook(Object context, String json) {
        Journal.call("FacebookBridge.shareByFacebook", context, json);
    }

    public void shareBySystem(Object context, String json) {
        Journal.call("FacebookBridge.shareBySystem", context, json);
    }

    public void getRequestId(Object context) {
        Journal.call("FacebookBridge.getRequestId", context);
    }

    public void track(String key, String json) {
        Journal.call("FacebookBridge.track", key, json);
    }

    public boolean isFacebookLogined() {
        return Journal.flag("FacebookBridge.isFacebookLogined");
    }

    public void fbAdsDeepLink() {
        Journal.call("FacebookBridge.fbAdsDeepLink");
    }
}

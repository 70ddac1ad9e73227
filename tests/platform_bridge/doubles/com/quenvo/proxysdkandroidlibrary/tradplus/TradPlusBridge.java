package com.quenvo.proxysdkandroidlibrary.tradplus;

import com.pelindra.testing.Journal;

/** Records each call in the journal; a listener counts as installed once one was set. */
public final class TradPlusBridge {
    private static final TradPlusBridge instance = new TradPlusBridge();

    private Object listener;

    public static TradPlusBridge getInstance() {
        return instance;
    }

    public boolean isSetTradPlusListener() {
        return listener != null;
    }

    public void setTradPlusListener(com.quenvo.proxysdkandroidlibrary.tradplus.TradPlusListener listener) {
        this.listener = listener;
        Journal.call("TradPlusBridge.setTradPlusListener", "listener");
    }

    public boolean isReady() {
        return Journal.flag("TradPlusBridge.isReady");
    }

    public void createAndLoadRewardedAd(Object context, String json) {
        Journal.call("TradPlusBridge.createAndLoadRewardedAd", context, json);
    }

    public void loadAd() {
        Journal.call("TradPlusBridge.loadAd");
    }

    public void showAd(Object context, String sceneId) {
        Journal.call("TradPlusBridge.showAd", context, sceneId);
    }

    public void confirmUWSAd(String sceneId) {
        Journal.call("TradPlusBridge.confirmUWSAd", sceneId);
    }

    public void launchTest() {
        Journal.call("TradPlusBridge.launchTest");
    }
}

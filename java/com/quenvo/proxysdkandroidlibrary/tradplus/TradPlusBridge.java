package com.quenvo.proxysdkandroidlibrary.tradplus;

import com.quenvo.proxysdkandroidlibrary.Desktop;

/** Rewarded ads on a desktop, which has none: every load fails, no ad is ever ready and none rewards. */
public final class TradPlusBridge {
    private static final TradPlusBridge instance = new TradPlusBridge();

    private volatile TradPlusListener listener;

    private TradPlusBridge() {}

    public static TradPlusBridge getInstance() {
        return instance;
    }

    public boolean isSetTradPlusListener() {
        return listener != null;
    }

    public void setTradPlusListener(TradPlusListener listener) {
        this.listener = listener;
    }

    public boolean isReady() {
        return false;
    }

    public void createAndLoadRewardedAd(Object context, String json) {
        loadAd();
    }

    public void loadAd() {
        TradPlusListener target = listener;
        if (target != null) {
            Desktop.later("TradPlusBridge", target::loadAdFailCallback);
        }
    }

    /** Nothing is ever ready to show. */
    public void showAd(Object context, String sceneId) {}

    public void confirmUWSAd(String sceneId) {}

    public void launchTest() {
        Desktop.notAvailable("the ads test screen");
    }
}

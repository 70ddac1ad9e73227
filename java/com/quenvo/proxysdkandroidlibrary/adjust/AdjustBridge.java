package com.quenvo.proxysdkandroidlibrary.adjust;

/** Attribution on a desktop, which has no advertising id: events are not recorded anywhere. */
public final class AdjustBridge {
    private static final AdjustBridge instance = new AdjustBridge();

    private volatile AdjustListener listener;

    private AdjustBridge() {}

    public static AdjustBridge getInstance() {
        return instance;
    }

    public void setFacebookListener(AdjustListener listener) {
        this.listener = listener;
    }

    public String getAdjustId() {
        return "";
    }

    public void trackEvent(String token, String json) {}

    public void trackPurchaseEvent(String json) {}

    public void setPushNotification(String token, Object context) {}
}

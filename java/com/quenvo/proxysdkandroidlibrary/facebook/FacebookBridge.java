package com.quenvo.proxysdkandroidlibrary.facebook;

import com.quenvo.proxysdkandroidlibrary.Desktop;

/**
 * Social login and sharing on a desktop, where there is no such service: a login answers that it is not
 * available, a share answers "failed", and nobody is ever logged in.
 */
public final class FacebookBridge {
    public static final String SHARE_FAILED = "failed";

    private static final FacebookBridge instance = new FacebookBridge();

    private volatile FacebookListener listener;

    private FacebookBridge() {}

    public static FacebookBridge getInstance() {
        return instance;
    }

    public boolean isSetFacebookListener() {
        return listener != null;
    }

    public void setFacebookListener(FacebookListener listener) {
        this.listener = listener;
    }

    public void login(Object context) {
        answer(target -> target.loginCallback(Desktop.NOT_AVAILABLE));
    }

    public void logout() {}

    public void share(Object context, String json) {
        answer(target -> target.shareCallback(SHARE_FAILED));
    }

    public void shareByMessenger(Object context, String json) {
        share(context, json);
    }

    public void shareByFacebook(Object context, String json) {
        share(context, json);
    }

    public void shareBySystem(Object context, String json) {
        share(context, json);
    }

    public void getRequestId(Object context) {
        answer(target -> target.getRequestIdCallback(""));
    }

    public void track(String key, String json) {}

    public boolean isFacebookLogined() {
        return false;
    }

    public void fbAdsDeepLink() {
        answer(target -> target.fbAdsDeepLinkCallback(""));
    }

    private void answer(java.util.function.Consumer<FacebookListener> answer) {
        FacebookListener target = listener;
        if (target != null) {
            Desktop.later("FacebookBridge", () -> answer.accept(target));
        }
    }
}

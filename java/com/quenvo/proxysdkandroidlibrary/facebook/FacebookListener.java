package com.quenvo.proxysdkandroidlibrary.facebook;

/** The answers of login, sharing, the request id and the ads deep link. */
public interface FacebookListener {
    void loginCallback(String jsonString);

    void shareCallback(String result);

    void getRequestIdCallback(String result);

    void fbAdsDeepLinkCallback(String result);
}

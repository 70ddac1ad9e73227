package com.quenvo.proxysdkandroidlibrary.adjust;

/** The attribution service's answers. */
public interface AdjustListener {
    void advertisingIdCallback(String result);

    void getAdjustAttributtionCallback(String data);
}

package com.quenvo.proxysdkandroidlibrary.tradplus;

/** The rewarded ad's answers. */
public interface TradPlusListener {
    void loadAdSuccCallback(String adUnitId);

    void loadAdFailCallback();

    void closeAdCallback();

    void clickAdCallback(String adUnitId);

    void adRewardCallback();

    void adEcpmCallback(String ecpm);
}

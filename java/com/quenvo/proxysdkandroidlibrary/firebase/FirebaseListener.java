package com.quenvo.proxysdkandroidlibrary.firebase;

/** Push registration, remote configuration and push messages. */
public interface FirebaseListener {
    void registerCallback(String result);

    void remoteConfigCallback(String result);

    void remoteMessageCallback(String result);
}

package com.quenvo.proxysdkandroidlibrary.firebase;

import com.pelindra.testing.Journal;

/** Records each call in the journal; a listener counts as installed once one was set. */
public final class FirebaseBridge {
    private static final FirebaseBridge instance = new FirebaseBridge();

    private Object listener;

    public static FirebaseBridge getInstance() {
        return instance;
    }

    public boolean isSetFirebaseListener() {
        return listener != null;
    }

    public void setFirebaseListener(com.quenvo.proxysdkandroidlibrary.firebase.FirebaseListener listener) {
        this.listener = listener;
        Journal.call("FirebaseBridge.setFirebaseListener", "listener");
    }

    public void register() {
        Journal.call("FirebaseBridge.register");
    }

    public void loadRemoteConfig(Object context) {
        Journal.call("FirebaseBridge.loadRemoteConfig", context);
    }

    public void logEvent(String name, String param) {
        Journal.call("FirebaseBridge.logEvent", name, param);
    }
}

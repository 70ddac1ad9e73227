package com.quenvo.proxysdkandroidlibrary.firebase;

import com.quenvo.proxysdkandroidlibrary.Desktop;
import java.util.function.Consumer;

/** Push and remote configuration on a desktop, which has neither: both answer that they are not available. */
public final class FirebaseBridge {
    private static final FirebaseBridge instance = new FirebaseBridge();

    private volatile FirebaseListener listener;

    private FirebaseBridge() {}

    public static FirebaseBridge getInstance() {
        return instance;
    }

    public boolean isSetFirebaseListener() {
        return listener != null;
    }

    public void setFirebaseListener(FirebaseListener listener) {
        this.listener = listener;
    }

    public void register() {
        answer(target -> target.registerCallback(Desktop.NOT_AVAILABLE));
    }

    public void loadRemoteConfig(Object context) {
        answer(target -> target.remoteConfigCallback(Desktop.NOT_AVAILABLE));
    }

    public void logEvent(String name, String param) {}

    private void answer(Consumer<FirebaseListener> answer) {
        FirebaseListener target = listener;
        if (target != null) {
            Desktop.later("FirebaseBridge", () -> answer.accept(target));
        }
    }
}

package com.quenvo.proxysdkandroidlibrary;

/** Carries the library's events back to the game: a key and its text. */
public interface BaseJavaJni {
    void JavaSendOvaneMessage(String key, String param);
}

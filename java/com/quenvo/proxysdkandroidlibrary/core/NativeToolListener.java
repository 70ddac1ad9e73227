package com.quenvo.proxysdkandroidlibrary.core;

/** The device's events: links, network changes, log and report texts, intent extras, the keyboard. */
public interface NativeToolListener {
    void halfwayLink(String data);

    void netStateChange(String state);

    void printLogCallback(String jsonString);

    void reportLogCallback(String jsonString);

    void intentExtrasMessageCallback(String jsonString);

    void callbackToOvaneVirtualKeyboardHeight(String height);
}

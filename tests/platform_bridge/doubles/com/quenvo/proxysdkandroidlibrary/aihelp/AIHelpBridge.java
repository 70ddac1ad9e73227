package com.quenvo.proxysdkandroidlibrary.aihelp;

import com.pelindra.testing.Journal;

/** Records each call in the journal; a listener counts as installed once one was set. */
public final class AIHelpBridge {
    private static final AIHelpBridge instance = new AIHelpBridge();

    private Object listener;

    public static AIHelpBridge getInstance() {
        return instance;
    }

    public void updateLanguage(String language) {
        Journal.call("AIHelpBridge.updateLanguage", language);
    }

    public void updateUserInfo(String json) {
        Journal.call("AIHelpBridge.updateUserInfo", json);
    }

    public void showConversation(String json) {
        Journal.call("AIHelpBridge.showConversation", json);
    }

    public void showFAQSection(String json) {
        Journal.call("AIHelpBridge.showFAQSection", json);
    }

    public void showAllFAQSections(String json) {
        Journal.call("AIHelpBridge.showAllFAQSections", json);
    }

    public void showOperation(String json) {
        Journal.call("AIHelpBridge.showOperation", json);
    }

    public boolean isInAIHelp() {
        return Journal.flag("AIHelpBridge.isInAIHelp");
    }
}

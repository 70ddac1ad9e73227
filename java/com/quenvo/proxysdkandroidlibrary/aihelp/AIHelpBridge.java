package com.quenvo.proxysdkandroidlibrary.aihelp;

import com.quenvo.proxysdkandroidlibrary.Desktop;

/** Customer support on a desktop, which has none: its screens are not available. */
public final class AIHelpBridge {
    private static final AIHelpBridge instance = new AIHelpBridge();

    private AIHelpBridge() {}

    public static AIHelpBridge getInstance() {
        return instance;
    }

    public void updateLanguage(String language) {}

    public void updateUserInfo(String json) {}

    public void showConversation(String json) {
        Desktop.notAvailable("customer support");
    }

    public void showFAQSection(String json) {
        Desktop.notAvailable("customer support");
    }

    public void showAllFAQSections(String json) {
        Desktop.notAvailable("customer support");
    }

    public void showOperation(String json) {
        Desktop.notAvailable("customer support");
    }

    public boolean isInAIHelp() {
        return false;
    }
}

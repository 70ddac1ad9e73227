package com.ubrela.main;

/**
 * The game's customer-support entry. A desktop has no support service: it says so and answers no address.
 */
public final class Plavo {
    private Plavo() {}

    public static String getSupportUrl(String fid, String key, String headImageUrl, String nickname, String openId) {
        System.err.println("Plavo: customer support is not available on this desktop");
        return "";
    }
}

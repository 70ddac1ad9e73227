package com.quenvo.proxysdkandroidlibrary;

/**
 * What the library's classes share on a desktop: a note for a service that is not there, and answers that
 * come later on a thread of their own, as a phone's vendors give them.
 */
public final class Desktop {
    /** The payload of an answer that says the service is not there. */
    public static final String NOT_AVAILABLE = "{\"code\":-1,\"msg\":\"not available on this desktop\"}";

    private Desktop() {}

    public static void notAvailable(String service) {
        System.err.println("proxysdk: " + service + " is not available on this desktop");
    }

    /** Runs the answer on a new daemon thread. */
    public static void later(String name, Runnable answer) {
        Thread thread = new Thread(answer, name);
        thread.setDaemon(true);
        thread.start();
    }
}

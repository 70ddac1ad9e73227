package com.pelindra.testing;

import java.util.ArrayList;
import java.util.List;

/**
 * What the library's stand-ins were asked, one line a call: "Class.method(argument, ...)", with the activity
 * written "ctx". Texts answer "answer", flags true and numbers 7.
 */
public final class Journal {
    private static final List<String> calls = new ArrayList<>();

    private Journal() {}

    public static synchronized void call(String method, Object... arguments) {
        List<String> texts = new ArrayList<>();
        for (Object argument : arguments) {
            texts.add(String.valueOf(argument));
        }
        calls.add(method + "(" + String.join(", ", texts) + ")");
    }

    public static String text(String method, Object... arguments) {
        call(method, arguments);
        return "answer";
    }

    public static boolean flag(String method, Object... arguments) {
        call(method, arguments);
        return true;
    }

    public static int number(String method, Object... arguments) {
        call(method, arguments);
        return 7;
    }

    /** The calls so far, one a line, and forgets them. */
    public static synchronized String take() {
        String text = String.join("\n", calls);
        calls.clear();
        return text;
    }
}

package com.pelindra.engine;

/**
 * The player's Java side. On a phone it knows the running activity; a desktop runs none, so everything that
 * needs one (the photo picker, the soft keyboard) reports that it is not available.
 */
public final class Player {
    public static Object currentActivity;

    private Player() {}
}

package com.pelindra.engine;

import android.graphics.Rect;

/**
 * The player's Java side. Its activity runs from the start, so that what asks for the activity gets the
 * machine's own facts; what a desktop cannot do with it (the photo picker, the device token) says so.
 */
public final class Player {
    public static Object currentActivity = new Activity();

    private Player() {}

    /** The desktop's one activity. */
    public static final class Activity {
        private final View view = new View();

        public View getPlayerView() {
            return view;
        }

        public void startPhotoActivity(String storagePath) {
            throw new UnsupportedOperationException("the photo picker is not available on this desktop");
        }

        public void printDeviceToken(String tag) {
            throw new UnsupportedOperationException("there is no device token on this desktop");
        }
    }

    /** The player's view, which fills its window: a desktop has no soft keyboard to cover a part of it. */
    public static final class View {
        /** Leaves the frame as the caller laid it out, the whole window, since nothing covers any of it. */
        public void getWindowVisibleDisplayFrame(Rect frame) {}
    }
}

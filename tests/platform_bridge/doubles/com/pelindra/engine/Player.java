package com.pelindra.engine;

import android.graphics.Rect;

/** A player whose activity runs, with a view whose visible frame is 600 pixels high. */
public final class Player {
    public static Object currentActivity = new Activity();

    private Player() {}

    public static final class Activity {
        public View getPlayerView() {
            return new View();
        }

        @Override
        public String toString() {
            return "ctx";
        }
    }

    public static final class View {
        public void getWindowVisibleDisplayFrame(Rect frame) {
            frame.top = 40;
            frame.bottom = 640;
        }
    }
}

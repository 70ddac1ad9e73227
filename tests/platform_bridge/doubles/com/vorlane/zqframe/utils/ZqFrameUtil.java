package com.vorlane.zqframe.utils;

import com.pelindra.testing.Journal;

/** Records the restart of the application in the journal. */
public final class ZqFrameUtil {
    private ZqFrameUtil() {}

    public static void RestartApplication() {
        Journal.call("ZqFrameUtil.RestartApplication");
    }
}

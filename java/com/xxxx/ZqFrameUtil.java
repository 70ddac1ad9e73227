package com.xxxx;

/**
 * Installs downloaded Android packages. A desktop installs none: it says so and leaves the file where it is.
 */
public final class ZqFrameUtil {
    private ZqFrameUtil() {}

    public static void InstallApk(String path) {
        System.err.println("ZqFrameUtil: installing the package " + path + " is not available on this desktop");
    }
}

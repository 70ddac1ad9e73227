package com.vorlane.zqframe.utils;

import java.io.File;
import java.io.IOException;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;
import java.util.List;

/**
 * The framework's device helpers on a desktop. They answer from the machine where it knows the answer (disk
 * space, memory, battery, network) and say plainly where a desktop has no such service (notifications,
 * video, restart, sharing).
 */
public final class ZqFrameUtil {
    private static final Path POWER_SUPPLIES = Path.of("/sys/class/power_supply");

    private static int totalPss;
    private static int nativePss;
    private static int otherPss;

    private ZqFrameUtil() {}

    /** -1 unknown (no battery), 0 discharging, 1 charging, 2 full. */
    public static int GetBatteryState() {
        String status = readBattery("status");
        if (status == null) {
            return -1;
        }
        switch (status) {
            case "Charging":
                return 1;
            case "Full":
                return 2;
            default:
                return 0;
        }
    }

    /** Percent, or -1 without a battery. */
    public static int GetBatteryLevel() {
        String capacity = readBattery("capacity");
        return capacity == null ? -1 : Integer.parseInt(capacity);
    }

    public static void ScheduleNotification(int id, String title, String message, String params, long timeInMilliseconds) {
        notAvailable("local notifications");
    }

    public static void UnscheduleNotification(int id) {
        notAvailable("local notifications");
    }

    /** Reads the process's proportional set sizes, in kilobytes. */
    public static void UpdateMemInfo() {
        int total = 0;
        int anonymous = 0;
        try {
            for (String line : Files.readAllLines(Path.of("/proc/self/smaps_rollup"))) {
                if (line.startsWith("Pss:")) {
                    total = kilobytes(line);
                } else if (line.startsWith("Pss_Anon:")) {
                    anonymous = kilobytes(line);
                }
            }
        } catch (IOException | RuntimeException failure) {
            total = 0;
            anonymous = 0;
        }
        totalPss = total;
        nativePss = anonymous;
        otherPss = total - anonymous;
    }

    public static int GetTotalPssMemory() {
        return totalPss;
    }

    public static int GetOtherPssMemory() {
        return otherPss;
    }

    public static int GetNativePssMemory() {
        return nativePss;
    }

    /** Free bytes of the volume that holds the path, or of its nearest existing folder. */
    public static long GetAvailableSize(String path) {
        return existing(path).getUsableSpace();
    }

    public static long GetTotalSize(String path) {
        return existing(path).getTotalSpace();
    }

    public static void PlayVideo(String path, Object options) {
        notAvailable("video playback");
    }

    public static boolean IsPlayingVideo() {
        return false;
    }

    /** "wifi", "ethernet" or "none", from the interfaces that are up. */
    public static String GetApnInfo(int kind) {
        boolean wired = false;
        try {
            List<NetworkInterface> interfaces = Collections.list(NetworkInterface.getNetworkInterfaces());
            for (NetworkInterface network : interfaces) {
                if (!network.isUp() || network.isLoopback() || network.isVirtual()) {
                    continue;
                }
                if (Files.isDirectory(Path.of("/sys/class/net", network.getName(), "wireless"))) {
                    return "wifi";
                }
                wired = true;
            }
        } catch (SocketException failure) {
            return "none";
        }
        return wired ? "ethernet" : "none";
    }

    /** The desktop player restarts its own process without asking here. */
    public static void RestartApplication() {}

    public static void ShareFile(String path) {
        notAvailable("sharing files");
    }

    private static void notAvailable(String service) {
        System.err.println("ZqFrameUtil: " + service + " is not available on this desktop");
    }

    private static File existing(String path) {
        File file = new File(path).getAbsoluteFile();
        while (file != null && !file.exists()) {
            file = file.getParentFile();
        }
        return file == null ? new File("/") : file;
    }

    private static int kilobytes(String line) {
        String[] parts = line.trim().split("\\s+");
        return Integer.parseInt(parts[1]);
    }

    private static String readBattery(String name) {
        try (var supplies = Files.newDirectoryStream(POWER_SUPPLIES, "BAT*")) {
            for (Path battery : supplies) {
                return Files.readString(battery.resolve(name)).trim();
            }
        } catch (IOException | RuntimeException failure) {
            return null;
        }
        return null;
    }
}

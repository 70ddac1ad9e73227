package com.quenvo.proxysdkandroidlibrary.util;

import com.quenvo.proxysdkandroidlibrary.Desktop;
import com.quenvo.proxysdkandroidlibrary.core.NativeToolListener;
import java.io.IOException;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Collections;
import java.util.Locale;
import java.util.TimeZone;
import java.util.UUID;

/**
 * The device's facts on a desktop: its language, time zone, machine id and network address are the
 * machine's own; a desktop has no store, no installed phone apps, no alarms and no soft keyboard.
 */
public final class UtilsFunction {
    private static final UtilsFunction instance = new UtilsFunction();

    private volatile NativeToolListener listener;

    private UtilsFunction() {}

    public static UtilsFunction getInstance() {
        return instance;
    }

    public boolean isSetListener() {
        return listener != null;
    }

    public void setListener(NativeToolListener listener) {
        this.listener = listener;
    }

    public String getAppVersion(Object context) {
        String version = UtilsFunction.class.getPackage().getImplementationVersion();
        return version == null ? "1.0.0" : version;
    }

    /**
     * An id of this machine for this game: derived from the machine's id, which itself is not given out, so
     * that it stays the same across runs and tells nothing to another program.
     */
    public String getUDID(Object context) {
        try {
            String machine = Files.readString(Path.of("/etc/machine-id")).trim();
            return UUID.nameUUIDFromBytes(("pelindra:" + machine).getBytes(StandardCharsets.UTF_8)).toString();
        } catch (IOException | RuntimeException failure) {
            return "";
        }
    }

    public String getChannelId(Object context) {
        return "desktop";
    }

    /** Such as "zh_CN". */
    public String getSystemLanguage(Object context) {
        return Locale.getDefault().toString();
    }

    public String getTimeZone(Object context) {
        return TimeZone.getDefault().getID();
    }

    /** The hardware address of the first network interface that is up, such as "02:42:ac:11:00:02". */
    public String getMacAddress(Object context) {
        try {
            for (NetworkInterface network : Collections.list(NetworkInterface.getNetworkInterfaces())) {
                byte[] address = network.isUp() && !network.isLoopback() ? network.getHardwareAddress() : null;
                if (address != null && address.length > 0) {
                    StringBuilder text = new StringBuilder();
                    for (byte part : address) {
                        text.append(text.length() == 0 ? "" : ":").append(String.format("%02x", part));
                    }
                    return text.toString();
                }
            }
        } catch (SocketException failure) {
            return "";
        }
        return "";
    }

    /** A desktop runs no phone apps. */
    public boolean checkPackageExist(Object context, String packageName) {
        return false;
    }

    public String getPushData() {
        return "";
    }

    public String getDeeplinkData() {
        return "";
    }

    public void openGooglePlay(Object context, String appId) {
        Desktop.notAvailable("the app store");
    }

    public void copyText(Object context, String text) {
        Desktop.notAvailable("the clipboard");
    }

    public void createAlarm(String json) {
        Desktop.notAvailable("alarms");
    }

    public void alertGoogleApiTips(int code) {
        Desktop.notAvailable("the services dialog");
    }

    public void GotoSettingAction(String action) {
        Desktop.notAvailable("the settings pages");
    }

    public void GotoSetting(String packageName) {
        Desktop.notAvailable("the settings pages");
    }

    public int getVirtualKeyboardHeight(Object context) {
        return 0;
    }
}

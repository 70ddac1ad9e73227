package com.quenvo.proxysdkandroidlibrary.aliyun;

import com.quenvo.proxysdkandroidlibrary.Desktop;

/** The log report service on a desktop, which has no store to send to. */
public final class AliyunWrapper {
    private static final AliyunWrapper instance = new AliyunWrapper();

    private AliyunWrapper() {}

    public static AliyunWrapper getInstance() {
        return instance;
    }

    public void ReportAction(String json) {
        Desktop.notAvailable("the log report");
    }
}

package com.quenvo.proxysdkandroidlibrary.aliyun;

import com.pelindra.testing.Journal;

/** Records each call in the journal; a listener counts as installed once one was set. */
public final class AliyunWrapper {
    private static final AliyunWrapper instance = new AliyunWrapper();

    private Object listener;

    public static AliyunWrapper getInstance() {
        return instance;
    }

    public void ReportAction(String json) {
        Journal.call("AliyunWrapper.ReportAction", json);
    }
}

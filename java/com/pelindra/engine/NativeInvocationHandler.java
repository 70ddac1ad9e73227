package com.pelindra.engine;

import java.lang.ref.Cleaner;
import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Answers the calls on a Java interface in native code. The handle keeps the native side alive until this
 * handler is collected; then the native side lets go of it on its own main thread.
 */
public final class NativeInvocationHandler implements InvocationHandler {
    private static final Cleaner cleaner = Cleaner.create();

    private final long handle;

    private NativeInvocationHandler(long handle) {
        this.handle = handle;
        cleaner.register(this, () -> release(handle));
    }

    public static Object create(String interfaceName, long handle) throws ClassNotFoundException {
        Class<?> type = Class.forName(interfaceName, false, ClassLoader.getSystemClassLoader());
        return Proxy.newProxyInstance(type.getClassLoader(), new Class<?>[] {type}, new NativeInvocationHandler(handle));
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return System.identityHashCode(proxy);
                default:
                    return proxy.getClass().getInterfaces()[0].getName() + "@" + Integer.toHexString(System.identityHashCode(proxy));
            }
        }
        Object result = invoke(handle, method.getName(), args == null ? new Object[0] : args);
        Class<?> type = method.getReturnType();
        if (result == null && type.isPrimitive() && type != void.class) {
            return zero(type);
        }
        return result;
    }

    private static Object zero(Class<?> type) {
        if (type == boolean.class) {
            return false;
        }
        if (type == char.class) {
            return (char) 0;
        }
        if (type == byte.class) {
            return (byte) 0;
        }
        if (type == short.class) {
            return (short) 0;
        }
        if (type == int.class) {
            return 0;
        }
        if (type == long.class) {
            return 0L;
        }
        if (type == float.class) {
            return 0f;
        }
        return 0d;
    }

    private static native Object invoke(long handle, String method, Object[] args);

    private static native void release(long handle);
}

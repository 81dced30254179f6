package com.bubblelanterns.bridge;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;
import java.lang.reflect.Proxy;

/**
 * Implements a Java listener interface for the game's native code: every call
 * of the interface goes to one native function with the listener's kind, its
 * tag and payload, the method's name and its arguments. The native side hands
 * the call on to the game's frame loop, so it returns at once.
 *
 * The build compiles this class and embeds it in the native library, which
 * defines it in the SDK's class loader when it first needs it.
 */
public final class NativeListener implements InvocationHandler {
    private final int kind;
    private final long tag;
    private final Object payload;

    private NativeListener(int kind, long tag, Object payload) {
        this.kind = kind;
        this.tag = tag;
        this.payload = payload;
    }

    public static Object make(Class<?> listenerInterface, int kind, long tag, Object payload) {
        ClassLoader loader = listenerInterface.getClassLoader();
        if (loader == null) {
            loader = NativeListener.class.getClassLoader();
        }
        NativeListener handler = new NativeListener(kind, tag, payload);
        return Proxy.newProxyInstance(loader, new Class<?>[] {listenerInterface}, handler);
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
                    return "NativeListener(" + kind + ", " + tag + ")";
            }
        }
        dispatch(kind, tag, payload, method.getName(), args == null ? new Object[0] : args);
        return null;
    }

    private static native void dispatch(int kind, long tag, Object payload, String method, Object[] args);
}

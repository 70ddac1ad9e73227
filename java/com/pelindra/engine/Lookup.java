package com.pelindra.engine;

import java.io.PrintWriter;
import java.io.StringWriter;
import java.lang.reflect.Constructor;
import java.lang.reflect.Executable;
import java.lang.reflect.Field;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

/**
 * Finds the method, constructor or field that native code names, from the kinds of the arguments it has.
 * An argument kind is a primitive descriptor such as "I", the class of a reference, or null for a null
 * reference, which fits any parameter that is not primitive. Answers are JNI descriptors, or null.
 */
public final class Lookup {
    private Lookup() {}

    /**
     * The descriptor of the first method that takes the arguments. A wanted result of null takes any
     * result, "V" takes any result too (the caller drops it), "L" any reference, and any other descriptor
     * that exact type or a reference type that it fits.
     */
    public static String method(Class<?> owner, String name, boolean isStatic, Object[] kinds, String result) {
        for (Method method : methodsOf(owner)) {
            if (method.getName().equals(name) && Modifier.isStatic(method.getModifiers()) == isStatic
                    && fits(method, kinds) && resultFits(method.getReturnType(), result)) {
                return descriptor(method.getParameterTypes(), method.getReturnType());
            }
        }
        return null;
    }

    public static String constructor(Class<?> owner, Object[] kinds) {
        for (Constructor<?> constructor : owner.getDeclaredConstructors()) {
            if (fits(constructor, kinds)) {
                return descriptor(constructor.getParameterTypes(), void.class);
            }
        }
        return null;
    }

    public static String field(Class<?> owner, String name, boolean isStatic) {
        for (Class<?> type = owner; type != null; type = type.getSuperclass()) {
            for (Field field : type.getDeclaredFields()) {
                if (field.getName().equals(name) && Modifier.isStatic(field.getModifiers()) == isStatic) {
                    return descriptor(field.getType());
                }
            }
        }
        for (Class<?> type : owner.getInterfaces()) {
            String found = field(type, name, isStatic);
            if (found != null) {
                return found;
            }
        }
        return null;
    }

    /** The type, message and stack trace, as printed. */
    public static String describe(Throwable failure) {
        StringWriter text = new StringWriter();
        failure.printStackTrace(new PrintWriter(text));
        return text.toString().stripTrailing();
    }

    private static List<Method> methodsOf(Class<?> owner) {
        List<Method> methods = new ArrayList<>(List.of(owner.getMethods()));
        for (Class<?> type = owner; type != null; type = type.getSuperclass()) {
            methods.addAll(List.of(type.getDeclaredMethods()));
        }
        return methods;
    }

    private static boolean fits(Executable executable, Object[] kinds) {
        Class<?>[] parameters = executable.getParameterTypes();
        if (parameters.length != kinds.length) {
            return false;
        }
        for (int i = 0; i < kinds.length; ++i) {
            if (!fits(parameters[i], kinds[i])) {
                return false;
            }
        }
        return true;
    }

    private static boolean fits(Class<?> parameter, Object kind) {
        if (kind == null) {
            return !parameter.isPrimitive();
        }
        if (kind instanceof Class<?> type) {
            return !parameter.isPrimitive() && parameter.isAssignableFrom(type);
        }
        return parameter.isPrimitive() && descriptor(parameter).equals(kind);
    }

    private static boolean resultFits(Class<?> type, String wanted) {
        if (wanted == null || wanted.equals("V")) {
            return true;
        }
        if (wanted.equals("L")) {
            return !type.isPrimitive();
        }
        if (wanted.startsWith("L")) {
            return !type.isPrimitive() && (descriptor(type).equals(wanted) || type.isAssignableFrom(String.class));
        }
        return descriptor(type).equals(wanted);
    }

    private static String descriptor(Class<?>[] parameters, Class<?> result) {
        StringBuilder text = new StringBuilder("(");
        for (Class<?> parameter : parameters) {
            text.append(descriptor(parameter));
        }
        return text.append(')').append(descriptor(result)).toString();
    }

    static String descriptor(Class<?> type) {
        if (type.isArray()) {
            return type.getName().replace('.', '/');
        }
        if (!type.isPrimitive()) {
            return "L" + type.getName().replace('.', '/') + ";";
        }
        if (type == void.class) {
            return "V";
        }
        if (type == boolean.class) {
            return "Z";
        }
        if (type == long.class) {
            return "J";
        }
        return String.valueOf(Character.toUpperCase(type.getName().charAt(0)));
    }
}

package pebblekintest;

import java.util.ArrayList;
import java.util.List;

// What the Java side was asked to do, one entry per call: "Class.method|arg|arg".
public final class CallLog {
    private static final List<String> calls = new ArrayList<>();

    private CallLog() {}

    public static synchronized void add(String method, Object... args) {
        StringBuilder entry = new StringBuilder(method);
        for (Object arg : args) {
            entry.append('|').append(arg == null ? "<null>" : arg.toString());
        }
        calls.add(entry.toString());
    }

    public static synchronized String[] take() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }
}

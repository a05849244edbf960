// A small Java class for the JNI lookup tests: static methods of the shapes
// the ad bridge calls, and strings that need a careful conversion.
public final class JniProbe {
    private static int pings;

    private JniProbe() {}

    public static void ping() { pings++; }

    public static void pingWith(int value) { pings += value; }

    public static int pingCount() { return pings; }

    public static String bannerHeight() { return "100"; }

    public static String mixedText() { return "caf\u00e9 \ud83d\ude00 \0end"; }

    public static String loneSurrogate() { return "a\ud800b"; }
}

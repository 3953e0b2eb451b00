package sample;

public class Statics {
  public static final int version = 7;

  public static int twice(int n) {
    return n * 2;
  }

  public static long twiceLong(long n) {
    return n * 2;
  }

  public static double half(double n) {
    return n / 2;
  }

  public static boolean isEmpty(String text) {
    return text == null || text.isEmpty();
  }

  /** The text's length in code points, and the text itself, so that both directions are checked. */
  public static String echo(String text) {
    return text.codePointCount(0, text.length()) + ":" + text;
  }

  public static String nothing() {
    return null;
  }

  public static void broken() {
    throw new IllegalStateException("it broke");
  }

  public static int unchecked() {
    String missing = null;
    return missing.length();
  }

  public static Counter counter() {
    return new Counter();
  }

  public static int count(Counter counter) {
    return counter.next();
  }

  /** Sends from a thread of Java's own, as the SDK's callbacks do. */
  public static void post(String text) throws InterruptedException {
    Thread sender = new Thread(() -> vesk.Player.sendMessage("Inbox", "Receive", text));
    sender.start();
    sender.join();
  }

  public static class Counter {
    private int value = 0;

    public int next() {
      return ++value;
    }
  }
}

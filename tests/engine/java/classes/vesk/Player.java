package vesk;

/** Where the client finds the activity, and how Java sends text to a scene object. */
public class Player {
  public static Object currentActivity = new sample.Activity();

  public static native void sendMessage(String object, String method, String text);
}

package sample;

public class Activity {
  public static boolean isHaveSDK = true;
  private int asked = 0;

  public int isInited() {
    return ++asked >= 3 ? 1 : 0;
  }

  public String greet(String name, int times) {
    return name.repeat(times);
  }
}

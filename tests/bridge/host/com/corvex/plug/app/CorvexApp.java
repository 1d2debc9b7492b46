package com.corvex.plug.app;

/** The host's application services, as the tests' host plays them. */
public final class CorvexApp {
  private CorvexApp() {}

  /** The game's way back: a result message for the bridge's handler of that name. */
  public static native void SendToGame(String handler, String text);

  public static void AppHideSplash() { TestHost.record("CorvexApp.AppHideSplash"); }
  public static void AppStar() { TestHost.record("CorvexApp.AppStar"); }
  public static void AppShare(String title, String msg) { TestHost.record("CorvexApp.AppShare", title, msg); }

  public static int AppOSVersion() {
    TestHost.record("CorvexApp.AppOSVersion");
    return TestHost.osVersion;
  }

  public static void AppVibrate(long million) { TestHost.record("CorvexApp.AppVibrate", million); }
  public static void AppToast(String msg, int time) { TestHost.record("CorvexApp.AppToast", msg, time); }
  public static void AppGameExit() { TestHost.record("CorvexApp.AppGameExit"); }
}

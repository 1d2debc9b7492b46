package com.corvex.plug.app;

/** The host's adverts: a rewarded video answers 50 ms later from a thread of its own, an interstitial always shows. */
public final class CorvexAdvert {
  private CorvexAdvert() {}

  public static void BannerShow() { TestHost.record("CorvexAdvert.BannerShow"); }
  public static void BannerHide() { TestHost.record("CorvexAdvert.BannerHide"); }
  public static void NativeShow(String scene) { TestHost.record("CorvexAdvert.NativeShow", scene); }
  public static void NativeHide(String scene) { TestHost.record("CorvexAdvert.NativeHide", scene); }

  public static void InterstitialShow(String scenePortal) {
    TestHost.record("CorvexAdvert.InterstitialShow", scenePortal);
    TestHost.sendLater(50, new String[] {"OnAdInterstitialRst"}, new String[] {"1"});
  }

  public static boolean InterstitialIsReady(String scenePortal) {
    TestHost.record("CorvexAdvert.InterstitialIsReady", scenePortal);
    return scenePortal.equals("ready");
  }

  public static void RewardShow(String scenePortal, String subPortal) {
    TestHost.record("CorvexAdvert.RewardShow", scenePortal, subPortal);
    TestHost.playReward();
  }

  public static boolean RewardIsReady(String scenePortal) {
    TestHost.record("CorvexAdvert.RewardIsReady", scenePortal);
    return scenePortal.equals("ready");
  }

  public static void RewardBadgeCheck(String scenePortal, String[] subPortal) {
    TestHost.record("CorvexAdvert.RewardBadgeCheck", scenePortal, subPortal);
  }
}

package com.corvex.plug.app;

/** The host's analytics, as the tests' host notes them. */
public final class CorvexAnaly {
  private CorvexAnaly() {}

  public static void Log(String category, String json) { TestHost.record("CorvexAnaly.Log", category, json); }
}

package com.corvex.plug.app;

import java.util.ArrayList;
import java.util.List;

/** The tests' stand-in for the phone's host: what the game called, and the answers it sends back. */
public final class TestHost {
  private static final List<String> calls = new ArrayList<>();
  private static final List<Thread> sending = new ArrayList<>();
  private static String throwIn = "";
  private static String rewardAnswer = "{\"result\":1}";
  static volatile int osVersion = 34;

  private TestHost() {}

  /** Notes one call as "Class.Method(Type value, ...)"; throws instead when asked to for this method. */
  static synchronized void record(String method, Object... args) {
    if (method.equals(throwIn)) {
      throwIn = "";
      throw new IllegalStateException("thrown by the test host in " + method);
    }
    StringBuilder line = new StringBuilder(method).append('(');
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) line.append(", ");
      line.append(describe(args[i]));
    }
    calls.add(line.append(')').toString());
  }

  private static String describe(Object arg) {
    if (arg == null) return "null";
    if (arg instanceof String) return "String \"" + arg + "\"";
    if (arg instanceof String[]) {
      StringBuilder items = new StringBuilder("String[] {");
      String[] array = (String[]) arg;
      for (int i = 0; i < array.length; ++i) items.append(i > 0 ? ", " : "").append(describe(array[i]));
      return items.append('}').toString();
    }
    return arg.getClass().getSimpleName() + " " + arg;
  }

  /** The calls since the last take, in order. */
  public static synchronized String[] take() {
    String[] out = calls.toArray(new String[0]);
    calls.clear();
    return out;
  }

  /** The next call of this method ("CorvexApp.AppStar") throws. */
  public static synchronized void throwNext(String method) {
    throwIn = method;
  }

  /** What a rewarded video answers; null: there is no video. */
  public static synchronized void answerRewards(String answer) {
    rewardAnswer = answer;
  }

  static synchronized void playReward() {
    if (rewardAnswer == null) sendLater(50, new String[] {"OnAdRewardNoFill"}, new String[] {""});
    else sendLater(50, new String[] {"OnAdRewardRst"}, new String[] {rewardAnswer});
  }

  /** Sends the messages to the game in order from a thread of their own, after delayMs. */
  public static synchronized void sendLater(int delayMs, String[] handlers, String[] texts) {
    Thread sender = new Thread(() -> {
      try {
        Thread.sleep(delayMs);
      } catch (InterruptedException e) {
        return;
      }
      for (int i = 0; i < handlers.length; ++i) CorvexApp.SendToGame(handlers[i], texts[i]);
    }, "test host sender");
    sending.add(sender);
    sender.start();
  }

  /** Returns once everything sent later has been sent. */
  public static void settle() throws InterruptedException {
    while (true) {
      Thread next;
      synchronized (TestHost.class) {
        if (sending.isEmpty()) return;
        next = sending.remove(0);
      }
      next.join();
    }
  }
}

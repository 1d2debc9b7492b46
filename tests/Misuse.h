#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"

// A misuse the engine checks (ORV_CHECK): a debug build stops with the
// message, a release build logs it as an error and goes on.
#ifdef NDEBUG
#define EXPECT_MISUSE(statement, message)                                    \
  do {                                                                       \
    engine::LogCapture misuseLog;                                            \
    statement;                                                               \
    EXPECT_TRUE(misuseLog.Contains(message)) << misuseLog.Text();            \
    EXPECT_EQ(misuseLog.ErrorCount(), 1) << misuseLog.Text();                \
  } while (0)
#else
#define EXPECT_MISUSE(statement, message) EXPECT_DEATH(statement, message)
#endif

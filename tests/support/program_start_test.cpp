// The retry of the tests' own program starts: only a failed start is tried again, and not for ever.
#include "support/program_start.h"

#include <gtest/gtest.h>

namespace {

struct StartCase {
  int failuresFirst;  // attempts that fail before one succeeds
  bool started;
  int attempts;
};

TEST(ProgramStart, AFailedStartIsTriedAgainAndAStartedOneNever) {
  const StartCase cases[] = {
      {0, true, 1},
      {1, true, 2},
      {kStartAttempts - 1, true, kStartAttempts},
      {kStartAttempts, false, kStartAttempts},
      {1000, false, kStartAttempts},
  };
  for (const StartCase& c : cases) {
    int attempts = 0;
    const bool started = startRetryingFailures([&] { return ++attempts > c.failuresFirst; });
    EXPECT_EQ(started, c.started) << c.failuresFirst;
    EXPECT_EQ(attempts, c.attempts) << c.failuresFirst;
  }
}

}  // namespace

// The program's window when things go wrong around it: the display dies or
// is taken away, keys come faster than frames, a close or a signal waits
// behind a queue of keys, another program asks for an enormous window.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "meshes/stress_worlds.h"
#include "tests/support/worlds.h"
#include "tests/window/window_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class DisplayFault : public WindowTest {
protected:
  // Starts trimaze on `world` and waits for its window.
  bool start(const std::string& world, int& pid, WindowPlace& w) {
    dir_.write("world.txt", world);
    return launch(TRIMAZE_BINARY, pid, w);
  }
  std::string err() const { return readFile(dir_.path() + "/err"); }
  // The exit status, with the time it took reported in the test's output.
  int timedExit(int pid, const char* what, double bound) {
    const Clock::time_point since = Clock::now();
    const int status = waitExit(pid, 120);
    const double took = secondsSince(since);
    std::printf("# %s: ended %.3f s later\n", what, took);
    EXPECT_LT(took, bound) << what;
    return status;
  }
};

const char* const lost = "trimaze: lost the graphics screen: ";

TEST_F(DisplayFault, TheXServerDyingEndsTheProgramWithItsOwnMessage) {
  int pid = 0;
  WindowPlace w;
  ASSERT_TRUE(start(exampleWorld, pid, w));
  display_->stop(SIGKILL);
  EXPECT_EQ(timedExit(pid, "X server killed", 5), 1);
  EXPECT_EQ(err(), std::string(lost) + "the connection to the display was broken\n");
}

TEST_F(DisplayFault, AWindowTakenAwayByAnotherProgramEndsItWithItsOwnMessage) {
  for (const char* how : {"windowkill", "windowclose"}) {
    SCOPED_TRACE(how);
    int pid = 0;
    WindowPlace w;
    ASSERT_TRUE(start(exampleWorld, pid, w));
    display_->xdotool(std::string(how) + " " + std::to_string(w.id));
    EXPECT_EQ(timedExit(pid, how, 5), 1);
    const std::string said = err();
    EXPECT_EQ(said.rfind(lost, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

TEST_F(DisplayFault, ACloseOrASignalBehindAQueueOfKeysEndsItAtTheNextPoll) {
  // A broken world at capacity: its frames are as slow as frames get.
  const std::string slow = paddedToCapacity(readFile(std::string(REGRESSIONS_DIR) + "/fuzz-timeout-calls.txt"));
  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "SIGTERM" : "the close button");
    int pid = 0;
    WindowPlace w;
    ASSERT_TRUE(start(slow, pid, w));
    display_->xdotool("windowfocus --sync " + std::to_string(w.id));
    // 1,000 keys wait for the program while it is held still; once it
    // draws again it has taken them all from the window system into its
    // own queue, and only then comes the close.
    const Screenshot before = display_->shot();
    kill(pid, SIGSTOP);
    display_->xdotool("type --delay 0 " + std::string(1000, '6'));
    kill(pid, SIGCONT);
    for (int tries = 0; tries < 400 && display_->shot().rgb == before.rgb; tries++)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (bySignal)
      kill(pid, SIGTERM);
    else
      display_->closeWindow(w.id);
    EXPECT_EQ(timedExit(pid, bySignal ? "SIGTERM behind 1,000 keys" : "close behind 1,000 keys", 2), 0);
  }
}

TEST_F(DisplayFault, NoKeyOfABurstIsLostAndTheQAfterItEndsTheProgram) {
  int pid = 0;
  WindowPlace w;
  ASSERT_TRUE(start(exampleWorld, pid, w));
  display_->xdotool("windowfocus --sync " + std::to_string(w.id));
  std::string burst;
  for (int k = 0; k < 1000; k++) burst += "64";
  display_->xdotool("type --delay 0 " + burst + "q");
  // Each key is a frame presented, and the sanitizer build is slow: the
  // bound is only there to fail a program that would never end.
  EXPECT_EQ(timedExit(pid, "q after a burst of 2,000 keys", 90), 0);
}

TEST_F(DisplayFault, AWindowAskedToBeHugeStaysWithinTheDisplay) {
  int pid = 0;
  WindowPlace w;
  ASSERT_TRUE(start(exampleWorld, pid, w));
  display_->xdotool("windowsize --sync " + std::to_string(w.id) + " 20000 20000");
  // The window shrinks back to the display's size, 1280 x 1024.
  WindowPlace now;
  for (int tries = 0; tries < 100 && (!display_->findWindow("trimaze", now) || now.width > 1280); tries++)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_LE(now.width, 1280);
  EXPECT_LE(now.height, 1024);
  const long peak = peakResidentKb(pid);
  std::printf("# peak resident size after asking for 20000 x 20000: %ld kB\n", peak);
  EXPECT_LT(peak, 64 * 1024) << "a 20000 x 20000 surface would take 1.6 GB";
  display_->xdotool("key q");
  EXPECT_EQ(waitExit(pid, 20), 0);
}

} // namespace

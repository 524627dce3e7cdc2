// The children that tests fork never outlive their test: they die with the
// process that forked them and end by themselves after their time bound.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "tests/test_support.h"

namespace {

double Now() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

// Waits up to `seconds` for the child to end; its status, or -1 if it runs on
// (it is killed then, so that the test leaves nothing running).
int WaitAtMost(pid_t child, double seconds) {
    double end = Now() + seconds;
    int status = 0;
    while (Now() < end) {
        pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return status;
        if (done < 0 && errno != EINTR) return -1;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}

}  // namespace

// A saver forked by a test process that is killed outright (a timeout, an
// out-of-memory kill, a kill by hand) goes with it at once: it is not left
// saving for ever in the scratch folder.
TEST(TestChild, DiesWithTheProcessThatForkedIt) {
    // The orphan comes to this process, which can then wait on it.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t middle = ForkTestChild();
    ASSERT_GE(middle, 0);
    if (middle == 0) {
        if (ForkTestChild(60) == 0) {
            // Tied to the middle process by now: it says so.
            pid_t self = getpid();
            if (write(pipeEnds[1], &self, sizeof self) != (ssize_t)sizeof self) _exit(1);
            for (;;) pause();
        }
        for (;;) pause();
    }
    close(pipeEnds[1]);
    pid_t child = 0;
    ssize_t got = read(pipeEnds[0], &child, sizeof child);
    close(pipeEnds[0]);
    kill(middle, SIGKILL);
    waitpid(middle, nullptr, 0);
    ASSERT_EQ(got, (ssize_t)sizeof child);

    double killed = Now();
    int status = WaitAtMost(child, 5);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_NE(status, -1) << "the child still ran 5 s after its parent was killed";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EXPECT_LT(Now() - killed, 1.0);
}

// A child whose parent lives on but forgets it (a failed assertion between
// the fork and the kill) ends after its own bound, even where the test
// process ignores SIGALRM.
TEST(TestChild, EndsByItselfAfterItsTimeBound) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before;
    ASSERT_EQ(sigaction(SIGALRM, &ignore, &before), 0);
    double start = Now();
    pid_t child = ForkTestChild(1);
    if (child == 0) {
        for (;;) pause();
    }
    sigaction(SIGALRM, &before, nullptr);
    ASSERT_GE(child, 0);
    int status = WaitAtMost(child, 10);
    ASSERT_NE(status, -1) << "the child still ran 10 s after its bound of 1 s";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << status;
    EXPECT_GE(Now() - start, 0.9);
}

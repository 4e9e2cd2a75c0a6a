/*
 * Starts a private Xvfb server for the test process and points DISPLAY at it, with software GL.
 * The constructor forks Xvfb with -displayfd and reads the display number it writes on a pipe; a
 * failure text is kept when either step fails. The destructor stops and reaps the server. A global
 * test environment makes one for the whole run, but only when DISPLAY is already set.
 */
#include "tests/e2e/PrivateDisplay.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace E2E {

PrivateDisplay::PrivateDisplay() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        m_failure = "no pipe for Xvfb";
        return;
    }
    m_pid = fork();
    if (m_pid == 0) {
        close(pipeEnds[0]);
        // A test process that is killed (a CTest timeout) takes its display with it.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const std::string fd = std::to_string(pipeEnds[1]);
        // Room for a full-HD window; -noreset keeps the pointer where a test left it.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24", "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        // Reached only if exec failed; _exit leaves the copied parent state untouched.
        _exit(127);
    }
    // With its write end closed here, read sees end of file if Xvfb dies without writing.
    close(pipeEnds[1]);
    std::string number;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (number.empty()) {
        m_failure = "Xvfb did not start";
        return;
    }
    m_name = ":" + number;
    // Games started later inherit this display.
    setenv("DISPLAY", m_name.c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

PrivateDisplay::~PrivateDisplay() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

namespace {

class PrivateDisplayForEveryTest : public ::testing::Environment {
public:
    void SetUp() override {
        // With no DISPLAY the tests skip themselves.
        if (!std::getenv("DISPLAY")) return;
        m_display = std::make_unique<PrivateDisplay>();
        ASSERT_TRUE(m_display->started()) << m_display->failure();
    }
    void TearDown() override { m_display.reset(); }

private:
    std::unique_ptr<PrivateDisplay> m_display;
};

::testing::Environment* const s_privateDisplayForEveryTest =
    ::testing::AddGlobalTestEnvironment(new PrivateDisplayForEveryTest);

}  // namespace

}  // namespace E2E

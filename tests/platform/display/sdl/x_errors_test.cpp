// A send to a window that is gone is passed over; every other X error still
// reaches the handler that was there before. On an X server of the test's own.
#include "platform/display/sdl/x_errors.h"

#include <gtest/gtest.h>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int errorsSeen = 0;
int countError(Display*, XErrorEvent*) {
    ++errorsSeen;
    return 0;
}

// Xvfb on a display number it chooses, ended with the test.
class OwnXServer {
  public:
    OwnXServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                     "64x64x24", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        char digits[16] = {};
        const ssize_t n = pid_ > 0 ? ::read(fds[0], digits, sizeof digits - 1) : -1;
        ::close(fds[0]);
        if (n > 0) display_ = XOpenDisplay((":" + std::to_string(std::atoi(digits))).c_str());
    }
    ~OwnXServer() {
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Display* display() const { return display_; }

  private:
    pid_t pid_ = -1;
    Display* display_ = nullptr;
};

TEST(XErrors, ASendToAVanishedWindowIsPassedOverOtherErrorsAreNot) {
    OwnXServer server;
    if (!server.display()) GTEST_SKIP() << "no Xvfb to run on";
    Display* d = server.display();
    XSetErrorHandler(countError);
    display::passOverVanishedWindowErrors();

    const Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 8, 8, 0, 0, 0);
    XDestroyWindow(d, gone);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = gone;
    e.xclient.format = 32;
    XSendEvent(d, gone, False, NoEventMask, &e);
    XSync(d, False);
    EXPECT_EQ(errorsSeen, 0) << "the send to the vanished window";

    XMapWindow(d, gone);
    XSync(d, False);
    EXPECT_EQ(errorsSeen, 1) << "any other request on it is still an error";
}

} // namespace
#endif

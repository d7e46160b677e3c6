// The real `park` in a window on the test's display: Ctrl-C, SIGTERM and closing the window save and
// quit; a start that cannot use the saved game says why on standard error and in the window, which
// stays until the player has read it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/ParkProcess.h"

// The display's own library, last: its macros (None, Status, ...) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace fs = std::filesystem;

namespace {

using testing_support::Park;

// The display the tests run on, as a desktop would see the game's windows.
class Desktop {
public:
    Desktop() : display_(XOpenDisplay(nullptr)) {
        // A window listed by the tree may be gone by the time its property is asked for (the game
        // makes and drops windows of its own as it starts and quits): that is no failure of the test,
        // while Xlib's default handler would end the whole test program.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~Desktop() {
        if (display_) XCloseDisplay(display_);
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    bool open() const { return display_ != nullptr; }

    // The top-level windows of a process (their _NET_WM_PID names it).
    std::vector<::Window> WindowsOf(pid_t pid) {
        std::vector<::Window> found;
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return found;
        for (unsigned int i = 0; i < count; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &data) == Success &&
                data && items == 1 && format == 32 && *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid))
                found.push_back(children[i]);
            if (data) XFree(data);
        }
        if (children) XFree(children);
        return found;
    }
    // Waits (at most ten seconds) until the process shows a window.
    ::Window WaitForWindowOf(pid_t pid) {
        for (int i = 0; i < 1000; ++i) {
            const std::vector<::Window> windows = WindowsOf(pid);
            if (!windows.empty()) return windows.front();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return 0;
    }
    // Asks the window to close, as a desktop's close button does.
    void Close(::Window window) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &e);
        XFlush(display_);
    }

private:
    Display* display_;
};

enum class End { CtrlC, Terminate, Close };

const char* NameOf(End end) {
    switch (end) {
        case End::CtrlC: return "Ctrl-C";
        case End::Terminate: return "SIGTERM";
        case End::Close: return "closing the window";
    }
    return "?";
}

class WindowQuit : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop_.open()) GTEST_SKIP() << "no display: run under xvfb-run";
        dir_ = fs::temp_directory_path() / ("park-window-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(data());
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    fs::path data() const { return dir_ / "data"; }
    std::string dataFlag() const { return "--data-dir=" + data().string(); }
    void Finish(Park& park, ::Window window, End end) {
        switch (end) {
            case End::CtrlC: park.Signal(SIGINT); break;
            case End::Terminate: park.Signal(SIGTERM); break;
            case End::Close: CloseAll(park, window); break;
        }
    }

    // Asks every window the game shows now to close (the one found first may since have been replaced
    // by another the window system made for the renderer), or the found one when none is listed.
    void CloseAll(Park& park, ::Window found) {
        std::vector<::Window> windows = desktop_.WindowsOf(park.pid());
        if (windows.empty()) windows.push_back(found);
        for (::Window w : windows) desktop_.Close(w);
    }

    // Whether the game has exited within thirty seconds (a build with the sanitizers on a loaded
    // machine is slow to start and to save). `again` is asked once a second meanwhile.
    static bool ExitsSoon(Park& park, const std::function<void()>& again = nullptr) {
        for (int i = 0; i < 3000 && park.Running(); ++i) {
            if (again && i % 100 == 99) again();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !park.Running();
    }

    Desktop desktop_;
    fs::path dir_;
};

TEST_F(WindowQuit, CtrlCSigtermAndClosingTheWindowSaveAndQuit) {
    for (End end : {End::CtrlC, End::Terminate, End::Close}) {
        SCOPED_TRACE(NameOf(end));
        fs::remove_all(data());
        fs::create_directories(data());
        Park park(dir_, {dataFlag()});
        const ::Window window = desktop_.WaitForWindowOf(park.pid());
        ASSERT_NE(window, 0u) << park.Output();
        // The game has booted and runs its frames: the client has had the phone's answer.
        ASSERT_TRUE(park.WaitFor("客户端初始化结束")) << park.Output();
        EXPECT_EQ(testing_support::SavedValue(data(), "TK_ALIVE"), "") << "nothing is saved before the quit";
        Finish(park, window, end);
        // A close the window missed while it was still starting up is pressed again, as a player would.
        ASSERT_TRUE(ExitsSoon(park, [&] {
            if (end == End::Close) CloseAll(park, window);
        })) << park.Output();
        EXPECT_EQ(park.Wait(), 0) << park.Output();
        const std::string out = park.Output();
        EXPECT_NE(testing_support::SavedValue(data(), "TK_ALIVE"), "") << "the quit was saved\n" << out;
        EXPECT_EQ(out.find("interrupted; saving and quitting") != std::string::npos, end != End::Close) << out;
        EXPECT_FALSE(fs::exists(data() / "prefs.sqlite-wal") && fs::file_size(data() / "prefs.sqlite-wal") > 0)
            << "everything is in the main file";
    }
}

TEST_F(WindowQuit, AStartThatCannotUseTheSavedGameSaysWhyAndWaitsForThePlayer) {
    // Another game holds the data folder.
    Park first(dir_, {dataFlag(), "--headless"});
    ASSERT_TRUE(first.WaitFor("help tells what they take")) << first.Output();
    for (End end : {End::Close, End::Terminate}) {
        SCOPED_TRACE(NameOf(end));
        Park park(dir_, {dataFlag()});
        ASSERT_TRUE(park.WaitFor("is in use by another game")) << "said on standard error\n" << park.Output();
        const ::Window window = desktop_.WaitForWindowOf(park.pid());
        ASSERT_NE(window, 0u) << park.Output();
        // The window shows it until the player has read it.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_TRUE(park.Running()) << park.Output();
        Finish(park, window, end);
        ASSERT_TRUE(ExitsSoon(park)) << park.Output();
        EXPECT_EQ(park.Wait(), 3) << park.Output();
        EXPECT_EQ(park.Output().find("interrupted"), std::string::npos) << "nothing was playing\n" << park.Output();
    }
    first.Send("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
}

}  // namespace

// The account dialog through `park --script` against a loopback account service: from the main
// board's feedback button to a visitor login, the real-name binding and its success, and the next
// start logging in by itself with the account the service handed out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FormPeer.h"
#include "support/ParkScript.h"
#include "support/SavedGame.h"

namespace {

// Each path serves twice: to script the peer's answer before a run and to look up the requests it
// received afterwards.
constexpr const char* kVisitor = "/ucenter/user/login_with_visitor";
constexpr const char* kLogin = "/ucenter/user/login_with_username";
constexpr const char* kBind = "/ucenter/user/bind_card";

// Builds the service's login reply. With id_card false the client goes on to the card binding;
// with true it has nothing left to ask.
std::string Login(bool idCard) {
    return std::string(R"({"code":0,"msg":"","data":{"username":"guest_4711","password":"Gen-pw-0042",)") +
           R"("open_id":"open-1","token":"tok-1","id_card":)" + (idCard ? "true" : "false") + "}}";
}

class AccountScript : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // directories.
        dir_ = std::filesystem::temp_directory_path() /
               ("park-account-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Past the tutorial, which shows the board's buttons one by one.
        testing_support::SavedGame(dir_ / "data").GuideDone();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Each call starts the game on the same data directory, so a second run sees what the first
    // one saved. The app id in the flags is the one the login request has to carry. Besides
    // errors, it checks that the generated password appears in neither the log nor the output.
    std::string Run(const std::string& script) {
        const std::string flags = "'--host.config={\"UseVesk\": true, \"VeskAppID\": \"app7\"}' --account.url=" + peer.Url();
        const testing_support::ScriptRun run = testing_support::RunParkScript(dir_, dir_ / "data", script, flags);
        EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
        EXPECT_EQ(run.log.find("Gen-pw-0042"), std::string::npos) << run.log;
        EXPECT_EQ(run.out.find("Gen-pw-0042"), std::string::npos) << run.out;
        return run.out;
    }
    // A plain substring search, so a line's beginning or middle is enough to match.
    static bool Shows(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

    testing_support::FormPeer peer;
    std::filesystem::path dir_;
};

}  // namespace

static constexpr const char* kStart = "wait 1\nwait 1\ntap LoadingPanel/StartBtn\nwait 1\n";

TEST_F(AccountScript, AVisitorLogsInBindsACardAndTheNextStartLogsInByItself) {
    // The answers are scripted before the run because the requests arrive while it is under way.
    peer.Script(kVisitor, {Login(false)});
    peer.Script(kBind, {R"({"code":0,"msg":"ok"})"});
    std::string out = Run(std::string(kStart) +
                          "tap MainBoard/Btns/FeedBackBtn\nui\n"
                          "tap About/ShowLogin\nui\n"
                          "tap Login/DoQuickLogin\nwait 1\nui\n"
                          "type BindCard/Name 张三\n"
                          "type BindCard/CardID 11010519491231002X\n"
                          "tap BindCard/DoBindCard\nwait 1\nui\nquit\n");
    EXPECT_TRUE(Shows(out, "clicked ")) << out;
    EXPECT_TRUE(Shows(out, "KelvoPass/Content/About/DoFeedBack")) << out;
    // The ui listing taken after opening the login panel must show the password field still empty.
    EXPECT_TRUE(Shows(out, "KelvoPass/Content/Login/Password image=panel_bg input=\"\"")) << out;
    EXPECT_TRUE(Shows(out, "KelvoPass/Content/BindCard/Name")) << out;
    EXPECT_TRUE(Shows(out, "typed into ")) << out;
    EXPECT_TRUE(Shows(out, "text=\"实名注册成功\"")) << out;
    const auto visitor = peer.Requests(kVisitor);
    // Asserted, not just expected, because the next line indexes the first request.
    ASSERT_EQ(visitor.size(), 1u);
    EXPECT_EQ(visitor[0].Field("appid"), "app7");
    const auto bind = peer.Requests(kBind);
    ASSERT_EQ(bind.size(), 1u);
    EXPECT_EQ(bind[0].Field("cardname"), "张三");
    EXPECT_EQ(bind[0].Field("cardid"), "11010519491231002X");
    // The token comes from the login reply, so this shows the client carried it over into the
    // binding request.
    EXPECT_EQ(bind[0].Field("token"), "tok-1");

    // The next start logs in with what the service generated, and asks nothing more of a bound card.
    peer.Script(kLogin, {Login(true)});
    // This script types no account, so the credentials checked below can only come from the data
    // directory. The reply's password field goes back out under the name pwd.
    out = Run(std::string(kStart) + "ui\nquit\n");
    const auto login = peer.Requests(kLogin);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].Field("username"), "guest_4711");
    EXPECT_EQ(login[0].Field("pwd"), "Gen-pw-0042");
    // The trailing space matches the panel's own line and not those of its children, such as
    // BindCard/Name.
    EXPECT_FALSE(Shows(out, "KelvoPass/Content/BindCard ")) << out;
}

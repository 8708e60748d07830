// A whole conversion on a real X server, driven by mouse and keyboard only: the test starts an X
// server of its own (Xvfb) on a free display, shows the wizard there through Qt's xcb platform
// with the program's own message boxes and folder dialog, and walks from the first page to the
// result page with clicks and keys sent to the windows at the controls' places.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "WholeConversion.h"
#include "common/SaveScreen.h"
#include "common/WindowInput.h"
#include "platform/jet/Constants.h"
#include "platform/jet/JetError.h"
#include "ui/QtFolderDialog.h"
#include "ui/QtUserInterface.h"

namespace {

using namespace testutil;
using installgen::InstallationGenerator;
using ::testing::PrintToString;

// An X server on a display of its own choosing. It dies with this process (the kernel kills it
// when its parent goes) and is killed when the object goes.
class XServer {
public:
    XServer() {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // Nothing of Qt runs yet in this process: only the exec follows.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::fcntl(pipe[1], F_SETFD, 0);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(pipe[1]);
            // -noreset: the server would otherwise start over when the readiness probe's connection,
            // its last client, closes, and refuse the application's first connection meanwhile.
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipe[1]);
        // The server writes its display number once it accepts connections; it may never do so.
        pollfd ready{pipe[0], POLLIN, 0};
        char number[16] = {};
        if (pid_ > 0 && ::poll(&ready, 1, 20000) == 1 && ::read(pipe[0], number, sizeof number - 1) > 0 &&
            Accepts(std::atoi(number)))
            display_ = ":" + std::to_string(std::atoi(number));
        ::close(pipe[0]);
    }
    ~XServer() { Stop(); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& Display() const { return display_; }
    pid_t Pid() const { return pid_; }

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 50 && ::waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (::kill(pid_, SIGKILL) == 0) ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    // Whether the server takes a client within a few seconds: the connection's opening exchange
    // answers success. Qt ends the process where its first connection fails, and a server that
    // has opened its socket may still refuse clients for a moment.
    static bool Accepts(int display) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "/tmp/.X11-unix/X%d", display);
        // Little-endian, protocol 11.0, no authorization.
        const unsigned char setup[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int attempt = 0; attempt < 50; ++attempt) {
            const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            unsigned char status = 0;
            pollfd reply{client, POLLIN, 0};
            const bool accepted = ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                                  ::write(client, setup, sizeof setup) == static_cast<ssize_t>(sizeof setup) &&
                                  ::poll(&reply, 1, 2000) == 1 && ::read(client, &status, 1) == 1 && status == 1;
            ::close(client);
            if (accepted) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    pid_t pid_ = -1;
    std::string display_;
};

// Ends the process (and its X server) when the test has not finished in time: a modal box that
// nobody answers must fail the test, not hold it.
class Watchdog {
public:
    Watchdog(std::chrono::seconds limit, pid_t server)
        : thread_([this, limit, server] {
              std::unique_lock lock(mutex_);
              if (done_.wait_for(lock, limit, [this] { return finished_; })) return;
              std::fprintf(stderr, "the conversion on the X server did not finish in time\n");
              if (server > 0) ::kill(server, SIGKILL);
              std::_Exit(1);
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

// The X server and the application on it, for the whole program.
XServer* server = nullptr;

class XServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        server_ = std::make_unique<XServer>();
        server = server_.get();
        if (server_->Display().empty()) return;
        ::setenv("DISPLAY", server_->Display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);  // the test runner's offscreen choice is for the other programs
        static int argc = 1;
        static char name[] = "test_ui_xvfb";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override {
        app_.reset();
        server = nullptr;
        server_.reset();
    }

private:
    std::unique_ptr<XServer> server_;
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new XServerEnvironment);

// Answers the program's modal boxes and dialogs as a person does, by key or by mouse, in the order
// the test expects them.
class ModalAnswers {
public:
    enum class By { Enter, Escape, ClickOk };

    ModalAnswers() {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

    // `screen`: the window is saved under that name before it is answered.
    void Expect(const char* textPart, By by, const char* screen = nullptr) {
        expected_.push_back({QString::fromUtf8(textPart), by, screen});
    }
    const std::vector<std::string>& Seen() const { return seen_; }
    bool AllAnswered() const { return expected_.empty(); }

private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->windowHandle() || !modal->windowHandle()->isExposed()) return;
        if (modal == answering_) return;  // answered, not gone yet
        const auto* box = qobject_cast<QMessageBox*>(modal);
        const QString text = box ? box->text() : QStringLiteral("[") + modal->metaObject()->className() + "]";
        seen_.push_back(text.toStdString());
        answering_ = modal;
        if (expected_.empty() || !text.contains(expected_.front().textPart)) {
            ADD_FAILURE() << "unexpected window: " << text.toStdString();
            Key(modal, Qt::Key_Escape);
            return;
        }
        const By by = expected_.front().by;
        if (expected_.front().screen) SaveScreen(*modal, expected_.front().screen);
        expected_.pop_front();
        if (by == By::Enter || by == By::Escape) {
            Key(modal, by == By::Enter ? Qt::Key_Return : Qt::Key_Escape);
        } else if (box) {
            for (QAbstractButton* button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::AcceptRole) Click(button);
        }
    }

    struct Expected {
        QString textPart;
        By by;
        const char* screen;
    };
    QTimer timer_;
    std::deque<Expected> expected_;
    std::vector<std::string> seen_;
    QPointer<QWidget> answering_;
};

class OnXServer : public WholeConversion {};

TEST_F(OnXServer, WholeConversionByMouseAndKeyboard) {
    ASSERT_NE(server, nullptr);
    ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start (is the xvfb package installed?)";
    ASSERT_EQ(QApplication::platformName(), QStringLiteral("xcb"));
    const Watchdog watchdog(std::chrono::seconds(300), server->Pid());
    // The program's own boxes and folder dialog on the screen.
    QtUserInterface screen;
    ui::Install(&screen);
    // The folder chosen last time: the dialog opens on it, selected, and Enter takes it.
    rig.folder.write("new/conv.ini", "[ConveterSettings]\r\nFolderHistory=" + rig.Old() + "\r\n");
    ModalAnswers answers;
    answers.Expect("[QtFolderDialog]", ModalAnswers::By::Enter);
    answers.Expect("初回コンバートです。", ModalAnswers::By::Enter);
    answers.Expect("データコンバートを開始します。", ModalAnswers::By::Enter);
    answers.Expect("データコンバートを終了します。", ModalAnswers::By::ClickOk);
    {
        fConvertWizardEx window(rig.Environment());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));

        Key(&window, Qt::Key_Return);  // 次へ, the default button
        ASSERT_EQ(window.CurrentPage(), 2);
        Click(window.OldFolderButton());
        EXPECT_EQ(window.OldFolderBox()->text().toStdString(), rig.Old());
        Click(window.NextButton());
        ASSERT_EQ(window.CurrentPage(), 3) << PrintToString(answers.Seen());
        Type(window.LoginBox(), "admin");
        Key(&window, Qt::Key_Return);  // on to the password
        Type(window.PasswordBox(), "admin6");
        Key(&window, Qt::Key_Return);  // signs in
        ASSERT_EQ(window.CurrentPage(), 4) << PrintToString(answers.Seen());
        Click(window.NextButton());
        ASSERT_EQ(window.CurrentPage(), 5);
        Key(&window, Qt::Key_Return);  // コンバート開始
        ASSERT_EQ(window.CurrentPage(), 6) << PrintToString(answers.Seen());
        EXPECT_EQ(window.Wizard().ResultType(), cConvertWizard::Completed) << window.ResultBox()->toPlainText().toStdString();
        EXPECT_TRUE(window.DescriptionPanel(6)->text().startsWith(QStringLiteral("データコンバートが完了しました")));
        EXPECT_FALSE(window.ResultBox()->toPlainText().isEmpty());
        Click(window.CancelButton());  // 終了, and OK in the question
        EXPECT_TRUE(window.Unloaded());
    }
    ui::Install(nullptr);
    EXPECT_TRUE(answers.AllAnswered()) << PrintToString(answers.Seen());

    auto oldMain = Open(OldFile(InstallationGenerator::kOldMainDb));
    auto newMain = Open(NewFile(InstallationGenerator::kNewMainDb));
    const char* query = "SELECT * FROM 駅名マスタ ORDER BY 1, 2";
    EXPECT_FALSE(Rows(*oldMain, query).empty());
    EXPECT_EQ(Rows(*newMain, query), Rows(*oldMain, query));
    oldMain->Close();
    newMain->Close();
}

// An old database that cannot be got at is named as soon as its folder is chosen, in a box the user
// closes by mouse, Enter or Esc; the folder is not taken. Once the file can be opened, the same folder
// is taken and the user goes on.
TEST_F(OnXServer, AnOldDatabaseThatCannotBeOpenedIsNamedAndItsFolderNotTaken) {
    ASSERT_NE(server, nullptr);
    ASSERT_FALSE(server->Display().empty()) << "Xvfb did not start (is the xvfb package installed?)";
    const Watchdog watchdog(std::chrono::seconds(120), server->Pid());
    QtUserInterface screen;
    ui::Install(&screen);
    rig.folder.write("new/conv.ini", "[ConveterSettings]\r\nFolderHistory=" + rig.Old() + "\r\n");
    // The engine's own words for a file this user may not read.
    rig.systemDatabaseCheck = false;
    try {
        jet::detail::RaiseJet(jet::errors::CannotOpenFile, "DAO.Workspace", rig.Old() + "/b_db/B6VnDB.mdb");
    } catch (const vb::VbError& e) {
        rig.oldDatabaseProblem = e;
    }
    const char* named = "コンバート元のデータベース B6VnDB.mdb を開けません。\r\nファイル '";
    ModalAnswers answers;
    for (const ModalAnswers::By by : {ModalAnswers::By::ClickOk, ModalAnswers::By::Enter, ModalAnswers::By::Escape}) {
        answers.Expect("[QtFolderDialog]", ModalAnswers::By::Enter);
        answers.Expect(named, by, by == ModalAnswers::By::ClickOk ? "xvfb-2-folder-old-database-cannot-be-opened" : nullptr);
    }
    answers.Expect("[QtFolderDialog]", ModalAnswers::By::Enter);
    {
        fConvertWizardEx window(rig.Environment());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
        Key(&window, Qt::Key_Return);
        ASSERT_EQ(window.CurrentPage(), 2);
        for (int i = 0; i < 3; ++i) {
            Click(window.OldFolderButton());
            EXPECT_EQ(window.OldFolderBox()->text().toStdString(), "") << i;
            EXPECT_EQ(window.CurrentPage(), 2);
        }
        SaveScreen(window, "xvfb-2-folder-after-the-box");
        // The file can be opened now.
        rig.oldDatabaseProblem.reset();
        Click(window.OldFolderButton());
        EXPECT_EQ(window.OldFolderBox()->text().toStdString(), rig.Old());
        Click(window.NextButton());
        ASSERT_EQ(window.CurrentPage(), 3) << PrintToString(answers.Seen());
        Type(window.LoginBox(), "admin");
        Key(&window, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window.PasswordBox());
    }
    ui::Install(nullptr);
    EXPECT_TRUE(answers.AllAnswered()) << PrintToString(answers.Seen());
    EXPECT_EQ(answers.Seen().size(), 7u) << PrintToString(answers.Seen());
}

}  // namespace

// The font library keeps its configuration cache, and the desktop bus library that the xcb platform
// loads a buffer, until the process ends; neither is a leak of this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libdbus-1\n"; }

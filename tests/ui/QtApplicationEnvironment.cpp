#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

// One QApplication for every test of this program, made before the first test and destroyed
// after the last (the platform is offscreen: QT_QPA_PLATFORM is set by the test runner).
namespace {

class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_ui";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

}  // namespace

// The font library keeps its configuration cache until the process ends; that is not a leak of
// this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

// Every test program runs inside one application object, headless unless told otherwise.
#include "core/api/ApiClientFactory.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>

namespace {
// After each test, whatever it left running ends before the next one starts (see SettleAfterTest),
// and each test starts with the app-wide busy window closed, whichever test ran before it.
class SettleListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        if (!Jobvane::Testing::WaitForBusyWindowToClose())
            std::fprintf(stderr, "%s.%s started with the busy window still open\n", test.test_suite_name(),
                         test.name());
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        // Not a failure by itself: what stays suspended shows up in the leak check at exit.
        if (!Jobvane::Testing::SettleAfterTest())
            std::fprintf(stderr, "%s.%s left work running after it ended\n", test.test_suite_name(), test.name());
    }
};
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettleListener);
    const int status = RUN_ALL_TESTS();
    Jobvane::Core::ApiClientFactory::EndTransports();
    return status;
}

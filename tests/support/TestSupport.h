#pragma once
// Shared helpers of every test program.
#include "standin/lib/StandinServer.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>

namespace Jobvane::Testing {

// Runs the event loop until the condition holds or the bound passes; true when it held.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound = std::chrono::seconds(10));

// What must hold before a test counts as ended (no flow of the app still suspended, say). After
// each test the event loop runs until every condition holds (bounded), so work the test left
// behind ends instead of staying suspended, and the leak check at exit sees only real leaks.
void AddSettleCondition(std::function<bool()> condition);
// Runs the event loop a few turns, then until the settle conditions hold; false when they did not
// within the bound.
bool SettleAfterTest(std::chrono::milliseconds bound = std::chrono::seconds(5));

// Lets the app-wide busy window (the tap guard of core/helpers/BusyGuard.h) run out, with no timer
// of it left to close a later one. Asking it opens a 1-millisecond window when none runs. Every test
// starts after this (TestMain.cpp): a window one test left open would refuse the next one's tap.
bool WaitForBusyWindowToClose();

// Runs a task to its end on the event loop and yields its value.
template <class T> T AwaitTask(QCoro::Task<T> task) { return QCoro::waitFor(std::move(task)); }
inline void AwaitTask(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

// A stand-in back-end on a free port that the API client talks to for the length of a test.
class StandinTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Standin::StandinServer Server;
};

} // namespace Jobvane::Testing

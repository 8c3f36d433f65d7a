// The URL opener hands over only the schemes a caller allows, and only well-formed addresses.
#include "platform/UrlOpener.h"

#include <gtest/gtest.h>

using namespace Jobvane::Platform;

namespace {

// Installs a recording opener for the length of a scope, then checks both the answer of
// UrlOpener::Open and whether the address reached the recorder, so a refused address must never be
// handed over.
TEST(UrlOpenerTest, OpensOnlyAllowedSchemesWithAHostForWebAddresses) {
    auto recorder = std::make_shared<RecordingUrlOpener>();
    ScopedUrlOpener scope(recorder);
    const QStringList web{"http", "https"};
    struct Case {
        const char* Url;
        QStringList Allowed;
        bool Opens;
    };
    // QUrl lowers the case of a scheme, so HTTP matches http. The tel and mailto addresses have no
    // host and still open, while https without one is refused.
    const Case cases[] = {
        {"https://maps.example.test/?q=East%20wing", web, true},
        {"HTTP://Example.test/a", web, true},
        {"tel:+441234567890", {"tel"}, true},
        {"mailto:desk@example.test", {"mailto"}, true},
        {"tel:+441234567890", web, false},
        {"file:///etc/passwd", web, false},
        {"javascript:alert(1)", web, false},
        {"example.test/no-scheme", web, false},
        {"https:///no-host", web, false},
        {"", web, false},
        {"https://example.test/", {}, false},
    };
    for (const auto& c : cases) {
        recorder->Opened.clear();
        EXPECT_EQ(UrlOpener::Open(QUrl(c.Url), c.Allowed), c.Opens) << c.Url;
        EXPECT_EQ(recorder->Opened.size(), c.Opens ? 1 : 0) << c.Url;
    }
    // An allowed address can still fail, and Open has to pass on the opener's own answer.
    recorder->Answer = false;
    EXPECT_FALSE(UrlOpener::Open(QUrl("https://example.test/"), web)) << "the system could not open it";
}

TEST(UrlOpenerTest, NothingOpensWithoutAnOpenerAndTheEarlierOneComesBack) {
    auto outer = std::make_shared<RecordingUrlOpener>();
    ScopedUrlOpener outerScope(outer);
    {
        // A null opener hides the outer one until this scope ends.
        ScopedUrlOpener none(nullptr);
        EXPECT_FALSE(UrlOpener::Open(QUrl("https://example.test/"), {"https"}));
    }
    EXPECT_EQ(UrlOpener::Installed(), outer);
    EXPECT_TRUE(UrlOpener::Open(QUrl("https://example.test/"), {"https"}));
}

} // namespace

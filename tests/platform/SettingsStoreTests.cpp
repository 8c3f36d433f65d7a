// The store of values kept between launches.
#include "platform/SettingsStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using Jobvane::Platform::SettingsStore;

namespace {

// Writes through one store, lets it go out of scope and reads through a second one on the same
// path, so what the second finds has outlived the first object.
TEST(SettingsStoreTest, ValuesSurviveANewStoreOverTheSameFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.ini");
    {
        SettingsStore store(path);
        EXPECT_TRUE(store.StringForKey("Name").isNull());
        EXPECT_FALSE(store.BoolForKey("Flag"));
        store.SetString("Name", "Ada");
        // An empty text must stay apart from a missing one: it comes back empty but not null.
        store.SetString("Empty", "");
        store.SetBool("Flag", true);
    }
    SettingsStore again(path);
    EXPECT_EQ(again.StringForKey("Name"), "Ada");
    EXPECT_FALSE(again.StringForKey("Empty").isNull());
    EXPECT_TRUE(again.StringForKey("Empty").isEmpty());
    EXPECT_TRUE(again.BoolForKey("Flag"));

    again.SetString("Name", QString());
    EXPECT_TRUE(again.StringForKey("Name").isNull()) << "a null text removes the value";
    EXPECT_FALSE(again.Contains("Name"));
}

} // namespace

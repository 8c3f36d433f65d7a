/*
 * Checks that the crop delegate hands a finished crop to its registered handlers, first through a
 * crop screen driven like a user would, then after four threads have added and removed handlers at
 * once. A handler is added under an int key and goes by that same key; DidCropToImage then calls
 * those still registered.
 */
#include "ios/app/Helpers/CropVCDelegate.h"
#include "platform/CropViewController.h"
#include "tests/platform/ImageTestFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Jobvane::iOS::Helpers;
using namespace Jobvane::Testing;
using Jobvane::Platform::CropViewController;
using Jobvane::Platform::Image;

TEST(CropVCDelegate, RaisesImageCroppedForThePlatformCropScreen) {
    auto delegate = std::make_shared<CropVCDelegate>();
    QList<std::pair<CropVCDelegate*, Image>> raised;
    const int key = delegate->AddImageCropped([&](CropVCDelegate* sender, const Image& image) {
        raised.append({sender, image});
    });

    CropViewController screen(Image(QuadrantImage(120, 80)));
    screen.SetDelegate(delegate);
    // The side is the shorter edge, 80, which leaves (120 - 80) / 2 = 20 pixels on the left.
    EXPECT_EQ(screen.CropRect(), QRect(20, 0, 80, 80)); // the largest centred square
    screen.SetCropRect(QRect(0, 0, 40, 40));
    screen.Done();
    ASSERT_EQ(raised.size(), 1);
    EXPECT_EQ(raised[0].first, delegate.get());
    EXPECT_EQ(raised[0].second.Bitmap().size(), QSize(40, 40));
    EXPECT_EQ(raised[0].second.Bitmap().pixelColor(5, 5), QuadrantTopLeft);

    // Turned a quarter, the photo is 80 x 120 and the square goes back to its centre.
    screen.SetAngle(90);
    EXPECT_EQ(screen.TurnedImage().Bitmap().size(), QSize(80, 120));
    EXPECT_EQ(screen.CropRect(), QRect(0, 20, 80, 80));

    delegate->RemoveImageCropped(key);
    screen.Done();
    EXPECT_EQ(raised.size(), 1) << "no handlers: nothing happens";
    // Called directly with no handler left and a null screen, the delegate must simply return.
    delegate->DidCropToImage(nullptr, Image(), {}, 0);
}

TEST(CropVCDelegate, HandlersMayComeAndGoFromAnyThread) {
    CropVCDelegate delegate;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) {
                delegate.AddImageCropped([&](CropVCDelegate*, const Image&) { ++calls; });
                // It weighs 1000 so that one handler left behind could not be mistaken for a kept
                // one in the total.
                const int transient = delegate.AddImageCropped([&](CropVCDelegate*, const Image&) { calls += 1000; });
                delegate.RemoveImageCropped(transient);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    delegate.DidCropToImage(nullptr, Image(), {}, 0);
    // 4 threads x 100 kept handlers, one call apiece.
    EXPECT_EQ(calls.load(), 400);
}

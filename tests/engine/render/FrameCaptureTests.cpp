// The frame capture service: answered in the draw step (never inside the request), once; a
// withdrawn request is never answered; headless says the window is needed; pictures shown to
// the UI are forgotten when their owner lets go; thumbnails average what they cover.

#include "engine/render/FrameCapture.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

// Fills all bytes with 255, then overwrites every fourth one from index 0, the red channel, with
// r. Alpha stays opaque, and a test can tell pictures apart by rgba[0] alone.
FramePicture Solid(int w, int h, uint8_t r) {
    FramePicture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(size_t(w) * size_t(h) * 4, 255);
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        p.rgba[i] = r;
    return p;
}

/// A drawer that "draws" a picture of its frame number's shade and counts its reads.
struct FakeDrawer {
    // The tests end the drawer by resetting this pointer, which works only as long as the service
    // does not keep the source alive itself. The functions stored in it capture this, so a
    // FakeDrawer must stay where it was built.
    std::shared_ptr<FrameSource> source = std::make_shared<FrameSource>();
    int reads = 0;
    std::vector<std::filesystem::path> written;
    FakeDrawer() {
        // The count goes up before it is used, so the first read has shade 1 and the second shade
        // 2; a shade thus names the read that answered.
        source->read = [this](FramePicture& out, std::string&) {
            out = Solid(4, 2, uint8_t(++reads));
            return true;
        };
        source->write = [this](const std::filesystem::path& file, const FramePicture&,
                               std::string&) {
            written.push_back(file);
            return true;
        };
    }
    void Attach(World& world) { world.GetSystem<FrameCapture>().Provide(source); }
};

} // namespace

TEST(FrameCapture, HeadlessARequestIsAnsweredInTheDrawStepAsNotAvailable) {
    Testing::TestWorld tw;
    FrameCapture& capture = tw.world().GetSystem<FrameCapture>();
    EXPECT_FALSE(capture.available());
    int answers = 0;
    std::string error;
    // The callback writes to locals by reference, so they are declared before the request and
    // outlive it.
    CaptureRequest request = capture.Request([&](const CaptureResult& r) {
        ++answers;
        EXPECT_FALSE(r);
        error = r.error;
    });
    EXPECT_EQ(answers, 0) << "answered inside the request";
    EXPECT_TRUE(request.pending());
    tw.StepFrames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(error, FrameCapture::k_NotAvailable);
    EXPECT_FALSE(request.pending());
    tw.StepFrames(2);
    EXPECT_EQ(answers, 1) << "a request is answered once";
    EXPECT_FALSE(capture.Save(Solid(2, 2, 0), tw.dataFolder() / "x.png", error));
    EXPECT_EQ(error, FrameCapture::k_NotAvailable);
}

TEST(FrameCapture, TheDrawerAnswersEveryWaitingRequestFromOneReadOfTheFrame) {
    Testing::TestWorld tw;
    FrameCapture& capture = tw.world().GetSystem<FrameCapture>();
    FakeDrawer drawer;
    drawer.Attach(tw.world());
    ASSERT_TRUE(capture.available());

    std::vector<int> shades;
    // A failed ASSERT_TRUE returns from this lambda only, which is enough to keep a null picture
    // from being dereferenced below.
    auto keep = [&](const CaptureResult& r) {
        ASSERT_TRUE(r) << r.error;
        shades.push_back(r.picture->rgba[0]);
    };
    CaptureRequest a = capture.Request(keep), b = capture.Request(keep);
    CaptureRequest withdrawn = capture.Request([&](const CaptureResult&) { ADD_FAILURE(); });
    // Resetting the handle withdraws the request; its callback fails the test if it ever runs.
    withdrawn.Reset();
    tw.StepFrames(1); // the draw step leaves the answer to the drawer, which has not drawn yet
    EXPECT_TRUE(shades.empty());
    CaptureRequest later;
    CaptureRequest chained = capture.Request([&](const CaptureResult& r) {
        keep(r);
        later = capture.Request(keep); // made while answering: waits for the next frame
    });
    // One read serves a, b and chained, hence three times shade 1. The request that chained makes
    // while being answered is not served in this pass.
    capture.FrameDrawn();
    EXPECT_EQ(drawer.reads, 1);
    EXPECT_EQ(shades, (std::vector<int>{1, 1, 1}));
    // The second read, shade 2, serves only the request left over from the pass before.
    capture.FrameDrawn();
    EXPECT_EQ(shades, (std::vector<int>{1, 1, 1, 2}));
    capture.FrameDrawn();
    EXPECT_EQ(drawer.reads, 2) << "nothing waiting: the frame is not read back";

    std::string error;
    EXPECT_TRUE(capture.Save(Solid(2, 2, 0), "photo.png", error));
    EXPECT_EQ(drawer.written, (std::vector<std::filesystem::path>{"photo.png"}));

    // The drawer gone, requests fall back to the headless answer.
    drawer.source.reset();
    EXPECT_FALSE(capture.available());
    std::string answer;
    CaptureRequest orphan = capture.Request([&](const CaptureResult& r) { answer = r.error; });
    tw.StepFrames(1);
    EXPECT_EQ(answer, FrameCapture::k_NotAvailable);
}

TEST(FrameCapture, ShownPicturesHaveNamesOfTheirOwnAndGoWithTheirOwner) {
    Testing::TestWorld tw;
    FrameCapture& capture = tw.world().GetSystem<FrameCapture>();
    ShownPicture first = capture.Show(Solid(2, 2, 10));
    ShownPicture second = capture.Show(Solid(2, 2, 20));
    EXPECT_NE(first.sprite(), second.sprite());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(first.sprite().rfind("picture:", 0), 0u);
    // VisitShown passes names without the prefix that sprite() carries; adding it here makes the
    // two comparable.
    auto names = [&] {
        std::vector<std::string> seen;
        capture.VisitShown([&](const std::string& name, const FramePicture&) {
            seen.push_back("picture:" + name);
        });
        return seen;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{first.sprite(), second.sprite()}));
    // Copied first, because Reset leaves sprite() empty.
    const std::string gone = first.sprite();
    first.Reset();
    EXPECT_TRUE(first.sprite().empty());
    EXPECT_EQ(names(), (std::vector<std::string>{second.sprite()}));
    ShownPicture third = capture.Show(Solid(2, 2, 30));
    EXPECT_NE(third.sprite(), gone) << "a new picture reuses a name a drawer may have cached";
}

TEST(FrameCapture, AThumbnailAveragesTheBlocksItCoversAndKeepsTheShape) {
    // 4 x 2: left half black, right half white.
    FramePicture p;
    p.width = 4;
    p.height = 2;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c)
                p.rgba.push_back(x < 2 ? (c == 3 ? 255 : 0) : 255);
    // Each pixel of the 2 x 1 result covers a 2 x 2 block, and both blocks are of one shade. Index
    // 4 is the red byte of the second pixel.
    const FramePicture half = p.Scaled(2);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.rgba[0], 0);
    EXPECT_EQ(half.rgba[4], 255);
    // Width 1 would give a height of 0.5 by proportion; the result still has one row.
    const FramePicture one = p.Scaled(1);
    ASSERT_EQ(one.width, 1);
    ASSERT_EQ(one.height, 1);
    // Four pixels of 0 and four of 255 average 127.5, which rounds up to 128; plain integer
    // division would give 127.
    EXPECT_EQ(one.rgba[0], 128);
    EXPECT_EQ(p.Scaled(10).width, 4) << "never enlarged";
    EXPECT_TRUE(FramePicture{}.Scaled(8).empty());
    FramePicture wrongSize = p;
    // Leaves 31 bytes where 4 x 2 pixels of 4 bytes need 32.
    wrongSize.rgba.pop_back();
    EXPECT_TRUE(wrongSize.Scaled(2).empty()) << "pixels that do not match the size are refused";
}

// Which picture the window takes for a screen's dpi: the plain one up to 143, the one drawn at
// twice the size from 144 up, each decoded from the resources of the program.
#include "ui/win32/carried_pictures.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <string>

namespace vexaro::ui::win32 {
namespace {

// Loads pictures and the hand pointer at several dpi values and checks which size comes back. A
// picture has two sizes: that of its bitmap, which switches once at 144 dpi, and that at which it
// is shown, which grows steadily with the dpi. COM is opened before each test and closed after it.
class CarriedPictures : public ::testing::Test {
  protected:
    // SUCCEEDED also accepts S_FALSE, the answer when the thread already has COM; that too must be
    // matched by the CoUninitialize in TearDown.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(CarriedPictures, FromOneHundredFortyFourDpiTheTwiceSizePicturesAreTaken) {
    // The shown size is the plain size times dpi / 96, rounded to the nearest pixel with halves
    // going up: the 613 wide banner gives 913 at 143 dpi and 919.5, so 920, at 144.
    const struct {
        std::string name;
        int dpi;
        int width;  // of the bitmap
        int height;
        int shownWidth;  // the plain width scaled to the dpi, whichever bitmap
        int shownHeight;
    } cases[] = {
        {"tick.gif", 96, 51, 39, 51, 39},         {"tick.gif", 120, 51, 39, 64, 49},
        {"tick.gif", 144, 102, 78, 77, 59},       {"korval.gif", 96, 180, 24, 180, 24},
        {"korval.gif", 192, 360, 48, 360, 48},    {"banner.jpg", 143, 613, 80, 913, 119},
        {"banner.jpg", 144, 1226, 160, 920, 120}, {"globe.ico", 96, 32, 32, 32, 32},
        {"globe.ico", 120, 32, 32, 40, 40},       {"globe.ico", 144, 64, 64, 48, 48},
        {"globe.ico", 192, 64, 64, 64, 64},
    };
    for (const auto& c : cases) {
        Picture picture = loadPicture(c.name, c.dpi);
        EXPECT_NE(picture.bitmap, nullptr) << c.name << " at " << c.dpi;
        EXPECT_EQ(picture.width, c.width) << c.name << " at " << c.dpi;
        EXPECT_EQ(picture.height, c.height) << c.name << " at " << c.dpi;
        EXPECT_EQ(shownWidth(picture, c.dpi), c.shownWidth) << c.name << " at " << c.dpi;
        EXPECT_EQ(shownHeight(picture, c.dpi), c.shownHeight) << c.name << " at " << c.dpi;
        freePicture(picture);
    }
    // An unknown name gives a null bitmap, not a failure that stops the program.
    EXPECT_EQ(loadPicture("nohay.gif", 144).bitmap, nullptr);
}

TEST_F(CarriedPictures, TheHandPointerIsTwiceTheSizeFromOneHundredFortyFourDpi) {
    const struct {
        int dpi;
        int size;
        POINT hotSpot;
    } cases[] = {{96, 32, {12, 1}}, {144, 64, {24, 2}}, {192, 64, {24, 2}}};
    for (const auto& c : cases) {
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(handPointer(c.dpi), &info)) << c.dpi;
        BITMAP shape{};
        // A monochrome pointer has no colour bitmap, only a mask of double height, so just the
        // width is compared.
        GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof(shape), &shape);
        EXPECT_EQ(shape.bmWidth, c.size) << c.dpi;
        EXPECT_EQ(static_cast<int>(info.xHotspot), c.hotSpot.x) << c.dpi;
        EXPECT_EQ(static_cast<int>(info.yHotspot), c.hotSpot.y) << c.dpi;
        // GetIconInfo makes copies of both bitmaps, which the caller has to delete; the pointer
        // itself is left alone.
        if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
        if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    }
}

}  // namespace
}  // namespace vexaro::ui::win32

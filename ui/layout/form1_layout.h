// The window Form1, kept once for every front end: the window itself and its eighteen controls
// with their kinds, numbers, containers, places in twips, stacking and keyboard order, texts,
// fonts, colours, borders, alignment, pointers, pictures at both sizes and enabled state, and what
// each does: the event it raises, whether the keyboard reaches it, and what a screen reader calls
// it. The Qt window and the Win32 window both build and connect their controls from this table
// and hard-code none of it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace vexaro::ui::layout {

enum class Kind { Frame, DriveList, DirectoryList, FileList, PictureButton, Button, Label, Picture };

// A colour as red, green and blue.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// What a text or a background is painted with.
struct Paint {
    enum class Source {
        Default,       // the window system's usual colour for that kind of control
        Transparent,   // nothing: whatever lies behind shows through
        SystemWindow,  // the desktop scheme's window background
        Fixed,         // rgb
    };
    Source source = Source::Default;
    Rgb rgb{};
    friend bool operator==(const Paint&, const Paint&) = default;
};

// A font by family and size in points; an empty family means the control shows no text.
struct Font {
    std::string_view family;
    double points = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class Border {
    Default,  // the window system's own: a frame's etched box, a button's bevel
    None,
    Flat,    // one thin line, no sunken or raised edge
    Sunken,  // two pixels wide, sunken
};

enum class Align { Left, Centre, Right };
enum class VerticalAlign { Top, Centre };

enum class Pointer {
    Default,
    Hand,              // the hand cursor picture, hot spot at the tip of the finger
    HelpWhileEnabled,  // the system's help pointer, while the control can be pressed
};

// Left and top from the container's top-left corner; all in twips.
struct Twips {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Twips&, const Twips&) = default;
};

struct Control {
    std::string_view name = {};
    Kind kind = Kind::Label;
    std::string_view container = "Form1";  // "Form1" or the name of the frame that holds it
    Twips place = {};
    std::optional<int> tabIndex = {};  // place in the keyboard order; none for pictures
    std::string_view caption = {};     // UTF-8; the lists fill themselves from the start folder
    std::string_view toolTip = {};     // UTF-8; empty: none
    Font font = {};
    Paint text = {};
    Paint background = {};
    Border border = Border::Default;
    Align align = Align::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    Pointer pointer = Pointer::Default;
    std::string_view picture = {};    // file name under ui/resources; empty: none
    std::string_view picture2x = {};  // the same picture drawn at twice the size, for scaled screens
    bool enabledAtStart = true;
    int id = 0;                                  // the control's number (control_ids.h)
    std::optional<engine::Event> reaction = {};  // what clicking or changing it raises; none: nothing
    // Reached by Tab. The lists and the buttons, and the link and the logo too, so that keyboard
    // and screen-reader users reach the page as the mouse does.
    bool takesFocus = false;
    std::string_view accessibleName = {};  // UTF-8; empty: the caption, or the text the line shows
    std::string_view accessibleDescription = {};
};

// A key the window answers whichever of its controls has the focus.
enum class WindowKey { None, F5 };

struct Window {
    std::string_view name;
    std::string_view caption;
    int clientWidth;   // twips
    int clientHeight;  // twips
    Rgb background;
    std::string_view icon;  // file name under ui/resources
    // A file dropped onto the window from the desktop is chosen in this list, as a click on its
    // entry chooses it; empty: the window takes no drops.
    std::string_view dropChoosesIn = {};
    // The key that reads the start folder into the lists again, as Explorer's F5 does.
    WindowKey refreshKey = WindowKey::None;
};

constexpr int kTwipsPerInch = 1440;
constexpr int kTwipsPerPixelAt96Dpi = 15;

const Window& window();

// The eighteen controls in stacking order: where two overlap, the one listed first is drawn over
// the other. Frames come before the controls they hold.
std::span<const Control> controls();

// The control of that name; throws std::out_of_range for a name the window does not have.
const Control& control(std::string_view name);

// The control with that number; null for a number the window does not use.
const Control* controlWithId(int id);

// The frame that holds the control; null for a control of the window itself.
const Control* containerOf(const Control& row);

// The controls the keyboard reaches, in the order Tab goes through them: by their place in the
// keyboard order, those without one (the logo) last, in the table's order.
std::vector<const Control*> keyboardOrder();

// What a screen reader calls the control: its own accessible name, else its caption.
std::string_view accessibleNameOf(const Control& row);

// Twips to pixels at that many dots per inch: 15 twips a pixel at 96 dpi.
constexpr int pixels(int twips, int dpi = 96) {
    return static_cast<int>(static_cast<long long>(twips) * dpi / kTwipsPerInch);
}

// Points to pixels at that many dots per inch, rounded to the nearest: 9.75 points are 13 pixels
// at 96 dpi.
int fontPixels(double points, int dpi = 96);

}  // namespace vexaro::ui::layout

// The window's one description: the eighteen controls with their places, order, texts and looks,
// checked row by row against the window's drawing.
#include "ui/layout/form1_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace vexaro::ui::layout;

// Turns rows into their names so that a failed comparison prints readable lists. This one takes
// the rows themselves, as controls() gives them.
std::vector<std::string> namesOf(std::span<const Control> rows) {
    std::vector<std::string> names;
    for (const Control& row : rows) names.emplace_back(row.name);
    return names;
}

// The same for pointers to rows, as keyboardOrder() gives them; none may be null.
std::vector<std::string> namesOf(const std::vector<const Control*>& rows) {
    std::vector<std::string> names;
    names.reserve(rows.size());
    for (const Control* row : rows) names.emplace_back(row->name);
    return names;
}

TEST(Form1Layout, WindowCaptionSizeBackgroundAndIcon) {
    EXPECT_EQ(window().name, "Form1");
    EXPECT_EQ(window().caption, "VEXARO");
    // Sizes are held in twips, 1440 to the inch, so a pixel at 96 dpi, the default here, is 15
    // twips: the width of 9690 gives 646.
    EXPECT_EQ(pixels(window().clientWidth), 646);
    EXPECT_EQ(pixels(window().clientHeight), 438);
    EXPECT_EQ(window().background, (Rgb{0x01, 0x00, 0x62}));
    EXPECT_EQ(window().icon, "vexaro.ico");
}

// What one row of the table must say about a control's place. The twips are left, top, width and
// height, measured from the container's corner: Drive1 has a top of 375 inside Frame2, which
// itself starts at 1920. `tab` is empty for the pictures, which have no number in the tab order.
struct PlaceCase {
    std::string_view name;
    Kind kind;
    std::string_view container;
    Twips place;
    std::optional<int> tab;
    bool enabled;
};

// Listed in stacking order, from the top.
const PlaceCase kPlaces[] = {
    {"Frame2", Kind::Frame, "Form1", {270, 1920, 9135, 2295}, 8, true},
    {"Drive1", Kind::DriveList, "Frame2", {90, 375, 2895, 375}, 10, false},
    {"Dir1", Kind::DirectoryList, "Frame2", {105, 945, 2865, 1230}, 9, false},
    {"File1", Kind::FileList, "Frame2", {3045, 360, 3585, 1815}, 0, true},
    {"Command2", Kind::PictureButton, "Frame2", {6750, 345, 2205, 1815}, 1, true},
    {"Frame1", Kind::Frame, "Form1", {270, 5025, 9120, 975}, 7, true},
    {"Command4", Kind::Button, "Frame1", {150, 300, 2820, 525}, 2, true},
    {"Command1", Kind::Button, "Frame1", {3150, 300, 2820, 525}, 3, false},
    {"Command3", Kind::Button, "Frame1", {6165, 300, 2820, 525}, 4, false},
    {"Label6", Kind::Label, "Form1", {6375, 60, 2970, 300}, 14, true},
    {"Label5", Kind::Label, "Form1", {450, 1020, 6105, 300}, 13, true},
    {"Label4", Kind::Label, "Form1", {255, 1590, 9165, 330}, 12, true},
    {"Image3", Kind::Picture, "Form1", {210, 6060, 480, 480}, std::nullopt, true},
    {"Label1", Kind::Label, "Form1", {825, 6150, 5295, 285}, 11, true},
    {"Image2", Kind::Picture, "Form1", {6720, 6075, 2760, 420}, std::nullopt, true},
    {"Image1", Kind::Picture, "Form1", {225, 75, 9255, 1260}, std::nullopt, true},
    {"Label3", Kind::Label, "Form1", {270, 4590, 9075, 285}, 6, true},
    {"Label2", Kind::Label, "Form1", {270, 4320, 9075, 285}, 5, true},
};

TEST(Form1Layout, ControlsStandInStackingOrderWithKindContainerPlaceTabAndEnabledState) {
    // Ends the test if the counts differ, since the loop reads both tables by the same index.
    // Comparing by position is what checks the stacking order: two rows swapped would fail even
    // with all their values right.
    ASSERT_EQ(controls().size(), std::size(kPlaces));
    for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
        const PlaceCase& expected = kPlaces[i];
        const Control& row = controls()[i];
        SCOPED_TRACE(std::string(expected.name));
        EXPECT_EQ(row.name, expected.name);
        EXPECT_EQ(row.kind, expected.kind);
        EXPECT_EQ(row.container, expected.container);
        EXPECT_EQ(row.place, expected.place);
        EXPECT_EQ(row.tabIndex, expected.tab);
        EXPECT_EQ(row.enabledAtStart, expected.enabled);
    }
}

TEST(Form1Layout, EveryPlaceIsWholePixelsAt96DpiAndScalesWithTheDpi) {
    for (const Control& row : controls()) {
        SCOPED_TRACE(std::string(row.name));
        // Every place divides by 15, so no fraction is lost at 96 dpi and doubling the dpi doubles
        // the pixels exactly: 375 twips are 25 pixels, then 50. A place of 380 would fail the
        // first check.
        for (int twips : {row.place.left, row.place.top, row.place.width, row.place.height}) {
            EXPECT_EQ(twips % kTwipsPerPixelAt96Dpi, 0);
            EXPECT_EQ(pixels(twips, 192), pixels(twips) * 2);
        }
    }
    // The window's width at twice the dpi: 9690 * 192 / 1440 = 1292, double the 646 above.
    EXPECT_EQ(pixels(9690, 192), 1292);
    EXPECT_EQ(pixels(375, 120), 31);  // 31.25 pixels: the fraction is dropped
}

// Whoever goes through the table once, from the top, has already met a control's frame when the
// control comes up. A new control must therefore stand below its frame in the table.
TEST(Form1Layout, FramesComeBeforeTheControlsTheyHold) {
    std::vector<std::string> framesSeen;
    for (const Control& row : controls()) {
        SCOPED_TRACE(std::string(row.name));
        if (row.container != "Form1") {
            // control() throws for a name it does not know, so a misspelt container fails here as
            // well.
            EXPECT_EQ(control(row.container).kind, Kind::Frame);
            EXPECT_NE(std::find(framesSeen.begin(), framesSeen.end(), row.container), framesSeen.end());
        }
        if (row.kind == Kind::Frame) {
            // Frames stand directly in the window, never inside one another, so a control is at
            // most one frame deep.
            EXPECT_EQ(row.container, "Form1");
            framesSeen.emplace_back(row.name);
        }
    }
}

TEST(Form1Layout, TabOrderNumbersAreDistinctAndTheFocusGoesThroughListAndButtons) {
    std::vector<const Control*> ordered;
    for (const Control& row : controls())
        if (row.tabIndex) ordered.push_back(&row);
    // Reading the numbers without a check is allowed here because only rows that have one were
    // collected.
    std::sort(ordered.begin(), ordered.end(),
              [](const Control* a, const Control* b) { return *a->tabIndex < *b->tabIndex; });
    // Once sorted, each number must equal its position, which rules out gaps as well as repeats:
    // fifteen of the eighteen controls have a number, so they run from 0 to 14. With two 3s, the
    // second would stand at position 4 and fail.
    for (std::size_t i = 0; i < ordered.size(); ++i) EXPECT_EQ(*ordered[i]->tabIndex, static_cast<int>(i));

    // Frames, labels and pictures never take the focus.
    std::vector<std::string> focusable;
    // Chosen by kind alone, not by `takesFocus`. Label1 is therefore left out here, although
    // keyboardOrder() includes it further down.
    for (const Control* row : ordered)
        if (row->kind != Kind::Frame && row->kind != Kind::Label && row->kind != Kind::Picture)
            focusable.emplace_back(row->name);
    EXPECT_EQ(focusable, (std::vector<std::string>{"File1", "Command2", "Command4", "Command1", "Command3",
                                                   "Dir1", "Drive1"}));
}

TEST(Form1Layout, CaptionsAndToolTipsKeepTheirSpaces) {
    // Caption first, then tool tip, under the control's name. The spaces at the start and end and
    // the doubled ones inside are part of the expected text, so an editor that trims or joins them
    // breaks the test. Accented letters are written as their UTF-8 bytes.
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"Frame2", {"Seleccione archivo de combinaciones a convertir:", ""}},
        {"Drive1", {"", ""}},
        {"Dir1", {"", ""}},
        {"File1", {"", ""}},
        {"Command2",
         {" VERIFICA FORMATO Y VALIDEZ DEL ARCHIVO",
          " Pulse para verificar el formato del archivo seleccionado ... "}},
        {"Frame1", {"Conversi\xC3\xB3n de formatos:", ""}},
        {"Command4", {"Ayuda", ""}},
        {"Command1",
         {"KORVAL -> LEGAL",
          " Convierte el archivo en formato KORVAL al formato LEGAL establecido y le asigna "
          "la extesi\xC3\xB3n .ASC "}},
        {"Command3",
         {"LEGAL -> KORVAL",
          " Convierte el archivo con formato LEGAL establecido al formato propio del "
          "programa KORVAL y le asigna la extesi\xC3\xB3n .LOT  "}},
        {"Label6", {"Portable and Freeware SOFTWARE", ""}},
        {"Label5",
         {"Idea original: proyecto KORVAL  \xC2\xB7  Programaci\xC3\xB3n: equipo VEXARO  \xC2\xB7  2026",
          ""}},
        {"Label4",
         {"\xC2\xA1OJO!  VEXARO solo opera desde el directorio/carpeta en la que se inicie el programa", ""}},
        {"Image3", {"", ""}},
        {"Label1", {"Descubre el proyecto del programa KORVAL", ""}},
        {"Image2", {"", " Web oficial del programa KORVAL "}},
        {"Image1", {"", ""}},
        {"Label3", {"COMBINACIONES DE 6/49 VALIDADAS:", ""}},
        {"Label2", {"FORMATO RECONOCIDO:", ""}},
    };
    // With the counts equal, and at() throwing for a control missing from the map, a control added
    // to the table cannot go unchecked: it needs an entry here too.
    ASSERT_EQ(expected.size(), controls().size());
    for (const Control& row : controls()) {
        SCOPED_TRACE(std::string(row.name));
        const auto& [caption, toolTip] = expected.at(std::string(row.name));
        EXPECT_EQ(row.caption, caption);
        EXPECT_EQ(row.toolTip, toolTip);
    }
}

TEST(Form1Layout, Fonts) {
    const Font sans975{"Source Sans Pro", 9.75};
    const Font sans1125{"Source Sans Pro", 11.25};
    // Where only a family and a size are given, the remaining fields keep the defaults of Font,
    // and the row must have the same. The pictures show no text and expect a Font left wholly at
    // its defaults.
    const std::map<std::string, Font> expected = {
        {"Frame2", sans1125},
        {"Drive1", sans975},
        {"Dir1", sans975},
        {"File1", sans975},
        {"Command2", sans1125},
        {"Frame1", sans1125},
        {"Command4", {"Source Code Pro Medium", 12, 500, true, false}},
        {"Command1", {"Source Sans Pro", 12}},
        {"Command3", {"Source Sans Pro", 12}},
        {"Label6", {"Arial Narrow", 9.75}},
        {"Label5", {"Arial Narrow", 9.75}},
        {"Label4", {"Arial", 9.75}},
        {"Image3", {}},
        {"Label1", {"Source Sans Pro", 11.25, 400, false, true}},
        {"Image2", {}},
        {"Image1", {}},
        {"Label3", {"Source Code Pro", 9.75}},
        {"Label2", sans975},
    };
    for (const Control& row : controls()) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_EQ(row.font, expected.at(std::string(row.name)));
    }
}

TEST(Form1Layout, FontSizesInPixels) {
    struct Case {
        double points;
        int dpi;
        int pixels;
    };
    // A point is 1/72 inch, so the size is points * dpi / 72, rounded to the nearest pixel: 9.75
    // at 120 gives 16.25, hence 16, and 11.25 at 144 gives 22.5, hence 23. This differs from
    // pixels(), which drops the fraction.
    for (const Case& c : {Case{9.75, 96, 13}, Case{11.25, 96, 15}, Case{12, 96, 16}, Case{9.75, 120, 16},
                          Case{11.25, 144, 23}, Case{12, 192, 32}}) {
        SCOPED_TRACE(std::to_string(c.points) + " pt at " + std::to_string(c.dpi));
        EXPECT_EQ(fontPixels(c.points, c.dpi), c.pixels);
    }
}

// What one row of the table must say about a control's look; an empty `picture` means that it
// shows none.
struct LookCase {
    std::string_view name;
    Paint text;
    Paint background;
    Border border;
    Align align;
    VerticalAlign vertical;
    Pointer pointer;
    std::string_view picture;
};

// Paint as it is when nothing is set. The colour in a Paint is given only with the source Fixed;
// for the transparent and system window sources it stays at its default, which the comparison of
// whole Paints relies on.
constexpr Paint kDefault{};
constexpr Paint kTransparent{Paint::Source::Transparent, {}};
constexpr Paint kWindowColour{Paint::Source::SystemWindow, {}};
// A fixed colour from its red, green and blue parts, to keep the table below short.
constexpr Paint rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {Paint::Source::Fixed, {r, g, b}};
}

// Rows are looked up by name, so their order here does not matter, unlike in kPlaces and
// kBehaviours.
const LookCase kLooks[] = {
    {"Frame2", kDefault, kDefault, Border::Default, Align::Left, VerticalAlign::Top, Pointer::Default, ""},
    {"Drive1", kDefault, rgb(0xE0, 0xE0, 0xE0), Border::Flat, Align::Left, VerticalAlign::Top,
     Pointer::Default, ""},
    {"Dir1", kDefault, rgb(0xE0, 0xE0, 0xE0), Border::Flat, Align::Left, VerticalAlign::Top, Pointer::Default,
     ""},
    {"File1", kDefault, rgb(0xFF, 0xFF, 0xC0), Border::Flat, Align::Left, VerticalAlign::Top,
     Pointer::Default, ""},
    {"Command2", kDefault, kDefault, Border::Default, Align::Centre, VerticalAlign::Top, Pointer::Hand,
     "tick.gif"},
    {"Frame1", kDefault, kDefault, Border::Default, Align::Left, VerticalAlign::Top, Pointer::Default, ""},
    {"Command4", kDefault, kDefault, Border::Default, Align::Centre, VerticalAlign::Top,
     Pointer::HelpWhileEnabled, ""},
    {"Command1", kDefault, kDefault, Border::Default, Align::Centre, VerticalAlign::Top,
     Pointer::HelpWhileEnabled, ""},
    {"Command3", kDefault, kDefault, Border::Default, Align::Centre, VerticalAlign::Top,
     Pointer::HelpWhileEnabled, ""},
    {"Label6", rgb(0xFF, 0x80, 0xFF), kTransparent, Border::None, Align::Right, VerticalAlign::Top,
     Pointer::Default, ""},
    {"Label5", rgb(0xC0, 0xC0, 0xFF), kTransparent, Border::None, Align::Left, VerticalAlign::Top,
     Pointer::Default, ""},
    {"Label4", rgb(0x80, 0x40, 0x40), kWindowColour, Border::Flat, Align::Centre, VerticalAlign::Centre,
     Pointer::Default, ""},
    {"Image3", kDefault, kDefault, Border::None, Align::Left, VerticalAlign::Top, Pointer::Default,
     "globe.ico"},
    {"Label1", rgb(0x80, 0x80, 0xFF), kTransparent, Border::None, Align::Left, VerticalAlign::Top,
     Pointer::Hand, ""},
    {"Image2", kDefault, kDefault, Border::Sunken, Align::Left, VerticalAlign::Top, Pointer::Hand,
     "korval.gif"},
    {"Image1", kDefault, kDefault, Border::Sunken, Align::Left, VerticalAlign::Top, Pointer::Default,
     "banner.jpg"},
    {"Label3", rgb(0x00, 0x00, 0xFF), kWindowColour, Border::Flat, Align::Left, VerticalAlign::Centre,
     Pointer::Default, ""},
    {"Label2", rgb(0x80, 0x80, 0x80), kWindowColour, Border::Flat, Align::Left, VerticalAlign::Centre,
     Pointer::Default, ""},
};

TEST(Form1Layout, ColoursBordersAlignmentPointersAndPictures) {
    // The loop goes through this table and not the window's, so equal counts are what shows up a
    // control with no row here.
    ASSERT_EQ(std::size(kLooks), controls().size());
    for (const LookCase& expected : kLooks) {
        SCOPED_TRACE(std::string(expected.name));
        // Throws for an unknown name, which ends the test at the row that is wrong.
        const Control& row = control(expected.name);
        EXPECT_EQ(row.text, expected.text);
        EXPECT_EQ(row.background, expected.background);
        EXPECT_EQ(row.border, expected.border);
        EXPECT_EQ(row.align, expected.align);
        EXPECT_EQ(row.verticalAlign, expected.vertical);
        EXPECT_EQ(row.pointer, expected.pointer);
        EXPECT_EQ(row.picture, expected.picture);
    }
}

TEST(Form1Layout, EveryPictureTheTableNamesIsCarried) {
    // A macro set by the build, giving the folder that holds the picture files.
    const std::filesystem::path resources = VEXARO_RESOURCES_DIR;
    // The window's icon belongs to no control, so it is put in by hand; the loop adds the
    // controls' pictures to it.
    std::vector<std::string_view> pictures = {window().icon};
    for (const Control& row : controls()) {
        // The two fields are empty together or filled together. A new picture therefore needs both
        // its files in the resources folder, or this test fails.
        if (!row.picture.empty()) pictures.push_back(row.picture);
        // Every picture also comes drawn at twice its size, and only a picture does.
        EXPECT_EQ(row.picture.empty(), row.picture2x.empty()) << row.name;
        if (!row.picture2x.empty()) pictures.push_back(row.picture2x);
    }
    for (std::string_view picture : pictures)
        EXPECT_TRUE(std::filesystem::is_regular_file(resources / picture)) << (resources / picture);
}

// What one row of the table must say about a control in use: its number, the event it raises, if
// any, and whether the keyboard can reach it. The numbers run from 100 to 117 in stacking order,
// so a control put in between moves those after it or breaks the run.
struct BehaviourCase {
    std::string_view name;
    int id;
    std::optional<vexaro::engine::Event> reaction;
    bool takesFocus;
    std::string_view accessibleName;  // as a screen reader reads it
};

using vexaro::engine::Event;

// Listed in stacking order, from the top.
const BehaviourCase kBehaviours[] = {
    {"Frame2", 100, std::nullopt, false, "Seleccione archivo de combinaciones a convertir:"},
    {"Drive1", 101, Event::Drive1_Change, true, "Unidad de la carpeta de trabajo"},
    {"Dir1", 102, Event::Dir1_Change, true, "Carpetas de la carpeta de trabajo"},
    {"File1", 103, Event::File1_Click, true, "Archivos de combinaciones"},
    {"Command2", 104, Event::Command2_Click, true, " VERIFICA FORMATO Y VALIDEZ DEL ARCHIVO"},
    {"Frame1", 105, std::nullopt, false, "Conversión de formatos:"},
    {"Command4", 106, Event::Command4_Click, true, "Ayuda"},
    {"Command1", 107, Event::Command1_Click, true, "KORVAL -> LEGAL"},
    {"Command3", 108, Event::Command3_Click, true, "LEGAL -> KORVAL"},
    {"Label6", 109, std::nullopt, false, "Portable and Freeware SOFTWARE"},
    {"Label5", 110, std::nullopt, false,
     "Idea original: proyecto KORVAL  ·  Programación: equipo VEXARO  ·  2026"},
    {"Label4", 111, std::nullopt, false,
     "¡OJO!  VEXARO solo opera desde el directorio/carpeta en la que se inicie el programa"},
    {"Image3", 112, std::nullopt, false, "Globo terráqueo"},
    {"Label1", 113, Event::Label1_Click, true, "Descubre el proyecto del programa KORVAL"},
    {"Image2", 114, Event::Image2_Click, true, "Logotipo de KORVAL"},
    {"Image1", 115, std::nullopt, false, "VEXARO, conversor de combinaciones 6/49"},
    {"Label3", 116, std::nullopt, false, "COMBINACIONES DE 6/49 VALIDADAS:"},
    {"Label2", 117, std::nullopt, false, "FORMATO RECONOCIDO:"},
};

TEST(Form1Layout, EachControlsNumberReactionFocusAndAccessibleName) {
    ASSERT_EQ(controls().size(), std::size(kBehaviours));
    for (std::size_t i = 0; i < std::size(kBehaviours); ++i) {
        const BehaviourCase& expected = kBehaviours[i];
        const Control& row = controls()[i];
        SCOPED_TRACE(std::string(expected.name));
        EXPECT_EQ(row.name, expected.name);
        EXPECT_EQ(row.id, expected.id);
        // The address is compared, so the lookup must give the row in the table and not a copy of
        // it.
        EXPECT_EQ(controlWithId(expected.id), &row);
        EXPECT_EQ(row.reaction, expected.reaction);
        EXPECT_EQ(row.takesFocus, expected.takesFocus);
        // For controls with a caption the expected name is that caption, down to the leading space
        // of Command2. The lists and pictures have no caption, so their names are texts of their
        // own.
        EXPECT_EQ(accessibleNameOf(row), expected.accessibleName);
    }
    EXPECT_EQ(controlWithId(1), nullptr);  // IDOK is the dialog keyboard's, not a control's
}

// The tab numbers leave gaps once frames and the other labels are passed over: Command3 has 4,
// Dir1 has 9, Drive1 10 and Label1 11. Controls disabled at the start, such as Command1 and Dir1,
// keep their place, so whoever moves the focus has to skip them while they are disabled.
TEST(Form1Layout, TheKeyboardGoesThroughListsButtonsTheLinkAndTheLogo) {
    // By the keyboard order's numbers; the logo, which has none, last.
    EXPECT_EQ(namesOf(keyboardOrder()),
              (std::vector<std::string>{"File1", "Command2", "Command4", "Command1", "Command3", "Dir1",
                                        "Drive1", "Label1", "Image2"}));
}

TEST(Form1Layout, AnUnknownNameIsRefused) {
    // A name comes from the code, so an unknown one throws, whereas controlWithId gives a null
    // pointer for a number that belongs to no control.
    EXPECT_THROW(control("Command5"), std::out_of_range);
    EXPECT_EQ(namesOf(controls()).front(), "Frame2");
    // The last row is found by name at its own address, so the search reaches the end of the table
    // and returns a reference into it.
    EXPECT_EQ(&control("Label2"), &controls().back());
}

}  // namespace

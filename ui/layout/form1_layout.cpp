/*
 * Holds the window and its controls as constant tables and answers the front ends' questions about
 * them: by name, by number, by container and in keyboard order. The lookups walk the table from
 * the top and return references or pointers to its rows, never copies, so these stay valid while
 * the program runs and can be compared by address. Rows refer to one another by name, and
 * containerOf turns such a name into a row through control. Nothing here changes after the start,
 * so texts or enabled states that change later have to be kept by the windows.
 */
#include "ui/layout/form1_layout.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/texts.h"
#include "ui/layout/control_ids.h"

namespace vexaro::ui::layout {

namespace {

constexpr Paint fixed(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return {Paint::Source::Fixed, {red, green, blue}};
}
// For this source and the next the rgb part carries no meaning and stays at zero.
constexpr Paint kTransparent{Paint::Source::Transparent, {}};
constexpr Paint kSystemWindow{Paint::Source::SystemWindow, {}};

constexpr std::string_view kSans = "Source Sans Pro";

// The name is also what containerOf compares a row's container with, so it must stay equal to the
// default container in Control. The client area of 9690 by 6570 twips is 646 by 438 pixels at 96
// dpi. The list named for drops has to be a control of the table below.
constexpr Window kWindow{
    .name = "Form1",
    .caption = "VEXARO",
    .clientWidth = 9690,
    .clientHeight = 6570,
    .background = {0x01, 0x00, 0x62},
    .icon = "vexaro.ico",
    .dropChoosesIn = "File1",
    .refreshKey = WindowKey::F5,
};

// The order of the rows matters. Label6 and Label5 lie on the banner Image1 and must come before
// it, or it would cover them; Label3 starts at 4590 while Label2 ends at 4605, so Label3 is drawn
// over that one pixel at 96 dpi. Fields left out take the defaults of Control: a label on the
// window itself, enabled and not reached by Tab. Places count from the container: Command2 at
// 6750, 345 in Frame2 at 270, 1920 lies at 7020, 2265 in the window, or 468, 151 in pixels.
constexpr std::array<Control, 18> kControls{{
    {.name = "Frame2",
     .kind = Kind::Frame,
     .place = {270, 1920, 9135, 2295},
     .tabIndex = 8,
     .caption = "Seleccione archivo de combinaciones a convertir:",
     .font = {kSans, 11.25},
     .id = IDC_FRAME2},
    {.name = "Drive1",
     .kind = Kind::DriveList,
     .container = "Frame2",
     .place = {90, 375, 2895, 375},
     .tabIndex = 10,
     .font = {kSans, 9.75},
     .background = fixed(0xE0, 0xE0, 0xE0),
     .border = Border::Flat,
     .enabledAtStart = false,
     .id = IDC_DRIVE1,
     .reaction = engine::Event::Drive1_Change,
     .takesFocus = true,
     .accessibleName = "Unidad de la carpeta de trabajo",
     .accessibleDescription = "Muestra la unidad en la que está la carpeta de trabajo."},
    {.name = "Dir1",
     .kind = Kind::DirectoryList,
     .container = "Frame2",
     .place = {105, 945, 2865, 1230},
     .tabIndex = 9,
     .font = {kSans, 9.75},
     .background = fixed(0xE0, 0xE0, 0xE0),
     .border = Border::Flat,
     .enabledAtStart = false,
     .id = IDC_DIR1,
     .reaction = engine::Event::Dir1_Change,
     .takesFocus = true,
     .accessibleName = "Carpetas de la carpeta de trabajo",
     .accessibleDescription = "Muestra la ruta de la carpeta de trabajo y sus subcarpetas."},
    {.name = "File1",
     .kind = Kind::FileList,
     .container = "Frame2",
     .place = {3045, 360, 3585, 1815},
     .tabIndex = 0,
     .font = {kSans, 9.75},
     .background = fixed(0xFF, 0xFF, 0xC0),
     .border = Border::Flat,
     .id = IDC_FILE1,
     .reaction = engine::Event::File1_Click,
     .takesFocus = true,
     .accessibleName = "Archivos de combinaciones",
     .accessibleDescription =
         "Archivos .txt, .asc y .lot de la carpeta de trabajo; elija uno para verificarlo."},
    {.name = "Command2",
     .kind = Kind::PictureButton,
     .container = "Frame2",
     .place = {6750, 345, 2205, 1815},
     .tabIndex = 1,
     .caption = " VERIFICA FORMATO Y VALIDEZ DEL ARCHIVO",
     .toolTip = " Pulse para verificar el formato del archivo seleccionado ... ",
     .font = {kSans, 11.25},
     .align = Align::Centre,
     .pointer = Pointer::Hand,
     .picture = "tick.gif",
     .picture2x = "tick@2x.gif",
     .id = IDC_COMMAND2,
     .reaction = engine::Event::Command2_Click,
     .takesFocus = true},
    {.name = "Frame1",
     .kind = Kind::Frame,
     .place = {270, 5025, 9120, 975},
     .tabIndex = 7,
     .caption = "Conversión de formatos:",
     .font = {kSans, 11.25},
     .id = IDC_FRAME1},
    {.name = "Command4",
     .kind = Kind::Button,
     .container = "Frame1",
     .place = {150, 300, 2820, 525},
     .tabIndex = 2,
     .caption = "Ayuda",
     .font = {"Source Code Pro Medium", 12, 500, true},
     .align = Align::Centre,
     .pointer = Pointer::HelpWhileEnabled,
     .id = IDC_COMMAND4,
     .reaction = engine::Event::Command4_Click,
     .takesFocus = true},
    {.name = "Command1",
     .kind = Kind::Button,
     .container = "Frame1",
     .place = {3150, 300, 2820, 525},
     .tabIndex = 3,
     .caption = "KORVAL -> LEGAL",
     .toolTip = " Convierte el archivo en formato KORVAL al formato LEGAL establecido y le asigna la "
                "extesión .ASC ",
     .font = {kSans, 12},
     .align = Align::Centre,
     .pointer = Pointer::HelpWhileEnabled,
     .enabledAtStart = false,
     .id = IDC_COMMAND1,
     .reaction = engine::Event::Command1_Click,
     .takesFocus = true},
    {.name = "Command3",
     .kind = Kind::Button,
     .container = "Frame1",
     .place = {6165, 300, 2820, 525},
     .tabIndex = 4,
     .caption = "LEGAL -> KORVAL",
     .toolTip = " Convierte el archivo con formato LEGAL establecido al formato propio del programa "
                "KORVAL y le asigna la extesión .LOT  ",
     .font = {kSans, 12},
     .align = Align::Centre,
     .pointer = Pointer::HelpWhileEnabled,
     .enabledAtStart = false,
     .id = IDC_COMMAND3,
     .reaction = engine::Event::Command3_Click,
     .takesFocus = true},
    {.name = "Label6",
     .place = {6375, 60, 2970, 300},
     .tabIndex = 14,
     .caption = "Portable and Freeware SOFTWARE",
     .font = {"Arial Narrow", 9.75},
     .text = fixed(0xFF, 0x80, 0xFF),
     .background = kTransparent,
     .border = Border::None,
     .align = Align::Right,
     .id = IDC_LABEL6},
    {.name = "Label5",
     .place = {450, 1020, 6105, 300},
     .tabIndex = 13,
     .caption = "Idea original: proyecto KORVAL  ·  Programación: equipo VEXARO  ·  2026",
     .font = {"Arial Narrow", 9.75},
     .text = fixed(0xC0, 0xC0, 0xFF),
     .background = kTransparent,
     .border = Border::None,
     .id = IDC_LABEL5},
    {.name = "Label4",
     .place = {255, 1590, 9165, 330},
     .tabIndex = 12,
     .caption = "¡OJO!  VEXARO solo opera desde el directorio/carpeta en la que se inicie el programa",
     .font = {"Arial", 9.75},
     .text = fixed(0x80, 0x40, 0x40),
     .background = kSystemWindow,
     .border = Border::Flat,
     .align = Align::Centre,
     .verticalAlign = VerticalAlign::Centre,
     .id = IDC_LABEL4},
    {.name = "Image3",
     .kind = Kind::Picture,
     .place = {210, 6060, 480, 480},
     .border = Border::None,
     .picture = "globe.ico",
     .picture2x = "globe@2x.png",
     .id = IDC_IMAGE3,
     .accessibleName = "Globo terráqueo"},
    {.name = "Label1",
     .place = {825, 6150, 5295, 285},
     .tabIndex = 11,
     .caption = "Descubre el proyecto del programa KORVAL",
     .font = {kSans, 11.25, 400, false, true},
     .text = fixed(0x80, 0x80, 0xFF),
     .background = kTransparent,
     .border = Border::None,
     .pointer = Pointer::Hand,
     .id = IDC_LABEL1,
     .reaction = engine::Event::Label1_Click,
     .takesFocus = true,
     .accessibleName = "Descubre el proyecto del programa KORVAL",
     .accessibleDescription = "Enlace: abre la web del programa KORVAL en el navegador."},
    {.name = "Image2",
     .kind = Kind::Picture,
     .place = {6720, 6075, 2760, 420},
     .toolTip = " Web oficial del programa KORVAL ",
     .border = Border::Sunken,
     .pointer = Pointer::Hand,
     .picture = "korval.gif",
     .picture2x = "korval@2x.gif",
     .id = IDC_IMAGE2,
     .reaction = engine::Event::Image2_Click,
     .takesFocus = true,
     .accessibleName = "Logotipo de KORVAL",
     .accessibleDescription = "Enlace: abre la web oficial del programa KORVAL en el navegador."},
    {.name = "Image1",
     .kind = Kind::Picture,
     .place = {225, 75, 9255, 1260},
     .border = Border::Sunken,
     .picture = "banner.jpg",
     .picture2x = "banner@2x.jpg",
     .id = IDC_IMAGE1,
     .accessibleName = "VEXARO, conversor de combinaciones 6/49"},
    {.name = "Label3",
     .place = {270, 4590, 9075, 285},
     .tabIndex = 6,
     .caption = engine::texts::kLabel3Initial,
     .font = {"Source Code Pro", 9.75},
     .text = fixed(0x00, 0x00, 0xFF),
     .background = kSystemWindow,
     .border = Border::Flat,
     .verticalAlign = VerticalAlign::Centre,
     .id = IDC_LABEL3,
     .accessibleDescription = "Combinaciones contadas en el archivo verificado."},
    {.name = "Label2",
     .place = {270, 4320, 9075, 285},
     .tabIndex = 5,
     .caption = engine::texts::kLabel2Initial,
     .font = {kSans, 9.75},
     .text = fixed(0x80, 0x80, 0x80),
     .background = kSystemWindow,
     .border = Border::Flat,
     .verticalAlign = VerticalAlign::Centre,
     .id = IDC_LABEL2,
     .accessibleDescription = "Formato del archivo verificado."},
}};

}  // namespace

const Window& window() {
    return kWindow;
}

std::span<const Control> controls() {
    return kControls;
}

const Control& control(std::string_view name) {
    // Names are compared exactly, letter case included. A misspelled name ends in the exception
    // below instead of a null that a caller might overlook.
    for (const Control& entry : kControls)
        if (entry.name == name) return entry;
    throw std::out_of_range("Form1 has no control named " + std::string(name));
}

const Control* controlWithId(int id) {
    // The numbers must differ from row to row, since the first match wins. A row without an id
    // would have 0 and be found under that number. IDOK and IDCANCEL, 1 and 2, match no row and
    // give null, so a caller has to test the result.
    for (const Control& entry : kControls)
        if (entry.id == id) return &entry;
    return nullptr;
}

const Control* containerOf(const Control& row) {
    // A container that is neither the window nor a row makes control throw. Taking the address is
    // sound because control returns a reference to the row in the table. Both frames sit on the
    // window itself, so a second step up from any control gives null.
    return row.container == kWindow.name ? nullptr : &control(row.container);
}

// Gives File1, Command2, Command4, Command1, Command3, Dir1, Drive1, Label1 and last Image2, which
// has no tabIndex. Controls disabled at the start, such as Drive1, are in the list as well,
// because enabledAtStart is not looked at.
std::vector<const Control*> keyboardOrder() {
    std::vector<const Control*> ordered;
    for (const Control& entry : kControls)
        if (entry.takesFocus) ordered.push_back(&entry);
    // INT_MAX puts a row without a tabIndex after those that have one; reading the empty optional
    // directly would be undefined.
    const auto place = [](const Control* entry) { return entry->tabIndex.value_or(INT_MAX); };
    // The sort has to be stable: rows without a tabIndex all compare equal, and only a stable sort
    // leaves them in the table's order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const Control* a, const Control* b) { return place(a) < place(b); });
    return ordered;
}

std::string_view accessibleNameOf(const Control& row) {
    // The caption comes back as it stands in the table, such as Command2's with its leading blank.
    // For a line whose text changes while the program runs, this is still the text from the start.
    return row.accessibleName.empty() ? row.caption : row.accessibleName;
}

int fontPixels(double points, int dpi) {
    // A point is 1/72 inch. At 96 dpi 11.25 points are exactly 15 pixels; at 144 dpi 9.75 points
    // come to 19.5, and lround takes halves away from zero, giving 20. The function pixels cuts
    // the fraction off instead, so the two must not be swapped.
    return static_cast<int>(std::lround(points * dpi / 72.0));
}

}  // namespace vexaro::ui::layout

/*
 * Checks which names count as Windows devices and, in a Windows build only, that opening or
 * creating one throws a Failure whose message says so. The table of names is tested on every
 * platform.
 */
#include "runtime/device_names.h"

#include <gtest/gtest.h>

#include "runtime/failure.h"
#include "runtime/input_file.h"
#include "runtime/output_file.h"

namespace vexaro::runtime {
namespace {

// The last part of the path decides, without its drive, its extension or a blank before the dot:
// C:NUL and CON .LOT are devices, CON/A.LOT and A.CON are not. The name must match whole, so
// CONSOLA.LOT and COM10 are ordinary files.
TEST(DeviceNames, WindowsDevicesAreKnownWhateverTheirCaseAndExtension) {
    const struct {
        const char* name;
        bool device;
    } cases[] = {
        {"CON", true},        {"con", true},          {"NUL", true},       {"AUX", true},
        {"PRN", true},        {"COM1", true},         {"com9", true},      {"LPT3", true},
        {"CON.LOT", true},    {"nul.asc", true},      {"CON .LOT", true},  {"C:\\JUEGOS\\AUX.TXT", true},
        {"JUEGOS/CON", true}, {"C:NUL", true},        {"CONIN$", true},    {"COM0", false},
        {"COM10", false},     {"CONSOLA.LOT", false}, {"ACON.LOT", false}, {"LPT", false},
        {"CON1", false},      {"CON/A.LOT", false},   {"", false},         {"A.CON", false},
    };
    for (const auto& c : cases) EXPECT_EQ(namesWindowsDevice(c.name), c.device) << c.name;
}

#ifdef _WIN32
TEST(DeviceNames, OpeningOneSaysItIsADevice) {
    for (const char* name : {"CON", "NUL", "AUX", "COM1", "CON.LOT"}) {
        // Stays empty if nothing is thrown, so the comparison below then fails.
        std::string opening;
        try {
            InputFile input(name);
        } catch (const Failure& failure) {
            opening = failure.what();
        }
        EXPECT_EQ(opening, std::string("No se puede abrir el archivo «") + name +
                               "»: es un dispositivo, no un archivo.");
        std::string creating;
        try {
            OutputFile output(name);
        } catch (const Failure& failure) {
            creating = failure.what();
        }
        // Unlike the opening message, this one must also say that nothing was written.
        EXPECT_EQ(creating, std::string("No se puede crear el archivo «") + name +
                                "»: es un dispositivo, no un archivo. No se ha escrito nada.");
    }
}
#endif

}  // namespace
}  // namespace vexaro::runtime

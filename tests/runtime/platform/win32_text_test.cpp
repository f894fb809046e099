/*
 * Checks how names pass between UTF-8 and the UTF-16 that Windows calls take, when a path is
 * rewritten into its long form, and which Spanish reason a Windows error code ends up with. Most
 * checks run from tables that pair an input with its exact result, and a mismatch prints the
 * input, its length or the error code. Input that is not valid text is tested apart, because a
 * name must be refused where a message on screen may show a replacement.
 */
#include "runtime/platform/win32_text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "runtime/messages.h"

namespace vexaro::runtime::win32 {
namespace {

TEST(Win32Text, NamesGoToUtf16AndBack) {
    const struct {
        std::string utf8;
        std::wstring wide;
    } cases[] = {
        {"", L""},
        {"APUESTA.LOT", L"APUESTA.LOT"},
        {"Łódź.LOT", L"\x0141\x00F3\x0064\x017A.LOT"},
        {"sub\\Ñandú €.ASC", L"sub\\\x00D1\x0061nd\x00FA \x20AC.ASC"},
        {"\xF0\x9F\x8E\xB2.ASC", L"\xD83C\xDFB2.ASC"},  // beyond 16 bits: a surrogate pair
    };
    // A conversion there and back must give the same bytes, or a name read from Windows would not
    // find its file again. The empty row shows that an empty result still counts as success.
    for (const auto& c : cases) {
        std::wstring wide;
        EXPECT_TRUE(widen(c.utf8, wide)) << c.utf8;
        EXPECT_EQ(wide, c.wide) << c.utf8;
        EXPECT_EQ(widenForDisplay(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(narrow(c.wide), c.utf8) << c.utf8;
    }
}

TEST(Win32Text, PathsPastTheClassicLimitTakeTheLongForm) {
    const std::wstring part(60, L'c');
    const std::wstring deep = part + L"\\" + part + L"\\" + part + L"\\" + part + L"\\" + part + L"\\A.LOT";
    // Five parts of 60, five separators and the five characters of A.LOT: 300 + 5 + 5, past
    // MAX_PATH (260) even without a drive.
    ASSERT_EQ(deep.size(), 310u);
    const struct {
        std::wstring given;
        std::wstring expected;
    } cases[] = {
        {L"A.LOT", L"A.LOT"},
        {L"C:\\" + part + L"\\A.LOT", L"C:\\" + part + L"\\A.LOT"},
        {L"C:\\" + deep, L"\\\\?\\C:\\" + deep},
        {L"C:/" + part + L"/./" + part + L"/" + part + L"/" + part + L"/x/../" + part + L"/A.LOT",
         L"\\\\?\\C:\\" + deep},
        {L"\\\\servidor\\loteria\\" + deep, L"\\\\?\\UNC\\servidor\\loteria\\" + deep},
        {L"\\\\?\\C:\\" + deep, L"\\\\?\\C:\\" + deep},
    };
    for (const auto& c : cases) EXPECT_EQ(longPathForm(c.given), c.expected) << c.given.size();

    // A relative name is taken in the current folder, as Windows would.
    wchar_t current[MAX_PATH] = {};
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, current), 0u);
    std::wstring folder = current;
    if (folder.back() != L'\\') folder += L'\\';
    EXPECT_EQ(longPathForm(deep), L"\\\\?\\" + folder + deep);
    std::wstring wide;
    EXPECT_TRUE(widenPath("APUESTA.LOT", wide));
    EXPECT_EQ(wide, L"APUESTA.LOT");
}

TEST(Win32Text, BytesThatAreNotUtf8AreRefusedAsANameAndReplacedOnScreen) {
    // Starts with text in it to prove that a failed conversion empties the result.
    std::wstring wide = L"left over";
    // 0xF1 opens a four-byte sequence in UTF-8, but "o" cannot continue one. Only that byte is
    // replaced on screen; the "o" stays.
    EXPECT_FALSE(widen("Se\xF1or.LOT", wide));
    EXPECT_EQ(wide, L"");
    EXPECT_EQ(widenForDisplay("Se\xF1or.LOT"), L"Se\xFFFDor.LOT");
    EXPECT_EQ(narrow(L"a\xD800z"), "a\xEF\xBF\xBDz");  // a lone surrogate
}

TEST(Win32Text, WindowsErrorsGetTheirSpanishReason) {
    const struct {
        unsigned long error;
        const char* reason;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, "no existe"},
        {ERROR_PATH_NOT_FOUND, "no existe"},
        {ERROR_INVALID_DRIVE, "no existe"},
        {ERROR_ACCESS_DENIED, "no tiene permiso para ello"},
        {ERROR_SHARING_VIOLATION, "el archivo está en uso"},
        {ERROR_LOCK_VIOLATION, "el archivo está en uso"},
        {ERROR_USER_MAPPED_FILE, "el archivo está en uso"},
        {ERROR_DISK_FULL, "no queda espacio en el disco"},
        {ERROR_HANDLE_DISK_FULL, "no queda espacio en el disco"},
        {ERROR_WRITE_PROTECT, "el disco es de solo lectura"},
        {ERROR_FILE_TOO_LARGE, "el archivo supera el tamaño máximo permitido"},
        {ERROR_FILENAME_EXCED_RANGE, "el nombre es demasiado largo"},
        {ERROR_INVALID_NAME, "el disco no admite este nombre o esta operación"},
        {ERROR_DIRECTORY, "una parte de la ruta no es una carpeta"},
        {ERROR_TOO_MANY_OPEN_FILES, "hay demasiados archivos abiertos"},
        {ERROR_NO_DATA, "el programa que debía recibir los datos se ha cerrado"},
        {ERROR_PIPE_NOT_CONNECTED, "el programa que debía recibir los datos se ha cerrado"},
        {ERROR_CRC, "error de lectura o escritura en el disco"},
        {ERROR_NOT_READY, "error de lectura o escritura en el disco"},
    };
    // The Windows code becomes an errno first and the errno is put into words, so codes with the
    // same reason, such as the sharing, lock and mapped-file errors, may merge on the way.
    for (const auto& c : cases) EXPECT_EQ(messages::reasonFor(errnoFor(c.error)), c.reason) << c.error;
}

}  // namespace
}  // namespace vexaro::runtime::win32

// What Explorer shows of the two built programs, read back from the .exe files with Windows' own
// calls: the version block's texts, every size of the program icon, and the manifest.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The order matters: the tests below take index 0 for the program expected to call itself
// vexaro.exe and index 1 for vexaro-cli.exe.
const std::vector<std::wstring> kPrograms = {VEXARO_EXE_PATH, VEXARO_CLI_EXE_PATH};

// A failed step comes back as a bracketed marker instead of a text, so the caller's EXPECT_EQ
// prints which step failed: no block, unreadable block or missing string.
std::wstring versionText(const std::wstring& program, const std::wstring& name) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    if (size == 0) return L"<no version block>";
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(program.c_str(), 0, size, block.data())) return L"<unreadable>";
    void* text = nullptr;
    UINT length = 0;
    // The middle part names one string table by language and code page in hexadecimal; 04E4 is
    // code page 1252. Strings stored under another pair are reported as missing.
    const std::wstring path = L"\\StringFileInfo\\0C0A04E4\\" + name;
    if (!VerQueryValueW(block.data(), path.c_str(), &text, &length) || length == 0) return L"<missing>";
    // The pointer leads into the local block, so the text has to be copied into the returned
    // string before the block is freed.
    return static_cast<const wchar_t*>(text);
}

// Owns the handle of a program mapped as data, so its resources can be read without running it.
// Copying is deleted because two destructors would free the same handle.
class Module {
  public:
    explicit Module(const std::wstring& path)
        : module_(LoadLibraryExW(path.c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~Module() {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Copies the resource out, so the result doesn't depend on the module staying loaded. A
    // resource that isn't found gives an empty string, which the callers' size, signature or
    // search checks then reject.
    std::string bytes(LPCWSTR type, LPCWSTR name) const {
        HRSRC found = FindResourceW(module_, name, type);
        if (found == nullptr) return {};
        HGLOBAL loaded = LoadResource(module_, found);
        return {static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, found)};
    }
    bool loaded() const { return module_ != nullptr; }

  private:
    HMODULE module_;
};

#pragma pack(push, 2)
// Mirrors one entry of the icon directory as stored, 14 bytes long. Without the 2-byte packing the
// compiler would pad it to 16, and every entry after the first would be read from the wrong
// offset.
struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST(ProgramResources, BothProgramsCarryTheVersionBlockWithTheLicenceHolders) {
    const std::vector<std::pair<std::wstring, std::wstring>> common = {
        {L"CompanyName", L"The VEXARO authors"},
        {L"LegalCopyright", L"Copyright (c) 2026 The VEXARO authors"},
        {L"ProductName", L"VEXARO"},
        {L"ProductVersion", L"1.00"},
        {L"FileVersion", L"1.00"},
    };
    for (const std::wstring& program : kPrograms)
        for (const auto& [name, value] : common) EXPECT_EQ(versionText(program, name), value) << name;
    EXPECT_EQ(versionText(kPrograms[0], L"OriginalFilename"), L"vexaro.exe");
    EXPECT_EQ(versionText(kPrograms[1], L"OriginalFilename"), L"vexaro-cli.exe");
    EXPECT_EQ(versionText(kPrograms[1], L"FileDescription"),
              L"VEXARO - conversor de combinaciones 6/49 para el S\x00EDmbolo del sistema");
}

TEST(ProgramResources, TheIconHasEverySizeAndTheLargestAsPng) {
    for (const std::wstring& program : kPrograms) {
        const Module module(program);
        ASSERT_TRUE(module.loaded());
        const std::string group = module.bytes(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
        // The directory starts with a 6-byte header whose last word, at offset 4, is the entry
        // count. This check has to stop the test before that word is read from a shorter string.
        ASSERT_GE(group.size(), 6u);
        const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
        // With nine entries the size must be 6 + 9 * 14 = 132 bytes, which also keeps the loop's
        // reads inside the string.
        ASSERT_EQ(group.size(), 6 + count * sizeof(GroupEntry));
        // A multiset keeps duplicates, so an image listed twice fails the final comparison.
        std::multiset<std::pair<int, int>> sizes;  // pixels, bits per pixel
        for (WORD i = 0; i < count; ++i) {
            const auto* entry =
                reinterpret_cast<const GroupEntry*>(group.data() + 6 + i * sizeof(GroupEntry));
            // The width is a single byte, which can't hold 256; the format stores 0 for it.
            const int pixels = entry->width == 0 ? 256 : entry->width;
            sizes.insert({pixels, entry->bitCount});
            const std::string image = module.bytes(RT_ICON, MAKEINTRESOURCEW(entry->id));
            EXPECT_EQ(image.size(), entry->bytes);
            // 256 pixels as PNG; the others as DIBs of their own size.
            if (pixels == 256) {
                EXPECT_EQ(image.substr(0, 8), "\x89PNG\r\n\x1a\n");
            } else {
                ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
                const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(image.data());
                EXPECT_EQ(header->biWidth, pixels);
                // An icon's DIB header counts the colour rows and the mask rows together, so a
                // 32-pixel image states a height of 64.
                EXPECT_EQ(header->biHeight, 2 * pixels);
            }
        }
        const std::multiset<std::pair<int, int>> wanted = {{16, 32}, {20, 32}, {24, 32}, {32, 4},  {32, 32},
                                                           {40, 32}, {48, 32}, {64, 32}, {256, 32}};
        EXPECT_EQ(sizes, wanted);
    }
}

TEST(ProgramResources, BothManifestsAreLongPathAware) {
    for (const std::wstring& program : kPrograms) {
        const Module module(program);
        const std::string manifest = module.bytes(RT_MANIFEST, MAKEINTRESOURCEW(1));
        // The search is for the exact text, so even a different spacing or quoting in the manifest
        // fails it.
        EXPECT_NE(
            manifest.find("<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                          "true</longPathAware>"),
            std::string::npos);
        EXPECT_NE(manifest.find("supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\""),
                  std::string::npos);
    }
}

// The numbers the build gave the window's pictures, by file name.
struct Carried {
    std::string_view fileName;
    int resource;
};
constexpr Carried kCarried[] = {
#include "table_pictures.inc"
};

// An unknown name records a failure without ending the test, so the remaining cases are still
// checked.
int numberOf(std::string_view fileName) {
    for (const Carried& entry : kCarried)
        if (entry.fileName == fileName) return entry.resource;
    ADD_FAILURE() << fileName << " is not carried";
    return 0;
}

TEST(ProgramResources, TheWindowCarriesItsPicturesAtTwiceTheSizeAndTheFontStandIns) {
    const Module module(kPrograms[0]);
    const struct {
        int id;
        // The TrueType signature begins with a zero byte, so those cases pass the length 4
        // explicitly. Built from the bare literal, the string would be empty and would match
        // anything.
        std::string start;  // the format's signature
    } cases[] = {
        {numberOf("tick.gif"), "GIF89a"},
        {numberOf("tick@2x.gif"), "GIF89a"},
        {numberOf("korval.gif"), "GIF87a"},
        {numberOf("korval@2x.gif"), "GIF87a"},
        {numberOf("banner.jpg"), "\xFF\xD8\xFF"},
        {numberOf("banner@2x.jpg"), "\xFF\xD8\xFF"},
        {numberOf("globe@2x.png"), "\x89PNG\r\n\x1a\n"},
        {27, "\x89PNG\r\n\x1a\n"},         // hand@2x.png
        {33, std::string("\0\1\0\0", 4)},  // PT Sans, TrueType
        {34, std::string("\0\1\0\0", 4)},  // PT Sans Narrow
    };
    for (const auto& c : cases) {
        const std::string bytes = module.bytes(RT_RCDATA, MAKEINTRESOURCEW(c.id));
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start) << c.id;
    }
}

}  // namespace

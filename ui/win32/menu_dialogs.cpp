/*
 * Asks two questions in modal dialogs whose templates are assembled in memory as a run of 16-bit
 * words. Each asking function lays out its items, then passes the address of a local result, which
 * the dialog procedure keeps in DWLP_USER. A change in a field parses the fields into that result
 * again and enables or disables the accept button; accepting parses them once more before the
 * dialog ends with IDOK. Any other ending makes the asking function return nothing, so a half-read
 * result is not handed out.
 */
#include "ui/win32/menu_dialogs.h"

#include <string>
#include <vector>

#include "ui/layout/menu_dialog_texts.h"
#include "ui/win32/wide_text.h"

namespace vexaro::ui::win32 {

namespace {

// Predefined class codes. item() writes 0xFFFF before one, to say that a code follows and not a
// class name.
constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;
constexpr int kNumberId = 100;  // 100..105 the six numbers, 106 the complementary, 100 the part size
constexpr int kComplementaryId = 106;
constexpr int kProblemId = 120;

// A dialog template laid out in dialog units, item by item, as DialogBoxIndirectParamW reads it.
class Template {
  public:
    Template(const wchar_t* title, short width, short height) {
        align();
        const DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        put(LOWORD(style));
        put(HIWORD(style));
        put(0);  // extended style
        put(0);
        // Index 4, after two words of style and two of extended style. It is an index and not a
        // pointer because the vector may move as it grows.
        countAt_ = words_.size();
        put(0);  // items, counted as they come
        put(0);  // x, y
        put(0);
        put(static_cast<WORD>(width));
        put(static_cast<WORD>(height));
        put(0);  // no menu
        put(0);  // the standard dialog class
        text(title);
        put(9);  // points
        text(L"Segoe UI");
    }

    void item(WORD kind, int id, const wchar_t* caption, DWORD style, short x, short y, short width,
              short height) {
        // Each item has to start on a DWORD boundary, and the texts before it may end on either
        // side of one.
        align();
        style |= WS_CHILD | WS_VISIBLE;
        put(LOWORD(style));
        put(HIWORD(style));
        put(0);
        put(0);
        put(static_cast<WORD>(x));
        put(static_cast<WORD>(y));
        put(static_cast<WORD>(width));
        put(static_cast<WORD>(height));
        put(static_cast<WORD>(id));
        put(0xFFFF);
        put(kind);
        text(caption);
        put(0);  // no creation data
        ++words_[countAt_];
    }

    // Points into the vector, so it is taken after the last item: another put could move the words
    // and leave it dangling.
    const DLGTEMPLATE* data() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    void put(WORD word) { words_.push_back(word); }
    void text(const wchar_t* text) {
        for (; *text != L'\0'; ++text) put(static_cast<WORD>(*text));
        put(0);
    }
    // A DWORD is two words, so an odd count gets one zero word: 27 words become 28.
    void align() {
        if (words_.size() % 2 != 0) put(0);
    }

    std::vector<WORD> words_;
    std::size_t countAt_ = 0;
};

// Text past 31 characters is cut, the last place being the terminator's. What is left is still
// over the nine characters readPartSize accepts, so a long entry is refused and not shortened.
std::wstring fieldText(HWND dialog, int id) {
    wchar_t text[32] = {};
    GetDlgItemTextW(dialog, id, text, 32);
    return text;
}

struct PartSize {
    std::uint64_t value = 0;
};

// Accepts 1 to 999999999; "250" builds up as 2, 25, 250. After false the value may be partial
// ("12x" leaves 12), so it counts only after true.
bool readPartSize(HWND dialog, PartSize& size) {
    const std::string text = utf8(fieldText(dialog, kNumberId));
    size.value = 0;
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text) {
        // ES_NUMBER holds back typed letters but not pasted ones.
        if (c < '0' || c > '9') return false;
        size.value = size.value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return size.value > 0;
}

INT_PTR CALLBACK partSizeProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* size = reinterpret_cast<PartSize*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            // Stored before the text is set: setting it sends EN_CHANGE at once, and that nested
            // call reads through this pointer.
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            SetDlgItemTextW(dialog, kNumberId, wide(layout::dialog_texts::kPartSizeGiven).c_str());
            SendDlgItemMessageW(dialog, kNumberId, EM_SETSEL, 0, -1);
            SetFocus(GetDlgItem(dialog, kNumberId));
            // FALSE keeps the focus set above; TRUE would let the system place it.
            return FALSE;
        case WM_COMMAND:
            if (LOWORD(wParam) == kNumberId && HIWORD(wParam) == EN_CHANGE) {
                EnableWindow(GetDlgItem(dialog, IDOK), readPartSize(dialog, *size));
            } else if (LOWORD(wParam) == IDOK && readPartSize(dialog, *size)) {
                EndDialog(dialog, IDOK);
            } else if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
        default:
            return FALSE;
    }
}

// Reads the draw's fields; shows what is wrong with them and enables Aceptar when nothing is.
bool readDraw(HWND dialog, engine::Draw& draw) {
    // An empty field still gets its comma, so it stays visible as a gap: 3,,8,15,22,40.
    std::string numbers;
    for (int k = 0; k < engine::kCombinationSize; ++k) {
        if (k > 0) numbers += ',';
        numbers += utf8(fieldText(dialog, kNumberId + k));
    }
    const auto problem = engine::drawProblem(numbers, utf8(fieldText(dialog, kComplementaryId)), draw);
    SetDlgItemTextW(dialog, kProblemId, problem ? wide(*problem).c_str() : L"");
    EnableWindow(GetDlgItem(dialog, IDOK), !problem);
    return !problem;
}

INT_PTR CALLBACK drawProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* draw = reinterpret_cast<engine::Draw*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            // The pointer fetched at the top was read before this message stored it, so lParam is
            // used here. This first reading gives the problem line and the button their state
            // before anything is typed.
            readDraw(dialog, *reinterpret_cast<engine::Draw*>(lParam));
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // The range test relies on the field ids running without a gap from 100 to 106.
            if (id >= kNumberId && id <= kComplementaryId && HIWORD(wParam) == EN_CHANGE) {
                readDraw(dialog, *draw);
            } else if (id == IDOK && readDraw(dialog, *draw)) {
                EndDialog(dialog, IDOK);
            } else if (id == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

constexpr DWORD kNumberStyle = WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
constexpr DWORD kPushStyle = WS_TABSTOP | BS_PUSHBUTTON;

}  // namespace

std::optional<std::uint64_t> askPartSize(HWND owner) {
    namespace texts = layout::dialog_texts;
    Template form(wide(texts::kPartSizeTitle).c_str(), 170, 52);
    form.item(kStatic, -1, wide(texts::kPartSizeLabel).c_str(), SS_LEFT, 7, 9, 90, 10);
    form.item(kEdit, kNumberId, L"", kNumberStyle, 100, 7, 60, 13);
    form.item(kButton, IDOK, wide(texts::kAccept).c_str(), kPushStyle | BS_DEFPUSHBUTTON, 56, 31, 50, 14);
    form.item(kButton, IDCANCEL, wide(texts::kCancel).c_str(), kPushStyle, 110, 31, 50, 14);
    PartSize size;
    // The call returns only once the dialog is closed, so form and size outlive their use. A
    // dialog that cannot be made gives 0 or -1, which ends like a cancel.
    const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.data(), owner,
                                                   partSizeProcedure, reinterpret_cast<LPARAM>(&size));
    if (answer != IDOK) return std::nullopt;
    return size.value;
}

std::optional<engine::Draw> askDraw(HWND owner) {
    namespace texts = layout::dialog_texts;
    Template form(wide(texts::kDrawTitle).c_str(), 214, 78);
    form.item(kStatic, -1, wide(texts::kDrawCaption).c_str(), SS_LEFT, 7, 7, 200, 10);
    for (int k = 0; k < engine::kCombinationSize; ++k) {
        const std::wstring name = wide(texts::kNumberName) + std::to_wstring(k + 1);
        // Each field's accessible name is the static text before it, which is hidden.
        if (k > 0) form.item(kStatic, -1, name.c_str(), SS_LEFT, 0, 0, 0, 0);
        // Fields 22 wide in steps of 26 leave gaps of 4; the sixth runs from 137 to 159, clear of
        // the complementary's mark at 165.
        form.item(kEdit, kNumberId + k, L"", kNumberStyle, static_cast<short>(7 + 26 * k), 20, 22, 13);
    }
    // Has no width but still works: its & gives an Alt+letter key, and as a static takes no focus,
    // the key goes on to the next tab stop, the complementary's field.
    form.item(kStatic, -1, (L"&" + wide(texts::kComplementaryName) + L":").c_str(), SS_RIGHT, 160, 22, 0, 0);
    form.item(kStatic, -1, wide(texts::kComplementaryMark).c_str(), SS_LEFT, 165, 22, 10, 10);
    form.item(kEdit, kComplementaryId, L"", kNumberStyle, 178, 20, 22, 13);
    form.item(kStatic, kProblemId, L"", SS_LEFT, 7, 38, 200, 18);
    form.item(kButton, IDOK, wide(texts::kAccept).c_str(), kPushStyle | BS_DEFPUSHBUTTON, 100, 58, 50, 14);
    form.item(kButton, IDCANCEL, wide(texts::kCancel).c_str(), kPushStyle, 157, 58, 50, 14);
    engine::Draw draw;
    const INT_PTR answer = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), form.data(), owner,
                                                   drawProcedure, reinterpret_cast<LPARAM>(&draw));
    if (answer != IDOK) return std::nullopt;
    return draw;
}

}  // namespace vexaro::ui::win32

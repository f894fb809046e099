#include "ui/win32/accessible_names.h"

#include <oleacc.h>

#include <array>
#include <string>

#include "ui/win32/wide_text.h"

namespace vexaro::ui::win32 {

namespace {

// Windows' annotation service, for as long as one call needs it; null where COM offers none.
class AnnotationService {
  public:
    // COM must already be initialised on the calling thread; otherwise creation fails and the
    // object tests false.
    AnnotationService() {
        if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&service_))))
            service_ = nullptr;
    }
    ~AnnotationService() {
        if (service_ != nullptr) service_->Release();
    }
    // A copy would release the same interface twice.
    AnnotationService(const AnnotationService&) = delete;
    AnnotationService& operator=(const AnnotationService&) = delete;

    IAccPropServices* operator->() const { return service_; }
    explicit operator bool() const { return service_ != nullptr; }

  private:
    IAccPropServices* service_ = nullptr;
};

// UI Automation's LiveSetting, which MinGW's headers do not name; its value 1 is Polite.
constexpr MSAAPROPID kLiveSetting = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr long kPolite = 1;

// The properties that forgetScreenReaderNames() clears; one newly set elsewhere here must be
// added, or it outlives the clearing.
const std::array<MSAAPROPID, 4> kAnnotated = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE,
                                              kLiveSetting};

// Empty text sets nothing, so the control keeps the name or description it has by itself.
void setText(const AnnotationService& service, HWND control, const MSAAPROPID& property,
             std::string_view text) {
    if (text.empty()) return;
    const std::wstring shown = wide(text);
    service->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, property, shown.c_str());
}

}  // namespace

void nameForScreenReaders(HWND control, const layout::Control& row, bool link) {
    const AnnotationService service;
    if (!service) return;
    setText(service, control, PROPID_ACC_NAME, row.accessibleName);
    setText(service, control, PROPID_ACC_DESCRIPTION, row.accessibleDescription);
    // A static control reads as text; these read as what they show and do.
    long role = 0;
    // The link is tested first, so a picture that acts as a link is announced as a link. Other
    // controls keep role 0 here and their own role in Windows.
    if (link)
        role = ROLE_SYSTEM_LINK;
    else if (row.kind == layout::Kind::Picture)
        role = ROLE_SYSTEM_GRAPHIC;
    if (role == 0) return;
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = role;
    service->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE, value);
}

void announceToScreenReaders(HWND control) {
    static constexpr wchar_t kMarked[] = L"VexaroLiveRegion";
    // Raised even where the property cannot be set (Wine has no annotation service): a reader that
    // follows the event reads the control's text all the same.
    if (GetPropW(control, kMarked) == nullptr) {
        const AnnotationService service;
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = kPolite;
        if (service && SUCCEEDED(service->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                                      kLiveSetting, value)))
            SetPropW(control, kMarked, reinterpret_cast<HANDLE>(1));
    }
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}

// The property name must match kMarked in announceToScreenReaders(). It is removed before the
// service is requested, so it goes even when COM offers none.
void forgetScreenReaderNames(HWND control) {
    RemovePropW(control, L"VexaroLiveRegion");
    const AnnotationService service;
    if (!service) return;
    service->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kAnnotated.data(),
                            static_cast<int>(kAnnotated.size()));
}

}  // namespace vexaro::ui::win32

// A control's name for screen readers: Windows' own accessible object for
// the window, with the name replaced. Interfaces are named by __uuidof:
// MinGW's oleacc import library links IID_IAccessible to a thunk of the DLL's,
// whose bytes are no identifier. And the announcements, through UI
// Automation's notification event.
#include "Win32Port.h"

#include <oleacc.h>

#include <iterator>
#include <new>
#include <string>
#include <utility>

namespace trovaradici::win32 {

namespace {

bool IsSelf(const VARIANT &child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Answers as the standard object does, but for the name of the window itself.
class NamedAccessible final : public IAccessible {
public:
    NamedAccessible(IAccessible *standard, std::wstring name)
        : standard_(standard), name_(std::move(name)) {}
    NamedAccessible(const NamedAccessible &) = delete;
    NamedAccessible &operator=(const NamedAccessible &) = delete;

    // One identity for the interfaces it answers; the standard object's
    // others (IEnumVARIANT, IOleWindow) come from the standard object.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override {
        if (!object)
            return E_POINTER;
        if (IsEqualIID(iid, __uuidof(IUnknown)) || IsEqualIID(iid, __uuidof(IDispatch)) ||
            IsEqualIID(iid, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible *>(this);
            AddRef();
            return S_OK;
        }
        return standard_->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override {
        if (!IsSelf(child))
            return standard_->get_accName(child, name);
        if (!name)
            return E_POINTER;
        *name = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
        return *name ? S_OK : E_OUTOFMEMORY;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS *parameters, VARIANT *result, EXCEPINFO *exception,
                                     UINT *argument) override {
        return standard_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *child) override {
        return standard_->get_accFocus(child);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *children) override {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *child) override {
        return standard_->accHitTest(x, y, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

private:
    ~NamedAccessible() { standard_->Release(); }

    IAccessible *standard_;
    std::wstring name_;
    LONG references_ = 1;
};

template <class Function> Function Lookup(HMODULE module, const char *name) {
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

// Looked up at run time: the notification event came with Windows 10 1709,
// and an import would keep the program from starting on older systems.
NotificationFunctions &Notifications() {
    static NotificationFunctions functions = [] {
        NotificationFunctions found;
        // From the system's folder only, never from the program's.
        if (HMODULE module =
                LoadLibraryExW(L"UIAutomationCore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            found.HostProvider = Lookup<HostProviderFunction>(module, "UiaHostProviderFromHwnd");
            found.Raise = Lookup<RaiseNotificationFunction>(module, "UiaRaiseNotificationEvent");
        }
        return found;
    }();
    return functions;
}

void RaiseNotification(HWND window, const std::wstring &text) {
    const NotificationFunctions &uia = Notifications();
    if (!uia.HostProvider || !uia.Raise)
        return;
    IUnknown *provider = nullptr;
    if (FAILED(uia.HostProvider(window, &provider)) || !provider)
        return;
    BSTR spoken = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // The activity names what the notifications tell: the program's results,
    // by its title (the application window's text).
    wchar_t title[256] = L"";
    GetWindowTextW(ApplicationWindow(), title, static_cast<int>(std::size(title)));
    BSTR activity = SysAllocString((std::wstring(title) + L".Result").c_str());
    if (spoken && activity)
        uia.Raise(provider, NotificationActionCompleted, NotificationMostRecent, spoken, activity);
    SysFreeString(activity);
    SysFreeString(spoken);
    provider->Release();
}

LRESULT AnswerGetObject(HWND window, WPARAM flags, LPARAM object, const std::wstring &name) {
    // The object id is 32 bits, whether or not the sender extended its sign.
    if (static_cast<DWORD>(object) != static_cast<DWORD>(OBJID_CLIENT))
        return 0;
    IAccessible *standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void **>(&standard))))
        return 0;
    auto *named = new (std::nothrow) NamedAccessible(standard, name);
    if (!named) {
        standard->Release();
        return 0;
    }
    // The result holds its own reference (negative on failure: the system answers).
    const LRESULT result = LresultFromObject(__uuidof(IAccessible), flags, named);
    named->Release();
    return result < 0 ? 0 : result;
}

} // namespace trovaradici::win32

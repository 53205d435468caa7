#include "pane_subject.h"

namespace fuli::test {
namespace {

class EditControl final : public PaneSubject {
 public:
  EditControl(HWND parent, HFONT font)
      : edit_(CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL,
                              0, 0, kPaneWidth, kPaneHeight, parent, nullptr, GetModuleHandleW(nullptr), nullptr)) {
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The results pane takes text of any length; the control's default is 30,000.
    SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
  }
  ~EditControl() override { DestroyWindow(edit_); }

  HWND window() const override { return edit_; }

  PaneState state() const override {
    PaneState state;
    const int length = GetWindowTextLengthW(edit_);
    state.text.resize(static_cast<std::size_t>(length) + 1);
    state.text.resize(static_cast<std::size_t>(GetWindowTextW(edit_, state.text.data(), length + 1)));
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    state.selection_start = start;
    state.selection_end = end;
    return state;
  }

  POINT position_of(std::size_t index) const override {
    // An index past the text's end gives -1; the index of its end gives where it ends.
    const LRESULT packed = SendMessageW(edit_, EM_POSFROMCHAR, index, 0);
    if (packed == -1) return {0, 0};
    return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
  }

 private:
  HWND edit_;
};

}  // namespace

std::unique_ptr<PaneSubject> make_edit_control(HWND parent, HFONT font) {
  return std::make_unique<EditControl>(parent, font);
}

}  // namespace fuli::test

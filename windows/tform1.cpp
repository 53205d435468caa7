// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform1.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

#include "dpi.h"
#include "fuli_resources.h"
#include "panel.h"
#include "results_pane.h"
#include "unit_box.h"
#include "win32_window_layer.h"
#include "window_placement.h"
#include "window_settings.h"
#include "word_deletion.h"

namespace fuli {
namespace {

// Registered once per process by the constructor and used again to create the main window.
const wchar_t kClassName[] = L"TForm1";

// Ids run on from 101: BitBtn1 to BitBtn4 take 101 to 104, and Memo1 takes 105.
enum ControlId : int { kBitBtn1 = 101, kBitBtn2, kBitBtn3, kBitBtn4, kMemo1 };

// Laid out at 96 pixels per inch.
constexpr int kClientWidth = 688;
constexpr int kClientHeight = 453;
constexpr int kSplitterThickness = 3;
// The smallest splitter size at 96 dpi. Both largest-size callbacks also reserve it for the far
// side.
constexpr int kSplitterMinSize = 30;

// A child window takes its id through the menu parameter.
HMENU id_of(int id) { return reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)); }

HWND create_control(DWORD ex_style, const wchar_t* window_class, const wchar_t* text, DWORD style,
                    HWND parent, int id = 0) {
  // Created at zero size; realign gives each control its place.
  return CreateWindowExW(ex_style, window_class, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                         parent, id_of(id), GetModuleHandleW(nullptr), nullptr);
}

// The outer frame for a client area, at the window's density where the system
// can say it.
RECT frame_for_client(int width, int height, DWORD style, UINT dpi) {
  RECT frame = {0, 0, width, height};
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  // Looked up only once. When user32 does not export this function, the fallback adjusts the frame
  // without this window's density.
  static const auto adjust_for_dpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (adjust_for_dpi != nullptr)
    adjust_for_dpi(&frame, style, FALSE, 0, dpi);
  else
    AdjustWindowRectEx(&frame, style, FALSE, 0);
  return frame;
}

// Moves the window onto the work area of the monitor it is laid out on, as
// little as needed (window_placement.h): a task bar or a small screen never
// hides its button bar.
void keep_on_work_area(HWND window) {
  RECT frame;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  // If either query fails, the window stays where it is.
  if (!GetWindowRect(window, &frame) ||
      !GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor))
    return;
  const RECT& area = monitor.rcWork;
  // place_on_screen works with left, top, width and height, so both rectangles are converted
  // first.
  const ScreenRect placed =
      place_on_screen({frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top},
                      {area.left, area.top, area.right - area.left, area.bottom - area.top});
  // Only the position changes; the size set before is kept.
  SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TForm1::TForm1() {
  static const ATOM registered = [] {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = &TForm1::window_procedure;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_FULI));
    window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_FULI), IMAGE_ICON,
        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = kClassName;
    return RegisterClassExW(&window_class);
  }();
  // The atom is static, so after a failed registration every later construction throws too.
  if (registered == 0) throw std::runtime_error("the window class could not be registered");

  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  // this is passed as the creation parameter so that window_procedure can bind the object at
  // WM_NCCREATE. The size given here is replaced once the density is known.
  Form1 = CreateWindowExW(0, kClassName, window_caption().c_str(), style, 206, 152, 696, 480, nullptr,
                          nullptr, GetModuleHandleW(nullptr), this);
  if (Form1 == nullptr) throw std::runtime_error("the main window could not be created");
  // Must come before any call to scaled(), which reads dpi_.
  dpi_ = window_dpi(Form1);
  parameter_width_ = scaled(185);
  button_bar_height_ = scaled(41);
  // Controls and splitters must exist before apply_font, which sends them the font and sets the
  // splitters' smallest sizes.
  create_controls();
  apply_font();

  // Turns the scaled client size into the outer frame that holds it.
  const RECT frame = frame_for_client(scaled(kClientWidth), scaled(kClientHeight), style, dpi_);
  SetWindowPos(Form1, nullptr, 206, 152, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  keep_on_work_area(Form1);
  // Called directly because, until layer_ exists, window_procedure hands every message, WM_SIZE
  // included, to DefWindowProcW.
  realign();

  // From here on, messages reach handle_message.
  layer_ = std::make_unique<Win32WindowLayer>(*this);
  commands_ = std::make_unique<Commands>(*layer_, developer_web_host());
  focus_to_restore_ = Edit1;
}

TForm1::~TForm1() {
  // The controls are destroyed before the font they use is deleted.
  if (IsWindow(Form1)) DestroyWindow(Form1);
  if (font_ != nullptr) DeleteObject(font_);
}

int TForm1::scaled(int pixels_at_96) const { return scale_for_dpi(pixels_at_96, dpi_); }

void TForm1::create_controls() {
  GroupBox1 = create_panel(Form1, PanelKind::GroupBox, L"参数设置");
  splitter1_ = std::make_unique<Splitter>(Form1, Splitter::Side::Left, Splitter::Target{
      [this] { return parameter_width_; },
      [this] {
        RECT client;
        GetClientRect(Form1, &client);
        // The largest width leaves the splitter and the smallest size to GroupBox2: a client width
        // of 688 gives 688 - 3 - 30 = 655 at 96 dpi.
        return client.right - scaled(kSplitterThickness) - scaled(kSplitterMinSize);
      },
      [this](int width) { parameter_width_ = width; realign(); }});
  Splitter1 = splitter1_->handle();
  GroupBox2 = create_panel(Form1, PanelKind::GroupBox, L"模拟计算");

  pane_ = std::make_unique<ResultsPane>(GroupBox2, kMemo1);
  Memo1 = pane_->handle();
  splitter2_ = std::make_unique<Splitter>(GroupBox2, Splitter::Side::Bottom, Splitter::Target{
      [this] { return button_bar_height_; },
      [this] {
        RECT inside;
        GetClientRect(GroupBox2, &inside);
        // The height inside GroupBox2's frame, using the same caption top (15) and bottom margin
        // (2) as realign. A bottom of 453 gives 436, and the bar may take at most 436 - 3 - 30 =
        // 403.
        const int height = inside.bottom - scaled(15) - scaled(2);
        return height - scaled(kSplitterThickness) - scaled(kSplitterMinSize);
      },
      [this](int height) { button_bar_height_ = height; realign(); }});
  Splitter2 = splitter2_->handle();
  Panel1 = create_panel(GroupBox2, PanelKind::RaisedBar, L"");
  // The "&S" marks S as the button's mnemonic.
  BitBtn1 = create_control(0, L"BUTTON", L"&S保存结果", WS_TABSTOP | BS_PUSHBUTTON, Panel1, kBitBtn1);
  BitBtn2 = create_control(0, L"BUTTON", L"&C清除模拟", WS_TABSTOP | BS_PUSHBUTTON, Panel1, kBitBtn2);

  // Each label before its field, so that assistive technology names the field by it.
  Label1 = create_control(0, L"STATIC", L"基数：", SS_NOPREFIX, GroupBox1);
  Edit1 = create_control(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, GroupBox1);
  Label2 = create_control(0, L"STATIC", L"利率：", SS_NOPREFIX, GroupBox1);
  Edit2 = create_control(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, GroupBox1);
  Label3 = create_control(0, L"STATIC", L"时间：", SS_NOPREFIX, GroupBox1);
  Edit3 = create_control(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, GroupBox1);
  BitBtn3 = create_control(0, L"BUTTON", L"&J计算模拟", WS_TABSTOP | BS_PUSHBUTTON, Panel1, kBitBtn3);
  // Reset is created before Label4 and the unit box; the z-order is moved just below.
  BitBtn4 = create_control(0, L"BUTTON", L"重置", WS_TABSTOP | BS_PUSHBUTTON, GroupBox1, kBitBtn4);
  Label4 = create_control(0, L"STATIC", L"单位：", SS_NOPREFIX, GroupBox1);
  // Without CBS_AUTOHSCROLL the edit part would take only what fits in its width.
  ComboBox1 = create_control(0, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                             GroupBox1);
  // The z-order puts the unit box's label before it, and Reset after it.
  SetWindowPos(BitBtn4, ComboBox1, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  // No length limit of their own.
  for (HWND edit : {Edit1, Edit2, Edit3}) SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
  SendMessageW(ComboBox1, CB_LIMITTEXT, 0, 0);
  // The box has no CBS_SORT, so the units keep this order. Selecting index 0 then shows the first
  // one.
  for (const wchar_t* item : {L"年", L"月", L"日"})
    SendMessageW(ComboBox1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  SendMessageW(ComboBox1, CB_SETCURSEL, 0, 0);
  complete_items_as_typed(ComboBox1);
  // edit_part may give no edit, and that case is skipped.
  for (HWND edit : {Edit1, Edit2, Edit3, edit_part(ComboBox1)})
    if (edit != nullptr) delete_word_on_ctrl_backspace(edit);
}

void TForm1::apply_font() {
  // The old font is deleted only after every control has the new one, so no control ever holds a
  // deleted font.
  HFONT old = font_;
  // The TrueType twin of "MS Sans Serif", 8 points at 96 pixels per inch: the
  // system links it to a Chinese font, which the bitmap original never gets.
  font_ = CreateFontW(-scaled(11), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, L"Microsoft Sans Serif");
  const auto font = reinterpret_cast<WPARAM>(font_);
  // The splitters are left out; they draw no text.
  for (HWND control : {GroupBox1, GroupBox2, Memo1, Panel1, BitBtn1, BitBtn2, Edit1, Label1, Label2,
                       Edit2, Label3, Edit3, BitBtn3, BitBtn4, Label4, ComboBox1})
    SendMessageW(control, WM_SETFONT, font, TRUE);
  // Index 0 sets the height of the list's items, 13 at 96 dpi, which realign relies on.
  SendMessageW(ComboBox1, CB_SETITEMHEIGHT, 0, scaled(13));
  if (old != nullptr) DeleteObject(old);
  // Smallest sizes are rescaled each time the font is, so they follow density changes.
  splitter1_->set_min_size(scaled(kSplitterMinSize));
  splitter2_->set_min_size(scaled(kSplitterMinSize));
}

void TForm1::realign() {
  auto place = [](HWND control, int left, int top, int width, int height) {
    // A window too small for the layout gives negative sizes, which are clamped to 0.
    SetWindowPos(control, nullptr, left, top, std::max(width, 0), std::max(height, 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  RECT client;
  GetClientRect(Form1, &client);
  const int thickness = scaled(kSplitterThickness);
  // The form: the parameter panel and Splitter1 on the left, the simulation panel takes the rest.
  place(GroupBox1, 0, 0, parameter_width_, client.bottom);
  place(Splitter1, parameter_width_, 0, thickness, client.bottom);
  // For example, a width of 185 and a thickness of 3 give GroupBox2 the client from x = 188
  // onwards.
  const int rest_left = parameter_width_ + thickness;
  place(GroupBox2, rest_left, 0, client.right - rest_left, client.bottom);

  // The simulation panel, inside its frame and below its caption: the button
  // bar at the bottom, Splitter2 on top of it, the pane takes the rest.
  const int inner_left = scaled(2);
  const int inner_top = scaled(15);
  // With a client width of 688, GroupBox2 is 500 wide and its inner width is 496.
  const int inner_width = client.right - rest_left - 2 * inner_left;
  const int inner_bottom = client.bottom - scaled(2);
  // Measured from the bottom, so the button bar keeps its height as the window grows. A client
  // height of 453 gives inner_bottom 451, bar_top 410, Splitter2 at 407, and 392 for the pane.
  const int bar_top = inner_bottom - button_bar_height_;
  place(Panel1, inner_left, bar_top, inner_width, button_bar_height_);
  place(Splitter2, inner_left, bar_top - thickness, inner_width, thickness);
  place(Memo1, inner_left, inner_top, inner_width, bar_top - thickness - inner_top);

  // Controls that keep their laid-out place in their parent.
  struct Fixed {
    HWND control;
    int left, top, width, height;
  };
  // Positions in pixels at 96 dpi, inside each control's own parent.
  const Fixed fixed[] = {
      {Edit1, 48, 40, 121, 21},     {Edit2, 48, 120, 121, 21},   {Edit3, 48, 216, 121, 21},
      {ComboBox1, 64, 280, 89, 21}, {BitBtn4, 48, 352, 75, 25},  {BitBtn3, 88, 8, 75, 25},
      {BitBtn1, 216, 8, 75, 25},    {BitBtn2, 344, 8, 75, 25},
  };
  // The combo box's height includes its drop-down list: 21 + 3 × 13 + 8 = 68 at 96 dpi holds the
  // three units.
  for (const Fixed& f : fixed)
    place(f.control, scaled(f.left), scaled(f.top), scaled(f.width),
          f.control == ComboBox1 ? scaled(f.height + 3 * 13 + 8) : scaled(f.height));

  // Labels are sized to their text.
  HDC dc = GetDC(Label1);
  // Selects the form's font so that the text is measured the way the labels show it.
  HGDIOBJ old = SelectObject(dc, font_);
  const struct {
    HWND label;
    int left, top;
  } labels[] = {{Label1, 8, 48}, {Label2, 8, 128}, {Label3, 8, 224}, {Label4, 16, 288}};
  for (const auto& l : labels) {
    wchar_t text[16];
    const int length = GetWindowTextW(l.label, text, 16);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text, length, &extent);
    // The extent is used unscaled because the font is already sized for dpi_.
    place(l.label, scaled(l.left), scaled(l.top), extent.cx, extent.cy);
  }
  SelectObject(dc, old);
  ReleaseDC(Label1, dc);
}

void TForm1::change_dpi(UINT dpi, const RECT& suggested) {
  // Sizes set by dragging are rescaled, rounded by MulDiv: 185 at 96 dpi becomes 185 × 144 / 96 =
  // 277.5, which rounds to 278 at 144 dpi.
  parameter_width_ = MulDiv(parameter_width_, static_cast<int>(dpi), static_cast<int>(dpi_));
  button_bar_height_ = MulDiv(button_bar_height_, static_cast<int>(dpi), static_cast<int>(dpi_));
  // Must be set before apply_font, whose scaled() calls read it.
  dpi_ = dpi;
  apply_font();
  SetWindowPos(Form1, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  realign();
}

void TForm1::show(int show_command) {
  ShowWindow(Form1, show_command);
  UpdateWindow(Form1);
}

// A failure escaping a command is shown in the error box; a shortage of
// memory or any other error is shown the same way rather than ending the
// application.
void TForm1::run(void (Commands::*command)()) {
  // A command asked for while another is still running is dropped.
  if (running_) return;
  running_ = true;
  try {
    run_command(*layer_, *commands_, command);
  } catch (const std::bad_alloc&) {
    // The progress display ends before the error box opens.
    layer_->end_progress();
    layer_->show_error("Out of memory");
  } catch (const std::exception& e) {
    layer_->end_progress();
    layer_->show_error(e.what());
  }
  // Cleared before close(), whose FormClose goes through run() again and would otherwise be
  // dropped. The flag is also reset first, so that the close command's own run does not close a
  // second time.
  running_ = false;
  if (close_after_run_) {
    close_after_run_ = false;
    close();
  }
}

void TForm1::close() {
  FormClose();
  // Destroying the window leads to WM_DESTROY, which ends the message loop.
  DestroyWindow(Form1);
}

void TForm1::BitBtn3Click() { run(&Commands::calculate); }
void TForm1::BitBtn1Click() { run(&Commands::save); }
void TForm1::BitBtn4Click() { run(&Commands::reset); }
void TForm1::BitBtn2Click() { run(&Commands::clear); }
void TForm1::FormClose() { run(&Commands::close); }

// The window's handle is compared, not the control's id; a click from any other button does
// nothing.
void TForm1::click(HWND button) {
  if (button == BitBtn1) BitBtn1Click();
  else if (button == BitBtn2) BitBtn2Click();
  else if (button == BitBtn3) BitBtn3Click();
  else if (button == BitBtn4) BitBtn4Click();
}

LRESULT CALLBACK TForm1::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Binds the object and its handle before CreateWindowExW returns. Since layer_ is still null,
  // these first messages still go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->Form1 = window;
  }
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->layer_ == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return self->handle_message(message, wparam, lparam);
}

LRESULT TForm1::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND: {
      const auto control = reinterpret_cast<HWND>(lparam);
      const UINT code = HIWORD(wparam);
      // A zero lparam marks a menu or accelerator command, which is not a click.
      if (code == BN_CLICKED && control != nullptr) click(control);
      else if (code == EN_SETFOCUS || code == CBN_SETFOCUS) focus_changed(control, true);
      else if (code == EN_KILLFOCUS || code == CBN_KILLFOCUS) focus_changed(control, false);
      return 0;
    }
    case WM_ACTIVATE:
      // On deactivation, the child that had the focus is remembered.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(Form1, focused)) focus_to_restore_ = focused;
      } else if (!HIWORD(wparam)) {
        // The control that had the focus gets it back; at first the principal field.
        SetFocus(focus_to_restore_ != nullptr && IsWindow(focus_to_restore_) ? focus_to_restore_ : Edit1);
      }
      return 0;
    // Focus given to the form itself is passed on to a control.
    case WM_SETFOCUS:
      SetFocus(focus_to_restore_ != nullptr && IsWindow(focus_to_restore_) ? focus_to_restore_ : Edit1);
      return 0;
    case WM_SIZE:
      realign();
      return 0;
    case WM_DPICHANGED:
      // The high word is the new vertical density; lparam points at the window rectangle the
      // system suggests.
      change_dpi(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    // break, not return, so DefWindowProcW also sees the change.
    case WM_SETTINGCHANGE:
      layer_->reread_decimal_separator();
      break;
    case WM_CLOSE:
      // Closing during a command cancels a run in progress and closes the
      // window once the command is over.
      if (running_) {
        close_after_run_ = true;
        // The window stays open; run() closes it once the command returns.
        layer_->progress().cancel();
        return 0;
      }
      close();
      return 0;
    case WM_QUERYENDSESSION:
      // Never objects to the session ending.
      return TRUE;
    case WM_ENDSESSION:
      // The session ends: the application ends without closing its window,
      // so the close handler does not run.
      if (wparam) ExitProcess(0);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  // Uses Form1, the same handle window_procedure was called with once the object is bound.
  return DefWindowProcW(Form1, message, wparam, lparam);
}

}  // namespace fuli

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the Win32 API: the parameter panel on the left, a
// splitter, and the simulation panel with the results pane over the button
// bar. Every control keeps its laid-out name; the four buttons run the four
// commands and closing the window runs the close handler.
#pragma once

#include <windows.h>

#include <memory>

#include "commands.h"
#include "input_method.h"
#include "splitter.h"

namespace fuli {

class ResultsPane;
class Win32WindowLayer;

class TForm1 {
 public:
  // Creates the window hidden, with all its controls.
  TForm1();
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Shows the window as the process was asked to at its start.
  void show(int show_command);
  // Handles the window's own keys before a message is dispatched: tab order,
  // accelerators, Enter and Escape. True when the message was used up.
  bool pre_translate(const MSG& message);

  HWND handle() const { return Form1; }
  ResultsPane& pane() { return *pane_; }
  Win32WindowLayer& window_layer() { return *layer_; }
  Commands& commands() { return *commands_; }

  HWND Form1 = nullptr;
  HWND GroupBox1 = nullptr;
  HWND Splitter1 = nullptr;
  HWND GroupBox2 = nullptr;
  HWND Memo1 = nullptr;
  HWND Splitter2 = nullptr;
  HWND Panel1 = nullptr;
  HWND BitBtn1 = nullptr;
  HWND BitBtn2 = nullptr;
  HWND Edit1 = nullptr;
  HWND Label1 = nullptr;
  HWND Label2 = nullptr;
  HWND Edit2 = nullptr;
  HWND Label3 = nullptr;
  HWND Edit3 = nullptr;
  HWND BitBtn3 = nullptr;
  HWND BitBtn4 = nullptr;
  HWND Label4 = nullptr;
  HWND ComboBox1 = nullptr;

  void BitBtn3Click();
  void BitBtn1Click();
  void BitBtn4Click();
  void BitBtn2Click();
  void FormClose();

 private:
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);

  void create_controls();
  void apply_font();
  void realign();
  void change_dpi(UINT dpi, const RECT& suggested);
  int scaled(int pixels_at_96) const;
  void click(HWND button);
  void run(void (Commands::*command)());
  void close();
  HWND focused_control() const;
  void move_focus(bool forward);
  void focus_changed(HWND control, bool gained);

  UINT dpi_ = 96;
  HFONT font_ = nullptr;
  int parameter_width_ = 185;  // GroupBox1's width, in pixels at dpi_
  int button_bar_height_ = 41;  // Panel1's height, in pixels at dpi_
  HWND focus_to_restore_ = nullptr;
  bool running_ = false;
  bool close_after_run_ = false;  // the window was closed during a command
  // The preferred input method of the three fields, the unit box and the pane.
  InputMethod input_method_{L"王码五笔型输入法86版"};
  std::unique_ptr<Splitter> splitter1_;
  std::unique_ptr<Splitter> splitter2_;
  std::unique_ptr<ResultsPane> pane_;
  std::unique_ptr<Win32WindowLayer> layer_;
  std::unique_ptr<Commands> commands_;
};

}  // namespace fuli

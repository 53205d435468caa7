// SPDX-License-Identifier: GPL-3.0-or-later
// A splitter that resizes one aligned neighbour by dragging with the left
// mouse button. While dragging only a checkered bar, drawn by inverting the
// screen, shows where it will land; the layout changes on release, and Escape
// (or losing the mouse) cancels the drag. Sizes are held between the smallest
// size and a largest one that leaves the same room to the client control; a
// size brought to the smallest or below snaps to 0.
#pragma once

#include <windows.h>

#include <functional>

namespace fuli {

class Splitter {
 public:
  enum class Side { Left, Bottom };  // where the resized control stands
  struct Target {
    std::function<int()> size;     // the control's size along the axis now
    std::function<int()> largest;  // its largest size, leaving room to the client
    std::function<void(int)> resize;
  };

  Splitter(HWND parent, Side side, Target target);
  ~Splitter();
  Splitter(const Splitter&) = delete;
  Splitter& operator=(const Splitter&) = delete;

  HWND handle() const { return window_; }
  bool dragging() const { return dragging_; }
  // Ends a drag without changing any size.
  void cancel_drag();
  // The smallest size, in pixels at the window's density now.
  void set_min_size(int pixels) { min_size_ = pixels; }

 private:
  static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
  int along(LPARAM point) const;
  void size_at(int position, int& size, int& offset) const;
  void toggle_bar(int offset);
  void press(int position);
  void move(int position);
  void release();
  void stop();

  HWND window_ = nullptr;
  Side side_;
  Target target_;
  int min_size_ = 30;
  bool dragging_ = false;
  bool moved_ = false;
  int down_ = 0;
  int max_size_ = 0;
  int new_size_ = 0;
  int bar_offset_ = 0;
  bool bar_shown_ = false;
};

}  // namespace fuli

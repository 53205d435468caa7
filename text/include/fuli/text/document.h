// SPDX-License-Identifier: GPL-3.0-or-later
// The text of an editable box: UTF-16 in a gap buffer, so an edit costs what
// it touches and typing at one place moves nothing else, with the start of
// every line kept as line lengths in BlockSums, so a line inserted near the
// top of millions of lines rewrites no later line start. Lines end at '\n'.
//
// Positions and lines out of range are clamped to the text: a range
// [position, position + length) means the part of it that lies in the text,
// an insertion before 0 or past the end goes to that end, a line past the
// last is the last, and at() outside the text gives u'\0'.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "fuli/text/block_sums.h"
#include "fuli/text/position.h"

namespace fuli::text {

// What one edit did, in the positions and lines of the text before it.
struct Change {
  Position position = 0;
  Position removed = 0;        // code units removed at `position`
  Position inserted = 0;       // code units inserted there
  Position first_line = 0;     // the line that held `position`
  Position lines_removed = 0;  // line breaks removed
  Position lines_added = 0;    // line breaks inserted
};

class Document {
 public:
  Document();

  Position size() const;
  // How long the text can grow before its buffer must.
  Position capacity() const { return capacity_; }
  bool empty() const { return size() == 0; }
  char16_t at(Position position) const;
  // Copies of [position, position + length), clamped to the text.
  std::u16string copy(Position position, Position length) const;
  void copy_to(Position position, Position length, char16_t* out) const;
  std::u16string text() const { return copy(0, size()); }
  // [position, position + length) as one contiguous run. It may move the
  // gap (cost: the distance moved), and stays valid until the next edit or view.
  std::u16string_view view(Position position, Position length) const;

  Position line_count() const;  // at least 1
  Position line_start(Position line) const;
  Position line_end(Position line) const;  // before its '\n'
  Position line_length(Position line) const { return line_end(line) - line_start(line); }
  // The line that holds `position`; a position just after '\n' starts the next line.
  Position line_of(Position position) const;

  Change replace(Position position, Position length, std::u16string_view text);
  Change insert(Position position, std::u16string_view text) { return replace(position, 0, text); }
  Change erase(Position position, Position length) { return replace(position, length, {}); }
  Change append(std::u16string_view text) { return replace(size(), 0, text); }
  void set(std::u16string_view text);
  void clear() { set({}); }
  void reserve(Position size);
  // Makes room at once for the text to reach `total_lines` lines as long on
  // average as those it holds, with room to spare for longer lines and for
  // editing. A large buffer grown step by step is copied at every step
  // (Windows' realloc) or has its pages remapped, and on some systems the
  // first touch of every remapped page then costs as much as a page fault:
  // hundreds of milliseconds for the first edit near the top of a full pane.
  void expect_lines(Position total_lines);
  // Appends what `write` puts into room for `room` code units (it returns
  // how many it wrote): text converted from elsewhere goes in without a copy.
  template <typename Write>
  Change append_written(Position room, Write write) {
    char16_t* out = append_room(room);
    return commit_append(write(out));
  }

 private:
  char16_t* append_room(Position room);
  Change commit_append(Position written);
  Position gap() const { return gap_end_ - gap_start_; }
  void move_gap(Position position) const;
  // Makes [position, position + length) part of the gap, which starts there.
  void open_gap(Position position, Position length);
  void grow(Position capacity);
  void make_room(Position needed);
  Position room_margin() const;
  // Room a text of `size` code units keeps for the edits after it is set
  // or appended.
  static Position room_to_edit(Position size);
  void give_back_room(Position needed);
  bool resize_buffer(Position capacity);
  // Brings the line lengths in step with `text` replacing [position, position + length).
  Change change_lines(Position position, Position length, std::u16string_view text);

  // The buffer comes from malloc, so that growing or shrinking it is a
  // realloc, which the C library does for a large buffer by remapping its
  // pages instead of copying them.
  struct FreeBuffer {
    void operator()(char16_t* buffer) const;
  };
  using Buffer = std::unique_ptr<char16_t[], FreeBuffer>;
  static Buffer allocate(Position capacity);

  // The text is [0, gap_start_) and [gap_end_, capacity_) of buffer_.
  mutable Buffer buffer_;
  Position capacity_ = 0;
  mutable Position gap_start_ = 0;
  mutable Position gap_end_ = 0;
  Position append_room_ = 0;  // the room append_room() gave
  BlockSums lines_;           // each line's length with its '\n'
};

}  // namespace fuli::text

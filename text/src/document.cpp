// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuli/text/document.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#include "clamped_range.h"

namespace fuli::text {
namespace {

constexpr Position kFirstCapacity = 64;
// The most code units a buffer can hold.
constexpr Position kMostUnits = std::numeric_limits<std::ptrdiff_t>::max() / Position(sizeof(char16_t));

void clamp_range(Position& position, Position& length, Position size) {
  const ClampedRange range = clamped_range(position, length, size);
  position = range.start;
  length = range.length;
}

void copy_units(const char16_t* from, Position count, char16_t* to) {
  if (count > 0) std::memmove(to, from, size_t(count) * sizeof(char16_t));
}

}  // namespace

void Document::FreeBuffer::operator()(char16_t* buffer) const { std::free(buffer); }

Document::Buffer Document::allocate(Position capacity) {
  auto* buffer = static_cast<char16_t*>(std::malloc(std::size_t(capacity) * sizeof(char16_t)));
  if (!buffer) throw std::bad_alloc();
  return Buffer(buffer);
}

Document::Document() : buffer_(allocate(kFirstCapacity)),
                       capacity_(kFirstCapacity), gap_end_(kFirstCapacity) {
  lines_.push_back(0);
}

Position Document::size() const { return capacity_ - gap(); }

char16_t Document::at(Position position) const {
  if (position < 0 || position >= size()) return u'\0';
  return buffer_[position < gap_start_ ? position : position + gap()];
}

std::u16string Document::copy(Position position, Position length) const {
  clamp_range(position, length, size());
  std::u16string out(size_t(length), u'\0');
  copy_to(position, length, out.data());
  return out;
}

void Document::copy_to(Position position, Position length, char16_t* out) const {
  clamp_range(position, length, size());
  const Position before_gap = std::clamp(gap_start_ - position, Position{0}, length);
  copy_units(buffer_.get() + position, before_gap, out);
  copy_units(buffer_.get() + position + before_gap + gap(), length - before_gap, out + before_gap);
}

// Moves the gap to whichever end of the range is nearer, so the range lies
// on one side of it.
std::u16string_view Document::view(Position position, Position length) const {
  clamp_range(position, length, size());
  const Position end = position + length;
  if (position < gap_start_ && end > gap_start_)
    move_gap(gap_start_ - position < end - gap_start_ ? position : end);
  const Position start = position < gap_start_ ? position : position + gap();
  return {buffer_.get() + start, size_t(length)};
}

Position Document::line_count() const { return lines_.size(); }

Position Document::line_start(Position line) const {
  return lines_.sum_before(std::clamp(line, Position{0}, line_count() - 1));
}

Position Document::line_end(Position line) const {
  line = std::clamp(line, Position{0}, line_count() - 1);
  const Position with_break = lines_.sum_before(line) + lines_.at(line);
  return line + 1 < line_count() ? with_break - 1 : with_break;
}

Position Document::line_of(Position position) const {
  return lines_.find(std::clamp(position, Position{0}, size())).index;
}

Change Document::replace(Position position, Position length, std::u16string_view text) {
  clamp_range(position, length, size());
  const Change change = change_lines(position, length, text);
  if (position < gap_start_ && gap_end_ == capacity_) give_back_room(Position(text.size()));
  open_gap(position, length);
  make_room(Position(text.size()));
  copy_units(text.data(), Position(text.size()), buffer_.get() + gap_start_);
  gap_start_ += Position(text.size());
  return change;
}

Change Document::change_lines(Position position, Position length, std::u16string_view text) {
  const BlockSums::Found first = lines_.find(position);
  const BlockSums::Found last = lines_.find(position + length);
  const Position before = first.offset;                        // of the first line, kept
  const Position after = lines_.at(last.index) - last.offset;  // of the last line, kept
  std::vector<Position> added;  // the lengths of the lines that now follow the first
  Position line_start = 0;
  for (Position i = 0; i < Position(text.size()); ++i) {
    if (text[size_t(i)] != u'\n') continue;
    added.push_back(i + 1 - line_start);
    line_start = i + 1;
  }
  const Position tail = Position(text.size()) - line_start + after;
  if (added.empty()) {
    lines_.set(first.index, before + tail);
  } else {
    lines_.set(first.index, before + added.front());
    added.front() = tail;
    std::rotate(added.begin(), added.begin() + 1, added.end());
  }
  const Position lines_removed = last.index - first.index;
  lines_.erase(first.index + 1, lines_removed);
  lines_.insert(first.index + 1, added.data(), Position(added.size()));
  return {position, length, Position(text.size()), first.index, lines_removed, Position(added.size())};
}

void Document::set(std::u16string_view text) {
  const Position length = Position(text.size());
  // Room to grow, as appends leave it: the first key press would otherwise
  // copy it all. A buffer far too large for the new text is given back.
  const Position wanted = length + room_to_edit(length);
  if (capacity_ < length || capacity_ > 2 * wanted) {
    capacity_ = wanted;
    buffer_ = allocate(capacity_);
  }
  copy_units(text.data(), length, buffer_.get());
  gap_start_ = length;
  gap_end_ = capacity_;
  lines_.clear();
  Position line_start = 0;
  for (Position i = 0; i < length; ++i) {
    if (text[size_t(i)] != u'\n') continue;
    lines_.push_back(i + 1 - line_start);
    line_start = i + 1;
  }
  lines_.push_back(length - line_start);
}

void Document::reserve(Position size) {
  if (size > capacity_) grow(size);
}

void Document::expect_lines(Position total_lines) {
  const Position lines = line_count() - 1;
  if (lines <= 0 || total_lines <= lines) return;
  // Counted in floating point, so that a count beyond any buffer cannot
  // wrap; with its room to edit the text must still fit in one.
  const double judged = double(size()) * (double(total_lines) / double(lines));
  if (judged > double(kMostUnits) * 0.8) return;
  const Position expected = Position(judged);
  // Only a judgement: without that much memory the text grows step by step.
  try {
    reserve(expected + room_to_edit(expected));
  } catch (const std::bad_alloc&) {
  }
}

Position Document::room_to_edit(Position size) { return size / 8 + kFirstCapacity; }

char16_t* Document::append_room(Position room) {
  append_room_ = std::max(room, Position{0});
  move_gap(size());
  make_room(append_room_);
  return buffer_.get() + gap_start_;
}

Change Document::commit_append(Position written) {
  written = std::clamp(written, Position{0}, append_room_);
  append_room_ = 0;
  const Change change = change_lines(size(), 0, {buffer_.get() + gap_start_, size_t(written)});
  gap_start_ += written;
  return change;
}

void Document::move_gap(Position position) const {
  if (position < gap_start_) {
    const Position moved = gap_start_ - position;
    copy_units(buffer_.get() + position, moved, buffer_.get() + gap_end_ - moved);
    gap_start_ -= moved;
    gap_end_ -= moved;
  } else if (position > gap_start_) {
    const Position moved = position - gap_start_;
    copy_units(buffer_.get() + gap_end_, moved, buffer_.get() + gap_start_);
    gap_start_ += moved;
    gap_end_ += moved;
  }
}

// The removed range joins the gap, which then starts at `position`; only
// text that stays is moved, so replacing a whole text of ten million
// characters moves none.
void Document::open_gap(Position position, Position length) {
  const Position end = position + length;
  if (end < gap_start_) move_gap(end);
  else if (position > gap_start_) move_gap(position);
  gap_end_ += end - gap_start_;
  gap_start_ = position;
}

// At the end the room costs nothing until it is written, so it grows by
// half at least, and a run of appends copies the text a bounded number of
// times; a large append brings room to edit with it, so that the buffer
// need not grow again for the first edits after it. Elsewhere the text
// after the gap is written over all the room added, so it grows by what the
// edit needs and a margin.
void Document::make_room(Position needed) {
  if (gap() >= needed) return;
  const Position wanted = size() + needed;
  if (gap_end_ == capacity_) grow(std::max(wanted + room_to_edit(wanted), capacity_ + capacity_ / 2));
  else grow(capacity_ + needed - gap() + room_margin());
}

// Room kept beyond an edit's needs, for the edits after it.
Position Document::room_margin() const { return std::max(kFirstCapacity, size() / 64); }

// The text after the gap moves to the new end; the part before it stays
// where it is, and with a large buffer only the pages added are new.
void Document::grow(Position capacity) {
  const Position after_gap = capacity_ - gap_end_;
  if (!resize_buffer(capacity)) throw std::bad_alloc();
  copy_units(buffer_.get() + gap_end_, after_gap, buffer_.get() + capacity - after_gap);
  gap_end_ = capacity - after_gap;
  capacity_ = capacity;
}

// The gap at the end, as appends leave it, is about to move far back: the
// whole text will be written over its room. Room the text never reached is
// pages never written, each of which costs the system a fault on its first
// write, so all but what the edit needs and a margin for the edits after it
// is given back first.
void Document::give_back_room(Position needed) {
  const Position margin = room_margin();
  const Position kept = std::max(needed, Position{0}) + margin;
  if (gap() <= kept + margin) return;
  // A C library that will not shrink the buffer leaves the room as it was.
  if (!resize_buffer(gap_start_ + kept)) return;
  gap_end_ = capacity_ = gap_start_ + kept;
}

// False, the buffer unchanged, when the C library cannot resize it.
bool Document::resize_buffer(Position capacity) {
  void* resized = std::realloc(buffer_.get(), std::size_t(capacity) * sizeof(char16_t));
  if (!resized) return false;
  static_cast<void>(buffer_.release());
  buffer_.reset(static_cast<char16_t*>(resized));
  return true;
}

}  // namespace fuli::text

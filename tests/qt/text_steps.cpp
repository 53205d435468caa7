// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_steps.h"

#include <QTextBoundaryFinder>
#include <vector>

namespace fuli::test {
namespace {

// Picks uniformly among the choices, which must not be empty. It returns a reference into the
// vector, so callers passing a temporary vector copy the result within the same expression.
template <class T>
const T& one_of(std::mt19937& random, const std::vector<T>& choices) {
  return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

// Both ends are included, so between(random, 0, 2) == 0 holds one time in three.
int between(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// What a key may type: letters, digits, the punctuation and blanks of the
// results lines, Chinese, an emoji with a skin tone and one joined by U+200D,
// a combining mark, a private-use character and U+200D alone.
const std::vector<QString>& typed_characters() {
  // Built once, on the first call. The blank is listed twice, so it is drawn twice as often as any
  // other entry.
  static const std::vector<QString> characters = {
      "a", "b", "e", "x", "Z", "1", "0", "5", "=", ":", ".", ",", "-", "+", "$", "!", " ", " ",
      QStringLiteral("第"), QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日"),
      QStringLiteral("收"), QStringLiteral("益"), QStringLiteral("１"), QStringLiteral("。"),
      QStringLiteral("\U0001F600"), QStringLiteral("\U0001F44D\U0001F3FD"),
      QStringLiteral("\U0001F469\u200D\U0001F4BB"), QStringLiteral("\u0301"), QStringLiteral("\uE000"),
      QStringLiteral("\u200D")};
  return characters;
}

// Which widgets a key is held to Qt's in: some keys are Qt's under its
// X11 key scheme alone (the xcb platform's, where the X11 selection is),
// some mean something in a box of one line alone.
enum class KeyScope { Everywhere, MultiLine, SingleLine, X11, X11SingleLine };

// A key a step may press. The name is the text shown for the step, key is a Qt::Key value,
// modifiers are the chord's, and scope limits which boxes the key may be drawn for.
struct EditingKey {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  KeyScope scope = KeyScope::Everywhere;
};

// Decides from the rules whether a key may be drawn for the box under test.
bool in_scope(const EditingKey& key, const StepRules& rules) {
  switch (key.scope) {
    case KeyScope::Everywhere: return true;
    case KeyScope::MultiLine: return rules.multi_line;
    case KeyScope::SingleLine: return !rules.multi_line;
    case KeyScope::X11: return rules.x11_selection;
    case KeyScope::X11SingleLine: return rules.x11_selection && !rules.multi_line;
  }
  // Reached only for a scope value outside the enumerators.
  return false;
}

// Built once, on the first call. Only Enter has a scope, being drawn in many-line boxes alone;
// every other key here applies everywhere.
const std::vector<EditingKey>& editing_keys() {
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers ctrl_shift = ctrl | shift;
  static const std::vector<EditingKey> keys = {
      {"Left", Qt::Key_Left, none},
      {"Right", Qt::Key_Right, none},
      {"Shift+Left", Qt::Key_Left, shift},
      {"Shift+Right", Qt::Key_Right, shift},
      {"Ctrl+Left", Qt::Key_Left, ctrl},
      {"Ctrl+Right", Qt::Key_Right, ctrl},
      {"Ctrl+Shift+Left", Qt::Key_Left, ctrl_shift},
      {"Ctrl+Shift+Right", Qt::Key_Right, ctrl_shift},
      {"Up", Qt::Key_Up, none},
      {"Down", Qt::Key_Down, none},
      {"Shift+Up", Qt::Key_Up, shift},
      {"Shift+Down", Qt::Key_Down, shift},
      {"Home", Qt::Key_Home, none},
      {"End", Qt::Key_End, none},
      {"Shift+Home", Qt::Key_Home, shift},
      {"Shift+End", Qt::Key_End, shift},
      {"Ctrl+Home", Qt::Key_Home, ctrl},
      {"Ctrl+End", Qt::Key_End, ctrl},
      {"Ctrl+Shift+Home", Qt::Key_Home, ctrl_shift},
      {"Ctrl+Shift+End", Qt::Key_End, ctrl_shift},
      {"PgUp", Qt::Key_PageUp, none},
      {"PgDn", Qt::Key_PageDown, none},
      {"Shift+PgUp", Qt::Key_PageUp, shift},
      {"Shift+PgDn", Qt::Key_PageDown, shift},
      {"Backspace", Qt::Key_Backspace, none},
      {"Shift+Backspace", Qt::Key_Backspace, shift},
      {"Delete", Qt::Key_Delete, none},
      {"Ctrl+Backspace", Qt::Key_Backspace, ctrl},
      {"Ctrl+Delete", Qt::Key_Delete, ctrl},
      {"Ctrl+A", Qt::Key_A, ctrl},
      {"Ctrl+Z", Qt::Key_Z, ctrl},
      {"Ctrl+Y", Qt::Key_Y, ctrl},
      {"Ctrl+Shift+Z", Qt::Key_Z, ctrl_shift},
      {"Ctrl+X", Qt::Key_X, ctrl},
      {"Ctrl+C", Qt::Key_C, ctrl},
      {"Ctrl+V", Qt::Key_V, ctrl},
      {"Enter", Qt::Key_Return, none, KeyScope::MultiLine},
  };
  return keys;
}

// Keys held to Qt's in the keyboard sequences alone, so that the sequences
// with mouse steps stay as they were drawn: the keys of one-line boxes that
// QLineEdit and QComboBox take beyond the standard ones, and the keys Qt
// binds under X11 alone.
const std::vector<EditingKey>& keyboard_keys() {
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers ctrl_shift = ctrl | Qt::ShiftModifier;
  const Qt::KeyboardModifiers alt = Qt::AltModifier;
  // Copies the shared keys and then appends the extra ones, so the keyboard set holds every
  // editing key too. The captured modifiers are used only while the static is built.
  static const std::vector<EditingKey> keys = [&] {
    std::vector<EditingKey> all = editing_keys();
    all.insert(all.end(), {
      {"Ctrl+Shift+Backspace", Qt::Key_Backspace, ctrl_shift},
      {"Ctrl+PgUp", Qt::Key_PageUp, ctrl, KeyScope::SingleLine},
      {"Ctrl+PgDn", Qt::Key_PageDown, ctrl, KeyScope::SingleLine},
      {"Alt+Backspace", Qt::Key_Backspace, alt, KeyScope::X11},
      {"Ctrl+Shift+Insert", Qt::Key_Insert, ctrl_shift, KeyScope::X11},
      {"Ctrl+K", Qt::Key_K, ctrl, KeyScope::X11},
      {"Ctrl+U", Qt::Key_U, ctrl, KeyScope::X11},
    });
    return all;
  }();
  return keys;
}

// The caret positions of `text`: its grapheme boundaries.
std::vector<qsizetype> caret_positions(const QString& text) {
  std::vector<qsizetype> positions = {0};
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) positions.push_back(at);
  return positions;
}

// A caret position outside the selection (a press inside it could start a
// drag-and-drop in Qt's pane), or -1 when the selection holds them all.
qsizetype position_outside_selection(std::mt19937& random, const EditState& state) {
  const qsizetype start = std::min(state.caret, state.anchor);
  const qsizetype end = std::max(state.caret, state.anchor);
  // With no selection every position counts; otherwise both ends of the selection count as inside
  // it. Example: abcdef with anchor 2 and caret 4 leaves 0, 1, 5 and 6.
  std::vector<qsizetype> outside;
  for (qsizetype position : caret_positions(state.text))
    if (start == end || position < start || position > end) outside.push_back(position);
  return outside.empty() ? -1 : one_of(random, outside);
}


// Names a drag's end: a row beyond the text for a drag outside, otherwise the position in to.
QString position_text(const Step& step) {
  switch (step.beyond) {
    case Beyond::BeforeFirstRow: return QStringLiteral("before the first row");
    case Beyond::AfterLastRow: return QStringLiteral("after the last row");
    case Beyond::None: break;
  }
  return QString::number(step.to);
}

// Fills only the fields its class uses. Every position is drawn from the grapheme boundaries of
// the current text, so each one falls between whole characters.
Step draw_step(std::mt19937& random, StepClass step_class, const EditState& state, const StepRules& rules) {
  Step step;
  step.step_class = step_class;
  const std::vector<qsizetype> positions = caret_positions(state.text);
  switch (step_class) {
    case StepClass::Typing:
      // With unit_items, one time in three the character is one of the three unit characters;
      // otherwise it is any typed character.
      step.text = rules.unit_items && between(random, 0, 2) == 0
                      ? one_of(random, std::vector<QString>{QStringLiteral("年"), QStringLiteral("月"),
                                                            QStringLiteral("日")})
                      : one_of(random, typed_characters());
      break;
    case StepClass::EditingKey: {
      EditingKey key;
      // Redraws until the key fits the rules. The loop ends because both lists hold keys of scope
      // Everywhere.
      do key = one_of(random, rules.keyboard_only ? keyboard_keys() : editing_keys());
      while (!in_scope(key, rules));
      step.key = key.key;
      step.modifiers = key.modifiers;
      step.name = QString::fromLatin1(key.name);
      break;
    }
    case StepClass::InputMethod:
      // The empty pre-edit is listed twice, so two draws in five open no pre-edit.
      step.preedit = one_of(random, std::vector<QString>{"", "", "n", "ni", QStringLiteral("你h")});
      step.text = one_of(random, std::vector<QString>{"", QStringLiteral("你"), QStringLiteral("好的"),
                                                      QStringLiteral("年"), "ab"});
      // A range of whole characters near the caret, as an input method
      // takes it from the text the widget tells it.
      if (between(random, 0, 1) == 0) {
        // This happens half the time; otherwise the replacement fields stay as Step has them.
        std::vector<qsizetype> starts, ends;
        for (qsizetype position : positions)
          if (std::abs(position - state.caret) <= 3) starts.push_back(position);
        // Example: abcdef with the caret at 4 gives starts 1 to 6. A start of 5 gives ends 5 and
        // 6, so replace_start is 1 and replace_length is 0 or 1. An end equal to the start gives
        // length 0.
        const qsizetype start = one_of(random, starts);
        for (qsizetype position : positions)
          if (position >= start && position - start <= 3) ends.push_back(position);
        step.replace_start = int(start - state.caret);
        step.replace_length = int(one_of(random, ends) - start);
      }
      break;
    case StepClass::Click:
      step.position = one_of(random, positions);
      // One click in three holds Shift.
      step.shift = between(random, 0, 2) == 0;
      break;
    case StepClass::Drag:
    case StepClass::DragOutside:
      step.position = position_outside_selection(random, state);
      // When the selection covers every position, the step becomes a plain click at any position.
      if (step.position < 0) {
        step.step_class = StepClass::Click;
        step.position = one_of(random, positions);
        break;
      }
      step.to = one_of(random, positions);
      // Half of the drags outside end above the first row, and half end below the last.
      if (step_class == StepClass::DragOutside)
        step.beyond = between(random, 0, 1) == 0 ? Beyond::BeforeFirstRow : Beyond::AfterLastRow;
      break;
    case StepClass::DoubleClick:
      step.position = one_of(random, positions);
      step.drag_after = between(random, 0, 1) == 0;
      // The value of to is drawn whether or not drag_after is set.
      step.to = one_of(random, positions);
      break;
    case StepClass::TripleClick:
    case StepClass::MiddleClick:
      step.position = one_of(random, positions);
      break;
    case StepClass::Wheel:
      // 120 is one wheel notch in Qt's angle units, up or down with equal chance.
      step.wheel = between(random, 0, 1) == 0 ? 120 : -120;
      break;
  }
  return step;
}

}  // namespace

QString quoted(const QString& text) {
  QString out;
  for (const char32_t c : text.toUcs4()) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
      out += QChar(c);
    else if (c == '\n')
      out += QStringLiteral("\\n");
    else
      out += QStringLiteral("\\u{%1}").arg(uint(c), 0, 16);
  }
  return u'"' + out + u'"';
}

Step next_step(std::mt19937& random, const EditState& state, bool preedit_open, const StepRules& rules) {
  // While a pre-edit is open, only input method steps are drawn.
  if (preedit_open) return draw_step(random, StepClass::InputMethod, state, rules);
  std::vector<StepClass> classes = {StepClass::Typing, StepClass::EditingKey, StepClass::InputMethod};
  // Keyboard-only rules keep mouse and wheel steps out. Middle-click is added only with the X11
  // selection.
  if (!rules.keyboard_only) {
    classes.insert(classes.end(), {StepClass::Click, StepClass::Drag, StepClass::DragOutside, StepClass::DoubleClick,
                                   StepClass::TripleClick, StepClass::Wheel});
    if (rules.x11_selection) classes.push_back(StepClass::MiddleClick);
  }
  // Typing and editing keys are what users do most.
  std::vector<int> weights;
  for (StepClass step_class : classes)
    weights.push_back(step_class == StepClass::Typing || step_class == StepClass::EditingKey ? 6 : 1);
  // Typing and editing keys weigh 6 and the rest weigh 1. Keyboard-only rules give typing 6
  // chances in 13, and the full set gives 6 in 19, or 6 in 20 with middle-click.
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  return draw_step(random, classes[pick(random)], state, rules);
}

// The text for a step in a report. Typed and committed text go through quoted, so invisible
// characters show.
QString Step::description() const {
  switch (step_class) {
    case StepClass::Typing: return QStringLiteral("type %1").arg(quoted(text));
    case StepClass::EditingKey: return name;
    // The first arg fills %1 and %2 with the pre-edit and the commit; then the length fills %3 and
    // the start fills %4.
    case StepClass::InputMethod:
      return QStringLiteral("input method: pre-edit %1, commit %2 replacing %3 from %4")
          .arg(quoted(preedit), quoted(text))
          .arg(replace_length)
          .arg(replace_start);
    case StepClass::Click:
      return QStringLiteral("%1click at %2").arg(shift ? "Shift+" : "").arg(position);
    case StepClass::Drag:
    case StepClass::DragOutside:
      return QStringLiteral("drag from %1 to %2").arg(position).arg(position_text(*this));
    case StepClass::DoubleClick:
      return drag_after ? QStringLiteral("double-click at %1, drag to %2").arg(position).arg(to)
                        : QStringLiteral("double-click at %1").arg(position);
    case StepClass::TripleClick: return QStringLiteral("triple-click at %1").arg(position);
    case StepClass::MiddleClick: return QStringLiteral("middle-click at %1").arg(position);
    case StepClass::Wheel: return QStringLiteral("wheel %1").arg(wheel > 0 ? "up" : "down");
  }
  // Reached only for a class outside the enumerators.
  return {};
}

QString starting_text(std::mt19937& random, const StepRules& rules) {
  // With unit_items, the text is one of four short texts, the empty one among them.
  if (rules.unit_items)
    return one_of(random, std::vector<QString>{"", QStringLiteral("年"), QStringLiteral("月"), "ab"});
  std::vector<QString> pieces = {QStringLiteral("第1年收益=:1050"), QStringLiteral("3年总计收益=:3310.125"),
                                 "1000", "0.05", "one two  three", QStringLiteral("\U0001F600x")};
  // A box of one line gets a single piece as it is.
  if (!rules.multi_line) return one_of(random, pieces);
  QString text;
  // 0 to 8 lines joined by line feeds, with none at the end, so 0 lines gives the empty text.
  const int lines = between(random, 0, 8);
  for (int line = 0; line < lines; ++line) {
    if (line > 0) text += u'\n';
    // One line in four repeats 2 to 6 pieces, each drawn anew and separated by a single space.
    const int repeats = between(random, 0, 3) == 0 ? between(random, 2, 6) : 1;
    for (int i = 0; i < repeats; ++i) text += (i > 0 ? " " : "") + one_of(random, pieces);
  }
  return text;
}

}  // namespace fuli::test

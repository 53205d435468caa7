// SPDX-License-Identifier: GPL-3.0-or-later
// fuli's own text widgets held to Qt's: each pair (a field and QLineEdit, the
// unit box and an editable QComboBox, the results pane and QPlainTextEdit)
// takes the same seeded random steps (keys, input-method events, mouse
// steps addressed to a character index) and must show the same text, caret,
// selection and clipboard after each one.
//
// FULI_TEXT_DIFF_SEQUENCES=N runs N sequences a pair (seeds 1 to N; 25 by
// default); FULI_TEXT_DIFF_SEED=S runs the sequence of seed S alone. A
// failure names its seed and lists the steps up to it; FULI_TEXT_DIFF_TRACE=1
// also prints each step with both widgets' states after it.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QFontMetricsF>
#include <QStyleHints>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QWheelEvent>
#include <algorithm>
#include <functional>

#include "text_steps.h"
#include "text_subject.h"

using namespace fuli::test;

namespace {

constexpr int kStepsPerSequence = 40;
constexpr int kDefaultSequences = 25;
constexpr int kFailuresShown = 3;
// The double-click interval while the test runs, waited out after each step
// with a double-click: the widgets' triple-click timers run out as in use,
// where a click after a triple click seldom comes so soon.
constexpr int kDoubleClickInterval = 20;

// A step fuli's widget is meant to take otherwise than Qt's: Qt's widget
// takes instead what fuli's intends, so that the rest of the sequence still
// compares. Each answers whether it applied.
//
// - Up on the first row and PgUp on the first page go to the start of the
//   text, Down on the last row and PgDn on the last page to its end, as in
//   the Windows edit control the pane stands for; Qt's pane leaves the caret.
// - Ctrl+Backspace and Ctrl+Delete with a selection delete just the
//   selection, as Backspace and Delete do; Qt's line edit collapses it and
//   deletes nothing. In a box of one line Ctrl+Shift+Backspace is
//   Ctrl+Backspace, as in QLineEdit, and at the text's start deletes
//   nothing, where QLineEdit deletes the character after the caret.
// - Right or Left with a selection collapses it to that side.
// - Ctrl+Home and Ctrl+End in a one-line widget go to the start and the end
//   of its text, as Home and End do: its one line is the whole document.
//   QLineEdit ignores them.
// - A key that types the unit box's text into an item's makes that item the
//   current one, as the Windows combo box's AutoComplete does, so that Up,
//   Down and the wheel step on from the item shown; QComboBox keeps its
//   current item (make_typed_item_current, after each typed key).
bool takes_intended_step(TextSubject& qt, const Step& step, bool multi_line,
                         const std::function<void(Qt::KeyboardModifiers)>& send_key) {
  if (step.step_class != StepClass::EditingKey) return false;
  const EditState before = qt.state();
  const bool selection = before.caret != before.anchor;
  const qsizetype start = std::min(before.caret, before.anchor);
  const qsizetype end = std::max(before.caret, before.anchor);
  const bool shift = step.modifiers & Qt::ShiftModifier;
  const bool ctrl = step.modifiers & Qt::ControlModifier;
  if (selection && !shift && !ctrl && (step.key == Qt::Key_Left || step.key == Qt::Key_Right)) {
    const qsizetype side = step.key == Qt::Key_Left ? start : end;
    qt.select(side, side);
    return true;
  }
  const bool word_deletion =
      step.key == Qt::Key_Backspace ? !shift || !multi_line : step.key == Qt::Key_Delete && !shift;
  if (selection && ctrl && word_deletion) {
    qt.delete_selection();
    return true;
  }
  if (!selection && !multi_line && ctrl && shift && step.key == Qt::Key_Backspace && before.caret == 0) return true;
  if (!multi_line && ctrl && (step.key == Qt::Key_Home || step.key == Qt::Key_End)) {
    send_key(step.modifiers & ~Qt::ControlModifier);
    return true;
  }
  const bool up = step.key == Qt::Key_Up || step.key == Qt::Key_PageUp;
  const bool down = step.key == Qt::Key_Down || step.key == Qt::Key_PageDown;
  if (!multi_line || ctrl || !(up || down)) return false;
  const bool page = step.key == Qt::Key_PageUp || step.key == Qt::Key_PageDown;
  const qsizetype row_before = qt.caret_row();
  // PgUp with the first row in view is meant for the first row in Qt's pane
  // too, though its caret sometimes stops a row or two short of it.
  const bool first_page = up && qt.first_in_view() == 0;
  send_key(step.modifiers);
  const qsizetype row_after = qt.caret_row();
  const qsizetype last_row = qt.row_count() - 1;
  const bool past_the_edge =
      page ? first_page || row_after == (up ? 0 : last_row) : row_before == (up ? 0 : last_row);
  if (past_the_edge) {
    const qsizetype caret = up ? 0 : qt.state().text.size();
    qt.select_keeping_column(caret, shift ? before.anchor : caret);
  }
  return true;
}

void send_mouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button,
                Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button, buttons, modifiers);
  QApplication::sendEvent(widget, &event);
}

// As Qt hands a double click to a widget: its second press comes as the
// double click alone.
void double_click(QWidget* widget, QPoint point) {
  send_mouse(widget, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
  send_mouse(widget, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
  send_mouse(widget, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
}

// One widget of a pair, with the clipboard and X11 selection it has seen:
// each widget works as if it were alone.
struct Side {
  std::unique_ptr<TextSubject> subject;
  QString clipboard;
  QString selection;
  bool preedit_open = false;

  // Where a mouse step's target is in this widget, or none.
  std::optional<QPoint> point_of(const Step& step, qsizetype position) const {
    if (step.beyond == Beyond::None || position != step.to) return subject->point_at(position);
    const QWidget* widget = subject->mouse_widget();
    const std::optional<QPoint> start = subject->point_at(0);
    const bool before = step.beyond == Beyond::BeforeFirstRow;
    // A pane: the row above its rows in view, named alike in both panes
    // though their rows stand at different heights, or below its rows.
    if (widget->height() > 40)
      return QPoint(start ? start->x() : 5, before ? subject->above_first_in_view() : widget->height() + 10);
    return QPoint(before ? -10 : widget->width() + 10, widget->height() / 2);
  }
};

// Whether a mouse step can be taken: its points are in view in both widgets.
bool in_view(const Side& side, const Step& step) {
  switch (step.step_class) {
    case StepClass::Click:
    case StepClass::TripleClick:
    case StepClass::MiddleClick:
      return side.point_of(step, step.position).has_value();
    case StepClass::Drag:
    case StepClass::DragOutside:
    case StepClass::DoubleClick:
      return side.point_of(step, step.position) && side.point_of(step, step.to);
    default:
      return true;
  }
}

void activate(Side& side) {
  QWidget* window = side.subject->window();
  if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
  if (!side.subject->focus_widget()->hasFocus()) side.subject->focus_widget()->setFocus(Qt::OtherFocusReason);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->text() != side.clipboard) clipboard->setText(side.clipboard);
  if (clipboard->supportsSelection() && clipboard->text(QClipboard::Selection) != side.selection)
    clipboard->setText(side.selection, QClipboard::Selection);
}

// A selection made otherwise than by the widget's own step goes to the X11
// selection, as the step would have put it there.
void offer_selection(const EditState& state) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection() && state.caret != state.anchor)
    clipboard->setText(state.text.mid(std::min(state.caret, state.anchor), std::abs(state.caret - state.anchor)),
                       QClipboard::Selection);
}

void take_step(Side& side, const Step& step, bool reference, bool multi_line) {
  activate(side);
  TextSubject& subject = *side.subject;
  QWidget* keys = subject.focus_widget();
  QWidget* mouse = subject.mouse_widget();
  switch (step.step_class) {
    case StepClass::Typing: {
      const QChar first = step.text.front();
      const bool ascii = step.text.size() == 1 && first.unicode() < 0x7F;
      const int key = ascii ? first.toUpper().unicode() : 0;
      const Qt::KeyboardModifiers modifiers = ascii && first.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
      QTest::sendKeyEvent(QTest::Click, keys, Qt::Key(key), step.text, modifiers);
      if (reference) subject.make_typed_item_current();
      break;
    }
    case StepClass::EditingKey: {
      const auto send = [&](Qt::KeyboardModifiers modifiers) {
        QTest::sendKeyEvent(QTest::Click, keys, Qt::Key(step.key), QString(), modifiers);
      };
      if (!reference || !takes_intended_step(subject, step, multi_line, send)) {
        send(step.modifiers);
        break;
      }
      offer_selection(subject.state());  // as the key would
      break;
    }
    case StepClass::InputMethod: {
      QList<QInputMethodEvent::Attribute> attributes;
      if (!step.preedit.isEmpty())
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(step.preedit.size()), 1);
      QInputMethodEvent event(step.preedit, attributes);
      event.setCommitString(step.text, step.replace_start, step.replace_length);
      QApplication::sendEvent(keys, &event);
      side.preedit_open = !step.preedit.isEmpty();
      break;
    }
    case StepClass::Click: {
      const QPoint at = *side.point_of(step, step.position);
      const Qt::KeyboardModifiers modifiers = step.shift ? Qt::ShiftModifier : Qt::NoModifier;
      send_mouse(mouse, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
      send_mouse(mouse, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
      break;
    }
    // A press can scroll the text; the drag's end is found after it, where
    // the text then is.
    case StepClass::Drag:
    case StepClass::DragOutside: {
      const QPoint from = *side.point_of(step, step.position);
      send_mouse(mouse, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
      const QPoint to = side.point_of(step, step.to).value_or(from);
      send_mouse(mouse, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
      send_mouse(mouse, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
      send_mouse(mouse, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
      break;
    }
    case StepClass::DoubleClick: {
      const QPoint at = *side.point_of(step, step.position);
      double_click(mouse, at);
      const QPoint to = step.drag_after ? side.point_of(step, step.to).value_or(at) : at;
      if (step.drag_after) send_mouse(mouse, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
      send_mouse(mouse, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
      break;
    }
    case StepClass::TripleClick: {
      const QPoint at = *side.point_of(step, step.position);
      double_click(mouse, at);
      send_mouse(mouse, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
      send_mouse(mouse, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
      send_mouse(mouse, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
      break;
    }
    case StepClass::MiddleClick: {
      const QPoint at = *side.point_of(step, step.position);
      send_mouse(mouse, QEvent::MouseButtonPress, at, Qt::MiddleButton, Qt::MiddleButton);
      send_mouse(mouse, QEvent::MouseButtonRelease, at, Qt::MiddleButton, Qt::NoButton);
      break;
    }
    case StepClass::Wheel: {
      const QPoint at(mouse->width() / 2, mouse->height() / 2);
      QWheelEvent event(QPointF(at), QPointF(mouse->mapToGlobal(at)), QPoint(), QPoint(0, step.wheel),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(mouse, &event);
      break;
    }
  }
  QClipboard* clipboard = QGuiApplication::clipboard();
  side.clipboard = clipboard->text();
  if (clipboard->supportsSelection()) side.selection = clipboard->text(QClipboard::Selection);
}


QString shown(const Side& side) {
  const EditState state = side.subject->state();
  return QStringLiteral("text %1, caret %2, anchor %3, clipboard %4")
      .arg(quoted(state.text))
      .arg(state.caret)
      .arg(state.anchor)
      .arg(quoted(side.clipboard));
}

// What a Shift+click extends the selection by after the steps so far: by
// characters, or by words after a double click or lines after a triple
// click until the next plain click. Mixed: since the double or triple click
// came a key or an input method, which end selecting by words or lines in
// fuli's pane, not in QPlainTextEdit, or a click on the selection's edge,
// which ends it in the pane alone.
enum class ClickUnit { Character, Word, Line, Mixed };

ClickUnit unit_after(ClickUnit unit, const Step& step, const EditState& state) {
  const bool on_selection = state.caret != state.anchor && step.position >= std::min(state.caret, state.anchor) &&
                            step.position <= std::max(state.caret, state.anchor);
  switch (step.step_class) {
    case StepClass::DoubleClick: return ClickUnit::Word;
    case StepClass::TripleClick: return ClickUnit::Line;
    case StepClass::Click:
      if (step.shift) return unit;
      return on_selection && unit != ClickUnit::Character ? ClickUnit::Mixed : ClickUnit::Character;
    case StepClass::Drag:
    case StepClass::DragOutside: return ClickUnit::Character;
    case StepClass::Wheel: return unit;
    default: return unit == ClickUnit::Character ? unit : ClickUnit::Mixed;
  }
}

using StepRule = std::function<const char*(const Step&, const EditState&)>;
const char* no_step(const Step&, const EditState&) { return nullptr; }

struct Pair {
  const char* test_function;
  std::function<std::unique_ptr<TextSubject>()> fuli;
  std::function<std::unique_ptr<TextSubject>()> qt;
  StepRules rules;
  // Steps left out, each with the fault of fuli's widget it waits for.
  StepRule waiting_for = no_step;
  // Steps fuli's widget is meant to take otherwise than Qt's, after which
  // nothing would compare: left out, each with its reason.
  StepRule intended = no_step;
  // Steps after which fuli's widget is meant to leave another caret or
  // selection than Qt's, each with its reason: only the texts are compared,
  // then Qt's widget takes fuli's caret and selection, and the X11 selection
  // as fuli's step left it (a selection that Undo brings back is not offered).
  std::function<const char*(const Step&, const EditState&, ClickUnit)> intended_selection =
      [](const Step&, const EditState&, ClickUnit) { return nullptr; };
  // Steps fuli's widget may take otherwise than Qt's by an intended rule
  // that changes the text, each with its reason: where the texts differ
  // after one, the sequence ends there, as nothing after it would compare.
  StepRule may_end_sequence = no_step;
  // Steps after which fuli's widget is meant to leave another caret than
  // Qt's, told by where both carets are after the step, each with its
  // reason: only the texts are compared, then Qt's widget takes fuli's caret
  // and selection, keeping the column it goes up and down by.
  std::function<const char*(const Step&, const EditState& fulis, const TextSubject& qt)> intended_landing =
      [](const Step&, const EditState&, const TextSubject&) { return nullptr; };
};

// The pane wraps by a rule of its own that needs no line-breaking tables:
// after blanks and around wide East Asian characters (fuli/text wrapping.h);
// QPlainTextEdit follows Unicode's line breaking. Steps that go by rows are
// compared only where the two break the text into the same rows.
bool row_step(const Step& step) {
  if (step.step_class != StepClass::EditingKey) return false;
  const bool document_end = (step.modifiers & Qt::ControlModifier) && (step.key == Qt::Key_Home || step.key == Qt::Key_End);
  return !document_end && (step.key == Qt::Key_Up || step.key == Qt::Key_Down || step.key == Qt::Key_PageUp ||
                           step.key == Qt::Key_PageDown || step.key == Qt::Key_Home || step.key == Qt::Key_End);
}

bool rows_agree(const Side& fuli, const Side& qt) { return fuli.subject->row_starts() == qt.subject->row_starts(); }

// A drag above or below a pane's rows in view ends on the row under the
// pointer, and a page key moves the caret as far as the view scrolls: they
// are compared where both panes show the same rows. The panes scroll alike
// only as far as their rows agree, and QPlainTextEdit takes a row that
// ends at the view's bottom edge as out of view.
bool view_step(const Step& step) {
  const bool page_key = step.step_class == StepClass::EditingKey &&
                        (step.key == Qt::Key_PageUp || step.key == Qt::Key_PageDown);
  return page_key || step.step_class == StepClass::DragOutside;
}

bool rows_in_view_agree(const Side& fuli, const Side& qt) {
  return rows_agree(fuli, qt) && fuli.subject->first_in_view() == qt.subject->first_in_view();
}

// Runs the sequence of `seed`; the failure, written out, or "".
QString run_sequence(const Pair& pair, unsigned seed) {
  std::mt19937 random(seed);
  Side fuli{pair.fuli(), {}, {}};
  Side qt{pair.qt(), {}, {}};
  const QString start = starting_text(random, pair.rules);
  // The clipboard starts empty, but held: QPlainTextEdit (Qt 6.4) crashes
  // pasting from an X11 clipboard that no one holds, which offers no format.
  QGuiApplication::clipboard()->setText(QString());
  for (Side* side : {&fuli, &qt}) {
    activate(*side);
    side->subject->set_text(start);
  }
  QStringList steps = {QStringLiteral("start with %1").arg(quoted(start))};
  QString before_last;
  const auto compare = [&]() -> QString {
    if (fuli.subject->state() == qt.subject->state() && fuli.clipboard == qt.clipboard) return {};
    QString report = QStringLiteral("seed %1 (again: FULI_TEXT_DIFF_SEED=%1 %2 %3) differs after:\n")
                         .arg(seed)
                         .arg(QCoreApplication::applicationFilePath(), pair.test_function);
    for (int i = 0; i < steps.size(); ++i) report += QStringLiteral("  %1. %2\n").arg(i).arg(steps[i]);
    return report + QStringLiteral("  before the last step, both: %1\n  fuli: %2\n  Qt:   %3\n")
                        .arg(before_last, shown(fuli), shown(qt));
  };
  if (QString failure = compare(); !failure.isEmpty()) return failure;
  ClickUnit unit = ClickUnit::Character;
  for (int taken = 0; taken < kStepsPerSequence;) {
    const Step step = next_step(random, qt.subject->state(), qt.preedit_open, pair.rules);
    const bool beyond_view = pair.rules.multi_line && view_step(step);
    const EditState state = qt.subject->state();
    const bool left_out = pair.waiting_for(step, state) || pair.intended(step, state) ||
                          (row_step(step) && !rows_agree(fuli, qt)) || (beyond_view && !rows_in_view_agree(fuli, qt));
    if (left_out || !in_view(fuli, step) || !in_view(qt, step)) continue;
    const bool selection_intended = pair.intended_selection(step, state, unit) != nullptr;
    unit = unit_after(unit, step, state);
    before_last = shown(qt);
    take_step(fuli, step, false, pair.rules.multi_line);
    take_step(qt, step, true, pair.rules.multi_line);
    const EditState fulis = fuli.subject->state();
    if (pair.may_end_sequence(step, state) && fulis.text != qt.subject->state().text) return {};
    const bool landing_intended = pair.intended_landing(step, fulis, *qt.subject) != nullptr;
    if ((selection_intended || landing_intended) && fulis.text == qt.subject->state().text) {
      activate(qt);
      if (landing_intended) qt.subject->select_keeping_column(fulis.caret, fulis.anchor);
      else qt.subject->select(fulis.caret, fulis.anchor);
      qt.selection = fuli.selection;
    }
    if (step.step_class == StepClass::DoubleClick || step.step_class == StepClass::TripleClick) {
      QTest::qSleep(kDoubleClickInterval + 10);
      QCoreApplication::processEvents();  // the timers due fire
    }
    steps << step.description();
    ++taken;
    if (qEnvironmentVariableIsSet("FULI_TEXT_DIFF_TRACE"))
      qInfo().noquote() << step.description() << "\n  fuli:" << shown(fuli) << "\n  Qt:  " << shown(qt);
    if (QString failure = compare(); !failure.isEmpty()) return failure;
  }
  return {};
}

std::vector<unsigned> seeds() {
  if (qEnvironmentVariableIsSet("FULI_TEXT_DIFF_SEED"))
    return {unsigned(qEnvironmentVariableIntValue("FULI_TEXT_DIFF_SEED"))};
  const int count = qEnvironmentVariableIsSet("FULI_TEXT_DIFF_SEQUENCES")
                        ? qEnvironmentVariableIntValue("FULI_TEXT_DIFF_SEQUENCES")
                        : kDefaultSequences;
  std::vector<unsigned> all;
  for (int seed = 1; seed <= count; ++seed) all.push_back(unsigned(seed));
  return all;
}

// Keys a widget does not take (Up in a line edit) are left to the window;
// QTest warns of each, which says nothing here.
QtMessageHandler other_messages = nullptr;

void quiet_unaccepted_keys(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("Keyboard event not accepted by receiving widget")) return;
  other_messages(type, context, message);
}

void run_pair(const Pair& pair) {
  other_messages = qInstallMessageHandler(quiet_unaccepted_keys);
  QStyleHints* hints = QGuiApplication::styleHints();
  const int double_click_interval = hints->mouseDoubleClickInterval();
  hints->setMouseDoubleClickInterval(kDoubleClickInterval);
  QStringList failures;
  int failed = 0;
  for (unsigned seed : seeds()) {
    const QString failure = run_sequence(pair, seed);
    if (failure.isEmpty()) continue;
    if (++failed <= kFailuresShown) failures << failure;
  }
  qInstallMessageHandler(other_messages);
  hints->setMouseDoubleClickInterval(double_click_interval);
  if (failed > 0)
    QFAIL(qPrintable(QStringLiteral("%1 of %2 sequences differ; the first:\n%3")
                         .arg(failed)
                         .arg(seeds().size())
                         .arg(failures.join(u'\n'))));
}

bool has_x11_selection() { return QGuiApplication::clipboard()->supportsSelection(); }

// Differences found between fuli's widgets and Qt's that wait for a
// decision or a fix; the steps that meet them are left out, each naming it.

// fuli's widgets group edits into undo steps by kind (typing, deleting,
// other), each ended by a move of the caret; Qt's line edit undoes
// everything since the caret last moved, Qt's pane merges insertions that
// follow on one another (typing, input-method commits) whatever the caret
// did between them.
const char* undo_grouping(const Step& step, const EditState&) {
  const bool undo_key = step.key == Qt::Key_Z || step.key == Qt::Key_Y;
  return step.step_class == StepClass::EditingKey && undo_key ? "undo steps grouped otherwise" : nullptr;
}

// Intended differences of the pane.

// Undo brings back the caret and the selection as they were before the
// step, in every box (as QLineEdit does); QPlainTextEdit puts the caret
// after what the undo put back, selecting nothing.
const char* undo_restores_the_selection(const Step& step, const EditState&, ClickUnit) {
  const bool undo_key = step.key == Qt::Key_Z || step.key == Qt::Key_Y;
  return step.step_class == StepClass::EditingKey && undo_key ? "undo restores the selection" : nullptr;
}

// A drag or a Shift+click after a double click extends the selection by
// whole words; QPlainTextEdit extends it to the nearer end of the word
// under the pointer, and not at all off a word.
const char* words_extend_whole(const Step& step, const EditState&, ClickUnit unit) {
  const bool double_click_drag = step.step_class == StepClass::DoubleClick && step.drag_after;
  const bool shift_click = step.step_class == StepClass::Click && step.shift && unit == ClickUnit::Word;
  return double_click_drag || shift_click ? "the selection extends by whole words" : nullptr;
}

// A key or an input method ends selecting by words or lines: a Shift+click
// after it extends by characters from the anchor; QPlainTextEdit extends by
// words or lines from the first ones until the next plain click.
const char* keys_end_selecting_by_units(const Step& step, const EditState&, ClickUnit unit) {
  const bool shift_click = step.step_class == StepClass::Click && step.shift;
  return shift_click && unit == ClickUnit::Mixed ? "a key ends selecting by words or lines" : nullptr;
}

// A double-click at the end of a text that ends in blanks or punctuation
// selects that run, by the one word rule of every box; QPlainTextEdit
// selects nothing there.
const char* double_click_at_the_end(const Step& step, const EditState& state, ClickUnit) {
  const bool at_end = step.step_class == StepClass::DoubleClick && step.position == state.text.size();
  return at_end && !state.text.isEmpty() && !state.text.back().isLetterOrNumber()
             ? "a double-click at the end after blanks or punctuation"
             : nullptr;
}

// A word step beside a combining mark or U+200D after a character that is
// no letter or digit: fuli's boxes never stop inside a grapheme cluster
// (the cluster belongs to the run of its first character); Qt's widgets
// stop between the two.
const char* word_step_inside_a_cluster(const Step& step, const EditState& state) {
  const bool word_step = step.step_class == StepClass::DoubleClick ||
                         (step.step_class == StepClass::EditingKey && (step.modifiers & Qt::ControlModifier) &&
                          step.key != Qt::Key_Home && step.key != Qt::Key_End);
  if (!word_step) return nullptr;
  for (qsizetype i = 1; i < state.text.size(); ++i) {
    const bool joining = state.text[i] == QChar(0x301) || state.text[i] == QChar(0x200D);
    if (joining && !state.text[i - 1].isLetterOrNumber()) return "a word step inside a cluster";
  }
  return nullptr;
}

// Ctrl+K at a line's end with nothing selected joins the next line, as
// Emacs's kill-line does, so that the key deletes something wherever the
// caret is; QPlainTextEdit does nothing there.
const char* ctrl_k_at_a_line_end(const Step& step, const EditState& state) {
  const bool ctrl_k = step.step_class == StepClass::EditingKey && step.key == Qt::Key_K;
  const bool line_end = state.caret < state.text.size() && state.text[state.caret] == u'\n';
  return ctrl_k && state.caret == state.anchor && line_end ? "Ctrl+K at a line's end joins the lines" : nullptr;
}

// A replacement range reaching outside the text left once the selection is
// deleted (an input method takes its ranges from the text it is told, so
// none sends one): fuli's boxes clamp it to the text; QPlainTextEdit
// ignores an end outside it, and a start outside it too, replacing at the
// caret.
const char* replacement_outside_the_text(const Step& step, const EditState& state) {
  if (step.step_class != StepClass::InputMethod || (step.text.isEmpty() && step.replace_length == 0)) return nullptr;
  const qsizetype size = state.text.size() - std::abs(state.caret - state.anchor);
  const qsizetype start = std::min(state.caret, state.anchor) + step.replace_start;
  return start < 0 || start + step.replace_length > size ? "a replacement range outside the text" : nullptr;
}

// Whether a grapheme cluster of text[from, to) is drawn in `font` wider than
// its first character: as more than one glyph, where no font draws the
// sequence whole.
bool split_cluster_in(const QString& text, qsizetype from, qsizetype to, const QFont& font) {
  const QFontMetricsF metrics(font);
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  clusters.setPosition(from);
  for (qsizetype start = from, end = clusters.toNextBoundary(); start < to && end > start;
       start = end, end = clusters.toNextBoundary()) {
    const qsizetype first = text[start].isHighSurrogate() && end - start > 1 ? 2 : 1;
    const qreal width = metrics.horizontalAdvance(text.mid(start, end - start));
    if (end - start > first && width >= metrics.horizontalAdvance(text.mid(start, first)) + 1) return true;
  }
  return false;
}

// Qt's fault: QTextLine::xToCursor takes a grapheme cluster drawn as more
// than one glyph (an emoji with a skin tone or joined by U+200D, where no
// font draws the sequence whole) to be as wide as its first glyph. Up and
// Down go to the x they keep, so QPlainTextEdit's caret lands after such a
// cluster from the middle of its first glyph on, and after the character
// that follows from the cluster's middle on; fuli's pane lands on the edge
// nearest that x as the row is drawn. Compared otherwise: a move by rows
// that leaves the carets apart in one row holding such a cluster before the
// farther caret.
const char* row_move_beside_a_split_cluster(const Step& step, const EditState& fulis, const TextSubject& qt) {
  const bool row_key = step.key == Qt::Key_Up || step.key == Qt::Key_Down || step.key == Qt::Key_PageUp ||
                       step.key == Qt::Key_PageDown;
  if (step.step_class != StepClass::EditingKey || !row_key || (step.modifiers & Qt::ControlModifier)) return nullptr;
  const EditState qts = qt.state();
  const bool same_anchor = fulis.anchor == qts.anchor || (fulis.anchor == fulis.caret && qts.anchor == qts.caret);
  if (fulis.text != qts.text || fulis.caret == qts.caret || !same_anchor) return nullptr;
  const qsizetype nearer = std::min(fulis.caret, qts.caret);
  const qsizetype farther = std::max(fulis.caret, qts.caret);
  const std::vector<qsizetype> starts = qt.row_starts();
  const auto next = std::upper_bound(starts.begin(), starts.end(), nearer);
  const qsizetype row_start = *(next - 1);
  qsizetype row_end = next == starts.end() ? qts.text.size() : *next;
  if (next != starts.end() && qts.text[row_end - 1] == u'\n') --row_end;
  return farther <= row_end && split_cluster_in(qts.text, row_start, farther, qt.focus_widget()->font())
             ? "Qt's hit test within a cluster of more than one glyph"
             : nullptr;
}

// The fields' and the unit box's steps left out, each for its reason.
//
// Intended: fuli's boxes make each kind of edit (typing, Backspaces,
// Deletes, any other edit) an undo step of its own, as the engine's history
// does in every box on both platforms; QLineEdit undoes all its edits since
// the caret last moved at once, so after Ctrl+A, Delete and typing one
// Ctrl+Z brings the whole text back. Qt's line edit cannot be made to group
// otherwise, so its undo steps are not compared.
const char* field_undo_by_kind_of_edit(const Step& step, const EditState&) {
  const bool undo_key = step.key == Qt::Key_Z || step.key == Qt::Key_Y;
  return step.step_class == StepClass::EditingKey && undo_key ? "undo steps grouped by kind of edit (intended)"
                                                              : nullptr;
}

// Qt's fault: an input method's replacement range while text is selected.
// QLineEdit removes the selection, then takes the range past the end of
// what is left: it pads its text with blanks up to the range, or keeps a
// selection past its end. fuli's boxes clamp the range to the text, as
// QLineEdit does without a selection.
const char* field_input_method_range_over_a_selection(const Step& step, const EditState& state) {
  const bool range = step.replace_start != 0 || step.replace_length != 0;
  return step.step_class == StepClass::InputMethod && range && state.caret != state.anchor
             ? "QLineEdit's input-method range over a selection"
             : nullptr;
}

// Intended: a double-click on blanks selects the run of blanks, by the
// engine's one word rule of every box; QLineEdit (and QPlainTextEdit) selects from the word
// before them up to the click, so its selection depends on where within the
// blanks the click falls.
const char* double_click_on_blanks(const Step& step, const EditState& state) {
  if (step.step_class != StepClass::DoubleClick) return nullptr;
  const QString& text = state.text;
  const qsizetype at = step.position;
  const bool blank = (at < text.size() && text[at].isSpace()) || (at > 0 && text[at - 1].isSpace());
  return blank ? "a double-click on blanks (intended)" : nullptr;
}

// Intended: a drag past the left or right edge selects to the character
// under the pointer, as in QLineEdit, but the views scroll apart: fuli's by
// whole characters, laying out only what it shows, QLineEdit's by pixels
// over its whole line; a point past the edge names another character in each.
const char* field_drag_past_an_edge(const Step& step, const EditState&) {
  return step.step_class == StepClass::DragOutside ? "a drag past an edge (views scrolled apart)" : nullptr;
}

const char* field_rules(const Step& step, const EditState& state);

template <class... Rule>
const char* first_of(const Step& step, const EditState& state, Rule... rules) {
  const char* reason = nullptr;
  ((reason = reason ? reason : rules(step, state)), ...);
  return reason;
}

const char* field_rules(const Step& step, const EditState& state) {
  return first_of(step, state, field_undo_by_kind_of_edit, field_input_method_range_over_a_selection,
                  double_click_on_blanks, field_drag_past_an_edge, word_step_inside_a_cluster);
}


// Each kind of widget with its rules: with mouse steps, or keyboard alone.
Pair field_pair(const char* test_function, bool keyboard_only) {
  return {test_function, fuli_field, qt_line_edit, {false, false, has_x11_selection(), keyboard_only}, no_step,
          field_rules};
}

Pair unit_box_pair(const char* test_function, bool keyboard_only) {
  return {test_function, fuli_unit_box, qt_combo_box, {false, true, has_x11_selection(), keyboard_only}, no_step,
          field_rules};
}

Pair pane_pair(const char* test_function, bool keyboard_only) {
  return {test_function,
          fuli_results_pane,
          qt_plain_text_edit,
          {true, false, has_x11_selection(), keyboard_only},
          no_step,
          [](const Step& step, const EditState& state) {
            return first_of(step, state, word_step_inside_a_cluster, replacement_outside_the_text,
                            ctrl_k_at_a_line_end);
          },
          [](const Step& step, const EditState& state, ClickUnit unit) {
            for (auto rule : {undo_restores_the_selection, words_extend_whole, keys_end_selecting_by_units,
                              double_click_at_the_end})
              if (const char* reason = rule(step, state, unit)) return reason;
            // The engine's one word rule for every box, as in the fields.
            return double_click_on_blanks(step, state);
          },
          undo_grouping,
          row_move_beside_a_split_cluster};
}

}  // namespace

class TextWidgetDifferentialTest : public QObject {
  Q_OBJECT
 private slots:
  void fieldMatchesQLineEdit() { run_pair(field_pair("fieldMatchesQLineEdit", false)); }
  void unitBoxMatchesQComboBox() { run_pair(unit_box_pair("unitBoxMatchesQComboBox", false)); }
  void paneMatchesQPlainTextEdit() { run_pair(pane_pair("paneMatchesQPlainTextEdit", false)); }
  // Keys, typing and input methods alone, with the keys beyond those above:
  // Ctrl+Shift+Backspace, Ctrl+PgUp and Ctrl+PgDn, and under X11
  // Alt+Backspace, Ctrl+Shift+Insert, Ctrl+K and Ctrl+U.
  void fieldKeysMatchQLineEdit() { run_pair(field_pair("fieldKeysMatchQLineEdit", true)); }
  void unitBoxKeysMatchQComboBox() { run_pair(unit_box_pair("unitBoxKeysMatchQComboBox", true)); }
  void paneKeysMatchQPlainTextEdit() { run_pair(pane_pair("paneKeysMatchQPlainTextEdit", true)); }
};

QTEST_MAIN(TextWidgetDifferentialTest)
#include "text_widget_differential_test.moc"

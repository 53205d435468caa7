#include "pane_accessible.h"

#include <QAccessibleWidget>
#include <algorithm>

#include "results_pane.h"
#include "text_boundaries.h"

namespace fuli {
namespace {

// Word and sentence boundaries are looked for this far around an offset.
constexpr int kBoundaryReach = 1'000;

class PaneAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
 public:
  explicit PaneAccessible(ResultsPane* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return pane()->text();
    return QAccessibleWidget::text(t);
  }

  // QAccessibleTextInterface
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    if (index != 0 || pane()->caret() == pane()->anchor()) return;
    *start = int(std::min(pane()->caret(), pane()->anchor()));
    *end = int(std::max(pane()->caret(), pane()->anchor()));
  }
  int selectionCount() const override { return pane()->caret() == pane()->anchor() ? 0 : 1; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) pane()->set_caret(pane()->caret());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) pane()->set_caret(end, start);
  }
  int cursorPosition() const override { return int(pane()->caret()); }
  void setCursorPosition(int position) override { pane()->set_caret(position); }
  QString text(int start, int end) const override {
    const QString& all = pane()->text();
    start = std::clamp(start, 0, int(all.size()));
    end = std::clamp(end < 0 ? int(all.size()) : end, start, int(all.size()));
    return all.mid(start, end - start);
  }
  int characterCount() const override { return int(pane()->text().size()); }
  QRect characterRect(int offset) const override { return pane()->screen_rect_of(offset); }
  int offsetAtPoint(const QPoint& point) const override {
    return int(pane()->position_at(pane()->viewport()->mapFromGlobal(point)));
  }
  void scrollToSubstring(int start, int) override { pane()->set_caret(start); }
  QString attributes(int offset, int* start, int* end) const override {
    *start = *end = offset;
    return {};
  }

  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override {
    const auto [from, to] = item_at(offset, type);
    *start = from;
    *end = to;
    return text(from, to);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override {
    const int item_start = item_at(offset, type).first;
    if (item_start <= 0) {
      *start = *end = -1;
      return {};
    }
    return textAtOffset(item_start - 1, type, start, end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override {
    const int item_end = item_at(offset, type).second;
    if (item_end >= characterCount() || type == QAccessible::NoBoundary) {
      *start = *end = -1;
      return {};
    }
    const bool lines = type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary;
    const bool at_break = lines && pane()->text()[item_end] == u'\n';
    return textAtOffset(at_break ? item_end + 1 : item_end, type, start, end);
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    const int size = characterCount();
    start = std::clamp(start, 0, size);
    end = std::clamp(end, start, size);
    pane()->replace_elsewhere(start, end - start, text);
  }

 private:
  ResultsPane* pane() const { return static_cast<ResultsPane*>(widget()); }

  // The character, word, sentence, line or whole text around an offset. A
  // line is a row on screen, as in Qt's own text views, so a screen reader
  // reading the line at the caret never gets a whole line of 10 MB; a
  // paragraph is a line of the text. Neither includes a line break.
  std::pair<int, int> item_at(int offset, QAccessible::TextBoundaryType type) const {
    const QString& all = pane()->text();
    const int size = int(all.size());
    offset = std::clamp(offset, 0, size);
    if (type == QAccessible::NoBoundary) return {0, size};
    const auto [line_start, line_end] = pane()->line_bounds(offset);
    if (type == QAccessible::LineBoundary) {
      const PaneRows::Range row = pane()->row_bounds(offset);
      return {int(row.start), int(row.end)};
    }
    if (type == QAccessible::ParagraphBoundary) return {int(line_start), int(line_end)};
    if (type == QAccessible::CharBoundary) return {offset, std::min(offset + 1, size)};
    const int from = std::max(int(line_start), offset - kBoundaryReach);
    const int to = std::min(int(line_end), offset + kBoundaryReach);
    const auto [first, second] = item_around(
        QStringView(all).sliced(from, to - from), offset - from,
        type == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence);
    return {from + int(first), from + int(second)};
  }
};

QAccessibleInterface* pane_interface(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String(ResultsPane::staticMetaObject.className()) && object->isWidgetType())
    return new PaneAccessible(static_cast<ResultsPane*>(object));
  return nullptr;
}

}  // namespace

void install_pane_accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(pane_interface);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace fuli

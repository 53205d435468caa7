// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_window.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "fuli/chart/chart.h"
#include "fuli/chart/labels.h"
#include "fuli/chart/readout.h"
#include "fuli/chart/svg.h"
#include "fuli/failure.h"
#include "fuli/gbk.h"
#include "fuli/results_file.h"

namespace fuli {
namespace {

// Every text the chart library produces (title, labels, unit, readout) arrives as GBK bytes and
// passes through here on its way to Qt, by way of UTF-16.
QString from_gbk(const std::string& gbk) { return QString::fromStdU16String(gbk_to_utf16(gbk)); }

// The readout as the window's accessible value, its content as the description.
class ChartAccessible : public QAccessibleWidget {
 public:
  // The accessible role is Chart, so a screen reader announces the window as a chart and asks it
  // for the value and description below.
  explicit ChartAccessible(ChartWindow* chart) : QAccessibleWidget(chart, QAccessible::Chart) {}
  QString text(QAccessible::Text t) const override {
    auto* chart = static_cast<ChartWindow*>(widget());
    if (t == QAccessible::Value) return chart->readout();
    if (t == QAccessible::Description) return chart->description();
    return QAccessibleWidget::text(t);
  }
};

// Qt offers each new object to every installed factory with its meta-object class name; returning
// null for anything but a ChartWindow leaves that object to the other factories.
QAccessibleInterface* chart_accessible(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("fuli::ChartWindow") && object && object->isWidgetType()) {
    return new ChartAccessible(static_cast<ChartWindow*>(object));
  }
  return nullptr;
}

// Only these six keys move the readout; any other key yields nullopt, so keyPressEvent hands it on
// to QWidget.
std::optional<chart::ReadoutKey> readout_key(int key) {
  switch (key) {
    case Qt::Key_Left: return chart::ReadoutKey::kLeft;
    case Qt::Key_Right: return chart::ReadoutKey::kRight;
    case Qt::Key_Home: return chart::ReadoutKey::kHome;
    case Qt::Key_End: return chart::ReadoutKey::kEnd;
    case Qt::Key_PageUp: return chart::ReadoutKey::kPageUp;
    case Qt::Key_PageDown: return chart::ReadoutKey::kPageDown;
    default: return std::nullopt;
  }
}

}  // namespace

ChartWindow::ChartWindow(chart::Series series, std::function<void(std::string_view)> show_error, QWidget* parent)
    : QWidget(parent, Qt::Window),
      series_(std::move(series)),
      index_(series_.values),
      show_error_(std::move(show_error)) {
  // The static initialiser runs the lambda once, so the factory is installed on the first
  // ChartWindow constructed and never again for later windows.
  static const bool factory_installed = [] {
    QAccessible::installFactory(chart_accessible);
    return true;
  }();
  (void)factory_installed;
  // Closing the chart deletes it, so every Calculate can open a fresh window without the old ones
  // piling up.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("Chart"));
  setWindowTitle(from_gbk(chart::title_text(series_.inputs, series_.run)));
  setAccessibleName(QStringLiteral("图表"));
  // Strong focus lets the window take the keyboard for the readout keys, and mouse tracking
  // delivers mouseMoveEvent without a button held, so hovering alone picks a period.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  resize(800, 480);
}

// The layout is sized in these two numbers: the advance of the digit 0 and the line spacing of the
// widget's font.
chart::TextMetrics ChartWindow::metrics() const {
  return chart::TextMetrics{double(fontMetrics().horizontalAdvance(QLatin1Char('0'))),
                            double(fontMetrics().lineSpacing())};
}

// The scene is built lazily and cached; set_scale and resizeEvent drop it, so the next call lays
// the chart out again at the current width, height and scale.
const chart::ChartScene& ChartWindow::scene() {
  if (!scene_) scene_ = chart::scene_of(series_, index_, scale_, width(), height(), metrics());
  return *scene_;
}

void ChartWindow::set_scale(chart::ScaleKind kind) {
  scale_ = kind;
  scene_.reset();
  update();
}

// period_ counts from 1, so period 3 reads values[2]; 0 means nothing is picked and gives an empty
// readout.
QString ChartWindow::readout() const {
  if (period_ == 0) return {};
  return from_gbk(chart::readout_text(period_, series_.inputs.unit, series_.values[std::size_t(period_ - 1)],
                                      series_.inputs.decimal_separator));
}

QString ChartWindow::description() const {
  const auto& v = series_.values;
  const char separator = series_.inputs.decimal_separator;
  if (v.empty()) return QStringLiteral("0 个值");
  return QStringLiteral("%1 个值，第一个 %2，最后一个 %3")
      .arg(v.size())
      .arg(from_gbk(chart::value_label(v.front(), separator)), from_gbk(chart::value_label(v.back(), separator)));
}

// Picking the same period again returns early, so no repaint and no duplicate value-change event
// reach a screen reader while the pointer moves within one period.
void ChartWindow::pick(std::int64_t period) {
  if (period == period_) return;
  period_ = period;
  update();
  QAccessibleValueChangeEvent event(this, readout());
  QAccessible::updateAccessibility(&event);
}

void ChartWindow::paintEvent(QPaintEvent*) {
  const chart::ChartScene& s = scene();
  QPainter painter(this);
  const QPalette& p = palette();
  painter.fillRect(rect(), p.color(QPalette::Base));
  const chart::Rect& plot = s.plot;
  // Grid lines on whole pixels, in the palette's colours, so that dark and
  // high-contrast palettes keep them readable.
  painter.setPen(QPen(p.color(QPalette::Mid), 0));
  // Cosmetic (width 0) lines are truncated to a whole pixel and shifted by half a pixel onto its
  // centre, e.g. a mark at 120.7 is drawn at 120.5, so they stay one pixel sharp.
  for (const auto& mark : s.value_marks) {
    const int y = int(mark.position);
    painter.drawLine(QPointF(plot.left, y + 0.5), QPointF(plot.right, y + 0.5));
  }
  for (const auto& mark : s.period_marks) {
    const int x = int(mark.position);
    painter.drawLine(QPointF(x + 0.5, plot.top), QPointF(x + 0.5, plot.bottom));
  }
  // The curve is drawn only when the scene has points, in the palette's highlight colour.
  if (!s.curve.empty()) {
    QPainterPath path(QPointF(s.curve.front().x, s.curve.front().y));
    for (const auto& point : s.curve) path.lineTo(point.x, point.y);
    painter.setPen(QPen(p.color(QPalette::Highlight), 1));
    painter.drawPath(path);
  }
  painter.setPen(QPen(p.color(QPalette::Text), 0));
  // The two axes use the same half-pixel rule as the grid lines, at the plot's left edge and
  // bottom edge.
  painter.drawLine(QPointF(int(plot.left) + 0.5, plot.top), QPointF(int(plot.left) + 0.5, plot.bottom));
  painter.drawLine(QPointF(plot.left, int(plot.bottom) + 0.5), QPointF(plot.right, int(plot.bottom) + 0.5));
  const QFontMetrics fm = fontMetrics();
  for (const auto& mark : s.value_marks) {
    // Value labels sit 3 pixels right of the axis and 3 pixels above their grid line.
    painter.drawText(QPointF(plot.left + 3, mark.position - 3), from_gbk(mark.label));
  }
  for (const auto& mark : s.period_marks) {
    const QString label = from_gbk(mark.label);
    // Each period label is centred on its mark, one line below the plot.
    painter.drawText(QPointF(mark.position - fm.horizontalAdvance(label) / 2.0, plot.bottom + fm.lineSpacing()), label);
  }
  const QString unit = from_gbk(s.unit);
  // The unit is centred under the plot, 2.2 lines down, so it falls below the period labels.
  painter.drawText(QPointF((plot.left + plot.right - fm.horizontalAdvance(unit)) / 2, plot.bottom + fm.lineSpacing() * 2.2),
                   unit);
  painter.drawText(QPointF(plot.left, fm.lineSpacing() * 1.2), from_gbk(s.title));
  // Once a period is picked, a dashed line marks it and the readout is right-aligned on the
  // title's baseline.
  if (period_ > 0) {
    const double x = chart::x_of_period(period_, std::int64_t(series_.values.size()), plot);
    painter.setPen(QPen(p.color(QPalette::Text), 0, Qt::DashLine));
    painter.drawLine(QPointF(x, plot.top), QPointF(x, plot.bottom));
    const QString text = readout();
    painter.drawText(QPointF(plot.right - fm.horizontalAdvance(text), fm.lineSpacing() * 1.2), text);
  }
}

void ChartWindow::resizeEvent(QResizeEvent* event) {
  scene_.reset();
  QWidget::resizeEvent(event);
}

void ChartWindow::mouseMoveEvent(QMouseEvent* event) {
  // period_at turns the pointer's x into a period over the plot; pick then ignores repeats.
  pick(chart::period_at(event->position().x(), std::int64_t(series_.values.size()), scene().plot));
}

void ChartWindow::mousePressEvent(QMouseEvent* event) {
  // A left press picks just as a move would, so a click works even before any movement.
  if (event->button() == Qt::LeftButton) mouseMoveEvent(event);
  QWidget::mousePressEvent(event);
}

void ChartWindow::keyPressEvent(QKeyEvent* event) {
  // Save and Copy are tested before the readout keys; Copy does nothing until a period is picked.
  if (event->matches(QKeySequence::Save)) {
    ask_and_save();
    return;
  }
  if (event->matches(QKeySequence::Copy)) {
    if (period_ > 0) QGuiApplication::clipboard()->setText(readout());
    return;
  }
  // Readout keys count only with no modifier, so e.g. Shift+Left falls through to QWidget.
  if (const auto key = readout_key(event->key()); key && event->modifiers() == Qt::NoModifier) {
    pick(chart::period_after_key(period_, *key, std::int64_t(series_.values.size())));
    return;
  }
  QWidget::keyPressEvent(event);
}

void ChartWindow::contextMenuEvent(QContextMenuEvent* event) {
  // The menu lives on the heap and deletes itself when closed, because popup returns at once.
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* logarithmic = menu->addAction(QStringLiteral("对数刻度(&L)"), this, [this](bool checked) {
    set_scale(checked ? chart::ScaleKind::kLogarithmic : chart::ScaleKind::kLinear);
  });
  logarithmic->setCheckable(true);
  logarithmic->setChecked(scale() == chart::ScaleKind::kLogarithmic);
  // The logarithmic item is disabled when there is no curve; otherwise it is enabled when the
  // smallest value permits a logarithmic scale.
  logarithmic->setEnabled(scene().curve.empty() ? false
                                                : chart::logarithmic_possible(*std::min_element(
                                                      series_.values.begin(), series_.values.end())));
  menu->addSeparator();
  menu->addAction(QStringLiteral("保存图表(&S)…"), this, &ChartWindow::ask_and_save);
  menu->popup(event->globalPos());
}

void ChartWindow::save_to(const QString& path) {
  std::string bytes;
  // PNG grabs the window's pixels at its current size; SVG is laid out anew at 800 by 480 with the
  // SVG text metrics, whatever the window's size or font.
  if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    grab().toImage().save(&buffer, "PNG");
    bytes = png.toStdString();
  } else {
    bytes = chart::svg_of(chart::scene_of(series_, scale_, 800, 480, chart::kSvgTextMetrics));
  }
  // encodeName gives the path in the file system's local encoding.
  write_results_file(QFile::encodeName(path).toStdString(), bytes);
}

void ChartWindow::ask_and_save() {
  QString filter;
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("保存图表"), QString(),
                                              QStringLiteral("SVG 图像 (*.svg);;PNG 图像 (*.png)"), &filter);
  if (path.isEmpty()) return;
  // The filter's extension is added only when the name ends in neither .svg nor .png: "growth"
  // with the PNG filter becomes "growth.png", while "a.svg" stays SVG, since save_to goes by the
  // suffix.
  const QString extension = filter.contains(QLatin1String("png")) ? QStringLiteral(".png") : QStringLiteral(".svg");
  if (!path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) &&
      !path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
    path += extension;
  }
  // A failed write is reported through show_error_ instead of escaping the slot.
  try {
    save_to(path);
  } catch (const Failure& failure) {
    // The message names the path as the file system spells it; the error
    // box, like every text of the window, takes code page 936.
    show_error_(utf8_to_gbk(failure.message()));
  }
}

}  // namespace fuli

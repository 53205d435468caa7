// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform1.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <utility>

#include "alt_letter_keys.h"
#include "chart_window.h"
#include "commands.h"
#include "fuli/chart/series.h"
#include "fuli/failure.h"
#include "group_box.h"
#include "window_font.h"
#include "window_placement.h"
#include "window_settings.h"

namespace fuli {
namespace {

// The preferred input method of the text controls, kept for platforms whose
// input-method framework knows it by name.
const char* const kImeName = "王码五笔型输入法86版";

QLabel* make_label(const QString& text, QWidget* parent, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(left, top, 36, 13);
  return label;
}

// Moves the window onto the available area of the screen it is laid out on,
// as little as needed (window_placement.h).
void keep_on_screen(QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const ScreenRect placed = place_on_screen({frame.x(), frame.y(), frame.width(), frame.height()},
                                            {area.x(), area.y(), area.width(), area.height()});
  window.move(placed.left, placed.top);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setWindowTitle(window_caption());
  setFont(window_font());
  setAutoFillBackground(true);

  GroupBox1 = new GroupBox(QStringLiteral("参数设置"), this);
  GroupBox1->setGeometry(0, 0, 185, 453);
  form_layout_ = new AlignLayout(this, QMargins());
  form_layout_->add(GroupBox1, Align::Left);
  Splitter1 = new SplitterBar(this, *form_layout_, GroupBox1);
  Splitter1->setGeometry(185, 0, 3, 453);
  form_layout_->add(Splitter1, Align::Left);
  GroupBox2 = new GroupBox(QStringLiteral("模拟计算"), this);
  GroupBox2->setGeometry(188, 0, 500, 453);
  form_layout_->add(GroupBox2, Align::Client);

  build_simulation_panel();
  build_parameter_panel();
  SaveDialog1 = new SaveDialog(this);

  layer_ = std::make_unique<FormWindowLayer>(*this);
  commands_ = std::make_unique<Commands>(*layer_, developer_web_host().toStdString());

  connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);

  for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Edit3, ComboBox1, Memo1})
    w->setProperty("ImeName", QString::fromUtf8(kImeName));
  set_tab_order();
  name_controls();
  name_for_assistive_technology();

  move(206, 152);
  resize(688, 453);
  keep_on_screen(*this);
  form_layout_->realign();
  simulation_layout_->realign();
  Edit1->setFocus(Qt::OtherFocusReason);
  qApp->installEventFilter(this);
  new AltLetterKeys(this);
}

TForm1::~TForm1() { qApp->removeEventFilter(this); }

void TForm1::build_simulation_panel() {
  // The contents start inside the frame, below the caption.
  simulation_layout_ = new AlignLayout(GroupBox2, QMargins(2, 15, 2, 2));
  Memo1 = new ResultsPane(GroupBox2);
  Memo1->setGeometry(2, 15, 496, 392);
  Memo1->set_menu_extension([this](QMenu* menu) {
    menu->addSeparator();
    QAction* chart = menu->addAction(QStringLiteral("图表(&G)…"), this, &TForm1::open_chart);
    chart->setObjectName(QStringLiteral("ChartAction"));
    chart->setEnabled(chart_available());
  });
  simulation_layout_->add(Memo1, Align::Client);
  Panel1 = new QFrame(GroupBox2);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
  Panel1->setGeometry(2, 410, 496, 41);
  Splitter2 = new SplitterBar(GroupBox2, *simulation_layout_, Panel1);
  Splitter2->setGeometry(2, 407, 496, 3);
  simulation_layout_->add(Splitter2, Align::Bottom);
  simulation_layout_->add(Panel1, Align::Bottom);
  Splitter2->raise();

  BitBtn3 = new AccelButton(QStringLiteral("&J计算模拟"), Panel1);
  BitBtn3->setGeometry(88, 8, 75, 25);
  BitBtn1 = new AccelButton(QStringLiteral("&S保存结果"), Panel1);
  BitBtn1->setGeometry(216, 8, 75, 25);
  BitBtn2 = new AccelButton(QStringLiteral("&C清除模拟"), Panel1);
  BitBtn2->setGeometry(344, 8, 75, 25);
}

void TForm1::build_parameter_panel() {
  Label1 = make_label(QStringLiteral("基数："), GroupBox1, 8, 48);
  Edit1 = new TextField(GroupBox1);
  Edit1->setGeometry(48, 40, 121, 21);
  Label2 = make_label(QStringLiteral("利率："), GroupBox1, 8, 128);
  Edit2 = new TextField(GroupBox1);
  Edit2->setGeometry(48, 120, 121, 21);
  Label3 = make_label(QStringLiteral("时间："), GroupBox1, 8, 224);
  Edit3 = new TextField(GroupBox1);
  Edit3->setGeometry(48, 216, 121, 21);
  Label4 = make_label(QStringLiteral("单位："), GroupBox1, 16, 288);
  ComboBox1 = new UnitBox({QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("日")},
                          GroupBox1);
  ComboBox1->setGeometry(64, 280, 89, 21);
  BitBtn4 = new AccelButton(QStringLiteral("重置"), GroupBox1);
  BitBtn4->setGeometry(48, 352, 75, 25);
}

// Tab order does not follow the screen in two places: Reset comes before the
// unit box above it, and the bar's buttons go Save, Clear, Calculate.
void TForm1::set_tab_order() {
  const QWidget* const order[] = {Edit1, Edit2,   Edit3,   BitBtn4, ComboBox1,
                                  Memo1, BitBtn1, BitBtn2, BitBtn3, Edit1};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i)
    setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
}

void TForm1::name_controls() {
  setObjectName(QStringLiteral("Form1"));
  const std::pair<QObject*, const char*> controls[] = {
      {GroupBox1, "GroupBox1"}, {Splitter1, "Splitter1"}, {GroupBox2, "GroupBox2"},
      {Memo1, "Memo1"},         {Splitter2, "Splitter2"}, {Panel1, "Panel1"},
      {BitBtn1, "BitBtn1"},     {BitBtn2, "BitBtn2"},     {Edit1, "Edit1"},
      {Label1, "Label1"},       {Label2, "Label2"},       {Edit2, "Edit2"},
      {Label3, "Label3"},       {Edit3, "Edit3"},         {BitBtn3, "BitBtn3"},
      {BitBtn4, "BitBtn4"},     {Label4, "Label4"},       {ComboBox1, "ComboBox1"},
      {SaveDialog1, "SaveDialog1"},
  };
  for (const auto& [control, name] : controls) control->setObjectName(QLatin1String(name));
}

void TForm1::name_for_assistive_technology() {
  Edit1->setAccessibleName(QStringLiteral("基数"));
  Edit2->setAccessibleName(QStringLiteral("利率"));
  Edit3->setAccessibleName(QStringLiteral("时间"));
  ComboBox1->setAccessibleName(QStringLiteral("单位"));
  // An editable box is announced by its edit part, which otherwise takes the
  // current text ("年") as its name.
  ComboBox1->lineEdit()->setAccessibleName(QStringLiteral("单位"));
  Memo1->setAccessibleName(QStringLiteral("模拟结果"));
  BitBtn3->setAccessibleName(QStringLiteral("J计算模拟"));
  BitBtn1->setAccessibleName(QStringLiteral("S保存结果"));
  BitBtn2->setAccessibleName(QStringLiteral("C清除模拟"));
  BitBtn4->setAccessibleName(QStringLiteral("重置"));
  GroupBox1->setAccessibleName(GroupBox1->title());
  GroupBox2->setAccessibleName(GroupBox2->title());
}

void TForm1::run(void (Commands::*command)()) {
  running_ = true;
  run_command(*layer_, *commands_, command);
  finish_run();
}

void TForm1::finish_run() {
  running_ = false;
  if (close_after_run_) {
    close_after_run_ = false;
    close();
  }
}

void TForm1::BitBtn3Click() {
  chart_run_ = ChartRun{read_run_inputs(*layer_), 0};
  running_ = true;
  run_command(*layer_, *commands_, &Commands::calculate);
  // A line break at the end of the pane's text starts one more, empty line
  // for the editor; a run that failed ends without one.
  const std::u16string_view text = Memo1->text_view();
  chart_run_->pane_lines = Memo1->line_count() - (text.empty() || text.back() == u'\n' ? 1 : 0);
  finish_run();
}
void TForm1::BitBtn1Click() { run(&Commands::save); }
void TForm1::BitBtn4Click() { run(&Commands::reset); }
void TForm1::BitBtn2Click() {
  chart_run_.reset();
  run(&Commands::clear);
}

void TForm1::open_chart() {
  if (!chart_run_) return;
  try {
    // The total line, when it is there, counts as one period more than the
    // run has: the series stops at the period count by itself.
    auto* chart = new ChartWindow(chart::compute_series(chart_run_->inputs, chart_run_->pane_lines),
                                  [this](std::string_view message) { layer_->show_error(message); }, this);
    chart->show();
  } catch (const Failure& failure) {
    layer_->show_error(failure.message());
  }
}
void TForm1::FormClose() { run_command(*layer_, *commands_, &Commands::close); }

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing during a command cancels a run in progress and closes the window
  // once the command is over.
  if (running_) {
    close_after_run_ = true;
    layer_->progress().cancel();
    event->ignore();
    return;
  }
  // When the desktop session ends, the application ends without the handler.
  if (!session_ending_) FormClose();
  event->accept();
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) layer_->reread_decimal_separator();
  QWidget::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The session manager ends the application with a quit request, which
  // closes the windows; a user's close never comes this way.
  if (watched == qApp && event->type() == QEvent::Quit) session_ending_ = true;
  return QWidget::eventFilter(watched, event);
}

}  // namespace fuli

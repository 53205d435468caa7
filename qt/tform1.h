// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the parameter panel on the left, a splitter, and the
// simulation panel with the results pane over the button bar. Every control
// keeps its laid-out name, as its member and as its objectName (so that
// findChild finds it by that name):
//
//   Form1        the main window, this class
//   GroupBox1    参数设置: the parameter panel, on the left
//   Label1       基数： caption of Edit1
//   Edit1        principal field
//   Label2       利率： caption of Edit2
//   Edit2        rate field
//   Label3       时间： caption of Edit3
//   Edit3        period count field
//   Label4       单位： caption of ComboBox1
//   ComboBox1    unit box (年, 月, 日, or any text typed)
//   BitBtn4      重置: Reset, runs BitBtn4Click
//   Splitter1    splitter between the two panels
//   GroupBox2    模拟计算: the simulation panel
//   Memo1        results pane
//   Splitter2    splitter between the pane and the button bar
//   Panel1       button bar
//   BitBtn3      &J计算模拟: Calculate, runs BitBtn3Click
//   BitBtn1      &S保存结果: Save, runs BitBtn1Click
//   BitBtn2      &C清除模拟: Clear, runs BitBtn2Click
//   SaveDialog1  the save dialog Save asks for a path with
//
// FormClose, the close handler, runs as the window closes (not when the
// desktop session ends).
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "accel_button.h"
#include "align_layout.h"
#include "form_window_layer.h"
#include "fuli/simulation.h"
#include "results_pane.h"
#include "save_dialog.h"
#include "splitter_bar.h"
#include "text_field.h"
#include "unit_box.h"

class QFrame;
class QGroupBox;
class QLabel;

namespace fuli {

class Commands;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  QGroupBox* GroupBox1;
  SplitterBar* Splitter1;
  QGroupBox* GroupBox2;
  ResultsPane* Memo1;
  SplitterBar* Splitter2;
  QFrame* Panel1;
  AccelButton* BitBtn1;
  AccelButton* BitBtn2;
  TextField* Edit1;
  QLabel* Label1;
  QLabel* Label2;
  TextField* Edit2;
  QLabel* Label3;
  TextField* Edit3;
  AccelButton* BitBtn3;
  AccelButton* BitBtn4;
  QLabel* Label4;
  UnitBox* ComboBox1;
  SaveDialog* SaveDialog1;

  void BitBtn3Click();
  void BitBtn1Click();
  void BitBtn4Click();
  void BitBtn2Click();
  void FormClose();

  // Opens the chart of the last Calculate (results pane menu, 图表(&G)…);
  // nothing without a Calculate since the start or the last Clear.
  void open_chart();
  bool chart_available() const { return chart_run_.has_value(); }

  FormWindowLayer& window_layer() { return *layer_; }
  Commands& commands() { return *commands_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build_parameter_panel();
  void build_simulation_panel();
  void set_tab_order();
  void name_controls();
  void name_for_assistive_technology();
  void run(void (Commands::*command)());
  // The command is over: a close asked for during it takes effect now.
  void finish_run();

  AlignLayout* form_layout_;
  AlignLayout* simulation_layout_;
  std::unique_ptr<FormWindowLayer> layer_;
  std::unique_ptr<Commands> commands_;
  bool session_ending_ = false;
  bool running_ = false;
  bool close_after_run_ = false;  // the window was closed during a command
  // The last Calculate's inputs and how many of its lines reached the pane.
  struct ChartRun {
    RunInputs inputs;
    std::int64_t pane_lines = 0;
  };
  std::optional<ChartRun> chart_run_;
};

}  // namespace fuli

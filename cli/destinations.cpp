// SPDX-License-Identifier: GPL-3.0-or-later
#include "destinations.h"

#include "fuli/failure.h"
#include "fuli/results_file.h"
#include "standard_streams.h"

namespace fuli::cli {

namespace {

class StandardOutput : public Destination {
 public:
  void write(std::string_view bytes) override {
    if (const auto error = write_to(Stream::kOutput, bytes)) {
      throw OutputError(output_failure(*error));
    }
  }
  void finish() override {}
};

// Runs a step of the results file writer, its failure turned into an output
// error. The file's messages are UTF-8 already: its path is the one typed.
template <typename Step>
auto as_output_error(Step step) -> decltype(step()) {
  try {
    return step();
  } catch (const Failure& failure) {
    throw OutputError(failure.message());
  }
}

class ResultsFile : public Destination {
 public:
  explicit ResultsFile(const std::string& path)
      : writer_(as_output_error([&] { return std::make_unique<ResultsFileWriter>(path); })) {}

  void write(std::string_view bytes) override { as_output_error([&] { writer_->write(bytes); }); }
  void finish() override { as_output_error([&] { writer_->commit(); }); }

 private:
  std::unique_ptr<ResultsFileWriter> writer_;
};

}  // namespace

std::string output_failure(const std::string& system_error) {
  return "cannot write to standard output: " + system_error;
}

std::unique_ptr<Destination> standard_output() { return std::make_unique<StandardOutput>(); }

std::unique_ptr<Destination> results_file(const std::string& path) {
  return std::make_unique<ResultsFile>(path);
}

}  // namespace fuli::cli

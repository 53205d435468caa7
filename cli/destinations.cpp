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
      throw OutputError("cannot write to standard output: " + *error);
    }
  }
  void finish() override {}
};

// The file's messages are UTF-8 already: its path is the one typed.
class ResultsFile : public Destination {
 public:
  explicit ResultsFile(const std::string& path) try : writer_(path) {
  } catch (const Failure& failure) {
    throw OutputError(failure.message());
  }

  void write(std::string_view bytes) override {
    try {
      writer_.write(bytes);
    } catch (const Failure& failure) {
      throw OutputError(failure.message());
    }
  }
  void finish() override {
    try {
      writer_.commit();
    } catch (const Failure& failure) {
      throw OutputError(failure.message());
    }
  }

 private:
  ResultsFileWriter writer_;
};

}  // namespace

std::unique_ptr<Destination> standard_output() { return std::make_unique<StandardOutput>(); }

std::unique_ptr<Destination> results_file(const std::string& path) {
  return std::make_unique<ResultsFile>(path);
}

}  // namespace fuli::cli

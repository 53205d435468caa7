// Writing the results file safely: the bytes go to a temporary file beside the
// target, which is flushed to disk and renamed over the target only when every
// write succeeded. On any failure the earlier file stays whole and no temporary
// file is left behind.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace fuli {

// Throws Failure "Cannot create file "<full path>". <system error text>" when the
// file cannot be created (a read-only file, a missing folder, a folder that may
// not be written in, a name that is a folder), where the full path is the target
// in absolute, normalised form and the error text is trimmed of trailing control
// characters, blanks and full stops. write() and commit() throw Failure
// "Stream write error" when a write fails or is short.
class ResultsFileWriter {
 public:
  explicit ResultsFileWriter(const std::string& path);  // creates the file
  ~ResultsFileWriter();                                  // discards it unless committed
  ResultsFileWriter(const ResultsFileWriter&) = delete;
  ResultsFileWriter& operator=(const ResultsFileWriter&) = delete;

  void write(std::string_view bytes);
  // Flushes to disk and puts the file in place of the target.
  void commit();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Creates the file at path holding exactly these bytes.
void write_results_file(const std::string& path, std::string_view bytes);

// The path in full form: absolute, with "." and ".." steps and doubled slashes
// resolved lexically (symbolic links are left as they are).
std::string full_path(const std::string& path);

}  // namespace fuli

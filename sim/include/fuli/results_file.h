// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the results file safely. The bytes go to a temporary file beside the
// target: where the file system allows it a file with no name at all, which
// gets the target's name only when every byte is written and flushed to disk,
// so that nothing is left behind however the program ends; otherwise a hidden
// file beside the target, removed on failure and on SIGINT, SIGTERM and SIGHUP.
// The temporary file then replaces the target in one step, so a failure leaves
// the earlier file whole. On Windows the temporary file is marked for deletion
// until that step, so that it goes however the program ends, and it takes the
// earlier file's attributes, security descriptor and streams first.
//
// When the earlier file can be lost: a target that may be written but not
// replaced is written in place, its old content cut first. That happens for
// another user's writable file in a sticky folder such as /tmp, for a file
// mounted in place, for a writable file in a folder that takes no new file,
// and for a device or a pipe. There the bytes are first gathered in a
// temporary file where the folder takes one, so the old content is lost only
// when the copy into the target fails or the program is killed during it; in
// a folder that takes no new file the old content is gone from the first
// write on, and a failed write or an ended program leaves the target holding
// only what was written so far.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace fuli {

// Throws Failure "Cannot create file "<full path>". <system error text>" when the
// file cannot be created: a read-only file (no write permission bit for anyone
// counts as read-only for every user, the administrator included), a missing
// folder, a folder that may not be written in, a name that is a folder, or a
// symbolic link in a sticky, world-writable folder that belongs neither to the
// user nor to the folder's owner. The full path is the target in absolute,
// normalised form and the error text is trimmed of trailing control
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

// Called once at start-up by a program that writes results files: a write
// beyond the process's file-size limit then fails with "Stream write error"
// instead of ending the program (on POSIX systems the limit's signal would
// kill it, leaving its temporary file behind).
void report_file_size_limit_as_write_error();

}  // namespace fuli

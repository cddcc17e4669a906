#pragma once
// Set while a print loop reads the work file. The loop pumps messages, so the
// viewer's commands that rewrite or close that file check it and wait.
namespace tolv {

bool PrintInProgress();

// Marks a print loop for its lifetime.
class PrintInProgressScope {
public:
  PrintInProgressScope();
  ~PrintInProgressScope();
  PrintInProgressScope(const PrintInProgressScope&) = delete;
  PrintInProgressScope& operator=(const PrintInProgressScope&) = delete;

private:
  bool previous_;
};

}  // namespace tolv

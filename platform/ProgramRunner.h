#pragma once
// Runs a helper program found on PATH, without a shell, and waits for it.
#include <string>
#include <vector>

namespace tolv {

// argv[0] is looked up on PATH; the arguments go as they are, never through a
// shell. Standard input and error are /dev/null; standard output is collected
// into output when it is given. Returns the exit code, or -1 when the program
// could not start or did not end normally.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

}  // namespace tolv

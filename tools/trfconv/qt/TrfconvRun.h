#pragma once
// Runs one trfconv command on its file and answers the exit code. Needs the
// Qt application and the console services registered: any message the engine
// reports while loading makes the run fail.
namespace tolv {

class ConsoleServices;
struct TrfconvOptions;

int RunTrfconv(const TrfconvOptions& options, const ConsoleServices& console);

}  // namespace tolv

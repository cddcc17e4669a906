#pragma once
// Runs one trfconv command on its file and answers the exit code, taken from
// how the load and the command ended; what they tell the user goes to the
// console services, which must be registered, with the Qt application.
namespace tolv {

struct TrfconvOptions;

int RunTrfconv(const TrfconvOptions& options);

}  // namespace tolv

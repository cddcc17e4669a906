#include "print/PrintGuard.h"

namespace tolv {

namespace {
// Everything runs on the one user-interface thread.
bool printing = false;
}  // namespace

bool PrintInProgress() { return printing; }

PrintInProgressScope::PrintInProgressScope() : previous_(printing) { printing = true; }

PrintInProgressScope::~PrintInProgressScope() { printing = previous_; }

}  // namespace tolv

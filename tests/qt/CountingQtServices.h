#pragma once
// The Qt services, registered for a test's scope, counting beeps and pumps and
// answering the program facts the test sets;
// and a way to act on the modal dialog a call opens.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "common/qt/QtServices.h"

namespace tolv::testing {

class CountingQtServices : public QtServices {
public:
  void beep() override { ++beeps; }
  void processMessages() override {
    ++pumps;
    QtServices::processMessages();
  }

  ProgramFacts programFacts() override { return facts; }

  ProgramFacts facts;
  int beeps = 0;
  int pumps = 0;

private:
  ServicesRegistration registered_{this};
};

// Runs act on the modal dialog of type D that the next event loop shows, then
// makes sure it closes (with the rejected result) so a failing test never hangs.
template <typename D>
void WhenModal(std::function<void(D&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) return;
    act(*dialog);
    if (dialog->isVisible()) dialog->done(QDialog::Rejected);
  });
}

}  // namespace tolv::testing

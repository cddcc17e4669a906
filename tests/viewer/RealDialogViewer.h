#pragma once
// The viewer window with its real dialogs for fonts, pages, saving and the
// printer set-up, where a test needs to meet them.
#include "viewer/ViewerFixture.h"

namespace tolv::testing {

class RealDialogViewer : public ScriptedViewer {
public:
  using ScriptedViewer::ScriptedViewer;

protected:
  std::optional<FontSpec> ChooseFont(const FontSpec& initial) override { return Tfrv::ChooseFont(initial); }
  std::optional<int> AskPageNumber(int current, int last) override {
    return Tfrv::AskPageNumber(current, last);
  }
  QString ChooseSaveFile(const QString& suffix, const QString& name, const QString& filter) override {
    return Tfrv::ChooseSaveFile(suffix, name, filter);
  }
  bool SetUpPrinter() override { return Tfrv::SetUpPrinter(); }
};

}  // namespace tolv::testing

#pragma once
// The find bar at the bottom of the viewer window: what to look for, the
// steps to the previous and next match, the exact-match switch, where the
// current match stands among all ("3 de 41") and a note when the steps went
// round the end. It asks for the steps; the window searches and answers.
#include <QWidget>
#include <cstddef>
#include <string>

#include "report/TextMatcher.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tolv {

class FindBar : public QWidget {
  Q_OBJECT
 public:
  explicit FindBar(QWidget* parent);

  // Shows the bar with its text selected, ready to be typed over.
  void Open();
  // What the user typed, composed (NFC) as the reports' characters are, UTF-8.
  std::string Needle() const;
  MatchMode Mode() const;

  // Match `index` (0-based) of `count`; the note tells a step that went round.
  void ShowMatch(std::size_t index, std::size_t count, bool wrapped, bool forward);
  void ShowNotFound();
  // Neither count nor note: the text or the mode changed since.
  void ClearResult();

  // Components, named as their objectName.
  QLineEdit* BuscarTexto;
  QToolButton *BuscarAnterior, *BuscarSiguiente, *BuscarCerrar;
  QCheckBox* BuscarExacto;
  QLabel *BuscarCuenta, *BuscarNota;

 signals:
  // Enter, F3 or "Siguiente" (forward); Shift+Enter, Shift+F3 or "Anterior".
  void stepRequested(bool forward);
  // The text or the exact-match switch changed: the matches found no longer hold.
  void searchChanged();
  // Escape or the close button hid the bar.
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Close();
};

}  // namespace tolv

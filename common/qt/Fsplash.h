#pragma once
// The progress window: a title, a line of text, an animation, a bar, a Cancel
// button and the time left, as the mode asks. Shown without being modal: the
// caller's loop keeps running and pumps messages on each step.
#include <QWidget>
#include <cstdint>
#include <string>

#include "common/ProgressMode.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tolv {

class ShellAnimation;
class TExLabel;

class TSps : public QWidget {
  Q_OBJECT
public:
  TSps();
  ~TSps() override;

  // Sets the window up for a mode, an animation clip, the total that makes
  // 100 % (0: no progress shown), a title and a text (Windows-1252 bytes).
  void open(ProgressMode mode, std::uint8_t animation, std::uint32_t total,
            const std::string& title, const std::string& text);
  void advance(std::uint32_t n);
  bool cancelled() const { return cancelled_; }

  QFrame* Panel1;
  ShellAnimation* Animate1;
  TExLabel* LTitulo;
  QLabel* Ltexto;
  QProgressBar* Progreso;
  QLabel* Ltime;
  QPushButton* btnCancelar;

public slots:
  void BtnCancelarClick();

private:
  void showTimeLeft();

  ProgressMode mode_ = ProgressMode::Texts;
  bool cancelled_ = false;
  bool cursorPushed_ = false;
  std::uint32_t startTick_ = 0;
  std::uint32_t total_ = 0;
  std::uint32_t done_ = 0;
  std::uint64_t nextPercentAt_ = 0;  // the count at which the next whole percent is reached
};

}  // namespace tolv

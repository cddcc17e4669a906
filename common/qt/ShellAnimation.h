#pragma once
// A small looping animation in the sizes of the desktop's shell clips: clips
// 1..3 (searching) small and square, clips 4..8 (copying, deleting) wide and flat.
#include <QTimer>
#include <QWidget>
#include <cstdint>

class QPainter;

namespace tolv {

class ShellAnimation : public QWidget {
  Q_OBJECT
public:
  explicit ShellAnimation(QWidget* parent = nullptr);

  // Takes the clip's size; 0 shows nothing and keeps the current size.
  void setClip(std::uint8_t clip);
  std::uint8_t clip() const { return clip_; }
  void play();
  void stop();
  bool playing() const { return frames_.isActive(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void paintSearch(QPainter& painter) const;
  void paintTransfer(QPainter& painter) const;

  QTimer frames_;
  std::uint8_t clip_ = 0;
  int frame_ = 0;
};

}  // namespace tolv

#pragma once
// The widget that shows the page image (the window's `Papel`).
#include <QWidget>

namespace tolv {

class PageImage;

class PaperView : public QWidget {
  Q_OBJECT
public:
  PaperView(const PageImage& page, QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  const PageImage& page_;
};

}  // namespace tolv

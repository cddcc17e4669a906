#pragma once
// The viewer's own about box, shown when the family's about library is not
// installed: the application's title and version, the maker's notice and web
// address.
#include <QDialog>

class QLabel;
class QPushButton;

namespace tolv {

class Tfsabout : public QDialog {
  Q_OBJECT
public:
  Tfsabout();

  QLabel* iIcon;
  QLabel* imageVivi;
  QLabel* lappTitle;
  QLabel* lmarca;
  QLabel* lweb;
  QPushButton* btnSalir;

public slots:
  void lwebClick();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the built-in box modally; errors are swallowed.
void ShowAboutBox();
// The "A&cerca de ..." command: the family's library when installed, else the built-in box.
void ShowAbout(QWidget* mainWindow);

}  // namespace tolv

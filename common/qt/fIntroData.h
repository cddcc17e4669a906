#pragma once
// The data entry dialog: asks for one value under a title and a description
// line, with "&Seguir" and "&Cancelar".
#include <QDialog>
#include <cstdint>
#include <string_view>

#include "common/TypedInput.h"

class QLabel;
class QPushButton;

namespace tolv {

class TExtEdit;

class Tfid : public QDialog {
  Q_OBJECT
public:
  Tfid();

  // Free text, literal and file-name values get a dialog twice as wide.
  void SetDataType(TExtEditType type);
  // Texts are Windows-1252 bytes.
  void SetTexts(std::string_view title, std::string_view description);
  // The whole-number range that enables "&Seguir".
  void SetRange(std::int32_t min, std::int32_t max);

  QLabel* lDescripcion;
  TExtEdit* editData;
  QPushButton* btnSeguir;
  QPushButton* btnCancelar;

public slots:
  void editDataChange();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // A hidden dialog learns of its new size only when shown; the controls follow at once.
  void placeControls();

  std::int32_t min_ = 0;
  std::int32_t max_ = 0;
};

// Asks for a whole number in min..max. On "&Seguir" value becomes the number
// and the answer is true; otherwise, and on any failure, value stays as it was.
bool AskInteger(std::int32_t min, std::int32_t max, std::string_view title,
                std::string_view description, std::int32_t& value);

}  // namespace tolv

/*
 * Builds the one-value entry dialog. Its controls are placed by hand from a 196 × 91 client design
 * and placed again on every resize. SetDataType, SetTexts and SetRange configure the dialog,
 * editDataChange enables "&Seguir" as the text changes, and AskInteger runs the dialog modally for
 * a whole number.
 */
#include "common/qt/fIntroData.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <string>

#include "common/Numbers.h"
#include "common/qt/DialogLook.h"
#include "common/qt/ExtEdit.h"
#include "common/qt/Win1252Text.h"

namespace tolv {

namespace {

// The form is designed 204 x 118 with its frame; this is its client area.
constexpr int kDesignWidth = 196;
constexpr int kDesignHeight = 91;

}  // namespace

Tfid::Tfid()
    : QDialog(nullptr, kDialogFrame),
      lDescripcion(Named(new QLabel(this), "lDescripcion")),
      editData(Named(new TExtEdit(this), "editData")),
      btnSeguir(Named(new QPushButton(this), "btnSeguir")),
      btnCancelar(Named(new QPushButton(this), "btnCancelar")) {
  setObjectName("TFID");
  setWindowTitle("Titulo");
  resize(kDesignWidth, kDesignHeight);
  placeControls();
  lDescripcion->setText("-");
  SetTextColour(lDescripcion, kNavyText);
  editData->setFrame(false);
  btnSeguir->setText("&Seguir");
  SetTextColour(btnSeguir, kNavyText);
  btnCancelar->setText("&Cancelar");
  SetTextColour(btnCancelar, kNavyText);
  // "&Seguir" accepts and "&Cancelar" rejects; AskInteger reads which of the two happened from
  // exec.
  connect(btnSeguir, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(editData, &QLineEdit::textChanged, this, &Tfid::editDataChange);
  editData->setFocus();
}

void Tfid::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeControls();
}

void Tfid::placeControls() {
  // The description and the field stretch with the width; the buttons keep to the right.
  const int grow = width() - kDesignWidth;
  lDescripcion->setGeometry(11, 8, 175 + grow, 13);
  editData->setGeometry(11, 28, 175 + grow, 20);
  btnSeguir->setGeometry(11 + grow, 60, 84, 25);
  btnCancelar->setGeometry(102 + grow, 60, 84, 25);
}

void Tfid::SetDataType(TExtEditType type) {
  editData->setEditType(type);
  if (type == TExtEditType::TeeTexto || type == TExtEditType::TeeLiteral ||
      type == TExtEditType::TeeFileName) {
    // The width doubles on each call, so two calls with a text type make the dialog four times as
    // wide.
    resize(2 * width(), height());
    placeControls();
  }
}

void Tfid::SetTexts(std::string_view title, std::string_view description) {
  setWindowTitle(FromWin1252(title));
  lDescripcion->setText(FromWin1252(description));
}

void Tfid::SetRange(std::int32_t min, std::int32_t max) {
  min_ = min;
  max_ = max;
  // Checks again at once, so the button reflects the new range before any typing.
  editDataChange();
}

void Tfid::editDataChange() {
  const TExtEditType type = editData->EditType();
  const bool whole = type == TExtEditType::TeeEntero || type == TExtEditType::TeeInteger;
  // Whole-number types enable the button only inside min..max; every other type only needs some
  // text. With min 1 and max 10, typing 12 leaves it disabled.
  btnSeguir->setEnabled(whole ? InRange(editData->AsInteger(), min_, max_)
                              : !editData->text().isEmpty());
}

bool AskInteger(std::int32_t min, std::int32_t max, std::string_view title,
                std::string_view description, std::int32_t& value) {
  try {
    Tfid dialog;
    dialog.SetDataType(TExtEditType::TeeEntero);
    dialog.SetTexts(title, description);
    // Only a positive starting value is put in the field; zero or a negative value leaves it
    // empty.
    if (value > 0) dialog.editData->setAsInteger(value);
    // The range is set after the value, so the button's first state is checked against that value.
    dialog.SetRange(min, max);
    if (dialog.exec() != QDialog::Accepted) return false;
    value = dialog.editData->AsInteger();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace tolv

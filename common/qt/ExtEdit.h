#pragma once
// The single-line edit field of the family's forms: its type filters the keys
// the user may type, Enter moves on to the next field, an empty field takes a
// default text on Enter, and read-only and disabled fields have colours of
// their own. Texts given as std::string are Windows-1252 bytes.
#include <QColor>
#include <QLineEdit>
#include <cstdint>
#include <optional>
#include <string>

#include "common/TypedInput.h"

namespace tolv {

class TExtEdit : public QLineEdit {
  Q_OBJECT
public:
  explicit TExtEdit(QWidget* parent = nullptr);

  bool EnterTab() const { return enterTab_; }
  void setEnterTab(bool on) { enterTab_ = on; }
  bool LenTab() const { return lenTab_; }
  void setLenTab(bool on) { lenTab_ = on; }
  TExtEditType EditType() const { return editType_; }
  void setEditType(TExtEditType type);
  // Upper limit of the numeric types, negative for none. Taken only while the
  // type is TeeEntero, so a limit is set after the type.
  std::int32_t MaxValue() const { return maxValue_; }
  void setMaxValue(std::int32_t value);
  const std::string& DefaultText() const { return defaultText_; }
  void setDefaultText(std::string text) { defaultText_ = std::move(text); }
  // A colour paints the field at once when it is in that state already; later
  // changes of the state keep the background as it is. So a form makes a field
  // read-only first and then sets its colour (the tooltip colour by default).
  QColor ReadOnlyColor() const { return readOnlyColor_; }
  void setReadOnlyColor(const QColor& colour);
  QColor DisableColor() const { return disableColor_; }
  void setDisableColor(const QColor& colour);
  std::uint8_t Decimales() const { return decimales_; }
  void setDecimales(std::uint8_t n) { decimales_ = n; }

  // The text as a whole number, 0 when it is not one.
  std::int32_t AsInteger() const;
  // Writes the number for the whole-number types only.
  void setAsInteger(std::int32_t value);
  // The field's maximum length, 0 for none.
  int MaxLen() const;

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

private:
  TypedField state() const;
  void setMaxLen(int n);
  void paintBackground(const QColor& colour);

  bool enterTab_ = true;
  bool lenTab_ = false;
  TExtEditType editType_ = TExtEditType::TeeTexto;
  std::int32_t maxValue_ = -1;
  std::string defaultText_;
  QColor readOnlyColor_;
  QColor disableColor_;
  std::uint8_t decimales_ = 2;
};

}  // namespace tolv
